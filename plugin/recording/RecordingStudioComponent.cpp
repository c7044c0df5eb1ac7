/*
 * Lets the user build the list of session types for the studio of the current credit. The types
 * are numbered properties in the studio's record; loading turns them into table rows, the combo
 * box adds rows, and storeRows replaces the stored list with the rows as a whole. Rows chosen on
 * screen reach the project only through Next, which stores them for good, or the destructor, which
 * stages them for undo. Cancel and Skip undo staged writes and reload, and a change of studio
 * reloads as well.
 */
#include "RecordingStudioComponent.h"

#include "AddStudioRolesComponent.h"
#include "StudioRecords.h"
#include "bridge/RinBridge.h"
#include "core/PluginStateTree.h"
#include "core/Roles.h"
#include "credits/CreditSubtree.h"
#include "frame/Artwork.h"
#include "frame/ListParts.h"
#include "frame/Navigation.h"
#include "frame/Palette.h"

#include <brvn_fonts/brvn_fonts.h>

namespace ids = PluginStateIds;

namespace
{
constexpr int rowWidth = 335;
constexpr int rowHeight = 70;
// Sent as action messages, which are posted and arrive later, in order. Loading a record with two
// types sends the disabling text once, from clear, and then the enabling text twice.
const juce::String enableNext { "enable next" };
const juce::String disableNext { "disable next" };
} // namespace

//==============================================================================
RecordingStudioTable::StudioRow::StudioRow (RecordingStudioTable& table,
                                            const juce::String& studio,
                                            const juce::String& type,
                                            int position)
    : studioName (studio), sessionType (type), index (position), owner (table)
{
    setSize (rowWidth, rowHeight);

    nameLabel.setFont (brvn::fonts::sairaCondensedMedium().withHeight (26.0f));
    nameLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    nameLabel.setText (studio, juce::dontSendNotification);
    addAndMakeVisible (nameLabel);

    typeLabel.setFont (brvn::fonts::sairaCondensedRegular().withHeight (26.0f));
    typeLabel.setColour (juce::Label::textColourId, palette::secondaryText);
    typeLabel.setText (type, juce::dontSendNotification);
    addAndMakeVisible (typeLabel);

    artwork::setImages (
        removeButton, "publisher_delete_png", "publisher_delete_over_png", juce::Colours::transparentBlack);
    // The index is read at the time of the click and not captured by value, because removeRow
    // renumbers the rows that stay.
    removeButton.onClick = [this] { owner.removeRow (index); };
    addAndMakeVisible (removeButton);
}

void RecordingStudioTable::StudioRow::resized()
{
    nameLabel.setBounds (0, 5, 250, 28);
    typeLabel.setBounds (0, 35, 250, 28);
    removeButton.setBounds (261, 4, 68, 68);
}

//==============================================================================
RecordingStudioTable::RecordingStudioTable()
{
    listParts::setUpViewport (viewport, scrollBarLook, content);
    viewport.setBounds (0, 0, 338, 252);
    addAndMakeVisible (viewport);
}

RecordingStudioTable::~RecordingStudioTable()
{
    rows.clear();
    viewport.setLookAndFeel (nullptr);
}

void RecordingStudioTable::clear()
{
    while (! rows.isEmpty())
        rows.removeLast();

    rowCounter = 0;
    restack();
    sendActionMessage (disableNext);
}

void RecordingStudioTable::addRowComponent (const juce::String& studio, const juce::String& type)
{
    // The counter is both the insert position and the row's index: with rows 0 and 1 present it is
    // 2, and the new row goes last. A type that is already listed is accepted again as a row of
    // its own.
    auto* row = rows.insert (rowCounter, new StudioRow (*this, studio, type, rowCounter));
    content.addAndMakeVisible (row);
    restack();
    ++rowCounter;
    sendActionMessage (enableNext);
}

void RecordingStudioTable::removeRow (int index)
{
    if (! juce::isPositiveAndBelow (index, rows.size()))
        return;

    // The click comes from the row's own button: the row goes once the click is handled.
    listParts::removeAfterClick (rows, index, content);

    restack();

    // Without new numbers a delete button would ask for the wrong row. When row 1 of 0, 1 and 2
    // goes, the old row 2 moves to place 1; still asking for 2, it would fail the range check
    // above and couldn't be removed.
    for (int i = 0; i < rows.size(); ++i)
        rows[i]->index = i;

    // Keeps the counter equal to the number of rows, so that the next row is again added at the
    // end.
    --rowCounter;
}

juce::StringArray RecordingStudioTable::getSessionTypes() const
{
    juce::StringArray types;

    // The order on screen is the order returned, and so the order in which storeRows numbers the
    // types.
    for (auto* row : rows)
        types.add (row->sessionType);

    return types;
}

