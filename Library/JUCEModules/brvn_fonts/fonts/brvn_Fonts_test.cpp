/*
 * Checks the embedded fonts from the outside, through one JUCE unit test that runs its sections in
 * order inside a single method. The first sections cover loading, sharing and lookup by name; the
 * later ones lay out or draw text in many scripts and compare the result with a known reading
 * order, with the framework's own layout or with a second image. Most sections build their own
 * fonts and cases, and the one table they share, the list of faces, is constant. The text helpers
 * in glyphTests turn a layout into lines of characters, and an empty string from them means that
 * nothing is wrong.
 */
#include "../testing/brvn_GlyphBoxes.h"

#include <BrvnFontData.h>

namespace brvn
{
class FontsTest final : public juce::UnitTest
{
public:
    // The first string names the test in the results; the second is its category, by which a
    // runner can choose to run this group alone.
    FontsTest() : juce::UnitTest ("Embedded fonts", "brvn_fonts") {}

    // Each beginTest closes the section before it and opens a new one. A failed expect is recorded
    // and the method goes on, so code that would crash after a failure, such as using a null
    // pointer or indexing a short list, needs its own guard.
    void runTest() override
    {
        // One row per embedded face: how to get it, and the two names its file must report.
        struct Face
        {
            // A plain function pointer, so a loop can ask for a new 14-pixel font whenever it
            // needs one and resize it without touching another row's font.
            juce::Font (*make)();
            const char* family;
            const char* style;
        };

        // The names are compared exactly with what the typeface reports. The DIN row therefore has
        // the style "DIN", although the function that returns the face has Bold in its name. A
        // face added to the module needs a row here to be covered both by the loading section and
        // by the one on names in every script.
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
            // The name is checked twice below: on the typeface, as read from the file, and on the
            // font, which must carry the same name for code that looks at the font alone.
            const auto font = face.make();
            auto typeface = font.getTypefacePtr();
            expect (typeface != nullptr, face.family);
            // The failure is already recorded by the expect above; going on with this face would
            // use the null pointer, so the loop moves to the next one.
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
            // Two separate calls must give the same typeface object, not just equal ones: the
            // pointers are compared, which shows that the file is parsed once and then shared.
            auto first = fonts::montserratRegular();
            const auto second = fonts::montserratRegular();
            expect (first.getTypefacePtr() == second.getTypefacePtr());

            // Changes one font in place. The other font, and a font asked for afterwards, must
            // still be 14 pixels high; if the function handed out a shared font, the 30 would show
            // up in both.
            first.setHeight (30.0f);
            expectEquals (second.getHeight(), 14.0f);
            expectEquals (fonts::montserratRegular().getHeight(), 14.0f);
            expect (first.getTypefacePtr() == second.getTypefacePtr(), "resizing keeps the typeface");
            expect (first.withHeight (18.0f).getTypefacePtr() == second.getTypefacePtr());
        }

        beginTest ("fonts asked for by name resolve to the embedded faces");
        {
            // One lookup: the font asked for, the caller's default sans name, and the very
            // typeface object that must come back, or null when the request is not for an embedded
            // face.
            struct Case
            {
                juce::Font font;
                juce::String defaultSans;
                juce::Typeface::Ptr expected;
            };

            // This is JUCE's placeholder for the default sans-serif, not the name of a real
            // family, so the second argument decides what it means. With "Montserrat" or an empty
            // string it becomes Montserrat in the style the flags ask for; with "DejaVu Sans" the
            // result must be null, so that the caller's own choice stands.
            const auto sans = juce::Font::getDefaultSansSerifFontName();
            // The rows mix both ways of choosing a weight: flags (bold, italic) and style names
            // ("SemiBold", "Medium"), which have no flag. The long DIN name is a second name for
            // the embedded DIN face, whose file calls itself OSP-DIN. The last row shows that a
            // default of "Montserrat" does not capture a font that names another family.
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

            // The comparison is by pointer, so an equal typeface loaded a second time would fail,
            // and the null rows are covered by the same line.
            for (auto& c : cases)
                expect (fonts::typefaceForFont (c.font, c.defaultSans) == c.expected,
                        c.font.getTypefaceName() + " " + c.font.getTypefaceStyle() + " / " + c.defaultSans);
        }

