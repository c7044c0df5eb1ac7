/*
 * Lays out and paints a row of numbered rings joined by bars, and turns step changes and progress
 * levels into fill animations. All bars share one animator. A bar that starts an animation listens
 * to it and, once it is idle, calls back into the owner, which lights the waiting ring and then
 * applies the waiting level. Bar i lies between rings i and i + 1, so there is one bar fewer than
 * rings, and code that asks for the bar after the last ring relies on OwnedArray returning null.
 */
namespace brvn
{
namespace
{
juce::Font stepFont (float height)
{
    auto font = fonts::robotoBold();
    font.setHeight (height);
    return font;
}
} // namespace

//==============================================================================
MultiStepProgressBar::StepNumberComponent::StepNumberComponent (const juce::String& ringText) : text (ringText) {}

MultiStepProgressBar::StepNumberComponent::~StepNumberComponent() = default;

void MultiStepProgressBar::StepNumberComponent::paint (juce::Graphics& g)
{
    const auto colour = active ? theme::accentColour : theme::lightGreyText;
    // The 10 pixel stroke is centred on the ellipse, so an inset of 5 puts its outer edge on the
    // component's edge. A 60 pixel ring gets a 50 pixel ellipse.
    const juce::Rectangle<float> ring (
        5.0f, 5.0f, (float) juce::jmax (0, getWidth() - 10), (float) juce::jmax (0, getHeight() - 10));

    g.setColour (colour);
    juce::Path outline;
    outline.addEllipse (ring);
    g.strokePath (outline, juce::PathStrokeType (10.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    g.setFont (stepFont (24.0f));
    g.drawText (text, getLocalBounds(), juce::Justification::centred, true);
}

//==============================================================================
MultiStepProgressBar::StepProgressBar::FilledComponent::FilledComponent() { setOpaque (true); }

MultiStepProgressBar::StepProgressBar::FilledComponent::~FilledComponent() = default;

void MultiStepProgressBar::StepProgressBar::FilledComponent::paint (juce::Graphics& g) { g.fillAll (colour); }

MultiStepProgressBar::StepProgressBar::StepProgressBar (juce::ComponentAnimator* animatorToUse)
    : animator (animatorToUse)
{
    setOpaque (true);
    fill.colour = theme::accentColour;
    fill.setOpaque (true);
    addAndMakeVisible (fill);
}

// The animator must still exist here. Removing a listener that was never added does nothing, so a
// bar that never moved needs no special case.
MultiStepProgressBar::StepProgressBar::~StepProgressBar() { getAnimator().removeChangeListener (this); }

juce::ComponentAnimator& MultiStepProgressBar::StepProgressBar::getAnimator() const
{
    return animator != nullptr ? *animator : juce::Desktop::getInstance().getAnimator();
}

void MultiStepProgressBar::StepProgressBar::paint (juce::Graphics& g) { g.fillAll (theme::lightGreyButton); }

juce::Rectangle<int> MultiStepProgressBar::StepProgressBar::getFillBoundsForLevel (double level) const
{
    // The cast cuts off the fraction: a bar 75 wide at level 0.5 gets a fill of 37.
    const auto width = juce::jmin ((int) ((double) getWidth() * juce::jlimit (0.0, 1.0, level)), getWidth());
    return { 0, 0, juce::jmax (0, width), getHeight() };
}

// progress holds the target from the moment an animation starts, so a resize in mid-animation
// places the fill at the target width.
void MultiStepProgressBar::StepProgressBar::resized() { fill.setBounds (getFillBoundsForLevel (progress)); }

void MultiStepProgressBar::StepProgressBar::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* sourceAnimator = dynamic_cast<juce::ComponentAnimator*> (source);

    if (sourceAnimator == nullptr || sourceAnimator->isAnimating())
        return;

    // Must come before the callback, which may start the next animation on this same bar and so
    // add the listener again. Removing it afterwards would lose the end of that animation.
    sourceAnimator->removeChangeListener (this);

    if (onAnimationEnded)
        onAnimationEnded();
}

void MultiStepProgressBar::StepProgressBar::animateToLevel (double level)
{
    progress = juce::jlimit (0.0, 1.0, level);

    auto& anim = getAnimator();
    anim.animateComponent (&fill, getFillBoundsForLevel (progress), 1.0f, animationMilliseconds, false, 1.0, 1.0);
    anim.addChangeListener (this);
}

void MultiStepProgressBar::StepProgressBar::fillAtOnce()
{
    progress = 1.0;
    fill.setBounds (getLocalBounds());
}

//==============================================================================
MultiStepProgressBar::MultiStepProgressBar (const juce::StringArray& names) : stepNames (names)
{
    createStepComponents();
}

// Passing false leaves the fills where they are instead of moving them to their end positions.
MultiStepProgressBar::~MultiStepProgressBar() { animator.cancelAllAnimations (false); }

void MultiStepProgressBar::createStepComponents()
{
    progressBars.clear();
    stepComponents.clear();
    currentStepIndex = 0;
    stepAnimationRunning = false;
    progressPending = false;
    pendingProgressLevel = -1.0;

    for (int i = 0; i < stepNames.size(); ++i)
    {
        auto* ring = stepComponents.add (new StepNumberComponent (juce::String (i + 1)));
        ring->active = (i == 0);
        addAndMakeVisible (ring);

        if (i < stepNames.size() - 1)
        {
            auto* bar = progressBars.add (new StepProgressBar (&animator));
            // Capturing this is sound because the bars are owned by this object and die with it.
            bar->onAnimationEnded = [this] { animationEnded(); };
            addAndMakeVisible (bar);
        }
    }
}

void MultiStepProgressBar::animationEnded()
{
    // The flag is set only by a forward step, so the end of a plain progress animation or of a
    // step back lights no ring here.
    if (stepAnimationRunning)
    {
        if (auto* ring = stepComponents[currentStepIndex])
        {
            ring->active = true;
            ring->repaint();
        }

        stepAnimationRunning = false;
        repaint();
    }

    if (progressPending)
    {
        // Copied before the reset, or the -1.0 that marks "nothing pending" would be applied as
        // the level.
        const auto level = pendingProgressLevel;
        progressPending = false;
        pendingProgressLevel = -1.0;
        updateProgressLevel (level);
    }
}

void MultiStepProgressBar::setStepIndex (int index)
{
    if (index < 0 || index >= stepComponents.size())
        return;

    // Rings before the new step light at once. Going from 0 to 3 lights rings 0 to 2 here, while
    // ring 3 waits for animationEnded.
    for (int i = 0; i < index; ++i)
    {
        stepComponents[i]->active = true;
        stepComponents[i]->repaint();
    }

    const auto oldIndex = currentStepIndex;
    stepAnimationRunning = false;

    if (oldIndex < index)
    {
        // Only the bar leading out of the old step moves, also when several steps are skipped.
        if (auto* bar = progressBars[oldIndex])
            bar->animateToLevel (1.0);

        stepAnimationRunning = true;
        // Set before the animation ends, because animationEnded uses it to find the ring to light.
        currentStepIndex = index;
    }
    else if (index < oldIndex)
    {
        stepComponents[oldIndex]->active = false;
        stepComponents[oldIndex]->repaint();

        // Going back from step 2 to 1 dims ring 2 and empties bar 1, the bar that led into it.
        if (oldIndex > 0)
            if (auto* bar = progressBars[oldIndex - 1])
                bar->animateToLevel (0.0);

        currentStepIndex = index;
        repaint();
    }
    else
    {
        // Choosing the current step again while its forward animation runs lights the ring at
        // once, since the flag was cleared above and animationEnded will no longer do it.
        stepComponents[index]->active = true;
        stepComponents[index]->repaint();
        repaint();
    }
}

void MultiStepProgressBar::updateProgressLevel (double level)
{
    for (int i = 0; i < currentStepIndex && i < progressBars.size(); ++i)
        progressBars[i]->fillAtOnce();

    // On the last step there is no bar, so the level has no visible effect.
    if (auto* bar = progressBars[currentStepIndex])
        bar->animateToLevel (level);
}

void MultiStepProgressBar::setProgressLevel (double level)
{
    // True for any animation of the shared animator, so a level also waits behind an earlier level
    // that is still being drawn, not just behind a step change.
    if (animator.isAnimating())
    {
        progressPending = true;
        pendingProgressLevel = level;
        return;
    }

    updateProgressLevel (level);
}

juce::Colour MultiStepProgressBar::getStepNameColour (int index) const
{
    // Keeps the name in step with its ring: while the bar fills from step 1 to 2, name 2 stays
    // grey.
    const bool reached = index < currentStepIndex || (index == currentStepIndex && ! stepAnimationRunning);
    return reached ? theme::accentColour : theme::lightGreyText;
}

juce::Rectangle<int> MultiStepProgressBar::getStepNameBounds (int index) const
{
    auto* ring = stepComponents[index];

    if (ring == nullptr)
        return {};

    const auto font = stepFont (18.0f);
    const auto textWidth = (int) std::ceil (font.getStringWidthFloat (stepNames[index]));
    const auto ringBounds = ring->getBounds();

    // Centres the name under its ring, and a name wider than the ring sticks out on both sides.
    // For a ring at x 50, 60 wide, and a text width of 80, x is 50 + (60 - 81) / 2 = 40. A ring
    // lower than 25 pulls the name up: height 15 gives y 10.
    return { ringBounds.getX() + (ringBounds.getWidth() - (textWidth + 1)) / 2,
             ringBounds.getY() + ringBounds.getHeight() + (juce::jmin (ringBounds.getHeight(), 25) - 25) / 2,
             textWidth + 1,
             25 };
}

void MultiStepProgressBar::paint (juce::Graphics& g)
{
    g.setFont (stepFont (18.0f));

    for (int i = 0; i < stepComponents.size(); ++i)
    {
        g.setColour (getStepNameColour (i));
        g.drawText (stepNames[i], getStepNameBounds (i), juce::Justification::centredBottom, false);
    }
}

void MultiStepProgressBar::resized()
{
    const auto numRings = stepComponents.size();

    if (numRings == 0)
        return;

    const auto usableWidth = getWidth() - 100;
    // A bar slot is twice as long as a ring, so 4 rings and 3 slots make 10 ring widths. At width
    // 700 the usable 600 gives rings of 60, slots of 120 and bars of 100, ending at x 650. The
    // next line caps the size so that 25 pixels stay free below for the names.
    auto ringSize =
        (int) ((double) usableWidth / ((double) (numRings - 1) * (double) barToRingRatio + (double) numRings));
    ringSize = juce::jmax (0, juce::jmin (ringSize, getHeight() - 25));

    const auto slotLength = juce::roundToInt (barToRingRatio * (float) ringSize);
    const auto barWidth = juce::jmax (0, slotLength - 20);
    const auto barHeight = 10;

    auto x = 50;
    auto remaining = juce::jmax (0, usableWidth);

    for (int i = 0; i < numRings; ++i)
    {
        const auto ringWidth = juce::jmin (remaining, ringSize);
        stepComponents[i]->setBounds (x, 0, ringWidth, ringSize);
        x += ringWidth;
        remaining -= ringWidth;

        if (auto* bar = progressBars[i])
        {
            const auto slot = juce::jmin (slotLength, remaining);
            // The 10 pixel offset is half of the 20 taken off the slot, which leaves an equal gap
            // on each side. The middle term is 0 unless the remaining width has cut the slot
            // short, and then it shifts the bar left to keep it centred.
            bar->setBounds (x + (slot - slotLength) / 2 + 10, (ringSize - 10) / 2, barWidth, barHeight);
            x += slot;
            remaining -= slot;
        }
    }
}
} // namespace brvn
