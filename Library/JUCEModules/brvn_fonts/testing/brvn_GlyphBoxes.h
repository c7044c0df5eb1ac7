#pragma once

#include <brvn_fonts/brvn_fonts.h>

#include <fribidi/fribidi.h>
#include <numeric>

// Whether text is drawn readable or as missing-glyph boxes, told from drawn pixels. Shared by
// the tests of both programs. Included by tests only.

namespace brvn::glyphTests
{
/** A character no face has (unassigned in Unicode): every font draws it as its box. */
inline constexpr juce::juce_wchar boxCharacter = 0x0378;

/** The names of people in the scripts both programs must draw, with emoji: the first nine
    are those every test has used since the start; the others add the scripts, marks, joiners
    and mixed directions a user's names hold. */
inline juce::StringArray namesInEveryScript()
{
    return {
        juce::String (juce::CharPointer_UTF8 ("\xd9\x85\xd8\xad\xd9\x85\xd8\xaf \xd8\xb9\xd8\xa8\xd8\xaf "
                                              "\xd8\xa7\xd9\x84\xd9\x88\xd9\x87\xd8\xa7\xd8\xa8")), // Arabic
        juce::String (juce::CharPointer_UTF8 ("\xd7\xa0\xd7\xa2\xd7\x9e\xd7\x99 \xd7\xa9\xd7\x9e\xd7\xa8")), // Hebrew
        juce::String (
            juce::CharPointer_UTF8 ("\xe5\x9d\x82\xe6\x9c\xac\xe9\xbe\x8d\xe4\xb8\x80 "
                                    "\xe3\x81\xb2\xe3\x81\xb0\xe3\x82\x8a \xe3\x82\xab\xe3\x83\x8a")), // Japanese
        juce::String (juce::CharPointer_UTF8 ("\xec\xa1\xb0\xec\x9a\xa9\xed\x95\x84")), // Korean
        juce::String (juce::CharPointer_UTF8 (
            "\xce\x9c\xce\xaf\xce\xba\xce\xb7\xcf\x82 "
            "\xce\x98\xce\xb5\xce\xbf\xce\xb4\xcf\x89\xcf\x81\xce\xac\xce\xba\xce\xb7\xcf\x82")), // Greek
        juce::String (
            juce::CharPointer_UTF8 ("\xe0\xa4\xb2\xe0\xa4\xa4\xe0\xa4\xbe \xe0\xa4\xae\xe0\xa4\x82\xe0\xa4\x97"
                                    "\xe0\xa5\x87\xe0\xa4\xb6\xe0\xa4\x95\xe0\xa4\xb0")), // Devanagari
        juce::String (juce::CharPointer_UTF8 ("\xe0\xae\x87\xe0\xae\xb3\xe0\xaf\x88\xe0\xae\xaf\xe0\xae\xb0"
                                              "\xe0\xae\xbe\xe0\xae\x9c\xe0\xae\xbe")), // Tamil
        juce::String (
            juce::CharPointer_UTF8 ("\xe7\x8e\x8b\xe8\x8f\xb2 \xe9\x82\x93\xe4\xb8\xbd\xe5\x90\x9b")), // Chinese
        juce::String (juce::CharPointer_UTF8 ("DJ \xf0\x9f\x8e\xb8\xf0\x9f\x8e\xa4 \xe2\x9c\xa8 Mo")), // emoji
        juce::String (juce::CharPointer_UTF8 (
            "\xd0\x9f\xd1\x91\xd1\x82\xd1\x80 \xd0\xa7\xd0\xb0\xd0\xb9\xd0\xba\xd0\xbe\xd0\xb2\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9")), // Cyrillic
        juce::String (juce::CharPointer_UTF8 (
            "\xe0\xb8\xaa\xe0\xb8\xa1\xe0\xb8\x8a\xe0\xb8\xb2\xe0\xb8\xa2 \xe0\xb9\x83\xe0\xb8\x88\xe0\xb8\x94\xe0\xb8\xb5")), // Thai
        juce::String (juce::CharPointer_UTF8 (
            "\xd4\xb1\xd6\x80\xd5\xa1\xd5\xb4 \xd4\xbd\xd5\xa1\xd5\xb9\xd5\xa1\xd5\xbf\xd6\x80\xd5\xb5\xd5\xa1\xd5\xb6")), // Armenian
        juce::String (juce::CharPointer_UTF8 (
            "\xe1\x83\x92\xe1\x83\x98\xe1\x83\x9d\xe1\x83\xa0\xe1\x83\x92\xe1\x83\x98 \xe1\x83\x91\xe1\x83\x90\xe1\x83\x9a\xe1\x83\x90\xe1\x83\x9c\xe1\x83\xa9\xe1\x83\x98\xe1\x83\x95\xe1\x83\x90\xe1\x83\xab\xe1\x83\x94")), // Georgian
        juce::String (juce::CharPointer_UTF8 (
            "\xe1\x8c\xa5\xe1\x88\x8b\xe1\x88\x81\xe1\x8a\x95 \xe1\x8c\x88\xe1\x88\xa0\xe1\x88\xa0")), // Ethiopic
        juce::String (juce::CharPointer_UTF8 (
            "\xe0\xa6\x95\xe0\xa6\xbf\xe0\xa6\xb6\xe0\xa7\x8b\xe0\xa6\xb0 \xe0\xa6\x95\xe0\xa7\x81\xe0\xa6\xae\xe0\xa6\xbe\xe0\xa6\xb0")), // Bengali: a vowel sign drawn before its consonant, one around it
        juce::String (juce::CharPointer_UTF8 (
            "\xe0\xb6\xbd\xe0\xb6\xad\xe0\xb7\x8f \xe0\xb7\x80\xe0\xb6\xbd\xe0\xb7\x8a\xe0\xb6\xb4\xe0\xb7\x9c\xe0\xb6\xbd")), // Sinhala
        juce::String (juce::CharPointer_UTF8 (
            "\xe1\x9e\x9f\xe1\x9f\x8a\xe1\x9e\xb8\xe1\x9e\x93 \xe1\x9e\x9f\xe1\x9f\x8a\xe1\x9e\xb8\xe1\x9e\x9f\xe1\x9e\xb6\xe1\x9e\x98\xe1\x9e\xbb\xe1\x9e\x8f \xe1\x9e\x9f\xe1\x9f\x92\xe1\x9e\x9a\xe1\x9e\xb8")), // Khmer, with a subscript consonant
        juce::String (juce::CharPointer_UTF8 (
            "\xe5\x91\xa8\xe6\x9d\xb0\xe5\x80\xab \xe5\xbc\xb5\xe5\xad\xb8\xe5\x8f\x8b")), // traditional Chinese
        juce::String (juce::CharPointer_UTF8 (
            "\xf0\xa0\xae\xb7\xe7\x94\xb0 \xe5\xa4\xaa\xe9\x83\x8e \xf0\xaa\x9a\xa5\xf0\xa0\x80\x80")), // CJK Extension B, outside the BMP
        juce::String (
            juce::CharPointer_UTF8 ("Nguy\xe1\xbb\x85n Th\xe1\xbb\x8b Thu\xe1\xbb\xb7")), // Vietnamese, precomposed
        juce::String (
            juce::CharPointer_UTF8 ("Rene\xcc\x81"
                                    "e Nguye\xcc\x82\xcc\x83n")), // decomposed: marks after their letters, stacked
        juce::String (juce::CharPointer_UTF8 (
            "\xd7\x9e\xd6\xb9\xd7\xa9\xd6\xb6\xd7\x81\xd7\x94 \xd9\x85\xd9\x8f\xd8\xad\xd9\x8e\xd9\x85\xd9\x8e\xd9\x91\xd8\xaf")), // Hebrew and Arabic with their vowel marks
        juce::String (juce::CharPointer_UTF8 (
            "\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x8e\xa4 \xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd \xe2\x9d\xa4\xef\xb8\x8f")), // emoji: a joined sequence, a skin tone, a variation selector
        juce::String (juce::CharPointer_UTF8 (
            "Ahmed \xd8\xa3\xd8\xad\xd9\x85\xd8\xaf 2")), // left to right and right to left in one name
        juce::String (juce::CharPointer_UTF8 (
            "\xd9\x81\xd8\xb1\xd9\x82\xd8\xa9 \xd9\xa2\xd9\xa0\xd9\xa2\xd9\xa4 \xd8\xa7\xd8\xb3\xd8\xaa\xd9\x88\xd8\xaf\xd9\x8a\xd9\x88 54")), // digits inside Arabic
    };
}

inline bool sameImage (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < da.height; ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (da.width * da.pixelStride)) != 0)
            return false;
    return true;
}

