#pragma once

namespace brvn
{
/** The caption label of fields, buttons and rows: never editable unless its owner says so,
    centred-left, and optionally followed by a red asterisk that marks a required field.
*/
class Label : public juce::Label
{
public:
    /** The red "*" after the text of a required field. */
    class RequiredLabel : public juce::Label
    {
    public:
        RequiredLabel();
        ~RequiredLabel() override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RequiredLabel)
    };

    /** No text; the marker is a hidden child that the owner may show later. */
    Label();

    /** A label whose component name and text are both `text`. Without `required` the marker
        is not a child at all, so it can never show. */
    Label (const juce::String& text, bool required, bool multiLineEditor);
    ~Label() override;

    /** The text's width in the label font of the current look-and-feel, rounded up. */
    int getTextWidth();

    void resized() override;

    RequiredLabel requiredLabel;

protected:
    juce::TextEditor* createEditorComponent() override;

private:
    void makeNonEditable();

    bool multiLineEditor = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Label)
};

/** The base of the library's text editors: fixed settings, and no selection left behind
    once the editor loses the keyboard focus. */
class TextEditor : public juce::TextEditor
{
public:
    explicit TextEditor (bool multiLine);
    ~TextEditor() override;

    class DefaultTextEditorListener : public juce::TextEditor::Listener
    {
    public:
        ~DefaultTextEditorListener() override = default;
        void textEditorFocusLost (juce::TextEditor& editor) override;
    };

private:
    DefaultTextEditorListener defaultListener;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextEditor)
};

/** Empties an editor for good. The framework's `clear()` leaves the editor's value as it was:
    where the editor's focus loss has just handed the text to the value (its window lost the
    focus a moment before), the value's change notice, which follows on a later turn of the
    message loop, puts that text back into the emptied editor. No change is reported, as with
    `clear()`. */
void clearText (juce::TextEditor& editor);

/**
    Tells a field that lost the keyboard focus whether the user left it. Another window or
    program taking the display's focus is not leaving: the field keeps what was typed, and the
    focus usually comes back to it with its window. Where the window gets the focus back
    somewhere else, the field was left after all, and `onLeft` is called then.
*/
class FocusLeaving : private juce::FocusChangeListener
{
public:
    /** `holdsFocus` says whether a focused component still belongs to the field (its pop-ups
        included). */
    FocusLeaving (juce::Component& field,
                  std::function<bool (const juce::Component*)> holdsFocus,
                  std::function<void()> onLeft);
    ~FocusLeaving() override;

    /** Called from the field's focus loss: false when the focus went with the field's window,
        true when the user left the field. */
    bool userLeft();

private:
    void globalFocusChanged (juce::Component* focused) override;
    void stopWaiting();

    juce::Component& field;
    std::function<bool (const juce::Component*)> holdsFocus;
    std::function<void()> onLeft;
    bool waitingForTheWindow = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FocusLeaving)
};
} // namespace brvn
