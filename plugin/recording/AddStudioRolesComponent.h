#pragma once

#include "RolesListBox.h"
#include "fields/CountryBox.h"
#include "frame/AddCreditBaseComponent.h"

/** The heading of the studio roles step: "CREDIT:  " in blue and the credit's name in white. */
class CreditName : public juce::Component
{
public:
    explicit CreditName (const juce::Font& textFont);

    void setCreditTitle (const juce::String& name);
    void paint (juce::Graphics&) override;

    const juce::AttributedString& getTitle() const noexcept { return title; }

private:
    juce::AttributedString title;
    juce::Font font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CreditName)
};

/** The credit wizard's step that says at which studio, in which country and in which kind of
    session the current credit worked, and which roles it played there. It works on one studio
    entry of the credit: a new one (adding: the roles node's "currentStudioId" is empty, and the
    entry is made when the step first files something) or the one whose row the roles-by-studio
    step is editing. Next files the roles under the entry's session type, reusing the studio
    record of the same name and country or creating one; a credit's roles at one studio stay in
    one entry. Cancel rolls the step back. Both return to the roles-by-studio step.

    While the step is on show, what the user entered is staged as Next would file it, through
    the second undo manager: each staging first takes the last one back, so that a studio record
    is never created twice and entries are merged once, from the state the step found. */
class AddStudioRolesComponent : public AddCreditBaseComponent, public juce::ActionListener
{
public:
    /** The box with the session types under its question. */
    class SessionEditor : public juce::Component
    {
    public:
        SessionEditor();

        void paint (juce::Graphics&) override;
        void resized() override;

        juce::ComboBox sessionTypeBox;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SessionEditor)
    };

    AddStudioRolesComponent (juce::ValueTree& root,
                             juce::UndoManager& firstUndoManager,
                             juce::UndoManager& secondUndoManager);

    /** Closing the window with this step on show stages what the user changed (see stageInput);
        the entry stays in the state the step found it (added or being edited), so that the next
        window's Cancel undoes what was staged. */
    ~AddStudioRolesComponent() override;

    void resized() override;
    void handleNextButtonClick() override;
    void handleCancelButtonClick() override;
    void handleSkipButtonClick() override {}
    void loadComponentsDataFromValueTree() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void actionListenerCallback (const juce::String&) override;

    /** Files what the step holds: from Next (commit) by the credit-write rule, else through the
        second undo manager. */
    void saveDataToValueTree (bool commit);
    void clearStudioFields();

    /** The credit's studio entry the step works on: the entry of the roles node's
        "currentStudioId"; with that id empty, the entry without a studio whose row is being
        edited, and none while a new entry is being added. Invalid when none. */
    static juce::ValueTree findStudioEntry (const juce::ValueTree& rolesNode);

    juce::Label rolesQuestion;
    juce::Label studioQuestion;
    juce::Label countryQuestion;
    CreditName creditName { regularFont };
    juce::TextEditor studioNameEditor;
    juce::ComboBox studioBox;
    CountryBox countryBox;
    RolesListBox rolesListBox;
    SessionEditor sessionEditor;
    bool isNextEnabled = false;

protected:
    /** Takes the step's last staging back and, when the input differs from what the tree holds,
        files it again without ending the edit; a new entry with nothing entered is not made. */
    void stageInput() override;

private:
    void studioChosen();
    void studioNameChanged();
    void updateNextButton();
    /** Writes the fields into the credit's entry; `endsEdit` also marks the entry as done, for
        the roles-by-studio step to show. */
    void save (juce::ValueTree credit, juce::UndoManager*, bool endsEdit = true);

    /** What the fields show: studio, name, country, session type and roles. */
    juce::StringArray shownInput() const;

    // The credit whose entry the fields hold, and the input the tree holds for it: what the
    // fields showed once loaded, or what was staged last.
    juce::String loadedCreditUuid;
    juce::StringArray stagedInput;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AddStudioRolesComponent)
};