void RecordingStudioTable::restack() { listParts::stackRows (rows, viewport, content); }

//==============================================================================
RecordingStudioComponent::ScreenPicture::ScreenPicture() : picture (artwork::image ("session_types_background_png"))
{
    // The picture covers the whole screen, so it has to let the mouse through to whatever lies
    // beneath it.
    setInterceptsMouseClicks (false, false);
}

void RecordingStudioComponent::ScreenPicture::paint (juce::Graphics& g)
{
    // Drawn at half size from the top left, as wide as the screen.
    g.drawImage (picture,
                 getLocalBounds().toFloat(),
                 juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yTop
                     | juce::RectanglePlacement::fillDestination);
}

//==============================================================================
RecordingStudioComponent::RecordingStudioComponent (juce::ValueTree& root,
                                                    juce::UndoManager& first,
                                                    juce::UndoManager& second)
    : AddCreditBaseComponent (root, first, second)
{
    sessionTypeList.addActionListener (this);

    // Over the backdrop, under the buttons.
    addAndMakeVisible (screenPicture, 1);

    const std::pair<juce::Label*, juce::Colour> labels[] = {
        { &currentStudioLabel, palette::heading },
        { &studioNameLabel, palette::secondaryLine },
    };

    for (const auto& [label, colour] : labels)
    {
        label->setFont (regularFont);
        label->setJustificationType (juce::Justification::left);
        label->setColour (juce::Label::textColourId, colour);
        addAndMakeVisible (label);
    }

    currentStudioLabel.setText ("Current Studio", juce::dontSendNotification);

    // Every session type, the first included.
    const auto types = roles::getSessionTypes();

    // Item ids start at 1, because a ComboBox uses 0 for "nothing selected".
    for (int i = 0; i < types.size(); ++i)
        sessionTypeBox.addItem (types[i], i + 1);

    sessionTypeBox.setTextWhenNothingSelected ("Select");
    sessionTypeBox.setLookAndFeel (&comboBoxLAF);
    sessionTypeBox.onChange = [this] { sessionTypeChosen(); };
    addAndMakeVisible (sessionTypeBox);

    addAndMakeVisible (sessionTypeList);
    nextButton.setVisible (true);
    cancelButton.setVisible (true);
    loadComponentsDataFromValueTree();
    setSize (375, 700);
}

RecordingStudioComponent::~RecordingStudioComponent()
{
    // Stops listening first, so that the writes stageInput may make don't call back into a
    // component that is being destroyed.
    rootTree.removeListener (this);

    // The rows are the stored list unless this step was on show.
    if (isCurrentScreen())
        stageInput();

    sessionTypeList.removeActionListener (this);
    sessionTypeBox.setLookAndFeel (nullptr);
}

void RecordingStudioComponent::resized()
{
    QXBaseComponent::resized();
    screenPicture.setBounds (getLocalBounds());
    currentStudioLabel.setBounds (28, 143, 330, 40);
    studioNameLabel.setBounds (28, 173, 339, 40);
    sessionTypeBox.setBounds (30, 259, 315, 58);
    sessionTypeList.setBounds (31, 335, 338, 252);
}

// Goes from the current credit to its RolesComponent node, and from the id held there to the
// record in studioGroup. The result is an invalid tree if the credit has no such node, so callers
// that write have to check it.
juce::ValueTree RecordingStudioComponent::findStudioRecord() const
{
    const auto rolesNode = creditSubtree::findCurrentCredit (rootTree).getChildWithName (ids::RolesComponent);

    if (! rolesNode.isValid())
        return {};

    return studioRecords::findById (studioGroup, rolesNode[ids::currentStudioId].toString());
}

// This is the credit's own entry for the studio, which carries the flags set by Next and Skip; the
// session types are in the record found above.
juce::ValueTree RecordingStudioComponent::findStudioEntry() const
{
    return AddStudioRolesComponent::findStudioEntry (
        creditSubtree::findCurrentCredit (rootTree).getChildWithName (ids::RolesComponent));
}

void RecordingStudioComponent::loadComponentsDataFromValueTree()
{
    // The notification arrives later in sessionTypeChosen, which adds no row for id 0.
    sessionTypeBox.setSelectedId (0, juce::sendNotificationAsync);
    // The old rows have to go first, or each reload would add the stored types a second time.
    sessionTypeList.clear();

    // An invalid record needs no special case: its name reads as empty and its list has no
    // properties, so the screen comes up without rows.
    const auto record = findStudioRecord();
    const auto name = record[ids::studioName].toString();
    studioNameLabel.setText (name, juce::dontSendNotification);

    const auto types = record.getChildWithName (ids::TypeOfSessionList);

    // Reads by number from 0 up to the property count, which relies on numbering without gaps, as
    // storeRows writes it.
    for (int k = 0; k < types.getNumProperties(); ++k)
        sessionTypeList.addRowComponent (name, types[ids::sessionTypePropertyPrefix + juce::String (k)].toString());
}

