/*
 * Declares a pop-over for choosing one of several names, together with its list item and item
 * container. The item and container only adapt the shared choice list to plain text rows, while
 * the chooser joins them with the buttons and the two callbacks.
 */
#pragma once

#include "ParticipantChoiceList.h"

class AliasListItem : public ChoiceListItem
{
public:
    using ChoiceListItem::ChoiceListItem;
};

class AliasListItemContainer : public ChoiceItemContainer<AliasListItem>
{
public:
    AliasListItemContainer() : ChoiceItemContainer<AliasListItem> (25) {}

    using ChoiceItemContainer<AliasListItem>::addItem;
    /* Overloads the base version, which the using line keeps visible; without it this name would
       hide the one called here. */
    void addItem (const juce::String& text) { addItem (std::make_unique<AliasListItem> (text)); }
};

/** Asks under which of a cloud profile's names a new participant is credited. It writes
    nothing itself: the owner hears the chosen name or the cancellation. */
class ParticipantAliasChooser : public brvn::PopoverComponent
{
public:
    explicit ParticipantAliasChooser (const juce::StringArray& names);
    ~ParticipantAliasChooser() override;

    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    class Theme : public brvn::LightTheme
    {
    public:
        explicit Theme (ParticipantAliasChooser& owner);
        ~Theme() override = default;
        juce::Font getLabelFont (juce::Label& label) override;

    private:
        /* Not owned: the theme is a member of the chooser it points to. */
        ParticipantAliasChooser* owner;
    };

    std::function<void()> onCancel;
    std::function<void (const juce::String&)> onAliasChosen;

    /* Declared before the controls, so that it outlives them on destruction. */
    Theme theme;
    std::unique_ptr<brvn::Label> titleLabel;
    std::unique_ptr<brvn::Label> subtitleLabel;
    std::unique_ptr<juce::Viewport> viewport;
    std::unique_ptr<AliasListItemContainer> itemContainer;
    std::unique_ptr<brvn::PrimaryActionButton> nextButton;
    std::unique_ptr<brvn::SecondaryActionButton> cancelButton;

private:
    void select (AliasListItem* item);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParticipantAliasChooser)
};
