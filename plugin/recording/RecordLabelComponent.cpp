/*
 * Runs the choice between a record label and Indie, including the search that finds or adds a
 * label name. Typed text goes through searchTextChanged, which rebuilds the rows and updates the
 * add row. Ticking a row or the add box sets selectedLabelName and posts action messages. The
 * screen receives those in actionListenerCallback, stores two flags on the table and recomputes
 * whether Next is enabled. What is on show is condensed into one string by shownAnswer, and
 * comparing it with loadedAnswer decides whether anything is written to the project. Writes are
 * either staged in screenUndoManager, where Cancel can undo them, or made final by commitAnswer.
 */
#include "RecordLabelComponent.h"

#include "frame/ListParts.h"

#include "RecordLabelList.h"
#include "RecordingScreenParts.h"
#include "core/PluginStateTree.h"
#include "frame/Artwork.h"
#include "frame/Navigation.h"
#include "frame/Palette.h"

#include <brvn_fonts/brvn_fonts.h>

namespace ids = PluginStateIds;

namespace
{
constexpr int maximumRows = 20;
constexpr int rowHeight = 40;

// These strings are the whole protocol between table and screen: actionListenerCallback compares
// them for equality, so sender and receiver must use the same constants.
const juce::String enableNext { "enable next" };
const juce::String disableNext { "disable next" };
const juce::String registered { "label registered with Mirola" };
const juce::String notRegistered { "label not registered with Mirola" };

juce::String addText (const juce::String& name) { return "Add \"" + name + "\" as Label Name"; }
} // namespace

//==============================================================================
LabelNameSearchTable::LabelRow::LabelRow (LabelNameSearchTable& owner, const juce::String& name, int rowIndex)
    : labelName (name), index (rowIndex), table (owner)
{
    toggle.setLookAndFeel (&toggleLook);
    toggle.onClick = [this] { table.rowClicked (*this); };
    addAndMakeVisible (toggle);

    nameLabel.setText (name, juce::dontSendNotification);
    nameLabel.setFont (table.rowFont);
    nameLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    // A click on the name passes through to the row, which has no mouse handling of its own, so a
    // label is picked by its tick box.
    nameLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (nameLabel);
}

// Detaches the look before the members are destroyed, so the toggle never points at a look that is
// gone.
LabelNameSearchTable::LabelRow::~LabelRow() { toggle.setLookAndFeel (nullptr); }

// The alpha byte is 00, so the fill is invisible and the row shows what lies behind it.
void LabelNameSearchTable::LabelRow::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0x00ffffff)); }

void LabelNameSearchTable::LabelRow::resized()
{
    toggle.setBounds (0, 10, 30, 30);
    nameLabel.setBounds (55, 10, 294, 30);
}

//==============================================================================
LabelNameSearchTable::LabelNameSearchTable() : labels (recordLabelList::builtIn()) { build(); }

// The list is read into strings here, and the later searches work on those, not on the bytes.
LabelNameSearchTable::LabelNameSearchTable (const void* listData, size_t listSize)
    : labels (recordLabelList::readLines (listData, listSize))
{
    build();
}

void LabelNameSearchTable::build()
{
    searchIcon = artwork::image ("search_icon_png");
    header = artwork::image ("search_by_label_name_png");
    // Must be set before any search, because each LabelRow copies this font in its constructor.
    rowFont = brvn::fonts::sairaCondensedRegular().withHeight (26.0f);

    listParts::setUpViewport (viewport, scrollBarLook, rowHolder);
    addAndMakeVisible (viewport);

    searchEditor.setFont (rowFont);
    searchEditor.setTextToShowWhenEmpty ("Search Label", juce::Colour (0xcfffffff));
    searchEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    searchEditor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x00ffffff));
    searchEditor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0x00ffffff));
    searchEditor.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xffb4b4b4));
    searchEditor.setJustification (juce::Justification::centredLeft);
    searchEditor.setIndents (0, 0);
    searchEditor.onTextChange = [this] { searchTextChanged(); };
    addAndMakeVisible (searchEditor);

    artwork::setImages (clearButton, "close_cross_png", nullptr, palette::mouseOverOverlay);
    clearButton.onClick = [this] { clearClicked(); };
    addAndMakeVisible (clearButton);

    addToggle.setLookAndFeel (&toggleLook);
    addToggle.onClick = [this] { addClicked(); };
    // Added hidden, like addLabel below; showAddRow reveals both once there is text to add.
    addChildComponent (addToggle);

    addLabel.setFont (rowFont);
    addLabel.setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    addChildComponent (addLabel);
}

