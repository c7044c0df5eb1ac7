#include <BrvnFontData.h>

namespace brvn
{
namespace fonts
{
namespace
{
//==============================================================================
// Fallback to the system's faces.
//
// The framework draws a font's text with one typeface and draws the missing-glyph box for every
// character that face lacks. Each embedded face is therefore wrapped: characters the embedded
// file has are laid out and drawn by the framework's own typeface, exactly as before; any other
// character is drawn with the first face of the system that has it, in the order fontconfig
// sorts the faces for the embedded face's weight and slant (as the desktop's own programs pick
// a face per character). Right-to-left text is put in its reading order, and Arabic letters
// joined, by fribidi when it is laid out: the text itself is never changed.

constexpr int glyphCodeBits = 21; // every code point fits in 21 bits
constexpr int maxSystemFaces = 1000; // keeps (slot + 1) << 21 below 2^31

bool isWhitespaceForLayout (juce::juce_wchar c) { return juce::CharacterFunctions::isWhitespace (c); }

// Characters that are never drawn (joiners, variation selectors, bidi controls, the filler
// fribidi leaves where it made a ligature): zero width when no face has them.
bool isDefaultIgnorable (juce::juce_wchar c)
{
    return c == 0x00ad || c == 0x034f || c == 0x061c || (c >= 0x115f && c <= 0x1160) || (c >= 0x17b4 && c <= 0x17b5)
           || (c >= 0x180b && c <= 0x180f) || (c >= 0x200b && c <= 0x200f) || (c >= 0x202a && c <= 0x202e)
           || (c >= 0x2060 && c <= 0x206f) || c == 0x3164 || (c >= 0xfe00 && c <= 0xfe0f) || c == 0xfeff || c == 0xffa0
           || (c >= 0x1bca0 && c <= 0x1bca3) || (c >= 0x1d173 && c <= 0x1d17a) || (c >= 0xe0000 && c <= 0xe0fff);
}

bool isRightToLeft (juce::juce_wchar c)
{
    const auto type = fribidi_get_bidi_type ((FriBidiChar) c);
    return FRIBIDI_IS_RTL (type) || type == FRIBIDI_TYPE_RLI;
}

FT_Library freeType()
{
    static const FT_Library library = []
    {
        FT_Library l = nullptr;
        if (FT_Init_FreeType (&l) != 0)
            l = nullptr;
        return l;
    }();
    return library;
}

// The share of a face's line height (ascender to descender) that its em square takes: glyphs of
// another face are scaled by the ratio of the two so that both draw at the same em size.
float emShare (FT_Face face)
{
    const auto height = (float) (face->ascender - face->descender);
    return height > 0.0f && face->units_per_EM > 0 ? (float) face->units_per_EM / height : 1.0f;
}

/** A face of the system, read by FreeType, its outlines made as the framework makes those of
    its own faces. Used only under SystemFaces' lock.
*/
class SystemFace final : public juce::CustomTypeface
{
public:
    SystemFace (FT_Face ftFace) : face (ftFace)
    {
        setCharacteristics (face->family_name != nullptr ? face->family_name : "",
                            face->style_name != nullptr ? face->style_name : "",
                            (float) face->ascender / (float) (face->ascender - face->descender),
                            L' ');
    }

    ~SystemFace() override { FT_Done_Face (face); }

    float getEmShare() const { return emShare (face); }

