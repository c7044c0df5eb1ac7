/*
 * Lists the current credit's roles in rows that open and close, and turns clicks on them into
 * changes to the credit's value tree. The screen walks the studio entries and their sessions and
 * hands the table one row per session. Edit and Delete write to the tree and leave the rows alone:
 * the screen hears of the write in its tree callbacks and rebuilds the whole list. The table
 * reports by action messages whether it has rows, and these switch the Next button.
 */
#include "RoleStudioDisplayComponent.h"
#include "frame/ParentArea.h"

#include "AddStudioRolesComponent.h"
#include "StudioRecords.h"
#include "bridge/RinBridge.h"
#include "core/PluginStateTree.h"
#include "credits/CreditSubtree.h"
#include "frame/Artwork.h"
#include "frame/ListParts.h"
#include "frame/Navigation.h"
#include "frame/Palette.h"

#include <brvn_fonts/brvn_fonts.h>

namespace ids = PluginStateIds;

namespace
{
const juce::String enableNext { "enable next" };
const juce::String disableNext { "disable next" };
const juce::String noStudio { "{NO STUDIO}" };

// Rounds up, so a text 300.2 pixels wide counts as 301 and does not pass for 300.
int widthOf (const juce::Font& font, const juce::String& text)
{
    return (int) std::ceil (font.getStringWidthFloat (text));
}
} // namespace

//==============================================================================
RoleStudioDisplayTable::RoleStudioDisplayRow::RoleStudioDisplayRow (RoleStudioDisplayTable& table,
                                                                    juce::ValueTree& root,
                                                                    juce::UndoManager& undoManager,
                                                                    const juce::String& rowTitle,
                                                                    const juce::String& roles,
                                                                    const juce::String& id,
                                                                    const juce::String& key,
                                                                    int position)
    : title (rowTitle), rolesText (roles), studioId (id), sessionKey (key), index (position),
      titleFont (brvn::fonts::sairaCondensedMedium().withHeight (26.0f).withExtraKerningFactor (0.012f)),
      textFont (brvn::fonts::sairaCondensedRegular().withHeight (26.0f).withExtraKerningFactor (0.012f)), owner (table),
      rootTree (root), creditUndoManager (undoManager)
{
    titleLabel.setLookAndFeel (&titleLook);
    titleLabel.setFont (titleFont);
    titleLabel.setColour (juce::Label::textColourId, juce::Colour (0xff648cec));
    titleLabel.setText (title.toUpperCase(), juce::dontSendNotification);
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);

    // The height follows from the broken text, so the lines come first. The first line is part of
    // the 65 and each further one adds 30: three lines give 125, no roles give 65.
    lines = breakIntoLines (rolesText, textFont, textWidth);
    collapsedHeight = 65 + 30 * juce::jmax (0, lines.size() - 1);
    setSize (rowWidth, collapsedHeight);

    toggleButton.setLookAndFeel (&toggleLook);
    toggleButton.onClick = [this] { owner.toggle (index); };
    addAndMakeVisible (toggleButton);

    artwork::setImages (editButton, "row_edit_png", nullptr, palette::mouseOverOverlay);
    editButton.onClick = [this] { edit(); };
    addAndMakeVisible (editButton);

    artwork::setImages (deleteButton, "row_delete_png", nullptr, palette::mouseOverOverlay);
    deleteButton.onClick = [this] { remove(); };
    addAndMakeVisible (deleteButton);
}

RoleStudioDisplayTable::RoleStudioDisplayRow::~RoleStudioDisplayRow()
{
    titleLabel.setLookAndFeel (nullptr);
    toggleButton.setLookAndFeel (nullptr);
}

// The line grows blank by blank until it is too wide, then is cut at the last blank that still
// fitted. If "Guitar, Bass, Drums" fits only up to "Bass,", the blanks at 7 and 13 fit and the end
// at 19 does not: the line is cut at 13, and the next pass adds " Drums" and stops.
juce::StringArray RoleStudioDisplayTable::RoleStudioDisplayRow::breakIntoLines (const juce::String& text,
                                                                                const juce::Font& font,
                                                                                int maxWidth)
{
    juce::StringArray result;
    const auto length = text.length();
    int lineStart = 0;
    int lastBreak = 0;

    while (lineStart < length)
    {
        // The search starts one past the last break, since a line may begin with the very blank it
        // was broken at.
        auto nextBreak = text.indexOfChar (lastBreak == lineStart ? lineStart + 1 : lastBreak + 1, ' ');

        if (nextBreak < 0)
            nextBreak = length;

        if (widthOf (font, text.substring (lineStart, nextBreak)) > maxWidth)
        {
            // A word that does not fit even by itself gets a line of its own, so that the
            // breaking always moves on.
            const auto end = lastBreak > lineStart ? lastBreak : nextBreak;
            result.add (text.substring (lineStart, end));
            lineStart = lastBreak = end;
        }
        else if (nextBreak == length)
        {
            result.add (text.substring (lineStart));
            break;
        }
        else
        {
            lastBreak = nextBreak;
        }
    }

    return result;
}

