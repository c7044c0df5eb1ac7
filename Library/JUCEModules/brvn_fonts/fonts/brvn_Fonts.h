#pragma once

namespace brvn
{
/** The typefaces built into the program. Each function returns a new 14-pixel font on one
    process-wide typeface, made from the embedded file on the first call; callers set the size.

    JUCE on Linux never registers memory typefaces by family name, so a font made by name
    ("Montserrat", or the default sans-serif) would silently fall back to another face. The
    themes therefore resolve such fonts through typefaceForFont() below.
*/
namespace fonts
{
/** The bold DIN face. The embedded file is OSP-DIN (family "OSP-DIN", style "DIN"). */
juce::Font alteDinBold();
juce::Font montserratRegular();
juce::Font montserratItalic();
juce::Font montserratSemiBold();
juce::Font montserratBold();
juce::Font robotoRegular();
juce::Font robotoBold();

// The plug-in's faces.
juce::Font sairaCondensedLight();
juce::Font sairaCondensedMedium();
juce::Font sairaCondensedRegular();
juce::Font sairaCondensedSemiBold();

/** Family names stored in the embedded files. */
inline constexpr const char* montserratFamily = "Montserrat";
inline constexpr const char* robotoFamily = "Roboto";
inline constexpr const char* dinFamily = "OSP-DIN";
inline constexpr const char* sairaCondensedFamily = "Saira Condensed";

/** The embedded typeface that stands for a font asked for by name: the default sans-serif
        (when the caller's default sans name is "Montserrat" or empty) and the embedded families,
        chosen by the font's style name and its bold and italic flags. Null for any other family.
    */
juce::Typeface::Ptr typefaceForFont (const juce::Font& font, const juce::String& defaultSansName);

/** Whether the font's embedded face has the character itself. Where it has not, the character
    is drawn with a face of the system that has it (found through fontconfig), and right-to-left
    text is drawn in its reading order. True for a font on any typeface not embedded here.
*/
bool hasOwnGlyph (const juce::Font& font, juce::juce_wchar character);

/** A text with right-to-left characters as it fits a width in the font: its start in reading
    order, whole letters with their marks, followed by "...". The framework cuts a text by
    where it is drawn, keeping its left part: for such a text, a part from its middle or end.
    The text itself when it fits, allowing it to be squashed to the minimum horizontal scale
    (0: the framework's default), or when it has no right-to-left character (the framework's
    cut keeps its start).
*/
juce::String cutInReadingOrder (const juce::String& text,
                                const juce::Font& font,
                                float width,
                                float minimumHorizontalScale = 1.0f);

/** The characters of the font's text that a glyph of its layout stands for: one character, or
    several drawn as one (a letter with its marks, a conjunct). For tests. */
juce::String charactersOfGlyph (const juce::Font& font, int glyph);
} // namespace fonts
} // namespace brvn
