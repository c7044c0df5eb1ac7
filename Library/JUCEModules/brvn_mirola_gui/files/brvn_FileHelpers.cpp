namespace brvn::fileHelpers
{
juce::String makeSafeFileName (const juce::String& fileName)
{
    // Built in one buffer: a name may be a title of a megabyte, and a text appended to one
    // character at a time is copied whole at every step.
    std::u32string kept;
    kept.reserve ((size_t) fileName.getNumBytesAsUTF8());

    for (auto p = fileName.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (c >= 0x20 && c != 0x7f)
            kept.push_back ((char32_t) c);
    }

    auto cleaned = juce::String (
        juce::CharPointer_UTF32 (reinterpret_cast<const juce::CharPointer_UTF32::CharType*> (kept.c_str())));
    cleaned = juce::File::createLegalFileName (cleaned.trimCharactersAtStart (". \t/\\"));

    // Removing characters can expose new leading dots ("#..x"); strip again.
    cleaned = cleaned.trimCharactersAtStart (". \t").trimEnd();

    return cleaned.isEmpty() ? fallbackFileName : cleaned;
}

juce::File getUniqueFile (const juce::String& folder, const juce::String& fileName, bool)
{
    const auto folderFile = juce::File::isAbsolutePath (folder)
                                ? juce::File (folder)
                                : juce::File::getCurrentWorkingDirectory().getChildFile (folder);
    auto name = makeSafeFileName (fileName);

    if (! folderFile.getChildFile (name).isAChildOf (folderFile))
        name = fallbackFileName;

    auto file = folderFile.getChildFile (name);

    if (! file.exists())
        return file;

    const auto lastDot = name.lastIndexOfChar ('.');
    const auto stem = lastDot >= 0 ? name.substring (0, lastDot) : name;
    const auto extension = lastDot >= 0 ? name.substring (lastDot) : juce::String();

    for (int n = 1;; ++n)
    {
        auto candidate = folderFile.getChildFile (stem + " (" + juce::String (n) + ")" + extension);

        if (! candidate.exists())
            return candidate;
    }
}

} // namespace brvn::fileHelpers

namespace brvn::stringHelpers
{
int getTrailingIntValue (const juce::String& text, int& digitCount)
{
    digitCount = 0;
    juce::int64 value = 0, place = 1;
    constexpr juce::int64 limit = std::numeric_limits<int>::max();
    auto sign = 1;

    // From the end backwards, without indexing (each index walks the text from its start).
    const auto begin = text.getCharPointer();
    auto end = begin.findTerminatingNull();

    while (end.getAddress() > begin.getAddress())
    {
        const auto c = *--end;

        if (c < '0' || c > '9')
        {
            if (c == '-')
                sign = -1;

            break;
        }

        if (place <= limit)
        {
            value = juce::jmin (limit, value + (c - '0') * place);
            place *= 10;
        }
        else if (c != '0')
        {
            value = limit;
        }

        ++digitCount;
    }

    return (int) (sign * value);
}

} // namespace brvn::stringHelpers
