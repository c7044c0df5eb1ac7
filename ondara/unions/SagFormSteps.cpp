/*
 * Moves the SAG-AFTRA form through four steps: file selection, session info, participant info and
 * ready. The first three judge the shared SagFormGeneratorState in calculateProgress, which also
 * writes the isComplete flags that getSubSteps returns, so it has to run before the flags are
 * read. A neighbouring step is built anew on each move with its flags false, so nothing but the
 * form state carries over. SagFormProgressManager starts the chain at file selection.
 */
#include "SagFormSteps.h"

namespace
{
// A missing property or an invalid node gives a void var whose text is empty, so absent and empty
// values both count as not set.
bool isSet (const juce::ValueTree& node, const juce::Identifier& property)
{
    return node[property].toString().isNotEmpty();
}

/** Whether the form has vocalists and every one passes the test. */
template <typename Test>
bool everyProfessional (const SagFormGeneratorState& state, Test&& test)
{
    const auto professionals = state.professionalList.getObjects();

    // Without this an empty list would pass any test, since zero passes equal a size of zero, and
    // the participant step would be complete with nobody entered.
    if (professionals.isEmpty())
        return false;

    auto passed = 0;

    for (const auto& professional : professionals)
        if (test (professional))
            ++passed;

    return passed == state.professionalList.size();
}
} // namespace

//==============================================================================
SagFormSelectFilesState::SagFormSelectFilesState (SagFormGeneratorState& state)
    : StatefulSagFormStep (state), loadFiles { "Hit 'Load RIN(s)' and select one or more RIN files", false }
{
}

std::unique_ptr<FormStep> SagFormSelectFilesState::getNextStep()
{
    return std::make_unique<SagFormEditSessionInfoState> (formState);
}

double SagFormSelectFilesState::calculateProgress()
{
    loadFiles.isComplete = formState.rinFileList.size() > 0;
    return loadFiles.isComplete ? 1.0 : 0.0;
}

//==============================================================================
SagFormEditSessionInfoState::SagFormEditSessionInfoState (SagFormGeneratorState& state)
    : StatefulSagFormStep (state), studio { "Select the studio where the session took place", false },
      producer { "Select the session producer", false }, sessionTimes { "Select session start and end times", false },
      recordingType { "Select the recording type", false }
{
}

std::unique_ptr<FormStep> SagFormEditSessionInfoState::getPreviousStep()
{
    return std::make_unique<SagFormSelectFilesState> (formState);
}

std::unique_ptr<FormStep> SagFormEditSessionInfoState::getNextStep()
{
    return std::make_unique<SagFormEditParticipantInfoState> (formState);
}

double SagFormEditSessionInfoState::calculateProgress()
{
    // A studio name alone isn't enough: while the professional list is empty the flag stays false.
    studio.isComplete = formState.recording_studio.get().isNotEmpty() && formState.professionalList.size() > 0;
    producer.isComplete = formState.producer.get().isNotEmpty();

    // Only the first block counts here, and it needs its recordings too.
    const auto firstBlock = formState.sessionTimeList.tree.getChild (0);
    // With no blocks at all, getChild gives an invalid tree and the flag is false. A first block
    // without recording_ids fails too, even when a later block has all three values.
    sessionTimes.isComplete = firstBlock.isValid() && isSet (firstBlock, SessionTimeInfoIds::start_time)
                              && isSet (firstBlock, SessionTimeInfoIds::end_time)
                              && isSet (firstBlock, SessionTimeInfoIds::recording_ids);

    // Zero means that nothing is chosen yet.
    recordingType.isComplete = formState.recording_type.get() != 0;
    // Reads the flags set above, so it has to come last: three of four give 0.75.
    return fractionComplete (getSubSteps());
}

//==============================================================================
SagFormEditParticipantInfoState::SagFormEditParticipantInfoState (SagFormGeneratorState& state)
    : StatefulSagFormStep (state), nameAndAddress { "Enter name, address, city and state for all participants", false },
      ssn { "Enter the last 4 SSN digits for all participants", false }
{
}

std::unique_ptr<FormStep> SagFormEditParticipantInfoState::getPreviousStep()
{
    return std::make_unique<SagFormEditSessionInfoState> (formState);
}

std::unique_ptr<FormStep> SagFormEditParticipantInfoState::getNextStep()
{
    return std::make_unique<SagFormReadyState> (formState);
}

double SagFormEditParticipantInfoState::calculateProgress()
{
    // The name goes through isBlank, so one made of spaces fails, while the other three fields
    // only have to be non-empty. One participant without a state turns the flag off for the whole
    // list.
    nameAndAddress.isComplete =
        everyProfessional (formState,
                           [] (const SagProfessional& p)
                           {
                               return ! brvn::isBlank (p.name.get()) && p.address.get().isNotEmpty()
                                      && p.city.get().isNotEmpty() && p.state.get().isNotEmpty();
                           });

    // Counts characters and not digits: "ab-c" and "12345" pass, "123" fails.
    ssn.isComplete = everyProfessional (formState, [] (const SagProfessional& p) { return p.ssn.get().length() >= 4; });
    return fractionComplete (getSubSteps());
}

//==============================================================================
std::unique_ptr<FormStep> SagFormReadyState::getPreviousStep()
{
    return std::make_unique<SagFormEditParticipantInfoState> (formState);
}

juce::Array<FormStep::SubStep> SagFormReadyState::getSubSteps() const
{
    return { { "Hit 'Export Session Report' to generate the report", false } };
}

//==============================================================================
SagFormProgressManager::SagFormProgressManager (SagFormGeneratorState& state, brvn::MultiStepProgressBar* bar)
    : FormProgressManager (state.tree, std::make_unique<SagFormSelectFilesState> (state), bar), formState (state)
{
}

// The lambda builds the manager around the bar it is handed. The manager keeps a reference to the
// state, so the state has to outlive it.
void SagFormProgressComponent::resetProgressBar (SagFormGeneratorState& state)
{
    FormProgressComponent::resetProgressBar ([&state] (brvn::MultiStepProgressBar& bar)
                                             { return std::make_unique<SagFormProgressManager> (state, &bar); });
}
