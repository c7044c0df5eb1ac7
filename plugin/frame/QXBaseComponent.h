#pragma once

#include "QXBaseBackground.h"
#include "looks/ComboBoxLAF.h"
#include "looks/TextBoxLAF.h"

/** The base of every step screen of the wizard: the backdrop, the menu, home, next, cancel and
    skip buttons, the two looks and two fonts, the state tree with its three group trees, and
    the two undo managers in which the screens stage their edits.

    Staging: the second undo manager holds the edits made while a screen is shown; Next (or a
    screen's own save step) clears its history, Cancel and Skip undo its current transaction.
    That transaction is the step's own: the processor begins a new one whenever the root's
    "currentComponent" changes, and nothing else does. The credit wizard writes what it commits
    into an existing credit through the first undo manager, which the exit confirmation rolls
    back. When the window closes, the screens' destructors write the input the user gave and
    the tree does not hold yet into the step's transaction; the next window's screens show it,
    and the step's Cancel there, after any number of closes and reopens, undoes it with the
    rest of the step. A screen whose SAVE or Next follows a difference from the value saved for
    good stages through stagedInput::write and compares with stagedInput::savedValue, never with
    what it staged last.

    Reload: after an import has replaced the tree's content the root's
    "loadFromRINRefreshToggle" flips; every screen, shown or hidden, then fetches its group
    trees again and calls loadComponentsDataFromValueTree(). No other change reloads a screen. */
class QXBaseComponent : public juce::Component, public juce::ValueTree::Listener
{
public:
    QXBaseComponent (juce::ValueTree& root, juce::UndoManager& firstUndoManager, juce::UndoManager& secondUndoManager);
    ~QXBaseComponent() override;

    void resized() override;
    void parentSizeChanged() override;

    virtual void handleNextButtonClick() = 0;
    virtual void handleCancelButtonClick() = 0;
    virtual void handleSkipButtonClick() = 0;
    virtual void handleHomeButtonClick() = 0;
    virtual void loadComponentsDataFromValueTree() = 0;

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

    /** Hides every child of the editor, shows the one with this component ID and records it as
        the root's "currentComponent". */
    void navigateToNextComponent (juce::String componentId);

    /** At least one credit has a true "isUnion". */
    bool valueTreeHasUnion();

    /** The root's "currentComponent" names this screen: a write-back at closing goes into the
        tree only from the screen that was on show. */
    bool isCurrentScreen() const;

    /** When this step is the one on show: writes the input the user gave on it and the tree
        does not hold yet into the step's transaction, as closing the window does, with the
        screen's own reactions to those writes held off. The window calls it a moment after
        input and before a save, so that every state handed to the host holds what was entered,
        and the step's Cancel still takes it back. */
    void stageInputOnShow();

protected:
    /** The write of stageInputOnShow (and of the destructor); nothing for a step without input. */
    virtual void stageInput() {}

    /** Before a step's Next writes its answers into a credit through the first undo manager:
        takes back what the step staged (with the screen's own reactions held off, so the fields
        keep the input), so that the exit confirmation's roll-back returns to the answers as
        they were before the step, not to the staged ones. Clears the second history. */
    void takeBackStagedInput();

    TextBoxLAF textBoxLAF;
    ComboBoxLAF comboBoxLAF;
    juce::ValueTree& rootTree;
    juce::UndoManager& creditUndoManager;
    juce::UndoManager& screenUndoManager;
    juce::ValueTree creditGroup;
    juce::ValueTree editSongInfoGroup;
    juce::ValueTree studioGroup;
    juce::Font regularFont;
    juce::Font semiBoldFont;
    QXBaseBackground background;
    juce::ImageButton menuButton;
    juce::ImageButton homeButton;
    juce::ImageButton nextButton;
    juce::ImageButton cancelButton;
    juce::ImageButton skipButton;
    juce::ComponentAnimator animator;

private:
    void fetchGroups();
    void openMenu();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QXBaseComponent)
};

/** Colours the screens' and pop-ups' two looks carry. */
void setWizardLookColours (TextBoxLAF&, ComboBoxLAF&);

/** A single-line entry field of the screens: "Enter" while empty, the text-box look, the font
    for all its text, left-aligned and centred vertically. The owner adds it and resets the look
    before the look goes. */
void setUpEntryField (juce::TextEditor&, juce::LookAndFeel& textBoxLook, const juce::Font&, int leftIndent = 15);

/** A label of the screens and pop-ups: the font, the justification and the text given. The
    questions go without the label's default border (borderless), the titles keep it. The owner
    adds it. */
void setUpLabel (juce::Label&,
                 const juce::String& text,
                 const juce::Font&,
                 juce::Justification,
                 bool borderless = true);