LabelNameSearchTable::~LabelNameSearchTable()
{
    // The rows go first, while rowHolder, their parent, and the table they refer to are still
    // whole.
    rows.clear();
    viewport.setLookAndFeel (nullptr);
    addToggle.setLookAndFeel (nullptr);
}

void LabelNameSearchTable::paint (juce::Graphics& g)
{
    // The same image is drawn twice, scaled to 154 by 28: above the search field and, at y 114,
    // above the result list.
    g.drawImage (header, 0, 0, 154, 28, 0, 0, header.getWidth(), header.getHeight());
    g.drawImage (header, 0, 114, 154, 28, 0, 0, header.getWidth(), header.getHeight());

    // The corner radius of 30 is more than half the height (29), so the ends of the box come out
    // fully round.
    const juce::Rectangle<float> box (2.0f, 40.0f, 336.0f, 58.0f);
    g.setColour (palette::fieldBackground);
    g.fillRoundedRectangle (box, 30.0f);
    g.setColour (palette::accent);
    g.drawRoundedRectangle (box, 30.0f, 2.0f);
    g.drawImage (searchIcon, 26, 58, 22, 22, 0, 0, searchIcon.getWidth(), searchIcon.getHeight());
}

void LabelNameSearchTable::resized()
{
    searchEditor.setBounds (67, 56, 220, 26);
    clearButton.setBounds (300, 63, 14, 14);
    // A height of 160 shows four rows of 40; further rows are reached by scrolling. The add row
    // below uses the same x positions and widths as LabelRow::resized, so both columns line up.
    viewport.setBounds (0, 150, 345, 160);
    addToggle.setBounds (0, 320, 30, 30);
    addLabel.setBounds (55, 320, 294, 30);
    layOutRows();
}

// Stacks the rows from the top and sizes their holder to fit, which is what gives the viewport its
// scroll range. Three rows make a holder 120 high, and no rows make it 0.
void LabelNameSearchTable::layOutRows()
{
    const auto width = viewport.getWidth();

    for (int i = 0; i < rows.size(); ++i)
        rows[i]->setBounds (0, i * rowHeight, width, rowHeight);

    rowHolder.setSize (width, rows.size() * rowHeight);
}

// The rows array owns the new row, while rowHolder only displays it. Both calls in searchRoles
// pass the current end of the array, so a row's index equals its place.
void LabelNameSearchTable::addRowComponent (int index, const juce::String& name)
{
    auto* row = rows.insert (index, new LabelRow (*this, name, index));
    rowHolder.addAndMakeVisible (row);
    layOutRows();
}

void LabelNameSearchTable::searchRoles (const juce::String& text)
{
    // Deletes the old rows together with their ticks, so no pointer to a row may be kept across a
    // search.
    rows.clear();

    // Without this exit an empty text would count as an exact match for an empty line, which the
    // list reader keeps, or else as contained in every label.
    if (text.isEmpty())
    {
        layOutRows();
        return;
    }

    // An exact match is the only row, wherever it stands in the list; otherwise the first 20
    // labels that contain the text.
    for (const auto& label : labels)
    {
        if (label.equalsIgnoreCase (text))
        {
            rows.clear();
            addRowComponent (0, label);
            return;
        }
    }

    for (const auto& label : labels)
    {
        if (! label.containsIgnoreCase (text))
            continue;

        addRowComponent (rows.size(), label);

        // Tested after the add, so the twentieth row is still shown.
        if (rows.size() == maximumRows)
            break;
    }

    // Needed when nothing matched: addRowComponent has then not run, and the holder would keep the
    // height of the previous result.
    layOutRows();
}

