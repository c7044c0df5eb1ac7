/*
 * Offers the publishers and the studio linked to a cloud profile, each kind in its own section
 * with at most one selected item. A ticked item reveals an extra field, the split or the session
 * type, and writes what is entered into its own copy of the data. The chooser copies the selected
 * item's data into selectedPublisher or selectedStudio whenever a selection handler runs. "Next >"
 * runs those handlers once more before it calls onNext, so the owner finds the latest values.
 */
#include "ParticipantAssociationChooser.h"

// The base class is initialised first, so it reads the name before the studio is moved from.
StudioListItem::StudioListItem (brvn::CloudProfile::AssociatedStudio s)
    : AssociationListItem (s.name), studio (std::move (s)), sessionTypeBox ("Session Type")
{
    // Added hidden; it appears once the item is ticked.
    addChildComponent (sessionTypeBox);
    sessionTypeBox.clear (juce::dontSendNotification);

    int id = 1;

    for (const auto& sessionType : brvn::rin1p1::roles::getRolesForCategory ("Studio"))
        sessionTypeBox.addItem (sessionType.userFacingValue, id++);

    // The session type is stored before the click is triggered, so a selection handler that copies
    // the studio already finds it there.
    sessionTypeBox.onChange = [this]
    {
        studio.sessionType = sessionTypeBox.getText();
        triggerClick();
    };
}

StudioListItem::~StudioListItem() = default;

// Sets a control against the right edge with a margin of 1. In an item of 200 by 25 with a limit
// of 150 it gets x = 49, y = 1 and a size of 150 by 23; an item only 100 wide leaves it 98.
void AssociationListItem::placeTrailingControl (juce::Component& control, int maxWidth)
{
    const auto f = juce::jmax (0, getWidth() - 2);
    const auto bw = juce::jmin (f, maxWidth);
    control.setBounds (f - bw + 1, 1, bw, juce::jmax (0, getHeight() - 2));
}

void StudioListItem::resized()
{
    AssociationListItem::resized();
    placeTrailingControl (sessionTypeBox, 150);
}

// JUCE also calls this when the toggle state changes, so the box comes and goes with the tick,
// however that was set.
void StudioListItem::buttonStateChanged()
{
    AssociationListItem::buttonStateChanged();
    sessionTypeBox.setVisible (getToggleState());
}

PublisherListItem::PublisherListItem (brvn::CloudProfile::AssociatedPublisher p)
    : AssociationListItem (p.name), publisher (std::move (p))
{
    addChildComponent (splitField);
    splitField.editor.setTextToShowWhenEmpty ("Split", juce::Colours::lightgrey);
    splitField.onTextChange = [this]
    {
        // Stored on every change, with or without the focus, so a number completed on leaving the
        // field is kept as well.
        publisher.split = splitField.editor.getText();

        // Typing ticks the item. The field also completes its number when it loses the focus,
        // which happens when another publisher is clicked: that must not tick this one again.
        if (splitField.editor.hasKeyboardFocus (true))
            triggerClick();
    };
}

PublisherListItem::~PublisherListItem() = default;

void PublisherListItem::resized()
{
    AssociationListItem::resized();
    placeTrailingControl (splitField, 75);
}

void PublisherListItem::buttonStateChanged()
{
    AssociationListItem::buttonStateChanged();
    splitField.setVisible (getToggleState());
}

