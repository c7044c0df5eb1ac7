/*
 * Walks the AFM form from file selection through session info and participants to export, judging
 * each step by the form's current state. A step holds no input of its own: calculateProgress reads
 * the shared state, writes the isComplete flag of each sub-step and turns the flags into a
 * fraction. getSubSteps hands out copies, so its flags are only as fresh as the last
 * calculateProgress. The neighbouring steps are built anew on the same state whenever they are
 * asked for, and the progress manager starts the chain at SelectFilesState.
 */
#include "UnionFormSteps.h"

namespace
{
/** Whether the form has employees and every one passes the test. */
template <typename Test>
bool everyProfessional (const UnionFormGeneratorState& state, Test&& test)
{
    const auto professionals = state.professionalList.getObjects();

    // The loop below would let an empty list through, and a form without employees would then
    // count as fully filled in.
    if (professionals.isEmpty())
        return false;

    for (const auto& professional : professionals)
        if (! test (professional))
            return false;

    return true;
}
} // namespace

//==============================================================================
SelectFilesState::SelectFilesState (UnionFormGeneratorState& state)
    : StatefulUnionFormStep (state), loadFiles { "Hit 'Load RIN(s)' and select one or more RIN files", false }
{
}

std::unique_ptr<FormStep> SelectFilesState::getNextStep()
{
    return std::make_unique<EnterSessionInfoState> (formState);
}

double SelectFilesState::calculateProgress()
{
    loadFiles.isComplete = formState.rinFileList.size() > 0;
    return loadFiles.isComplete ? 1.0 : 0.0;
}

//==============================================================================
EnterSessionInfoState::EnterSessionInfoState (UnionFormGeneratorState& state)
    : StatefulUnionFormStep (state),
      reportTypeId (state.reportTypeId), studio { "Select the studio where the session took place", false },
      sessionTimes { "Select session start and end times", false }, producer { "Select the session producer", false },
      types { isB9() ? "Select the payment type" : "Select the production and payment types", false }
{
}

std::unique_ptr<FormStep> EnterSessionInfoState::getPreviousStep()
{
    return std::make_unique<SelectFilesState> (formState);
}

std::unique_ptr<FormStep> EnterSessionInfoState::getNextStep()
{
    return std::make_unique<EnterParticipantInfoState> (formState);
}

juce::Array<FormStep::SubStep> EnterSessionInfoState::getSubSteps() const
{
    // The producer row is left out on other forms, so it can't weigh on their fraction: one open
    // row means 3 of 4 here but 2 of 3 there.
    if (isB9())
        return { studio, sessionTimes, producer, types };

    return { studio, sessionTimes, types };
}

double EnterSessionInfoState::calculateProgress()
{
    // A studio name alone is not enough; the row stays open until the form also has at least one
    // employee.
    studio.isComplete = formState.recording_studio.get().isNotEmpty() && formState.professionalList.size() > 0;

    // Any complete block will do; its recordings are not looked at here.
    sessionTimes.isComplete = false;

    for (const auto& block : formState.sessionTimeList.getObjects())
        if (block.getTimeRangeString().isNotEmpty())
            sessionTimes.isComplete = true;

    producer.isComplete = formState.producer_name.get().isNotEmpty();

    // A type counts only when it names a row of its table: a reset combo box writes 0.
    const auto formId = formState.reportTypeId;
    // The report type goes along because the valid payment types differ by form, so the same
    // number can be a choice on one form and none on the other.
    const auto paymentChosen = isChosenPaymentType (formState.payment_type.get(), formId);

    if (formId == afmB9ReportTypeId)
        types.isComplete = paymentChosen;
    else
        types.isComplete = paymentChosen && isChosenProductionType (formState.production_type.get());

    // This has to come after all the flags are set, as getSubSteps copies them at this moment.
    return fractionComplete (getSubSteps());
}

//==============================================================================
EnterParticipantInfoState::EnterParticipantInfoState (UnionFormGeneratorState& state)
    : StatefulUnionFormStep (state), sessionLeader { "Select the session leader in the Participants tab", false },
      nameAndAddress { "Enter name, address, city and state for all participants", false }, ssn {
          "Enter the last 4 SSN digits for all participants",
          false
      }
{
}

std::unique_ptr<FormStep> EnterParticipantInfoState::getPreviousStep()
{
    return std::make_unique<EnterSessionInfoState> (formState);
}

std::unique_ptr<FormStep> EnterParticipantInfoState::getNextStep() { return std::make_unique<ReadyState> (formState); }

double EnterParticipantInfoState::calculateProgress()
{
    // The flag survives from the previous pass, so without this reset a form whose last leader was
    // unticked would still pass. One leader is enough, and several do no harm.
    sessionLeader.isComplete = false;

    for (const auto& professional : formState.professionalList.getObjects())
        if (professional.is_leader.get())
            sessionLeader.isComplete = true;

    // The name goes through isBlank rather than isEmpty, so a name of spaces or control characters
    // leaves the row open.
    nameAndAddress.isComplete =
        everyProfessional (formState,
                           [] (const UnionProfessional& p)
                           {
                               return ! brvn::isBlank (p.employees_name.get()) && p.home_address.get().isNotEmpty()
                                      && p.city.get().isNotEmpty() && p.state.get().isNotEmpty();
                           });

    // Counts characters only: "1234" and the full "123456789" pass, "123" does not.
    ssn.isComplete = everyProfessional (
        formState, [] (const UnionProfessional& p) { return p.social_security_number.get().length() >= 4; });
    return fractionComplete (getSubSteps());
}

//==============================================================================
namespace
{
// Any type other than B4 gets the B9 wording.
juce::String exportHint (int reportTypeId)
{
    const juce::String kind (reportTypeId == afmB4ReportTypeId ? "B4" : "B9");
    return "Hit 'Export AFM " + kind + "' or 'Export AFM Producers " + kind + "' to generate the report";
}
} // namespace

ReadyState::ReadyState (UnionFormGeneratorState& state)
    : StatefulUnionFormStep (state), exportStep { exportHint (state.reportTypeId), false }
{
}

std::unique_ptr<FormStep> ReadyState::getPreviousStep()
{
    return std::make_unique<EnterParticipantInfoState> (formState);
}

//==============================================================================
UnionFormProgressManager::UnionFormProgressManager (UnionFormGeneratorState& state, brvn::MultiStepProgressBar* bar)
    : FormProgressManager (state.tree, std::make_unique<SelectFilesState> (state), bar), formState (state)
{
}

void UnionFormProgressComponent::resetProgressBar (UnionFormGeneratorState& state)
{
    // The lambda captures the state by reference and the manager keeps that reference, so the
    // state has to outlive the manager built here.
    FormProgressComponent::resetProgressBar ([&state] (brvn::MultiStepProgressBar& bar)
                                             { return std::make_unique<UnionFormProgressManager> (state, &bar); });
}
