/*
 * Shows and edits three optional texts of the project's recording properties: genre, date and
 * version. The constructor and Cancel fill the fields from editSongInfoGroup, and saveParameters
 * carries them back. Next and Home save without an undo manager, which makes the values final; the
 * destructor saves through screenUndoManager, so that Cancel can still take them back after the
 * window is reopened.
 */
#include "RecordingInfo1Component.h"

#include "RecordingScreenParts.h"
#include "core/PluginStateTree.h"
#include "frame/Navigation.h"

namespace ids = PluginStateIds;

RecordingInfo1Component::RecordingInfo1Component (juce::ValueTree& root,
                                                  juce::UndoManager& first,
                                                  juce::UndoManager& second)
    : QXBaseComponent (root, first, second)
{
    recordingScreen::setUpTitle (titleLabel, "NEW RECORDING - OPTIONAL", semiBoldFont);
    recordingScreen::setUpQuestion (genreLabel, "RECORDING GENRE?", regularFont);
    recordingScreen::setUpQuestion (dateLabel, "RECORDING DATE?", regularFont);
    recordingScreen::setUpQuestion (versionLabel, "RECORDING VERSION?", regularFont);

    for (auto* label : { &titleLabel, &genreLabel, &dateLabel, &versionLabel })
        addAndMakeVisible (label);

    for (auto* field : { &genreEditor, &versionEditor })
    {
        recordingScreen::setUpOptionalField (*field, textBoxLAF, regularFont);
        addAndMakeVisible (field);
    }

    dateEditor.setLookAndFeel (&comboBoxLAF);
    addAndMakeVisible (dateEditor);

    nextButton.setVisible (true);
    cancelButton.setVisible (true);
    skipButton.setVisible (false);
    loadComponentsDataFromValueTree();
}

RecordingInfo1Component::~RecordingInfo1Component()
{
    // Saves while the editors still hold their text. A virtual call made from a destructor runs
    // this class's own version, so it is this stageInput that writes.
    stageInput();
    genreEditor.setLookAndFeel (nullptr);
    versionEditor.setLookAndFeel (nullptr);
    dateEditor.setLookAndFeel (nullptr);
}

void RecordingInfo1Component::resized()
{
    QXBaseComponent::resized();
    titleLabel.setBounds (0, 82, getWidth(), 32);
    genreLabel.setBounds (68, 138, 165, 32);
    dateLabel.setBounds (68, 260, 165, 32);
    versionLabel.setBounds (68, 383, 165, 32);
    genreEditor.setBounds (68, 172, 313, 58);
    dateEditor.setBounds (68, 294, 313, 58);
    versionEditor.setBounds (68, 417, 313, 58);
}

void RecordingInfo1Component::loadComponentsDataFromValueTree()
{
    // A property that was never set reads as an empty text, so the field then shows its "Optional"
    // hint.
    genreEditor.setText (editSongInfoGroup[ids::recordingGenre].toString(), true);
    dateEditor.setDate (editSongInfoGroup[ids::dateOfRecording].toString());
    versionEditor.setText (editSongInfoGroup[ids::recordingVersion].toString(), true);
}

void RecordingInfo1Component::stageInput() { saveParameters (&screenUndoManager); }

void RecordingInfo1Component::saveParameters (juce::UndoManager* undoManager)
{
    // Next and Home pass no undo manager. Steps staged earlier are forgotten here, or a later
    // Cancel could undo values the user has since confirmed.
    if (undoManager == nullptr)
        screenUndoManager.clearUndoHistory();

    if (! editSongInfoGroup.isValid())
        return;

    // Only what the user changed: a field that shows what is stored writes nothing.
    pluginState::setText (editSongInfoGroup, ids::recordingGenre, genreEditor.getText(), undoManager);
    // The three date boxes are stored as one text: 2023, 05 and 07 become "2023-05-07".
    pluginState::setText (editSongInfoGroup, ids::dateOfRecording, dateEditor.dateValue.toString(), undoManager);
    pluginState::setText (editSongInfoGroup, ids::recordingVersion, versionEditor.getText(), undoManager);
}

void RecordingInfo1Component::handleNextButtonClick()
{
    saveParameters();
    navigateToNextComponent (navigation::ids::recordingInfo3);
}

void RecordingInfo1Component::handleCancelButtonClick()
{
    // The undo has to come before the reload, because the fields are filled from the tree and
    // would otherwise show the staged values again.
    screenUndoManager.undoCurrentTransactionOnly();
    loadComponentsDataFromValueTree();
    navigateToNextComponent (navigation::ids::samples);
}

void RecordingInfo1Component::handleHomeButtonClick()
{
    saveParameters();
    navigateToNextComponent (navigation::ids::creditScreen);
}
