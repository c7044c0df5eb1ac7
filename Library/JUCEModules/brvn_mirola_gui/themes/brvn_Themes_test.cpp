/*
 * Checks the themes by their results: the colours and fonts they hand out, the popup options they
 * build, and the pixels they paint into off-screen images. The two file dialog sections build a
 * FallbackFileDialog and pump the message loop, because its list and its question depend on
 * events; the other sections call theme methods directly. Three sections install a theme as the
 * process-wide default look-and-feel, and must put the default back to nullptr before that theme
 * is destroyed. Pixels are compared exactly where a fill is flat, and by contrast, coverage or
 * loose limits where anti-aliasing blends the edges.
 */
namespace brvn
{
// Has no fields: the helpers are static, and each section builds its own themes and components.
// What sections can still pass to one another is process-wide state, the default look-and-feel and
// the typeface cache, so a section that changes either restores it at its end.
class ThemesTest final : public juce::UnitTest
{
public:
    // The second argument is the category, by which a runner can pick out this module's tests.
    ThemesTest() : juce::UnitTest ("Look-and-feel themes", "brvn_mirola_gui") {}

    // Flattens a font to "name style height", such as "Montserrat Regular 16", so that one string
    // comparison covers the face, the weight and the size. It asks for the resolved typeface, not
    // the name stored in the font, and so shows what would really be drawn. A font without a
    // typeface gives "none" and its height.
    static juce::String describe (const juce::Font& font)
    {
        auto typeface = font.getTypefacePtr();
        return (typeface != nullptr ? typeface->getName() + " " + typeface->getStyle() : juce::String ("none")) + " "
               + juce::String (font.getHeight());
    }

    /** Paints a button background into an image and returns the pixel at (x, y). */
    static juce::Colour backgroundPixel (juce::LookAndFeel& lookAndFeel,
                                         juce::Button& button,
                                         juce::Colour colour,
                                         bool highlighted,
                                         bool down,
                                         int x,
                                         int y)
    {
        // The image starts fully transparent, so the alpha read back is that of the theme's own
        // painting; the checks of disabled and toggled buttons rely on this.
        juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
        juce::Graphics g (image);
        lookAndFeel.drawButtonBackground (g, button, colour, highlighted, down);
        return image.getPixelAt (x, y);
    }

    // Searches for the display interface instead of a concrete list class, so it works whichever
    // kind of list the browser holds. The interface is not itself a Component, which is why the
    // caller casts before asking for the look-and-feel.
    static juce::DirectoryContentsDisplayComponent* findFileList (juce::Component& root)
    {
        return widgetTests::findComponentOfType<juce::DirectoryContentsDisplayComponent> (root);
    }