void RecordingStudioComponent::sessionTypeChosen()
{
    // The reset below triggers this method once more, this time with id 0. That second call adds
    // no row, and as the box is already at 0 it changes nothing further, so the calls end there.
    if (sessionTypeBox.getSelectedId() != 0)
        sessionTypeList.addRowComponent (studioNameLabel.getText(), sessionTypeBox.getText());

    sessionTypeBox.setSelectedId (0, juce::sendNotificationAsync);
    juce::Component::unfocusAllComponents();
}

void RecordingStudioComponent::stageInput()
{
    // The list as stored is no input: rewriting it would only add steps to the step's undo.
    const auto record = findStudioRecord();
    const auto list = record.getChildWithName (ids::TypeOfSessionList);
    juce::StringArray stored;

    for (int k = 0; k < list.getNumProperties(); ++k)
        stored.add (list[list.getPropertyName (k)].toString());

    // The comparison includes order and duplicates, so the same types in another order count as
    // input. A record without a list compares as empty and is left alone while the table is empty
    // too.
    if (! record.isValid() || sessionTypeList.getSessionTypes() != stored)
        storeRows (&screenUndoManager);
}

void RecordingStudioComponent::storeRows (juce::UndoManager* undoManager)
{
    auto record = findStudioRecord();

    if (! record.isValid())
        return;

    const auto types = sessionTypeList.getSessionTypes();
    auto list = record.getChildWithName (ids::TypeOfSessionList);

    if (! list.isValid())
    {
        // Imported and newly made records have no list yet: it is made for the first types kept.
        if (types.isEmpty())
            return;

        list = juce::ValueTree (ids::TypeOfSessionList);
        // Added through the same undo manager as the types, so that undoing the step removes the
        // new list as well.
        record.appendChild (list, undoManager);
    }

    // Everything is removed before writing, because going from three types to two would otherwise
    // leave the third in place. The types are then numbered afresh from 0.
    list.removeAllProperties (undoManager);

    for (int k = 0; k < types.size(); ++k)
        list.setProperty (ids::sessionTypePropertyPrefix + juce::String (k), types[k], undoManager);
}

void RecordingStudioComponent::handleNextButtonClick()
{
    // Staged writes are taken back before storing, so that the rows go in through the manager
    // picked for the credit. storeRows reads them from the table, not from the tree.
    takeBackStagedInput();
    storeRows (
        creditSubtree::undoManagerForCreditWrite (creditSubtree::findCurrentCredit (rootTree), creditUndoManager));

    if (auto entry = findStudioEntry(); entry.isValid())
    {
        // Both flags are set without an undo manager, so undoing the stored types later doesn't
        // bring the old flags back.
        entry.setProperty (ids::studioRolesIsReadyToLoad, true, nullptr);
        entry.setProperty (ids::studioRolesIsBeingModified, false, nullptr);
    }

    navigateToNextComponent (navigation::ids::roleStudioDisplay);
}

void RecordingStudioComponent::handleCancelButtonClick()
{
    // Undone before reloading, so that the rows show the list as it was before staging. The
    // entry's flags stay untouched, since this leads back a step and doesn't finish the studio.
    screenUndoManager.undoCurrentTransactionOnly();
    loadComponentsDataFromValueTree();
    navigateToNextComponent (navigation::ids::addStudioRoles);
}

void RecordingStudioComponent::handleSkipButtonClick()
{
    // Drops the input as Cancel does, but then marks the entry as Next does and moves forward to
    // the same screen.
    screenUndoManager.undoCurrentTransactionOnly();

    if (auto entry = findStudioEntry(); entry.isValid())
    {
        entry.setProperty (ids::studioRolesIsReadyToLoad, true, nullptr);
        entry.setProperty (ids::studioRolesIsBeingModified, false, nullptr);
    }

    loadComponentsDataFromValueTree();
    navigateToNextComponent (navigation::ids::roleStudioDisplay);
}

void RecordingStudioComponent::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    QXBaseComponent::valueTreePropertyChanged (tree, property);

    // A changed studio id reloads whichever tree it is in. The editing flag counts only when it
    // turns true on the current credit: == on ValueTrees asks whether both refer to the same node,
    // so another credit with equal contents doesn't match.
    if (property == ids::currentStudioId
        || (property == ids::isBeingModified && tree == creditSubtree::findCurrentCredit (rootTree)
            && rinBridge::isTrue (tree[property])))
        loadComponentsDataFromValueTree();
}
