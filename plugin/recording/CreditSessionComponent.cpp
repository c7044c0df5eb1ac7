#include "CreditSessionComponent.h"

#include "SessionComponent.h"
#include "core/PluginStateTree.h"
#include "credits/CreditSubtree.h"
#include "frame/Artwork.h"
#include "frame/Navigation.h"

namespace ids = PluginStateIds;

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

// Writes nothing: the recording flow's screen, destroyed after this one, leaves its own copy of
// the list, which follows every commit made here.
CreditSessionComponent::~CreditSessionComponent() { table.removeActionListener (this); }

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
    nextOrDoneLogic();
}

void CreditSessionComponent::nextOrDoneLogic()
{
    const auto songwriter = creditSubtree::hasSongwriterRole (creditSubtree::findCurrentCredit (rootTree));
    target = songwriter ? navigation::ids::songwriter : navigation::ids::creditScreen;
    doneButton.setVisible (! songwriter);
    doneButton.setEnabled (! songwriter);
    nextButton.setVisible (songwriter);
    nextButton.setEnabled (songwriter);
}

void CreditSessionComponent::handleNextButtonClick()
{
    screenUndoManager.clearUndoHistory();
    const auto credit = creditSubtree::findCurrentCredit (rootTree);
    sessionList::save (editSongInfoGroup, table, creditSubtree::undoManagerForCreditWrite (credit, creditUndoManager));
    navigateToNextComponent (target);
}

void CreditSessionComponent::finish()
{
    screenUndoManager.clearUndoHistory();
    creditUndoManager.clearUndoHistory();
    sessionList::save (editSongInfoGroup, table, nullptr);

    if (auto credit = creditSubtree::findCurrentCredit (rootTree); credit.isValid())
        credit.setProperty (ids::isReadyToLoad, true, nullptr);

    navigateToNextComponent (target);
}

void CreditSessionComponent::handleCancelButtonClick()
{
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

    if (property == ids::isBeingModified && tree == creditSubtree::findCurrentCredit (rootTree)
        && static_cast<bool> (tree[ids::isBeingModified]))
        loadComponentsDataFromValueTree();
    else if (property == ids::studioRolesIsReadyToLoad)
        nextOrDoneLogic();
}

void CreditSessionComponent::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    if (child.hasType (ids::RolesList) && parent.getChildWithName (ids::RolesList) == child)
        nextOrDoneLogic();
}

void CreditSessionComponent::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int)
{
    if (child.hasType (ids::RolesList))
        nextOrDoneLogic();
}

void CreditSessionComponent::actionListenerCallback (const juce::String& message)
{
    const auto enable = message == "enable next";
    nextButton.setEnabled (enable && nextButton.isVisible());
    doneButton.setEnabled (enable && doneButton.isVisible());
}
