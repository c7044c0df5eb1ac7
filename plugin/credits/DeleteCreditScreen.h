#pragma once

#include "frame/PopupBaseComponent.h"

/** Placeholder until the screen is built: shows its class name. */
class DeleteCreditScreen : public PopupBaseComponent
{
public:
    DeleteCreditScreen (juce::ValueTree& root,
                        juce::UndoManager& firstUndoManager,
                        juce::UndoManager& secondUndoManager);
    ~DeleteCreditScreen() override;

    void handleCancelButtonClick() override { setVisible (false); }
    void resized() override;

private:
    juce::Label placeholder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeleteCreditScreen)
};
