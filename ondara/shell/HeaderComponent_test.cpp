/*
 * Checks the header bar by building real HeaderComponent objects without a window and reading the
 * bounds, texts and pixels of their children. The blocks run in order on the calling thread and
 * share a theme and a command manager, but each builds its own header, so no layout or picture
 * carries over. The picture blocks write small PNG files, hand them to setProfileImage and look at
 * the image the button then holds or draws. The theme is the process-wide default while the blocks
 * run and must be withdrawn before it goes out of scope.
 */
#include "HeaderComponent.h"
#include <brvn_data_structures/testing/brvn_TestSupport.h>
#include <brvn_gui/testing/brvn_WidgetTestSupport.h>

namespace ondara::testing
{
class HeaderComponentTest final : public juce::UnitTest
{
public:
    // The second argument is the category, by which a JUCE test runner can pick out a group of
    // tests.
    HeaderComponentTest() : juce::UnitTest ("Header", "ondara") {}

    void runTest() override
    {
        // Tested before anything else is touched, because the run replaces the default
        // look-and-feel and ends by clearing it, which would strip a running program of its own.
        if (juce::JUCEApplicationBase::getInstance() != nullptr)
        {
            logMessage ("Skipped inside the running program: it owns the look-and-feel and its instance channel.");
            return;
        }

        // Declared ahead of the headers so that it outlives them: they draw with it, and JUCE does
        // not take ownership of the default look-and-feel.
        brvn::LightTheme theme;
        juce::LookAndFeel::setDefaultLookAndFeel (&theme);
        juce::ApplicationCommandManager commands;

        beginTest ("the layout puts the title left and the name, Logout and picture right");
        {
            HeaderComponent header (commands);
            header.setSize (1000, 60);
            // The title runs from 20 to the right edge (20 + 980 = 1000), so it lies across the
            // area of the name, Logout and the picture.
            expect (header.titleLabel.getBounds() == juce::Rectangle<int> (20, 0, 980, 60));
            // The picture is 82 wide with a margin of 4: 1000 - 4 - 82 = 914 for the left edge,
            // and 60 - 2 * 4 = 52 for the height. The name and Logout both end 4 px before it, at
            // 910.
            expect (header.profileImageButton.getBounds() == juce::Rectangle<int> (914, 4, 82, 52));
            expect (header.nameLabel.getBounds() == juce::Rectangle<int> (0, 10, 910, 20));
            expect (header.logoutButton.getBounds() == juce::Rectangle<int> (780, 30, 130, 20));
            expectEquals (header.titleLabel.getText(), juce::String ("Entries"));
            expect (! header.badgeLabel.isVisible());

            // Narrower than the picture and its margins need: 70 - 2 * 4 = 62 is left for the
            // picture instead of 82, and nothing remains to its left for the name or Logout.
            header.setSize (70, 60);
            expect (header.profileImageButton.getBounds() == juce::Rectangle<int> (4, 4, 62, 52),
                    "the picture takes it all");
            expectEquals (header.nameLabel.getWidth(), 0);
            expectEquals (header.logoutButton.getWidth(), 0);
        }

        beginTest ("the badge follows the end of the title and hides again");
        {
            HeaderComponent header (commands);
            header.setSize (1000, 60);
            header.titleLabel.setText ("Exports", juce::dontSendNotification);
            header.badgeLabel.setText ("Beta", juce::dontSendNotification);
            header.badgeLabel.setVisible (true);
            // The size has not changed since setSize, so JUCE sends no resize; the new text and
            // the visible badge take effect only through this call.
            header.resized();

            // The expected width is worked out here from the font itself and rounded up to whole
            // pixels, as a fraction of a pixel still takes up a column.
            const auto titleWidth =
                (int) std::ceil (brvn::fonts::montserratSemiBold().withHeight (20.0f).getStringWidthFloat ("Exports"));
            // The label's own font gives a narrower result, so a badge placed by that measure
            // would fail the next check.
            expect (titleWidth > header.titleLabel.getFont().getStringWidth ("Exports"),
                    "measured in the header's 20 px font");
            // The title starts at 20 and the badge follows 10 px after the measured text, so a
            // title 80 px wide would put it at 110.
            expectEquals (header.badgeLabel.getX(), titleWidth + 30);
            expectEquals (header.badgeLabel.getY(), 5);
            expect (brvn::widgetTests::contrast (header.badgeLabel.findColour (juce::Label::textColourId),
                                                 brvn::theme::lightGreyBackground)
                        >= 4.5,
                    "the badge reads on the header's grey");
            // The same theme object answers 16 for the badge and 20 for the title, so the choice
            // of font depends on the label passed in.
            expectEquals (header.headerTheme.getLabelFont (header.badgeLabel).getHeight(), 16.0f);
            expectEquals (header.headerTheme.getLabelFont (header.titleLabel).getHeight(), 20.0f);
            expectEquals (header.headerTheme.getLabelFont (header.titleLabel).getTypefaceName(),
                          brvn::fonts::montserratSemiBold().getTypefaceName());

            expectEquals (header.badgeLabel.getWidth(), header.badgeLabel.getTextWidth() + 10, "as wide as its text");

            // Logout and the picture take their clicks beside the badge, at any width; where
            // the title leaves no room before "Logout", the badge is left out, not laid over it.
            header.setVisible (true);
            for (const auto& [width, title] : { std::pair { 1000, "Exports" },
                                                std::pair { 420, "Exports" },
                                                std::pair { 420, "Label-style Personnel Spreadsheet" } })
            {
                header.titleLabel.setText (title, juce::dontSendNotification);
                header.setSize (width, 60);
                // Needed because setSize does nothing when the size stays the same, as between the
                // two cases at 420 px, where just the title changes.
                header.resized();
                const auto where = juce::String (width) + " px, " + title;

                // The lookup returns the frontmost child that accepts the point. The title's
                // bounds cover both controls, so a label that took clicks in front of them would
                // be found instead.
                for (auto* control :
                     std::initializer_list<juce::Component*> { &header.logoutButton, &header.profileImageButton })
                    expect (header.getComponentAt (control->getBounds().getCentre()) == control, where);

                expect (header.badgeLabel.getRight() <= header.logoutButton.getX(), where);
                // A badge is either left out with width 0 or at least 40 px wide, so a sliver too
                // narrow to read counts as a failure.
                expect (header.badgeLabel.getWidth() == 0 || header.badgeLabel.getWidth() >= 40, where);
            }

            header.badgeLabel.setVisible (false);
            header.setSize (1000, 60);
            header.resized();
            // The same bounds as in the first block, although the title is now a longer one and
            // the header has been narrow in between.
            expect (header.titleLabel.getBounds() == juce::Rectangle<int> (20, 0, 980, 60),
                    "the title keeps its place");
        }

        beginTest ("a picture that cannot be read or decoded is logged and the shown pictures stay");
        {
            const brvn::testing::TemporaryFolder folder;
            // At 8 px wide the picture cannot be mistaken for the default one, which is 59 wide.
            auto picture = juce::Image (juce::Image::ARGB, 8, 8, true);
            picture.clear (picture.getBounds(), juce::Colours::red);

            const auto png = folder.getChildFile ("me.png");
            {
                // The stream lives in its own scope so that it is flushed and closed before the
                // file is copied and read.
                juce::FileOutputStream out (png);
                juce::PNGImageFormat().writeImageToStream (picture, out);
            }
            const auto renamed = folder.getChildFile ("me.picture"); // content decides
            png.copyFileTo (renamed);
            const auto broken = folder.getChildFile ("broken.png");
            broken.replaceWithText ("not a picture");
            // A PNG cut off in its pixel data, as a disk or an earlier download can leave one.
            const auto cutOff = folder.getChildFile ("cut-off.png");
            {
                auto large = juce::Image (juce::Image::RGB, 300, 300, true);
                // Noise hardly compresses, so the encoded file is large and its middle falls well
                // inside the pixel data. The fixed seed gives the same bytes on each run.
                juce::Random random (7);

                for (int y = 0; y < 300; ++y)
                    for (int x = 0; x < 300; ++x)
                        large.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt()));

                juce::MemoryOutputStream whole;
                juce::PNGImageFormat().writeImageToStream (large, whole);
                // The first half keeps the PNG signature and header, so the file is still
                // recognised as a PNG and the failure comes later, while its pixels are decoded.
                cutOff.replaceWithData (whole.getData(), whole.getDataSize() / 2);
            }

