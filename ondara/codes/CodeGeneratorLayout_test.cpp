/*
 * Checks the geometry and the warning colours of the code generation page without opening a
 * window. A bare parent component is sized, the page is laid out inside it, and the bounds of its
 * children are read back. The colour checks paint one table cell at a time into an image and
 * search its pixels. Each section of runTest builds its own components, so the sections share no
 * state.
 */
#include "CodeGenerationContainer.h"

#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace
{
/** Whether the cell, painted alone, shows text in pure red. */
bool paintsRed (CodeGeneratorTable& table, int columnId)
{
    // The image starts fully transparent, so a pixel the cell leaves unpainted has alpha 0 and
    // fails the alpha limit below.
    juce::Image image (juce::Image::ARGB, 200, 40, true);
    {
        // The Graphics has a scope of its own, so its drawing is finished before the pixels are
        // read.
        juce::Graphics g (image);
        table.paintCell (g, 0, columnId, 200, 40, false);
    }

    // Limits instead of one exact red let the solid core of a letter count while faint or mixed
    // edge pixels are passed over. White fails because its green and blue are 255.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto pixel = image.getPixelAt (x, y);
                pixel.getAlpha() > 200 && pixel.getRed() > 200 && pixel.getGreen() < 60 && pixel.getBlue() < 60)
                return true;

    return false;
}
} // namespace

class CodeGeneratorLayoutTest final : public juce::UnitTest
{
public:
    CodeGeneratorLayoutTest() : juce::UnitTest ("Code generator layout", "codes") {}

    void runTest() override
    {
        beginTest ("the side menu is 15% of the parent's width, from 180 to 240 pixels");
        {
            juce::Component parent;
            CodeGenerationContainer page;
            parent.addAndMakeVisible (page);

            // 15% of 1200 is 180 and of 1300 is 195; 15% of 1700 would be 255, so the upper bound
            // of 240 applies.
            for (auto [width, side] : { std::pair { 1200, 180 }, std::pair { 1300, 195 }, std::pair { 1700, 240 } })
            {
                // The parent is sized before the page, because the side menu's width follows the
                // parent.
                parent.setSize (width, 900);
                page.setBounds (0, 0, width, 900);
                page.resized();
                expectEquals (page.viewCodesButton.getWidth(), side, juce::String (width));
                expectEquals (page.viewport.getX(), side);
                expectEquals (page.viewCodesButton.getY(), 25);
                expectEquals (page.generateCodesButton.getY(), 75);
            }

            expect (page.codeGenerator.getHeight() >= page.codeGenerator.getDesiredHeight(),
                    "the panel is never shorter than it needs");
            // A height of 100 is less than the panel needs, so the panel has to enlarge itself
            // while being resized. The width of 800 is kept, which puts the right edge of GENERATE
            // at 725.
            page.codeGenerator.setSize (800, 100);
            expectEquals (page.codeGenerator.getHeight(), page.codeGenerator.getDesiredHeight(), "a short panel grows");
            expectEquals (page.codeGenerator.generateButton.getRight(), 800 - 75);
        }

        beginTest ("the certifications are whole at full size at every page width, the boxes stacked without overlap");
        {
            juce::Component parent;
            CodeGenerationContainer page;
            parent.addAndMakeVisible (page);
            // The font must match the one the certifications are drawn with, or the heights
            // measured below would say nothing about them.
            const auto font = brvn::fonts::montserratRegular().withHeight (18.0f);

            // The narrowest page the window allows, and the page of its first size.
            for (auto width : { 1000, 1702 })
            {
                parent.setSize (width, 900);
                page.setBounds (parent.getLocalBounds());
                auto& panel = page.codeGenerator;
                auto& agreement = panel.legalAgreement;
                const auto at = juce::String (width) + ": ";

                for (auto* button : { &agreement.firstButton, &agreement.secondButton, &agreement.thirdButton })
                {
                    // The lines the text needs at its own size, measured apart from the box's own
                    // reckoning, beside the tick.
                    juce::GlyphArrangement lines;
                    // The 29 pixels taken off the width leave room for the tick, so the text
                    // breaks into lines where the button's own text area ends.
                    lines.addJustifiedText (font,
                                            button->getButtonText(),
                                            0,
                                            0,
                                            (float) button->getWidth() - 29,
                                            juce::Justification::left);
                    // The -1 takes in the glyphs up to the last one, so the height covers every
                    // wrapped line.
                    const auto needed = lines.getBoundingBox (0, -1, true).getHeight();
                    // A box may be up to 3 pixels shorter than the measured text, which absorbs
                    // rounding between the two ways of measuring.
                    expect (button->getHeight() >= 20 && button->getHeight() + 3 >= needed,
                            at + juce::String (button->getHeight()) + " for " + juce::String (needed));
                    expect (agreement.getLocalBounds().contains (button->getBounds()), at + "inside the box");
                }

                expect (agreement.firstButton.getBottom() < agreement.secondButton.getY()
                            && agreement.secondButton.getBottom() < agreement.thirdButton.getY(),
                        at + "the certifications do not overlap");
                expect (panel.statusComponent.getBottom() < agreement.getY()
                            && agreement.getBottom() < panel.typeSelector.getY()
                            && panel.typeSelector.getBottom() < panel.generateButton.getY(),
                        at + "the boxes and GENERATE are stacked");
                expect (panel.generateButton.getBottom() <= panel.getHeight());
                expectEquals (panel.typeSelector.getHeight(), 140);

                // The narrow width has to force a second line, otherwise the height checks above
                // would pass without wrapping ever being tried.
                if (width == 1000)
                    expect (agreement.firstButton.getHeight() > 20, "the first certification wraps on a narrow page");
                else
                    expectEquals (agreement.getHeight(), 170, "a wide page keeps the one-line layout");
            }
        }

        beginTest ("problem values of the selected-files table are painted in red");
        {
            struct Case
            {
                const char* missing;
                const char* grid;
                const char* isrc;
                bool missingRed, gridRed, isrcRed;
            };

            // The harmless values are matched without regard to case: "no MISSING details" and "NO
            // GRID" stay uncoloured. "Has GRid" counts as a problem while "Has ISRC" does not.
            const Case cases[] = {
                { "No missing details", "No GRid", "No ISRC", false, false, false },
                { "no MISSING details", "Has GRid", "Duplicate ISRC", false, true, true },
                { "Artist, Duration", "No GRid", "Invalid ISRC", true, false, true },
                { "Release Date", "NO GRID", "Has ISRC", true, false, false },
            };

            for (const auto& c : cases)
            {
                CodeGeneratorTable table;
                table.addRow ("/x.rin",
                              { { "Selected RINs", "x.rin" },
                                { "Missing Details", c.missing },
                                { "GRid", c.grid },
                                { "ISRC", c.isrc } });
                // Columns 3, 4 and 5 hold the missing details, GRid and ISRC; column 2 holds the
                // file name, which stays uncoloured even in a row with problems.
                expect (paintsRed (table, 3) == c.missingRed, c.missing);
                expect (paintsRed (table, 4) == c.gridRed, c.grid);
                expect (paintsRed (table, 5) == c.isrcRed, c.isrc);
                expect (! paintsRed (table, 2));
            }
        }
    }
};

// Constructing the object adds it to JUCE's list of unit tests, so a runner finds it without a
// call from here.
static CodeGeneratorLayoutTest codeGeneratorLayoutTest;