        beginTest ("names in every script are drawn with a face of the system where the embedded face has no glyph");
        {
            for (auto& face : faces)
            {
                // The check that follows proves the helper's reference picture before it is relied
                // on. For Montserrat the box has ink, so true != false passes; for OSP-DIN it has
                // none, so false != true passes. If either changed, the search for boxes below
                // could pass without having seen one.
                const auto font = face.make().withHeight (20.0f);
                // OSP-DIN's missing glyph is empty: there a character it lacks would draw nothing,
                // which the comparison counts too.
                expect (glyphTests::hasInk (glyphTests::drawnAlone (font, glyphTests::boxCharacter))
                            != (juce::String (face.family) == "OSP-DIN"),
                        face.family);

                // The helper returns the characters that came out as boxes, so the expected value
                // is an empty string and a failure prints the very characters that were not drawn.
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
                // Each name has a row 36 pixels high, with 4 pixels free above the first and below
                // the last: ten names give 36 * 10 + 8 = 368. Montserrat fills the left column
                // from 8 to 548, Saira Condensed the right one from 560 to 1100.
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
                // A FileOutputStream on an existing file starts at its end, so without the delete
                // a second run would append its picture to the old one.
                file.deleteFile();
                juce::FileOutputStream out (file);
                juce::PNGImageFormat().writeImageToStream (picture, out);
            }
        }

        beginTest ("text the embedded face has is laid out and drawn as the framework draws it alone");
        {
            // The literal is split before "and" because a hex escape takes every hex digit that
            // follows it: joined up, the a of "and" would be read as part of \x91.
            const juce::String latin (juce::CharPointer_UTF8 ("\xc3\x85se Kleveland, \xc3\x91"
                                                              "and\xc3\xba I\xc5\x9f\xc4\xb1"
                                                              "k (WAVE) Tov"));
            // The same font file loaded directly through JUCE, without the module's own typeface
            // around it. It is the reference that the embedded face must match for text it can
            // draw alone.
            const auto framework = juce::Typeface::createSystemTypefaceFor (
                brvn_font_binary::Montserrat_400Regular_ttf, (size_t) brvn_font_binary::Montserrat_400Regular_ttfSize);
            auto ours = fonts::montserratRegular().getTypefacePtr();

            juce::Array<int> glyphsA, glyphsB;
            juce::Array<float> offsetsA, offsetsB;
            framework->getGlyphPositions (latin, glyphsA, offsetsA);
            ours->getGlyphPositions (latin, glyphsB, offsetsB);
            // Glyphs and offsets are compared exactly, with no tolerance: for such text the
            // embedded face must give the framework's own numbers, not merely close ones.
            expect (glyphsA == glyphsB && offsetsA == offsetsB);
            expectEquals (ours->getStringWidth (latin), framework->getStringWidth (latin));

            // Takes the font by value and sets the height itself, so both pictures are drawn at 18
            // pixels whatever height the two fonts arrive with. Comparing images also catches a
            // difference in outlines that equal offsets would hide.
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
            // Rebuilds what the eye sees from left to right. It collects the offset of each glyph
            // that draws something together with the characters it stands for, sorts by offset and
            // joins the characters. For an alef, a space and "12", the space is dropped and the
            // digits lie left of the alef, so the result is "12" followed by the alef.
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
                // The sort is stable, so glyphs at the same offset stay in the order of the text
                // and the result does not vary between runs.
                std::stable_sort (drawn.begin(), drawn.end(), [] (auto& a, auto& b) { return a.first < b.first; });
                juce::String order;
                for (auto& [x, c] : drawn)
                    order += c;
                return order;
            };
            const auto utf8 = [] (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); };

