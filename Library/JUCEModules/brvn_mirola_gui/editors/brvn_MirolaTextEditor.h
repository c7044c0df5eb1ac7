#pragma once

namespace brvn
{
/** The program's standard text field: Montserrat Regular, single-line unless asked, and a
    bound value that takes every keystroke, not only the text once editing ends. */
class MirolaTextEditor : public TextEditor
{
public:
    explicit MirolaTextEditor (bool multiLine = false, float fontHeight = 16.0f);
    ~MirolaTextEditor() override;

    /** Writes the owner's whole text into the owner's text value on every change. */
    class Listener : public juce::TextEditor::Listener
    {
    public:
        explicit Listener (MirolaTextEditor& ownerEditor) : owner (&ownerEditor) {}
        ~Listener() override = default;

        void textEditorTextChanged (juce::TextEditor&) override;

    private:
        MirolaTextEditor* owner;
    };

private:
    Listener listener { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MirolaTextEditor)
};

/** An editor for a value that must not stay empty: leaving it empty (or blank: white space
    and control characters only) turns its outline red, and the first change that leaves
    something in it restores the normal outline. */
template <class EditorType>
class RequiredTextEditor : public EditorType
{
public:
    RequiredTextEditor() { this->addListener (&defaultListener); }
    ~RequiredTextEditor() override { this->removeListener (&defaultListener); }

    class DefaultRequiredTextEditorListener : public juce::TextEditor::Listener
    {
    public:
        /** The outline as the look-and-feel gives it when the editor is built. */
        explicit DefaultRequiredTextEditorListener (juce::TextEditor& editor)
            : normalOutlineColour (editor.findColour (juce::TextEditor::outlineColourId))
        {
        }

        void textEditorTextChanged (juce::TextEditor& editor) override
        {
            if (! isBlank (editor.getText()))
                editor.setColour (juce::TextEditor::outlineColourId, normalOutlineColour);
        }

        void textEditorFocusLost (juce::TextEditor& editor) override
        {
            editor.setColour (juce::TextEditor::outlineColourId,
                              isBlank (editor.getText()) ? juce::Colours::red : normalOutlineColour);
        }

        const juce::Colour normalOutlineColour;
    };

private:
    DefaultRequiredTextEditorListener defaultListener { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RequiredTextEditor)
};

class MirolaRequiredEditor : public RequiredTextEditor<MirolaTextEditor>
{
public:
    MirolaRequiredEditor();
    ~MirolaRequiredEditor() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MirolaRequiredEditor)
};

/** A digits-only field with up and down arrows inside its right edge (track and disc
    numbers). The arrows never go below 1 and have no upper bound. */
class IntegerEditor : public MirolaTextEditor
{
public:
    /** The argument is kept and nothing reads it. */
    explicit IntegerEditor (int initial = 1);
    ~IntegerEditor() override;

    void resized() override;

    /** The text's leading decimal integer (white space and a sign allowed in front, anything
        after the digits ignored); 0 without digits. Saturates at the limits of an int. */
    static int getLeadingInteger (const juce::String& text);

    SvgButton upButton;
    SvgButton downButton;

private:
    void stepBy (int delta);

    // Kept as given; nothing reads it.
    const int initialArgument;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IntegerEditor)
};
} // namespace brvn
