/*
 * Shows a scrolling list of names, of which one can be selected, and reports the chosen one
 * through a callback. Mouse and arrow keys both end in a change of an item's toggle state; the
 * container then announces the selection, and that enables "Next >". The selection is kept only in
 * the item container, which the button and key handlers ask each time.
 */
#include "ParticipantAliasChooser.h"
#include <brvn_fonts/brvn_fonts.h>

ParticipantAliasChooser::Theme::Theme (ParticipantAliasChooser& o) : owner (&o)
{
    setColour (juce::ScrollBar::thumbColourId, brvn::theme::lightGreyText);
}

juce::Font ParticipantAliasChooser::Theme::getLabelFont (juce::Label& label)
{
    // Labels are told apart by address, so both headings need their entry here; another label gets
    // the font of the light theme.
    if (&label == owner->titleLabel.get())
        return brvn::fonts::montserratBold().withHeight (24.0f);

    if (&label == owner->subtitleLabel.get())
        return brvn::fonts::robotoRegular().withHeight (20.0f);

    return brvn::LightTheme::getLabelFont (label);
}

ParticipantAliasChooser::ParticipantAliasChooser (const juce::StringArray& names)
    : brvn::PopoverComponent (500, 500), theme (*this),
      titleLabel (std::make_unique<brvn::Label> ("Select name to credit", false, false)),
      subtitleLabel (std::make_unique<brvn::Label> ("User works under multiple names", false, false)),
      viewport (std::make_unique<juce::Viewport>()), itemContainer (std::make_unique<AliasListItemContainer>()),
      nextButton (std::make_unique<brvn::PrimaryActionButton> ("Next >")),
      cancelButton (std::make_unique<brvn::SecondaryActionButton> ("Cancel"))
{
    setLookAndFeel (&theme);
    setWantsKeyboardFocus (true);

    addAndMakeVisible (*titleLabel);
    titleLabel->setColour (juce::Label::textColourId, brvn::theme::accentColour);
    addAndMakeVisible (*subtitleLabel);
    addAndMakeVisible (*viewport);
    viewport->setScrollBarThickness (12);
    // False means that the viewport does not delete the container, which itemContainer owns.
    viewport->setViewedComponent (itemContainer.get(), false);

    itemContainer->onSelectionChanged = [this] { nextButton->setEnabled (itemContainer->selectedItem != nullptr); };

    addAndMakeVisible (*nextButton);
    nextButton->setEnabled (false);
    nextButton->onClick = [this]
    {
        if (itemContainer->selectedItem != nullptr && onAliasChosen)
            onAliasChosen (itemContainer->selectedItem->label->getText());
    };

    addAndMakeVisible (*cancelButton);
    cancelButton->onClick = [this]
    {
        if (onCancel)
            onCancel();
    };

    // Added last, when the viewport and the selection handler are already in place.
    for (auto& name : names)
        itemContainer->addItem (name);
}

// The container is destroyed before the viewport, so it is detached first. The theme is a member
// and goes before the Component base, which must not refer to it by then.
ParticipantAliasChooser::~ParticipantAliasChooser()
{
    viewport->setViewedComponent (nullptr, false);
    setLookAndFeel (nullptr);
}

// Takes null, which the first or last item of an empty list gives. The synchronous notification
// makes a key press update the selection as a click does.
void ParticipantAliasChooser::select (AliasListItem* item)
{
    if (item != nullptr)
        item->setToggleState (true, juce::sendNotificationSync);
}

bool ParticipantAliasChooser::keyPressed (const juce::KeyPress& key)
{
    if (handleChooserKey (key, *nextButton, *cancelButton))
        return true;

    if (! hasNoModifierKeys (key))
        return false;

    auto& items = itemContainer->items;
    // The index is -1 while nothing is selected: Up then starts at the last name and Down at the
    // first. At either end the selection stays put, but the key still counts as handled.
    const auto index = items.indexOf (itemContainer->selectedItem);

    if (key.isKeyCode (juce::KeyPress::upKey))
    {
        if (index < 0)
            select (items.getLast());
        else if (index > 0)
            select (items[index - 1]);

        return true;
    }

    if (key.isKeyCode (juce::KeyPress::downKey))
    {
        if (index < 0)
            select (items.getFirst());
        else if (index < items.size() - 1)
            select (items[index + 1]);

        return true;
    }

    return false;
}

void ParticipantAliasChooser::resized()
{
    const auto bubble = getPanelBounds();
    const auto x0 = bubble.getX() + 50;
    const auto w0 = juce::jmax (0, bubble.getWidth() - 100);
    auto y = bubble.getY() + 25;
    auto remaining = juce::jmax (0, bubble.getHeight() - 50);

    // Cuts the next strip off the top, never more than is left, so the lower parts shrink to
    // nothing in a low panel.
    auto take = [&] (int height)
    {
        const auto h = juce::jmin (remaining, height);
        const auto top = y;
        y += h;
        remaining -= h;
        return juce::Rectangle<int> (x0, top, w0, h);
    };

    titleLabel->setBounds (take (30));
    take (10);
    subtitleLabel->setBounds (take (20));
    take (40);
    viewport->setBounds (take (280));

    // The scroll bar's width is always left free. With rows of 25, 11 names (275) fit a viewport
    // of 280, while 12 (300) make it scroll.
    itemContainer->setSize (
        juce::jmax (0, viewport->getWidth() - viewport->getScrollBarThickness()),
        juce::jmax (itemContainer->itemHeight * itemContainer->items.size(), viewport->getHeight()));

    // The buttons are placed from the bottom up: in a panel 500 high they start at 440, below the
    // list's end at 405.
    const auto buttonHeight = juce::jmin (juce::jmax (0, bubble.getHeight() - 50), 35);
    layOutChooserButtons (*nextButton,
                          *cancelButton,
                          x0,
                          w0,
                          bubble.getY() + 25 + juce::jmax (0, bubble.getHeight() - 50) - buttonHeight,
                          buttonHeight);
}
