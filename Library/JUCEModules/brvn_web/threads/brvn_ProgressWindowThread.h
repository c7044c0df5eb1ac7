#pragma once

namespace brvn
{
/** A juce::ThreadWithProgressWindow whose window never kills its worker.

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
class ProgressWindowThread : public juce::ThreadWithProgressWindow
{
public:
    /** As the framework's, without its time-out. An empty cancelButtonText means the
        framework's "Cancel". */
    ProgressWindowThread (const juce::String& windowTitle,
                          bool hasProgressBar,
                          bool hasCancelButton,
                          const juce::String& cancelButtonText = {},
                          juce::Component* componentToCentreAround = nullptr)
        : juce::ThreadWithProgressWindow (windowTitle,
                                          hasProgressBar,
                                          hasCancelButton,
                                          waitUntilEnded,
                                          cancelButtonText,
                                          componentToCentreAround)
    {
    }

private:
    // A negative time-out makes the framework's stop wait for as long as the worker takes.
    static constexpr int waitUntilEnded = -1;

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
