#pragma once

namespace brvn
{
/** A worker thread, shown by a modal window with a busy bar while it runs when it has one:
    the framework's juce::ThreadWithProgressWindow (the same window, the same calls), except
    that the window never kills its worker, that a thread without a window is one too, and
    that the thread keeps its name.

    The framework stops the thread when the window is dismissed (its button, Escape) and in its
    destructor, with the time-out it was built with, and kills the thread once that has passed,
    which can leave a lock taken or a file half-written. Here the window waits until the worker
    has ended instead. That wait is short because the stop is one the worker always meets: the
    exit signal aborts its transfer (AbortTransfersOnExit), and what it does after the transfer
    (parsing, building rows, checking a file) looks at threadShouldExit() as it goes.

    While the window is up, the close button of a title bar that the framework draws itself
    (the Standalone plug-in's window) does what the window manager's close does: the framework
    holds back clicks outside the modal window, so the program could not be closed from it.
    What that close destroys stops the request as every stop does.

    Every window of a request of either program stands on this: RequestThreadBase refuses a
    bare juce::ThreadWithProgressWindow. Build it on the message thread. */
class ProgressWindowThread : public juce::Thread, private juce::Timer
{
public:
    /** How the window looks. An empty cancelButtonText means the framework's "Cancel". */
    struct Window
    {
        juce::String title;
        bool hasProgressBar = true;
        bool hasCancelButton = false;
        juce::String cancelButtonText {};
        juce::Component* componentToCentreAround = nullptr;
        /** Whether the bar writes its position on itself; a busy bar shows no text either way. */
        bool barShowsText = true;
    };

    /** As the framework's, without its time-out; the thread is named as the window. */
    ProgressWindowThread (const juce::String& windowTitle,
                          bool hasProgressBar,
                          bool hasCancelButton,
                          const juce::String& cancelButtonText = {},
                          juce::Component* componentToCentreAround = nullptr)
        : ProgressWindowThread (
            windowTitle,
            Window { windowTitle, hasProgressBar, hasCancelButton, cancelButtonText, componentToCentreAround })
    {
    }

    /** The thread of that name, shown by the window when one is given. The window itself is
        made when the thread is launched and goes when it has ended: a request that waits,
        or has run, holds no window of the desktop's (every such window costs the display
        and the program's handling of every other window's events). */
    ProgressWindowThread (const juce::String& nameOfThread, const std::optional<Window>& window)
        : juce::Thread (nameOfThread), windowLook (window),
          windowCentredOn (window ? window->componentToCentreAround : nullptr)
    {
    }

    ~ProgressWindowThread() override { stopThread (-1); }

    /** Starts the thread and shows the window modally (message thread only); a thread without
        a window just starts. When the thread has ended, or the window was dismissed and then
        the thread has ended, the window goes and threadComplete() runs. */
    void launchThread (juce::Thread::Priority threadPriority = juce::Thread::Priority::normal)
    {
        JUCE_ASSERT_MESSAGE_THREAD

        startThread (threadPriority);

        if (! windowLook)
            return;

        if (alertWindow == nullptr)
            makeWindow();

        startTimer (100);

        {
            const juce::ScopedLock sl (messageLock);
            alertWindow->setMessage (message);
        }

        alertWindow->enterModalState();
    }

    /** The bar's position, 0 to 1 (outside that range, a busy bar); callable from any thread.
        The bar shows it at the window's next refresh. */
    void setProgress (double newProgress) { progress.store (newProgress); }

    /** The line the window shows above its bar; callable from any thread. */
    void setStatusMessage (const juce::String& newStatusMessage)
    {
        const juce::ScopedLock sl (messageLock);
        message = newStatusMessage;
    }

    /** The window while the thread is launched; null before, after, and for a thread without
        one. */
    juce::AlertWindow* getAlertWindow() const noexcept { return alertWindow.get(); }

    /** Runs on the message thread once the window has gone; userPressedCancel when it was
        dismissed while the thread was running. This object may be deleted in it. */
    virtual void threadComplete (bool userPressedCancel) { juce::ignoreUnused (userPressedCancel); }

private:
    void timerCallback() override
    {
        const auto threadStillRunning = isThreadRunning();

        if (! (threadStillRunning && alertWindow->isCurrentlyModal (false)))
        {
            stopTimer();
            // Waits for as long as the worker takes: it is never killed.
            stopThread (-1);
            alertWindow->exitModalState (1);
            alertWindow->setVisible (false);
            alertWindow.reset();
            threadComplete (threadStillRunning);
            return; // this may be deleted now
        }

        shownProgress = progress.load();
        const juce::ScopedLock sl (messageLock);
        alertWindow->setMessage (message);
    }

    void makeWindow()
    {
        alertWindow.reset (juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow (
            windowLook->title,
            {},
            windowLook->cancelButtonText.isEmpty() ? TRANS ("Cancel") : windowLook->cancelButtonText,
            {},
            {},
            juce::MessageBoxIconType::NoIcon,
            windowLook->hasCancelButton ? 1 : 0,
            windowCentredOn.getComponent()));

        // Without a button the user cannot interrupt the thread.
        alertWindow->setEscapeKeyCancels (false);

        if (! windowLook->hasProgressBar)
            return;

        shownProgress = progress.load();
        alertWindow->addProgressBarComponent (shownProgress);

        if (windowLook->barShowsText)
            return;

        for (auto* child : alertWindow->getChildren())
        {
            if (auto* bar = dynamic_cast<juce::ProgressBar*> (child))
            {
                bar->setPercentageDisplay (false);
                bar->setTextToDisplay ({});
            }
        }
    }

    // The worker sets the first; the window's bar reads the second, which only the message
    // thread writes (from the first, at each refresh).
    std::atomic<double> progress { 0.0 };
    double shownProgress = 0.0;
    const std::optional<Window> windowLook;
    juce::Component::SafePointer<juce::Component> windowCentredOn;
    std::unique_ptr<juce::AlertWindow> alertWindow;
    juce::CriticalSection messageLock;
    juce::String message;

    /** Clicks held back by a modal window still reach the framework's global listeners (the
        press only, not the release). */
    class TitleBarClose final : private juce::MouseListener
    {
    public:
        explicit TitleBarClose (ProgressWindowThread& ownerToWatch) : owner (ownerToWatch)
        {
            juce::Desktop::getInstance().addGlobalMouseListener (this);
        }

        ~TitleBarClose() override { juce::Desktop::getInstance().removeGlobalMouseListener (this); }

    private:
        void mouseDown (const juce::MouseEvent& event) override
        {
            auto* box = owner.getAlertWindow();

            if (box == nullptr || ! box->isCurrentlyModal (true))
                return;

            auto* button = dynamic_cast<juce::Button*> (event.originalComponent);
            auto* window = button != nullptr ? button->findParentComponentOfClass<juce::DocumentWindow>() : nullptr;

            if (window == nullptr || window->getCloseButton() != button
                || ! window->isCurrentlyBlockedByAnotherModalComponent())
                return;

            // Later, outside the click: the close may destroy the window and this request.
            juce::Component::SafePointer<juce::DocumentWindow> closing (window);
            juce::MessageManager::callAsync (
                [closing]
                {
                    if (closing != nullptr)
                        closing->userTriedToCloseWindow();
                });
        }

        ProgressWindowThread& owner;

        JUCE_DECLARE_NON_COPYABLE (TitleBarClose)
    };

    TitleBarClose titleBarClose { *this };
};
} // namespace brvn
