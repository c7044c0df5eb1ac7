/*
 * Builds a small page of the library's widgets on the desktop, opens a message box over it and
 * judges the result by its pixels. The page is snapshotted once plain and once dimmed, the box's
 * own snapshot is pasted into the dimmed one, and brightness and colour counts then stand for what
 * a user would see. The page's dimmed flag ties the parts together: the box's overlay calls set
 * and clear it, painting reads it, and the last step waits for it to clear. The theme has to be
 * the default look and feel before the page is built, and is withdrawn again at the end.
 */
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace brvn
{
/** Renders a page built of the library's widgets, with a message box over it, and checks that
    the picture is what a user would see: a dimmed page, a white box with its text and buttons. */
class PageScreenshotTest final : public juce::UnitTest
{
public:
    PageScreenshotTest() : juce::UnitTest ("Page screenshot", "brvn_mirola_gui") {}

    // The box reports to the page through OverlayTarget, so the page darkens itself and the test
    // can watch dimmed to learn when the box has gone.
    struct Page : public juce::Component, public AlertWindow::OverlayTarget
    {
        Page()
        {
            title.setText ("Recording details", juce::dontSendNotification);
            for (auto* c : std::initializer_list<juce::Component*> {
                     &title, &required, &menu, &navigation, &create, &cancel, &yesNo, &remove, &add, &help })
                addAndMakeVisible (c);

            menu.setToggleState (true, juce::dontSendNotification);
            menu.showNotificationDot = true;
            navigation.setToggleState (true, juce::dontSendNotification);
            navigation.setColour (juce::TextButton::buttonColourId, theme_v2::mainMenuBg);
            // The group picks this up through the message loop, not at once, which is why the test
            // pumps messages before its first snapshot.
            yesNo.value = "Yes";
            // A change of size calls resized() straight away, so this one call also places the
            // children added above.
            setSize (800, 480);
        }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::white); }

        // Runs after the children have painted, so the shade covers the widgets too; in paint() it
        // would lie beneath them.
        void paintOverChildren (juce::Graphics& g) override
        {
            // Alpha 0xcc is 204 of 255, or 80 percent black: white comes out near 255 * 0.2 = 51,
            // below the limit of 60 tested later.
            if (dimmed)
                g.fillAll (juce::Colour (0xcc000000));
        }

        void resized() override
        {
            navigation.setBounds (0, 0, 250, 50);
            menu.setBounds (0, 60, 250, 40);
            title.setBounds (280, 20, 300, 30);
            required.setBounds (280, 60, 300, 30);
            yesNo.setBounds (280, 100, 200, 30);
            create.setBounds (280, 150, 120, 40);
            cancel.setBounds (410, 150, 120, 40);
            remove.setBounds (280, 210, 23, 23);
            add.setBounds (320, 210, 30, 30);
            help.setBounds (370, 210, 30, 30);
        }

        void showOverlay() override
        {
            dimmed = true;
            repaint();
        }
        void hideOverlay() override
        {
            dimmed = false;
            repaint();
        }

        Label title;
        Label required { "Main artist", true, false };
        LightMenuToggleButton menu { "Participants" };
        DarkNavigationButton navigation { "Exports", true, "Beta" };
        PrimaryActionButton create { "Create" };
        SecondaryActionButton cancel { "Cancel" };
        ToggleButtonGroup yesNo { { "Yes", "No" } };
        SvgButton remove { iconData::XDark_svg, iconData::XDarkOver_svg, iconData::XDarkDown_svg };
        SvgButton add { iconData::PlusButton_svg, iconData::PlusButtonOver_svg, iconData::PlusButtonDown_svg };
        SvgButton help { iconData::HelpIcon_svg, iconData::HelpIconOver_svg };
        bool dimmed = false;
    };

    // Mean of the three channels, 0 to 255, with alpha ignored.
    static int brightness (juce::Colour c) { return (c.getRed() + c.getGreen() + c.getBlue()) / 3; }

    void runTest() override
    {
        // Declared before the page so that it is destroyed after it; the widgets use it until
        // then.
        LightTheme theme;
        juce::LookAndFeel::setDefaultLookAndFeel (&theme);
        // Typefaces cached under an earlier look and feel would be handed out again without asking
        // this theme, so the cache is emptied once the theme is in place.
        juce::Typeface::clearTypefaceCache();

        Page page;
        // Being on the desktop gives the page a screen position, against which the box is placed
        // and measured below.
        page.addToDesktop (0);
        page.setVisible (true);

        beginTest ("a message over a dimmed page renders with the embedded fonts");
        {
            // Comparing typeface names catches a silent fallback to a system font, which would
            // still draw readable text.
            expectEquals (theme.getLabelFont (page.title).getTypefacePtr()->getName(), juce::String ("Montserrat"));
            expectEquals (theme.getAlertWindowTitleFont().getTypefacePtr()->getName(), juce::String ("Roboto"));
            expectEquals (theme.getTextButtonFont (page.create, 40).getTypefacePtr()->getName(),
                          juce::String ("OSP-DIN"));

            brvn::testing::pumpFor (30); // the group hears of its value
            juce::Image undimmed = page.createComponentSnapshot (page.getLocalBounds());

            AlertWindow::alert (
                { "Upload complete", "Your recordings have been published.", "", "", "" }, &page.create, &page.create);
            // Index 0 is the frontmost modal component. The cast gives null both when nothing is
            // modal and when something other than an AlertBox is.
            auto* box = dynamic_cast<AlertBox*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));
            expect (box != nullptr);
            if (box == nullptr)
                return;

            // Fixes the box at (200, 120) within the page, so the sampled areas don't depend on
            // where it opened.
            box->setTopLeftPosition (page.getScreenPosition() + juce::Point<int> (200, 120));

            juce::Image shot = page.createComponentSnapshot (page.getLocalBounds());
            // Turns screen coordinates into page coordinates, which are also the pixel coordinates
            // of the snapshot.
            const auto boxArea = box->getScreenBounds() - page.getScreenPosition();
            {
                // The inner scope ends the drawing context before the image is encoded and its
                // pixels are read.
                juce::Graphics g (shot);
                g.drawImageAt (box->createComponentSnapshot (box->getLocalBounds()), boxArea.getX(), boxArea.getY());
            }

            for (auto [fileName, image] : { std::pair<const char*, juce::Image*> { "brvn_page_screenshot.png", &shot },
                                            { "brvn_page_screenshot_undimmed.png", &undimmed } })
            {
                const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (fileName);
                // FileOutputStream appends to an existing file, so a picture left by an earlier
                // run has to go first.
                file.deleteFile();
                juce::FileOutputStream out (file);
                if (out.openedOk() && juce::PNGImageFormat().writeImageToStream (*image, out))
                    logMessage ("screenshot: " + file.getFullPathName());
            }

            // The page outside the box is dimmed; undimmed it was white there.
            const juce::Point<int> outside (700, 440);
            // This point lies clear of the widgets, which end at x 580 and y 240, so it shows the
            // bare page background.
            expectGreaterThan (brightness (undimmed.getPixelAt (outside.x, outside.y)), 240);
            expectLessThan (brightness (shot.getPixelAt (outside.x, outside.y)), 60);

            // The box is white with dark text, and its accent button sits in its lower right corner.
            int whitePixels = 0, inkPixels = 0, accentPixels = 0;
            for (int y = boxArea.getY(); y < boxArea.getBottom(); ++y)
            {
                for (int x = boxArea.getX(); x < boxArea.getRight(); ++x)
                {
                    const auto pixel = shot.getPixelAt (x, y);
                    if (brightness (pixel) > 245)
                        ++whitePixels;
                    else if (brightness (pixel) < 90 && pixel.getSaturation() < 0.2f)
                        ++inkPixels;
                    // Tested apart from the two bands above but never overlapping them: such a
                    // pixel has a mean between 94 and 183, too bright for ink and too dark for
                    // white.
                    if (pixel.getBlue() > 180 && pixel.getGreen() < 40 && pixel.getRed() > 100)
                        ++accentPixels;
                }
            }

            const auto area = boxArea.getWidth() * boxArea.getHeight();
            expectGreaterThan (whitePixels, area / 2, "the box is white");
            expectGreaterThan (inkPixels, 200, "its title and message are drawn");
            expectGreaterThan (accentPixels, 1500, "its button is accent-filled");

            juce::Component::unfocusAllComponents();
            static_cast<juce::Component*> (box)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
            // Escape has to travel the whole way back to hideOverlay(), so messages are pumped
            // until the page is bright again.
            expect (brvn::testing::pumpUntil ([&page] { return ! page.dimmed; }));
        }

        page.removeFromDesktop();
        // The theme is a local object, so it must stop being the default before it goes out of
        // scope, and the typefaces cached through it are dropped as well.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }
};

// The juce::UnitTest constructor enters the object in the global list of tests, so this static
// instance is what makes the test run.
static PageScreenshotTest pageScreenshotTest;
} // namespace brvn
