#include "../testing/brvn_GlyphBoxes.h"

#include <BrvnFontData.h>

namespace brvn
{
class FontsTest final : public juce::UnitTest
{
public:
    FontsTest() : juce::UnitTest ("Embedded fonts", "brvn_fonts") {}

    void runTest() override
    {
        struct Face
        {
            juce::Font (*make)();
            const char* family;
            const char* style;
        };

        const Face faces[] = {
            { fonts::alteDinBold, "OSP-DIN", "DIN" },
            { fonts::montserratRegular, "Montserrat", "Regular" },
            { fonts::montserratItalic, "Montserrat", "Italic" },
            { fonts::montserratSemiBold, "Montserrat", "SemiBold" },
            { fonts::montserratBold, "Montserrat", "Bold" },
            { fonts::robotoRegular, "Roboto", "Regular" },
            { fonts::robotoBold, "Roboto", "Bold" },
            { fonts::sairaCondensedLight, "Saira Condensed", "Light" },
            { fonts::sairaCondensedMedium, "Saira Condensed", "Medium" },
            { fonts::sairaCondensedRegular, "Saira Condensed", "Regular" },
            { fonts::sairaCondensedSemiBold, "Saira Condensed", "SemiBold" },
        };

        beginTest ("each embedded face loads with the family and style stored in its file");
        for (auto& face : faces)
        {
            const auto font = face.make();
            auto typeface = font.getTypefacePtr();
            expect (typeface != nullptr, face.family);
            if (typeface == nullptr)
                continue;

            expectEquals (typeface->getName(), juce::String (face.family));
            expectEquals (typeface->getStyle(), juce::String (face.style));
            expectEquals (font.getTypefaceName(), juce::String (face.family));
            expectEquals (font.getHeight(), 14.0f);

            // A face that failed to parse has no glyphs: the letter would measure nothing.
            expectGreaterThan (font.getStringWidthFloat ("Ab"), 1.0f, face.family);
        }

        beginTest ("fonts share one typeface and are independent values");
        {
            auto first = fonts::montserratRegular();
            const auto second = fonts::montserratRegular();
            expect (first.getTypefacePtr() == second.getTypefacePtr());

            first.setHeight (30.0f);
            expectEquals (second.getHeight(), 14.0f);
            expectEquals (fonts::montserratRegular().getHeight(), 14.0f);
            expect (first.getTypefacePtr() == second.getTypefacePtr(), "resizing keeps the typeface");
            expect (first.withHeight (18.0f).getTypefacePtr() == second.getTypefacePtr());
        }

        beginTest ("fonts asked for by name resolve to the embedded faces");
        {
            struct Case
            {
                juce::Font font;
                juce::String defaultSans;
                juce::Typeface::Ptr expected;
            };

            const auto sans = juce::Font::getDefaultSansSerifFontName();
            const Case cases[] = {
                { juce::Font (sans, 15.0f, juce::Font::plain),
                  "Montserrat",
                  fonts::montserratRegular().getTypefacePtr() },
                { juce::Font (sans, 15.0f, juce::Font::bold), "Montserrat", fonts::montserratBold().getTypefacePtr() },
                { juce::Font (sans, 15.0f, juce::Font::italic), "", fonts::montserratItalic().getTypefacePtr() },
                { juce::Font ("Montserrat", "SemiBold", 15.0f), "", fonts::montserratSemiBold().getTypefacePtr() },
                { juce::Font ("Roboto", 15.0f, juce::Font::bold), "", fonts::robotoBold().getTypefacePtr() },
                { juce::Font ("Roboto", 15.0f, juce::Font::plain), "", fonts::robotoRegular().getTypefacePtr() },
                { juce::Font ("Alte DIN 1451 Mittelschrift gepraegt", 15.0f, juce::Font::plain),
                  "",
                  fonts::alteDinBold().getTypefacePtr() },
                { juce::Font ("Saira Condensed", "Medium", 15.0f), "", fonts::sairaCondensedMedium().getTypefacePtr() },
                { juce::Font (sans, 15.0f, juce::Font::plain), "DejaVu Sans", nullptr },
                { juce::Font ("DejaVu Sans", 15.0f, juce::Font::plain), "Montserrat", nullptr },
            };

            for (auto& c : cases)
                expect (fonts::typefaceForFont (c.font, c.defaultSans) == c.expected,
                        c.font.getTypefaceName() + " " + c.font.getTypefaceStyle() + " / " + c.defaultSans);
        }

        beginTest ("names in every script are drawn with a face of the system where the embedded face has no glyph");
        {
            for (auto& face : faces)
            {
                const auto font = face.make().withHeight (20.0f);
                // OSP-DIN's missing glyph is empty: there a character it lacks would draw nothing,
                // which the comparison counts too.
                expect (glyphTests::hasInk (glyphTests::drawnAlone (font, glyphTests::boxCharacter))
                            != (juce::String (face.family) == "OSP-DIN"),
                        face.family);

                for (auto& script : glyphTests::namesInEveryScript())
                    expectEquals (glyphTests::charactersDrawnAsBoxes (font, script),
                                  juce::String(),
                                  juce::String (face.family) + " " + face.style + ": " + script);
            }

            // A picture of every name in two of the faces, for a person to look at, when the
            // folder BRVN_SCREENSHOT_DIR names is set.
            const auto folder = juce::SystemStats::getEnvironmentVariable ("BRVN_SCREENSHOT_DIR", {});
            if (folder.isNotEmpty())
            {
                const auto names = glyphTests::namesInEveryScript();
                juce::Image picture (juce::Image::RGB, 1100, 36 * names.size() + 8, true);
                juce::Graphics g (picture);
                g.fillAll (juce::Colours::white);
                g.setColour (juce::Colours::black);
                for (int i = 0; i < names.size(); ++i)
                {
                    g.setFont (fonts::montserratRegular().withHeight (24.0f));
                    g.drawText (names[i], 8, 4 + 36 * i, 540, 36, juce::Justification::centredLeft);
                    g.setFont (fonts::sairaCondensedRegular().withHeight (24.0f));
                    g.drawText (names[i], 560, 4 + 36 * i, 540, 36, juce::Justification::centredLeft);
                }
                const auto file = juce::File (folder).getChildFile ("names_in_every_script.png");
                file.deleteFile();
                juce::FileOutputStream out (file);
                juce::PNGImageFormat().writeImageToStream (picture, out);
            }
        }

        beginTest ("text the embedded face has is laid out and drawn as the framework draws it alone");
        {
            const juce::String latin (juce::CharPointer_UTF8 ("\xc3\x85se Kleveland, \xc3\x91"
                                                              "and\xc3\xba I\xc5\x9f\xc4\xb1"
                                                              "k (WAVE) Tov"));
            const auto framework = juce::Typeface::createSystemTypefaceFor (
                brvn_font_binary::Montserrat_400Regular_ttf, (size_t) brvn_font_binary::Montserrat_400Regular_ttfSize);
            auto ours = fonts::montserratRegular().getTypefacePtr();

            juce::Array<int> glyphsA, glyphsB;
            juce::Array<float> offsetsA, offsetsB;
            framework->getGlyphPositions (latin, glyphsA, offsetsA);
            ours->getGlyphPositions (latin, glyphsB, offsetsB);
            expect (glyphsA == glyphsB && offsetsA == offsetsB);
            expectEquals (ours->getStringWidth (latin), framework->getStringWidth (latin));

            const auto draw = [&] (juce::Font font)
            {
                juce::Image image (juce::Image::ARGB, 400, 40, true);
                juce::Graphics g (image);
                g.setFont (font.withHeight (18.0f));
                g.drawText (latin, image.getBounds(), juce::Justification::centredLeft);
                return image;
            };
            expect (glyphTests::sameImage (draw (juce::Font (framework)), draw (fonts::montserratRegular())));
        }

        beginTest ("right-to-left text is drawn in reading order, Arabic letters joined, every letter once");
        {
            const auto font = fonts::montserratRegular().withHeight (20.0f);
            const auto drawnOrder = [&] (const juce::String& text)
            {
                // The characters the glyphs stand for, left to right as drawn: the framework
                // draws glyph i at offset i unless character i of the text is white space.
                juce::Array<int> glyphs;
                juce::Array<float> offsets;
                font.getGlyphPositions (text, glyphs, offsets);
                std::vector<std::pair<float, juce::String>> drawn;
                for (int i = 0; i < glyphs.size(); ++i)
                    if (! juce::CharacterFunctions::isWhitespace (text[i]) && glyphs[i] != (int) ' ')
                        drawn.push_back ({ offsets[i], fonts::charactersOfGlyph (font, glyphs[i]) });
                std::stable_sort (drawn.begin(), drawn.end(), [] (auto& a, auto& b) { return a.first < b.first; });
                juce::String order;
                for (auto& [x, c] : drawn)
                    order += c;
                return order;
            };
            const auto utf8 = [] (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); };

            struct Case
            {
                juce::String text, drawn;
            };
            const Case cases[] = {
                // Hebrew "shalom olam": two words, the first drawn rightmost, each read right to left.
                { utf8 ("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd7\xa2\xd7\x95\xd7\x9c\xd7\x9d"),
                  utf8 ("\xd7\x9d\xd7\x9c\xd7\x95\xd7\xa2\xd7\x9d\xd7\x95\xd7\x9c\xd7\xa9") },
                // Latin around Hebrew: the Latin stays left to right, the Hebrew word turns.
                { utf8 ("Miri \xd7\x90\xd7\x91\xd7\x92 Tal"), utf8 ("Miri\xd7\x92\xd7\x91\xd7\x90Tal") },
                // Arabic "mhmd", drawn right to left.
                { utf8 ("\xd9\x85\xd8\xad\xd9\x85\xd8\xaf"), utf8 ("\xd8\xaf\xd9\x85\xd8\xad\xd9\x85") },
                // Digits inside right-to-left text read left to right.
                { utf8 ("\xd7\x90 12"), utf8 ("12\xd7\x90") },
                // Latin, Arabic and a digit in one name: the Arabic word turns, and the number after
                // it belongs to it (as the bidirectional algorithm has it: drawn to its left).
                { utf8 ("Ahmed \xd8\xa3\xd8\xad\xd9\x85\xd8\xaf 2"), utf8 ("Ahmed2\xd8\xaf\xd9\x85\xd8\xad\xd8\xa3") },
                // Arabic-Indic digits after an Arabic word: the word rightmost, the number left to right.
                { utf8 ("\xd9\x81\xd8\xb1\xd9\x82\xd8\xa9 \xd9\xa2\xd9\xa0\xd9\xa2\xd9\xa4"),
                  utf8 ("\xd9\xa2\xd9\xa0\xd9\xa2\xd9\xa4\xd8\xa9\xd9\x82\xd8\xb1\xd9\x81") },
                // Hebrew with its vowel points: each letter drawn with its marks, right to left.
                { utf8 ("\xd7\x9e\xd6\xb9\xd7\xa9\xd6\xb6\xd7\x81\xd7\x94"),
                  utf8 ("\xd7\x94\xd7\xa9\xd6\xb6\xd7\x81\xd7\x9e\xd6\xb9") },
            };

            for (auto& c : cases)
                expectEquals (drawnOrder (c.text), c.drawn, c.text);

            // The text is measured as it is drawn, and the text itself is never reordered.
            const auto text = cases[0].text;
            juce::GlyphArrangement glyphs;
            glyphs.addLineOfText (font, text, 0.0f, 0.0f);
            expectWithinAbsoluteError (
                glyphs.getBoundingBox (0, -1, false).getRight(), font.getStringWidthFloat (text), 0.5f);
            expectEquals (glyphs.getNumGlyphs(), text.length());
        }

