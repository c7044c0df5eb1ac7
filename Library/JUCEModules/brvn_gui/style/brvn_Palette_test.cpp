/*
 * Pins each listed colour of theme and theme_v2 to its exact ARGB number, so that a changed shade
 * fails a test.
 */
namespace brvn
{
class PaletteTest final : public juce::UnitTest
{
public:
    PaletteTest() : juce::UnitTest ("Palette", "brvn_gui") {}

    void runTest() override
    {
        beginTest ("the palette holds its ARGB values");
        {
            // Each pair sets a palette constant beside the number it must hold; the leading ff
            // makes every colour here fully opaque.
            const std::pair<juce::Colour, juce::uint32> table[] = {
                { theme::darkGreyBackground, 0xff3a3a3a },
                { theme::lightGreyBackground, 0xff616161 },
                { theme::whiteBackground, 0xffffffff },
                { theme::offWhiteBackground, 0xffe9e9e9 },
                { theme::slightOffWhiteBackground, 0xfff6f5f6 },
                { theme::offWhiteOutline, 0xffc2c2c2 },
                { theme::darkWindowHighlight, 0xff333333 },
                { theme::lightWindowItemHighlight, 0xffffffff },
                { theme::darkWindowItemHighlight, 0xff484848 },
                { theme::lightTextColour, 0xfff1f2f2 },
                { theme::darkGreyText, 0xff333434 },
                { theme::lightGreyText, 0xff777777 },
                { theme::headerGreyText, 0xffeff0f1 },
                { theme::titleBarBackground, 0xff000000 },
                { theme::accentColour, 0xff8500d1 },
                { theme::darkBlue, 0xff1780c3 },
                { theme::lightGreyButton, 0xffa8a8a8 },
                { theme_v2::mainMenuBg, 0xff272727 },
                { theme_v2::mainMenuFg, 0xffaeaeae },
                { theme_v2::subMenuBg, 0xff1c1c1c },
                { theme_v2::subMenuFgActive, 0xffffffff },
                { theme_v2::subMenuFgPassive, 0xffa1a1a1 },
                { theme_v2::headerBg, 0xffffffff },
                { theme_v2::headerFg, 0xff000000 },
                { theme_v2::lightPurpleBg, 0xfff7eefc },
            };

            // The index is the failure message, so a report names the pair counting from 0: 14 is
            // theme::accentColour.
            int index = 0;
            // Both sides are widened to 64 bits, since a value such as 0xff000000 does not fit a
            // signed 32-bit int.
            for (auto& [colour, argb] : table)
                expectEquals ((juce::int64) colour.getARGB(), (juce::int64) argb, juce::String (index++));
        }
    }
};

// Constructing a UnitTest adds it to JUCE's list of tests, where a runner finds it.
static PaletteTest paletteTest;
} // namespace brvn
