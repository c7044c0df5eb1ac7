#pragma once

#include "frame/QXBaseComponent.h"

/** Placeholder until the screen is built: shows its class name. */
class CreditScreenComponent : public QXBaseComponent, public juce::ChangeListener
{
public:
    CreditScreenComponent (juce::ValueTree& root,
                           juce::UndoManager& firstUndoManager,
                           juce::UndoManager& secondUndoManager);
    ~CreditScreenComponent() override;

    void handleNextButtonClick() override {}
    void handleCancelButtonClick() override {}
    void handleSkipButtonClick() override {}
    void handleHomeButtonClick() override {}
    void loadComponentsDataFromValueTree() override {}
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

private:
    juce::Label placeholder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CreditScreenComponent)
};
