#pragma once

#include "fields/CountryBox.h"
#include "frame/AddCreditBaseComponent.h"

/** The credit wizard's union details step: country, the last four digits of the social
    security number (only for the United States of America), street address, city, state and
    postal code, stored in the current credit's UnionInfo. No field is required. */
class UnionInfoComponent : public AddCreditBaseComponent
{
public:
    UnionInfoComponent (juce::ValueTree& root,
                        juce::UndoManager& firstUndoManager,
                        juce::UndoManager& secondUndoManager);

    /** Closing the window with this step on show stages what it holds into the credit it
        loaded, through the second undo manager. */
    ~UnionInfoComponent() override;

    void resized() override;
    void handleNextButtonClick() override;
    void handleCancelButtonClick() override;
    void handleSkipButtonClick() override;
    void loadComponentsDataFromValueTree() override;
    void stageInput() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;

    inline static const juce::String ssnCountry { "United States of America" };

    juce::Label titleLabel;
    juce::Label creditCaption;
    juce::Label countryCaption;
    juce::Label ssnCaption;
    juce::Label addressCaption;
    juce::Label cityCaption;
    juce::Label stateCaption;
    juce::Label postalCaption;
    juce::Label creditNameLabel;
    juce::TextEditor ssnField;
    juce::TextEditor addressField;
    juce::TextEditor cityField;
    juce::TextEditor stateField;
    juce::TextEditor postalField;
    CountryBox countryBox;

private:
    void applyCountryRule();
    void writeDetails (juce::ValueTree credit, juce::UndoManager*);

    /** The number, address, city, state, postal code and country on show. */
    juce::StringArray shownDetails() const;
    void leave (const juce::String& componentId);

    // The credit whose details the fields hold.
    juce::String loadedCreditUuid;
    juce::StringArray loadedDetails;

    // The details as the fields showed them when loaded (a number the country rule dropped is
    // empty there), and as the credit stored them then: a field left as shown keeps what was
    // stored.
    juce::StringArray shownAtLoad, storedAtLoad;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UnionInfoComponent)
};