        beginTest ("a right-to-left text too long for its place keeps its start in reading order");
        {
            const auto font = fonts::montserratRegular().withHeight (20.0f);
            const auto utf8 = [] (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); };
            const auto arabic = utf8 ("\xd9\x85\xd8\xad\xd9\x85\xd8\xaf \xd8\xb9\xd8\xa8\xd8\xaf "
                                      "\xd8\xa7\xd9\x84\xd9\x88\xd9\x87\xd8\xa7\xd8\xa8");
            const auto mixed = utf8 ("Ahmed \xd8\xa3\xd8\xad\xd9\x85\xd8\xaf 2");
            const auto marked = utf8 ("\xd9\x85\xd9\x8f\xd8\xad\xd9\x8e\xd9\x85\xd9\x91\xd9\x8e\xd8\xaf "
                                      "\xd8\xb9\xd8\xa8\xd8\xaf");
            const juce::String latin ("Mohammed Abd al-Wahhab");

            struct Case
            {
                juce::String text;
                float width;
                bool cut;
            };
            const Case cases[] = {
                { arabic, 80.0f, true }, { arabic, 10.0f, true },    { mixed, 90.0f, true },
                { marked, 60.0f, true }, { arabic, 1000.0f, false }, { latin, 80.0f, false },
            };
            for (auto& c : cases)
            {
                const auto shown = fonts::cutInReadingOrder (c.text, font, c.width);
                const auto what = c.text + " in " + juce::String (c.width) + ": " + shown;
                if (! c.cut)
                {
                    expectEquals (shown, c.text, what);
                    continue;
                }
                expect (shown.endsWith ("..."), what);
                const auto start = shown.dropLastCharacters (3);
                expect (c.text.startsWith (start), what + " is the text's start");
                expect (start.isEmpty() || font.getStringWidthFloat (shown) <= c.width, what + " fits");
                // Never a letter without the marks that follow it.
                const auto next = c.text[start.length()];
                expect (! (next >= 0x064b && next <= 0x065f), what);
            }