void LabelNameSearchTable::showAddRow (const juce::String& text)
{
    if (text.isNotEmpty())
    {
        addToggle.setVisible (true);
        addLabel.setVisible (true);
        addLabel.setText (addText (text), juce::dontSendNotification);
    }
    else
    {
        // An empty field withdraws the answer: the add box is unticked and hidden, and the chosen
        // name is dropped.
        addToggle.setToggleState (false, juce::dontSendNotification);
        addToggle.setVisible (false);
        addLabel.setVisible (false);
        selectedLabelName.clear();
    }
}

void LabelNameSearchTable::searchTextChanged()
{
    const auto text = searchEditor.getText();
    searchRoles (text);
    showAddRow (text);
}

void LabelNameSearchTable::rowClicked (LabelRow& clicked)
{
    // Clears every tick first, so the rows and the add box together behave like one radio group.
    for (auto* row : rows)
        row->toggle.setToggleState (false, juce::dontSendNotification);

    // Set explicitly because the click has already flipped the box: clicking the picked row again
    // would otherwise leave it unticked.
    clicked.toggle.setToggleState (true, juce::dontSendNotification);
    addToggle.setToggleState (false, juce::dontSendNotification);
    selectedLabelName = clicked.labelName;
    // Passing false keeps the editor from reporting a change. A new search for the full name would
    // replace the rows, the clicked one included, with a single unticked row. The add row's text
    // is therefore updated by hand below.
    searchEditor.setText (clicked.labelName, false);
    addLabel.setText (addText (clicked.labelName), juce::dontSendNotification);
    // Action messages are delivered later through the message queue, so the flags on the table
    // change after this method has returned.
    sendActionMessage (enableNext);
    sendActionMessage (registered);
}

void LabelNameSearchTable::addClicked()
{
    for (auto* row : rows)
        row->toggle.setToggleState (false, juce::dontSendNotification);

    // Takes the text exactly as typed, with no trimming. The add box is hidden while the field is
    // empty, so there is a name to take.
    selectedLabelName = searchEditor.getText();
    addToggle.setToggleState (true, juce::dontSendNotification);
    sendActionMessage (enableNext);
    sendActionMessage (notRegistered);
}

void LabelNameSearchTable::clearClicked()
{
    // Here the change is reported, so searchTextChanged empties the rows and showAddRow drops the
    // chosen name. Only disabling Next is left to do in this method.
    searchEditor.setText ({}, true);
    sendActionMessage (disableNext);
}

// Sets the text silently and then runs the search itself, so rows, ticks and selectedLabelName are
// complete on return; only the two flags follow by message.
void LabelNameSearchTable::loadLabelName (const juce::String& name)
{
    searchEditor.setText (name, false);
    searchRoles (searchEditor.getText());
    showAddRow (searchEditor.getText());

    for (auto* row : rows)
    {
        // An equal label is the single row after the search, so a stored "SUB POP" ticks the row
        // "Sub Pop". A stored "r" may bring up many rows, yet ticks none unless a label is exactly
        // "r".
        if (row->labelName.equalsIgnoreCase (name))
        {
            row->toggle.setToggleState (true, juce::dontSendNotification);
            addToggle.setToggleState (false, juce::dontSendNotification);
            // Keeps the stored spelling rather than the list's, so loading alone does not alter
            // the name.
            selectedLabelName = name;
            sendActionMessage (enableNext);
            sendActionMessage (registered);
            return;
        }
    }

    // A name without an equal row is shown as an added one, with the add box ticked and Next
    // enabled.
    if (name.isNotEmpty())
    {
        addToggle.setToggleState (true, juce::dontSendNotification);
        selectedLabelName = name;
        sendActionMessage (enableNext);
        sendActionMessage (notRegistered);
        return;
    }

    sendActionMessage (disableNext);
    sendActionMessage (notRegistered);
}

