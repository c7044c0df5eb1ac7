#pragma once

// Conversions shared by the cloud project writer and reader (private to this module's sources).
namespace brvn::cloudProjectJson
{
/** The text, or null when it is empty. */
inline juce::var nullableText (const juce::String& text)
{
    return text.isEmpty() ? juce::var() : juce::var (text);
}

/** The leading decimal integer of a text as a 32-bit number (0 without digits). */
inline int integerValue (const juce::String& text)
{
    const auto value = valueTreeHelpers::leadingInteger (text);
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(), (juce::int64) std::numeric_limits<int>::max(), value);
}

/** The integer value of a text as a number, or null when the text is empty. */
inline juce::var nullableInteger (const juce::String& text)
{
    return text.isEmpty() ? juce::var() : juce::var (integerValue (text));
}

/** A member's value read into a text property: text unchanged, numbers in decimal, booleans as
    "1"/"0", null or missing as empty; arrays and objects keep their content as one-line JSON.
*/
inline juce::String textOf (const juce::var& value)
{
    if (value.isArray() || value.isObject())
        return juce::JSON::toString (value, true);

    return value.toString();
}

inline juce::String memberText (const juce::var& object, const juce::Identifier& key)
{
    return textOf (object.getProperty (key, {}));
}
} // namespace brvn::cloudProjectJson
