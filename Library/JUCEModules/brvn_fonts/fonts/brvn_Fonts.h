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

/** A text as it fits a width in the font: its start in reading order, whole letters with their
    marks, followed by "...". The framework cuts a text by where it is drawn, keeping its left
    part: for a right-to-left text, a part from its middle or end. The text itself when it
    fits, allowing it to be squashed to the minimum horizontal scale (0: the framework's
    default), or when the framework draws it as it reads (see isDrawnByFrameworkLayout: the
    framework's cut keeps its start). The width counts the font's letter-spacing once per
    cluster (see addFittedText).
*/
juce::String cutInReadingOrder (const juce::String& text,
                                const juce::Font& font,
                                float width,
                                float minimumHorizontalScale = 1.0f);

/** Whether the framework's own layout draws the text as it reads: text the font's embedded
    face draws alone, left to right, without marks to place (Latin text, for one). Such text
    keeps the framework's layout pixel for pixel wherever the functions below lay text out.
*/
bool isDrawnByFrameworkLayout (const juce::Font& font, const juce::String& text);

/** The lines a text breaks into to fit a width in the font, in reading order, each without
    the white space at its ends. A line ends where the text's script allows a line to end (at
    a space, between two Thai, Khmer, Myanmar or Lao words, between Chinese characters, after
    a hyphen); a word alone wider than the line is broken between two letters, never between
    a letter and its marks or inside a conjunct. A line feed always ends a line.
*/
juce::StringArray breakIntoLines (const juce::String& text, const juce::Font& font, float width);

/** The text laid out as GlyphArrangement::addFittedText lays it out, for text the framework
    draws as it reads (see isDrawnByFrameworkLayout) exactly as it does. Other text that needs
    more than one line is broken by breakIntoLines, in reading order from the top line down,
    and each line is put in its reading order in the direction of the whole text (the
    direction of its first letter with a direction); it is squashed and shortened with "..."
    as the framework does when the lines do not fit, keeping its start in reading order. The
    font's letter-spacing (its extra kerning) goes between clusters, not between the characters
    of a cluster, and not between the joined letters of an Arabic word.
*/
void addFittedText (juce::GlyphArrangement& glyphs,
                    const juce::Font& font,
                    const juce::String& text,
                    juce::Rectangle<float> area,
                    juce::Justification justification,
                    int maximumLines,
                    float minimumHorizontalScale = 0.0f);

/** Graphics::drawFittedText, in the graphics' current font, laid out by addFittedText above. */
void drawFittedText (juce::Graphics& g,
                     const juce::String& text,
                     juce::Rectangle<int> area,
                     juce::Justification justification,
                     int maximumLines,
                     float minimumHorizontalScale = 0.0f);

/** A sentence of a message laid out as one paragraph in a width, from the top at y: broken by
    breakIntoLines, every line left to right as the sentence reads, and a text it quotes
    (between straight or curly double quotes) isolated, so that a quoted name keeps its own
    reading order and never moves the words around it. A line feed starts a new line, an
    empty line is one line high. Each line is placed in the width as the justification says.
    Returns the height the lines take.
*/
float addParagraph (juce::GlyphArrangement& glyphs,
                    const juce::Font& font,
                    const juce::String& text,
                    float x,
                    float y,
                    float width,
                    juce::Justification justification);

/** The characters of the font's text that a glyph of its layout stands for: one character, or
    several drawn as one (a letter with its marks, a conjunct). For tests. */
juce::String charactersOfGlyph (const juce::Font& font, int glyph);
} // namespace fonts
} // namespace brvn
