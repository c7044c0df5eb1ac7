/*
 * Checks the form's steps on their own, then under a manager, and last through the progress
 * display. The fill helper brings a state to a chosen stage, after which a test spoils one field
 * and looks at the flags, the current step or the row layout. Most checks call calculateProgress
 * or updateState directly so that they needn't wait for the delayed evaluation; one test pumps the
 * message loop to check that delay itself.
 */
#include "SagFormSteps.h"

#include "constants/OndaraConstants.h"

#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace
{
/** A form filled as far as `upTo` steps: 1 files, 2 session info, 3 participants. */
void fill (SagFormGeneratorState& state, int upTo)
{
    // The stages add up: 3 also does the work of 1 and 2. Lists are appended to, so a second call
    // on the same state adds another file, and from stage 2 on another vocalist.
    if (upTo >= 1)
        state.rinFileList.addObject (brvn::RinFile ("/tmp/a.rin", "1", "Album", nullptr));

    if (upTo >= 2)
    {
        SagProfessional vocalist (SagProfessional::createDefault(), nullptr);
        vocalist.name = "Vee";
        state.professionalList.addObject (vocalist);
        state.recording_studio = "Studio One";
        state.producer = "Pat";
        state.recording_type = 2;
        // A new state already holds one session block, which is why none is added first. The block
        // is a copy of the wrapper, but its writes reach the list because both refer to the same
        // tree node.
        auto block = state.sessionTimeList.getObjects().getReference (0);
        block.start_time = "10:00am";
        block.end_time = "1:00pm";
        block.recording_ids = "0";
    }

    if (upTo >= 3)
    {
        // Fills in the remaining fields of the vocalists in the list, including those that were
        // there before the call.
        for (auto& vocalist : state.professionalList.getObjects())
        {
            vocalist.address = "1 Road";
            vocalist.city = "Nashville";
            vocalist.state = "TN";
            vocalist.ssn = "1234";
        }
    }
}

// Gives one digit per sub-step in getSubSteps order, so "1101" on the session step means that only
// the session times are missing. The flags are those of the last calculateProgress.
juce::String flagsOf (const FormStep& step)
{
    juce::String flags;

    for (const auto& subStep : step.getSubSteps())
        flags << (subStep.isComplete ? "1" : "0");

    return flags;
}

// Counts evaluations through the refresh hook, which the manager calls once for a pass, and still
// forwards to the real refresh.
struct CountingManager : public SagFormProgressManager
{
    using SagFormProgressManager::SagFormProgressManager;
    void refreshCachedValues() override
    {
        ++passes;
        SagFormProgressManager::refreshCachedValues();
    }
    int passes = 0;
};
} // namespace

class SagFormStepsTest final : public juce::UnitTest
{
public:
    SagFormStepsTest() : juce::UnitTest ("SAG-AFTRA form steps and progress", "sag_form") {}

