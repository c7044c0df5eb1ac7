#pragma once

#include "frame/PopupBaseComponent.h"

/** Asks before a credit of the list is deleted. DELETE removes the current credit; either
    answer leaves no current credit and hides the pop-up over the credit list. */
class DeleteCreditScreen : public PopupBaseComponent
{
public:
    DeleteCreditScreen (juce::ValueTree& root,
                        juce::UndoManager& firstUndoManager,
                        juce::UndoManager& secondUndoManager);
    ~DeleteCreditScreen() override;

    void resized() override;
    void handleCancelButtonClick() override;

    juce::Label titleLabel;
    juce::Label questionLabel;
    juce::ImageButton deleteButton;

private:
    void deleteCredit();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeleteCreditScreen)
};
