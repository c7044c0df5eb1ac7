/*
 * Edits key signature, time signature, tempo and duration, and keeps them in the project's
 * recording properties. The first three are plain texts; the duration passes through inBoxForm
 * both when it is loaded and when it is compared for saving, since the boxes use numbers without
 * leading zeros and the stored text may have them. Next and Home save for good, while the
 * destructor only stages, so that Cancel can undo, reload and go back a screen.
 */
#include "RecordingInfo3Component.h"

#include "RecordingScreenParts.h"
#include "core/PluginStateTree.h"
#include "frame/Navigation.h"

namespace ids = PluginStateIds;

namespace
{
/** A stored duration in the boxes' form: each number without zeros in front ("01:04:05", as
    RIN files give it, becomes "1:4:5"), so that an imported duration shows as chosen items. */
juce::String inBoxForm (const juce::String& stored)
{
    // Empty parts are kept as tokens, so the places of hours, minutes and seconds don't shift:
    // ":4:5" gives "", "4" and "5". An empty text gives no tokens and comes back empty.
    auto parts = juce::StringArray::fromTokens (stored, ":", "");

    // Only parts made of digits are converted, so "00" becomes "0". The empty check is needed
    // because containsOnly also accepts an empty text, and a missing hour would turn into 0:
    // ":4:5" would come back as "0:4:5".
    for (auto& part : parts)
        if (part.isNotEmpty() && part.containsOnly ("0123456789"))
            part = juce::String (part.getIntValue());

    return parts.joinIntoString (":");
}
} // namespace

RecordingInfo3Component::RecordingInfo3Component (juce::ValueTree& root,
                                                  juce::UndoManager& first,
                                                  juce::UndoManager& second)
    : QXBaseComponent (root, first, second)
{
    recordingScreen::setUpTitle (titleLabel, "NEW RECORDING - OPTIONAL", semiBoldFont);
    recordingScreen::setUpQuestion (keyLabel, "KEY SIGNATURE?", regularFont);
    recordingScreen::setUpQuestion (timeSignatureLabel, "TIME SIGNATURE?", regularFont);
    recordingScreen::setUpQuestion (tempoLabel, "TEMPO?", regularFont);
    recordingScreen::setUpQuestion (durationLabel, "DURATION?", regularFont);

    for (auto* label : { &titleLabel, &keyLabel, &timeSignatureLabel, &tempoLabel, &durationLabel })
        addAndMakeVisible (label);

    for (auto* field : { &keyEditor, &timeSignatureEditor, &tempoEditor })
    {
        recordingScreen::setUpOptionalField (*field, textBoxLAF, regularFont);
        addAndMakeVisible (field);
    }

    durationEditor.setLookAndFeel (&comboBoxLAF);
    addAndMakeVisible (durationEditor);

    nextButton.setVisible (true);
    cancelButton.setVisible (true);
    skipButton.setVisible (false);
    loadComponentsDataFromValueTree();
}

RecordingInfo3Component::~RecordingInfo3Component()
{
    // Has to run before the members are destroyed, since it reads the text of all four fields.
    stageInput();

    for (auto* field : { &keyEditor, &timeSignatureEditor, &tempoEditor })
        field->setLookAndFeel (nullptr);

    durationEditor.setLookAndFeel (nullptr);
}

void RecordingInfo3Component::resized()
{
    QXBaseComponent::resized();
    titleLabel.setBounds (0, 82, getWidth(), 32);
    keyLabel.setBounds (68, 138, 165, 32);
    timeSignatureLabel.setBounds (68, 260, 165, 32);
    tempoLabel.setBounds (68, 383, 165, 32);
    durationLabel.setBounds (68, 506, 165, 32);
    keyEditor.setBounds (68, 172, 313, 58);
    timeSignatureEditor.setBounds (68, 294, 313, 58);
    tempoEditor.setBounds (68, 417, 313, 58);
    durationEditor.setBounds (68, 540, 313, 58);
}

void RecordingInfo3Component::loadComponentsDataFromValueTree()
{
    keyEditor.setText (editSongInfoGroup[ids::keySignature].toString(), true);
    timeSignatureEditor.setText (editSongInfoGroup[ids::timeSignature].toString(), true);
    tempoEditor.setText (editSongInfoGroup[ids::tempo].toString(), true);
    // The field gets the same form that saveParameters compares with, so a duration nobody touched
    // counts as unchanged.
    durationEditor.value = inBoxForm (editSongInfoGroup[ids::duration].toString());
    durationEditor.fromString (durationEditor.value.toString());
}

void RecordingInfo3Component::stageInput() { saveParameters (&screenUndoManager); }

void RecordingInfo3Component::saveParameters (juce::UndoManager* undoManager)
{
    // Saving for good also drops what was staged, so that Cancel has no older steps left to undo.
    if (undoManager == nullptr)
        screenUndoManager.clearUndoHistory();

    if (! editSongInfoGroup.isValid())
        return;

    // Only what the user changed: a field that shows what is stored leaves the stored form
    // as it is (a RIN file's "00:03:15" shows as 0:3:15 and stays "00:03:15").
    pluginState::setText (editSongInfoGroup, ids::keySignature, keyEditor.getText(), undoManager);
    pluginState::setText (editSongInfoGroup, ids::timeSignature, timeSignatureEditor.getText(), undoManager);
    pluginState::setText (editSongInfoGroup, ids::tempo, tempoEditor.getText(), undoManager);

    const auto duration = durationEditor.value.toString();

    // Both sides are compared in box form. With "01:04:05" stored, "1:4:5" counts as equal and
    // nothing is written; choosing 6 seconds gives "1:4:6", which replaces the whole stored text,
    // zeros included.
    if (duration != inBoxForm (editSongInfoGroup[ids::duration].toString()))
        editSongInfoGroup.setProperty (ids::duration, duration, undoManager);
}

void RecordingInfo3Component::handleNextButtonClick()
{
    saveParameters();
    navigateToNextComponent (navigation::ids::creditScreen);
}

void RecordingInfo3Component::handleCancelButtonClick()
{
    // Takes back what the destructor staged when the window was last closed. Text typed since then
    // is only in the fields and goes with the reload.
    screenUndoManager.undoCurrentTransactionOnly();
    loadComponentsDataFromValueTree();
    navigateToNextComponent (navigation::ids::recordingInfo1);
}

void RecordingInfo3Component::handleHomeButtonClick()
{
    saveParameters();
    navigateToNextComponent (navigation::ids::creditScreen);
}
