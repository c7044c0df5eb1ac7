/*
 * Abandons the credit the wizard is on and returns to the credit list. The input staged in the
 * open step is dropped first, then the credit is either restored from the wizard's undo history or
 * removed, and the list is shown last. The set-up and layout helpers at the top also serve the
 * delete pop-up.
 */
#include "ExitCreditScreen.h"
#include "frame/ParentArea.h"

#include "CreditSubtree.h"
#include "bridge/RinBridge.h"
#include "core/PluginStateTree.h"
#include "frame/Artwork.h"
#include "frame/Navigation.h"
#include "frame/Palette.h"

void setUpCreditConfirmation (juce::Component& popup,
                              juce::Label& title,
                              const juce::String& titleText,
                              const juce::Font& titleFont,
                              juce::Label& question,
                              const juce::String& questionText,
                              const juce::Font& questionFont,
                              juce::ImageButton& confirm,
                              const char* confirmPicture)
{
    popup.addAndMakeVisible (title);
    title.setFont (titleFont);
    title.setJustificationType (juce::Justification::centred);
    title.setText (titleText, juce::dontSendNotification);

    popup.addAndMakeVisible (question);
    question.setFont (questionFont);
    question.setJustificationType (juce::Justification::centred);
    question.setText (questionText, juce::dontSendNotification);

    artwork::setImages (confirm, confirmPicture, nullptr, palette::mouseOverOverlay);
    popup.addAndMakeVisible (confirm);
}

void layOutCreditConfirmation (juce::Component& popup,
                               juce::Label& title,
                               juce::Label& question,
                               juce::ImageButton& confirm)
{
    // The title spans the parent area's width so that it centres, while the question and the
    // button have fixed places.
    title.setBounds (0, 22, parentArea::width (popup), 32);
    question.setBounds (79, 115, 293, 96);
    confirm.setBounds (300, 647, 69, 32);
}

ExitCreditScreen::ExitCreditScreen (juce::ValueTree& root, juce::UndoManager& first, juce::UndoManager& second)
    : PopupBaseComponent (root, first, second)
{
    semiBoldFont.setHeight (32.0f);
    regularFont.setHeight (28.0f);
    setUpCreditConfirmation (
        *this,
        titleLabel,
        "EXIT CREDIT SCREEN",
        semiBoldFont,
        questionLabel,
        "Are you sure you want to exit the current credit addition/modification? Any new information entered will be lost.",
        regularFont,
        exitButton,
        "exit_word_png");
    exitButton.onClick = [this] { exitCredit(); };
}

ExitCreditScreen::~ExitCreditScreen() = default;

void ExitCreditScreen::resized()
{
    PopupBaseComponent::resized();
    layOutCreditConfirmation (*this, titleLabel, questionLabel, exitButton);
}

void ExitCreditScreen::handleCancelButtonClick() { setVisible (false); }

void ExitCreditScreen::exitCredit()
{
    // Undoes only the transaction still open in the step, meaning input the step has staged but
    // not yet written for good.
    screenUndoManager.undoCurrentTransactionOnly();

    // Looked up before any roll-back, because undoing a new credit also changes which credit is
    // current.
    auto credit = creditSubtree::findCurrentCredit (rootTree);

    // The steps that finish the wizard clear this history, and the new-credit action starts it,
    // so it holds exactly this edit.
    const auto rollBack = [this]
    {
        // A failed undo can leave canUndo() true, so the break keeps this from looping forever.
        while (creditUndoManager.canUndo())
            if (! creditUndoManager.undo())
                break;

        // Undone steps would otherwise remain available to redo, and the abandoned edit could come
        // back.
        creditUndoManager.clearUndoHistory();
    };

    if (rinBridge::isTrue (credit[PluginStateIds::isBeingModified]))
    {
        rollBack();
        // Set outside the history once the old values are back; the credit list reacts by taking
        // the credit over and lowering both flags.
        credit.setProperty (PluginStateIds::isReadyToLoad, true, nullptr);
    }
    else if (credit.isValid())
    {
        // A new credit goes, and the credit that was current before it is current again, so an
        // abandoned credit leaves nothing behind.
        credit.getParent().removeChild (credit, nullptr);
        // The removal above used no undo manager, so this history holds no record of it that could
        // bring the credit back.
        rollBack();
    }

    navigation::showScreen (getParentComponent(), rootTree, navigation::ids::creditScreen);
}