inline bool hasInk (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return true;
    return false;
}

/** Joiners and variation selectors: they change how their neighbours are drawn and are
    never drawn themselves. */
inline bool drawsNothing (juce::juce_wchar c) { return c == 0x200c || c == 0x200d || (c >= 0xfe00 && c <= 0xfe0f); }

/** The character drawn alone in the font, black on a clear image. */
inline juce::Image drawnAlone (const juce::Font& font, juce::juce_wchar c)
{
    const auto size = (int) std::ceil (font.getHeight()) * 3 + 8;
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    g.setFont (font);
    g.drawSingleLineText (juce::String::charToString (c), size / 3, size / 2);
    return image;
}

/** The characters of the text that the font draws as its missing-glyph box or not at all
    (white space aside), each drawn alone and compared, pixel by pixel, with the box.
*/
inline juce::String charactersDrawnAsBoxes (const juce::Font& font, const juce::String& text)
{
    const auto box = drawnAlone (font, boxCharacter);
    juce::String found;
    for (auto t = text.getCharPointer(); ! t.isEmpty();)
    {
        const auto c = t.getAndAdvance();
        if (juce::CharacterFunctions::isWhitespace (c) || drawsNothing (c))
            continue;
        const auto drawn = drawnAlone (font, c);
        if (! hasInk (drawn) || sameImage (drawn, box))
            found += c;
    }
    return found;
}