    /** Whether the face draws the character with an outline (not only a bitmap, not empty). */
    bool hasOutline (juce::juce_wchar c)
    {
        const auto glyphIndex = FT_Get_Char_Index (face, (FT_ULong) c);
        return glyphIndex != 0
               && FT_Load_Glyph (face, glyphIndex, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM) == 0
               && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_contours > 0;
    }

protected:
    bool loadGlyphIfPossible (juce::juce_wchar character) override
    {
        const auto glyphIndex = FT_Get_Char_Index (face, (FT_ULong) character);
        if (glyphIndex == 0
            || FT_Load_Glyph (face,
                              glyphIndex,
                              FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_NO_HINTING)
                   != 0
            || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            return false;

        const auto scale = 1.0f / (float) (face->ascender - face->descender);
        juce::Path shape;
        if (! outlineToPath (face->glyph->outline, scale, shape))
            return false;

        // No kerning: a pair across two faces of the system is rare in a name, and reading every
        // pair of a large face for each glyph would cost more than the drawing.
        addGlyph (character, shape, (float) face->glyph->metrics.horiAdvance * scale);
        return true;
    }

private:
    static bool outlineToPath (const FT_Outline& outline, float scaleX, juce::Path& path)
    {
        const auto scaleY = -scaleX;
        const auto tag = [&] (int p) { return FT_CURVE_TAG (outline.tags[p]); };
        const auto x = [&] (int p) { return scaleX * (float) outline.points[p].x; };
        const auto y = [&] (int p) { return scaleY * (float) outline.points[p].y; };

        for (int c = 0; c < outline.n_contours; ++c)
        {
            const int start = c == 0 ? 0 : outline.contours[c - 1] + 1;
            const int end = outline.contours[c];

            for (int p = start; p <= end; ++p)
            {
                if (p == start)
                {
                    if (tag (p) == FT_CURVE_TAG_CONIC)
                    {
                        auto x2 = x (end), y2 = y (end);
                        if (tag (end) != FT_CURVE_TAG_ON)
                        {
                            x2 = (x (p) + x2) * 0.5f;
                            y2 = (y (p) + y2) * 0.5f;
                        }
                        path.startNewSubPath (x2, y2);
                    }
                    else
                    {
                        path.startNewSubPath (x (p), y (p));
                    }
                }

                if (tag (p) == FT_CURVE_TAG_ON)
                {
                    if (p != start)
                        path.lineTo (x (p), y (p));
                }
                else if (tag (p) == FT_CURVE_TAG_CONIC)
                {
                    const int next = p == end ? start : p + 1;
                    const auto cx = x (p), cy = y (p);
                    auto x2 = x (next), y2 = y (next);
                    if (tag (next) == FT_CURVE_TAG_CONIC)
                    {
                        x2 = (cx + x2) * 0.5f;
                        y2 = (cy + y2) * 0.5f;
                    }
                    else
                    {
                        ++p;
                    }
                    path.quadraticTo (cx, cy, x2, y2);
                }
                else if (tag (p) == FT_CURVE_TAG_CUBIC)
                {
                    const int next1 = p + 1;
                    const int next2 = p == end - 1 ? start : p + 2;
                    if (p >= end || tag (next1) != FT_CURVE_TAG_CUBIC || tag (next2) != FT_CURVE_TAG_ON)
                        return false;
                    path.cubicTo (x (p), y (p), x (next1), y (next1), x (next2), y (next2));
                    p += 2;
                }
            }

            path.closeSubPath();
        }

        return true;
    }

    FT_Face face;
};

/** The faces of the system that stand in for characters the embedded faces lack, found through
    fontconfig, and which one draws each character for a given weight and slant.
*/
class SystemFaces
{
public:
    static SystemFaces& instance()
    {
        static SystemFaces faces;
        return faces;
    }

    struct Style
    {
        int weight = FC_WEIGHT_REGULAR;
        int slant = FC_SLANT_ROMAN;
        bool operator<(const Style& other) const
        {
            return std::tie (weight, slant) < std::tie (other.weight, other.slant);
        }
    };

    juce::CriticalSection lock;

    /** The slot of the face that draws the character, or -1 when no face of the system has it.
        The preferred slot (the previous character's) is kept when it has the character, so a
        word stays in one face. Call under the lock.
    */
    int slotFor (const Style& style, juce::juce_wchar c, int preferred)
    {
        const auto key = std::make_tuple (style, c, preferred);
        if (auto found = slotOfCharacter.find (key); found != slotOfCharacter.end())
            return found->second;

        int slot = -1;
        if (preferred >= 0 && FcCharSetHasChar (slots[(size_t) preferred].charset, (FcChar32) c)
            && face (preferred)->hasOutline (c))
            slot = preferred;

        if (slot < 0 && preferred >= 0)
            slot = slotFor (style, c, -1);

        if (slot < 0 && preferred < 0)
        {
            for (auto* candidate : candidatesFor (style))
            {
                FcCharSet* charset = nullptr;
                if (FcPatternGetCharSet (candidate, FC_CHARSET, 0, &charset) != FcResultMatch
                    || ! FcCharSetHasChar (charset, (FcChar32) c))
                    continue;

                // Listed with the character but without an outline for it (a bitmap strike, an
                // empty glyph): the next face may have one.
                const auto found = slotOfFace (candidate, charset);
                if (found >= 0 && face (found)->hasOutline (c))
                {
                    slot = found;
                    break;
                }
            }
        }

        slotOfCharacter[key] = slot;
        return slot;
    }

