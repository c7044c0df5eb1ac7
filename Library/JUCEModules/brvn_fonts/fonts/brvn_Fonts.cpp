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
constexpr int maxSystemFaces = 1000;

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

// Joiners, direction marks, embeddings and isolates: some embedded faces have visible glyphs
// for them, which are never drawn.
bool isFormatControl (juce::juce_wchar c)
{
    return (c >= 0x200b && c <= 0x200f) || (c >= 0x202a && c <= 0x202e) || (c >= 0x2060 && c <= 0x2069) || c == 0xfeff;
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

bool isMark (juce::juce_wchar c)
{
    const auto category = hb_unicode_general_category (hb_unicode_funcs_get_default(), (hb_codepoint_t) c);
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK
           || category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK
           || category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

// The skin-tone modifiers of emoji. After an emoji, the colour faces show the tone; the faces
// drawn here have one colour, and draw a modifier as a swatch beside the emoji.
bool isSkinTone (juce::juce_wchar c) { return c >= 0x1f3fb && c <= 0x1f3ff; }

// Characters drawn together with the one before them: marks (accents, vowel signs, viramas),
// joiners and variation selectors.
bool extendsPrevious (juce::juce_wchar c) { return isMark (c) || isDefaultIgnorable (c); }

bool outlineToPath (const FT_Outline& outline, float scaleX, juce::Path& path)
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

/** A face that shapes text and draws its glyphs: read by FreeType for the outlines, made as the
    framework makes those of its own faces (scaled so that ascender to descender is 1), and by
    HarfBuzz, at the size of its em square, for shaping. Used only under SystemFaces' lock.
*/
class ShapingFace
{
public:
    /** Takes the FreeType face and a reference to the blob of the file's bytes. */
    ShapingFace (FT_Face ftFace, hb_blob_t* blob, int index) : face (ftFace)
    {
        auto* hbFace = hb_face_create (blob, (unsigned int) index);
        font = hb_font_create (hbFace);
        hb_face_destroy (hbFace);
        hb_blob_destroy (blob);
    }

    ~ShapingFace()
    {
        hb_font_destroy (font);
        FT_Done_Face (face);
    }

    float getEmShare() const { return emShare (face); }

    /** Whether the face draws the character with an outline (not only a bitmap, not empty). */
    bool hasOutline (juce::juce_wchar c)
    {
        const auto glyphIndex = FT_Get_Char_Index (face, (FT_ULong) c);
        return glyphIndex != 0
               && FT_Load_Glyph (face, glyphIndex, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM) == 0
               && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_contours > 0;
    }

    bool hasCharacter (juce::juce_wchar c) const { return FT_Get_Char_Index (face, (FT_ULong) c) != 0; }

    /** A glyph of a cluster: the glyph's index in the face and its place, in font units, from
        the start of its cluster. */
    struct Glyph
    {
        unsigned int index = 0;
        int x = 0, y = 0;
        bool operator<(const Glyph& other) const
        {
            return std::tie (index, x, y) < std::tie (other.index, other.x, other.y);
        }
    };

    /** What a run of text became: the glyphs of each character or group of characters drawn as
        one (a letter with its marks, a conjunct, a ligature), in drawing order. */
    struct Cluster
    {
        std::vector<Glyph> glyphs;
        int advance = 0; // font units
        int firstCharacter = 0, numCharacters = 0; // in the run, in reading order
    };

    std::vector<Cluster> shape (const juce::juce_wchar* text, int length, bool rightToLeft)
    {
        std::vector<Cluster> clusters;
        auto* buffer = hb_buffer_create();
        hb_buffer_add_utf32 (buffer, (const uint32_t*) text, length, 0, length);
        hb_buffer_set_direction (buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_guess_segment_properties (buffer);
        hb_shape (font, buffer, nullptr, 0);

        unsigned int count = 0;
        const auto* infos = hb_buffer_get_glyph_infos (buffer, &count);
        const auto* positions = hb_buffer_get_glyph_positions (buffer, &count);

        std::vector<int> starts;
        for (unsigned int i = 0; i < count; ++i)
            starts.push_back ((int) infos[i].cluster);
        std::sort (starts.begin(), starts.end());
        starts.erase (std::unique (starts.begin(), starts.end()), starts.end());

        for (unsigned int i = 0; i < count; ++i)
        {
            const auto start = (int) infos[i].cluster;
            if (clusters.empty() || clusters.back().firstCharacter != start)
            {
                const auto next = std::upper_bound (starts.begin(), starts.end(), start);
                clusters.push_back ({ {}, 0, start, (next == starts.end() ? length : *next) - start });
            }

            auto& cluster = clusters.back();
            cluster.glyphs.push_back (
                { infos[i].codepoint, cluster.advance + positions[i].x_offset, positions[i].y_offset });
            cluster.advance += positions[i].x_advance;
        }

        hb_buffer_destroy (buffer);
        return clusters;
    }

    /** The outlines of a cluster's glyphs at their places, in the framework's units. */
    juce::Path outlineOf (const std::vector<Glyph>& glyphs)
    {
        const auto scale = 1.0f / (float) (face->ascender - face->descender);
        juce::Path result;
        for (auto& glyph : glyphs)
        {
            juce::Path shape;
            if (FT_Load_Glyph (face,
                               glyph.index,
                               FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_NO_HINTING)
                    == 0
                && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && outlineToPath (face->glyph->outline, scale, shape))
                result.addPath (shape,
                                juce::AffineTransform::translation ((float) glyph.x * scale, (float) -glyph.y * scale));
        }
        return result;
    }

    float unitsToFramework (int units) const { return (float) units / (float) (face->ascender - face->descender); }

private:
    FT_Face face;
    hb_font_t* font = nullptr;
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

    ShapingFace* face (int slot) { return slots[(size_t) slot].typeface.get(); }

    /** Whether the face in the slot has the character in its list of characters. */
    bool slotHas (int slot, juce::juce_wchar c) const
    {
        return FcCharSetHasChar (slots[(size_t) slot].charset, (FcChar32) c);
    }

    /** A cluster's glyphs drawn as one glyph of the framework: the same glyphs of the same face
        at the same places are always one number. Call under the lock. */
    int compositeFor (ShapingFace& face, const std::vector<ShapingFace::Glyph>& glyphs, const juce::String& text)
    {
        auto key = std::make_pair (&face, glyphs);
        if (auto found = compositeOfGlyphs.find (key); found != compositeOfGlyphs.end())
            return found->second;

        const auto number = (int) composites.size();
        composites.push_back ({ &face, face.outlineOf (glyphs), text });
        compositeOfGlyphs.emplace (std::move (key), number);
        return number;
    }

    struct Composite
    {
        ShapingFace* face = nullptr;
        juce::Path outline;
        juce::String text;
    };

    const Composite* composite (int number) const
    {
        return number >= 0 && number < (int) composites.size() ? &composites[(size_t) number] : nullptr;
    }

private:
    struct Slot
    {
        juce::String file;
        int index = 0;
        FcCharSet* charset = nullptr;
        std::unique_ptr<ShapingFace> typeface;
    };

    SystemFaces() = default;

    ~SystemFaces()
    {
        composites.clear();
        compositeOfGlyphs.clear();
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
        auto* blob = hb_blob_create_from_file_or_fail ((const char*) file);
        if (blob == nullptr || FT_Select_Charmap (ftFace, FT_ENCODING_UNICODE) != 0
            || ftFace->ascender - ftFace->descender <= 0)
        {
            hb_blob_destroy (blob);
            FT_Done_Face (ftFace);
            return -1;
        }

        slots.push_back ({ path, index, charset, std::make_unique<ShapingFace> (ftFace, blob, index) });
        return (int) slots.size() - 1;
    }

    std::map<Style, std::vector<FcPattern*>> candidates;
    std::vector<std::pair<Style, FcFontSet*>> sorted;
    std::vector<Slot> slots;
    std::map<std::tuple<Style, juce::juce_wchar, int>, int> slotOfCharacter;
    std::vector<Composite> composites;
    std::map<std::pair<ShapingFace*, std::vector<ShapingFace::Glyph>>, int> compositeOfGlyphs;
};

/** An embedded face that draws what it lacks with the system's faces (see above). Glyph
    numbers below 2^21 are the embedded typeface's own (it numbers glyphs by character); from
    2^21 up, a cluster shaped by HarfBuzz (a letter with its marks, a conjunct, a joined Arabic
    letter, a character of a face of the system) drawn as one glyph.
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

            // The embedded bytes live as long as the program: HarfBuzz reads them in place.
            ownFace = std::make_unique<ShapingFace> (
                face, hb_blob_create (data, (unsigned int) size, HB_MEMORY_MODE_READONLY, nullptr, nullptr), 0);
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

    ~EmbeddedTypeface() override
    {
        const juce::ScopedLock sl (SystemFaces::instance().lock);
        ownFace.reset();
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

        placeInLogicalSlots (logical, layOut (logical), glyphs, offsets);
    }

    bool getOutlineForGlyph (int glyph, juce::Path& path) override
    {
        if (glyph < compositeBase)
            return own->getOutlineForGlyph (glyph, path);

        auto& faces = SystemFaces::instance();
        const juce::ScopedLock sl (faces.lock);
        const auto* composite = faces.composite (glyph - compositeBase);
        if (composite == nullptr)
            return false;
        path = composite->outline;
        path.applyTransform (juce::AffineTransform::scale (scaleOf (*composite->face)));
        return true;
    }

    juce::EdgeTable* getEdgeTableForGlyph (int glyph, const juce::AffineTransform& transform, float fontHeight) override
    {
        if (glyph < compositeBase)
            return own->getEdgeTableForGlyph (glyph, transform, fontHeight);

        // The outline, hinted as the embedded face's own glyphs are.
        return juce::Typeface::getEdgeTableForGlyph (glyph, transform, fontHeight);
    }

    // Text the embedded face draws alone, left to right, without marks to place: laid out by
    // the framework as always.
    bool isOwnText (const juce::String& text) const
    {
        for (auto t = text.getCharPointer(); ! t.isEmpty();)
        {
            const auto c = t.getAndAdvance();
            if (! hasOwnGlyph (c) || (c >= 0x0300 && (isRightToLeft (c) || isMark (c) || isFormatControl (c))))
                return false;
        }
        return true;
    }

    /** A glyph of the layout in drawing order: its number, its advance (at height 1), the
        first of the characters it stands for, and whether it is white space. */
    struct DrawnGlyph
    {
        int glyph = (int) ' ';
        float advance = 0.0f;
        juce::juce_wchar character = ' ';
        bool whitespace = false;
    };

    std::vector<DrawnGlyph> glyphsInDrawingOrder (const juce::String& text)
    {
        std::vector<DrawnGlyph> drawn;
        if (isOwnText (text))
        {
            juce::Array<int> glyphs;
            juce::Array<float> offsets;
            own->getGlyphPositions (text, glyphs, offsets);
            for (int i = 0; i < glyphs.size(); ++i)
                drawn.push_back ({ glyphs[i],
                                   offsets[i + 1] - offsets[i],
                                   text[i],
                                   isWhitespaceForLayout (text[i]) || text[i] == 0x00a0 });
            return drawn;
        }

        std::vector<juce::juce_wchar> logical;
        for (auto t = text.getCharPointer(); ! t.isEmpty();)
            logical.push_back (t.getAndAdvance());

        for (auto& item : layOut (logical))
        {
            const auto first = logical[(size_t) item.firstCharacter];
            bool whitespace = true;
            for (int k = 0; k < item.numCharacters; ++k)
                whitespace = whitespace && isWhitespaceForLayout (logical[(size_t) (item.firstCharacter + k)]);
            drawn.push_back ({ whitespace ? (int) ' ' : item.glyph, item.advance, first, whitespace });
        }
        return drawn;
    }

    /** The characters a glyph of this face's layout stands for (for tests). */
    juce::String charactersOf (int glyph) const
    {
        if (glyph < compositeBase)
            return juce::String::charToString ((juce::juce_wchar) glyph);

        auto& faces = SystemFaces::instance();
        const juce::ScopedLock sl (faces.lock);
        const auto* composite = faces.composite (glyph - compositeBase);
        return composite != nullptr ? composite->text : juce::String();
    }

private:
    static constexpr int compositeBase = 1 << glyphCodeBits;

    /** What the layout gives one character: the glyph drawn in its slot and the advance. */
    struct Unit
    {
        int glyph = (int) ' ';
        float advance = 0.0f;
        bool whitespace = false;
    };

    /** A glyph of the layout in drawing order and the characters, in reading order, it stands
        for: the first of them takes the glyph, the others draw nothing. */
    struct Item
    {
        int glyph = (int) ' ';
        float advance = 0.0f;
        int firstCharacter = 0, numCharacters = 1;
    };

    float scaleOf (const ShapingFace& face) const
    {
        return &face == ownFace.get() ? 1.0f : ownEmShare / face.getEmShare();
    }

    /** The embedding level of each character by the Unicode bidirectional algorithm (all 0
        for text without right-to-left characters) and its place in drawing order. */
    static void bidi (const std::vector<juce::juce_wchar>& logical,
                      std::vector<FriBidiLevel>& levels,
                      std::vector<int>& visualPlace)
    {
        const auto length = (FriBidiStrIndex) logical.size();
        levels.assign (logical.size(), 0);
        visualPlace.resize (logical.size());
        std::iota (visualPlace.begin(), visualPlace.end(), 0);

        if (std::none_of (logical.begin(), logical.end(), isRightToLeft))
            return;

        std::vector<FriBidiChar> text (logical.begin(), logical.end());
        std::vector<FriBidiCharType> types (logical.size());
        std::vector<FriBidiBracketType> brackets (logical.size());
        fribidi_get_bidi_types (text.data(), length, types.data());
        fribidi_get_bracket_types (text.data(), length, types.data(), brackets.data());

        FriBidiParType direction = FRIBIDI_PAR_ON;
        std::vector<FriBidiStrIndex> map (logical.size());
        std::iota (map.begin(), map.end(), 0);
        if (fribidi_get_par_embedding_levels_ex (types.data(), brackets.data(), length, &direction, levels.data()) == 0
            || fribidi_reorder_line (
                   FRIBIDI_FLAGS_DEFAULT, types.data(), length, 0, direction, levels.data(), nullptr, map.data())
                   == 0)
        {
            levels.assign (logical.size(), 0);
            return;
        }

        for (size_t v = 0; v < map.size(); ++v)
            visualPlace[(size_t) map[v]] = (int) v;
    }

    static constexpr int ownSource = -1, boxSource = -2, nothingSource = -3;

    // The glyphs for the text in drawing order. Each character is drawn by the embedded face
    // when it has it, by a face of the system otherwise (a mark, joiner or selector by the face
    // of the character before it when that face has it), as the box when no face has it, or
    // as nothing when it is never drawn. Runs of one face and one direction are shaped by
    // HarfBuzz in reading order, except the embedded face's characters without marks, which
    // the framework lays out as always; the runs are then put in drawing order.
    std::vector<Item> layOut (const std::vector<juce::juce_wchar>& logical)
    {
        std::vector<FriBidiLevel> levels;
        std::vector<int> visualPlace;
        bidi (logical, levels, visualPlace);

        auto& faces = SystemFaces::instance();
        const juce::ScopedLock sl (faces.lock);

        const auto count = (int) logical.size();
        std::vector<int> source ((size_t) count, ownSource);
        int previousSlot = -1;
        for (int i = 0; i < count; ++i)
        {
            const auto c = logical[(size_t) i];
            const auto before = i > 0 ? source[(size_t) i - 1] : ownSource;

            if (isSkinTone (c) && i > 0 && ! isWhitespaceForLayout (logical[(size_t) i - 1]))
                source[(size_t) i] = nothingSource; // a one-colour face cannot show the tone: no swatch
            else if (before >= 0 && extendsPrevious (c) && (isDefaultIgnorable (c) || faces.slotHas (before, c)))
                source[(size_t) i] = before;
            else if (isFormatControl (c))
                source[(size_t) i] = nothingSource;
            else if (hasOwnGlyph (c))
                source[(size_t) i] = ownSource;
            else if (const auto slot = faces.slotFor (style, c, previousSlot); slot >= 0)
                source[(size_t) i] = previousSlot = slot;
            else
                source[(size_t) i] = isDefaultIgnorable (c) ? nothingSource : boxSource;
        }

        // A word is drawn in one design: where the embedded face lacks a letter of a word's
        // script, the face of the system drawing that letter draws the word's other letters of
        // that script too (the embedded faces have a few Greek letters as symbols: Δ, Ω, μ, π).
        auto* unicode = hb_unicode_funcs_get_default();
        const auto scriptOf = [&] (int i) { return hb_unicode_script (unicode, (hb_codepoint_t) logical[(size_t) i]); };
        for (int i = 0; i < count;)
        {
            const auto script = scriptOf (i);
            if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN)
            {
                ++i;
                continue;
            }

            auto end = i + 1;
            while (end < count && (scriptOf (end) == script || scriptOf (end) == HB_SCRIPT_INHERITED))
                ++end;

            int slot = -1;
            for (int k = i; k < end && slot < 0; ++k)
                if (source[(size_t) k] >= 0 && ! isMark (logical[(size_t) k]))
                    slot = source[(size_t) k];

            if (slot >= 0)
                for (int k = i; k < end; ++k)
                    if (source[(size_t) k] == ownSource)
                        if (const auto other = faces.slotFor (style, logical[(size_t) k], slot); other >= 0)
                            source[(size_t) k] = other;

            i = end;
        }

        struct Run
        {
            int start = 0, end = 0, visual = 0;
        };
        std::vector<Run> runs;
        for (int i = 0; i < count; ++i)
        {
            if (runs.empty() || source[(size_t) i] != source[(size_t) runs.back().start]
                || levels[(size_t) i] != levels[(size_t) runs.back().start])
                runs.push_back ({ i, i, visualPlace[(size_t) i] });
            runs.back().end = i + 1;
            runs.back().visual = std::min (runs.back().visual, visualPlace[(size_t) i]);
        }
        std::sort (runs.begin(), runs.end(), [] (const Run& a, const Run& b) { return a.visual < b.visual; });

        std::vector<Item> items;
        items.reserve (logical.size());
        for (auto& run : runs)
        {
            const auto kind = source[(size_t) run.start];
            const auto rightToLeft = (levels[(size_t) run.start] & 1) != 0;

            if (kind >= 0)
                addShaped (*faces.face (kind), logical, run.start, run.end, rightToLeft, items);
            else if (kind == ownSource)
                addOwn (logical, run.start, run.end, rightToLeft, items);
            else
                for (int i = run.start; i < run.end; ++i)
                    if (kind == boxSource)
                        addOwnCharacters (juce::String::charToString (logical[(size_t) i]), i, false, items);
                    else
                        items.push_back ({ (int) ' ', 0.0f, i, 1 });
        }

        return items;
    }

    // The framework's layout of characters of the embedded face, each glyph standing for the
    // character at its place (counted from the first, or from the last when reversed).
    void addOwnCharacters (const juce::String& run, int first, bool reversed, std::vector<Item>& items)
    {
        juce::Array<int> g;
        juce::Array<float> x;
        own->getGlyphPositions (run, g, x);
        for (int i = 0; i < g.size(); ++i)
            items.push_back ({ g[i], x[i + 1] - x[i], reversed ? first - i : first + i, 1 });
    }

    // A run of the embedded face's characters: laid out by the framework, except letters with
    // marks, which HarfBuzz places on them. Right to left, the run is reversed and mirrored.
    void addOwn (const std::vector<juce::juce_wchar>& logical,
                 int start,
                 int end,
                 bool rightToLeft,
                 std::vector<Item>& items)
    {
        if (rightToLeft)
        {
            juce::String reversed;
            for (int i = end; --i >= start;)
            {
                FriBidiChar mirrored = 0;
                const auto c = logical[(size_t) i];
                reversed += fribidi_get_mirror_char ((FriBidiChar) c, &mirrored) ? (juce::juce_wchar) mirrored : c;
            }
            addOwnCharacters (reversed, end - 1, true, items);
            return;
        }

        // The framework lays the run out, kerning kept, with each letter that has marks standing
        // in as the precomposed letter when the face has it (so that text stored decomposed
        // draws as the same text stored precomposed), or else as its bare letter, whose glyph
        // is then replaced by the letter and its marks as HarfBuzz places them.
        juce::String laidOut;
        struct Span
        {
            int first = 0, count = 1, composite = -1;
        };
        std::vector<Span> spans;
        auto* unicode = hb_unicode_funcs_get_default();

        for (int i = start; i < end;)
        {
            auto last = i + 1;
            while (last < end && isMark (logical[(size_t) last]))
                ++last;

            auto composed = (hb_codepoint_t) logical[(size_t) i];
            for (int k = i + 1; k < last && composed != 0; ++k)
                if (! hb_unicode_compose (unicode, composed, (hb_codepoint_t) logical[(size_t) k], &composed))
                    composed = 0;

            if (last == i + 1 || (composed != 0 && hasOwnGlyph ((juce::juce_wchar) composed)))
            {
                laidOut += (juce::juce_wchar) composed;
                spans.push_back ({ i, last - i, -1 });
            }
            else if (ownFace != nullptr)
            {
                std::vector<ShapingFace::Glyph> glyphs;
                int pen = 0;
                for (auto& cluster : ownFace->shape (logical.data() + i, last - i, false))
                {
                    for (auto glyph : cluster.glyphs)
                        glyphs.push_back ({ glyph.index, glyph.x + pen, glyph.y });
                    pen += cluster.advance;
                }

                juce::String text;
                for (int k = i; k < last; ++k)
                    text += logical[(size_t) k];
                laidOut += logical[(size_t) i];
                spans.push_back ({ i, last - i, SystemFaces::instance().compositeFor (*ownFace, glyphs, text) });
            }
            else
            {
                for (int k = i; k < last; ++k)
                {
                    laidOut += logical[(size_t) k];
                    spans.push_back ({ k, 1, -1 });
                }
            }

            i = last;
        }

        juce::Array<int> g;
        juce::Array<float> x;
        own->getGlyphPositions (laidOut, g, x);
        for (int i = 0; i < g.size() && i < (int) spans.size(); ++i)
        {
            const auto& span = spans[(size_t) i];
            items.push_back ({ span.composite >= 0 ? compositeBase + span.composite : g[i],
                               x[i + 1] - x[i],
                               span.first,
                               span.count });
        }
    }

    // A run shaped by HarfBuzz, each cluster one glyph of its own.
    void addShaped (ShapingFace& face,
                    const std::vector<juce::juce_wchar>& logical,
                    int start,
                    int end,
                    bool rightToLeft,
                    std::vector<Item>& items)
    {
        auto& faces = SystemFaces::instance();
        const auto scale = scaleOf (face);
        for (auto& cluster : face.shape (logical.data() + start, end - start, rightToLeft))
        {
            const auto first = start + cluster.firstCharacter;
            juce::String text;
            for (int k = 0; k < cluster.numCharacters; ++k)
                text += logical[(size_t) (first + k)];

            const auto number = faces.compositeFor (face, cluster.glyphs, text);
            items.push_back ({ compositeBase + number,
                               face.unitsToFramework (cluster.advance) * scale,
                               first,
                               cluster.numCharacters });
        }
    }

    // The framework pairs glyph i with character i of the text and draws no glyph whose
    // character is white space. Each item's glyph goes into the slot of the first of its
    // characters that is not white space (its other characters draw nothing); then, left to
    // right in drawing order, glyphs go into the slots of characters that are not white space
    // and the advances of white space into the slots of white space (or the slot before the
    // next glyph), so that every glyph is drawn at its place whatever order the text was
    // reordered to.
    static void placeInLogicalSlots (const std::vector<juce::juce_wchar>& logical,
                                     const std::vector<Item>& items,
                                     juce::Array<int>& glyphs,
                                     juce::Array<float>& offsets)
    {
        std::vector<Unit> units;
        units.reserve (logical.size());
        for (auto& item : items)
        {
            int carrier = -1;
            for (int k = 0; k < item.numCharacters && carrier < 0; ++k)
                if (! isWhitespaceForLayout (logical[(size_t) (item.firstCharacter + k)]))
                    carrier = k;

            for (int k = 0; k < item.numCharacters; ++k)
            {
                const auto whitespace = isWhitespaceForLayout (logical[(size_t) (item.firstCharacter + k)]);
                if (k == carrier || (carrier < 0 && k == 0))
                    units.push_back ({ whitespace ? (int) ' ' : item.glyph, item.advance, whitespace });
                else
                    units.push_back ({ (int) ' ', 0.0f, whitespace });
            }
        }

        size_t v = 0;
        float x = 0.0f;
        const auto skipWhitespace = [&]
        {
            while (v < units.size() && units[v].whitespace)
                x += units[v++].advance;
        };

        for (const auto c : logical)
        {
            if (! isWhitespaceForLayout (c))
                skipWhitespace();

            offsets.add (x);

            if (isWhitespaceForLayout (c) || v >= units.size())
            {
                glyphs.add ((int) ' ');
                if (isWhitespaceForLayout (c))
                    skipWhitespace();
            }
            else
            {
                glyphs.add (units[v].glyph);
                x += units[v++].advance;
            }
        }

        skipWhitespace();
        offsets.add (x);
    }

    juce::Typeface::Ptr own;
    std::unique_ptr<ShapingFace> ownFace;
    std::vector<juce::juce_wchar> covered;
    float ownEmShare = 1.0f;
    SystemFaces::Style style;
};

juce::Typeface::Ptr makeTypeface (const char* data, int size)
{
    // The system's faces are made before any embedded face, so that they go after it at exit:
    // an embedded face's destructor takes their lock.
    SystemFaces::instance();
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

bool isDrawnByFrameworkLayout (const juce::Font& font, const juce::String& text)
{
    auto typeface = font.getTypefacePtr();
    auto* embedded = dynamic_cast<EmbeddedTypeface*> (typeface.get());
    return embedded == nullptr || embedded->isOwnText (text);
}

namespace
{
constexpr juce::juce_wchar leftToRightMark = 0x200e, rightToLeftMark = 0x200f;
constexpr juce::juce_wchar firstStrongIsolate = 0x2068, popDirectionalIsolate = 0x2069;

// Scripts whose letters join inside a word: letter-spacing would pull them apart. Over the
// scripts this version of HarfBuzz names, the few that join.
bool joins (juce::juce_wchar c)
{
    switch (static_cast<int> (hb_unicode_script (hb_unicode_funcs_get_default(), (hb_codepoint_t) c)))
    {
        case HB_SCRIPT_ARABIC:
        case HB_SCRIPT_SYRIAC:
        case HB_SCRIPT_NKO:
        case HB_SCRIPT_MONGOLIAN:
        case HB_SCRIPT_MANDAIC:
        case HB_SCRIPT_ADLAM:
        case HB_SCRIPT_PHAGS_PA:
        case HB_SCRIPT_HANIFI_ROHINGYA:
            return true;
        default:
            return false;
    }
}

float letterSpacingOf (const juce::Font& font)
{
    return font.getExtraKerningFactor() * font.getHeight() * font.getHorizontalScale();
}

// A line's glyphs in drawing order as the embedded typeface lays them out, the font's
// letter-spacing after each glyph drawn except between two letters of a script that joins. The
// framework adds it once per character, which pulls a letter and its marks, a conjunct or a
// joined word apart.
struct SpacedGlyph
{
    int glyph = (int) ' ';
    juce::juce_wchar character = ' ';
    float x = 0.0f, width = 0.0f;
    bool whitespace = false;
};

std::vector<SpacedGlyph> spacedLine (const juce::Font& font, const juce::String& text, float spacing, float& width)
{
    std::vector<SpacedGlyph> line;
    width = 0.0f;
    auto typeface = font.getTypefacePtr();
    auto* embedded = dynamic_cast<EmbeddedTypeface*> (typeface.get());
    if (embedded == nullptr)
        return line;

    const auto scale = font.getHeight() * font.getHorizontalScale();
    float x = 0.0f;
    juce::juce_wchar previous = 0;
    for (auto& item : embedded->glyphsInDrawingOrder (text))
    {
        const auto drawsNothing = ! item.whitespace && (item.glyph == (int) ' ' || isDefaultIgnorable (item.character));
        if (! drawsNothing)
        {
            if (previous != 0 && ! (joins (previous) && joins (item.character)))
                x += spacing;
            previous = item.character;
        }
        line.push_back ({ item.glyph, item.character, x, item.advance * scale, item.whitespace });
        x += item.advance * scale;
    }

    width = line.empty() ? 0.0f : x + spacing;
    return line;
}

// One line laid out from x on the baseline y as the framework lays it out, with the font's
// letter-spacing between clusters (see above) for text the framework does not draw alone.
void addLine (juce::GlyphArrangement& glyphs, const juce::Font& font, const juce::String& text, float x, float y)
{
    const auto spacing = letterSpacingOf (font);
    if (spacing == 0.0f || isDrawnByFrameworkLayout (font, text))
        return glyphs.addLineOfText (font, text, x, y);

    float width = 0.0f;
    const auto plain = font.withExtraKerningFactor (0.0f);
    for (auto& g : spacedLine (font, text, spacing, width))
        glyphs.addGlyph (juce::PositionedGlyph (plain, g.character, g.glyph, x + g.x, y, g.width, g.whitespace));
}

// The width of a line as addLine lays it out.
float widthOf (const juce::Font& font, const juce::String& text)
{
    const auto spacing = letterSpacingOf (font);
    if (spacing == 0.0f || isDrawnByFrameworkLayout (font, text))
        return font.getStringWidthFloat (text);

    float width = 0.0f;
    spacedLine (font, text, spacing, width);
    return width;
}

float resolvedScale (float minimumHorizontalScale)
{
    // As the framework reads it, a scale of 0 is its default.
    return minimumHorizontalScale <= 0.0f ? juce::Font::getDefaultMinimumHorizontalScaleFactor()
                                          : juce::jmin (1.0f, minimumHorizontalScale);
}

// Whether a line may be cut before the character: never between a letter and its marks or
// inside a conjunct or a joined emoji.
bool startsCluster (const juce::String& text, int index)
{
    if (index <= 0 || index >= text.length())
        return true;

    const auto c = text[index], before = text[index - 1];
    return ! extendsPrevious (c) && ! isSkinTone (c) && before != 0x200d
           && hb_unicode_combining_class (hb_unicode_funcs_get_default(), (hb_codepoint_t) before)
                  != HB_UNICODE_COMBINING_CLASS_VIRAMA;
}

// Where a line of the text may end, by the Unicode line breaking rules with the dictionaries of
// the scripts that write words without spaces: the characters a new line may start at, in
// order, the text's length last.
std::vector<int> lineBreaks (const juce::String& text)
{
    std::vector<UChar> utf16;
    std::vector<int> characterAt;
    int length = 0;
    for (auto t = text.getCharPointer(); ! t.isEmpty(); ++length)
    {
        auto c = (uint32_t) t.getAndAdvance();
        if (c >= 0x10000)
        {
            c -= 0x10000;
            utf16.push_back ((UChar) (0xd800 + (c >> 10)));
            characterAt.push_back (length);
            c = 0xdc00 + (c & 0x3ff);
        }
        utf16.push_back ((UChar) c);
        characterAt.push_back (length);
    }
    characterAt.push_back (length);

    std::vector<int> breaks;
    if (length == 0)
        return { 0 };

    struct Closer
    {
        void operator() (UBreakIterator* iterator) const { ubrk_close (iterator); }
    };
    // Opened once per thread; its rules and dictionaries are loaded on the first use.
    thread_local std::unique_ptr<UBreakIterator, Closer> iterator = []
    {
        UErrorCode status = U_ZERO_ERROR;
        const UChar nothing = 0;
        std::unique_ptr<UBreakIterator, Closer> opened (ubrk_open (UBRK_LINE, "", &nothing, 0, &status));
        return U_SUCCESS (status) ? std::move (opened) : nullptr;
    }();

    UErrorCode status = U_ZERO_ERROR;
    if (iterator != nullptr)
        ubrk_setText (iterator.get(), utf16.data(), (int32_t) utf16.size(), &status);

    if (iterator != nullptr && U_SUCCESS (status))
    {
        for (auto b = ubrk_next (iterator.get()); b != UBRK_DONE; b = ubrk_next (iterator.get()))
            if (b > 0 && b <= (int32_t) utf16.size())
                breaks.push_back (characterAt[(size_t) b]);
    }
    else
    {
        for (int i = 1; i < length; ++i)
            if (juce::CharacterFunctions::isWhitespace (text[i - 1])
                && ! juce::CharacterFunctions::isWhitespace (text[i]))
                breaks.push_back (i);
    }

    if (breaks.empty() || breaks.back() != length)
        breaks.push_back (length);
    return breaks;
}

using LineRange = std::pair<int, int>;

// The lines of one paragraph (from..to of the text, no line feed inside) in the width.
void breakParagraph (const juce::String& text,
                     int from,
                     int to,
                     const juce::Font& font,
                     float width,
                     std::vector<LineRange>& lines)
{
    const auto paragraph = text.substring (from, to);
    const auto length = paragraph.length();
    const auto isSpace = [&] (int i) { return juce::CharacterFunctions::isWhitespace (paragraph[i]); };
    const auto fits = [&] (int start, int end)
    { return widthOf (font, paragraph.substring (start, end).trimEnd()) <= width; };

    int start = 0;
    while (start < length && isSpace (start))
        ++start;

    if (start >= length)
    {
        lines.push_back ({ from, from });
        return;
    }

    const auto breaks = lineBreaks (paragraph);
    while (start < length)
    {
        // The last place to break at that leaves the line narrow enough: lines grow with their text.
        const auto first = (long) (std::upper_bound (breaks.begin(), breaks.end(), start) - breaks.begin());
        auto low = first - 1, high = (long) breaks.size() - 1;
        while (low < high)
        {
            const auto middle = (low + high + 1) / 2;
            if (fits (start, breaks[(size_t) middle]))
                low = middle;
            else
                high = middle - 1;
        }

        int end = 0;
        if (low >= first)
        {
            end = breaks[(size_t) low];
        }
        else
        {
            // The next word alone is wider than the line: as much of it as fits, whole clusters
            // only, at least one.
            const auto wordEnd = breaks[(size_t) first];
            int fitting = start, tooWide = wordEnd;
            while (fitting < tooWide)
            {
                const auto middle = (fitting + tooWide + 1) / 2;
                if (fits (start, middle))
                    fitting = middle;
                else
                    tooWide = middle - 1;
            }
            while (fitting > start && ! startsCluster (paragraph, fitting))
                --fitting;
            if (fitting <= start)
                for (fitting = start + 1; fitting < wordEnd && ! startsCluster (paragraph, fitting);)
                    ++fitting;
            end = fitting;
        }

        auto lineEnd = end;
        while (lineEnd > start && isSpace (lineEnd - 1))
            --lineEnd;
        lines.push_back ({ from + start, from + lineEnd });

        start = end;
        while (start < length && isSpace (start))
            ++start;
    }
}

std::vector<LineRange> breakRanges (const juce::String& text, const juce::Font& font, float width)
{
    std::vector<LineRange> lines;
    const auto length = text.length();
    for (int start = 0;;)
    {
        auto end = start;
        while (end < length && text[end] != '\n' && text[end] != '\r')
            ++end;

        breakParagraph (text, start, end, font, width, lines);

        if (end >= length)
            break;
        start = end + (text[end] == '\r' && end + 1 < length && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

bool hasRightToLeft (const juce::String& text)
{
    for (auto t = text.getCharPointer(); ! t.isEmpty();)
        if (isRightToLeft (t.getAndAdvance()))
            return true;
    return false;
}

// The direction of a text as a whole: that of its first letter with a direction.
bool readsRightToLeft (const juce::String& text)
{
    for (auto t = text.getCharPointer(); ! t.isEmpty();)
    {
        const auto type = fribidi_get_bidi_type ((FriBidiChar) t.getAndAdvance());
        if (FRIBIDI_IS_STRONG (type) && FRIBIDI_IS_LETTER (type))
            return FRIBIDI_IS_RTL (type);
    }
    return false;
}

// One line fitted into the area as the framework fits a line: squashed down to the minimum
// scale, then cut, keeping its start in reading order.
void addFittedLine (juce::GlyphArrangement& glyphs,
                    const juce::Font& font,
                    const juce::String& text,
                    juce::Rectangle<float> area,
                    juce::Justification justification,
                    float minimumScale)
{
    juce::GlyphArrangement line;
    addLine (line, font, cutInReadingOrder (text.trim(), font, area.getWidth(), minimumScale), 0.0f, 0.0f);
    const auto count = line.getNumGlyphs();
    if (count == 0)
        return;

    const auto lineWidth = line.getBoundingBox (0, -1, true).getWidth();
    if (lineWidth > area.getWidth() && lineWidth > 0.0f)
        line.stretchRangeOfGlyphs (0, count, juce::jmax (minimumScale, area.getWidth() / lineWidth));

    line.justifyGlyphs (0, count, area.getX(), area.getY(), area.getWidth(), area.getHeight(), justification);
    glyphs.addGlyphArrangement (line);
}
} // namespace

juce::String
    cutInReadingOrder (const juce::String& text, const juce::Font& font, float width, float minimumHorizontalScale)
{
    if (isDrawnByFrameworkLayout (font, text))
        return text;

    const auto scale = resolvedScale (minimumHorizontalScale);
    if (widthOf (font, text) * scale <= width)
        return text;

    const juce::String ellipsis ("...");
    const auto cutAt = [&] (int length) { return text.substring (0, length).trimEnd() + ellipsis; };

    // The longest start that fits with the ellipsis, never between a letter and its marks.
    int low = 0, high = text.length();
    while (low < high)
    {
        const auto middle = (low + high + 1) / 2;
        if (widthOf (font, cutAt (middle)) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    while (low > 0 && ! startsCluster (text, low))
        --low;

    return cutAt (low);
}

juce::StringArray breakIntoLines (const juce::String& text, const juce::Font& font, float width)
{
    juce::StringArray lines;
    for (auto [start, end] : breakRanges (text, font, width))
        lines.add (text.substring (start, end));
    return lines;
}

void addFittedText (juce::GlyphArrangement& glyphs,
                    const juce::Font& font,
                    const juce::String& text,
                    juce::Rectangle<float> area,
                    juce::Justification justification,
                    int maximumLines,
                    float minimumHorizontalScale)
{
    if (isDrawnByFrameworkLayout (font, text))
        return glyphs.addFittedText (font,
                                     text,
                                     area.getX(),
                                     area.getY(),
                                     area.getWidth(),
                                     area.getHeight(),
                                     justification,
                                     maximumLines,
                                     minimumHorizontalScale);

    const auto minimumScale = resolvedScale (minimumHorizontalScale);
    const auto hasLineFeeds = text.containsAnyOf ("\r\n");
    const auto trimmed = hasLineFeeds ? text : text.trim();
    if (trimmed.isEmpty())
        return;

    if (! hasLineFeeds && (maximumLines <= 1 || widthOf (font, trimmed) * minimumScale < area.getWidth()))
        return addFittedLine (glyphs, font, trimmed, area, justification, minimumScale);

    auto lineFont = font;
    auto lines = breakRanges (trimmed, lineFont, area.getWidth());
    const auto linesThatFit = [&] { return juce::jmax (1, (int) (area.getHeight() / lineFont.getHeight() + 0.001f)); };
    auto numShown = (int) lines.size();
    if (! hasLineFeeds)
    {
        // As the framework: a smaller font, down to 8 pixels, where more lines are allowed than fit.
        const auto wanted = juce::jmin (maximumLines, numShown);
        if (wanted > linesThatFit())
        {
            lineFont.setHeight (juce::jmax (8.0f, area.getHeight() / (float) wanted));
            lines = breakRanges (trimmed, lineFont, area.getWidth());
        }
        numShown = juce::jmin ((int) lines.size(), maximumLines, linesThatFit());
    }

    const auto lineHeight = lineFont.getHeight();
    const auto total = lineHeight * (float) numShown;
    auto top = area.getY();
    if (justification.testFlags (juce::Justification::bottom))
        top = area.getBottom() - total;
    else if (! justification.testFlags (juce::Justification::top))
        top += (area.getHeight() - total) * 0.5f;

    // Every line in the direction of the whole text, whatever its own first letter.
    const auto mark = ! hasRightToLeft (trimmed)   ? juce::String()
                      : readsRightToLeft (trimmed) ? juce::String::charToString (rightToLeftMark)
                                                   : juce::String::charToString (leftToRightMark);
    const auto lineFlags = justification.getOnlyHorizontalFlags() | juce::Justification::verticallyCentred;

    for (int i = 0; i < numShown; ++i)
    {
        // The last line shown takes the rest of the text, cut to fit.
        const auto [start, end] = lines[(size_t) i];
        const auto rest = i == numShown - 1 && numShown < (int) lines.size();
        addFittedLine (glyphs,
                       lineFont,
                       mark + trimmed.substring (start, rest ? trimmed.length() : end),
                       { area.getX(), top + lineHeight * (float) i, area.getWidth(), lineHeight },
                       lineFlags,
                       minimumScale);
    }
}

void drawFittedText (juce::Graphics& g,
                     const juce::String& text,
                     juce::Rectangle<int> area,
                     juce::Justification justification,
                     int maximumLines,
                     float minimumHorizontalScale)
{
    const auto font = g.getCurrentFont();
    if (isDrawnByFrameworkLayout (font, text))
        return g.drawFittedText (text, area, justification, maximumLines, minimumHorizontalScale);

    if (text.isEmpty() || area.isEmpty() || ! g.clipRegionIntersects (area))
        return;

    juce::GlyphArrangement glyphs;
    addFittedText (glyphs, font, text, area.toFloat(), justification, maximumLines, minimumHorizontalScale);
    glyphs.draw (g);
}

float addParagraph (juce::GlyphArrangement& glyphs,
                    const juce::Font& font,
                    const juce::String& text,
                    float x,
                    float y,
                    float width,
                    juce::Justification justification)
{
    // A quoted text is isolated: the quote marks stay where the sentence puts them, and the
    // name between them reads in its own direction. A quote never runs over a line feed.
    juce::String isolated;
    int open = 0;
    bool insideStraightQuote = false;
    for (auto t = text.getCharPointer(); ! t.isEmpty();)
    {
        const auto c = t.getAndAdvance();
        if (c == '"' && insideStraightQuote)
        {
            isolated << popDirectionalIsolate << c;
            insideStraightQuote = false;
            --open;
        }
        else if (c == '"' || c == 0x201c)
        {
            isolated << c << firstStrongIsolate;
            insideStraightQuote = insideStraightQuote || c == '"';
            ++open;
        }
        else if (c == 0x201d && open > (insideStraightQuote ? 1 : 0))
        {
            isolated << popDirectionalIsolate << c;
            --open;
        }
        else
        {
            if (c == '\n' || c == '\r')
            {
                for (; open > 0; --open)
                    isolated << popDirectionalIsolate;
                insideStraightQuote = false;
            }
            isolated << c;
        }
    }

    float lineY = y;
    int depth = 0, previousEnd = 0;
    for (auto [start, end] : breakRanges (isolated, font, width))
    {
        if (isolated.substring (previousEnd, start).containsAnyOf ("\r\n"))
            depth = 0;
        previousEnd = end;

        // Each line reads left to right, as the sentence; one broken inside a quote opens it again.
        auto line = juce::String::charToString (leftToRightMark);
        for (int k = 0; k < depth; ++k)
            line << firstStrongIsolate;
        const auto part = isolated.substring (start, end);
        line << part;
        for (auto t = part.getCharPointer(); ! t.isEmpty();)
        {
            const auto c = t.getAndAdvance();
            depth += c == firstStrongIsolate ? 1 : c == popDirectionalIsolate && depth > 0 ? -1 : 0;
        }

        auto lineX = x;
        const auto lineWidth = widthOf (font, line);
        if (justification.testFlags (juce::Justification::right))
            lineX += width - lineWidth;
        else if (justification.testFlags (juce::Justification::horizontallyCentred))
            lineX += (width - lineWidth) * 0.5f;

        addLine (glyphs, font, line, lineX, lineY + font.getAscent());
        lineY += font.getHeight();
    }
    return lineY - y;
}

juce::String charactersOfGlyph (const juce::Font& font, int glyph)
{
    auto typeface = font.getTypefacePtr();
    if (auto* embedded = dynamic_cast<EmbeddedTypeface*> (typeface.get()))
        return embedded->charactersOf (glyph);
    return juce::String::charToString ((juce::juce_wchar) glyph);
}
} // namespace fonts
} // namespace brvn
