#pragma once

namespace brvn
{
/** The program's message boxes, confirmations and save prompts, shown over a dimmed page.

    Each operation looks for an OverlayTarget (in practice the main window's content) at or
    above the component that raises the box, dims it while the box is open and undims it after.
*/
class AlertWindow
{
public:
    AlertWindow() = delete;

    /** The texts of one box. Empty button texts read "OK" and "Cancel"; every text passes
        through the translation when the record is built. */
    struct AlertTextInfo
    {
        AlertTextInfo (const juce::String& title,
                       const juce::String& message,
                       const juce::String& button1,
                       const juce::String& button2,
                       const juce::String& extra);

        juce::String title;
        juce::String message;
        juce::String button1Text;
        juce::String button2Text;
        juce::String extraText;
    };

    /** A component that can dim itself. The calls are not counted: one hideOverlay() ends the
        dimming however many showOverlay() calls came before. */
    class OverlayTarget
    {
    public:
        virtual ~OverlayTarget() = default;
        virtual void showOverlay() = 0;
        virtual void hideOverlay() = 0;
    };

    /** Undims the target and then runs the closing function, once the box has gone. */
    class HideOverlayCallback : public juce::ModalComponentManager::Callback
    {
    public:
        HideOverlayCallback (OverlayTarget* target, std::function<void()> onClosed);
        ~HideOverlayCallback() override;

        void modalStateFinished (int returnValue) override;

    private:
        OverlayTarget* target = nullptr;
        juce::Component::SafePointer<juce::Component> targetComponent; // when the target is a component
        bool targetIsComponent = false;
        std::function<void()> onClosed;
    };

    /** A one-button message; returns at once, onClosed runs after the box has closed. */
    static void alert (const AlertTextInfo& info,
                       juce::Component* component,
                       juce::Component* associatedComponent,
                       std::function<void()> onClosed = {});

    static void alert (const AlertTextInfo& info,
                       OverlayTarget* target,
                       juce::Component* associatedComponent,
                       std::function<void()> onClosed = {});

    /** Blocks until answered: 1 for the first button (or Return), 0 for the second (or Escape).
        A non-null callback makes the box asynchronous; the call then returns 0 at once. */
    static int confirm (const AlertTextInfo& info,
                        juce::Component* component,
                        juce::Component* associatedComponent,
                        juce::ModalComponentManager::Callback* callback = nullptr);

    /** Blocks until answered, for a question whose two answers both act: 1 for the first
        button (or Return), 2 for the second, 0 when the box is closed otherwise (Escape), so
        that closing never counts as either answer. */
    static int choose (const AlertTextInfo& info, juce::Component* component, juce::Component* associatedComponent);

    /** Blocks until answered, for a question whose first button does what cannot be undone (a
        deletion): 1 only for a click on that button; the second button, which is the default
        (rightmost and filled, on Return), Escape and closing the box answer 0. */
    static int confirmIrreversible (const AlertTextInfo& info,
                                    juce::Component* component,
                                    juce::Component* associatedComponent);

    /** Blocks until answered: 1 "Save", 2 "Don't Save", 0 "Cancel" (or Escape). Only the title
        and the message of the record are used. */
    static int promptToSave (const AlertTextInfo& info, OverlayTarget* target, juce::Component* associatedComponent);

    /** The message shown when a web address could not be opened. */
    static void browserLaunchFailureAlert (const juce::String& message,
                                           OverlayTarget* target,
                                           juce::Component* associatedComponent);

    /** The target at or above the component (nearest first); null when there is none. */
    static OverlayTarget* findOverlayTarget (juce::Component* component);
};

/** The framework's alert window in the program's style: it cannot be dragged (unless asked),
    it is 25 pixels larger on every side than the framework makes it, and its buttons sit in
    the lower right corner, the first button rightmost and accent-filled.

    The framework keeps its buttons private and lays them out itself whenever its layout runs,
    so the box finds them again by their texts and places them after every such layout.
    A box never extends past the window it belongs to (or the screen, without one): a message
    too long for it is shown in a scrolling text under the title instead.

    The box's window is made before the box is laid out and is resized at each step of the
    layout; under a window manager the window can come up at one of those earlier sizes, which
    would cut off the button row. And whatever is added to the box after it is made (a progress
    window's bar and message, a field) makes the framework lay it out again in its own way. Both
    times the box lays itself out afresh for what it holds.
*/
class AlertBox : public juce::AlertWindow
{
public:
    AlertBox (const juce::String& title,
              const juce::String& message,
              juce::MessageBoxIconType iconType,
              juce::Component* associatedComponent);
    ~AlertBox() override;

    /** Adds the buttons of a box with this many buttons and the framework's return values and
        shortcut keys, then lays the box out. A box of no buttons (a progress window that
        cannot be cancelled) gets none, and no key closes it. */
    void addStyledButtons (const juce::String& button1,
                           const juce::String& button2,
                           const juce::String& button3,
                           int numberOfButtons);

    /** Adds the two buttons of a choice: the first returns 1 (also on Return), the second 2;
        Escape closes the box with 0. Each has its first letter as key when the two differ. */
    void addChoiceButtons (const juce::String& button1, const juce::String& button2);

    /** Adds the buttons of a question whose action cannot be undone: the safe button is the
        first slot (rightmost, filled) and returns 0, also on Return and Escape; the action
        button returns 1 and has no key, so no keystroke alone does what cannot be undone. */
    void addSafeDefaultButtons (const juce::String& action, const juce::String& safe);

    void setDraggable (bool shouldBeDraggable) noexcept { draggable = shouldBeDraggable; }
    bool isDraggable() const noexcept { return draggable; }

    /** The box's buttons in slot order (first text first). */
    juce::Array<juce::TextButton*> getButtonsInSlotOrder();

    void lookAndFeelChanged() override;
    void resized() override;
    void childBoundsChanged (juce::Component* child) override;

    /** The scrolling text that holds the message of a box too large for its window; null
        while the message fits. */
    juce::TextEditor* getScrollingMessage() const noexcept { return scrollingMessage.get(); }

    /** The message the box was made with (the framework's copy is emptied once it scrolls). */
    const juce::String& getFullMessage() const noexcept { return fullMessage; }

protected:
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;

private:
    void applyHouseLayout();

    /** Lays the box out afresh for what it holds now: the framework's layout, then the house
        layout over it (once, after the call that changed it has returned). */
    void layOutAgainLater();
    void layOutAgain();

    /** Where the box must stay: its window's area on the screen, less a margin. */
    juce::Rectangle<int> getAreaToFitInto() const;

    /** Shrinks a box larger than its window into it, the message moved into a scrolling text. */
    void fitIntoWindow();

    juce::StringArray buttonTexts;
    const juce::String fullMessage;
    juce::Component::SafePointer<juce::Component> associatedWindow;
    std::unique_ptr<juce::TextEditor> scrollingMessage;
    int fittedWidth = 0; // the width the box had with its whole message, once it scrolls
    juce::Rectangle<int> laidOutSize;
    int sizeRestores = 0;
    bool draggable = true;
    bool layingOut = false;
    bool layOutPending = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AlertBox)
};
} // namespace brvn
