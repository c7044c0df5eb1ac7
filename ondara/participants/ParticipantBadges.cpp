/*
 * Draws a small icon-and-text badge and runs its life on screen. showBadge replaces the current
 * badge, places it through getBadgeArea and, for invitation badges, starts a slide and a timer;
 * timerCallback then starts the fade. The animations run in the Desktop's shared animator, so a
 * running one is cancelled before its badge is replaced or destroyed. A faded badge stays owned
 * and a child until the next showBadge or the manager's end.
 */
#include "ParticipantBadges.h"
#include "constants/OndaraConstants.h"

ParticipantBadgeComponent::ParticipantBadgeComponent (const juce::String& svgText,
                                                      const juce::String& text,
                                                      const juce::String& subText)
    : icon (brvn::SvgHelpers::createDrawableFromSvg (svgText)),
      titleLabel (std::make_unique<brvn::Label> (text, false, false))
{
    addAndMakeVisible (*titleLabel);

    if (subText.isNotEmpty())
    {
        subtitleLabel = std::make_unique<brvn::Label> (subText, false, false);
        addAndMakeVisible (*subtitleLabel);
    }
}

ParticipantBadgeComponent::~ParticipantBadgeComponent() = default;

void ParticipantBadgeComponent::paint (juce::Graphics& g)
{
    if (icon == nullptr)
        return;

    // The icon has a column of 35 pixels with a 3 pixel margin, so at most 29 pixels of width are
    // drawn.
    const auto k = juce::jmin (getWidth(), 35);
    const juce::Rectangle<float> area (
        3.0f, 3.0f, (float) juce::jmax (0, k - 6), (float) juce::jmax (0, getHeight() - 6));
    icon->drawWithin (g, area, juce::RectanglePlacement::centred, 1.0f);
}

void ParticipantBadgeComponent::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto k = juce::jmin (w, 35);

    if (subtitleLabel == nullptr)
    {
        // One line is centred on the middle: in a badge 35 high it starts at 17 - 12 = 5.
        titleLabel->setBounds (k, h / 2 - 12, w - k, 25);
    }
    else
    {
        titleLabel->setBounds (k, 0, w - k, h / 2);
        // The lower line takes the odd pixel: a height of 35 splits into 17 and 18.
        subtitleLabel->setBounds (k, h / 2, w - k, h - h / 2);
    }
}

int ParticipantBadgeComponent::getIdealWidth()
{
    const auto lines =
        juce::jmax (titleLabel->getTextWidth(), subtitleLabel != nullptr ? subtitleLabel->getTextWidth() : 0);
    return 35 + lines + 10;
}

//==============================================================================
ParticipantBadgeManager::ParticipantBadgeManager() : brvn::ViewportChild ("ParticipantBadgeManager") {}

ParticipantBadgeManager::~ParticipantBadgeManager()
{
    stopTimer();

    if (badge != nullptr)
        juce::Desktop::getInstance().getAnimator().cancelAnimation (badge.get(), false);

    badge.reset();
}

juce::Rectangle<int> ParticipantBadgeManager::getBadgeBounds (int width, int height)
{
    // Margins are 20 above and below and 30 at each side. At 200 by 300, inner is 260, so the
    // badge is 35 high at y = 260 + 20 - 35 = 245 and 140 wide. A height of 50 leaves inner 10,
    // which squeezes the badge to 10.
    const auto inner = juce::jmax (height - 40, 0);
    const auto b = juce::jmin (inner, 35);
    return { 30, inner + 20 - b, juce::jmin (juce::jmax (width - 60, 0), 300), b };
}

juce::Rectangle<int> ParticipantBadgeManager::getBadgeArea() { return getBadgeBounds (getWidth(), getHeight()); }

void ParticipantBadgeManager::showBadge (ParticipantBadgeType type)
{
    auto& animator = juce::Desktop::getInstance().getAnimator();

    if (badge != nullptr)
        animator.cancelAnimation (badge.get(), false);

    switch (type)
    {
        case ParticipantBadgeType::linkedToCloudProfile:
            badge = std::make_unique<ParticipantBadgeComponent> (
                brvn::iconData::Link_svg, "Linked to cloud profile.", juce::String());
            break;
        case ParticipantBadgeType::inviteSent:
            badge = std::make_unique<ParticipantBadgeComponent> (brvn::iconData::EmailSent_svg,
                                                                 UserStrings::profileInviteSentBadgeFirst,
                                                                 UserStrings::profileInviteSentBadgeSecond);
            break;
        case ParticipantBadgeType::inviteNotSent:
            badge = std::make_unique<ParticipantBadgeComponent> (brvn::iconData::EmailFailed_svg,
                                                                 UserStrings::profileInviteNotSentBadgeFirst,
                                                                 UserStrings::profileInviteNotSentBadgeSecond);
            break;
    }

    const auto target = getBadgeArea();
    addAndMakeVisible (*badge);
    badge->setBounds (target);

    // The linked badge stays: a fade still due for an earlier invitation badge is called off.
    if (type == ParticipantBadgeType::linkedToCloudProfile)
    {
        stopTimer();
        return;
    }

    // The slide starts with the badge's right edge at x = 30: a badge 300 wide begins at -270 and
    // arrives within 250 ms.
    badge->setBounds (target.withX (30 - target.getWidth()));
    animator.animateComponent (badge.get(), target, 1.0f, 250, false, 1.0, 1.0);

    stopTimer();
    startTimer (fadeDelayMs);
}

// Fades to alpha 0 over one second and stops the timer, so each start of the timer gives one fade.
void ParticipantBadgeManager::timerCallback()
{
    if (badge != nullptr)
        juce::Desktop::getInstance().getAnimator().animateComponent (
            badge.get(), getBadgeArea(), 0.0f, 1000, false, 0.0, 0.0);

    stopTimer();
}
