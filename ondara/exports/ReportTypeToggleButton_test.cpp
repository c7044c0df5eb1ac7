/*
 * Checks how descriptions are shortened, by calling the button's static layout function for each
 * listed type at four widths and the height of 80. A text that comes back whole needs only the
 * line check; a shortened one must also be a true start of the description.
 */
#include "ReportTypeToggleButton.h"

class ReportTypeToggleButtonTest final : public juce::UnitTest
{
public:
    ReportTypeToggleButtonTest() : juce::UnitTest ("Report type buttons", "exports") {}

    void runTest() override
    {
        beginTest ("every description shows whole or ends in an ellipsis, never a line cut by the box");
        {
            const juce::String ellipsis (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
            // These must be ids that exist: getTypeWithID answers an unknown one with the single
            // report, which would then merely be tested again.
            const int ids[] = { 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,  13,
                                14, 15, 16, 18, 19, 21, 22, 23, 24, 25, 26, 101, 102 };

            // The buttons' widths on the page at the window's first size and at its smallest.
            for (const auto width : { 380, 420, 470, 640 })
            {
                for (const auto id : ids)
                {
                    const auto& type = rinReportTypes::getTypeWithID (id);
                    const auto shown = ReportTypeToggleButton::Theme::layOutDescription (type.description, width, 80);
                    const auto what = type.name + " at " + juce::String (width);

                    for (int i = 0; i < shown.layout.getNumLines(); ++i)
                        expect (shown.area.getY() + shown.layout.getLine (i).getLineBoundsY().getEnd() <= 80.0f,
                                what + ": line " + juce::String (i + 1) + " runs past the box");

                    if (shown.text == type.description)
                        continue;

                    expect (shown.text.endsWith (ellipsis), what + ": \"" + shown.text + "\"");
                    // The ellipsis is one character here, though three bytes in UTF-8, so dropping
                    // one character leaves the kept text.
                    expect (type.description.startsWith (shown.text.dropLastCharacters (1).trimEnd()), what);
                    expect (shown.layout.getNumLines() >= 1, what + ": something of it shows");
                }
            }

            // One known long text makes sure the shortening is really exercised. Its own ending is
            // checked first, so the ellipsis can only come from the cut.
            const auto& swc = rinReportTypes::getTypeWithID (102);
            expect (swc.description.endsWith ("song."));
            const auto narrow = ReportTypeToggleButton::Theme::layOutDescription (swc.description, 380, 80);
            expect (narrow.text.endsWith (ellipsis), narrow.text);
        }
    }
};

// Constructing the object registers the test with JUCE's list of unit tests.
static ReportTypeToggleButtonTest reportTypeToggleButtonTest;
