/*
 * Lets the user edit the project's sessions as one step of the credit wizard. Rows go from
 * editSongInfoGroup into the table through sessionList::load and back through saveRows; loadedRows
 * keeps what the table showed after the last of either, which is how stageInput spots input. The
 * undo manager handed to saveRows decides whether a write can be taken back. Changes made
 * elsewhere arrive as tree callbacks and reload the table, while isWriting holds off those raised
 * by the step's own writes.
 */
#include "CreditSessionComponent.h"

#include "SessionComponent.h"
#include "core/PluginStateTree.h"
#include "credits/CreditSubtree.h"
#include "frame/Artwork.h"
#include "frame/Navigation.h"

namespace ids = PluginStateIds;

// The popup is handed the owner's table, which exists by now because the owner declares it before
// the popup.
CreditSessionComponent::SessionPopupComponent::SessionPopupComponent (CreditSessionComponent& owner,
                                                                      juce::ValueTree& root,
                                                                      juce::UndoManager& first,
                                                                      juce::UndoManager& second)
    : SessionPopup (root, first, second, owner.table)
{
}

CreditSessionComponent::CreditSessionComponent (juce::ValueTree& root,
                                                juce::UndoManager& first,
                                                juce::UndoManager& second)
    : AddCreditBaseComponent (root, first, second), popup (*this, root, first, second)
{
    addAndMakeVisible (header);
    sessionScreen::setUp (*this, titleLabel, sectionLabel, addButton, semiBoldFont);
    addButton.onClick = [this]
    {
        popup.setVisible (true);
        popup.toFront (false);
    };
    addAndMakeVisible (table);

    artwork::setImages (doneButton, "done_png", "done_over_png", juce::Colours::transparentBlack, 0.6f);
    doneButton.onClick = [this] { finish(); };
    addChildComponent (doneButton);

    nextButton.setVisible (true);
    cancelButton.setVisible (true);
    skipButton.setVisible (false);
    table.addActionListener (this);
    addChildComponent (popup);
    loadComponentsDataFromValueTree();
}

CreditSessionComponent::~CreditSessionComponent()
{
    // Only the step on show holds input in progress; rows as loaded are no input. The recording
    // flow's screen, destroyed after this one, follows the rows written here.
    if (isCurrentScreen())
        stageInput();

    table.removeActionListener (this);
}

void CreditSessionComponent::resized()
{
    QXBaseComponent::resized();
    sessionScreen::layOut (*this, header, titleLabel, sectionLabel, addButton, table, popup);
    doneButton.setBounds (285, 633, 119, 55);
    popup.toFront (false);
}

void CreditSessionComponent::loadComponentsDataFromValueTree()
{
    sessionList::load (editSongInfoGroup, table);
    // Read back from the table, not the tree, so that stageInput later compares two lists of the
    // same form.
    loadedRows = sessionList::shownRows (table);
    nextOrDoneLogic();
}

void CreditSessionComponent::stageInput()
{
    if (sessionList::shownRows (table) != loadedRows)
        saveRows (&screenUndoManager);
}

void CreditSessionComponent::saveRows (juce::UndoManager* undoManager)
{
    // The tree calls its listeners while sessionList::save is still running. Without the flag,
    // listChanged would reload the table from a half-written list; the setter puts the old value
    // back on leaving.
    const juce::ScopedValueSetter<bool> writing (isWriting, true);
    sessionList::save (editSongInfoGroup, table, undoManager);
    loadedRows = sessionList::shownRows (table);
}

void CreditSessionComponent::nextOrDoneLogic()
{
    const auto songwriter = creditSubtree::hasSongwriterRole (creditSubtree::findCurrentCredit (rootTree));
    // The target changes together with the buttons, because Next and DONE both navigate to it.
    target = songwriter ? navigation::ids::songwriter : navigation::ids::creditScreen;
    doneButton.setVisible (! songwriter);
    doneButton.setEnabled (! songwriter);
    nextButton.setVisible (songwriter);
    nextButton.setEnabled (songwriter);
}

void CreditSessionComponent::handleNextButtonClick()
{
    takeBackStagedInput();
    const auto credit = creditSubtree::findCurrentCredit (rootTree);
    saveRows (creditSubtree::undoManagerForCreditWrite (credit, creditUndoManager));
    navigateToNextComponent (target);
}

void CreditSessionComponent::finish()
{
    // With both histories cleared and null passed for the writes below, nothing done up to DONE
    // can be undone. A missing credit skips only the flag: the rows are still saved and the screen
    // still changes.
    screenUndoManager.clearUndoHistory();
    creditUndoManager.clearUndoHistory();
    saveRows (nullptr);

    if (auto credit = creditSubtree::findCurrentCredit (rootTree); credit.isValid())
        credit.setProperty (ids::isReadyToLoad, true, nullptr);

    navigateToNextComponent (target);
}

void CreditSessionComponent::handleCancelButtonClick()
{
    // Undo comes before the load, which would otherwise show the staged rows again. The load is
    // needed even when nothing was staged, since rows changed only in the table are not in the
    // transaction.
    screenUndoManager.undoCurrentTransactionOnly();
    loadComponentsDataFromValueTree();
    navigateToNextComponent (navigation::ids::unionInfo);
}

void CreditSessionComponent::handleSkipButtonClick()
{
    screenUndoManager.undoCurrentTransactionOnly();
    loadComponentsDataFromValueTree();
    navigateToNextComponent (navigation::ids::songwriter);
}

void CreditSessionComponent::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    QXBaseComponent::valueTreePropertyChanged (tree, property);

    // The tree already holds the new value here, so only the current credit turning to true
    // reloads; clearing the flag does not.
    if (property == ids::isBeingModified && tree == creditSubtree::findCurrentCredit (rootTree)
        && static_cast<bool> (tree[ids::isBeingModified]))
        loadComponentsDataFromValueTree();
    else if (property == ids::studioRolesIsReadyToLoad)
        nextOrDoneLogic();
}

void CreditSessionComponent::listChanged (const juce::ValueTree& parent)
{
    // The recording flow's screen committed rows, or an undo (Cancel, Exit) took staged or
    // committed rows back: the table shows the list as it now is.
    if (! isWriting && parent == sessionList::find (editSongInfoGroup))
        loadComponentsDataFromValueTree();
}

void CreditSessionComponent::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    // Only the first RolesList under a parent counts, as getChildWithName returns the first match.
    if (child.hasType (ids::RolesList) && parent.getChildWithName (ids::RolesList) == child)
        nextOrDoneLogic();

    listChanged (parent);
}

void CreditSessionComponent::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int)
{
    // The removed child can no longer be looked up in its parent, so its type alone decides.
    if (child.hasType (ids::RolesList))
        nextOrDoneLogic();

    listChanged (parent);
}

void CreditSessionComponent::actionListenerCallback (const juce::String& message)
{
    // Any other message disables both buttons. The hidden one stays disabled either way.
    const auto enable = message == "enable next";
    nextButton.setEnabled (enable && nextButton.isVisible());
    doneButton.setEnabled (enable && doneButton.isVisible());
}
