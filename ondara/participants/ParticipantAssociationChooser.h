#pragma once
#include <brvn_fonts/brvn_fonts.h>

#include "ParticipantChoiceList.h"

class AssociationListItem : public ChoiceListItem
{
public:
    using ChoiceListItem::ChoiceListItem;

protected:
    /** The item's own control (a split, a session type) at its right end, at most this wide. */
    void placeTrailingControl (juce::Component& control, int maxWidth);
};

class AssociationListItemContainer : public ChoiceItemContainer<AssociationListItem>
{
public:
    using ChoiceItemContainer<AssociationListItem>::ChoiceItemContainer;
};

/** A studio of the profile, with the session type the user picks for it. */
class StudioListItem : public AssociationListItem
{
public:
    explicit StudioListItem (brvn::CloudProfile::AssociatedStudio studio);
    ~StudioListItem() override;

    void resized() override;
    void buttonStateChanged() override;

    brvn::CloudProfile::AssociatedStudio studio;
    brvn::ComboBox sessionTypeBox;
};

/** A publisher of the profile, with the split the user enters for it. */
class PublisherListItem : public AssociationListItem
{
public:
    explicit PublisherListItem (brvn::CloudProfile::AssociatedPublisher publisher);
    ~PublisherListItem() override;

    void resized() override;
    void buttonStateChanged() override;

    brvn::CloudProfile::AssociatedPublisher publisher;
    brvn::PercentField splitField { { 0.0, 100.0 } };
};

/** A titled section of the association chooser with its scrolling list. */
template <class Item>
class AssociationWidget : public juce::Component
{
public:
    AssociationWidget (const juce::String& titleText, const juce::String& subtitleText)
        : itemContainer (25), title (titleText), subtitle (subtitleText)
    {
        addAndMakeVisible (viewport);
        viewport.setViewedComponent (&itemContainer, false);
    }

    ~AssociationWidget() override { viewport.setViewedComponent (nullptr, false); }

    void paint (juce::Graphics& g) override
    {
        const auto w = getWidth();
        const auto h = getHeight();
        const auto t = juce::jmin (h, 30);

        g.setColour (brvn::theme::accentColour);
        g.setFont (brvn::fonts::montserratBold().withHeight (24.0f));
        g.drawText (title, 0, 0, w, t, juce::Justification::centredLeft, true);

        g.setColour (brvn::theme::darkGreyText);
        g.setFont (brvn::fonts::robotoRegular().withHeight (20.0f));
        g.drawText (subtitle,
                    0,
                    t + 10,
                    w,
                    juce::jmax (0, juce::jmin (h - t, 30) - 10),
                    juce::Justification::centredLeft,
                    true);
    }

    void resized() override
    {
        const auto t = juce::jmin (getHeight(), 100);
        viewport.setBounds (0, t, getWidth(), juce::jmax (0, juce::jmin (getHeight() - t, 75)));
        itemContainer.setSize (
            juce::jmax (0, viewport.getWidth() - viewport.getLookAndFeel().getDefaultScrollbarWidth()),
            juce::jmax (itemContainer.itemHeight * itemContainer.items.size(), viewport.getHeight()));
    }

    AssociationListItemContainer itemContainer;
    juce::String title;
    juce::String subtitle;
    juce::Viewport viewport;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AssociationWidget)
};

/** Offers a cloud profile's publishers (with a split) and studio (with a session type) for a
    new participant. It writes nothing itself: it keeps copies of what is ticked for its owner. */
class ParticipantAssociationChooser : public brvn::PopoverComponent
{
public:
    ParticipantAssociationChooser (const juce::Array<brvn::CloudProfile::AssociatedPublisher>& publishers,
                                   const brvn::CloudProfile::AssociatedStudio& studio);
    ~ParticipantAssociationChooser() override;

    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    std::function<void()> onCancel;
    std::function<void()> onNext;

    std::unique_ptr<AssociationWidget<PublisherListItem>> publisherWidget;
    std::unique_ptr<AssociationWidget<StudioListItem>> studioWidget;
    std::unique_ptr<brvn::PrimaryActionButton> nextButton;
    std::unique_ptr<brvn::SecondaryActionButton> cancelButton;
    std::unique_ptr<brvn::CloudProfile::AssociatedPublisher> selectedPublisher;
    std::unique_ptr<brvn::CloudProfile::AssociatedStudio> selectedStudio;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParticipantAssociationChooser)
};
