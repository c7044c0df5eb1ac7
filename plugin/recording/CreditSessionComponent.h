#pragma once

#include "frame/AddCreditBaseComponent.h"

/** Placeholder until the screen is built: shows its class name. */
class CreditSessionComponent : public AddCreditBaseComponent, public juce::ActionListener
{
public:
    CreditSessionComponent (juce::ValueTree& root,
                            juce::UndoManager& firstUndoManager,
                            juce::UndoManager& secondUndoManager);
    ~CreditSessionComponent() override;

    void handleNextButtonClick() override {}
    void handleCancelButtonClick() override {}
    void handleSkipButtonClick() override {}
    void loadComponentsDataFromValueTree() override {}
    void resized() override;
    void actionListenerCallback (const juce::String&) override {}

private:
    juce::Label placeholder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CreditSessionComponent)
};