            HeaderComponent header (commands);
            // Sampled before any picture is set, to compare with after the reset below; 29 is the
            // middle of 59 pixels.
            const auto defaultPixel = header.profileImageButton.getNormalImage().getPixelAt (29, 29);

            for (const auto& file : { png, renamed })
            {
                // Back to the default first, otherwise the red left by the previous file would let
                // a failed load pass.
                header.setProfileImage ({});
                header.setProfileImage (file);
                expect (header.profileImageButton.getNormalImage().getPixelAt (4, 4) == juce::Colours::red,
                        file.getFileName());
                expectEquals (header.profileImageButton.getNormalImage().getWidth(), 8);
            }

            // Keeps the logged messages in order, so that a line can be matched to the file that
            // caused it.
            struct Capture : juce::Logger
            {
                void logMessage (const juce::String& message) override { lines.add (message); }
                juce::StringArray lines;
            } capture;
            // JUCE holds the current logger as a plain pointer, so the earlier one is put back
            // before the capture goes out of scope. That also comes before the checks, whose
            // failures a test runner reports through the current logger by default.
            auto* previous = juce::Logger::getCurrentLogger();
            juce::Logger::setCurrentLogger (&capture);

            for (const auto& file : { folder.getChildFile ("missing.png"), broken, cutOff })
                header.setProfileImage (file);