/** The characters of a text drawn as boxes by a drawing of it: the text is drawn, then drawn
    with each character in turn replaced by a character that no face has; a character whose
    replacement leaves the drawing as it was is drawn as the box (or not at all).
*/
inline juce::String charactersDrawnAsBoxes (const std::function<juce::Image (const juce::String&)>& draw,
                                            const juce::String& text)
{
    const auto asDrawn = draw (text);
    juce::String found;
    int index = 0;
    for (auto t = text.getCharPointer(); ! t.isEmpty(); ++index)
    {
        const auto c = t.getAndAdvance();
        if (juce::CharacterFunctions::isWhitespace (c))
            continue;
        if (sameImage (draw (text.substring (0, index) + juce::String::charToString (boxCharacter)
                             + text.substring (index + 1)),
                       asDrawn))
            found += c;
    }
    return found;
}

/** A word of every script of namesInEveryScript() (the first word of each name that is not
    plain ASCII), and the names that mix directions whole: for places where each name in turn
    would take too long. */
inline juce::StringArray wordsOfEveryScript()
{
    const auto has = [] (const juce::String& text, auto&& test)
    {
        for (auto t = text.getCharPointer(); ! t.isEmpty();)
            if (test (t.getAndAdvance()))
                return true;
        return false;
    };
    const auto nonAscii = [] (juce::juce_wchar c) { return c > 0x7f; };
    const auto latin = [] (juce::juce_wchar c) { return juce::CharacterFunctions::isLetter (c) && c < 0x80; };
    const auto rightToLeft = [] (juce::juce_wchar c) { return c >= 0x0590 && c < 0x0900; };

    juce::StringArray words;
    for (auto& name : namesInEveryScript())
    {
        if (has (name, latin) && has (name, rightToLeft))
        {
            words.add (name);
            continue;
        }
        for (auto& word : juce::StringArray::fromTokens (name, " ", ""))
            if (has (word, nonAscii))
            {
                words.add (word);
                break;
            }
    }
    return words;
}

//==============================================================================
// Whether what is drawn reads as the text does, told from the glyphs drawn.

/** A drawing context that keeps every glyph drawn inside its clip (its font, its number and
    where its origin lands on the image) as it draws it. */
class GlyphRecorder final : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    struct Drawn
    {
        juce::Font font;
        int glyph = 0;
        juce::Point<float> at;
    };

    explicit GlyphRecorder (const juce::Image& image) : juce::LowLevelGraphicsSoftwareRenderer (image) {}

    void drawGlyph (int glyph, const juce::AffineTransform& transform) override
    {
        const auto placed = stack->transform.getTransformWith (transform);
        const juce::Point<float> at (placed.getTranslationX(), placed.getTranslationY());
        const auto height = getFont().getHeight();
        if (getClipBounds().toFloat().intersects (
                juce::Rectangle<float> (at.x - 1.0f, at.y - height, height * 2.0f, height * 1.5f)))
            drawn.push_back ({ getFont(), glyph, at });
        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyph, transform);
    }

    std::vector<Drawn> drawn;
};