    SystemFace* face (int slot) { return slots[(size_t) slot].typeface.get(); }

private:
    struct Slot
    {
        juce::String file;
        int index = 0;
        FcCharSet* charset = nullptr;
        std::unique_ptr<SystemFace> typeface;
    };

    SystemFaces() = default;

    ~SystemFaces()
    {
        slots.clear();
        for (auto& [style, fontSet] : sorted)
            FcFontSetDestroy (fontSet);
    }

    // The system's faces in the order fontconfig prefers them for a sans-serif of this style,
    // only those with outlines, sorted once per style.
    std::vector<FcPattern*> candidatesFor (const Style& style)
    {
        auto found = candidates.find (style);
        if (found != candidates.end())
            return found->second;

        std::vector<FcPattern*> list;
        if (FcInit())
        {
            auto* pattern = FcPatternCreate();
            FcPatternAddString (pattern, FC_FAMILY, (const FcChar8*) "sans-serif");
            FcPatternAddInteger (pattern, FC_WEIGHT, style.weight);
            FcPatternAddInteger (pattern, FC_SLANT, style.slant);
            FcPatternAddBool (pattern, FC_OUTLINE, FcTrue);
            FcConfigSubstitute (nullptr, pattern, FcMatchPattern);
            FcDefaultSubstitute (pattern);

            FcResult result = FcResultNoMatch;
            if (auto* fontSet = FcFontSort (nullptr, pattern, FcTrue, nullptr, &result))
            {
                sorted.emplace_back (style, fontSet);
                for (int i = 0; i < fontSet->nfont; ++i)
                {
                    auto* font = fontSet->fonts[i];
                    FcBool outline = FcFalse, colour = FcFalse;
                    if (FcPatternGetBool (font, FC_OUTLINE, 0, &outline) != FcResultMatch || ! outline)
                        continue;
                    if (FcPatternGetBool (font, FC_COLOR, 0, &colour) == FcResultMatch && colour)
                        continue;
                    list.push_back (font);
                }
            }
            FcPatternDestroy (pattern);
        }

        candidates[style] = list;
        return list;
    }

    int slotOfFace (FcPattern* font, FcCharSet* charset)
    {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString (font, FC_FILE, 0, &file) != FcResultMatch)
            return -1;
        FcPatternGetInteger (font, FC_INDEX, 0, &index);

        const auto path = juce::String::fromUTF8 ((const char*) file);
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i].file == path && slots[i].index == index)
                return (int) i;

        if ((int) slots.size() >= maxSystemFaces || freeType() == nullptr)
            return -1;

        FT_Face ftFace = nullptr;
        if (FT_New_Face (freeType(), (const char*) file, index, &ftFace) != 0)
            return -1;
        if (FT_Select_Charmap (ftFace, FT_ENCODING_UNICODE) != 0 || ftFace->ascender - ftFace->descender <= 0)
        {
            FT_Done_Face (ftFace);
            return -1;
        }

        slots.push_back ({ path, index, charset, std::make_unique<SystemFace> (ftFace) });
        return (int) slots.size() - 1;
    }

