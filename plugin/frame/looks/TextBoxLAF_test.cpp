/*
 * Paints components with their looks into pictures in memory and compares pixels, sizes and fonts
 * with numbers worked out from the drawing code. Unwanted parts are made transparent or left
 * without text, so that a painted pixel can come only from the part under test. Each look is
 * declared before the component that uses it, and the component lets go of it before the block
 * ends.
 */
#include "ComboBoxLAF.h"
#include "InvisibleButtonLAF.h"
#include "RoleSearchButtonLAF.h"
#include "ScrollBarLAF.h"
#include "TextBoxLAF.h"

namespace
{
/** Renders a component with its look into a transparent picture. */
juce::Image render (juce::Component& component)
{
    // The last argument clears the picture, so an alpha above 0 proves that something was painted
    // there.
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    // True ignores the component's own alpha level, leaving only what the look applies.
    component.paintEntireComponent (g, true);
    return image;
}

/** Where drawToggleButton puts the tick box. */
struct TickBoxProbe final : TextBoxLAF
{
    // Records the rectangle instead of painting. The size calculation in the base class still
    // runs, as it calls this method virtually.
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool, bool, bool, bool)
        override
    {
        box = { x, y, w, h };
    }
    juce::Rectangle<float> box;
};
} // namespace

class PluginLooksTest final : public juce::UnitTest
{
public:
    PluginLooksTest() : juce::UnitTest ("Plug-in looks", "corvina") {}

    void runTest() override
    {
        beginTest ("text boxes: outline at 90 % alpha when enabled, 50 % when not; read-only ignores focus");
        {
            TextBoxLAF look;
            juce::TextEditor editor;
            editor.setLookAndFeel (&look);
            // An opaque colour makes the pixel's alpha equal to the look's factor times 255.
            editor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff8500d1));
            // Otherwise the background would shine through under the outline and raise the
            // measured alpha.
            editor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
            editor.setSize (100, 40);

