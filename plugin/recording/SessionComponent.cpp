/*
 * Edits the project's union sessions in a table and moves the rows between that table and the
 * session list in the tree. Loading and writing both remember the rows shown, so that a comparison
 * later tells whether there is input to stage. Next and Home write directly, closing stages
 * through the screen's undo manager, and Cancel and Skip undo the staged write and reload.
 * Messages from the table switch Next and Home on and off, and rows added or removed elsewhere
 * reload the table while another screen is current.
 */
#include "SessionComponent.h"

#include "core/PluginStateTree.h"
#include "frame/Artwork.h"
#include "frame/Navigation.h"

namespace ids = PluginStateIds;

namespace sessionScreen
{
void setUp (juce::Component& screen,
            juce::Label& titleLabel,
            juce::Label& sectionLabel,
            juce::ImageButton& addButton,
            const juce::Font& semiBoldFont)
{
    titleLabel.setText ("ADD UNION SESSIONS", juce::dontSendNotification);
    titleLabel.setFont (semiBoldFont.withHeight (32.0f));
    titleLabel.setJustificationType (juce::Justification::centred);
    screen.addAndMakeVisible (titleLabel);

    sectionLabel.setText ("UNIONS SESSIONS", juce::dontSendNotification);
    sectionLabel.setFont (semiBoldFont.withHeight (28.0f));
    sectionLabel.setJustificationType (juce::Justification::centredLeft);
    sectionLabel.setBorderSize ({});
    screen.addAndMakeVisible (sectionLabel);

    artwork::setImages (addButton, "add_round_png", "add_round_over_png", juce::Colours::transparentBlack);
    screen.addAndMakeVisible (addButton);
}

void layOut (juce::Component& screen,
             juce::Component& header,
             juce::Label& titleLabel,
             juce::Label& sectionLabel,
             juce::ImageButton& addButton,
             SessionsTable& table,
             juce::Component& popup)
{
    titleLabel.setBounds (0, 82, screen.getWidth(), 32);
    // The band runs from 128 to 190 and takes in the height of the section label (144 to 172) and
    // the add button (140 to 186); the table starts 7 below it, so these move together.
    header.setBounds (59, 128, 336, 62);
    sectionLabel.setBounds (58, 144, 140, 28);
    addButton.setBounds (352, 140, 46, 46);
    table.setBounds (58, 197, 343, 430);
    popup.setBounds (screen.getLocalBounds());
}
} // namespace sessionScreen

SessionComponent::SessionPopupComponent::SessionPopupComponent (SessionComponent& owner,
                                                                juce::ValueTree& root,
                                                                juce::UndoManager& first,
                                                                juce::UndoManager& second)
    : SessionPopup (root, first, second, owner.table)
{
}

SessionComponent::SessionComponent (juce::ValueTree& root, juce::UndoManager& first, juce::UndoManager& second)
    : QXBaseComponent (root, first, second), popup (*this, root, first, second)
{
    addAndMakeVisible (header);
    sessionScreen::setUp (*this, titleLabel, sectionLabel, addButton, semiBoldFont);
    addButton.onClick = [this]
    {
        popup.setVisible (true);
        popup.toFront (false);
    };
    addAndMakeVisible (table);

    nextButton.setVisible (true);
    cancelButton.setVisible (true);
    skipButton.setVisible (false);
    // Registered before the load below, so that a message sent while the rows are filled in
    // reaches this screen too.
    table.addActionListener (this);
    addChildComponent (popup);
    loadComponentsDataFromValueTree();
}

SessionComponent::~SessionComponent()
{
    // The table is a member and still holds its rows here, as members are destroyed after this
    // body.
    stageInput();

    table.removeActionListener (this);
}

void SessionComponent::resized()
{
    QXBaseComponent::resized();
    sessionScreen::layOut (*this, header, titleLabel, sectionLabel, addButton, table, popup);
}

void SessionComponent::loadComponentsDataFromValueTree()
{
    sessionList::load (editSongInfoGroup, table);
    loadedRows = sessionList::shownRows (table);
}

void SessionComponent::stageInput()
{
    // Without this check, closing an untouched screen would rewrite the list and leave a step for
    // Cancel to undo.
    if (sessionList::shownRows (table) != loadedRows)
        saveParameters (&screenUndoManager);
}

void SessionComponent::saveParameters (juce::UndoManager* undoManager)
{
    if (undoManager == nullptr)
        screenUndoManager.clearUndoHistory();

    // Writing adds and removes list children, and their callbacks run inside the save. If another
    // screen is current, listChanged would then reload the table from a half-written list while
    // its rows are still being read; the flag holds until this method returns.
    const juce::ScopedValueSetter<bool> writing (isWriting, true);
    sessionList::save (editSongInfoGroup, table, undoManager);
    // The written rows count as loaded, so the destructor does not stage them a second time.
    loadedRows = sessionList::shownRows (table);
}

void SessionComponent::handleNextButtonClick()
{
    saveParameters();
    navigateToNextComponent (navigation::ids::samples);
}

void SessionComponent::handleCancelButtonClick()
{
    screenUndoManager.undoCurrentTransactionOnly();
    // The reload has to come after the undo: it also resets the remembered rows, so the dropped
    // ones are not staged on closing.
    loadComponentsDataFromValueTree();
    navigateToNextComponent (navigation::ids::recordLabel);
}

void SessionComponent::handleSkipButtonClick()
{
    screenUndoManager.undoCurrentTransactionOnly();
    loadComponentsDataFromValueTree();
    navigateToNextComponent (navigation::ids::samples);
}

void SessionComponent::handleHomeButtonClick()
{
    saveParameters();
    navigateToNextComponent (navigation::ids::creditScreen);
}

void SessionComponent::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    QXBaseComponent::valueTreePropertyChanged (tree, property);

    if (property == ids::isReadyToLoad)
        loadComponentsDataFromValueTree();
}

// Trees compare equal when they share the same underlying node, so children added or removed under
// other parents are ignored.
void SessionComponent::listChanged (const juce::ValueTree& parent)
{
    // The credit wizard's session step (or an undo of it) rewrote the list: while this screen
    // is not on show its table follows, so that it never writes back a stale copy.
    if (! isWriting && parent == sessionList::find (editSongInfoGroup) && ! isCurrentScreen())
        loadComponentsDataFromValueTree();
}

void SessionComponent::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&) { listChanged (parent); }

void SessionComponent::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int) { listChanged (parent); }

void SessionComponent::actionListenerCallback (const juce::String& message)
{
    // Any other message, "disable next" included, turns both buttons off. Home is held back with
    // Next because it commits the rows as well; Cancel stays usable.
    const auto enable = message == "enable next";
    nextButton.setEnabled (enable);
    homeButton.setEnabled (enable);
}