    std::map<Style, std::vector<FcPattern*>> candidates;
    std::vector<std::pair<Style, FcFontSet*>> sorted;
    std::vector<Slot> slots;
    std::map<std::tuple<Style, juce::juce_wchar, int>, int> slotOfCharacter;
};

/** An embedded face that draws what it lacks with the system's faces (see above). Glyph codes
    below 2^21 are the embedded typeface's own (it numbers glyphs by character); above, the
    system face's slot + 1 sits in the upper bits and the character in the lower 21.
*/
class EmbeddedTypeface final : public juce::Typeface
{
public:
    EmbeddedTypeface (juce::Typeface::Ptr embedded, const char* data, int size)
        : juce::Typeface (embedded->getName(), embedded->getStyle()), own (std::move (embedded))
    {
        FT_Face face = nullptr;
        if (freeType() != nullptr
            && FT_New_Memory_Face (freeType(), (const FT_Byte*) data, (FT_Long) size, 0, &face) == 0)
        {
            FT_Select_Charmap (face, FT_ENCODING_UNICODE);
            ownEmShare = emShare (face);

            FT_UInt glyphIndex = 0;
            for (auto c = FT_Get_First_Char (face, &glyphIndex); glyphIndex != 0;
                 c = FT_Get_Next_Char (face, c, &glyphIndex))
                covered.push_back ((juce::juce_wchar) c);
            std::sort (covered.begin(), covered.end());
            FT_Done_Face (face);
        }

        const auto styleName = getStyle().removeCharacters (" -");
        if (styleName.containsIgnoreCase ("SemiBold"))
            style.weight = FC_WEIGHT_DEMIBOLD;
        else if (styleName.containsIgnoreCase ("Bold"))
            style.weight = FC_WEIGHT_BOLD;
        else if (styleName.containsIgnoreCase ("Medium"))
            style.weight = FC_WEIGHT_MEDIUM;
        else if (styleName.containsIgnoreCase ("Light"))
            style.weight = FC_WEIGHT_LIGHT;
        if (styleName.containsIgnoreCase ("Italic"))
            style.slant = FC_SLANT_ITALIC;
    }

    bool hasOwnGlyph (juce::juce_wchar c) const { return std::binary_search (covered.begin(), covered.end(), c); }

    float getAscent() const override { return own->getAscent(); }
    float getDescent() const override { return own->getDescent(); }
    float getHeightToPointsFactor() const override { return own->getHeightToPointsFactor(); }
    bool isHinted() const override { return own->isHinted(); }

    float getStringWidth (const juce::String& text) override
    {
        if (isOwnText (text))
            return own->getStringWidth (text);

        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        getGlyphPositions (text, glyphs, offsets);
        return offsets.isEmpty() ? 0.0f : offsets.getLast();
    }

    void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& offsets) override
    {
        if (isOwnText (text))
            return own->getGlyphPositions (text, glyphs, offsets);

        std::vector<juce::juce_wchar> logical;
        for (auto t = text.getCharPointer(); ! t.isEmpty();)
            logical.push_back (t.getAndAdvance());

        const auto visual = visualOrder (logical);
        const auto items = layOut (visual);
        placeInLogicalSlots (logical, visual, items, glyphs, offsets);
    }

    bool getOutlineForGlyph (int glyph, juce::Path& path) override
    {
        if (glyph >> glyphCodeBits == 0)
            return own->getOutlineForGlyph (glyph, path);

        auto& faces = SystemFaces::instance();
        const juce::ScopedLock sl (faces.lock);
        auto* face = faces.face ((glyph >> glyphCodeBits) - 1);
        if (! face->getOutlineForGlyph (glyph & ((1 << glyphCodeBits) - 1), path))
            return false;
        path.applyTransform (juce::AffineTransform::scale (scaleOf (*face)));
        return true;
    }

    juce::EdgeTable* getEdgeTableForGlyph (int glyph, const juce::AffineTransform& transform, float fontHeight) override
    {
        if (glyph >> glyphCodeBits == 0)
            return own->getEdgeTableForGlyph (glyph, transform, fontHeight);

        auto& faces = SystemFaces::instance();
        const juce::ScopedLock sl (faces.lock);
        auto* face = faces.face ((glyph >> glyphCodeBits) - 1);
        return face->getEdgeTableForGlyph (glyph & ((1 << glyphCodeBits) - 1),
                                           juce::AffineTransform::scale (scaleOf (*face)).followedBy (transform),
                                           fontHeight);
    }

private:
    struct Item
    {
        int glyph = 0;
        float advance = 0.0f;
    };

    float scaleOf (SystemFace& face) const { return ownEmShare / face.getEmShare(); }

    // Text the embedded face draws alone, left to right: laid out by the framework as always.
    bool isOwnText (const juce::String& text) const
    {
        for (auto t = text.getCharPointer(); ! t.isEmpty();)
        {
            const auto c = t.getAndAdvance();
            if (! hasOwnGlyph (c) || (c >= 0x0590 && isRightToLeft (c)))
                return false;
        }
        return true;
    }

