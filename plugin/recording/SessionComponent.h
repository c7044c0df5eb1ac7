#pragma once

#include "frame/QXBaseComponent.h"

/** Placeholder until the screen is built: shows its class name. */
class SessionComponent : public QXBaseComponent, public juce::ActionListener
{
public:
    SessionComponent (juce::ValueTree& root, juce::UndoManager& firstUndoManager, juce::UndoManager& secondUndoManager);
    ~SessionComponent() override;

    void handleNextButtonClick() override {}
    void handleCancelButtonClick() override {}
    void handleSkipButtonClick() override {}
    void handleHomeButtonClick() override {}
    void loadComponentsDataFromValueTree() override {}
    void resized() override;
    void actionListenerCallback (const juce::String&) override {}

private:
    juce::Label placeholder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SessionComponent)
};
