#pragma once

#include "frame/QXBaseComponent.h"

/** Placeholder until the screen is built: shows its class name. */
class RecordingInfo1Component : public QXBaseComponent
{
public:
    RecordingInfo1Component (juce::ValueTree& root,
                             juce::UndoManager& firstUndoManager,
                             juce::UndoManager& secondUndoManager);
    ~RecordingInfo1Component() override;

    void handleNextButtonClick() override {}
    void handleCancelButtonClick() override {}
    void handleSkipButtonClick() override {}
    void handleHomeButtonClick() override {}
    void loadComponentsDataFromValueTree() override {}
    void resized() override;

private:
    juce::Label placeholder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecordingInfo1Component)
};
