/*
 * Shows studio sessions as rows with editable times and carries them between the screen and the
 * value tree. sessionList::load reads the stored nodes into three string arrays for setRows, and
 * save goes back through the table's getters, entry k of each array belonging to row k. The pop-up
 * adds its rows through addRowComponent. A row calls back into its table when a time changes or
 * its delete button is clicked, so its index must stay current. Changes to the rows or times end
 * in an action message telling whether a row still reads "Other".
 */
#include "SessionsTable.h"

#include "frame/ListParts.h"

#include "core/PluginStateTree.h"
#include "frame/Artwork.h"
#include "frame/Palette.h"

#include <brvn_fonts/brvn_fonts.h>

#include <unordered_map>

namespace ids = PluginStateIds;

namespace
{
// Four rows take 420 of the viewport's 430 pixels, so the fifth makes the list scroll. The width
// equals the viewport's, set in the table's constructor.
constexpr int rowWidth = 343;
constexpr int rowHeight = 105;
// Compared exactly, case included, by needsTimes. It is not among timeChoices, so a box shows it
// only through setText, and a picked time cannot be turned back into it there.
const juce::String other { "Other" };
const juce::String enableNext { "enable next" };
const juce::String disableNext { "disable next" };
} // namespace

//==============================================================================
SessionsTable::SessionsRow::SessionsRow (SessionsTable& owner,
                                         const juce::String& studio,
                                         const juce::String& start,
                                         const juce::String& end,
                                         int rowIndex)
    : studioText (studio), index (rowIndex), table (owner)
{
    // Calls resized() at once, which lays out the children before they are added. appendRow later
    // gives the row this same size, so no second layout follows.
    setSize (rowWidth, rowHeight);
    const auto font = brvn::fonts::sairaCondensedRegular().withHeight (26.0f);

    for (auto* label : { &studioLabel, &toLabel })
    {
        label->setFont (font);
        label->setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
        addAndMakeVisible (label);
    }

    studioLabel.setText (studio, juce::dontSendNotification);
    toLabel.setText ("TO", juce::dontSendNotification);

    look.setColour (juce::ComboBox::backgroundColourId, palette::fieldBackground);
    look.setColour (juce::ComboBox::outlineColourId, palette::accent);
    look.setColour (juce::PopupMenu::highlightedBackgroundColourId, palette::highlightedItem);

    for (auto [box, text] : { std::pair { &startBox, start }, std::pair { &endBox, end } })
    {
        // Ids run from 1 to 96, because 0 means "nothing selected" in a ComboBox: "12:00 AM" has 1
        // and "1:30 PM" has 55.
        box->addItemList (timeChoices(), 1);
        // Quietly: the table reports the rows' state as each is added.
        box->setText (text, juce::dontSendNotification);
        box->setLookAndFeel (&look);
        box->onChange = [this] { table.reportState(); };
        addAndMakeVisible (box);
    }

    artwork::setImages (
        deleteButton, "publisher_delete_png", "publisher_delete_over_png", juce::Colours::transparentBlack);
    // Reads index at the time of the click, not the constructor's rowIndex, because deleteRow
    // renumbers the rows that remain.
    deleteButton.onClick = [this] { table.deleteRow (index); };
    addAndMakeVisible (deleteButton);
}

SessionsTable::SessionsRow::~SessionsRow()
{
    startBox.setLookAndFeel (nullptr);
    endBox.setLookAndFeel (nullptr);
}

void SessionsTable::SessionsRow::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0x00ffffff)); }

void SessionsTable::SessionsRow::resized()
{
    studioLabel.setBounds (-5, 5, 250, 28);
    startBox.setBounds (0, 42, 124, 58);
    toLabel.setBounds (128, 57, 25, 28);
    endBox.setBounds (159, 42, 124, 58);
    deleteButton.setBounds (280, 42, 68, 68);
}

// An empty box does not count as "Other", so a row loaded without times does not hold back "enable
// next".
bool SessionsTable::SessionsRow::needsTimes() const { return startBox.getText() == other || endBox.getText() == other; }

//==============================================================================
SessionsTable::SessionsTable()
{
    listParts::setUpViewport (viewport, scrollBarLook, content);
    viewport.setBounds (0, 0, 343, 430);
    addAndMakeVisible (viewport);
}