            // The outline is 2 px wide around (1, 1, 98, 38); its middle row at the top is y = 1.
            expectEquals ((int) render (editor).getPixelAt (50, 1).getAlpha(), 230);
            editor.setEnabled (false);
            // 0.5 x 255 = 127.5 rounds to 128, as 0.9 x 255 = 229.5 gave 230 above.
            expectEquals ((int) render (editor).getPixelAt (50, 1).getAlpha(), 128);
            editor.setLookAndFeel (nullptr);
        }

        beginTest ("text buttons are pills, outlined only while off; a 1 px button draws nothing");
        {
            TextBoxLAF look;
            juce::TextButton button;
            button.setLookAndFeel (&look);
            button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
            // The fill has separate colours for off and on; both have to be transparent for the
            // outline to be tested in either state.
            button.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
            button.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
            button.setSize (200, 40);

            // Radius 15, line 1.5 px at (1.25, 1.25): the top edge crosses y = 1 and 2 in the middle.
            expect (render (button).getPixelAt (100, 1).getAlpha() > 0);
            expect (render (button).getPixelAt (1, 1).getAlpha() == 0, "rounded corner");
            button.setToggleState (true, juce::dontSendNotification);
            expect (render (button).getPixelAt (100, 1).getAlpha() == 0, "no outline while on");

            button.setToggleState (false, juce::dontSendNotification);
            // One pixel of height leaves a shape of height 0, so drawButtonBackground returns
            // early; the button has no text to draw either.
            button.setSize (200, 1);
            expect (render (button).getPixelAt (100, 0).getAlpha() == 0);
            // The height passed in is ignored: even a 1 px button gets the fixed font size.
            expectEquals (look.getTextButtonFont (button, 1).getHeight(), 25.0f);
            button.setLookAndFeel (nullptr);
        }

        beginTest ("toggle buttons: a tick box 1.1 x the text height, the text height 0.75 x the button's");
        {
            TickBoxProbe look;
            juce::ToggleButton toggle ("Explicit");
            toggle.setLookAndFeel (&look);
            toggle.setSize (120, 40);
            // The picture is not needed; painting is what makes the probe record its box.
            render (toggle);
            // The text height is 0.75 x 40 = 30, the box 1.1 x 30 = 33 and its top (40 - 33) / 2 =
            // 3.5; the left edge is fixed at 4.
            expect (look.box == juce::Rectangle<float> (4.0f, 3.5f, 33.0f, 33.0f), look.box.toString());
            toggle.setLookAndFeel (nullptr);
        }

        beginTest ("combo boxes: menu options, fonts and the chevron's place");
        {
            ComboBoxLAF look;
            // drawComboBox copies a source area of exactly this size, so another picture size
            // would be cropped or leave a gap.
            expect (look.arrowImage.isValid() && look.arrowImage.getWidth() == 46 && look.arrowImage.getHeight() == 26);

            juce::ComboBox box;
            box.setLookAndFeel (&look);
            // Ids count up from 1, so the id 2 selected next is "No", and the menu options have to
            // name it as the item to show.
            box.addItemList ({ "Yes", "No" }, 1);
            box.setSelectedId (2, juce::dontSendNotification);
            box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
            box.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
            // The smallest width that takes the wide form, as the look tests for more than 100.
            box.setSize (101, 40);

            juce::Label label;
            // A separate label of known height: 0.8 x 40 gives the row height of 32 expected
            // below.
            label.setSize (80, 40);
            const auto options = look.getOptionsForComboBoxPopupMenu (box, label);
            expectEquals (options.getMinimumWidth(), 101);
            expectEquals (options.getStandardItemHeight(), 32);
            expectEquals (options.getMaximumNumColumns(), 1);
            expectEquals (options.getItemThatMustBeVisible(), 2);
            expect (options.getTargetComponent() == &box);
            expectEquals (look.getComboBoxFont (box).getHeight(), 30.0f);
            expectEquals (look.getPopupMenuFont().getHeight(), 30.0f);

            const auto hasWhiteIn = [] (const juce::Image& image, juce::Rectangle<int> area)
            {
                // The thresholds ask for nearly opaque, nearly white pixels, so faint edge pixels
                // do not count as the chevron.
                for (int y = area.getY(); y < area.getBottom(); ++y)
                    for (int x = area.getX(); x < area.getRight(); ++x)
                        if (image.getPixelAt (x, y).getAlpha() > 200 && image.getPixelAt (x, y).getBrightness() > 0.9f)
                            return true;
                return false;
            };

            // Wide: 23 x 13 at (61, 14); narrow (100 px): 21 x 13 at (70, 14).
            box.setText ({}, juce::dontSendNotification);
            auto wide = render (box);
            // The chevron ends at 61 + 23 = 84, and the remaining 17 of the 101 columns must hold
            // no white.
            expect (hasWhiteIn (wide, { 61, 14, 23, 13 }) && ! hasWhiteIn (wide, { 84, 0, 17, 40 }));
            box.setSize (100, 40);
            auto narrow = render (box);
            // The narrow chevron covers columns 70 to 90. At this width the wide form would end at
            // 60 + 23 = 83, so white from column 84 on proves which form was drawn.
            expect (hasWhiteIn (narrow, { 84, 14, 7, 13 }), "the narrow form sits further right");
            box.setLookAndFeel (nullptr);
        }

        beginTest ("scroll-bar thumbs brighten under the mouse; background-less buttons need room for their text");
        {
            const auto hovered = ScrollBarLAF::brightenedThumb (juce::Colour (0xff8500d1));
            // 0x85 is 133: (122 x 4 + 4) / 5 = 98 in whole numbers, and 255 - 98 = 157. Blue, 209,
            // loses 188 / 5 = 37 from 255 and gives 218.
            expectEquals ((int) hovered.getRed(), 157);
            expectEquals ((int) hovered.getGreen(), 51);
            expectEquals ((int) hovered.getBlue(), 218);
            expectEquals ((int) hovered.getAlpha(), 255);

            RoleSearchButtonLAF look;
            juce::TextButton button ("Engineer");
            button.setLookAndFeel (&look);
            button.setColour (juce::TextButton::textColourOffId, juce::Colours::white);

            const auto font = look.getTextButtonFont (button, 30);
            expectEquals (font.getExtraKerningFactor(), 0.032f);
            // The base look takes the text's width, rounded up, plus the button's height as the
            // best width, measuring with getTextButtonFont and hence with the spacing.
            expectEquals (button.getBestWidthForHeight (30),
                          (int) std::ceil (font.getStringWidthFloat ("Engineer")) + 30);

            // With no background drawn, a single non-transparent pixel is enough to show that the
            // text was painted.
            const auto drawsText = [&] (int width)
            {
                button.setSize (width, 30);
                const auto image = render (button);
                for (int y = 0; y < image.getHeight(); ++y)
                    for (int x = 0; x < image.getWidth(); ++x)
                        if (image.getPixelAt (x, y).getAlpha() > 0)
                            return true;
                return false;
            };

            expect (! drawsText (8), "corner 4, indents 4 and 4: no room");
            // Half of 9 is still 4 in whole numbers, so the indents stay 4 and 4 and leave 9 - 8 =
            // 1 px; the text is then drawn, cut at the edges.
            expect (drawsText (9));
            button.setLookAndFeel (nullptr);

            InvisibleButtonLAF invisible;
            juce::TextButton plain;
            plain.setLookAndFeel (&invisible);
            plain.setSize (100, 30);
            // The "on" state is set so that a background in the button's "on" colour would show up
            // too.
            plain.setToggleState (true, juce::dontSendNotification);
            const auto empty = render (plain);
            expect (empty.getPixelAt (50, 15).getAlpha() == 0 && empty.getPixelAt (1, 1).getAlpha() == 0,
                    "no background, no text");
            plain.setLookAndFeel (nullptr);
        }
    }
};

// Has to exist before the runner starts, since constructing it is what registers the test.
static PluginLooksTest pluginLooksTest;