    void runTest() override
    {
        beginTest ("the chain: four steps in order, with their captions' sub-steps");
        {
            SagFormGeneratorState state;
            std::unique_ptr<FormStep> step = std::make_unique<SagFormSelectFilesState> (state);
            expect (step->isInitialStep() && step->getPreviousStep() == nullptr);
            juce::StringArray texts;

            // Four steps are read but only three moves are made, so the loop ends on the ready
            // step and the checks below can look at it.
            for (int i = 0; i < 4; ++i)
            {
                for (const auto& subStep : step->getSubSteps())
                    texts.add (subStep.text);

                if (i < 3)
                    step = step->getNextStep();
            }

            expect (step->isFinalStep() && step->getNextStep() == nullptr);
            expectEquals (
                texts.joinIntoString ("|"),
                juce::String (
                    "Hit 'Load RIN(s)' and select one or more RIN files|Select the studio where the session took place|"
                    "Select the session producer|Select session start and end times|Select the recording type|"
                    "Enter name, address, city and state for all participants|"
                    "Enter the last 4 SSN digits for all participants|"
                    "Hit 'Export Session Report' to generate the report"));
        }

        beginTest ("session info: the first block alone counts and needs its recordings; a studio needs vocalists");
        {
            SagFormGeneratorState state;
            fill (state, 2);
            SagFormEditSessionInfoState step (state);
            expectEquals (step.calculateProgress(), 1.0);

            auto first = state.sessionTimeList.getObjects().getReference (0);
            first.recording_ids = "";
            // The comma operator runs calculateProgress first and then yields the step, so flagsOf
            // sees fresh flags. Without its recordings the first block fails, and the third digit
            // turns to 0.
            expectEquals (flagsOf ((step.calculateProgress(), step)), juce::String ("1101"));

            // This block has both times and its recordings, yet the result stays at three of four,
            // 0.75, because the first block is still incomplete.
            SessionTimeInfo second (nullptr);
            second.start_time = "2:00pm";
            second.end_time = "5:00pm";
            second.recording_ids = "0";
            state.sessionTimeList.addObject (second);
            first.start_time = "";
            expectEquals (step.calculateProgress(), 0.75);

            // The studio name is still set, so the first digit falls to 0 purely because the
            // vocalists are gone. The participant step gives 0.0 for the same empty list, as
            // neither of its tests may pass without vocalists.
            state.professionalList.clear();
            step.calculateProgress();
            expectEquals (flagsOf (step), juce::String ("0101"));
            SagFormEditParticipantInfoState participants (state);
            expectEquals (participants.calculateProgress(), 0.0);

            // With no first block left, the session times stay incomplete instead of failing on a
            // missing child.
            state.sessionTimeList.clear();
            step.calculateProgress();
            expectEquals (flagsOf (step), juce::String ("0101"));
        }

        beginTest (
            "participants: every vocalist needs name, address, city, state, and an SSN of four characters or more");
        {
            // The other fields are filled, so the first digit stays 1 and only the second follows
            // the SSN. "ab-c" passes because the length is tested and not the kind of character.
            for (const auto& [ssn, passes] :
                 std::initializer_list<std::pair<const char*, bool>> { { "", false },
                                                                       { "123", false },
                                                                       { "1234", true },
                                                                       { "12345", true },
                                                                       { "ab-c", true },
                                                                       { "123456789", true } })
            {
                SagFormGeneratorState state;
                fill (state, 3);
                state.professionalList.getObjects().getReference (0).ssn = ssn;
                SagFormEditParticipantInfoState step (state);
                step.calculateProgress();
                expectEquals (flagsOf (step), juce::String (passes ? "11" : "10"), ssn);
            }

            // A name of blanks or control characters is no name.
            for (const auto& [label, passes] : std::initializer_list<std::pair<juce::String, bool>> {
                     { "", false }, { " ", false }, { "\t \r\n", false }, { "\x01\x7f", false }, { " V ", true } })
            {
                SagFormGeneratorState state;
                fill (state, 3);
                state.professionalList.getObjects().getReference (0).name = label;
                SagFormEditParticipantInfoState step (state);
                step.calculateProgress();
                // Here the SSN stays at "1234", so a rejected name gives "01". The quotes keep a
                // label of blanks visible in a failure message.
                expectEquals (flagsOf (step), juce::String (passes ? "11" : "01"), label.quoted());
            }

            SagFormGeneratorState state;
            fill (state, 3);
            // The second vocalist has no state but a valid SSN. One gap fails the name and address
            // entry for the whole list, which leaves one of two entries, 0.5.
            SagProfessional second (SagProfessional::createDefault(), nullptr);
            second.name = "Bo";
            second.address = "2 Road";
            second.city = "Austin";
            second.ssn = "9999";
            state.professionalList.addObject (second);
            SagFormEditParticipantInfoState step (state);
            expectEquals (step.calculateProgress(), 0.5);
        }

        beginTest ("a pass moves forward as far as the steps are complete, and back to the first incomplete one");
        {
            SagFormGeneratorState state;
            brvn::MultiStepProgressBar bar (UserStrings::unionFormSteps);
            SagFormProgressManager manager (state, &bar);
            int stepChanges = 0;
            manager.onStepChanged = [&] { ++stepChanges; };

            // With no files the first step is incomplete, so this pass stays where it is and
            // reports no change.
            manager.updateState();
            expect (manager.getCurrentStep().isInitialStep());
            expectEquals (bar.getCurrentStepIndex(), 0);
            expectEquals (stepChanges, 0);

            // A single pass goes through all the completed steps, from index 0 to 3, and
            // onStepChanged fires for each of the three moves.
            fill (state, 3);
            manager.updateState();
            expect (manager.getCurrentStep().isFinalStep());
            expect (dynamic_cast<SagFormReadyState*> (&manager.getCurrentStep()) != nullptr);
            expectEquals (bar.getCurrentStepIndex(), 3);
            expectEquals (stepChanges, 3);

            // Two characters are too few, so the manager goes back one step, the fourth change.
            state.professionalList.getObjects().getReference (0).ssn = "12";
            manager.updateState();
            expect (dynamic_cast<SagFormEditParticipantInfoState*> (&manager.getCurrentStep()) != nullptr);
            expectEquals (bar.getCurrentStepIndex(), 2);

            // Session info is still complete, but the files come before it, so the pass goes back
            // from index 2 to 0. These two moves bring the count to six.
            state.rinFileList.clear();
            manager.updateState();
            expect (manager.getCurrentStep().isInitialStep());
            expectEquals (bar.getCurrentStepIndex(), 0);
            expectEquals (stepChanges, 6);
        }

        beginTest ("a burst of changes within 250 ms gives one evaluation, 250 ms after the last");
        {
            SagFormGeneratorState state;
            CountingManager manager (state, nullptr);

            // The changes come 100 ms apart, less than the 250 ms delay, so each one restarts the
            // wait. After about 500 ms there has still been no pass; a delay that didn't restart
            // would have run out by then.
            for (int i = 0; i < 5; ++i)
            {
                state.artist_name = "Artist " + juce::String (i);
                brvn::testing::pumpFor (100);
            }

            expectEquals (manager.passes, 0);
            expect (manager.isEvaluationPending());
            brvn::testing::pumpUntil ([&] { return ! manager.isEvaluationPending(); }, 2000);
            // Waits a little longer, so that a stray second pass would show up in the count.
            brvn::testing::pumpFor (50);
            expectEquals (manager.passes, 1);
        }

        beginTest ("the check-list follows its flags, also when the step's value stays the same");
        {
            SagFormGeneratorState state;
            SagFormProgressComponent display;
            display.setSize (900, 300);
            display.resetProgressBar (state);

            // Heights in this test grow by 20 for each row: 160 with one, 180 with two and 220
            // with four.
            expectEquals (display.getDesiredHeight(), 160);
            expectEquals (display.subStepComponents.size(), 1);
            expectEquals (display.subStepComponents[0]->text,
                          juce::String ("Hit 'Load RIN(s)' and select one or more RIN files"));
            expect (! display.subStepComponents[0]->isComplete);

            fill (state, 1);
            state.producer = "Pat";
            display.getProgressManager()->updateState();
            expectEquals (display.getDesiredHeight(), 220);

            juce::String shown;
            for (auto* row : display.subStepComponents)
                shown << (row->isComplete ? "1" : "0");
            expectEquals (shown, juce::String ("0100"));

            // Swaps one completed entry for another: the value is one of four, 0.25, both before
            // and after. Rows that were refreshed only on a change of value would still show
            // "0100".
            state.producer = "";
            state.recording_type = 1;
            display.getProgressManager()->updateState();
            shown.clear();
            for (auto* row : display.subStepComponents)
                shown << (row->isComplete ? "1" : "0");
            expectEquals (shown, juce::String ("0001"));

            // The rows share one left edge, centred on the widest text.
            const auto x = display.subStepComponents[0]->getX();
            for (auto* row : display.subStepComponents)
                expectEquals (row->getX(), x);
            expectEquals (x, (900 - display.maxSubStepTextWidth) / 2);
            expectEquals (display.subStepComponents[1]->getY(), 130);

            fill (state, 3);
            state.producer = "Pat";
            display.getProgressManager()->updateState();
            expectEquals (display.getDesiredHeight(), 160);

            // An SSN that is too short leads back from the ready step to the participant step,
            // whose two rows give 180.
            state.professionalList.getObjects().getReference (0).ssn = "1";
            display.getProgressManager()->updateState();
            expectEquals (display.getDesiredHeight(), 180);
        }
    }
};

// The UnitTest constructor adds the object to JUCE's list of tests, so this instance is what makes
// the runner find it.
static SagFormStepsTest sagFormStepsTest;
