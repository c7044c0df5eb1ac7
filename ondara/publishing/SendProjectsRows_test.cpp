/*
 * Draws the icons of one recording row and one release row into small images and compares them,
 * pixel by pixel, with the two SVGs drawn the same way, so a swapped or wrong icon fails.
 */
#include "SendProjectsComponent.h"

/** The Send lists mark recordings and releases with the icons Indie Upload and the published
    entries give them: the sound wave for a recording, the record for a release. */
class SendProjectsRowsTest final : public juce::UnitTest
{
public:
    SendProjectsRowsTest() : juce::UnitTest ("Cloud Projects Send rows", "ondara") {}

    // The image starts fully transparent, so pixels the icon leaves untouched are equal in two
    // drawings.
    static juce::Image drawn (juce::Drawable& icon)
    {
        juce::Image image (juce::Image::ARGB, 48, 48, true);
        juce::Graphics g (image);
        icon.drawWithin (g, { 0.0f, 0.0f, 48.0f, 48.0f }, juce::RectanglePlacement::centred, 1.0f);
        return image;
    }

    static bool sameImage (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    }

    void runTest() override
    {
        beginTest ("a recording row shows the sound wave, a release row the record");
        {
            const auto wave = drawn (*brvn::SvgButton::createDrawableFromSvg (brvn::iconData::SoundWave_svg));
            const auto record = drawn (*brvn::SvgButton::createDrawableFromSvg (brvn::iconData::Album_svg));
            // The two references must differ first; if they looked alike, the checks below would
            // pass even with the icons swapped.
            expect (! sameImage (wave, record));

            SendRecordingTableRow recording ("Song", false);
            SendAlbumTableRow release ("Album", true);
            expect (sameImage (drawn (*recording.icon), wave), "the recording's icon");
            expect (sameImage (drawn (*release.icon), record), "the release's icon");
        }
    }
};

// Constructing this static object registers the test with JUCE's list of unit tests.
static SendProjectsRowsTest sendProjectsRowsTest;
