#pragma once

namespace brvn
{
/** An editor that checks its code with a validator when it loses the keyboard focus and shows
    an invalid code with a red outline. An empty editor keeps whatever outline it had; the text
    itself is never changed or refused. */
template <class Validator, class EditorType>
class ValidatedTextEditor : public EditorType
{
public:
    ValidatedTextEditor() : validOutlineColour (this->findColour (juce::TextEditor::outlineColourId)) {}

    ~ValidatedTextEditor() override = default;

    void focusLost (juce::Component::FocusChangeType cause) override
    {
        const auto text = this->getText();

        if (text.isNotEmpty())
            this->setColour (juce::TextEditor::outlineColourId,
                             isValid (text) ? validOutlineColour : juce::Colours::red);

        EditorType::focusLost (cause);
    }

    static bool isValid (const juce::String& text)
    {
        if constexpr (std::is_same_v<Validator, IsrcValidator>)
            return Validator::isValid (text, true); // an unknown country code goes to the log
        else
            return Validator::isValid (text);
    }

    const juce::Colour validOutlineColour;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValidatedTextEditor)
};

/** A validated editor that also formats its code as it is typed. The filter belongs to the
    editor. */
template <class InputFilter, class Validator, class EditorType>
class FilteredAndValidatedTextEditor : public ValidatedTextEditor<Validator, EditorType>
{
public:
    FilteredAndValidatedTextEditor() { this->setInputFilter (new InputFilter(), true); }

    ~FilteredAndValidatedTextEditor() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilteredAndValidatedTextEditor)
};

using GridEditor = FilteredAndValidatedTextEditor<GridInputFilter, GridValidator, MirolaTextEditor>;
using IsrcEditor = FilteredAndValidatedTextEditor<IsrcInputFilter, IsrcValidator, MirolaTextEditor>;
using IswcEditor = FilteredAndValidatedTextEditor<IswcInputFilter, IswcValidator, MirolaTextEditor>;
} // namespace brvn
