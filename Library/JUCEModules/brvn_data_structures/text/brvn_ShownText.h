#pragma once

namespace brvn
{
/** How many characters of a text could show in a space this wide in a face this high: more
    than the narrowest letters of any of the program's faces fill, so what is left out never
    shows anyway. */
inline int charactersThatFit (float width, float fontHeight) noexcept
{
    return juce::jlimit (16, 1 << 20, (int) (juce::jmax (0.0f, width) / juce::jmax (1.0f, fontHeight * 0.1f)) + 16);
}

/** The text as far as maxCharacters, followed by "..." where it goes on: what a cell or a
    label draws of a value of any length (a title may be a megabyte long), found without
    reading beyond it, so that drawing costs what shows and not what the value holds. */
inline juce::String shownText (const juce::String& text, int maxCharacters)
{
    auto end = text.getCharPointer();

    for (int i = 0; i < maxCharacters; ++i)
        if (end.getAndAdvance() == 0)
            return text;

    if (end.isEmpty())
        return text;

    return juce::String (text.getCharPointer(), end) + "...";
}
} // namespace brvn