    void runTest() override
    {
        beginTest ("the file dialog where the system has none: every text reads on its background");
        {
            LightTheme theme;
            // The dialog is given no look-and-feel here, so it takes its colours from the default.
            // The theme is declared first and the dialog lives in an inner block, so the theme
            // outlives everything drawn with it.
            juce::LookAndFeel::setDefaultLookAndFeel (&theme);
            const testing::TemporaryFolder temporary ("dialog-colours");
            temporary.getFolder().getChildFile ("Song with a long name.rin").replaceWithText ("<RIN/>");
            temporary.getFolder().getChildFile ("Second.rin").replaceWithText ("<RIN/>");

            {
                FallbackFileDialog dialog (
                    { FileDialogRequest::Mode::openFiles, "Select RIN Files...", temporary.getFolder(), "*.rin", true },
                    nullptr);
                using Display = juce::DirectoryContentsDisplayComponent;
                using Browser = juce::FileBrowserComponent;
                auto& b = dialog.browser;
                const auto listBackground = b.findColour (juce::ListBox::backgroundColourId);

                // Each entry is a label for the failure message, a text colour and the background
                // it is drawn on. The colours are looked up through the components, so an override
                // set on the browser or on a button counts as well as the theme's value. The
                // buttons use their "off" text colour because they are not toggled.
                const std::tuple<const char*, juce::Colour, juce::Colour> pairs[] = {
                    { "file names", b.findColour (Display::textColourId), listBackground },
                    { "chosen file names",
                      b.findColour (Display::highlightedTextColourId),
                      b.findColour (Display::highlightColourId) },
                    { "folder box",
                      b.findColour (Browser::currentPathBoxTextColourId),
                      b.findColour (Browser::currentPathBoxBackgroundColourId) },
                    { "file-name box",
                      b.findColour (Browser::filenameBoxTextColourId),
                      b.findColour (Browser::filenameBoxBackgroundColourId) },
                    { "open button",
                      dialog.confirmButton.findColour (juce::TextButton::textColourOffId),
                      dialog.confirmButton.findColour (juce::TextButton::buttonColourId) },
                    { "cancel button",
                      dialog.cancelButton.findColour (juce::TextButton::textColourOffId),
                      dialog.cancelButton.findColour (juce::TextButton::buttonColourId) },
                };

                // This compares looked-up colours only. A row painter may use a colour that has no
                // id here, so the rows are also painted and measured below.
                for (const auto& [what, text, background] : pairs)
                    expect (widgetTests::contrast (text, background) >= 4.5,
                            juce::String (what) + ": " + text.toDisplayString (true) + " on "
                                + background.toDisplayString (true));

                // The rows as the list draws them, plain and selected: the name, the size and
                // the date each reach a contrast of 4.5 with the row's background somewhere in
                // their column (the strongest pixel of the ink, anti-aliased edges aside).
                auto* list = findFileList (dialog.browser);
                // A null list is reported here, and the painting below is skipped instead of
                // crashing the whole run.
                expect (list != nullptr, "the dialog has a file list");

                if (list != nullptr)
                {
                    const auto file = temporary.getFolder().getChildFile ("Song with a long name.rin");
                    const int width = 640, height = 40;

                    for (const auto selected : { false, true })
                    {
                        // An opaque image filled with the list's background lets anti-aliased text
                        // blend as it would on screen, so each pixel can be compared directly with
                        // the row's fill.
                        juce::Image row (juce::Image::RGB, width, height, true);
                        {
                            juce::Graphics g (row);
                            g.fillAll (listBackground);
                            // The look-and-feel is taken from the list itself, so the row is
                            // painted by whichever theme the list would really use. The icon is
                            // null and the file is marked as not a directory, which leaves the
                            // three texts to measure.
                            dynamic_cast<juce::Component*> (list)->getLookAndFeel().drawFileBrowserRow (
                                g,
                                width,
                                height,
                                file,
                                file.getFileName(),
                                nullptr,
                                "1.2 KB",
                                "17/12/2026 10:00",
                                false,
                                selected,
                                0,
                                *list);
                        }

                        // Samples x = 638, y = 1. The date column measured below ends at 632, so
                        // this pixel lies clear of the texts and gives the row's own fill,
                        // including the selection colour when the row is selected.
                        const auto background = row.getPixelAt (width - 2, 1);
                        // With a width of 640 the ranges are 32 to 448 for the name, 448 to 504
                        // for the size and 512 to 632 for the date, each end excluded. They must
                        // follow the column layout of drawFileBrowserRow: if its proportions
                        // change, one text could be counted in another's column and hide a
                        // failure.
                        const std::pair<const char*, juce::Range<int>> columns[] = {
                            { "name", { 32, juce::roundToInt (width * 0.7f) } },
                            { "size", { juce::roundToInt (width * 0.7f), juce::roundToInt (width * 0.8f) - 8 } },
                            { "date", { juce::roundToInt (width * 0.8f), width - 8 } },
                        };

                        for (const auto& [what, range] : columns)
                        {
                            // 1.0 is the contrast of a colour with itself, so a column in which
                            // nothing was drawn stays there and fails the check.
                            double strongest = 1.0;

                            for (int x = range.getStart(); x < range.getEnd(); ++x)
                                for (int y = 0; y < height; ++y)
                                    strongest = juce::jmax (strongest,
                                                            widgetTests::contrast (row.getPixelAt (x, y), background));

                            expect (strongest >= 4.5,
                                    juce::String (selected ? "selected row, " : "plain row, ") + what + ": contrast "
                                        + juce::String (strongest, 2));
                        }
                    }
                }

                // A picture for a look (and an OCR pass) at the file names and the buttons.
                dialog.setSize (640, 420);
                // The browser scans its folder on a background thread and the list is refreshed
                // through the message loop, so without this wait the picture could show an empty
                // list.
                testing::pumpFor (600);
                const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                      .getChildFile ("brvn_fallback_file_dialog.png");
                // A FileOutputStream opened on an existing file appends to it. Without the delete,
                // a picture left by an earlier run would stay at the front of the file and be the
                // one shown.
                file.deleteFile();
                juce::FileOutputStream out (file);
                juce::PNGImageFormat().writeImageToStream (dialog.createComponentSnapshot (dialog.getLocalBounds()),
                                                           out);
                logMessage ("Screenshot of the file dialog: " + file.getFullPathName());
            }

            // Comes after the inner block has destroyed the dialog and before the theme leaves
            // scope, so the default never refers to a destroyed theme.
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        }

        beginTest ("the file dialog's \"Replace the file?\" is the program's box: its buttons read on their colours");
        {
            LightTheme theme;
            juce::LookAndFeel::setDefaultLookAndFeel (&theme);
            const testing::TemporaryFolder temporary ("dialog-replace");
            temporary.getFolder().getChildFile ("a.rin").replaceWithText ("<RIN/>");

            {
                FallbackFileDialog dialog (
                    { FileDialogRequest::Mode::saveFile, "Save RIN As...", temporary.getFolder(), "*.rin", false },
                    nullptr);
                dialog.setSize (640, 420);
                // This name already exists in the folder, which is what makes confirm() ask before
                // it accepts the choice.
                dialog.getFileNameBox().setText ("a.rin", false);
                dialog.confirm();

                // Stays null if the question does not appear in time; the expect after the wait
                // then fails and the block that uses the box is skipped.
                juce::AlertWindow* box = nullptr;
                testing::pumpUntil (
                    [&]
                    {
                        auto& modal = *juce::ModalComponentManager::getInstance();

                        // An alert window's component name is its title, so the question can be
                        // told from other modal components. The pointer is captured by reference
                        // and is therefore already set when the wait ends.
                        for (int i = 0; i < modal.getNumModalComponents(); ++i)
                            if (auto* shown = dynamic_cast<juce::AlertWindow*> (modal.getModalComponent (i)))
                                if (shown->getName() == "Replace the file?")
                                    box = shown;

                        return box != nullptr;
                    },
                    3000);
                expect (box != nullptr, "asked");

                if (box != nullptr)
                {
                    // The type shows which look-and-feel built the box: createAlertWindow of the
                    // program's theme, not the framework's own version.
                    expect (dynamic_cast<AlertBox*> (box) != nullptr, "drawn as the program's other boxes");
                    testing::pumpFor (100);
                    // One snapshot serves both the measurements and the saved picture. It covers
                    // the box's local bounds, so a child's bounds can be used directly as pixel
                    // coordinates in it.
                    const auto shot = box->createComponentSnapshot (box->getLocalBounds());
                    juce::StringArray captions;

                    for (auto* child : box->getChildren())
                    {
                        auto* button = dynamic_cast<juce::TextButton*> (child);

                        if (button == nullptr || ! button->isVisible())
                            continue;

                        captions.add (button->getButtonText());

                        // The ink's strongest pixel against the button's own fill, the most
                        // common colour of its area.
                        const auto area = button->getBounds().reduced (2);
                        // Counts how often each colour occurs inside the button. Text covers less
                        // of the area than the fill, so the most frequent colour can stand for the
                        // fill without knowing which colour the theme chose.
                        std::map<juce::uint32, int> counts;

                        for (int x = area.getX(); x < area.getRight(); ++x)
                            for (int y = area.getY(); y < area.getBottom(); ++y)
                                ++counts[shot.getPixelAt (x, y).getARGB()];

                        // Starts from the lowest colour value in the map, and the loop replaces it
                        // only on a strictly higher count. With counts of 5, 40 and 40 in map
                        // order, the second colour wins and the third does not displace it.
                        auto fill = counts.begin()->first;

                        for (const auto& [argb, n] : counts)
                            if (n > counts[fill])
                                fill = argb;

                        double strongest = 1.0;

                        for (int x = area.getX(); x < area.getRight(); ++x)
                            for (int y = area.getY(); y < area.getBottom(); ++y)
                                strongest = juce::jmax (
                                    strongest, widgetTests::contrast (shot.getPixelAt (x, y), juce::Colour (fill)));

                        expect (strongest >= 4.5,
                                button->getButtonText() + ": contrast " + juce::String (strongest, 2) + " on "
                                    + juce::Colour (fill).toDisplayString (true));
                    }

                    // The loop above also passes if it finds no buttons at all, so this makes sure
                    // that both expected ones were measured.
                    expect (captions.contains ("Replace") && captions.contains ("Cancel"),
                            captions.joinIntoString ("|"));

                    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                          .getChildFile ("brvn_fallback_file_dialog_replace.png");
                    file.deleteFile();
                    juce::FileOutputStream out (file);
                    juce::PNGImageFormat().writeImageToStream (shot, out);
                    logMessage ("Screenshot of the replace question: " + file.getFullPathName());

                    // Closes the question while the dialog that asked it still exists. The end of
                    // a modal state is delivered through the message loop, so the short pump lets
                    // it finish before the dialog is destroyed.
                    box->exitModalState (0);
                    testing::pumpFor (50);
                }
            }

            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        }

        beginTest ("a label under the light theme is drawn in the embedded Montserrat, whatever its own font");
        {
            LightTheme theme;
            juce::LookAndFeel::setDefaultLookAndFeel (&theme);
            // Resolved typefaces are cached for the whole process. Clearing the cache makes the
            // lookups below go through this theme, and clearing it again at the end keeps its
            // faces out of later tests.
            juce::Typeface::clearTypefaceCache();

            Label label ("Name", false, false);
            // A face and a height unlike the theme's: if the label's own font were used, the
            // description would end in 30 instead of 16.
            label.setFont (juce::Font ("DejaVu Serif", 30.0f, juce::Font::plain));
            label.setLookAndFeel (&theme);

            const auto font = theme.getLabelFont (label);
            expectEquals (describe (font), juce::String ("Montserrat Regular 16"));

            // The labels inside these two widgets get SemiBold 20 where a plain label gets Regular
            // 16, so getLabelFont has to tell them apart by the label it is given.
            LightMenuToggleButton menuButton ("Menu");
            expectEquals (describe (theme.getLabelFont (*menuButton.label)), juce::String ("Montserrat SemiBold 20"));
            SvgWithLabel link ("Add Studio", iconData::PlusButton_svg, {}, {}, 30);
            expectEquals (describe (theme.getLabelFont (link.label)), juce::String ("Montserrat SemiBold 20"));

            // A font made only by name resolves to the embedded face through the default theme.
            const juce::Font byName (juce::Font::getDefaultSansSerifFontName(), 15.0f, juce::Font::bold);
            expectEquals (byName.getTypefacePtr()->getName(), juce::String ("Montserrat"));
            expectEquals (byName.getTypefacePtr()->getStyle(), juce::String ("Bold"));

            label.setLookAndFeel (nullptr);
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
            juce::Typeface::clearTypefaceCache();
        }

        beginTest ("text button fonts follow the light theme's rules");
        {
            LightTheme theme;
            juce::TextButton plain ("Plain");
            PrimaryActionButton coloured ("Create");
            LightToggleButton toggle ("Toggle");
            juce::AlertWindow box ("Title", "Message", juce::MessageBoxIconType::NoIcon);
            PrimaryActionButton inAlert ("OK");
            // Being a child of the alert window is what matters here, so the button is added
            // without being made visible.
            box.addChildComponent (inAlert);

            // All four calls pass the height 30, so the differences come from the button's kind
            // and place. The same PrimaryActionButton class gives OSP-DIN 20 on its own and Roboto
            // Bold 18 inside an alert window.
            expectEquals (describe (theme.getTextButtonFont (plain, 30)), juce::String ("Montserrat Regular 14"));
            expectEquals (describe (theme.getTextButtonFont (coloured, 30)), juce::String ("OSP-DIN DIN 20"));
            expectEquals (describe (theme.getTextButtonFont (toggle, 30)), juce::String ("Montserrat SemiBold 14"));
            expectEquals (describe (theme.getTextButtonFont (inAlert, 30)), juce::String ("Roboto Bold 18"));

            expectEquals (describe (theme.getAlertWindowTitleFont()), juce::String ("Roboto Bold 21"));
            expectEquals (describe (theme.getAlertWindowMessageFont()), juce::String ("Roboto Regular 18"));
            expectEquals (theme.getPopupMenuFont().getTypefacePtr()->getName(), juce::String ("Montserrat"));

            DarkTheme dark;
            juce::Label anyLabel;
            // The button that gets OSP-DIN 20 from the light theme gets the plain menu face at 18
            // here: the dark theme does not share that rule.
            expectEquals (describe (dark.getTextButtonFont (coloured, 30)), juce::String ("Montserrat Regular 18"));
            expectEquals (describe (dark.getLabelFont (anyLabel)), juce::String ("Montserrat SemiBold 20"));
        }

        beginTest ("the themes set their colours over the framework's");
        {
            LightTheme light;
            LightThemeNoOverlay noOverlay;
            DarkTheme dark;

            // Refers to the theme instead of copying it, since look-and-feels cannot be copied;
            // the three themes above must outlive the table.
            struct Case
            {
                juce::LookAndFeel& lookAndFeel;
                int id;
                juce::Colour expected;
            };

            // The label background appears for both light themes because LightThemeNoOverlay
            // derives from LightTheme and must replace the white it inherits with transparency.
            const Case cases[] = {
                { light, juce::AlertWindow::outlineColourId, juce::Colour (0xff343434) },
                { light, juce::ProgressBar::foregroundColourId, theme::accentColour },
                { light, juce::TextButton::buttonColourId, theme_v2::subMenuBg },
                { light, juce::PopupMenu::highlightedTextColourId, theme::lightTextColour },
                { light, juce::Label::backgroundColourId, theme::whiteBackground },
                { light, juce::TableHeaderComponent::outlineColourId, juce::Colours::transparentBlack },
                { noOverlay, juce::Label::backgroundColourId, juce::Colours::transparentBlack },
                { noOverlay, juce::ScrollBar::thumbColourId, theme::accentColour },
                { dark, juce::TextButton::buttonOnColourId, theme::darkWindowItemHighlight },
                { dark, juce::Label::textColourId, theme::headerGreyText },
                { dark, juce::ListBox::backgroundColourId, theme::darkGreyText },
            };

            for (auto& c : cases)
                expect (c.lookAndFeel.findColour (c.id) == c.expected, juce::String::toHexString (c.id));
        }

        beginTest ("button backgrounds: disabled half as opaque, focus more saturated, toggles pale under no-overlay");
        {
            LightTheme light;
            LightThemeNoOverlay noOverlay;
            juce::TextButton button ("B");
            button.setSize (40, 20);
            const juce::Colour base (0xff8040c0);

            // The button is not on screen and so has no keyboard focus, which selects the 0.9
            // saturation. The pixel is taken at the centre, away from any outline. An opaque
            // colour survives the image's premultiplied storage unchanged, so exact equality is
            // possible.
            const auto normal = backgroundPixel (light, button, base, false, false, 20, 10);
            expect (normal == base.withMultipliedSaturation (0.9f), normal.toDisplayString (true));

            button.setEnabled (false);
            const auto disabled = backgroundPixel (light, button, base, false, false, 20, 10);
            // 255 times 0.5 is 127.5, which rounds to 128. Only the alpha is compared, since
            // premultiplied storage can shift the other channels of a translucent pixel slightly.
            expectEquals ((int) disabled.getAlpha(), 128, "disabled fill is half as opaque");
            button.setEnabled (true);

            const auto hovered = backgroundPixel (light, button, base, true, false, 20, 10);
            expect (hovered != normal, "hover shading shows");

            button.setToggleState (true, juce::dontSendNotification);
            const auto paleHovered = backgroundPixel (noOverlay, button, base, true, false, 20, 10);
            const auto pale = backgroundPixel (noOverlay, button, base, false, false, 20, 10);
            expect (pale == paleHovered, "hover does not change the toggled fill");
            // The expected alpha is computed from the accent colour itself, so the check still
            // holds if the accent's own alpha changes.
            expectEquals ((int) pale.getAlpha(), (int) theme::accentColour.withMultipliedAlpha (0.25f).getAlpha());
        }

        beginTest ("a pressed dark button frames itself in the accent only where its fill is translucent");
        {
            DarkTheme dark;
            juce::TextButton button ("B");
            button.setSize (40, 20);

            // The two fills differ only in alpha, 0xff against 0x00, so a difference between the
            // results comes from the translucency rule. The pixel at x = 0, halfway down, is on
            // the left edge, where a frame would run.
            const auto opaqueEdge = backgroundPixel (dark, button, juce::Colour (0xff272727), false, true, 0, 10);
            const auto translucentEdge = backgroundPixel (dark, button, juce::Colour (0x00272727), false, true, 0, 10);

            expect (opaqueEdge.getRed() < 0x80 && opaqueEdge.getBlue() < 0x80, opaqueEdge.toDisplayString (true));
            expect (translucentEdge.getBlue() > 0x60 && translucentEdge.getGreen() < 0x30,
                    "the accent frame shows: " + translucentEdge.toDisplayString (true));
        }

        beginTest ("an unticked tick box is outlined 1 pixel thick, a ticked one 2 pixels, in the outline colour");
        {
            LightTheme light;
            juce::ToggleButton toggle ("Tick");
            // Opaque black makes the alpha of each pixel equal to the share of it that the outline
            // covers, which the sum below depends on.
            toggle.setColour (juce::ToggleButton::tickDisabledColourId, juce::Colours::black);

            // Adds up coverage from x = 7 to 12 around the box's left edge at x = 10. A 1-pixel
            // line centred there covers half of two pixels, 0.5 + 0.5 = 1, and a line shifted
            // slightly still sums to its thickness. The scan stops before x = 13, where fillTick's
            // 3-pixel inset would let the tick begin.
            auto inkAcrossLeftEdge = [&] (bool ticked)
            {
                juce::Image image (juce::Image::ARGB, 40, 40, true);
                juce::Graphics g (image);
                light.drawTickBox (g, toggle, 10.0f, 10.0f, 20.0f, 20.0f, ticked, true, false, false);

                float ink = 0.0f; // summed coverage across the left edge, at mid-height
                for (int x = 7; x < 13; ++x)
                    ink += image.getPixelAt (x, 20).getFloatAlpha();
                return ink;
            };

            expectWithinAbsoluteError (inkAcrossLeftEdge (false), 1.0f, 0.2f);
            expectWithinAbsoluteError (inkAcrossLeftEdge (true), 2.0f, 0.2f);
        }

        beginTest ("a sorted table column shows an upward or downward triangle; an unsorted one none");
        {
            LightTheme light;
            juce::TableHeaderComponent header;

            // The column name is empty so that no text adds to the count. Pixels with any alpha
            // are counted over 20 rows, 0 to 19 for the upper half and 20 to 39 for the lower,
            // which makes the halves comparable.
            auto arrowInk = [&] (int flags, bool upperHalf)
            {
                juce::Image image (juce::Image::ARGB, 200, 40, true);
                juce::Graphics g (image);
                light.drawTableHeaderColumn (g, header, {}, 1, 200, 40, false, false, flags);

                int ink = 0; // the arrow's strip: 20 pixels at the right of the text area
                for (int y = upperHalf ? 0 : 20; y < (upperHalf ? 20 : 40); ++y)
                    for (int x = 176; x < 196; ++x)
                        ink += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
                return ink;
            };

            const auto forwards = juce::TableHeaderComponent::sortedForwards;
            const auto backwards = juce::TableHeaderComponent::sortedBackwards;

            // Forwards the apex points up, so the upper half holds the narrow tip and less ink.
            expectGreaterThan (arrowInk (forwards, false), arrowInk (forwards, true));
            expectGreaterThan (arrowInk (backwards, true), arrowInk (backwards, false));
            // Also shows that the strip holds nothing else, such as a fill or a separator, so the
            // counts above belong to the triangle alone.
            expectEquals (arrowInk (0, true) + arrowInk (0, false), 0);
        }

        beginTest ("a combo box more than 300 pixels high opens its list as if 300 high");
        {
            LightTheme light;
            juce::Component window;
            juce::ComboBox box;
            juce::Label label;
            window.setBounds (0, 0, 400, 800);
            window.addAndMakeVisible (box);
            label.setSize (100, 24);

            // One height above the limit and one below it: 500 is cut to 300, and 200 passes
            // unchanged. The minimum width follows the box's 120 and the item height the label's
            // 24 in both cases.
            for (auto [height, expected] : { std::pair<int, int> { 500, 300 }, { 200, 200 } })
            {
                box.setBounds (10, 10, 120, height);
                const auto options = light.getOptionsForComboBoxPopupMenu (box, label);
                expectEquals (options.getTargetScreenArea().getHeight(), expected);
                expectEquals (options.getMinimumWidth(), 120);
                expectEquals (options.getStandardItemHeight(), 24);
            }
        }
    }
};

// Constructing a UnitTest adds it to the framework's list of tests, so this object is what makes
// the runner find the class.
static ThemesTest themesTest;
} // namespace brvn