SessionsTable::~SessionsTable()
{
    while (! rows.isEmpty())
        rows.removeLast();

    viewport.setLookAndFeel (nullptr);
}

const juce::StringArray& SessionsTable::timeChoices()
{
    static const juce::StringArray choices = []
    {
        juce::StringArray times;

        // Hour 0 of each half is written as 12, which keeps the list in clock order. "1:30 PM" is
        // PM, hour 1, minutes 30, at position 48 + 4 + 2 = 54.
        for (const auto* half : { "AM", "PM" })
            for (int hour = 0; hour < 12; ++hour)
                for (int minutes = 0; minutes < 60; minutes += 15)
                    times.add (juce::String (hour == 0 ? 12 : hour) + ":" + juce::String (minutes).paddedLeft ('0', 2)
                               + " " + half);

        return times;
    }();
    return choices;
}

void SessionsTable::clear()
{
    removeRows();
    sendActionMessage (enableNext);
}

// Leaves the reporting to its callers: setRows reports after refilling, so no "enable next" goes
// out for the empty moment in between.
void SessionsTable::removeRows()
{
    while (! rows.isEmpty())
        rows.removeLast();

    restack();
}

void SessionsTable::appendRow (const juce::String& studio, const juce::String& start, const juce::String& end)
{
    // Below the last row, the others left where they are.
    const auto top = rows.isEmpty() ? 0 : rows.getLast()->getBottom();
    // The index argument is worked out before the add, so the first row gets 0. rows owns the
    // component; content only shows it.
    auto* row = rows.add (new SessionsRow (*this, studio, start, end, rows.size()));
    content.addAndMakeVisible (row);
    row->setBounds (0, top, viewport.getWidth(), row->getHeight());
    // Content ends at the last row's bottom, which is what lets the viewport scroll: five rows
    // make it 525 high.
    content.setSize (viewport.getWidth(), row->getBottom());
}

void SessionsTable::addRowComponent (const juce::String& studio, const juce::String& start, const juce::String& end)
{
    appendRow (studio, start, end);
    reportState();
}

void SessionsTable::setRows (const juce::StringArray& studios,
                             const juce::StringArray& starts,
                             const juce::StringArray& ends)
{
    // One report for the whole list: a list loaded row by row costs in proportion to its rows.
    removeRows();

    // The studios set the number of rows. A shorter starts or ends list gives empty texts, as
    // StringArray returns an empty string past its end.
    for (int k = 0; k < studios.size(); ++k)
        appendRow (studios[k], starts[k], ends[k]);

    reportState();
}

void SessionsTable::deleteRow (int index)
{
    if (! juce::isPositiveAndBelow (index, rows.size()))
        return;

    // The click that asked for it is still being handled inside the row's button.
    listParts::removeAfterClick (rows, index, content);

    // The rows after the deleted one have moved up, and their buttons pass index to deleteRow:
    // with row 1 of four gone, the old 2 and 3 become 1 and 2.
    for (int i = 0; i < rows.size(); ++i)
        rows[i]->index = i;

    restack();
    reportState();
}

void SessionsTable::restack() { listParts::stackRows (rows, viewport, content); }

void SessionsTable::reportState()
{
    // With no rows any_of is false, so an empty table reports "enable next". The message goes out
    // even when the answer is unchanged.
    const auto someRowNeedsTimes = std::any_of (rows.begin(), rows.end(), [] (auto* row) { return row->needsTimes(); });
    sendActionMessage (someRowNeedsTimes ? disableNext : enableNext);
}

juce::StringArray SessionsTable::getArrayOfStudios() const
{
    juce::StringArray studios;

    for (auto* row : rows)
        studios.add (row->studioText);

    return studios;
}

juce::StringArray SessionsTable::getArrayOfStartTimes() const
{
    juce::StringArray times;

    for (auto* row : rows)
        times.add (row->startBox.getText());

    return times;
}

juce::StringArray SessionsTable::getArrayOfEndTimes() const
{
    juce::StringArray times;

    for (auto* row : rows)
        times.add (row->endBox.getText());

    return times;
}

//==============================================================================
SessionTableHeaderImage::SessionTableHeaderImage() : picture (artwork::image ("session_header_png"))
{
    setInterceptsMouseClicks (false, false);
}

