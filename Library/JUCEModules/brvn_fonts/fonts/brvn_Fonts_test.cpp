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
    }
};

static FontsTest fontsTest;
} // namespace brvn
