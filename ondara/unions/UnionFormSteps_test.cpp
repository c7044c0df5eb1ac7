/*
 * Tests the AFM form's steps, first one at a time and then through the progress manager and its
 * display. fill brings a state to a chosen stage, and a test then changes single values and
 * evaluates again. flagsOf and textsOfChain turn a step's flags and the whole chain's texts into
 * strings, so one comparison covers all sub-steps and their order. The last two tests check which
 * step a pass lands on, the bar's index and the height of the display.
 */
#include "UnionFormSteps.h"

#include "constants/OndaraConstants.h"

namespace
{
/** A form of the report type filled as far as `upTo` steps: 1 files, 2 session info,
    3 participants. */
void fill (UnionFormGeneratorState& state, int reportType, int upTo)
{
    state.reportTypeId = reportType;

    // The stages add up, so 3 runs all three blocks. Lists are appended to, not replaced: a second
    // call on the same state adds another file and, from stage 2 on, another musician.
    if (upTo >= 1)
        state.rinFileList.addObject (brvn::RinFile ("/tmp/a.rin", "1", "Album", nullptr));

    if (upTo >= 2)
    {
        UnionProfessional musician (nullptr);
        musician.employees_name = "Mo";
        state.professionalList.addObject (musician);
        state.recording_studio = "Studio One";
        state.payment_type = "1";
        // Set for both report types, though a B9 form doesn't look at it.
        state.production_type = "2";

        if (reportType == afmB9ReportTypeId)
            state.producer_name = "Pat";

        // Relies on a new state already holding one session time block. The local variable is a
        // handle on that block's data, so the assignments below reach the form.
        auto block = state.sessionTimeList.getObjects().getReference (0);
        block.start_time = "10:00am";
        block.end_time = "1:00pm";
    }

    if (upTo >= 3)
    {
        for (auto& musician : state.professionalList.getObjects())
        {
            musician.home_address = "1 Road";
            musician.city = "Nashville";
            musician.state = "TN";
            musician.social_security_number = "1234";
            musician.is_leader = true;
        }
    }
}

juce::String flagsOf (FormStep& step)
{
    // Has to run before getSubSteps, which returns copies of the flags this call writes.
    step.calculateProgress();
    juce::String flags;

    // One digit per sub-step in display order: a B4 session step gives three digits, a B9 one
    // four, with the producer third.
    for (const auto& subStep : step.getSubSteps())
        flags << (subStep.isComplete ? "1" : "0");

    return flags;
}

juce::String textsOfChain (UnionFormGeneratorState& state)
{
    std::unique_ptr<FormStep> step = std::make_unique<SelectFilesState> (state);
    juce::StringArray texts;

    // Ends at ReadyState, the step that offers no next one.
    while (step != nullptr)
    {
        for (const auto& subStep : step->getSubSteps())
            texts.add (subStep.text);

        step = step->getNextStep();
    }

    return texts.joinIntoString ("|");
}
} // namespace

class UnionFormStepsTest final : public juce::UnitTest
{
public:
    UnionFormStepsTest() : juce::UnitTest ("AFM form steps and progress", "afm_form") {}

