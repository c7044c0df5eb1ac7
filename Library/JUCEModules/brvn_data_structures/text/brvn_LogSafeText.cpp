/*
 * Copies the text one character at a time, swaps those that could break or blur a log line for
 * ASCII escapes, and appends how many were cut off. The cap counts input characters, so escapes
 * can make the result longer than the cap.
 */
namespace brvn
{
namespace logSafeTextDetail
{
static bool needsEscape (juce::juce_wchar c) noexcept
{
    return c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) || c == 0x2028 || c == 0x2029 || c == '\\';
}

static juce::String escape (juce::juce_wchar c)
{
    switch (c)
    {
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        case '\\':
            return "\\\\";
        default:
            break;
    }

    if (c < 0x100)
        return "\\x" + juce::String::toHexString ((int) c).paddedLeft ('0', 2);

    return "\\u" + juce::String::toHexString ((int) c).paddedLeft ('0', 4);
}
} // namespace logSafeTextDetail

juce::String makeLogSafe (const juce::String& outsideText, int maxCharacters)
{
    const auto length = outsideText.length();
    // A negative cap counts as 0.
    const auto kept = juce::jmin (length, juce::jmax (0, maxCharacters));

    juce::String result;
    result.preallocateBytes ((size_t) kept + 8);

    auto p = outsideText.getCharPointer();

    for (int i = 0; i < kept; ++i)
    {
        const auto c = p.getAndAdvance();

        if (logSafeTextDetail::needsEscape (c))
            result << logSafeTextDetail::escape (c);
        else
            result << juce::String::charToString (c);
    }

    if (kept < length)
        result << "... (" << (length - kept) << " more)";

    return result;
}
} // namespace brvn