            // Squashed to its minimum scale the text fits: the framework squashes it, uncut.
            expectEquals (fonts::cutInReadingOrder (arabic, font, font.getStringWidthFloat (arabic) * 0.8f, 0.7f),
                          arabic);
        }

        beginTest ("letters with their marks, conjuncts and joined letters are drawn as their script writes them");
        {
            const auto font = fonts::montserratRegular().withHeight (20.0f);
            const auto utf8 = [] (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); };

            // Each text is one cluster, drawn as one glyph: a vowel sign written before its
            // consonant (Bengali, Devanagari), one written around it (Sinhala), a conjunct, a
            // subscript consonant (Khmer), a consonant with two marks above it (Thai).
            for (auto* text : { "\xe0\xa6\x95\xe0\xa6\xbf",
                                "\xe0\xa4\x95\xe0\xa4\xbf",
                                "\xe0\xb6\xb4\xe0\xb7\x9c",
                                "\xe0\xa4\x95\xe0\xa5\x8d\xe0\xa4\xb7",
                                "\xe1\x9e\x9f\xe1\x9f\x92\xe1\x9e\x9a",
                                "\xe0\xb8\x97\xe0\xb8\xb5\xe0\xb9\x88" })
            {
                juce::Array<int> glyphs;
                juce::Array<float> offsets;
                font.getGlyphPositions (utf8 (text), glyphs, offsets);
                expectEquals (fonts::charactersOfGlyph (font, glyphs.getFirst()), utf8 (text), utf8 (text));
                for (int i = 1; i < glyphs.size(); ++i)
                    expectEquals (glyphs[i], (int) ' ', utf8 (text) + ": the other characters draw nothing");
            }

