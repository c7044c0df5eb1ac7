/*
 * Declares the steps of the AFM form and the classes that drive and show them. Every step derives
 * from StatefulUnionFormStep and refers to one UnionFormGeneratorState, which the progress manager
 * shares. Steps link to each other through getPreviousStep and getNextStep, and keep only their
 * sub-steps' texts and flags, plus the report type in the session step.
 */
#pragma once

#include "FormSteps.h"
#include "UnionFormGeneratorState.h"

using UnionFormStep = FormStep;

/** A step of the AFM form, evaluated on the form's state. */
class StatefulUnionFormStep : public FormStep
{
public:
    explicit StatefulUnionFormStep (UnionFormGeneratorState& state) : formState (state) {}

protected:
    /* Not owned: the state must outlive every step, since each step passes this reference on to
       the neighbours it creates. */
    UnionFormGeneratorState& formState;
};

class SelectFilesState : public StatefulUnionFormStep
{
public:
    explicit SelectFilesState (UnionFormGeneratorState& state);

    std::unique_ptr<FormStep> getNextStep() override;
    bool isInitialStep() const override { return true; }
    juce::Array<SubStep> getSubSteps() const override { return { loadFiles }; }
    double calculateProgress() override;

    SubStep loadFiles;
};

/** Studio, session times and types; the session producer too on a B9 form. */
class EnterSessionInfoState : public StatefulUnionFormStep
{
public:
    explicit EnterSessionInfoState (UnionFormGeneratorState& state);

    std::unique_ptr<FormStep> getPreviousStep() override;
    std::unique_ptr<FormStep> getNextStep() override;
    juce::Array<SubStep> getSubSteps() const override;
    double calculateProgress() override;

    bool isB9() const { return reportTypeId == afmB9ReportTypeId; }

    /* Must stay declared before the sub-steps: members are initialised in declaration order, and
       the text of types is chosen through isB9(), which reads this value. It is fixed for the
       step's life. */
    const int reportTypeId;
    SubStep studio, sessionTimes, producer, types;
};

class EnterParticipantInfoState : public StatefulUnionFormStep
{
public:
    explicit EnterParticipantInfoState (UnionFormGeneratorState& state);

    std::unique_ptr<FormStep> getPreviousStep() override;
    std::unique_ptr<FormStep> getNextStep() override;
    juce::Array<SubStep> getSubSteps() const override { return { sessionLeader, nameAndAddress, ssn }; }
    double calculateProgress() override;

    SubStep sessionLeader, nameAndAddress, ssn;
};

class ReadyState : public StatefulUnionFormStep
{
public:
    explicit ReadyState (UnionFormGeneratorState& state);

    std::unique_ptr<FormStep> getPreviousStep() override;
    bool isFinalStep() const override { return true; }
    juce::Array<SubStep> getSubSteps() const override { return { exportStep }; }
    /* Exporting leaves no mark in the state that is checked here, so the last step reports no
       progress of its own. */
    double calculateProgress() override { return 0.0; }

    SubStep exportStep;
};

/** The AFM form's progress manager: starts at "Load Recordings" and listens to UNION_FORM. */
class UnionFormProgressManager : public FormProgressManager
{
public:
    UnionFormProgressManager (UnionFormGeneratorState& state, brvn::MultiStepProgressBar* bar);

    UnionFormGeneratorState& formState;

protected:
    void refreshCachedValues() override { formState.refreshCachedValues(); }
};

/** The AFM form's progress display. */
class UnionFormProgressComponent : public FormProgressComponent
{
public:
    using FormProgressComponent::resetProgressBar;
    /* Declaring this overload would hide the inherited ones, which is why the using declaration
       brings them back. */
    void resetProgressBar (UnionFormGeneratorState& state);
};