            juce::Logger::setCurrentLogger (previous);

            // One message for each file, in the order of the loop: 0 for the missing one, 1 for
            // the text file, 2 for the cut-off PNG.
            expectEquals (capture.lines.size(), 3);
            expect (capture.lines[1].startsWith ("[ERROR] Image decode failure\n\tAn unsupported image type"));
            expect (capture.lines[1].endsWith ("\tImage file: " + broken.getFullPathName()));
            expect (capture.lines[2].endsWith ("\tImage file: " + cutOff.getFullPathName()));
            // Red comes from the last good load, the renamed file, and has outlasted three
            // failures in a row.
            expect (header.profileImageButton.getNormalImage().getPixelAt (4, 4) == juce::Colours::red,
                    "the picture stays");

            // An empty File asks for the default picture and is not treated as a file that failed
            // to load.
            header.setProfileImage ({});
            expect (header.profileImageButton.getNormalImage().getPixelAt (29, 29) == defaultPixel,
                    "back to the default");
            expectEquals (header.profileImageButton.getNormalImage().getWidth(), 59);
        }

        beginTest ("the round picture is drawn inside its circle only");
        {
            HeaderComponent header (commands);
            header.setSize (300, 90);
            auto picture = juce::Image (juce::Image::ARGB, 10, 10, true);
            picture.clear (picture.getBounds(), juce::Colours::blue);
            const juce::TemporaryFile file (".png");
            {
                juce::FileOutputStream out (file.getFile());
                juce::PNGImageFormat().writeImageToStream (picture, out);
            }
            header.setProfileImage (file.getFile());

            // The snapshot paints the button into an image off screen, so no window is needed.
            const auto shot =
                header.profileImageButton.createComponentSnapshot (header.profileImageButton.getLocalBounds());
            const auto centre = shot.getBounds().getCentre();
            expect (shot.getPixelAt (centre.x, centre.y).getBlue() > 200, "the centre shows the picture");
            // A corner left unpainted has alpha 0, and one painted in another colour has little
            // blue; either will do. The limits of 200 and 100 leave room for smoothing when the
            // picture is scaled.
            expect (shot.getPixelAt (0, 0).getBlue() < 100 || shot.getPixelAt (0, 0).getAlpha() == 0,
                    "the corner does not");
        }

        // The headers went with their blocks, and the theme still exists here, so nothing is left
        // pointing at it.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }
};

// Constructing the object adds it to JUCE's list of unit tests, which is how a runner finds it.
static HeaderComponentTest headerComponentTest;
} // namespace ondara::testing