            // An Arabic letter inside a word takes its joining form, not the form it has alone.
            const auto outlineOfFirst = [&] (const juce::String& text)
            {
                juce::Array<int> glyphs;
                juce::Array<float> offsets;
                font.getGlyphPositions (text, glyphs, offsets);
                juce::Path path;
                font.getTypefacePtr()->getOutlineForGlyph (glyphs.getFirst(), path);
                return path.toString();
            };
            const auto meem = utf8 ("\xd9\x85");
            expect (outlineOfFirst (utf8 ("\xd9\x85\xd8\xad\xd9\x85\xd8\xaf")) != outlineOfFirst (meem));
            expect (outlineOfFirst (meem).isNotEmpty());

            // Text written with combining marks (as some systems store it) draws as the same text
            // written with precomposed letters, marks stacked where a letter has two.
            const auto draw = [&] (const juce::String& text)
            {
                juce::Image image (juce::Image::ARGB, 300, 40, true);
                juce::Graphics g (image);
                g.setFont (font);
                g.drawText (text, image.getBounds(), juce::Justification::centredLeft);
                return image;
            };
            const std::pair<const char*, const char*> spellings[] = {
                { "Rene\xcc\x81"
                  "e",
                  "Ren\xc3\xa9"
                  "e" },
                { "Nguye\xcc\x82\xcc\x83n", "Nguy\xe1\xbb\x85n" },
                { "Tho\xcc\x9b\xcc\x80", "Th\xe1\xbb\x9d" },
                // A one-colour face cannot show a skin tone: the emoji is drawn without the tone's swatch.
                { "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd", "\xf0\x9f\x91\x8d" },
            };
            for (auto& [decomposed, precomposed] : spellings)
                expect (glyphTests::sameImage (draw (utf8 (decomposed)), draw (utf8 (precomposed))), utf8 (decomposed));
        }
    }
};

static FontsTest fontsTest;
} // namespace brvn