/** The glyphs of an arrangement as a drawing of it draws them (it is drawn from 0, 0). */
inline std::vector<GlyphRecorder::Drawn> glyphsOf (const juce::GlyphArrangement& glyphs)
{
    const auto box = glyphs.getBoundingBox (0, -1, true);
    juce::Image image (juce::Image::ARGB,
                       juce::jmax (1, (int) std::ceil (box.getRight()) + 4),
                       juce::jmax (1, (int) std::ceil (box.getBottom()) + 4),
                       true);
    GlyphRecorder recorder (image);
    {
        juce::Graphics g (recorder);
        glyphs.draw (g);
    }
    return recorder.drawn;
}

/** Characters that take no part in reading order as a test counts it: white space, joiners,
    direction marks, embeddings and isolates (all drawn as nothing). */
inline bool isLayoutControl (juce::juce_wchar c)
{
    return juce::CharacterFunctions::isWhitespace (c) || (c >= 0x200b && c <= 0x200f) || (c >= 0x202a && c <= 0x202e)
           || (c >= 0x2060 && c <= 0x206f) || c == 0xfeff;
}

/** Glyphs drawn as lines: those on one baseline from the top down, each line's glyphs from left
    to right, each glyph as the characters (in reading order) it stands for. White space and
    glyphs that draw nothing are left out. Only glyphs of fonts of the height given (0: any). */
inline std::vector<juce::StringArray> linesDrawn (const std::vector<GlyphRecorder::Drawn>& glyphs,
                                                  float fontHeight = 0.0f)
{
    std::vector<GlyphRecorder::Drawn> kept;
    for (auto& g : glyphs)
        if ((fontHeight <= 0.0f || std::abs (g.font.getHeight() - fontHeight) < 0.01f) && g.glyph != (int) ' ')
            kept.push_back (g);
    std::stable_sort (kept.begin(), kept.end(), [] (auto& a, auto& b) { return a.at.y < b.at.y; });

    std::vector<std::vector<GlyphRecorder::Drawn>> rows;
    for (auto& g : kept)
    {
        if (rows.empty() || std::abs (rows.back().front().at.y - g.at.y) > 1.0f)
            rows.emplace_back();
        rows.back().push_back (g);
    }

    std::vector<juce::StringArray> lines;
    for (auto& row : rows)
    {
        std::stable_sort (row.begin(), row.end(), [] (auto& a, auto& b) { return a.at.x < b.at.x; });
        juce::StringArray line;
        for (auto& g : row)
        {
            juce::String characters;
            for (auto c : fonts::charactersOfGlyph (g.font, g.glyph))
                if (! isLayoutControl (c))
                    characters += c;
            if (characters.isNotEmpty())
                line.add (characters);
        }
        if (! line.isEmpty())
            lines.push_back (line);
    }
    return lines;
}

/** How the lines drawn differ from the text in reading order, or empty when they do not. The
    lines, top down, must be the text's parts in order, each broken at white space when the text
    has any (and no words written without spaces), each line laid out as the reference does: fribidi's embedding levels of the whole
    text as one paragraph (left to right when `leftToRight`, else in the direction of its first
    letter) and its reordering of each line, compared glyph by glyph (a glyph of a
    right-to-left letter stands for its characters turned).
    The text may hold isolates where the drawing is expected to isolate a part. */
