#include "CodeGenerationContainer.h"

#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace
{
/** Whether the cell, painted alone, shows text in pure red. */
bool paintsRed (CodeGeneratorTable& table, int columnId)
{
    juce::Image image (juce::Image::ARGB, 200, 40, true);
    {
        juce::Graphics g (image);
        table.paintCell (g, 0, columnId, 200, 40, false);
    }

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

            for (auto [width, side] : { std::pair { 1200, 180 }, std::pair { 1300, 195 }, std::pair { 1700, 240 } })
            {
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
            page.codeGenerator.setSize (800, 100);
            expectEquals (page.codeGenerator.getHeight(), page.codeGenerator.getDesiredHeight(), "a short panel grows");
            expectEquals (page.codeGenerator.generateButton.getRight(), 800 - 75);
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
                expect (paintsRed (table, 3) == c.missingRed, c.missing);
                expect (paintsRed (table, 4) == c.gridRed, c.grid);
                expect (paintsRed (table, 5) == c.isrcRed, c.isrc);
                expect (! paintsRed (table, 2));
            }
        }
    }
};

static CodeGeneratorLayoutTest codeGeneratorLayoutTest;