            struct Case
            {
                // The text as stored, in reading order, and the characters expected from left to
                // right. White space is left out of the second string, because drawnOrder skips
                // it. A letter with marks counts as one unit: its characters keep their stored
                // order even where the letters around it are reversed.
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
            // The framework pairs glyph i with character i, so the layout must have one glyph per
            // character even where the order on screen differs: two four-letter words and a space
            // give 9.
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

            // With cut set, the result must be a start of the text plus dots; without it, the text
            // must come back unchanged.
            struct Case
            {
                juce::String text;
                float width;
                bool cut;
            };
            // The 10-pixel row has hardly any room, so nothing but the dots may be left. The Latin
            // row comes back whole at 80 pixels although it is meant for shortening: the framework
            // lays such text out itself, and its own cut already keeps the start.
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
                // Takes off the three dots, so that what is left can be compared with the
                // beginning of the stored text. A cut made by position on screen would leave a
                // part from the middle or the end and fail.
                const auto start = shown.dropLastCharacters (3);
                expect (c.text.startsWith (start), what + " is the text's start");
                // The width is not checked when no letter is left, since the dots alone may be
                // wider than the place and cannot be shortened further.
                expect (start.isEmpty() || font.getStringWidthFloat (shown) <= c.width, what + " fits");
                // Never a letter without the marks that follow it.
                const auto next = c.text[start.length()];
                // The character tested is the first one dropped. The range holds Arabic vowel
                // signs and other combining marks, so finding one there means the cut fell between
                // a letter and its mark. The row with vowel marks is the one that exercises this.
                expect (! (next >= 0x064b && next <= 0x065f), what);
            }