inline juce::String
    readingOrderFault (const std::vector<juce::StringArray>& lines, const juce::String& text, bool leftToRight = false)
{
    std::vector<FriBidiChar> logical;
    for (auto t = text.getCharPointer(); ! t.isEmpty();)
        logical.push_back ((FriBidiChar) t.getAndAdvance());
    const auto length = (FriBidiStrIndex) logical.size();

    std::vector<FriBidiCharType> types (logical.size());
    std::vector<FriBidiBracketType> brackets (logical.size());
    std::vector<FriBidiLevel> levels (logical.size());
    fribidi_get_bidi_types (logical.data(), length, types.data());
    fribidi_get_bracket_types (logical.data(), length, types.data(), brackets.data());
    FriBidiParType direction = leftToRight ? FRIBIDI_PAR_LTR : FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex (types.data(), brackets.data(), length, &direction, levels.data()) == 0)
        return "fribidi refused the text";

    // Lines end at spaces, except in scripts that write words without them.
    const auto hasSpace = std::any_of (logical.begin(), logical.end(), [] (auto c) { return c == ' '; })
                          && std::none_of (logical.begin(),
                                           logical.end(),
                                           [] (auto c)
                                           {
                                               return (c >= 0x0e00 && c < 0x0f00) || (c >= 0x1000 && c < 0x10a0)
                                                      || (c >= 0x1780 && c < 0x1800) || (c >= 0x2e80 && c < 0xa000)
                                                      || c >= 0x20000;
                                           });
    const auto turned = [] (const juce::String& cluster)
    {
        for (auto t = cluster.getCharPointer(); ! t.isEmpty();)
            if (FRIBIDI_IS_RTL (fribidi_get_bidi_type ((FriBidiChar) t.getAndAdvance())))
            {
                juce::String reversed;
                for (int i = cluster.length(); --i >= 0;)
                    reversed += cluster[i];
                return reversed;
            }
        return cluster;
    };

    FriBidiStrIndex position = 0;
    for (size_t n = 0; n < lines.size(); ++n)
    {
        juce::String drawn;
        int count = 0;
        for (auto& cluster : lines[n])
        {
            drawn += turned (cluster);
            for (auto t = cluster.getCharPointer(); ! t.isEmpty();)
                count += isLayoutControl (t.getAndAdvance()) ? 0 : 1;
        }

        // The line's part of the text: as many characters as it draws.
        auto end = position;
        for (int found = 0; end < length && found < count; ++end)
            if (! isLayoutControl ((juce::juce_wchar) logical[(size_t) end]))
                ++found;

        const auto what = "line " + juce::String ((int) n + 1) + " (" + drawn + ") of " + text;
        if (hasSpace && end < length && ! isLayoutControl ((juce::juce_wchar) logical[(size_t) end]))
            return what + ": broken inside a word";

        std::vector<FriBidiLevel> lineLevels (levels);
        std::vector<FriBidiStrIndex> map ((size_t) length);
        std::iota (map.begin(), map.end(), 0);
        if (fribidi_reorder_line (
                0, types.data(), end - position, position, direction, lineLevels.data(), nullptr, map.data())
            == 0)
            return what + ": fribidi refused the line";

        juce::String expected;
        for (auto v = position; v < end; ++v)
        {
            const auto c = (juce::juce_wchar) logical[(size_t) map[(size_t) v]];
            if (! isLayoutControl (c))
                expected += c;
        }
        // Marks on one letter in any order: the same glyphs stand for either spelling.
        const auto marksSorted = [] (const juce::String& t)
        {
            std::vector<juce::juce_wchar> c;
            for (auto k : t)
                c.push_back (k);
            for (size_t i = 0; i < c.size();)
            {
                auto j = i;
                while (j < c.size() && fribidi_get_bidi_type ((FriBidiChar) c[j]) == FRIBIDI_TYPE_NSM)
                    ++j;
                std::sort (c.begin() + (long) i, c.begin() + (long) j);
                i = j > i ? j : i + 1;
            }
            juce::String sorted;
            for (auto k : c)
                sorted += k;
            return sorted;
        };
        if (marksSorted (drawn) != marksSorted (expected))
        {
            const auto codes = [] (const juce::String& t)
            {
                juce::String hex;
                for (auto c : t)
                    hex << juce::String::toHexString ((int) c) << " ";
                return hex.trimEnd();
            };
            return what + ": drawn " + drawn + ", reads " + expected + " (" + codes (drawn) + " / " + codes (expected)
                   + ")";
        }
        position = end;
    }

    while (position < length && isLayoutControl ((juce::juce_wchar) logical[(size_t) position]))
        ++position;
    if (position < length)
        return "not drawn: " + text.substring ((int) position);
    return {};
}

#if defined(JUCE_GUI_BASICS_H_INCLUDED)
/** The glyphs a component draws (with its children), as GlyphRecorder keeps them, in the
    component's own coordinates. */
