#pragma once

#include "ParticipantIds.h"

enum class ParticipantBadgeType
{
    linkedToCloudProfile = 1,
    inviteSent = 2,
    inviteNotSent = 3
};

/** An icon with one or two lines: the outcome of a cloud profile operation. */
class ParticipantBadgeComponent : public juce::Component
{
public:
    ParticipantBadgeComponent (const juce::String& svgText, const juce::String& text, const juce::String& subText);
    ~ParticipantBadgeComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The width that shows the icon and every line whole. */
    int getIdealWidth();

    std::unique_ptr<juce::Drawable> icon;
    std::unique_ptr<brvn::Label> titleLabel;
    std::unique_ptr<brvn::Label> subtitleLabel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParticipantBadgeComponent)
};

/** Shows at most one badge in the lower left corner. The linked badge stays; an invitation's
    badge slides in and fades out ten seconds later. */
class ParticipantBadgeManager : public brvn::ViewportChild, public juce::Timer
{
public:
    ParticipantBadgeManager();
    ~ParticipantBadgeManager() override;

    void showBadge (ParticipantBadgeType type);
    void timerCallback() override;

    /** Where the badge sits for a manager of this size. */
    static juce::Rectangle<int> getBadgeBounds (int width, int height);

    /** Where the badge sits in this manager: getBadgeBounds of its size, unless a subclass
        has controls there. */
    virtual juce::Rectangle<int> getBadgeArea();

    static constexpr int fadeDelayMs = 10000;

    std::unique_ptr<ParticipantBadgeComponent> badge;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParticipantBadgeManager)
};
