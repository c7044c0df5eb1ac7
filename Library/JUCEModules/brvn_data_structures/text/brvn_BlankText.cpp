/*
 * Walks the text one code point at a time and gives up at the first that is visible, so an empty
 * text, having none, counts as blank.
 */
namespace brvn
{
bool isBlank (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        const bool invisible = c < 0x20 || (c >= 0x7f && c < 0xa0) || juce::CharacterFunctions::isWhitespace (c)
                               || c == 0xa0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200f)
                               || (c >= 0x2028 && c <= 0x202f) || (c >= 0x205f && c <= 0x2064) || c == 0x3000
                               || c == 0xfeff;

        if (! invisible)
            return false;
    }

    return true;
}
} // namespace brvn