void RoleStudioDisplayTable::RoleStudioDisplayRow::setExpanded (bool shouldBeExpanded)
{
    expanded = shouldBeExpanded;
    // Edit and Delete sit below collapsedHeight, so a closed row hides them just by being too
    // short, and the 45 extra pixels uncover them. A row with one line goes from 65 to 110.
    setSize (getWidth(), collapsedHeight + (expanded ? expansion : 0));
}

void RoleStudioDisplayTable::RoleStudioDisplayRow::paint (juce::Graphics& g)
{
    if (expanded)
    {
        g.setColour (palette::highlightedItem);
        g.fillRect (0, 0, rowWidth, collapsedHeight + expansion);
    }

    g.setColour (juce::Colours::white);
    g.setFont (textFont);

    // Lines are 25 apart while the row grows by 30 for each, so the last stays inside: the third
    // ends at 110 in a row of 125.
    for (int i = 0; i < lines.size(); ++i)
        g.drawFittedText (lines[i], 18, 30 + 25 * i, textWidth, 30, juce::Justification::centredLeft, 1, 1.0f);
}

void RoleStudioDisplayTable::RoleStudioDisplayRow::resized()
{
    titleLabel.setBounds (18, 0, textWidth, 30);
    toggleButton.setBounds (0, 0, rowWidth, collapsedHeight);
    editButton.setBounds (142, collapsedHeight + 10, 67, 25);
    deleteButton.setBounds (243, collapsedHeight + 10, 72, 25);
}

void RoleStudioDisplayTable::RoleStudioDisplayRow::edit()
{
    // The writes below reload the list, which takes this row away: everything is read first.
    const auto id = studioId;
    const auto key = sessionKey;
    auto& root = rootTree;
    auto& undoManager = creditUndoManager;

    if (auto* screen = findParentComponentOfClass<QXBaseComponent>())
        screen->navigateToNextComponent (navigation::ids::addStudioRoles);

    const auto credit = creditSubtree::findCurrentCredit (root);
    auto rolesNode = credit.getChildWithName (ids::RolesComponent);

    if (! rolesNode.isValid())
        return;

    // The writes below form one transaction, so that a single undo takes them back together.
    undoManager.beginNewTransaction();
    rolesNode.setProperty (ids::currentStudioId, id, &undoManager);
    rolesNode.setProperty (ids::currentSessionType, key, &undoManager);

    // The flag is set after the studio and session, so that a listener woken by it already finds
    // both in place. Only the first entry with this id is marked.
    for (auto entry : rolesNode)
        if (entry[ids::studioId].toString() == id)
        {
            entry.setProperty (ids::studioRolesIsBeingModified, true, &undoManager);
            break;
        }
}

void RoleStudioDisplayTable::RoleStudioDisplayRow::remove()
{
    const auto id = studioId;
    const auto key = sessionKey;
    const auto credit = creditSubtree::findCurrentCredit (rootTree);
    auto rolesNode = credit.getChildWithName (ids::RolesComponent);
    juce::ValueTree entry;

    for (const auto& candidate : rolesNode)
        if (candidate[ids::studioId].toString() == id)
        {
            entry = candidate;
            break;
        }

    if (! entry.isValid())
        return;

    // A deletion can be undone only while the credit or this studio entry is being modified;
    // otherwise the null manager makes the tree change directly, with no undo record.
    auto* undoManager =
        rinBridge::isTrue (credit[ids::isBeingModified]) || rinBridge::isTrue (entry[ids::studioRolesIsBeingModified])
            ? &creditUndoManager
            : nullptr;

    // With several sessions only this one goes. Its parent is the RolesList, which
    // valueTreeChildRemoved does not react to, so the ready flag is what asks for the reload.
    if (auto list = entry.getChildWithName (ids::RolesList); list.getNumChildren() > 1)
    {
        list.removeChild (list.getChildWithName (key), undoManager);
        entry.setProperty (ids::studioRolesIsReadyToLoad, true, undoManager);
    }
    else
    {
        // The last session takes its studio entry along, and valueTreeChildRemoved reloads the
        // list without a flag.
        rolesNode.removeChild (entry, undoManager);
    }
}

