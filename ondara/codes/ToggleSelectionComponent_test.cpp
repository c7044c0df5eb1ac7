/*
 * Drives both tick boxes through clicks on their own buttons and compares the selection bits and
 * the reports that reach a recorder. Each box is registered as its own buttons' listener, so a
 * click travels through its buttonClicked to whatever `listener` points at. One recorder serves
 * both cases: it is declared before the boxes that point to it, and its lists are emptied wherever
 * earlier reports would blur the next comparison.
 */
#include "ToggleSelectionComponent.h"

#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace
{
struct Recorder : CodeGenerationLegalAgreement::Listener, CodeGenerationTypeSelector::Listener
{
    void agreementChanged (CodeGenerationLegalAgreement::Status status) override { statuses.add ((int) status); }
    void typeChanged (CodeGenerationTypeSelector::Type type) override { types.add ((int) type); }

    juce::Array<int> statuses, types;
};

void click (juce::Button& button)
{
    // triggerClick only posts the click, so the message loop has to run before its effect can be
    // read.
    button.triggerClick();
    brvn::testing::pumpFor (20);
}
} // namespace

class ToggleSelectionComponentTest final : public juce::UnitTest
{
public:
    ToggleSelectionComponentTest() : juce::UnitTest ("Certifications and code type", "codes") {}

    void runTest() override
    {
        Recorder recorder;

        beginTest ("the three certifications report agreement only when all three are ticked");
        {
            CodeGenerationLegalAgreement agreement;
            agreement.listener = &recorder;
            agreement.addListenerToButtons (&agreement);
            expect (agreement.thirdButton.isVisible());

            click (agreement.firstButton);
            click (agreement.secondButton);
            expectEquals (agreement.getSelectionStatus(), 6);
            click (agreement.thirdButton);
            // The bits 2, 4 and 8 would add up to 14; a full selection has its own value, 30.
            expectEquals (agreement.getSelectionStatus(), 30);
            click (agreement.secondButton);
            expect (recorder.statuses == juce::Array<int> { 0, 0, 1, 0 });

            recorder.statuses.clear();
            // The first and third are ticked at this point, so the single 0 comes from the third.
            agreement.clear();
            expectEquals (agreement.getSelectionStatus(), 0);
            expect (recorder.statuses == juce::Array<int> { 0 }, "the ticked third one reports its clearing");

            recorder.statuses.clear();
            click (agreement.firstButton);
            click (agreement.secondButton);
            recorder.statuses.clear();
            agreement.clear();
            expectEquals (agreement.getSelectionStatus(), 0);
            expect (recorder.statuses.isEmpty(), "clearing the first two tells nobody");
        }

        beginTest ("the code type box offers two exclusive options and reports only the ticked one");
        {
            CodeGenerationTypeSelector selector;
            selector.listener = &recorder;
            selector.addListenerToButtons (&selector);
            selector.clear();
            expect (! selector.thirdButton.isVisible());
            expectEquals (selector.getSelectionStatus(), 2);

            click (selector.secondButton);
            // The second option stands for isrcOnly, 1. The first loses its tick in the same click
            // without adding an entry.
            expect (recorder.types == juce::Array<int> { 1 }, "the radio group's unticking is not reported");
            expect (! selector.firstButton.getToggleState());

            click (selector.secondButton);
            expect (selector.secondButton.getToggleState(), "a ticked option stays ticked");
            // A click on the ticked radio button changes no state but is still a click, so the
            // type is reported again.
            expect (recorder.types == juce::Array<int> { 1, 1 });

            click (selector.firstButton);
            expect (recorder.types == juce::Array<int> { 1, 1, 2 });

            recorder.types.clear();
            click (selector.secondButton);
            selector.clear();
            expect (selector.firstButton.getToggleState() && ! selector.secondButton.getToggleState());
            // The 1 is from the click; clear() moved the tick back to the first option without
            // adding a 2.
            expect (recorder.types == juce::Array<int> { 1 }, "clearing tells nobody");
        }
    }
};

static ToggleSelectionComponentTest toggleSelectionComponentTest;