inline std::vector<GlyphRecorder::Drawn> glyphsDrawnBy (juce::Component& component)
{
    juce::Image image (
        juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    GlyphRecorder recorder (image);
    {
        juce::Graphics g (recorder);
        component.paintEntireComponent (g, false);
    }
    return recorder.drawn;
}

/** The characters of a component's text drawn as boxes, told from the component's own
    drawing (see above). setText puts a text into the component without telling anyone.
*/
inline juce::String charactersDrawnAsBoxes (juce::Component& component,
                                            const juce::String& text,
                                            const std::function<void (const juce::String&)>& setText)
{
    const auto found = charactersDrawnAsBoxes (
        [&] (const juce::String& t)
        {
            setText (t);
            return component.createComponentSnapshot (component.getLocalBounds(), false, 1.0f);
        },
        text);
    setText (text);
    return found;
}

/** Each word put in turn into every text control shown under the component (labels, text
    editors, a combo box's text and the items of its pop-up menu, buttons that draw their
    text), each control widened to draw a word whole; the controls' own texts and sizes come
    back after. Returns a line for every word a control draws with a box. Nothing is written
    to a value a label follows.
*/
inline juce::StringArray
    controlsDrawingBoxes (juce::Component& root, const juce::StringArray& words, int* numChecked = nullptr)
{
    std::vector<juce::Component*> shown;
    std::function<void (juce::Component&)> collect = [&] (juce::Component& c)
    {
        for (auto* child : c.getChildren())
            if (child->isShowing())
            {
                shown.push_back (child);
                collect (*child);
            }
    };
    collect (root);

    juce::StringArray faults;
    const auto describe = [] (juce::Component& c)
    {
        auto* parent = c.getParentComponent();
        return juce::String (typeid (c).name()) + " '" + c.getName() + "' in "
               + (parent != nullptr ? juce::String (typeid (*parent).name()) : juce::String());
    };

    const auto check = [&] (juce::Component& c, const std::function<void (const juce::String&)>& setText)
    {
        const auto bounds = c.getBounds();
        c.setSize (juce::jmax (bounds.getWidth(), 900), juce::jmax (bounds.getHeight(), 30));
        const auto drawing = [&] (const juce::String& t)
        {
            setText (t);
            return c.createComponentSnapshot (c.getLocalBounds(), false, 1.0f);
        };
        // A control that does not draw the text it is given (a button drawing a field of its own).
        const auto drawsText = ! sameImage (drawing ("Ab"), drawing ({}));
        if (drawsText && numChecked != nullptr)
            ++*numChecked;
        for (auto& word : words)
        {
            if (! drawsText)
                break;
            const auto boxes = charactersDrawnAsBoxes (c, word, setText);
            if (boxes.isNotEmpty())
                faults.add (describe (c) + ": " + word + " (boxes: " + boxes + ")");
        }
        c.setBounds (bounds);
    };

    for (auto* c : shown)
    {
        if (auto* label = dynamic_cast<juce::Label*> (c))
        {
            if (label->isBeingEdited())
                continue;
            juce::Value followed (label->getTextValue());
            juce::Value probe (label->getText());
            label->getTextValue().referTo (probe);
            check (*label, [&] (const juce::String& t) { probe = t; });
            label->getTextValue().referTo (followed);
        }
        else if (auto* editor = dynamic_cast<juce::TextEditor*> (c))
        {
            if (editor->getPasswordCharacter() != 0)
                continue;
            const auto before = editor->getText();
            check (*editor, [&] (const juce::String& t) { editor->setText (t, false); });
            editor->setText (before, false);
        }
        else if (auto* button = dynamic_cast<juce::Button*> (c))
        {
            const auto before = button->getButtonText();
            if (before.isEmpty())
                continue;
            check (*button, [&] (const juce::String& t) { button->setButtonText (t); });
            button->setButtonText (before);
        }

        if (auto* box = dynamic_cast<juce::ComboBox*> (c))
        {
            // The items of its pop-up menu, drawn as the menu draws them.
            auto& look = box->getLookAndFeel();
            const auto height = juce::jmax (24, box->getHeight());
            for (auto& word : words)
            {
                const auto boxes = charactersDrawnAsBoxes (
                    [&] (const juce::String& t)
                    {
                        juce::Image image (juce::Image::ARGB, 900, height, true);
                        juce::Graphics g (image);
                        look.drawPopupMenuItem (
                            g, image.getBounds(), false, true, false, false, false, t, {}, nullptr, nullptr);
                        return image;
                    },
                    word);
                if (boxes.isNotEmpty())
                    faults.add (describe (*box) + ", its menu: " + word + " (boxes: " + boxes + ")");
            }
            if (numChecked != nullptr)
                ++*numChecked;
        }
    }
    return faults;
}
#endif
} // namespace brvn::glyphTests
