#pragma once

// Conversions shared by the cloud project writer and reader (private to this module's sources).
namespace brvn::cloudProjectJson
{
/** The text, or null when it is empty. */
inline juce::var nullableText (const juce::String& text) { return text.isEmpty() ? juce::var() : juce::var (text); }

/** The leading decimal integer of a text as a 32-bit number (0 without digits). */
inline int integerValue (const juce::String& text)
{
    const auto value = valueTreeHelpers::leadingInteger (text);
    return (int) juce::jlimit (
        (juce::int64) std::numeric_limits<int>::min(), (juce::int64) std::numeric_limits<int>::max(), value);
}

/** The integer value of a text as a number, or null when the text is empty. */
inline juce::var nullableInteger (const juce::String& text)
{
    return text.isEmpty() ? juce::var() : juce::var (integerValue (text));
}

/** A member's value read into a text property: text unchanged, numbers in decimal, booleans as
    "1"/"0", null or missing as empty; arrays and objects keep their content as one-line JSON.
*/
inline juce::String textOrJsonOf (const juce::var& value)
{
    if (value.isArray() || value.isObject())
        return brvn::json::toString (value, true);

    return value.toString();
}

/** A date sent by the plug-in: local midnight of a valid year-month-day text ("2019-7-5"
    too) as ISO 8601 text with its local offset, or null. Texts that are no calendar date
    (month 13, the 31st of February, words) are sent as null rather than as some other day. */
inline juce::var isoInstantOfDate (const juce::String& text)
{
    const auto parts = juce::StringArray::fromTokens (text, "-", "");

    if (parts.size() != 3 || parts[0].length() != 4)
        return {};

    for (const auto& part : parts)
        if (part.isEmpty() || ! part.containsOnly ("0123456789"))
            return {};

    const auto year = parts[0].getIntValue();
    const auto month = parts[1].getIntValue();
    const auto day = parts[2].getIntValue();

    const bool leapYear = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int daysInMonth[] = { 31, leapYear ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };

    if (month < 1 || month > 12 || day < 1 || day > daysInMonth[month - 1])
        return {};

    return juce::Time (year, month - 1, day, 0, 0, 0, 0, true).toISO8601 (true);
}

inline juce::String memberText (const juce::var& object, const juce::Identifier& key)
{
    return textOrJsonOf (object.getProperty (key, {}));
}
} // namespace brvn::cloudProjectJson
