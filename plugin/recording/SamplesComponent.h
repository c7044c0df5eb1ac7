#pragma once

#include "frame/QXBaseComponent.h"

/** The recording flow's samples screen: whether the recording uses samples, stored as the
    project's "isUsingSamples" (nothing is stored until "Yes" or "No" is chosen). */
class SamplesComponent : public QXBaseComponent
{
public:
    SamplesComponent (juce::ValueTree& root, juce::UndoManager& firstUndoManager, juce::UndoManager& secondUndoManager);

    /** Closing the window writes the choice through the second undo manager when it is another
        answer than the stored one. */
    ~SamplesComponent() override;

    void resized() override;
    void handleNextButtonClick() override;
    void handleCancelButtonClick() override;
    void handleSkipButtonClick() override {}
    void handleHomeButtonClick() override;
    void loadComponentsDataFromValueTree() override;
    void stageInput() override;

    /** Writes the choice into the project; the second undo manager's history is cleared first
        when no undo manager is given. */
    void saveParameters (juce::UndoManager* undoManager = nullptr);

    juce::Label titleLabel;
    juce::Label questionLabel;
    juce::ComboBox samplesBox;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SamplesComponent)
};