    void runTest() override
    {
        beginTest ("the chain of a B4 and of a B9 form: their sub-steps and the export hint of their kind");
        {
            UnionFormGeneratorState b4, b9;
            // The types must be set before the chain is walked, because steps pick their texts in
            // their constructors.
            b4.reportTypeId = afmB4ReportTypeId;
            b9.reportTypeId = afmB9ReportTypeId;
            const juce::String head ("Hit 'Load RIN(s)' and select one or more RIN files|"
                                     "Select the studio where the session took place|"
                                     "Select session start and end times|");
            const juce::String participants ("Select the session leader in the Participants tab|"
                                             "Enter name, address, city and state for all participants|"
                                             "Enter the last 4 SSN digits for all participants|");
            expectEquals (textsOfChain (b4),
                          head + "Select the production and payment types|" + participants
                              + "Hit 'Export AFM B4' or 'Export AFM Producers B4' to generate the report");
            expectEquals (textsOfChain (b9),
                          head + "Select the session producer|Select the payment type|" + participants
                              + "Hit 'Export AFM B9' or 'Export AFM Producers B9' to generate the report");
        }

        beginTest ("session info: B4 needs both types and no producer, B9 the producer and the payment type");
        {
            struct Case
            {
                int reportType;
                juce::String payment, production, producer, flags;
            };

            // In each row the last digit stands for the types. On form 18, payment "9" names no
            // row, so "111" becomes "110"; "0" is what a reset box leaves and fails likewise. On
            // form 19, payment "7" is a row but "2" is not, and production is ignored, so an empty
            // one still passes while "5" can't rescue a missing payment. A missing producer clears
            // the third digit only there.
            for (const auto& c : std::initializer_list<Case> { { 18, "1", "2", "", "111" },
                                                               { 18, "1", "", "Pat", "110" },
                                                               { 18, "", "2", "", "110" },
                                                               { 18, "0", "0", "", "110" },
                                                               { 18, "1", "0", "", "110" },
                                                               { 18, "9", "2", "", "110" },
                                                               { 19, "1", "", "Pat", "1111" },
                                                               { 19, "1", "", "", "1101" },
                                                               { 19, "0", "5", "Pat", "1110" },
                                                               { 19, "2", "5", "Pat", "1110" },
                                                               { 19, "7", "", "Pat", "1111" } })
            {
                UnionFormGeneratorState state;
                // Stage 2 completes every row first, so a zero in the flags comes from the three
                // values overwritten below.
                fill (state, c.reportType, 2);
                state.payment_type = c.payment;
                state.production_type = c.production;
                state.producer_name = c.producer;
                EnterSessionInfoState step (state);
                expectEquals (flagsOf (step),
                              c.flags,
                              juce::String (c.reportType) + " " + c.payment + "/" + c.production + "/" + c.producer);
            }

            UnionFormGeneratorState state;
            fill (state, afmB4ReportTypeId, 2);
            EnterSessionInfoState step (state);
            expectEquals (step.calculateProgress(), 1.0);
            // Of the three B4 rows only the types row falls open, which leaves 2 of 3.
            state.payment_type = "";
            expectWithinAbsoluteError (step.calculateProgress(), 2.0 / 3.0, 1.0e-9);
        }

        beginTest ("session times: any block with start and end will do, recordings or not; a studio needs employees");
        {
            UnionFormGeneratorState state;
            fill (state, afmB4ReportTypeId, 2);
            auto first = state.sessionTimeList.getObjects().getReference (0);
            // Without an end the block yields no time range, so the middle digit turns 0 while
            // studio and types hold.
            first.end_time = "";
            EnterSessionInfoState step (state);
            expectEquals (flagsOf (step), juce::String ("101"));

            // The first block stays incomplete; this second one alone has to satisfy the row.
            SessionTimeInfo second (nullptr);
            second.start_time = "2:00pm";
            second.end_time = "5:00pm";
            state.sessionTimeList.addObject (second);
            expectEquals (flagsOf (step), juce::String ("111"));

            // The studio's name is still set here, so the first digit shows that the row needs
            // employees as well.
            state.professionalList.clear();
            expectEquals (flagsOf (step), juce::String ("011"));
        }

        beginTest ("participants: a leader among them (several are fine), and every card's name, address and SSN");
        {
            UnionFormGeneratorState state;
            fill (state, afmB9ReportTypeId, 3);
            EnterParticipantInfoState step (state);
            expectEquals (flagsOf (step), juce::String ("111"));

            // This card lacks a state and has only three SSN digits, so it fails both rows that
            // ask for every card, although the first musician passes them.
            UnionProfessional second (nullptr);
            second.employees_name = "Bo";
            second.home_address = "2 Road";
            second.city = "Austin";
            second.social_security_number = "123";
            second.is_leader = true;
            state.professionalList.addObject (second);
            expectEquals (flagsOf (step), juce::String ("100"));

            // The list shares its data with this object, so changes made after addObject count in
            // the next evaluation.
            second.state = "TX";
            second.social_security_number = "123456789";
            expectEquals (flagsOf (step), juce::String ("111"));

            // Both musicians were leaders, so both have to be cleared before the first digit can
            // drop.
            for (auto& p : state.professionalList.getObjects())
                p.is_leader = false;

            expectEquals (flagsOf (step), juce::String ("011"));

            // A name of blanks or control characters is no name.
            for (const auto& [label, passes] : std::initializer_list<std::pair<juce::String, bool>> {
                     { "", false }, { " ", false }, { "\t \r\n", false }, { "\x01\x7f", false }, { " Bo ", true } })
            {
                // No one leads any more, so the first digit is 0 throughout and only the middle
                // one follows the name.
                second.employees_name = label;
                expectEquals (flagsOf (step), juce::String (passes ? "011" : "001"), label.quoted());
            }

            // With no cards left, the two rows about every card must fail instead of passing for
            // want of a counterexample.
            state.professionalList.clear();
            expectEquals (flagsOf (step), juce::String ("000"));
        }

        beginTest ("a pass reaches \"Finalize & Export\" and drops back when a reset combo writes 0");
        {
            for (const auto reportType : { afmB4ReportTypeId, afmB9ReportTypeId })
            {
                UnionFormGeneratorState state;
                brvn::MultiStepProgressBar bar (UserStrings::unionFormSteps);
                UnionFormProgressManager manager (state, &bar);
                // Filled after the manager was created, so the pass below has to carry it from the
                // first step to the last in one go.
                fill (state, reportType, 3);
                manager.updateState();
                expect (dynamic_cast<ReadyState*> (&manager.getCurrentStep()) != nullptr);
                // Step indexes start at 0, so 3 is the fourth step.
                expectEquals (bar.getCurrentStepIndex(), 3);

                // Writes to the tree directly, as a combo box would, instead of through the cached
                // value. The participants stay complete, yet the pass stops at the earlier session
                // step, index 1.
                state.tree.setProperty (UnionFormGeneratorIds::payment_type, 0, nullptr);
                manager.updateState();
                expect (dynamic_cast<EnterSessionInfoState*> (&manager.getCurrentStep()) != nullptr);
                expectEquals (bar.getCurrentStepIndex(), 1);
            }
        }

        beginTest ("the display's height follows the rows of the current step");
        {
            // The expected heights grow by 20 per sub-step from a base of 140: one row gives 160,
            // three give 200 and four give 220.
            for (const auto& [reportType, sessionHeight] :
                 std::initializer_list<std::pair<int, int>> { { afmB4ReportTypeId, 200 }, { afmB9ReportTypeId, 220 } })
            {
                UnionFormGeneratorState state;
                UnionFormProgressComponent display;
                display.setSize (900, 300);
                display.resetProgressBar (state);
                expectEquals (display.getDesiredHeight(), 160);

                fill (state, reportType, 1);
                display.getProgressManager()->updateState();
                expectEquals (display.getDesiredHeight(), sessionHeight);

                // Completes the session info but gives the musicians no address, so the display
                // moves to the participants step, whose three rows give 200 on both forms.
                fill (state, reportType, 2);
                state.rinFileList.addObject (brvn::RinFile ("/tmp/b.rin", "2", "Album", nullptr));
                display.getProgressManager()->updateState();
                expectEquals (display.getDesiredHeight(), 200);
            }
        }
    }
};

// Constructing a juce::UnitTest adds it to JUCE's global list, which is how a test runner finds
// it.
static UnionFormStepsTest unionFormStepsTest;
