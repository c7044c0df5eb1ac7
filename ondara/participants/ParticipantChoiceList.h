#pragma once
#include <brvn_fonts/brvn_fonts.h>

#include "ParticipantIds.h"

/** The look of the entries of the cloud choosers' lists: white whether ticked or not (the
    accent marker at the left tells), Roboto 20. */
class ChoiceListItemTheme : public brvn::LightThemeNoOverlay
{
public:
    ChoiceListItemTheme()
    {
        setColour (juce::TextButton::buttonColourId, brvn::theme::whiteBackground);
        setColour (juce::TextButton::buttonOnColourId, brvn::theme::whiteBackground);
    }

    juce::Font getLabelFont (juce::Label&) override { return brvn::fonts::robotoRegular().withHeight (20.0f); }
};

/** One entry of a chooser's list: a toggle that takes no keyboard focus. */
class ChoiceListItem : public brvn::LightToggleButton
{
public:
    explicit ChoiceListItem (const juce::String& itemText) : brvn::LightToggleButton (itemText)
    {
        setLookAndFeel (&theme);
        setWantsKeyboardFocus (false);
        label->setColour (juce::Label::textColourId, brvn::theme::darkGreyText);
    }

    ~ChoiceListItem() override { setLookAndFeel (nullptr); }

    using Theme = ChoiceListItemTheme;

private:
    Theme theme;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChoiceListItem)
};

/** A single-choice list: its items are one radio group, so at most one is ticked and a ticked
    item stays ticked when clicked again; the list remembers the last item ticked. */
template <class ItemType>
class ChoiceItemContainer : public juce::Component
{
public:
    static constexpr int choiceRadioGroupId = 65059;

    explicit ChoiceItemContainer (int heightOfItems = 25) : itemHeight (heightOfItems)
    {
        setOpaque (true);
        setWantsKeyboardFocus (false);
    }

    ~ChoiceItemContainer() override = default;

    void addItem (std::unique_ptr<ItemType>&& item)
    {
        auto* added = items.add (std::move (item));

        if (added == nullptr)
            return;

        addAndMakeVisible (added);
        added->setRadioGroupId (radioGroupId);
        added->onClick = [this, added]
        {
            // Turning an item off (when another is ticked) reports a click too.
            if (! added->getToggleState())
                return;

            selectedItem = added;

            if (onSelectionChanged)
                onSelectionChanged();
        };

        resized();
    }

    void paint (juce::Graphics& g) override { g.fillAll (brvn::theme::whiteBackground); }

    void resized() override
    {
        auto remaining = getHeight();
        auto y = 0;

        for (auto* item : items)
        {
            const auto h = juce::jmax (0, juce::jmin (remaining, itemHeight));
            item->setBounds (0, y, getWidth(), h);
            y += h;
            remaining -= h;
        }
    }

    std::function<void()> onSelectionChanged;
    juce::OwnedArray<ItemType> items;
    ItemType* selectedItem = nullptr;
    int itemHeight = 25;
    int radioGroupId = choiceRadioGroupId;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChoiceItemContainer)
};

/** The button row at the bottom of a chooser's bubble: "Next >" at the right end, "Cancel"
    left of it with a gap of up to 10 pixels. */
inline void
    layOutChooserButtons (juce::Component& nextButton, juce::Component& cancelButton, int x0, int w0, int y, int height)
{
    const auto nextWidth = juce::jmin (w0, 100);
    nextButton.setBounds (x0 + w0 - nextWidth, y, nextWidth, height);

    const auto rest = w0 - nextWidth;
    const auto gap = juce::jmin (rest, 10);
    const auto cancelWidth = juce::jmax (0, juce::jmin (rest - gap, 100));
    cancelButton.setBounds (x0 + w0 - nextWidth - gap - cancelWidth, y, cancelWidth, height);
}

/** Escape cancels, Return confirms when "Next >" may be clicked; keys with modifiers are left. */
inline bool handleChooserKey (const juce::KeyPress& key, juce::Button& nextButton, juce::Button& cancelButton)
{
    if (! hasNoModifierKeys (key))
        return false;

    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        cancelButton.triggerClick();
        return true;
    }

    if (key.isKeyCode (juce::KeyPress::returnKey) && nextButton.isEnabled())
    {
        nextButton.triggerClick();
        return true;
    }

    return false;
}
