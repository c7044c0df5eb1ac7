/*
 * Asks whether the recording uses samples and keeps the answer in the project tree. The choice
 * lives in the combo box until it is written: Next and Home write it directly before they
 * navigate, while closing the window writes it through the screen's undo manager, so that a later
 * Cancel can still take it back. Cancel undoes first, then reloads the box and leaves.
 */
#include "SamplesComponent.h"

#include "RecordingScreenParts.h"
#include "core/PluginStateTree.h"
#include "frame/Navigation.h"

namespace ids = PluginStateIds;

namespace
{
// Ids start at 1, since a JUCE combo box keeps 0 for "nothing selected".
constexpr int yesId = 1;
constexpr int noId = 2;
} // namespace

SamplesComponent::SamplesComponent (juce::ValueTree& root, juce::UndoManager& first, juce::UndoManager& second)
    : QXBaseComponent (root, first, second)
{
    recordingScreen::setUpTitle (titleLabel, "NEW RECORDING - SAMPLES", semiBoldFont);
    addAndMakeVisible (titleLabel);
    recordingScreen::setUpQuestion (questionLabel, "THIS RECORDING USING SAMPLES?", regularFont);
    addAndMakeVisible (questionLabel);

    samplesBox.addItem ("Yes", yesId);
    samplesBox.addItem ("No", noId);
    samplesBox.setTextWhenNothingSelected ("Select");
    samplesBox.setLookAndFeel (&comboBoxLAF);
    addAndMakeVisible (samplesBox);

    nextButton.setVisible (true);
    cancelButton.setVisible (true);
    skipButton.setVisible (false);
    loadComponentsDataFromValueTree();
}

SamplesComponent::~SamplesComponent()
{
    stageInput();
    samplesBox.setLookAndFeel (nullptr);
}

void SamplesComponent::resized()
{
    QXBaseComponent::resized();
    titleLabel.setBounds (0, 82, getWidth(), 32);
    questionLabel.setBounds (68, 138, 250, 32);
    samplesBox.setBounds (68, 172, 313, 58);
}

void SamplesComponent::loadComponentsDataFromValueTree()
{
    const auto stored = editSongInfoGroup[ids::isUsingSamples];

    // An unset answer is a void value, which would convert to false and read as "No"; its empty
    // text tells the two apart.
    if (stored.toString().isEmpty())
        samplesBox.setSelectedId (0, juce::dontSendNotification);
    else
        samplesBox.setSelectedId (static_cast<bool> (stored) ? yesId : noId, juce::dontSendNotification);
}

void SamplesComponent::stageInput() { saveParameters (&screenUndoManager); }

void SamplesComponent::saveParameters (juce::UndoManager* undoManager)
{
    // A direct write is not recorded, so the older recorded steps are dropped: undoing them
    // afterwards would roll back a committed answer.
    if (undoManager == nullptr)
        screenUndoManager.clearUndoHistory();

    // The same answer in another form ("1", "Yes") stays as it is stored.
    if (samplesBox.getSelectedId() != 0 && editSongInfoGroup.isValid())
        pluginState::setAnswer (
            editSongInfoGroup, ids::isUsingSamples, samplesBox.getSelectedId() == yesId, undoManager);
}

void SamplesComponent::handleNextButtonClick()
{
    saveParameters();
    navigateToNextComponent (navigation::ids::recordingInfo1);
}

void SamplesComponent::handleCancelButtonClick()
{
    screenUndoManager.undoCurrentTransactionOnly();
    // The box must follow the undone tree, or the destructor would stage the dropped choice again.
    loadComponentsDataFromValueTree();
    navigateToNextComponent (valueTreeHasUnion() ? navigation::ids::session : navigation::ids::recordLabel);
}

void SamplesComponent::handleHomeButtonClick()
{
    saveParameters();
    navigateToNextComponent (navigation::ids::creditScreen);
}
