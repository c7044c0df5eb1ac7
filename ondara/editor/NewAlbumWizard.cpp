/*
 * Collects an artist, an album title and a list of track names, and hands them to a listener in
 * one call once none of them is blank. The track list owns its rows, reacts to their buttons, and
 * places and numbers them by position. The wizard sizes that list inside a viewport, so adding a
 * row needs a new layout of the wizard before it can scroll to the end. Cancelling hides the
 * wizard and does not delete it, while creating leaves what happens next to the listener.
 */
#include "NewAlbumWizard.h"

#include <brvn_fonts/brvn_fonts.h>

PositionableTrackEditor::PositionableTrackEditor()
{
    addAndMakeVisible (upButton);
    addAndMakeVisible (downButton);
    addAndMakeVisible (removeButton);
    addAndMakeVisible (nameField);
}

PositionableTrackEditor::~PositionableTrackEditor() = default;

// Taken from the right, so the buttons keep their 30 each and the name gives way first. A row 50
// wide has 30 for removing, 20 for the arrows and nothing for the name.
void PositionableTrackEditor::resized()
{
    auto area = getLocalBounds();
    removeButton.setBounds (area.removeFromRight (juce::jmin (area.getWidth(), 30)));
    auto arrows = area.removeFromRight (juce::jmin (area.getWidth(), 30));
    upButton.setBounds (arrows.removeFromTop (arrows.getHeight() / 2));
    downButton.setBounds (arrows);
    nameField.setBounds (area);
}

//==============================================================================
TrackEditorList::TrackEditorList() = default;

// The rows are still alive in this body, so the list can take itself off their buttons before its
// members are destroyed.
TrackEditorList::~TrackEditorList()
{
    for (auto* row : rows)
        for (auto* button : { &row->upButton, &row->downButton, &row->removeButton })
            button->removeListener (this);
}

// The text is set without a change notification, as it is not an edit by the user.
void TrackEditorList::addTrackEditor (const juce::String& name)
{
    auto* row = rows.add (new PositionableTrackEditor());
    row->nameField.editor->setText (name, false);

    for (auto* button : { &row->upButton, &row->downButton, &row->removeButton })
        button->addListener (this);

    addAndMakeVisible (row);
    // Called directly because JUCE calls resized() only when the size changes, and a list that
    // already fills the viewport may keep its size. Without it the new row would have no bounds
    // and no number.
    resized();
}

// The names come in the order shown and exactly as typed. Blank ones are included, and create()
// relies on that to find them.
juce::StringArray TrackEditorList::getTrackNames() const
{
    juce::StringArray names;

    for (auto* row : rows)
        names.add (row->nameField.editor->getText());

    return names;
}

void TrackEditorList::removeAllTracks()
{
    // Runs backwards so that the indexes still to come stay valid. Removing a row deletes it, and
    // a deleted component leaves its parent by itself.
    for (int i = rows.size(); --i >= 0;)
        rows.remove (i);

    resized();
}

// Finds the row by comparing the button's address. Moving a row changes only its place in the
// array, and the resized() that follows gives it the new position and number.
void TrackEditorList::buttonClicked (juce::Button* button)
{
    for (int i = 0; i < rows.size(); ++i)
    {
        auto* row = rows[i];

        if (button == &row->upButton)
        {
            // The first row cannot go up and the last cannot go down; such a click changes
            // nothing.
            if (i > 0)
                rows.move (i, i - 1);
        }
        else if (button == &row->downButton)
        {
            if (i < rows.size() - 1)
                rows.move (i, i + 1);
        }
        else if (button == &row->removeButton)
        {
            // The row goes once the click that asked for it has returned.
            std::shared_ptr<PositionableTrackEditor> removed (rows.removeAndReturn (i));
            removed->setVisible (false);
            removeChildComponent (removed.get());
            // The lambda is empty because its only task is to hold the last reference: the local
            // one ends on return, and the row is deleted when the message has been dealt with.
            // Deleting it here would destroy the button whose click is still running.
            juce::MessageManager::callAsync ([removed] {});
        }
        else
        {
            continue;
        }

        resized();
        // The search must stop here, as the array may have changed under the index.
        return;
    }
}

