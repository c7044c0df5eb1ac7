namespace brvn
{
namespace isoHelpers
{
juce::String getISO8601FormatDate (const juce::String& date, bool /*flag*/)
{
    // Empty parts are kept on purpose: "2020--" is three parts and gives "2020-00-00".
    juce::StringArray parts;
    parts.addTokens (date, "-", {});

    if (parts.size() != 3 || parts[0].length() != 4)
        return {};

    return parts[0] + "-" + parts[1].paddedLeft ('0', 2) + "-" + parts[2].paddedLeft ('0', 2);
}

juce::String dateOrEmpty (const juce::String& date)
{
    if (date.trim().isEmpty())
        return {};

    if (date.containsChar ('-'))
    {
        juce::StringArray parts;
        parts.addTokens (date, "-", {});

        for (const auto& part : parts)
            if (part.trim().isEmpty())
                return {};
    }

    return date;
}
} // namespace isoHelpers
} // namespace brvn
