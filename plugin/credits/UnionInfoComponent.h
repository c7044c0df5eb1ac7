#pragma once

#include "frame/AddCreditBaseComponent.h"

/** Placeholder until the screen is built: shows its class name. */
class UnionInfoComponent : public AddCreditBaseComponent
{
public:
    UnionInfoComponent (juce::ValueTree& root,
                        juce::UndoManager& firstUndoManager,
                        juce::UndoManager& secondUndoManager);
    ~UnionInfoComponent() override;

    void handleNextButtonClick() override {}
    void handleCancelButtonClick() override {}
    void handleSkipButtonClick() override {}
    void loadComponentsDataFromValueTree() override {}
    void resized() override;

private:
    juce::Label placeholder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UnionInfoComponent)
};