// Rows are stacked until the height runs out, and later ones then get a height of zero. The wizard
// therefore makes the list high enough for all of them.
void TrackEditorList::resized()
{
    auto y = 0;
    auto left = getHeight();

    for (int i = 0; i < rows.size(); ++i)
    {
        const auto height = juce::jmin (rowHeight, juce::jmax (0, left));
        rows[i]->setBounds (0, y, getWidth(), height);
        // Numbers come from the position, starting at 1, so they stay gapless after a move or a
        // removal.
        rows[i]->nameField.label.setText (juce::String (i + 1), juce::dontSendNotification);
        y += height;
        left -= height;
        const auto gap = juce::jmin (rowGap, juce::jmax (0, left));
        y += gap;
        left -= gap;
    }
}

//==============================================================================
juce::Font NewAlbumWizard::Theme::getLabelFont (juce::Label& label)
{
    // The title is recognised by its address; other labels keep the font of the light theme.
    if (&label == &wizard.titleLabel)
        return brvn::fonts::montserratSemiBold().withHeight (24.0f);

    return brvn::LightTheme::getLabelFont (label);
}

NewAlbumWizard::NewAlbumWizard (Listener* wizardListener)
    : brvn::PopoverComponent (preferredPanelSize, preferredPanelSize), listener (wizardListener)
{
    setLookAndFeel (&theme);
    titleLabel.setJustificationType (juce::Justification::centred);

    // The element type is spelled out because the children are of different classes and need a
    // common pointer type.
    for (juce::Component* child : std::initializer_list<juce::Component*> { &titleLabel,
                                                                            &numberHeading,
                                                                            &nameHeading,
                                                                            &artistName,
                                                                            &albumTitle,
                                                                            &addTrackButton,
                                                                            &createButton,
                                                                            &cancelButton,
                                                                            &viewport })
        addAndMakeVisible (child);

    // With false the viewport does not take ownership of the list, which belongs to the wizard.
    viewport.setViewedComponent (&trackList, false);
    viewport.setScrollBarsShown (true, false);

    addTrackButton.onClick = [this]
    {
        trackList.addTrackEditor ({});
        // The list must have grown before the scrolling below, which is worked out from its
        // height. A list of 400 in a visible height of 150 scrolls to 250, so the new row shows.
        resized();
        viewport.setViewPosition (juce::jmax (0, trackList.getWidth() - viewport.getMaximumVisibleWidth()),
                                  juce::jmax (0, trackList.getHeight() - viewport.getMaximumVisibleHeight()));
    };

    createButton.onClick = [this] { create(); };
    cancelButton.onClick = [this] { cancel(); };
}

NewAlbumWizard::~NewAlbumWizard()
{
    // Viewport and look-and-feel are detached while the list and the theme still exist, as JUCE
    // must not be left pointing at destroyed objects.
    viewport.setViewedComponent (nullptr, false);
    setLookAndFeel (nullptr);
}

// Without a listener nothing happens, not even the alert. Any blank field or track name leads to
// the same message and leaves the input as it is.
void NewAlbumWizard::create()
{
    if (listener == nullptr)
        return;

    const auto artist = artistName.editor->getText();
    const auto album = albumTitle.editor->getText();

    if (! brvn::isBlank (artist) && ! brvn::isBlank (album))
    {
        const auto names = trackList.getTrackNames();

        // none_of is true for an empty list, so an album without tracks is accepted.
        if (std::none_of (names.begin(), names.end(), [] (const juce::String& name) { return brvn::isBlank (name); }))
        {
            // The listener may delete this wizard: nothing here is touched afterwards.
            listener->createAlbum (artist, album, names);
            return;
        }
    }

    brvn::AlertWindow::alert ({ "Required information missing",
                                "One or more required fields are empty.\nEnter all of the required information to "
                                "continue.",
                                "OK",
                                {},
                                {} },
                              this,
                              this);
}

// Only a list with rows brings up the question, and going back leaves the wizard open with its
// input.
void NewAlbumWizard::cancel()
{
    if (! trackList.rows.isEmpty())
    {
        const auto close =
            brvn::AlertWindow::confirmIrreversible ({ "Cancel album creation",
                                                      "Closing this window will discard any information entered.",
                                                      "Close",
                                                      "Go Back",
                                                      {} },
                                                    this,
                                                    this);

        if (! close)
            return;

        brvn::clearText (*artistName.editor);
        brvn::clearText (*albumTitle.editor);
        trackList.removeAllTracks();
        resized();
    }

    setVisible (false);
}

void NewAlbumWizard::parentSizeChanged()
{
    if (auto* parent = getParentComponent())
    {
        // The bounds come first, as placePanel() works from the wizard's own size.
        setBounds (parent->getLocalBounds());
        placePanel();
    }
}

