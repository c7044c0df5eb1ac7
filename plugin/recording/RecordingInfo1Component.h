#pragma once

#include "fields/DateEditor.h"
#include "frame/QXBaseComponent.h"

/** The recording flow's first information screen: the genre, the date of recording and the
    version, all optional, stored in the project's recording properties. */
class RecordingInfo1Component : public QXBaseComponent
{
public:
    RecordingInfo1Component (juce::ValueTree& root,
                             juce::UndoManager& firstUndoManager,
                             juce::UndoManager& secondUndoManager);

    /** Closing the window writes the fields the user changed through the second undo manager. */
    ~RecordingInfo1Component() override;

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
    juce::Label genreLabel;
    juce::Label dateLabel;
    juce::Label versionLabel;
    juce::TextEditor genreEditor;
    DateEditor dateEditor;
    juce::TextEditor versionEditor;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecordingInfo1Component)
};
