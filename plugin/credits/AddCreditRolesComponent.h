#pragma once

#include "frame/AddCreditBaseComponent.h"

/** The credit wizard's name step: the name to appear in the credits, the legal name for payment
    and whether the person is a featured artist, stored in the current credit's RolesComponent.
    Next needs a name to appear. */
class AddCreditRolesComponent : public AddCreditBaseComponent
{
public:
    AddCreditRolesComponent (juce::ValueTree& root,
                             juce::UndoManager& firstUndoManager,
                             juce::UndoManager& secondUndoManager);

    /** Closing the window with this step on show stages what it holds into the credit it
        loaded, through the second undo manager. */
    ~AddCreditRolesComponent() override;

    void resized() override;
    void handleNextButtonClick() override;
    void handleCancelButtonClick() override;
    void handleSkipButtonClick() override {}
    void loadComponentsDataFromValueTree() override;
    void stageInput() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;

    juce::Label titleLabel;
    juce::Label nameQuestion;
    juce::Label legalNameQuestion;
    juce::Label featuredQuestion;
    juce::TextEditor nameField;
    juce::TextEditor legalNameField;
    juce::ComboBox featuredBox;

private:
    void checkName();
    void writeAnswers (juce::ValueTree credit, juce::UndoManager*);

    // The credit whose answers the fields hold.
    juce::String loadedCreditUuid;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AddCreditRolesComponent)
};