void NewAlbumWizard::placePanel()
{
    // Limited to between zero and the preferred size, so a small window shrinks the panel and a
    // large one does not stretch it.
    panelWidth = juce::jlimit (0, preferredPanelSize, getWidth() - 2 * margin);
    panelHeight = juce::jlimit (0, preferredPanelSize, getHeight() - 2 * margin);
    centrePanel();
}

// Shares the panel's height out from top to bottom and gives the track list what remains. For a
// panel 500 high there are 450 to use: 80 for the title, 60 and 25 for the fields, 35 and 5 for
// the headings and 80 for the buttons, which leaves 165 for the list.
void NewAlbumWizard::resized()
{
    const auto panel = getPanelBounds();
    const auto x = panel.getX() + 50;
    const auto width = juce::jmax (0, panel.getWidth() - 100);
    auto y = panel.getY() + 25;
    auto left = juce::jmax (0, panel.getHeight() - 50);
    const auto contentBottom = y + left;

    // Grants no more than is left, so on a short panel the earlier requests win and the buttons,
    // which ask last, shrink first.
    auto take = [&left] (int wanted)
    {
        const auto amount = juce::jlimit (0, juce::jmax (0, left), wanted);
        left -= amount;
        return amount;
    };

    // Title band.
    {
        const auto band = take (80);
        titleLabel.setBounds (x, y, width, juce::jmin (band, 45));
        y += band;
    }

    // The two fields.
    {
        const auto band = take (60);
        auto rest = band;
        const auto first = juce::jmin (rest, 25);
        artistName.setBounds (x, y, width, first);
        rest -= first;
        const auto between = juce::jmin (rest, 5);
        rest -= between;
        albumTitle.setBounds (x, y + first + between, width, juce::jmin (rest, 25));
        y += band;
        y += take (25);
    }

    // Column headings.
    {
        const auto headingHeight = take (35);
        // The name heading gets what the fixed parts leave: a width of 400 less 35, 10 and 100
        // gives 255.
        auto restOfWidth = width;
        const auto numberWidth = juce::jmin (restOfWidth, 35);
        restOfWidth -= numberWidth;
        const auto gap = juce::jmin (restOfWidth, 10);
        restOfWidth -= gap;
        const auto addWidth = juce::jmin (restOfWidth, 100);
        restOfWidth -= addWidth;
        numberHeading.setBounds (x, y, numberWidth, headingHeight);
        nameHeading.setBounds (x + numberWidth + gap, y, restOfWidth, headingHeight);
        addTrackButton.setBounds (x + width - addWidth, y, addWidth, headingHeight);
        y += headingHeight;
        y += take (5);
    }

    // Buttons at the bottom of the content.
    const auto buttonBand = take (80);
    {
        auto bandLeft = buttonBand;
        const auto buttonHeight = juce::jmin (bandLeft, 50);
        // A full band of 80 puts the 50 high buttons 20 down and leaves 10 below. In a band of 40
        // they fill it with no offset.
        const auto offset = juce::jmin (bandLeft, 70) - buttonHeight;
        const auto bandTop = contentBottom - buttonBand;
        // The buttons share the panel width less 100 on each side, and the create button is served
        // first. A panel 400 wide has 200 for them: 120 to create and 80 to cancel.
        const auto createWidth = juce::jmax (0, juce::jmin (width - 100, 120));
        createButton.setBounds (panel.getRight() - 100 - createWidth, bandTop + offset, createWidth, buttonHeight);
        const auto cancelWidth = juce::jmax (0, juce::jmin (width - 100 - createWidth, 120));
        cancelButton.setBounds (panel.getX() + 100, bandTop + offset, cancelWidth, buttonHeight);
    }

    viewport.setBounds (x, y, width, juce::jmax (0, contentBottom - buttonBand - y));

    const auto n = trackList.rows.size();
    // There is one gap fewer than rows, and the test for zero keeps an empty list from getting a
    // negative height.
    const auto rowsHeight = n > 0 ? n * trackList.rowHeight + (n - 1) * trackList.rowGap : 0;
    const auto listHeight = juce::jmax (viewport.getHeight(), rowsHeight);
    auto listWidth = viewport.getWidth();

    // Room for the vertical scroll bar is given up only when the rows overflow, so it does not
    // cover the remove buttons.
    if (isShowing() && listHeight > viewport.getHeight())
        listWidth -= viewport.getScrollBarThickness();

    // The list keeps its position, which is how a viewport holds its scroll offset, so a new
    // layout does not jump back to the top.
    trackList.setBounds (trackList.getX(), trackList.getY(), juce::jmax (0, listWidth), listHeight);
}