    static std::vector<juce::juce_wchar> visualOrder (const std::vector<juce::juce_wchar>& logical)
    {
        if (std::none_of (logical.begin(), logical.end(), isRightToLeft))
            return logical;

        std::vector<FriBidiChar> in (logical.begin(), logical.end()), out (logical.size());
        FriBidiParType direction = FRIBIDI_PAR_ON;
        if (fribidi_log2vis (in.data(), (FriBidiStrIndex) in.size(), &direction, out.data(), nullptr, nullptr, nullptr)
            == 0)
            return logical;

        return { out.begin(), out.end() };
    }

    // Glyphs and advances for characters in drawing order: runs of the embedded face's own
    // characters through the framework's typeface (kerning kept), the others one by one through
    // the system's faces.
    std::vector<Item> layOut (const std::vector<juce::juce_wchar>& chars)
    {
        std::vector<Item> items;
        items.reserve (chars.size());

        const auto addOwnRun = [&] (const juce::String& run)
        {
            juce::Array<int> g;
            juce::Array<float> x;
            own->getGlyphPositions (run, g, x);
            for (int i = 0; i < g.size(); ++i)
                items.push_back ({ g[i], x[i + 1] - x[i] });
        };

        auto& faces = SystemFaces::instance();
        const juce::ScopedLock sl (faces.lock);

        juce::String run;
        int previousSlot = -1;
        for (const auto c : chars)
        {
            if (hasOwnGlyph (c))
            {
                run += c;
                continue;
            }

            if (run.isNotEmpty())
            {
                addOwnRun (run);
                run.clear();
            }

            const auto slot = faces.slotFor (style, c, previousSlot);
            if (slot < 0)
            {
                if (isDefaultIgnorable (c))
                    items.push_back ({ (int) ' ', 0.0f });
                else
                    addOwnRun (juce::String::charToString (c)); // the embedded face's box
                continue;
            }

            previousSlot = slot;
            auto* face = faces.face (slot);
            juce::Array<int> g;
            juce::Array<float> x;
            face->getGlyphPositions (juce::String::charToString (c), g, x);
            const auto advance = x.size() > 1 ? x[1] * scaleOf (*face) : 0.0f;
            items.push_back ({ ((slot + 1) << glyphCodeBits) | (int) c, advance });
        }

        if (run.isNotEmpty())
            addOwnRun (run);

        return items;
    }

    // The framework pairs glyph i with character i of the text and draws no glyph whose
    // character is white space. Glyphs in drawing order therefore go, left to right, into the
    // slots of characters that are not white space, and the advances of white space in drawing
    // order into the slots of white space (or the slot before the next glyph), so that every
    // glyph is drawn at its place whatever order the text was reordered to.
    static void placeInLogicalSlots (const std::vector<juce::juce_wchar>& logical,
                                     const std::vector<juce::juce_wchar>& visual,
                                     const std::vector<Item>& items,
                                     juce::Array<int>& glyphs,
                                     juce::Array<float>& offsets)
    {
        size_t v = 0;
        float x = 0.0f;
        const auto skipWhitespace = [&]
        {
            while (v < visual.size() && isWhitespaceForLayout (visual[v]))
                x += items[v++].advance;
        };

        for (const auto c : logical)
        {
            if (! isWhitespaceForLayout (c))
                skipWhitespace();

            offsets.add (x);

            if (isWhitespaceForLayout (c) || v >= visual.size())
            {
                glyphs.add ((int) ' ');
                if (isWhitespaceForLayout (c))
                    skipWhitespace();
            }
            else
            {
                glyphs.add (items[v].glyph);
                x += items[v++].advance;
            }
        }

        skipWhitespace();
        offsets.add (x);
    }

    juce::Typeface::Ptr own;
    std::vector<juce::juce_wchar> covered;
    float ownEmShare = 1.0f;
    SystemFaces::Style style;
};

juce::Typeface::Ptr makeTypeface (const char* data, int size)
{
    auto embedded = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
    return new EmbeddedTypeface (std::move (embedded), data, size);
}

juce::Font fontOn (const juce::Typeface::Ptr& typeface)
{
    // The typeface's own family and style names, the framework's default height of 14.
    return juce::Font (typeface);
}

