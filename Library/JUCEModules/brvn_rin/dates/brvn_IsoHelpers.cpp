/*
 * Splits date texts at their hyphens and judges them by their parts, without a calendar check. The
 * three functions do not call one another and differ in how they treat a gap at the end: one pads
 * it with zeros, one gives up the whole text, one drops it.
 */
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

juce::String rinDate (const juce::String& date)
{
    juce::StringArray parts;
    parts.addTokens (date, "-", {});

    // Runs before the count below, so "1990-05-07-" shrinks from four parts to three and is
    // accepted. One part is kept: "--" ends as a single empty part, which then fails the year's
    // length check.
    while (parts.size() > 1 && parts[parts.size() - 1].isEmpty())
        parts.remove (parts.size() - 1);

    if (parts.isEmpty() || parts.size() > 3)
        return {};

    for (int i = 0; i < parts.size(); ++i)
    {
        const auto& part = parts[i];
        const auto fits = i == 0 ? part.length() == 4 : part.length() == 1 || part.length() == 2;

        if (! fits || ! part.containsOnly ("0123456789"))
            return {};

        if (i > 0)
            parts.set (i, part.paddedLeft ('0', 2));
    }

    return parts.joinIntoString ("-");
}
} // namespace isoHelpers
} // namespace brvn