void SessionTableHeaderImage::paint (juce::Graphics& g)
{
    g.drawImage (picture, 0, 0, getWidth(), getHeight(), 0, 0, picture.getWidth(), picture.getHeight());
}

//==============================================================================
SessionPopup::SessionPopup (juce::ValueTree& root,
                            juce::UndoManager& first,
                            juce::UndoManager& second,
                            SessionsTable& table)
    : PopupBaseComponent (root, first, second), sessionsTable (table)
{
    titleLabel.setText ("ADD UNION SESSION TIME", juce::dontSendNotification);
    titleLabel.setFont (semiBoldFont.withHeight (32.0f));
    titleLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (titleLabel);

    for (auto [label, text] : { std::pair { &studioQuestion, "STUDIO WHERE UNION SESSION OCCURED?" },
                                std::pair { &timeQuestion, "SESSION START/END TIME?" } })
    {
        label->setText (text, juce::dontSendNotification);
        label->setFont (regularFont.withHeight (28.0f));
        label->setJustificationType (juce::Justification::centredLeft);
        label->setBorderSize ({});
        addAndMakeVisible (label);
    }

    // addTime switches on these ids and does not parse the texts, so a changed preset has to be
    // changed in both places.
    timeBox.addItem ("10:00 AM - 1:00 PM", 1);
    timeBox.addItem ("2:00 PM - 5:00 PM", 2);
    timeBox.addItem ("Other - Other", 3);

    for (auto* box : { &studioBox, &timeBox })
    {
        box->setTextWhenNothingSelected ("Select");
        box->setLookAndFeel (&comboBoxLAF);
        box->onChange = [this]
        { addTimeButton.setEnabled (studioBox.getSelectedId() != 0 && timeBox.getSelectedId() != 0); };
        addAndMakeVisible (box);
    }

    artwork::setImages (addTimeButton, "add_time_word_png", nullptr, palette::mouseOverOverlay);
    addTimeButton.setEnabled (false);
    addTimeButton.onClick = [this] { addTime(); };
    addAndMakeVisible (addTimeButton);

    loadStudiosFromValueTree();
}

SessionPopup::~SessionPopup()
{
    studioBox.setLookAndFeel (nullptr);
    timeBox.setLookAndFeel (nullptr);
}

void SessionPopup::resized()
{
    PopupBaseComponent::resized();
    cancelButton.setBounds (90, 637, 52, 52);
    titleLabel.setBounds (0, 22, getWidth(), 32);
    studioQuestion.setBounds (69, 79, 300, 28);
    studioBox.setBounds (69, 110, 311, 58);
    timeQuestion.setBounds (69, 180, 300, 28);
    timeBox.setBounds (69, 210, 311, 58);
    addTimeButton.setBounds (300, 647, 69, 32);
}

void SessionPopup::resetAndHide()
{
    // The notifications run onChange, which disables the add button again, so the next opening
    // starts with nothing chosen.
    studioBox.setSelectedId (0, juce::sendNotificationAsync);
    timeBox.setSelectedId (0, juce::sendNotificationAsync);
    setVisible (false);
}

void SessionPopup::handleCancelButtonClick() { resetAndHide(); }

void SessionPopup::addTime()
{
    juce::String start, end;

    switch (timeBox.getSelectedId())
    {
        case 1:
            start = "10:00 AM";
            end = "1:00 PM";
            break;
        case 2:
            start = "2:00 PM";
            end = "5:00 PM";
            break;
        case 3:
            // The new row reads "Other" twice, so the table reports "disable next" until a time is
            // picked in both of its boxes.
            start = end = other;
            break;
        default:
            break;
    }

    // The studio's name has to be read before resetAndHide, which empties the box.
    sessionsTable.addRowComponent (studioBox.getText(), start, end);
    resetAndHide();
}

void SessionPopup::loadStudiosFromValueTree()
{
    juce::StringArray names;

    for (const auto& studio : studioGroup)
        if (const auto name = studio[ids::studioName].toString(); name.isNotEmpty())
            names.add (name);

    names.sort (true);
    // Clearing also drops a chosen studio, and the notification lets onChange disable the add
    // button to match.
    studioBox.clear (juce::sendNotificationAsync);
    studioBox.addItemList (names, 1);
}