#define BRVN_EMBEDDED_TYPEFACE(function, resource)                                 \
 static juce::Typeface::Ptr function##Typeface()                                   \
 {                                                                                 \
  static const juce::Typeface::Ptr typeface =                                      \
      makeTypeface (brvn_font_binary::resource, brvn_font_binary::resource##Size); \
  return typeface;                                                                 \
 }

BRVN_EMBEDDED_TYPEFACE (alteDinBold, OSPDIN_ttf)
BRVN_EMBEDDED_TYPEFACE (montserratRegular, Montserrat_400Regular_ttf)
BRVN_EMBEDDED_TYPEFACE (montserratItalic, Montserrat_400Regular_Italic_ttf)
BRVN_EMBEDDED_TYPEFACE (montserratSemiBold, Montserrat_600SemiBold_ttf)
BRVN_EMBEDDED_TYPEFACE (montserratBold, Montserrat_700Bold_ttf)
BRVN_EMBEDDED_TYPEFACE (robotoRegular, RobotoRegular_ttf)
BRVN_EMBEDDED_TYPEFACE (robotoBold, RobotoBold_ttf)
BRVN_EMBEDDED_TYPEFACE (sairaCondensedLight, SairaCondensed_300Light_ttf)
BRVN_EMBEDDED_TYPEFACE (sairaCondensedMedium, SairaCondensed_500Medium_ttf)
BRVN_EMBEDDED_TYPEFACE (sairaCondensedRegular, SairaCondensed_400Regular_ttf)
BRVN_EMBEDDED_TYPEFACE (sairaCondensedSemiBold, SairaCondensed_600SemiBold_ttf)

#undef BRVN_EMBEDDED_TYPEFACE

bool styleContains (const juce::Font& font, const char* word)
{
    return font.getTypefaceStyle().removeCharacters (" -").containsIgnoreCase (word);
}
} // namespace

juce::Font alteDinBold() { return fontOn (alteDinBoldTypeface()); }
juce::Font montserratRegular() { return fontOn (montserratRegularTypeface()); }
juce::Font montserratItalic() { return fontOn (montserratItalicTypeface()); }
juce::Font montserratSemiBold() { return fontOn (montserratSemiBoldTypeface()); }
juce::Font montserratBold() { return fontOn (montserratBoldTypeface()); }
juce::Font robotoRegular() { return fontOn (robotoRegularTypeface()); }
juce::Font robotoBold() { return fontOn (robotoBoldTypeface()); }
juce::Font sairaCondensedLight() { return fontOn (sairaCondensedLightTypeface()); }
juce::Font sairaCondensedMedium() { return fontOn (sairaCondensedMediumTypeface()); }
juce::Font sairaCondensedRegular() { return fontOn (sairaCondensedRegularTypeface()); }
juce::Font sairaCondensedSemiBold() { return fontOn (sairaCondensedSemiBoldTypeface()); }

juce::Typeface::Ptr typefaceForFont (const juce::Font& font, const juce::String& defaultSansName)
{
    auto family = font.getTypefaceName();

    if (family == juce::Font::getDefaultSansSerifFontName())
    {
        if (defaultSansName.isNotEmpty() && defaultSansName != montserratFamily)
            return nullptr;

        family = montserratFamily;
    }

    const auto bold = font.isBold() || styleContains (font, "Bold");

    if (family == montserratFamily)
    {
        if (styleContains (font, "SemiBold"))
            return montserratSemiBoldTypeface();
        if (bold)
            return montserratBoldTypeface();
        if (font.isItalic())
            return montserratItalicTypeface();
        return montserratRegularTypeface();
    }

    if (family == robotoFamily)
        return bold ? robotoBoldTypeface() : robotoRegularTypeface();

    if (family == dinFamily || family == "Alte DIN 1451 Mittelschrift gepraegt")
        return alteDinBoldTypeface();

    if (family == sairaCondensedFamily)
    {
        if (styleContains (font, "SemiBold") || bold)
            return sairaCondensedSemiBoldTypeface();
        if (styleContains (font, "Medium"))
            return sairaCondensedMediumTypeface();
        if (styleContains (font, "Light"))
            return sairaCondensedLightTypeface();
        return sairaCondensedRegularTypeface();
    }

    return nullptr;
}

bool hasOwnGlyph (const juce::Font& font, juce::juce_wchar character)
{
    auto typeface = font.getTypefacePtr();
    auto* embedded = dynamic_cast<EmbeddedTypeface*> (typeface.get());
    return embedded == nullptr || embedded->hasOwnGlyph (character);
}
} // namespace fonts
} // namespace brvn