//==============================================================================
ParticipantAssociationChooser::ParticipantAssociationChooser (
    const juce::Array<brvn::CloudProfile::AssociatedPublisher>& publishers,
    const brvn::CloudProfile::AssociatedStudio& studio)
    : brvn::PopoverComponent (500, 500), nextButton (std::make_unique<brvn::PrimaryActionButton> ("Next >")),
      cancelButton (std::make_unique<brvn::SecondaryActionButton> ("Cancel"))
{
    addAndMakeVisible (*nextButton);
    addAndMakeVisible (*cancelButton);

    // A section that was not built has a null widget and is skipped. onNext comes last because the
    // handlers may replace the selected objects.
    nextButton->onClick = [this]
    {
        // The ticked items may have changed since they were ticked (a split completed on leaving it).
        if (publisherWidget != nullptr && publisherWidget->itemContainer.onSelectionChanged)
            publisherWidget->itemContainer.onSelectionChanged();

        if (studioWidget != nullptr && studioWidget->itemContainer.onSelectionChanged)
            studioWidget->itemContainer.onSelectionChanged();

        if (onNext)
            onNext();
    };

    cancelButton->onClick = [this]
    {
        if (onCancel)
            onCancel();
    };

    // Without publishers there is no section; the null widget is what the layout and "Next >" go
    // by.
    if (! publishers.isEmpty())
    {
        publisherWidget = std::make_unique<AssociationWidget<PublisherListItem>> (
            "Add Publisher", "User often works with these publishers");
        addAndMakeVisible (*publisherWidget);

        // Keeps a copy, so later edits to the item do not show in it until this runs again. When
        // nothing is selected the cast gives null and the old choice is dropped.
        publisherWidget->itemContainer.onSelectionChanged = [this]
        {
            if (auto* item = dynamic_cast<PublisherListItem*> (publisherWidget->itemContainer.selectedItem))
                selectedPublisher = std::make_unique<brvn::CloudProfile::AssociatedPublisher> (item->publisher);
            else
                selectedPublisher.reset();
        };

        for (const auto& publisher : publishers)
            publisherWidget->itemContainer.addItem (std::make_unique<PublisherListItem> (publisher));
    }

    // An empty name stands for "no studio", as the parameter is a reference and cannot be null.
    if (studio.name.isNotEmpty())
    {
        studioWidget =
            std::make_unique<AssociationWidget<StudioListItem>> ("Add studio", "User often works at these studios");
        addAndMakeVisible (*studioWidget);

        studioWidget->itemContainer.onSelectionChanged = [this]
        {
            if (auto* item = dynamic_cast<StudioListItem*> (studioWidget->itemContainer.selectedItem))
                selectedStudio = std::make_unique<brvn::CloudProfile::AssociatedStudio> (item->studio);
            else
                selectedStudio.reset();
        };

        studioWidget->itemContainer.addItem (std::make_unique<StudioListItem> (studio));
    }

    setWantsKeyboardFocus (true);
}

ParticipantAssociationChooser::~ParticipantAssociationChooser() = default;

bool ParticipantAssociationChooser::keyPressed (const juce::KeyPress& key)
{
    return handleChooserKey (key, *nextButton, *cancelButton);
}

void ParticipantAssociationChooser::resized()
{
    const auto bubble = getPanelBounds();
    const auto x0 = bubble.getX() + 50;
    const auto w0 = juce::jmax (0, bubble.getWidth() - 100);
    const auto y0 = bubble.getY() + 25;
    const auto available = juce::jmax (0, bubble.getHeight() - 50);
    const auto buttonHeight = juce::jmin (available, 35);
    const auto sectionsHeight = available - buttonHeight;
    // One section gets all the height above the buttons, two share it equally. A panel 500 high
    // has 450 inside the margins and 415 above the buttons, so each of two gets 207, with one
    // pixel left over.
    const auto h = publisherWidget != nullptr && studioWidget != nullptr ? sectionsHeight / 2 : sectionsHeight;

    if (publisherWidget != nullptr)
        publisherWidget->setBounds (x0, y0, w0, h);

    // Moves up to the top when there is no publisher section above it.
    if (studioWidget != nullptr)
        studioWidget->setBounds (x0, publisherWidget != nullptr ? y0 + h : y0, w0, h);

    layOutChooserButtons (*nextButton, *cancelButton, x0, w0, y0 + available - buttonHeight, buttonHeight);
}
