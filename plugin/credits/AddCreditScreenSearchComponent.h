#pragma once

#include "frame/AddCreditBaseComponent.h"
#include "frame/GenericMessageComponent.h"

/** Placeholder until the screen is built: shows its class name. */
class AddCreditScreenSearchComponent : public AddCreditBaseComponent, public juce::ActionListener
{
public:
    AddCreditScreenSearchComponent (juce::ValueTree& root,
                                    juce::UndoManager& firstUndoManager,
                                    juce::UndoManager& secondUndoManager,
                                    GenericMessageComponent& messages);
    ~AddCreditScreenSearchComponent() override;

    void handleNextButtonClick() override {}
    void handleCancelButtonClick() override {}
    void handleSkipButtonClick() override {}
    void loadComponentsDataFromValueTree() override {}
    void resized() override;
    void actionListenerCallback (const juce::String&) override {}

private:
    GenericMessageComponent& messages;
    juce::Label placeholder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AddCreditScreenSearchComponent)
};
