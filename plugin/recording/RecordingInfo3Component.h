#pragma once

#include "frame/QXBaseComponent.h"

#include <brvn_gui/brvn_gui.h>

/** The duration field of the recording screens: hours, minutes and seconds boxes bound to one
    "h:m:s" text. */
using DurationEditor = brvn::DurationField;

/** The recording flow's last information screen: key signature, time signature, tempo and
    duration, all optional, stored in the project's recording properties. Next leads back to the
    credit list. */
class RecordingInfo3Component : public QXBaseComponent
{
public:
    RecordingInfo3Component (juce::ValueTree& root,
                             juce::UndoManager& firstUndoManager,
                             juce::UndoManager& secondUndoManager);

    /** Closing the window writes the fields the user changed through the second undo manager. */
    ~RecordingInfo3Component() override;

    void resized() override;
    void handleNextButtonClick() override;
    void handleCancelButtonClick() override;
    void handleSkipButtonClick() override {}
    void handleHomeButtonClick() override;
    void loadComponentsDataFromValueTree() override;
    void stageInput() override;

    /** Writes the fields that differ from the stored values into the project; the second undo
        manager's history is cleared first when no undo manager is given. */
    void saveParameters (juce::UndoManager* undoManager = nullptr);

    juce::Label titleLabel;
    juce::Label keyLabel;
    juce::Label timeSignatureLabel;
    juce::Label tempoLabel;
    juce::Label durationLabel;
    juce::TextEditor keyEditor;
    juce::TextEditor timeSignatureEditor;
    juce::TextEditor tempoEditor;
    DurationEditor durationEditor;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecordingInfo3Component)
};