//==============================================================================
RoleStudioDisplayTable::RoleStudioDisplayTable (juce::ValueTree& root, juce::UndoManager& firstUndoManager)
    : rootTree (root), creditUndoManager (firstUndoManager)
{
    listParts::setUpViewport (viewport, scrollBarLook, content);
    viewport.setBounds (0, 0, 349, 371);
    addAndMakeVisible (viewport);
}

RoleStudioDisplayTable::~RoleStudioDisplayTable()
{
    rows.clear();
    viewport.setLookAndFeel (nullptr);
}

// The loop ends only because each call takes its row out of the array at once, though the row
// itself may live on. Next is disabled even when rows follow, as each addRow enables it again.
void RoleStudioDisplayTable::clear()
{
    rowCounter = 0;

    // A row's own button may be what cleared the list: the rows go once its click is handled.
    while (! rows.isEmpty())
        listParts::removeAfterClick (rows, rows.size() - 1, content);

    restack();
    sendActionMessage (disableNext);
}

void RoleStudioDisplayTable::addRow (const juce::String& title,
                                     const juce::String& rolesText,
                                     const juce::String& studioId,
                                     const juce::String& sessionKey)
{
    // rowCounter is both the new row's place in the array and the index its toggle click passes
    // back, so it is raised only after the row is made.
    auto* row =
        rows.insert (rowCounter,
                     new RoleStudioDisplayRow (
                         *this, rootTree, creditUndoManager, title, rolesText, studioId, sessionKey, rowCounter));
    content.addAndMakeVisible (row);
    restack();
    ++rowCounter;
    sendActionMessage (enableNext);
}

void RoleStudioDisplayTable::toggle (int index)
{
    auto* row = rows[index];

    if (row == nullptr)
        return;

    // Read before the loop closes every row; afterwards an open row would look closed and open
    // again.
    const auto expanding = ! row->expanded;

    for (auto* each : rows)
        each->setExpanded (false);

    row->setExpanded (expanding);
    restack();

    // Opening the last row can push its buttons out of view. The scroll comes after restack, when
    // the content has its new height, and the scroll bar limits a start past the end.
    if (expanding && index == rowCounter - 1)
        viewport.getVerticalScrollBar().setCurrentRangeStart (content.getHeight(), juce::sendNotificationAsync);
}

void RoleStudioDisplayTable::restack() { listParts::stackRows (rows, viewport, content); }

//==============================================================================
RoleStudioDisplayComponent::RoleStudioDisplayComponent (juce::ValueTree& root,
                                                        juce::UndoManager& first,
                                                        juce::UndoManager& second)
    : AddCreditBaseComponent (root, first, second), table (root, first)
{
    // Listening starts before the load below, since the table's messages go only to listeners
    // registered when they are sent.
    table.addActionListener (this);
    regularFont.setHeight (32.0f);
    semiBoldFont.setHeight (32.0f);

    addAndMakeVisible (titleLabel);
    setUpLabel (titleLabel, "ADD RECORDING CREDIT", semiBoldFont, juce::Justification::centred, false);
    addAndMakeVisible (addLabel);
    setUpLabel (addLabel, "Add roles to a studio", regularFont, juce::Justification::left, false);

    addAndMakeVisible (table);
    nextButton.setVisible (true);
    cancelButton.setVisible (true);

    artwork::setImages (addButton, "add_round_png", "add_round_over_png", juce::Colours::transparentBlack, 0.6f);
    addButton.onClick = [this] { addStudio(); };
    addAndMakeVisible (addButton);

    loadComponentsDataFromValueTree();
}

RoleStudioDisplayComponent::~RoleStudioDisplayComponent() { table.removeActionListener (this); }

void RoleStudioDisplayComponent::resized()
{
    QXBaseComponent::resized();
    titleLabel.setBounds (0, 82, parentArea::width (*this), 32);
    table.setBounds (58, 150, 349, 371);
    addLabel.setBounds (183, 554, 150, 32);
    addButton.setBounds (342, 550, 44, 45);
}

