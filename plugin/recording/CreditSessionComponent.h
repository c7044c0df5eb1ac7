#pragma once

#include "SessionsTable.h"
#include "frame/AddCreditBaseComponent.h"

/** The credit wizard's union sessions step, after a union member's details: the project's one
    list of union sessions, the same the recording flow's sessions screen edits. Next leads to the
    songwriter step when the credit has a songwriter, composer or lyricist role; otherwise DONE
    takes its place and hands the credit back to the list. Next and DONE commit the rows; closing
    the window while the step is on show stages rows that differ from the list into the step's
    transaction, which its Cancel undoes. The table follows every change of the list that it did
    not write itself (the recording flow's screen, an undo, Exit), so it never writes back a stale
    copy. */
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
    void stageInput() override;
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
    void saveRows (juce::UndoManager* undoManager);
    void listChanged (const juce::ValueTree& parent);

    juce::String target;
    bool isWriting = false;
    // The rows as the table last loaded or wrote them: a table that still shows them holds no
    // input.
    juce::StringArray loadedRows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CreditSessionComponent)
};