//==============================================================================
RecordLabelComponent::RecordLabelComponent (juce::ValueTree& root, juce::UndoManager& first, juce::UndoManager& second)
    : QXBaseComponent (root, first, second)
{
    recordingScreen::setUpTitle (titleLabel, "NEW RECORDING - LABEL", semiBoldFont);
    addAndMakeVisible (titleLabel);

    const auto labelFont = regularFont.withHeight (28.0f);
    const std::pair<juce::Label*, const char*> labels[] = {
        { &questionLabel, "RECORD LABEL OR INDIE?" },
        { &recordLabelLabel, "Record Label" },
        { &indieLabel, "Indie" },
    };

    for (auto [label, text] : labels)
    {
        label->setText (text, juce::dontSendNotification);
        label->setFont (labelFont);
        label->setJustificationType (juce::Justification::centredLeft);
        label->setBorderSize ({});
        addAndMakeVisible (label);
    }

    for (auto* toggle : { &recordLabelToggle, &indieToggle })
    {
        toggle->setLookAndFeel (&textBoxLAF);
        addAndMakeVisible (toggle);
    }

    // The button has already flipped when onClick runs, so getToggleState gives the new state.
    // Clicking a ticked box clears it, which leaves both boxes off: no answer.
    recordLabelToggle.onClick = [this]
    {
        indieToggle.setToggleState (false, juce::dontSendNotification);
        labelTable.setVisible (recordLabelToggle.getToggleState());
        enableNextLogic();
    };
    indieToggle.onClick = [this]
    {
        recordLabelToggle.setToggleState (false, juce::dontSendNotification);
        labelTable.setVisible (false);
        enableNextLogic();
    };
    recordLabelToggle.setClickingTogglesState (true);
    indieToggle.setClickingTogglesState (true);

    // The listener must be registered before the load at the end of this constructor, or the
    // messages that load sends would reach nobody.
    labelTable.addActionListener (this);
    addChildComponent (labelTable);

    nextButton.setVisible (true);
    cancelButton.setVisible (true);
    skipButton.setVisible (false);
    loadComponentsDataFromValueTree();
}

RecordLabelComponent::~RecordLabelComponent()
{
    // A screen that still shows what it loaded holds no input: writing it back could only
    // change the stored forms (or, for a label that is not on the list, the registered flag the
    // import left) of a project that nobody edited.
    stageInput();

    labelTable.removeActionListener (this);
    recordLabelToggle.setLookAndFeel (nullptr);
    indieToggle.setLookAndFeel (nullptr);
}

void RecordLabelComponent::resized()
{
    QXBaseComponent::resized();
    titleLabel.setBounds (0, 82, getWidth(), 32);
    questionLabel.setBounds (58, 128, 165, 28);
    recordLabelToggle.setBounds (58, 171, 30, 30);
    recordLabelLabel.setBounds (106, 172, 165, 28);
    indieToggle.setBounds (58, 209, 30, 30);
    indieLabel.setBounds (106, 210, 165, 28);
    labelTable.setBounds (58, 261, 345, 362);
}

void RecordLabelComponent::loadComponentsDataFromValueTree()
{
    const auto isLabel = editSongInfoGroup[ids::isLabel];

    // Three stored states are told apart by their text: true or "1" is a label, false or "0" is
    // Indie, and an empty or absent value is no answer.
    if (isLabel.toString().isNotEmpty())
    {
        const auto label = static_cast<bool> (isLabel);
        recordLabelToggle.setToggleState (label, juce::dontSendNotification);
        indieToggle.setToggleState (! label, juce::dontSendNotification);
        labelTable.setVisible (label);
        labelTable.loadLabelName (editSongInfoGroup[ids::recordLabelName].toString());
    }
    else
    {
        recordLabelToggle.setToggleState (false, juce::dontSendNotification);
        indieToggle.setToggleState (false, juce::dontSendNotification);
        labelTable.setVisible (false);
        labelTable.loadLabelName ({});
    }

    // Taken once the toggles and the table are set, so it describes exactly what was loaded.
    loadedAnswer = shownAnswer();
    // The table's messages are still queued at this point; actionListenerCallback repeats this
    // check as each one arrives.
    enableNextLogic();
}

