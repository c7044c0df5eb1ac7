#pragma once

#include "SessionsTable.h"
#include "frame/AddCreditBaseComponent.h"

/** The credit wizard's union sessions step, after a union member's details: the project's one
    list of union sessions, the same the recording flow's sessions screen edits. Next leads to the
    songwriter step when the credit has a songwriter, composer or lyricist role; otherwise DONE
    takes its place and hands the credit back to the list. It writes only through Next and DONE:
    closing the window leaves the list to the recording flow's screen. */
class CreditSessionComponent : public AddCreditBaseComponent, public juce::ActionListener
{
public:
    class SessionPopupComponent : public SessionPopup
    {
    public:
        SessionPopupComponent (CreditSessionComponent& owner,
                               juce::ValueTree& root,
                               juce::UndoManager& first,
                               juce::UndoManager& second);
    };

    CreditSessionComponent (juce::ValueTree& root,
                            juce::UndoManager& firstUndoManager,
                            juce::UndoManager& secondUndoManager);
    ~CreditSessionComponent() override;

    void resized() override;
    void handleNextButtonClick() override;
    void handleCancelButtonClick() override;
    void handleSkipButtonClick() override;
    void loadComponentsDataFromValueTree() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void actionListenerCallback (const juce::String&) override;

    /** Offers Next or DONE from the current credit's roles. */
    void nextOrDoneLogic();

    const juce::String& getTarget() const noexcept { return target; }

    CreditSessionTableHeaderImage header;
    juce::Label titleLabel;
    juce::Label sectionLabel;
    juce::ImageButton addButton;
    SessionsTable table;
    SessionPopupComponent popup;
    juce::ImageButton doneButton;

private:
    void finish();

    juce::String target;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CreditSessionComponent)
};
