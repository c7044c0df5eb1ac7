#pragma once

#include "frame/PopupBaseComponent.h"

/** Asks before the user leaves the credit wizard (its steps' home button). EXIT abandons the
    credit: one being added is removed, one being edited is rolled back to its state before the
    edit; then the credit list shows. CANCEL goes back to the step unchanged. */
class ExitCreditScreen : public PopupBaseComponent
{
public:
    ExitCreditScreen (juce::ValueTree& root, juce::UndoManager& firstUndoManager, juce::UndoManager& secondUndoManager);
    ~ExitCreditScreen() override;

    void resized() override;
    void handleCancelButtonClick() override;

    juce::Label titleLabel;
    juce::Label questionLabel;
    juce::ImageButton exitButton;

private:
    void exitCredit();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExitCreditScreen)
};

/** Sets up a confirmation pop-up's title, question and confirm button (the exit and delete
    pop-ups share their layout). */
void setUpCreditConfirmation (juce::Component& popup,
                              juce::Label& title,
                              const juce::String& titleText,
                              const juce::Font& titleFont,
                              juce::Label& question,
                              const juce::String& questionText,
                              const juce::Font& questionFont,
                              juce::ImageButton& confirm,
                              const char* confirmPicture);

/** Lays out a confirmation pop-up's title, question and confirm button. */
void layOutCreditConfirmation (juce::Component& popup,
                               juce::Label& title,
                               juce::Label& question,
                               juce::ImageButton& confirm);