// The key is a tree type name, so hyphens stand where the title shows blanks: "Studio A" with
// "Lead-Vocals" gives "Studio A (Lead Vocals)". Without a studio name the session type is dropped
// too.
juce::String RoleStudioDisplayComponent::rowTitle (const juce::String& studioName, const juce::String& sessionKey)
{
    if (studioName.isEmpty())
        return noStudio;

    return studioName + " (" + sessionKey.replaceCharacter ('-', ' ') + ")";
}

// Starts from an empty table, so repeated calls do not double rows. A studio with two sessions
// gives two rows with the same studio id, told apart by the key.
void RoleStudioDisplayComponent::loadComponentsDataFromValueTree()
{
    const auto credit = creditSubtree::findCurrentCredit (rootTree);
    table.clear();

    for (const auto& entry : credit.getChildWithName (ids::RolesComponent))
    {
        const auto studioId = entry[ids::studioId].toString();

        for (const auto& session : entry.getChildWithName (ids::RolesList))
        {
            const auto studioName = studioRecords::findById (studioGroup, studioId)[ids::studioName].toString();
            juce::StringArray roles;

            // Roles are read by number, not in property order: three properties mean the prefix
            // with 0, 1 and 2. This needs session nodes that hold only roles, numbered from zero
            // without gaps.
            for (int i = 0; i < session.getNumProperties(); ++i)
                roles.add (session[ids::rolePropertyPrefix + juce::String (i)].toString());

            const auto key = session.getType().toString();
            table.addRow (rowTitle (studioName, key), roles.joinIntoString (", "), studioId, key);
        }
    }
}

void RoleStudioDisplayComponent::addStudio()
{
    const auto credit = creditSubtree::findCurrentCredit (rootTree);
    auto rolesNode = credit.getChildWithName (ids::RolesComponent);

    // Nothing is added yet: the studio roles step makes the entry when it files what the user
    // entered.
    if (rolesNode.isValid())
        rolesNode.setProperty (
            ids::currentStudioId, juce::String(), creditSubtree::undoManagerForCreditWrite (credit, creditUndoManager));

    navigateToNextComponent (navigation::ids::addStudioRoles);

    // The load is called outright, because writing an empty id over an empty one is no change and
    // wakes no listener.
    if (auto* step =
            dynamic_cast<AddStudioRolesComponent*> (navigation::findSibling (*this, navigation::ids::addStudioRoles)))
        step->loadComponentsDataFromValueTree();
}

void RoleStudioDisplayComponent::handleNextButtonClick() { navigateToNextComponent (navigation::ids::unionScreen); }

void RoleStudioDisplayComponent::handleCancelButtonClick()
{
    navigateToNextComponent (navigation::ids::addCreditRoles);
}

void RoleStudioDisplayComponent::actionListenerCallback (const juce::String& message)
{
    // Messages arrive in the order sent and the last one decides: a reload with two rows sends
    // disable, enable, enable and leaves Next enabled.
    nextButton.setEnabled (message == enableNext);
}

// The credit's flag counts only when raised on the current credit and the ready flag only when
// raised, while the studio entry's modified flag reloads the list on every change, whether it is
// set or cleared.
void RoleStudioDisplayComponent::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    QXBaseComponent::valueTreePropertyChanged (tree, property);

    if (property == ids::isBeingModified)
    {
        if (tree == creditSubtree::findCurrentCredit (rootTree) && rinBridge::isTrue (tree[property]))
            loadComponentsDataFromValueTree();
    }
    else if (property == ids::studioRolesIsBeingModified)
    {
        loadComponentsDataFromValueTree();
    }
    else if (property == ids::studioRolesIsReadyToLoad && rinBridge::isTrue (tree[property]))
    {
        loadComponentsDataFromValueTree();
        // Lowered again, since setting a property to the value it already has sends no notice and
        // the next request would go unseen. The null manager keeps this out of the undo history.
        tree.setProperty (property, false, nullptr);
    }
}

// A child added to the credit group empties the list; an added studio entry does not reload it
// here and relies on the flags above.
void RoleStudioDisplayComponent::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&)
{
    if (parent.hasType (ids::CreditGroup))
        table.clear();
}

void RoleStudioDisplayComponent::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int)
{
    if (parent == creditSubtree::findCurrentCredit (rootTree).getChildWithName (ids::RolesComponent))
        loadComponentsDataFromValueTree();
}
