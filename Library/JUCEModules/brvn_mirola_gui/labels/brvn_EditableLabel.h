#pragma once

namespace brvn
{
/** A table cell that reads as plain text until the pointer rests on it: hovered, its
    background and outline light up and a pencil shows at its right end; a click opens the
    editor. Return or leaving the cell commits, Escape cancels. */
class EditableLabel : public juce::Label
{
public:
    explicit EditableLabel (juce::String name);
    ~EditableLabel() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void resized() override;

    /** The pencil; it lets clicks through to the label. */
    class EditIcon : public juce::Component
    {
    public:
        explicit EditIcon (EditableLabel& owner);
        ~EditIcon() override;

        void mouseExit (const juce::MouseEvent& e) override;
        void paint (juce::Graphics& g) override;

        juce::Image image;

    private:
        EditableLabel& label;
    };

    /** Hovered or not: the shared resting colours are taken from the first label ever
        hovered, and every label returns to them. */
    void setMouseHoverState (bool hovered);

    EditIcon editIcon { *this };

protected:
    juce::TextEditor* createEditorComponent() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditableLabel)
};

class CentredEditableLabel : public EditableLabel
{
public:
    explicit CentredEditableLabel (juce::String name);
    ~CentredEditableLabel() override;
};

/** Digits only, at most `maximumLength` of them (0: no limit). */
class NumericEditableLabel : public CentredEditableLabel
{
public:
    NumericEditableLabel (juce::String name, int maximumLength);
    ~NumericEditableLabel() override;

    const int maximumLength;

protected:
    juce::TextEditor* createEditorComponent() override;
};

/** Keeps a full social security number in `ssnValue` and shows only its last four digits;
    the editor holds all nine. */
class EditableSSNLabel : public NumericEditableLabel
{
public:
    explicit EditableSSNLabel (const juce::String& ssn);
    ~EditableSSNLabel() override;

    /** The last four characters of the number (all of it when it is shorter). */
    void updateLabelText();

    juce::Value ssnValue;

protected:
    void editorShown (juce::TextEditor* editor) override;
    void editorAboutToBeHidden (juce::TextEditor* editor) override;
};

/** An address in four values, shown joined on one line ("12 Main St, TN, 37203") and edited
    in four small editors at once. What is typed goes straight into the values. */
class EditableAddressLabel : public CentredEditableLabel
{
public:
    EditableAddressLabel (juce::String address, juce::String city, juce::String state, juce::String postCode);
    ~EditableAddressLabel() override;

    /** The address line, then ", " and each of city, state and post code that is not empty. */
    juce::String getAddressString() const;

    /** The address line on top; city, state and post code below it. Tab moves between them. */
    class AddressEditor : public juce::TextEditor, public juce::KeyListener
    {
    public:
        AddressEditor();
        ~AddressEditor() override;

        void initializeEditor (juce::TextEditor& editor, const char* hint, juce::Value& value);

        void resized() override;

        using juce::TextEditor::keyPressed;
        bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;

        MirolaTextEditor addressEditor { false, 16.0f };
        MirolaTextEditor cityEditor { false, 16.0f };
        MirolaTextEditor stateEditor { false, 16.0f };
        MirolaTextEditor postCodeEditor { false, 16.0f };
    };

    juce::Value addressValue, cityValue, stateValue, postCodeValue;

protected:
    juce::TextEditor* createEditorComponent() override;
    void editorAboutToBeHidden (juce::TextEditor* editor) override;
};
} // namespace brvn
