/*
 * Declares the form's steps, which share one form state by reference and hold only their own
 * check-list entries. The manager moves between them according to their progress, and the
 * component shows the current one's entries.
 */
#pragma once

#include "FormSteps.h"
#include "SagFormGeneratorState.h"

using SagFormStep = FormStep;

/** A step of the SAG-AFTRA form, evaluated on the form's state. */
class StatefulSagFormStep : public FormStep
{
public:
    explicit StatefulSagFormStep (SagFormGeneratorState& state) : formState (state) {}

protected:
    /* Not owned: the state has to outlive the step, which passes the same reference on to the
       neighbours it builds. */
    SagFormGeneratorState& formState;
};

class SagFormSelectFilesState : public StatefulSagFormStep
{
public:
    explicit SagFormSelectFilesState (SagFormGeneratorState& state);

    std::unique_ptr<FormStep> getNextStep() override;
    bool isInitialStep() const override { return true; }
    juce::Array<SubStep> getSubSteps() const override { return { loadFiles }; }
    double calculateProgress() override;

    SubStep loadFiles;
};

class SagFormEditSessionInfoState : public StatefulSagFormStep
{
public:
    explicit SagFormEditSessionInfoState (SagFormGeneratorState& state);

    std::unique_ptr<FormStep> getPreviousStep() override;
    std::unique_ptr<FormStep> getNextStep() override;
    /* Returns copies, so a list fetched earlier doesn't follow a later calculateProgress. The
       order is that of the captions on screen. */
    juce::Array<SubStep> getSubSteps() const override { return { studio, producer, sessionTimes, recordingType }; }
    double calculateProgress() override;

    SubStep studio, producer, sessionTimes, recordingType;
};

class SagFormEditParticipantInfoState : public StatefulSagFormStep
{
public:
    explicit SagFormEditParticipantInfoState (SagFormGeneratorState& state);

    std::unique_ptr<FormStep> getPreviousStep() override;
    std::unique_ptr<FormStep> getNextStep() override;
    juce::Array<SubStep> getSubSteps() const override { return { nameAndAddress, ssn }; }
    double calculateProgress() override;

    SubStep nameAndAddress, ssn;
};

class SagFormReadyState : public StatefulSagFormStep
{
public:
    using StatefulSagFormStep::StatefulSagFormStep;

    std::unique_ptr<FormStep> getPreviousStep() override;
    bool isFinalStep() const override { return true; }
    juce::Array<SubStep> getSubSteps() const override;
    /* Exporting leaves no mark on this step, so it doesn't report itself complete. */
    double calculateProgress() override { return 0.0; }
};

/** The SAG-AFTRA form's progress manager: starts at "Load Recordings" and listens to SAG_FORM. */
class SagFormProgressManager : public FormProgressManager
{
public:
    SagFormProgressManager (SagFormGeneratorState& state, brvn::MultiStepProgressBar* bar);

    SagFormGeneratorState& formState;

protected:
    /* An override has to call this version too, or the form state's cached values are no longer
       refreshed. */
    void refreshCachedValues() override { formState.refreshCachedValues(); }
};

/** The SAG-AFTRA form's progress display. */
class SagFormProgressComponent : public FormProgressComponent
{
public:
    using FormProgressComponent::resetProgressBar;
    void resetProgressBar (SagFormGeneratorState& state);
};