void SessionPopup::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    PopupBaseComponent::valueTreePropertyChanged (tree, property);

    if (property == ids::loadFromRINRefreshToggle || property == ids::studioRolesIsReadyToLoad
        || property == ids::studioName)
        loadStudiosFromValueTree();
}

void SessionPopup::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    // Only the parent's first StudioRolesComponent causes a reload; a second one added beside it
    // does not. The == asks whether both are the same node, not whether their contents are equal.
    if (child.hasType (ids::StudioRolesComponent) && parent.getChildWithName (ids::StudioRolesComponent) == child)
        loadStudiosFromValueTree();
    else if (parent == studioGroup)
        loadStudiosFromValueTree();
}

void SessionPopup::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int)
{
    // The child has already left its parent, so whether it was the first can no longer be asked,
    // and removing any StudioRolesComponent reloads.
    if (child.hasType (ids::StudioRolesComponent) || parent == studioGroup)
        loadStudiosFromValueTree();
}

//==============================================================================
namespace sessionList
{
juce::ValueTree find (const juce::ValueTree& editSongInfoGroup)
{
    return editSongInfoGroup.getChildWithName (ids::SessionComponent);
}

void load (const juce::ValueTree& editSongInfoGroup, SessionsTable& table)
{
    const auto list = find (editSongInfoGroup);

    // Row k is the node named "Session<k>" (the first of that name), looked up by name once.
    std::unordered_map<juce::String, juce::ValueTree> byName;

    for (const auto& session : list)
        byName.try_emplace (session.getType().toString(), session);

    juce::StringArray studios, starts, ends;

    // Rows follow the number in the name, not the position: nodes stored as Session1, Session0 are
    // shown with Session0 first. A number without a node gives a row of empty texts. An invalid
    // list has no children, so the table ends up empty.
    for (int i = 0; i < list.getNumChildren(); ++i)
    {
        const auto found = byName.find (ids::sessionRowPrefix + juce::String (i));
        const auto session = found != byName.end() ? found->second : juce::ValueTree();
        studios.add (session[ids::sessionStudio].toString());
        starts.add (session[ids::sessionStartTime].toString());
        ends.add (session[ids::sessionEndTime].toString());
    }

    table.setRows (studios, starts, ends);
}

juce::StringArray shownRows (const SessionsTable& table)
{
    // One flat list, so that two snapshots can be compared with ==. For two rows, entries 0 and 1
    // are studios, 2 and 3 start times, 4 and 5 end times.
    juce::StringArray shown;
    shown.addArray (table.getArrayOfStudios());
    shown.addArray (table.getArrayOfStartTimes());
    shown.addArray (table.getArrayOfEndTimes());
    return shown;
}

void save (const juce::ValueTree& editSongInfoGroup, const SessionsTable& table, juce::UndoManager* undoManager)
{
    auto list = find (editSongInfoGroup);

    if (! list.isValid())
        return;

    const auto studios = table.getArrayOfStudios();
    const auto starts = table.getArrayOfStartTimes();
    const auto ends = table.getArrayOfEndTimes();
    juce::Array<juce::ValueTree> rows;

    for (int k = 0; k < studios.size(); ++k)
    {
        // Named by the row's present position, so deleting the middle one of three rows gives
        // Session0 and Session1 without a gap. These nodes are in no tree yet, hence no undo
        // manager.
        juce::ValueTree session (ids::sessionRowPrefix + juce::String (k));
        session.setProperty (ids::sessionStudio, studios[k], nullptr);
        session.setProperty (ids::sessionStartTime, starts[k], nullptr);
        session.setProperty (ids::sessionEndTime, ends[k], nullptr);
        rows.add (session);
    }

    // The list already holding these rows is left alone: rewriting it would be a change.
    const auto isStored = [&]
    {
        if (list.getNumChildren() != rows.size())
            return false;

        // isEquivalentTo compares type, properties and children, so the same sessions in another
        // order count as a change.
        for (int k = 0; k < rows.size(); ++k)
            if (! list.getChild (k).isEquivalentTo (rows[k]))
                return false;

        return true;
    };

    if (isStored())
        return;

    // From the last to the first, so that the indexes still to be visited stay valid while
    // children go.
    for (int i = list.getNumChildren(); --i >= 0;)
        list.removeChild (i, undoManager);

    for (auto& session : rows)
        list.appendChild (session, undoManager);
}
} // namespace sessionList