// Builds a text used just for comparing, such as "label listed Sub Pop", "label added Basement
// Tapes", "indie" or an empty one. The listed or added part makes the same name count as a
// different answer when it is added instead of picked.
juce::String RecordLabelComponent::shownAnswer() const
{
    // The row ticks are set at once; the table's registered flag follows by message.
    if (recordLabelToggle.getToggleState())
        return juce::String ("label ") + (labelTable.addToggle.getToggleState() ? "added " : "listed ")
               + labelTable.selectedLabelName;

    return indieToggle.getToggleState() ? "indie" : "";
}

void RecordLabelComponent::enableNextLogic()
{
    nextButton.setEnabled (! (recordLabelToggle.getToggleState() && ! labelTable.isNextEnabled));
}

void RecordLabelComponent::actionListenerCallback (const juce::String& message)
{
    if (message == enableNext)
        labelTable.isNextEnabled = true;
    else if (message == disableNext)
        labelTable.isNextEnabled = false;
    else if (message == registered)
        labelTable.isUnregisteredLabel = false;
    else if (message == notRegistered)
        labelTable.isUnregisteredLabel = true;

    enableNextLogic();
}

// Staged writes stay undoable through screenUndoManager. Saving also refreshes loadedAnswer, so a
// second call without new input writes nothing.
void RecordLabelComponent::stageInput()
{
    if (shownAnswer() != loadedAnswer)
        saveParameters (&screenUndoManager);
}

void RecordLabelComponent::saveParameters (juce::UndoManager* undoManager)
{
    // A final write ends the chance to undo, so staged steps are forgotten before properties
    // change behind the undo manager's back.
    if (undoManager == nullptr)
        screenUndoManager.clearUndoHistory();

    if (! editSongInfoGroup.isValid())
        return;

    // The flags are written only when their answers change, so that the forms a restored or
    // imported project holds ("1", "0", "") stay as they are when the answer is the same. Only a
    // true registered flag means anything; "" and false are one answer.
    const auto setUnregistered = [&] (const juce::var& value)
    {
        if (! pluginState::isSameTruth (editSongInfoGroup[ids::hasUnregisteredRecordLabel], value))
            editSongInfoGroup.setProperty (ids::hasUnregisteredRecordLabel, value, undoManager);
    };

    if (recordLabelToggle.getToggleState())
    {
        editSongInfoGroup.setProperty (ids::recordLabelName, labelTable.selectedLabelName, undoManager);
        pluginState::setAnswer (editSongInfoGroup, ids::isLabel, true, undoManager);
        setUnregistered (labelTable.isUnregisteredLabel);
    }
    else
    {
        // Indie is stored as the boolean false and no answer as an empty string, the distinction
        // that loadComponentsDataFromValueTree relies on.
        const auto answer = indieToggle.getToggleState() ? juce::var (false) : juce::var (juce::String());
        editSongInfoGroup.setProperty (ids::recordLabelName, juce::String(), undoManager);
        pluginState::setAnswer (editSongInfoGroup, ids::isLabel, answer, undoManager);
        setUnregistered (juce::String());
    }

    loadedAnswer = shownAnswer();
}

// Both branches empty the undo history. In the second one the answer may have been staged earlier,
// and clearing the history is what makes those writes permanent.
void RecordLabelComponent::commitAnswer()
{
    // An answer as loaded is no input: writing it back would mark a label that is not on the
    // built-in list as unregistered, and the project as changed, for a Next through the step.
    if (shownAnswer() != loadedAnswer)
        saveParameters();
    else
        screenUndoManager.clearUndoHistory();
}

// Commits before leaving the screen; a project with a union credit goes on to the sessions, others
// to the samples.
void RecordLabelComponent::handleNextButtonClick()
{
    commitAnswer();
    navigateToNextComponent (valueTreeHasUnion() ? navigation::ids::session : navigation::ids::samples);
}

// The order matters: staged writes are undone first, then the screen reloads from the restored
// tree. Shown and loaded answers then agree, so the destructor has nothing to stage.
void RecordLabelComponent::handleCancelButtonClick()
{
    screenUndoManager.undoCurrentTransactionOnly();
    loadComponentsDataFromValueTree();
    navigateToNextComponent (navigation::ids::creditScreen);
}

void RecordLabelComponent::handleHomeButtonClick()
{
    commitAnswer();
    navigateToNextComponent (navigation::ids::creditScreen);
}