            // Squashed to its minimum scale the text fits: the framework squashes it, uncut.
            expectEquals (fonts::cutInReadingOrder (arabic, font, font.getStringWidthFloat (arabic) * 0.8f, 0.7f),
                          arabic);
        }

        beginTest ("a text wrapped over lines keeps its reading order, broken between words");
        {
            const auto font = fonts::montserratRegular().withHeight (20.0f);
            const auto utf8 = [] (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); };
            struct Case
            {
                const char* text;
                bool frameworkFails; // the framework's own wrapping draws it out of order
            };
            // Where the flag is true, the section also asserts that the framework gets the order
            // wrong, which shows that the case really tests something. False makes no claim about
            // the framework; the module's own layout is checked in both cases.
            const Case cases[] = {
                { "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd7\xa2\xd7\x9c\xd7\x99\xd7\x9b\xd7\x9d \xd7\xa0\xd7\xa2\xd7\x9e\xd7\x99 "
                  "\xd7\xa9\xd7\x9e\xd7\xa8",
                  true }, // Hebrew
                { "\xd7\x9e\xd6\xb9\xd7\xa9\xd6\xb6\xd7\x81\xd7\x94 \xd7\x91\xd6\xbc\xd6\xb6\xd7\x9f \xd7\xa2\xd6\xb7\xd7\x9e\xd6\xb0"
                  "\xd7\xa8\xd6\xb8\xd7\x9d",
                  true }, // pointed Hebrew
                { "\xd9\x85\xd9\x8f\xd8\xad\xd9\x8e\xd9\x85\xd9\x8e\xd9\x91\xd8\xaf \xd8\xb9\xd8\xa8\xd8\xaf "
                  "\xd8\xa7\xd9\x84\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd8\xa7\xd9\x84\xd9\x88\xd9\x87\xd8\xa7\xd8\xa8",
                  true }, // Arabic with vowel marks and lam-alef
                { "\xd9\x85\xdb\x8c\xe2\x80\x8c\xd8\xae\xd9\x88\xd8\xa7\xd9\x87\xd9\x85 \xd9\x86\xd8\xa7\xd9\x85 "
                  "\xd9\x85\xd9\x87\xd8\xaf\xdb\x8c \xd8\xb1\xd8\xb6\xd8\xa7\xdb\x8c\xdb\x8c",
                  true }, // Persian with a ZWNJ
                { "\xd9\x86\xd8\xb5\xd8\xb1\xd8\xaa \xd9\x81\xd8\xaa\xd8\xad \xd8\xb9\xd9\x84\xdb\x8c \xd8\xae\xd8\xa7\xd9\x86",
                  true }, // Urdu
                { "DJ \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd7\xa2\xd7\x95\xd7\x9c\xd7\x9d 2000 and the Band",
                  true }, // mixed
                { "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d DJ Miri 2000 \xd7\xa2\xd7\x95\xd7\x9c\xd7\x9d",
                  true }, // mixed, right to left
                { "Ahmed \xd8\xa3\xd8\xad\xd9\x85\xd8\xaf 2 and Friends", false },
                { "\xe0\xa4\x95\xe0\xa5\x8d\xe0\xa4\xb7\xe0\xa4\xbf\xe0\xa4\xa4\xe0\xa4\xbf\xe0\xa4\x9c "
                  "\xe0\xa4\xb6\xe0\xa5\x8d\xe0\xa4\xb0\xe0\xa5\x80\xe0\xa4\xb5\xe0\xa4\xbe\xe0\xa4\xb8\xe0\xa5\x8d\xe0\xa4\xa4"
                  "\xe0\xa4\xb5 \xe0\xa4\x94\xe0\xa4\xb0 \xe0\xa4\xae\xe0\xa4\xbf\xe0\xa4\xa4\xe0\xa5\x8d\xe0\xa4\xb0",
                  false }, // Devanagari
                { "\xe0\xb8\xaa\xe0\xb8\xa1\xe0\xb8\x8a\xe0\xb8\xb2\xe0\xb8\xa2 \xe0\xb9\x83\xe0\xb8\x88\xe0\xb8\x94\xe0\xb8\xb5 "
                  "\xe0\xb9\x81\xe0\xb8\xa5\xe0\xb8\xb0\xe0\xb9\x80\xe0\xb8\x9e\xe0\xb8\xb7\xe0\xb9\x88\xe0\xb8\xad\xe0\xb8\x99",
                  false }, // Thai
                { "\xe7\x8e\x8b\xe8\x8f\xb2\xe9\x82\x93\xe4\xb8\xbd\xe5\x90\x9b\xe5\x91\xa8\xe6\x9d\xb0\xe5\x80\xab\xe5\xbc\xb5"
                  "\xe5\xad\xb8\xe5\x8f\x8b",
                  false }, // Chinese, no spaces
            };

            for (auto& c : cases)
            {
                const auto text = utf8 (c.text);
                // At 45% of its own width the text cannot stay on one line, even squashed to the
                // framework's usual 0.7. The height of 200 holds the eight allowed lines of 20
                // pixels (160), so the text has room to wrap without being shortened, which would
                // make the comparison with the full text fail.
                const juce::Rectangle<float> area (0.0f, 0.0f, font.getStringWidthFloat (text) * 0.45f, 200.0f);
                juce::GlyphArrangement ours, framework;
                fonts::addFittedText (ours, font, text, area, juce::Justification::topLeft, 8);
                framework.addFittedText (
                    font, text, 0.0f, 0.0f, area.getWidth(), area.getHeight(), juce::Justification::topLeft, 8);

                // The lines are read back from the glyphs' places, not from breakIntoLines, so
                // both the breaking and the placing of the glyphs are tested.
                const auto lines = glyphTests::linesDrawn (glyphTests::glyphsOf (ours));
                expect (lines.size() >= 2, text + " wraps");
                expectEquals (glyphTests::readingOrderFault (lines, text), juce::String(), text);
                // Half a pixel of tolerance allows for rounding in the glyph widths; a line that
                // is really too long overshoots by far more.
                for (auto& g : ours)
                    expect (g.getRight() <= area.getRight() + 0.5f, text + ": within its width");
                if (c.frameworkFails)
                    expect (
                        glyphTests::readingOrderFault (glyphTests::linesDrawn (glyphTests::glyphsOf (framework)), text)
                            .isNotEmpty(),
                        text + ": the framework's wrapping reorders it");
            }

            // Words written without spaces break where the script's words end.
            const auto thai = utf8 ("\xe0\xb8\xaa\xe0\xb8\xa7\xe0\xb8\xb1\xe0\xb8\xaa\xe0\xb8\x94\xe0\xb8\xb5"
                                    "\xe0\xb8\x84\xe0\xb8\xa3\xe0\xb8\xb1\xe0\xb8\x9a");
            // At 70% of the full width the two words cannot share a line, but the longer first
            // word still fits whole, so the one right answer is a break between them.
            const auto thaiLines = fonts::breakIntoLines (thai, font, font.getStringWidthFloat (thai) * 0.7f);
            // Joining with a bar makes the place of the break part of the compared string: a break
            // inside a word would put the bar elsewhere, and a further break would add another
            // bar.
            expectEquals (thaiLines.joinIntoString ("|"),
                          utf8 ("\xe0\xb8\xaa\xe0\xb8\xa7\xe0\xb8\xb1\xe0\xb8\xaa\xe0\xb8\x94\xe0\xb8\xb5|"
                                "\xe0\xb8\x84\xe0\xb8\xa3\xe0\xb8\xb1\xe0\xb8\x9a"));

            // A word wider than the line is broken between clusters, never inside one.
            const auto word =
                utf8 ("\xe0\xa4\x95\xe0\xa5\x8d\xe0\xa4\xb7\xe0\xa4\xbf\xe0\xa4\xa4\xe0\xa4\xbf\xe0\xa4\x9c"
                      "\xe0\xa4\xb6\xe0\xa5\x8d\xe0\xa4\xb0\xe0\xa5\x80");
            // A width of 30 pixels is too narrow for this word, so it must be broken between
            // letters, and each piece is checked at both of its ends.
            for (auto& line : fonts::breakIntoLines (word, font, 30.0f))
            {
                expect (line.isNotEmpty());
                const auto first = line[0];
                // This range holds the Devanagari vowel signs and the virama, which attach to the
                // letter before them. A line that began with one would have been torn from its
                // letter.
                expect (! (first >= 0x093e && first <= 0x094d), line + " starts with a letter");
                // A virama (0x094d) at the end of a line would mean that a conjunct was split
                // after its first consonant.
                expect (line.getLastCharacter() != 0x094d || line == word, line + " ends after a whole conjunct");
            }
            // Joined again, the pieces must give the word exactly, so no character is lost,
            // repeated or replaced at a break.
            expectEquals (fonts::breakIntoLines (word, font, 30.0f).joinIntoString (""), word);
            // The width of 500 has ample room for three letters, so the second line can come from
            // the line feed alone.
            expectEquals (fonts::breakIntoLines (utf8 ("\xd7\x90\xd7\x91\n\xd7\x92"), font, 500.0f).size(), 2);
        }

        beginTest ("a sentence quoting a right-to-left name reads left to right, the name isolated");
        {
            const auto font = fonts::robotoRegular().withHeight (18.0f);
            const auto utf8 = [] (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); };
            // The Unicode characters that open and close an isolate whose direction is taken from
            // its first letter with a direction. They go into the expected string only; the
            // sentence handed to addParagraph has plain quotes, and the isolation must come from
            // there.
            const juce::String isolate = juce::String::charToString (0x2068), pop = juce::String::charToString (0x2069);
            const juce::String names[] = {
                utf8 ("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd7\xa2\xd7\x95\xd7\x9c\xd7\x9d"),
                utf8 ("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d DJ!"),
                utf8 ("\xd9\x86\xd8\xb5\xd8\xb1\xd8\xaa \xd9\x81\xd8\xaa\xd8\xad \xd8\xb9\xd9\x84\xdb\x8c 2"),
                utf8 ("DJ \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d 2000"),
            };
            for (auto& releaseName : names)
            {
                const auto sentence = "Delete the release \"" + releaseName + "\" from Mirola? This cannot be undone.";
                const auto reads =
                    "Delete the release \"" + isolate + releaseName + pop + "\" from Mirola? This cannot be undone.";
                // The sentence is laid out on one line at 2000 pixels and over several at 260 and
                // 150, where a break can also fall inside the quoted name.
                for (auto width : { 2000.0f, 260.0f, 150.0f })
                {
                    juce::GlyphArrangement glyphs;
                    const auto height =
                        fonts::addParagraph (glyphs, font, sentence, 0.0f, 0.0f, width, juce::Justification::topLeft);
                    const auto lines = glyphTests::linesDrawn (glyphTests::glyphsOf (glyphs));
                    // The returned height is turned into a number of lines; adding 0.5 before the
                    // cast rounds to the nearest whole number, so 53.99 / 18 gives 3 and not 2.
                    // The sentence has no empty line, so each line counted in the height has
                    // glyphs.
                    expectEquals ((int) lines.size(), (int) (height / font.getHeight() + 0.5f));
                    expectEquals (glyphTests::readingOrderFault (lines, reads, true), juce::String(), sentence);
                }
            }

            // A file name before ".rin:" keeps it on its right, in a list of lines.
            const auto hebrewFile = utf8 ("\xd7\xa9\xd7\x99\xd7\xa8.rin: not a RIN file");
            // Four lines in all: the heading, an empty line, the Hebrew file name with its
            // message, and a Latin file name.
            const auto list = "These files could not be read.\n\n" + hebrewFile + "\nB.rin";
            juce::GlyphArrangement glyphs;
            const auto height =
                fonts::addParagraph (glyphs, font, list, 0.0f, 0.0f, 600.0f, juce::Justification::topLeft);
            // The empty line takes up height like the others, 4 * 18 = 72 pixels here, but it
            // draws nothing, so the list of drawn lines below has three entries.
            expectWithinAbsoluteError (height, font.getHeight() * 4.0f, 0.01f);
            const auto lines = glyphTests::linesDrawn (glyphTests::glyphsOf (glyphs));
            expectEquals ((int) lines.size(), 3);
            expectEquals (glyphTests::readingOrderFault (lines, list, true), juce::String());
            // Guards the index: after a wrong number of lines, already reported above, entry 1
            // might not exist. It is the line with the Hebrew name, whose letters are expected
            // reversed at the left with ".rin:" and the message to their right, without spaces.
            if (lines.size() == 3)
                expectEquals (lines[1].joinIntoString (""), utf8 ("\xd7\xa8\xd7\x99\xd7\xa9.rin:notaRINfile"));
        }

        beginTest ("letter-spacing goes between clusters, never inside a cluster or a joined word");
        {
            const auto font = fonts::sairaCondensedMedium().withHeight (26.0f).withExtraKerningFactor (0.1f);
            // The kerning factor is a share of the font's height, so one spacing is 0.1 * 26 = 2.6
            // pixels.
            const auto spacing = 0.1f * 26.0f;
            const auto utf8 = [] (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); };
            // The places of the glyphs drawn, left to right.
            const auto places = [] (const juce::GlyphArrangement& glyphs)
            {
                // Glyphs numbered as a space are skipped. They include the fillers for characters
                // already drawn as part of a cluster, so each place left belongs to one cluster or
                // one joined letter.
                std::vector<float> x;
                for (auto& g : glyphTests::glyphsOf (glyphs))
                    if (g.glyph != (int) ' ')
                        x.push_back (g.at.x);
                std::sort (x.begin(), x.end());
                return x;
            };
            // One line, 2000 pixels of room and a minimum scale of 1 rule out wrapping and
            // squashing, and the text starts at the left edge. Any difference between the spaced
            // and the plain layout therefore comes from the letter-spacing alone.
            const auto laidOut = [] (const juce::Font& f, const juce::String& text)
            {
                juce::GlyphArrangement glyphs;
                fonts::addFittedText (
                    glyphs, f, text, { 0.0f, 0.0f, 2000.0f, 40.0f }, juce::Justification::centredLeft, 1, 1.0f);
                return glyphs;
            };

            // Devanagari, Tamil, Bengali, Khmer: each cluster moves on by one spacing more.
            for (auto* text :
                 { "\xe0\xa4\x95\xe0\xa5\x8d\xe0\xa4\xb7\xe0\xa4\xbf\xe0\xa4\xa4\xe0\xa4\xbf\xe0\xa4\x9c",
                   "\xe0\xae\x87\xe0\xae\xb3\xe0\xaf\x88\xe0\xae\xaf\xe0\xae\xb0\xe0\xae\xbe\xe0\xae\x9c\xe0\xae\xbe",
                   "\xe0\xa6\x95\xe0\xa6\xbf\xe0\xa6\xb6\xe0\xa7\x8b\xe0\xa6\xb0",
                   "\xe1\x9e\x9f\xe1\x9f\x8a\xe1\x9e\xb8\xe1\x9e\x9f\xe1\x9e\xb6\xe1\x9e\x98\xe1\x9e\xbb\xe1\x9e\x8f" })
            {
                const auto spaced = places (laidOut (font, utf8 (text)));
                const auto plain = places (laidOut (font.withExtraKerningFactor (0.0f), utf8 (text)));
                expectEquals (spaced.size(), plain.size());
                // Cluster k has k gaps before it, so it must have moved by k spacings: 0, 2.6 and
                // 5.2 pixels for the three clusters of the Devanagari word. Spacing put inside a
                // cluster would push the later ones further.
                for (size_t k = 0; k < spaced.size() && k < plain.size(); ++k)
                    expectWithinAbsoluteError (spaced[k] - plain[k], spacing * (float) k, 0.01f, utf8 (text));

                // The framework's spacing, once per character, puts more between the clusters.
                juce::Array<int> glyphs;
                juce::Array<float> offsets;
                font.getGlyphPositions (utf8 (text), glyphs, offsets);
                // Shows that the texts can tell the two ways of spacing apart. The Devanagari word
                // has 7 characters in 3 clusters, so the framework's measure includes 7 * 2.6 =
                // 18.2 pixels of spacing, more than the 4 * 2.6 = 10.4 it is compared with.
                expect (font.getStringWidthFloat (utf8 (text)) - plain.back() > spacing * (float) (plain.size() + 1),
                        utf8 (text) + ": more characters than clusters");
            }

            // Arabic and Persian with a ZWNJ: no spacing inside a word, one spacing around a space.
            for (auto* text : { "\xd9\x85\xd9\x8f\xd8\xad\xd9\x8e\xd9\x85\xd9\x8e\xd9\x91\xd8\xaf",
                                "\xd9\x85\xdb\x8c\xe2\x80\x8c\xd8\xae\xd9\x88\xd8\xa7\xd9\x87\xd9\x85" })
            {
                const auto spaced = places (laidOut (font, utf8 (text)));
                const auto plain = places (laidOut (font.withExtraKerningFactor (0.0f), utf8 (text)));
                expectEquals (spaced.size(), plain.size());
                // Unlike the loop for the Indic and Khmer texts, the expected shift is zero at
                // every place: a gap would tear the joined strokes of the letters apart.
                for (size_t k = 0; k < spaced.size() && k < plain.size(); ++k)
                    expectWithinAbsoluteError (spaced[k], plain[k], 0.01f, utf8 (text) + ": no gap inside the word");
            }
            const auto twoWords = utf8 ("\xd8\xb9\xd8\xa8\xd8\xaf \xd9\x85\xd8\xad\xd9\x85\xd8\xaf");
            const auto spaced = laidOut (font, twoWords);
            const auto plain = laidOut (font.withExtraKerningFactor (0.0f), twoWords);
            // The widths differ by two spacings, 5.2 pixels: one between the first word and the
            // space, one between the space and the second word. Spacing within either word would
            // add to that.
            expectWithinAbsoluteError (spaced.getBoundingBox (0, -1, false).getWidth()
                                           - plain.getBoundingBox (0, -1, false).getWidth(),
                                       2.0f * spacing,
                                       0.01f);
        }

        beginTest ("a word is drawn in one design: Greek letters the embedded face has are drawn with the others");
        {
            const auto utf8 = [] (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); };
            // Χαράλαμπος Δήμου: Χ, λ, μ, π and Δ are in the embedded faces, the others are not.
            const auto greek = utf8 ("\xce\xa7\xce\xb1\xcf\x81\xce\xac\xce\xbb\xce\xb1\xce\xbc\xcf\x80\xce\xbf\xcf\x82 "
                                     "\xce\x94\xce\xae\xce\xbc\xce\xbf\xcf\x85");
            // The faces differ in how much Greek they have, so both outcomes are tested: a text
            // drawn wholly by the embedded face, and one left wholly to a face of the system.
            for (auto make : { fonts::montserratRegular, fonts::robotoRegular, fonts::sairaCondensedMedium })
            {
                const auto font = make().withHeight (20.0f);
                juce::Array<int> glyphs;
                juce::Array<float> offsets;
                font.getGlyphPositions (greek, glyphs, offsets);
                // Every letter by the embedded face (Roboto has Greek), or every one by the system's.
                const auto ownFace = fonts::hasOwnGlyph (font, 0x03b1);
                // A glyph number below 1 << 21 counts as the embedded face's own. That range has
                // room for every Unicode character (the highest is 0x10ffff), and the embedded
                // face uses the character itself as the number. In Montserrat, which lacks alpha,
                // even the mu it does have must get a number above the range, or the word would
                // mix two designs.
                for (int i = 0; i < glyphs.size(); ++i)
                    if (greek[i] != ' ' && glyphs[i] != (int) ' ')
                        expect ((glyphs[i] < (1 << 21)) == ownFace,
                                font.getTypefaceName() + ": " + juce::String::charToString (greek[i])
                                    + " in another face");

                // The space before the second word is a whole space, as in Latin text.
                const auto space = font.getStringWidthFloat (" ");
                // The first word has 10 letters, so entry 10 is the space and entry 11 the first
                // letter after it; their distance is the width the space was given. The tenth of
                // tolerance allows for a small difference between the two faces.
                expectGreaterThan (offsets[11] - offsets[10], space * 0.9f);
            }
            // The embedded face still draws a symbol alone and Latin around it.
            expect (fonts::hasOwnGlyph (fonts::montserratRegular(), 0x03bc));
            const auto latin = utf8 ("5 \xce\xbcs");
            juce::Array<int> glyphs;
            juce::Array<float> offsets;
            fonts::montserratRegular().getGlyphPositions (latin, glyphs, offsets);
            // Entry 2 is the mu, after the "5" and the space. Its number is its own character
            // code, so it was drawn by the embedded face although Montserrat lacks other Greek
            // letters.
            expectEquals (glyphs[2], 0x03bc);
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
                // The layout keeps one entry per character: the first carries the whole cluster
                // and the others are filled with the number of a space. The Thai text of three
                // characters gives its cluster followed by two fillers. This keeps the framework's
                // pairing of glyphs and characters intact.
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
            // Without this the inequality above would also hold if the single letter had no
            // outline at all.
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
            // Each pair must give the same picture: on the left the spelling with separate marks,
            // on the right the one with ready-made letters. The first word is split before its
            // last "e" because that letter is a hex digit and would be read as part of the escape
            // before it.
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

// Constructing a UnitTest adds it to JUCE's list of tests, so this object is what makes the class
// known to a runner. Nothing needs to refer to it by name, and removing it would drop the whole
// test without an error.
static FontsTest fontsTest;
} // namespace brvn
