/*
 * Shows the current credit's notes in a text box and carries edits back to the tree by one of two
 * routes. SAVE writes with no undo manager and then drops the undo history, while stageInput
 * writes through screenUndoManager, so close can still take that text back. Loading records two
 * things the later steps rely on: loadedCreditUuid says which credit receives the text, and
 * shownNotes is the baseline that tells typing from loaded text. enableNextLogic compares the box
 * with the last saved value, not with that baseline.
 */
#include "NotesComponent.h"
#include "frame/ParentArea.h"

#include "CreditSubtree.h"
#include "core/PluginStateTree.h"
#include "frame/Artwork.h"
#include "frame/Navigation.h"
#include "frame/Palette.h"
#include "frame/StagedInput.h"

#include <brvn_fonts/brvn_fonts.h>

namespace ids = PluginStateIds;

NotesComponent::NotesComponent (juce::ValueTree& root, juce::UndoManager& first, juce::UndoManager& second)
    : rootTree (root), creditUndoManager (first), screenUndoManager (second),
      frameImage (artwork::image ("notes_panel_png"))
{
    rootTree.addListener (this);

    artwork::setImages (closeButton, "close_word_png", nullptr, palette::mouseOverOverlay);
    addAndMakeVisible (closeButton);
    closeButton.onClick = [this] { close(); };

    artwork::setImages (saveButton, "save_word_png", nullptr, palette::mouseOverOverlay);
    saveButton.setEnabled (false);
    addAndMakeVisible (saveButton);
    saveButton.onClick = [this]
    {
        saveNotes (false);
        // Moves the baseline to the saved text; otherwise stageInput would take it for new typing
        // and stage it again.
        shownNotes = notesBox.getText();

        // Saved for good: a later CLOSE must not undo what was staged before the save.
        screenUndoManager.clearUndoHistory();
        saveButton.setEnabled (false);
    };

    const auto font = brvn::fonts::sairaCondensedRegular().withHeight (28.0f);

    boxLAF.setColour (juce::TextEditor::backgroundColourId, palette::fieldBackground);
    // The first byte is alpha, so 0x00 makes both outline colours fully transparent.
    boxLAF.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x008500d1));
    boxLAF.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0x00a4a4a4));
    boxLAF.setColour (juce::ScrollBar::thumbColourId, palette::accent);

    notesBox.setTextToShowWhenEmpty ("Enter notes here", juce::Colours::white);
    notesBox.setLookAndFeel (&boxLAF);
    notesBox.setJustification (juce::Justification::topLeft);
    notesBox.setReturnKeyStartsNewLine (true);
    notesBox.setMultiLine (true, true);
    notesBox.setFont (font);
    notesBox.applyFontToAllText (font);
    notesBox.onTextChange = [this] { enableNextLogic(); };
    addAndMakeVisible (notesBox);

    for (auto* label : { &titleLabel, &informationLabel })
    {
        label->setFont (font);
        label->setJustificationType (juce::Justification::centred);
        label->setColour (juce::Label::textColourId, juce::Colours::white);
        addAndMakeVisible (label);
    }

    informationLabel.setText ("Notes are included when the project is sent.", juce::dontSendNotification);
    loadComponentsDataFromValueTree();
}

NotesComponent::~NotesComponent()
{
    // Only the panel on show holds input in progress; a hidden one would write stale text.
    stageInput();

    rootTree.removeListener (this);
    notesBox.setLookAndFeel (nullptr);
}

void NotesComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (0.5f));
    g.drawImage (frameImage, 38, 202, 375, 347, 0, 0, 750, 714);
}

void NotesComponent::resized()
{
    // Fixed coordinates in the same space as the frame drawn in paint: the box spans x 60 to 395
    // inside the frame's 38 to 413, so moving one means moving the other.
    notesBox.setBounds (60, 280, 335, 170);
    titleLabel.setBounds (0, 222, parentArea::width (*this), 26);
    informationLabel.setBounds (0, 248, parentArea::width (*this), 26);
    closeButton.setBounds (109, 492, 43, 43);
    saveButton.setBounds (281, 497, 69, 32);
}

void NotesComponent::parentSizeChanged() { setSize (getParentWidth(), getParentHeight()); }

void NotesComponent::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // An emptied currentCreditUUID is ignored, so the panel keeps its credit and stageInput can
    // still write the typing there.
    if (creditSubtree::isHandBack (tree, property, rootTree))
        loadComponentsDataFromValueTree();
    else if (property == ids::currentCreditUUID
             && rootTree.getChildWithName (ids::CreditGroup)[ids::currentCreditUUID].toString().isNotEmpty())
        loadComponentsDataFromValueTree();
}

juce::ValueTree NotesComponent::loadedCredit() const { return creditSubtree::findCredit (rootTree, loadedCreditUuid); }

void NotesComponent::stageInput()
{
    // With "A" loaded and "B" typed, the first call stages "B" and makes it the baseline; a second
    // call finds no difference and writes nothing.
    if (rootTree[ids::currentComponent].toString() != navigation::ids::notes || notesBox.getText() == shownNotes)
        return;

    saveNotes (true);
    shownNotes = notesBox.getText();
}

void NotesComponent::saveNotes (bool throughScreenUndoManager)
{
    auto credit = loadedCredit();

    if (! credit.isValid())
        return;

    if (throughScreenUndoManager)
        stagedInput::write (credit, ids::notes, notesBox.getText(), screenUndoManager);
    else
        credit.setProperty (ids::notes, notesBox.getText(), nullptr);
}

void NotesComponent::loadComponentsDataFromValueTree()
{
    // Without a valid credit the reads below give empty strings, leaving an empty box and the
    // title " Notes ".
    const auto credit = creditSubtree::findCurrentCredit (rootTree);
    loadedCreditUuid = credit[ids::creditUUID].toString();

    // The box keeps its own line ends ("\r\n" becomes "\n"): what it shows now is the stored
    // text, and only a change from it is input.
    notesBox.setText (credit[ids::notes].toString(), juce::sendNotification);
    shownNotes = notesBox.getText();
    titleLabel.setText (credit.getChildWithName (ids::RolesComponent)[ids::nameToAppear].toString() + " Notes ",
                        juce::dontSendNotification);

    // The panel lies over the credit list, so a panel loaded as the current screen must make the
    // list visible beneath it.
    if (rootTree[ids::currentComponent].toString() == navigation::ids::notes)
        navigation::showSibling (*this, navigation::ids::creditScreen);

    enableNextLogic();
}

void NotesComponent::enableNextLogic()
{
    // Staged text is no saved text: SAVE and CLOSE leave the same notes only when the box shows
    // what the step's transaction would fall back to.
    const auto saved = stagedInput::savedValue (loadedCredit(), ids::notes, screenUndoManager);
    // With "A" saved and "B" staged, the box's "B" is compared with "A" and SAVE is on; typing "A"
    // again turns it off.
    saveButton.setEnabled (! stagedInput::isSameShownText (notesBox.getText(), saved.toString()));
}

void NotesComponent::close()
{
    // The undo must come before the reload, which then fills the box from the restored tree and
    // also discards typing that was never staged.
    screenUndoManager.undoCurrentTransactionOnly();
    loadComponentsDataFromValueTree();
    navigation::showScreen (getParentComponent(), rootTree, navigation::ids::creditScreen);
}
