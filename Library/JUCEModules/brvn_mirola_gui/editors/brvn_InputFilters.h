#pragma once

namespace brvn
{
/** Admits ASCII letters and digits only, cut to the room the editor has left. */
class AlphanumericInputFilter : public juce::TextEditor::LengthAndCharacterRestriction
{
public:
    explicit AlphanumericInputFilter (int maximumLength)
        : juce::TextEditor::LengthAndCharacterRestriction (
            maximumLength,
            "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")
    {
    }
};

/** Admits any text but control characters (C0, DEL and C1, tab and line breaks too) and the
    characters XML cannot carry: for one-line fields whose text goes into files and requests
    as it stands, such as a form's job number. */
class PrintableInputFilter : public juce::TextEditor::InputFilter
{
public:
    juce::String filterNewText (juce::TextEditor&, const juce::String& newInput) override
    {
        juce::String admitted;

        for (auto c : newInput)
            if (c >= 0x20 && ! (c >= 0x7f && c <= 0x9f) && c != 0xfffe && c != 0xffff)
                admitted += juce::String::charToString (c);

        return admitted;
    }
};

/** Formats an identifier code while it is typed: letters are upper-cased and each separator
    appears as soon as the character in front of it is typed ("US" shows "US-").

    New characters are formatted as if they were appended after the whole current text,
    wherever the caret is and whatever is selected: a code pasted over a selected code keeps
    the old length's positions. A deletion of exactly the text's last character, when that
    character is a separator, takes the character in front of it too, so that backspace at the
    end of "US-" leaves "U"; any other deletion deletes as usual.

    Separator positions are 0-based indexes in the finished code.
*/
template <class RestrictingFilter>
class AutoFormattingInputFilter : public RestrictingFilter
{
public:
    AutoFormattingInputFilter (int maximumLength, const char* separator, std::initializer_list<int> positions)
        : RestrictingFilter (maximumLength), maxLength (maximumLength)
    {
        for (auto position : positions)
            addSeparator (position, separator);
    }

    AutoFormattingInputFilter (int maximumLength, std::initializer_list<std::pair<int, const char*>> separatorList)
        : RestrictingFilter (maximumLength), maxLength (maximumLength)
    {
        for (auto& [position, separator] : separatorList)
            addSeparator (position, separator);
    }

    juce::String filterNewText (juce::TextEditor& editor, const juce::String& newInput) override
    {
        const auto length = editor.getTotalNumChars();

        if (newInput.isEmpty())
        {
            const auto deleted = editor.getHighlightedRegion();

            if (deleted == juce::Range<int> (length - 1, length) && separators.count (length - 1) > 0)
                editor.setText (editor.getText().substring (0, juce::jmax (0, length - 2)), false);

            return {};
        }

        const auto room = maxLength - (length - editor.getHighlightedRegion().getLength());
        const auto admitted =
            RestrictingFilter::filterNewText (editor, newInput).removeCharacters (separatorCharacters);

        juce::String result;
        auto position = length;

        for (auto character : admitted)
        {
            auto piece = juce::String::charToString (juce::CharacterFunctions::toUpperCase (character));

            if (auto separator = separators.find (position + 1); separator != separators.end())
                piece += separator->second;

            result += piece;
            position += piece.length();
        }

        // The separators take room too: the code never grows past its length.
        return result.substring (0, juce::jmax (0, juce::jmin (maxLength, room)));
    }

    /** The whole code with its separators placed anew, each in front of a following character
        (never at the end). Case, other characters and length are left as they are. */
    juce::String formatEntireString (const juce::String& text) const
    {
        juce::String result;
        int position = 0;

        for (auto character : text.removeCharacters (separatorCharacters))
        {
            if (auto separator = separators.find (position); separator != separators.end())
            {
                result += separator->second;
                ++position;
            }

            result += juce::String::charToString (character);
            ++position;
        }

        return result;
    }

    const std::unordered_map<int, const char*>& getSeparators() const noexcept { return separators; }
    const juce::String& getSeparatorCharacters() const noexcept { return separatorCharacters; }
    int getMaxLength() const noexcept { return maxLength; }

private:
    void addSeparator (int position, const char* separator)
    {
        separators.emplace (position, separator); // a repeated position keeps its first separator

        if (! separatorCharacters.contains (separator))
            separatorCharacters += separator;
    }

    std::unordered_map<int, const char*> separators;
    juce::String separatorCharacters;
    const int maxLength;
};

/** "A1-2425G-ABC1234002-M" */
class GridInputFilter : public AutoFormattingInputFilter<AlphanumericInputFilter>
{
public:
    GridInputFilter() : AutoFormattingInputFilter (21, "-", { 2, 8, 19 }) {}
};

/** "US-SKG-19-12345" */
class IsrcInputFilter : public AutoFormattingInputFilter<AlphanumericInputFilter>
{
public:
    IsrcInputFilter() : AutoFormattingInputFilter (15, "-", { 2, 6, 9 }) {}
};

/** "T-034.524.680-C" */
class IswcInputFilter : public AutoFormattingInputFilter<AlphanumericInputFilter>
{
public:
    IswcInputFilter() : AutoFormattingInputFilter (15, { { 1, "-" }, { 5, "." }, { 9, "." }, { 13, "-" } }) {}
};
} // namespace brvn
