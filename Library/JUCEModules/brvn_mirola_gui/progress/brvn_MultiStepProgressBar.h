#pragma once

namespace brvn
{
/** The step bar of the union-form wizards: numbered rings joined by short bars, each ring
    with its step's name underneath. Steps reached so far are drawn in the accent colour.

    The bar after the current step fills as that step's work progresses; moving forward fills
    the bar leading out of the old step in 500 ms and lights the new ring only once that
    animation has ended. Progress levels given during an animation wait for its end, and only
    the latest of them is applied.
*/
class MultiStepProgressBar : public juce::Component
{
public:
    /** One numbered ring. */
    class StepNumberComponent : public juce::Component
    {
    public:
        explicit StepNumberComponent (const juce::String& ringText);
        ~StepNumberComponent() override;

        void paint (juce::Graphics& g) override;

        juce::String text;
        bool active = false;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepNumberComponent)
    };

    /** The bar between two rings: a grey track and an accent fill that grows from the left. */
    class StepProgressBar : public juce::Component, public juce::ChangeListener
    {
    public:
        class FilledComponent : public juce::Component
        {
        public:
            FilledComponent();
            ~FilledComponent() override;

            void paint (juce::Graphics& g) override;

            juce::Colour colour { theme::accentColour };

        private:
            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilledComponent)
        };

        /** A null animator means the desktop-wide one. */
        explicit StepProgressBar (juce::ComponentAnimator* animatorToUse);
        ~StepProgressBar() override;

        void paint (juce::Graphics& g) override;
        void resized() override;
        void changeListenerCallback (juce::ChangeBroadcaster* source) override;

        /** Animates the fill to the level (clamped to 0..1) over 500 ms at constant speed and
            runs onAnimationEnded once the animator has nothing left to animate. */
        void animateToLevel (double level);

        /** Full at once, without animation. */
        void fillAtOnce();

        /** The fill rectangle for the current size and the given level. */
        juce::Rectangle<int> getFillBoundsForLevel (double level) const;

        std::function<void()> onAnimationEnded;
        juce::ComponentAnimator* animator = nullptr;
        double progress = 0.0;
        FilledComponent fill;

    private:
        juce::ComponentAnimator& getAnimator() const;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepProgressBar)
    };

    static constexpr int animationMilliseconds = 500;

    explicit MultiStepProgressBar (const juce::StringArray& stepNames);
    ~MultiStepProgressBar() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** An index below 0 or not below the number of steps is ignored. */
    void setStepIndex (int index);

    /** Fills the bars before the current step at once and animates the current step's bar. */
    void updateProgressLevel (double level);

    /** What the wizards call: waits as the pending level while an animation runs. */
    void setProgressLevel (double level);

    int getCurrentStepIndex() const noexcept { return currentStepIndex; }
    int getNumSteps() const noexcept { return stepComponents.size(); }
    bool isStepAnimationRunning() const noexcept { return stepAnimationRunning; }
    bool hasPendingProgressLevel() const noexcept { return progressPending; }
    double getPendingProgressLevel() const noexcept { return pendingProgressLevel; }

    StepNumberComponent* getStepComponent (int index) const { return stepComponents[index]; }
    StepProgressBar* getProgressBar (int index) const { return progressBars[index]; }

    /** The colour the name of step `index` is drawn in. */
    juce::Colour getStepNameColour (int index) const;

    /** The rectangle the name of step `index` is drawn into, for the current layout. */
    juce::Rectangle<int> getStepNameBounds (int index) const;

    juce::ComponentAnimator& getAnimator() noexcept { return animator; }

private:
    void createStepComponents();
    void animationEnded();

    // Declared first so that it outlives the bars that listen to it.
    juce::ComponentAnimator animator;

    juce::OwnedArray<StepNumberComponent> stepComponents;
    juce::OwnedArray<StepProgressBar> progressBars;
    juce::StringArray stepNames;

    const float barToRingRatio = 2.0f;
    int currentStepIndex = 0;
    bool stepAnimationRunning = false;
    bool progressPending = false;
    double pendingProgressLevel = -1.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiStepProgressBar)
};
} // namespace brvn
