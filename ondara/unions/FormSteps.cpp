/*
 * Evaluates a form's current step and shows the outcome as a step bar with check-list rows. A
 * change in the tree starts the manager's timer; when it fires, updateState() rates the current
 * step, passes the value to the bar and swaps the step for a neighbour until no move applies. A
 * changed rating reaches the display through onProgressChanged, a swapped step through
 * onStepChanged, and both make it rebuild its rows. The rows hold copies of text and flag, so they
 * show the state of the last rebuild.
 */
#include "FormSteps.h"
#include "constants/OndaraConstants.h"

FormStep::~FormStep() = default;

// With one of four sub-steps complete, percent becomes 25 and the result is 0.25.
double FormStep::fractionComplete (const juce::Array<SubStep>& subSteps)
{
    if (subSteps.isEmpty())
        return 0.0;

    auto percent = 0.0;

    for (const auto& subStep : subSteps)
        if (subStep.isComplete)
            percent += 100.0 / subSteps.size();

    return percent / 100.0;
}

double FormStep::getStepProgress()
{
    // The previous step asks its own predecessor in the same way, so the check runs back to the
    // first step. An early return leaves lastProgress and lastFlags untouched.
    if (auto previous = getPreviousStep())
        if (previous->getStepProgress() < 1.0)
            return -1.0;

    // Must come before the flags are read, because calculateProgress() is what sets them.
    const auto progress = calculateProgress();

    juce::Array<bool> flags;

    for (const auto& subStep : getSubSteps())
        flags.add (subStep.isComplete);

    // The flags count too: one sub-step done while another was undone leaves the value as it
    // was, and the check-list must not keep showing the old ticks.
    if (lastProgress == -1.0 || progress != lastProgress || flags != lastFlags)
    {
        // Stored before the callback runs, so an evaluation started from inside it compares
        // against the new values.
        lastProgress = progress;
        lastFlags = flags;

        // A copy: the display installs a new callback while it rebuilds its rows.
        if (auto callback = onProgressChanged)
            callback();
    }

    return progress;
}

//==============================================================================
FormProgressManager::FormProgressManager (juce::ValueTree tree,
                                          std::unique_ptr<FormStep> initialStep,
                                          brvn::MultiStepProgressBar* bar)
    : formTree (std::move (tree)), progressBar (bar), currentStep (std::move (initialStep))
{
    jassert (currentStep != nullptr);
    // Registered on the member, which has to live as long as the listening does.
    formTree.addListener (this);
}

FormProgressManager::~FormProgressManager()
{
    formTree.removeListener (this);
    currentStep.reset();
    stopTimer();
}

void FormProgressManager::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    // Starting a running timer restarts its countdown: edits at 0 and 200 ms give one evaluation
    // at about 450 ms.
    startTimer (evaluationDelayMs);
}

void FormProgressManager::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) { startTimer (evaluationDelayMs); }

void FormProgressManager::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int)
{
    startTimer (evaluationDelayMs);
}

void FormProgressManager::timerCallback()
{
    updateState();
    // Makes the timer one-shot. Coming last, it also cancels a countdown that a tree change during
    // updateState() has started.
    stopTimer();
}

void FormProgressManager::replaceCurrentStep (std::unique_ptr<FormStep> step, int stepIndexChange)
{
    if (auto* bar = progressBar.getComponent())
    {
        const auto index = bar->getCurrentStepIndex();

        if (stepIndexChange > 0 && index < bar->getNumSteps() - 1)
            bar->setStepIndex (index + 1);
        else if (stepIndexChange < 0 && index > 0)
            bar->setStepIndex (index - 1);
    }

    // Destroys the old step, so a reference from getCurrentStep() must not be kept across this.
    // The callback follows the swap because the display reads the new step in it.
    currentStep = std::move (step);

    if (onStepChanged)
        onStepChanged();
}

