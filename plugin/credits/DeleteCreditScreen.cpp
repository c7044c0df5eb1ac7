/*
 * Removes the credit whose id stands in the group's currentCreditUUID, so whoever shows the pop-up
 * has to set that id first. Neither the removal nor the clearing of the id goes through an undo
 * manager, so a deletion cannot be undone.
 */
#include "DeleteCreditScreen.h"

#include "CreditSubtree.h"
#include "ExitCreditScreen.h"
#include "core/PluginStateTree.h"

DeleteCreditScreen::DeleteCreditScreen (juce::ValueTree& root, juce::UndoManager& first, juce::UndoManager& second)
    : PopupBaseComponent (root, first, second)
{
    // Heights are set before the helper runs, because a label keeps its own copy of the font it is
    // given.
    semiBoldFont.setHeight (32.0f);
    regularFont.setHeight (28.0f);
    setUpCreditConfirmation (*this,
                             titleLabel,
                             "DELETE CREDIT",
                             semiBoldFont,
                             questionLabel,
                             "Are you sure you want to delete this credit? The credit information will be lost.",
                             regularFont,
                             deleteButton,
                             "delete_word_png");
    deleteButton.onClick = [this] { deleteCredit(); };
}

DeleteCreditScreen::~DeleteCreditScreen() = default;

void DeleteCreditScreen::resized()
{
    PopupBaseComponent::resized();
    layOutCreditConfirmation (*this, titleLabel, questionLabel, deleteButton);
}

void DeleteCreditScreen::handleCancelButtonClick()
{
    creditGroup.setProperty (PluginStateIds::currentCreditUUID, juce::String(), nullptr);
    setVisible (false);
}

void DeleteCreditScreen::deleteCredit()
{
    auto credit = creditSubtree::findCredit (rootTree, creditGroup[PluginStateIds::currentCreditUUID].toString());

    // When no credit matches the id, nothing is removed, yet the id is still cleared and the
    // pop-up still closes.
    if (credit.isValid())
        credit.getParent().removeChild (credit, nullptr);

    creditGroup.setProperty (PluginStateIds::currentCreditUUID, juce::String(), nullptr);
    setVisible (false);
}
