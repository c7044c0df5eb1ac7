#pragma once

#include "CreditAddWidget.h"
#include "frame/AddCreditBaseComponent.h"
#include "frame/GenericMessageComponent.h"
#include "frame/PopupBaseComponent.h"

/** The credit wizard's first step: the e-mail address of the person to credit and the look-up
    of their cloud profile. Next takes the address, and from a profile with aliases the legal
    name and the name to appear, into the current credit; with two or more aliases the user
    picks the name to appear in a pop-up first. */
class AddCreditScreenSearchComponent : public AddCreditBaseComponent, public juce::ActionListener
{
public:
    AddCreditScreenSearchComponent (juce::ValueTree& root,
                                    juce::UndoManager& firstUndoManager,
                                    juce::UndoManager& secondUndoManager,
                                    GenericMessageComponent& messages);
    ~AddCreditScreenSearchComponent() override;

    /** The choice of the name to appear among a profile's aliases. */
    class AliasPopupComponent : public PopupBaseComponent
    {
    public:
        AliasPopupComponent (AddCreditScreenSearchComponent& owner,
                             juce::ValueTree& root,
                             juce::UndoManager& firstUndoManager,
                             juce::UndoManager& secondUndoManager);
        ~AliasPopupComponent() override;

        void resized() override;
        void handleCancelButtonClick() override;

        juce::Label titleLabel;
        juce::Label messageLabel;
        juce::Label questionLabel;
        juce::ComboBox aliasList;
        juce::ImageButton selectButton;

    private:
        void selectAlias();

        AddCreditScreenSearchComponent& owner;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AliasPopupComponent)
    };

    void resized() override;
    void handleNextButtonClick() override;
    void handleCancelButtonClick() override;
    void handleSkipButtonClick() override;
    void loadComponentsDataFromValueTree() override {}
    void actionListenerCallback (const juce::String&) override;

    CreditAddWidget searchWidget;
    AliasPopupComponent aliasPopup;
    juce::Label headerLabel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AddCreditScreenSearchComponent)
};