void FormProgressManager::updateState()
{
    // One pass moves one way only, as far as the steps allow: after a move forward the new
    // step's predecessor is complete, after a move back the new step is not.
    for (;;)
    {
        // If steps one and two are complete and step three is half done, the passes give 1.0, 1.0
        // and 0.5, and the loop stops on step three.
        refreshCachedValues();

        const auto progress = currentStep->getStepProgress();
        auto next = currentStep->getNextStep();
        auto previous = currentStep->getPreviousStep();

        if (auto* bar = progressBar.getComponent())
            bar->setProgressLevel (progress);

        if (progress >= 1.0 && next != nullptr)
            replaceCurrentStep (std::move (next), 1);
        else if (progress < 0.0 && previous != nullptr)
            replaceCurrentStep (std::move (previous), -1);
        else
            break;
    }
}

//==============================================================================
FormProgressComponent::SubStepComponent::SubStepComponent (const FormStep::SubStep& subStep, const juce::Font& f)
    : isComplete (subStep.isComplete), text (subStep.text), font (f)
{
    setInterceptsMouseClicks (false, false);
}

FormProgressComponent::SubStepComponent::~SubStepComponent() = default;

void FormProgressComponent::SubStepComponent::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto s = juce::jmin (w, h);

    g.setColour (isComplete ? brvn::theme::accentColour : brvn::theme::darkGreyBackground);
    g.fillEllipse (juce::Rectangle<int> (5, 5, juce::jmax (0, s - 10), juce::jmax (0, h - 10)).toFloat());

    g.setColour (brvn::theme::darkGreyText.withAlpha (isComplete ? 0.5f : 1.0f));
    g.setFont (font);
    g.drawText (text, juce::Rectangle<int> (s, 0, w - s, h), juce::Justification::centredLeft, true);
}

FormProgressComponent::FormProgressComponent() : brvn::ViewportChild ("FormProgressComponent") {}

FormProgressComponent::~FormProgressComponent()
{
    subStepComponents.clear();
    progressManager.reset();
    progressBar.reset();
}

void FormProgressComponent::resetProgressBar (const ManagerFactory& createManager)
{
    // The old bar is destroyed while the old manager still exists, whose weak pointer to it then
    // becomes null.
    progressBar = std::make_unique<brvn::MultiStepProgressBar> (UserStrings::unionFormSteps);
    addAndMakeVisible (*progressBar);

    progressManager = createManager (*progressBar);
    // The factory must not return null. Rows are rebuilt before the owner is told, so
    // getDesiredHeight() already counts the new ones.
    progressManager->onStepChanged = [this]
    {
        resetSubStepComponents (true);

        if (onStepChanged)
            onStepChanged();
    };

    resetSubStepComponents (true);
    resized();
}

void FormProgressComponent::resetSubStepComponents (bool remeasure)
{
    for (int i = subStepComponents.size(); --i >= 0;)
        subStepComponents.remove (i);

    juce::Font font (brvn::fonts::montserratRegular());
    font.setHeight (16.0f);

    if (progressManager != nullptr)
    {
        auto& step = progressManager->getCurrentStep();
        // Replaces the very callback that may be running now, which is why getStepProgress() calls
        // a copy.
        step.onProgressChanged = [this] { resetSubStepComponents (false); };

        for (const auto& subStep : step.getSubSteps())
            addAndMakeVisible (subStepComponents.add (new SubStepComponent (subStep, font)));

        resized();
    }

    // Measured after the layout above, so a new width takes effect at the next resized().
    if (remeasure)
    {
        maxSubStepTextWidth = 0;

        for (auto* row : subStepComponents)
            maxSubStepTextWidth =
                juce::jmax (maxSubStepTextWidth, (int) std::ceil (row->font.getStringWidthFloat (row->text)));
    }
}

void FormProgressComponent::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto top = juce::jmin (h, 110);

    if (progressBar != nullptr)
        progressBar->setBounds (0, 0, w, juce::jmax (0, top - 15));

    const auto x = juce::jmin (w, (w - maxSubStepTextWidth) / 2);
    auto y = top;
    auto left = h - top;

    for (auto* row : subStepComponents)
    {
        // Rows shrink when space runs out: a height of 165 leaves 55 under the bar, giving rows of
        // 20, 20, 15 and then 0.
        const auto rowHeight = juce::jlimit (0, 20, left);
        row->setBounds (x, y, juce::jmax (0, w - x), rowHeight);
        y += rowHeight;
        left -= rowHeight;
    }
}

int FormProgressComponent::getDesiredHeight() { return 140 + 20 * subStepComponents.size(); }
