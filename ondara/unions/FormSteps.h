#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** One step of a union session form's guidance: its sub-steps (what the user still has to do),
    how far it has come, and its neighbours in the chain. Both union forms build their four
    steps on this and evaluate them with a FormProgressManager.

    Each call of getPreviousStep or getNextStep makes a new step object, owned by the caller,
    that has evaluated nothing yet.
*/
class FormStep
{
public:
    struct SubStep
    {
        juce::String text;
        bool isComplete = false;
    };

    virtual ~FormStep();

    virtual std::unique_ptr<FormStep> getPreviousStep() { return nullptr; }
    virtual std::unique_ptr<FormStep> getNextStep() { return nullptr; }
    virtual bool isInitialStep() const { return false; }
    virtual bool isFinalStep() const { return false; }
    virtual juce::Array<SubStep> getSubSteps() const { return {}; }

    /** Sets the sub-steps' flags from the form and returns this step's progress, 0 to 1. */
    virtual double calculateProgress() = 0;

    /** -1 while an earlier step is incomplete (nothing of this step is evaluated then), else
        calculateProgress(). Calls onProgressChanged on the first evaluation and whenever the
        value or any sub-step's flag changed since the last one. */
    double getStepProgress();

    std::function<void()> onProgressChanged;
    double lastProgress = -1.0;

protected:
    /** The share of complete sub-steps; 0 for none. */
    static double fractionComplete (const juce::Array<SubStep>& subSteps);

private:
    juce::Array<bool> lastFlags;
};

/** Evaluates a form's current step 250 ms after the last change anywhere in the form's tree
    (a burst of changes gives one evaluation), moves the current step forward as far as the
    steps are complete or back to the first incomplete one, and drives the progress bar. */
class FormProgressManager : public juce::ValueTree::Listener, public juce::Timer
{
public:
    static constexpr int evaluationDelayMs = 250;

    /** Listens to the form's root tree; nothing is evaluated until it changes. The bar is held
        weakly: its operations are skipped once it has gone. */
    FormProgressManager (juce::ValueTree formTree,
                         std::unique_ptr<FormStep> initialStep,
                         brvn::MultiStepProgressBar* progressBar);
    ~FormProgressManager() override;

    /** One evaluation pass. */
    void updateState();

    /** A change is waiting for its evaluation. */
    bool isEvaluationPending() const { return isTimerRunning(); }

    FormStep& getCurrentStep() const noexcept { return *currentStep; }

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override;
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override;
    void timerCallback() override;

    /** Called after the current step has been replaced. */
    std::function<void()> onStepChanged;

protected:
    /** Reads the form state's cached values from the tree again before an evaluation. */
    virtual void refreshCachedValues() {}

private:
    void replaceCurrentStep (std::unique_ptr<FormStep> step, int stepIndexChange);

    juce::ValueTree formTree;
    juce::Component::SafePointer<brvn::MultiStepProgressBar> progressBar;
    std::unique_ptr<FormStep> currentStep;

    JUCE_DECLARE_NON_COPYABLE (FormProgressManager)
};

/** The display at the top of a union form page: the step bar and, under it, one check-list row
    per sub-step of the current step. It owns the bar and the form's progress manager. */
class FormProgressComponent : public brvn::ViewportChild
{
public:
    /** One check-list row: a dot (accent when complete) and the sub-step's text. */
    class SubStepComponent : public juce::Component
    {
    public:
        SubStepComponent (const FormStep::SubStep& subStep, const juce::Font& font);
        ~SubStepComponent() override;

        void paint (juce::Graphics& g) override;

        bool isComplete = false;
        juce::String text;
        juce::Font font;
    };

    using ManagerFactory = std::function<std::unique_ptr<FormProgressManager> (brvn::MultiStepProgressBar&)>;

    FormProgressComponent();
    ~FormProgressComponent() override;

    /** A new bar from the union forms' step captions and a new manager for it, starting again
        at the first step; the old ones are destroyed. */
    void resetProgressBar (const ManagerFactory& createManager);

    /** Rebuilds the rows for the current step; with remeasure, the rows' common left edge is
        measured again from the widest text. */
    void resetSubStepComponents (bool remeasure);

    void resized() override;
    int getDesiredHeight() override;

    FormProgressManager* getProgressManager() const noexcept { return progressManager.get(); }
    brvn::MultiStepProgressBar* getProgressBar() const noexcept { return progressBar.get(); }

    /** Called after the rows were rebuilt for a new current step. */
    std::function<void()> onStepChanged;

    std::unique_ptr<brvn::MultiStepProgressBar> progressBar;
    std::unique_ptr<FormProgressManager> progressManager;
    juce::OwnedArray<SubStepComponent> subStepComponents;
    int maxSubStepTextWidth = 0;

private:
    JUCE_DECLARE_NON_COPYABLE (FormProgressComponent)
};
