/*
 * Turns one yes/no choice into a stored property and the next screen. A change of the box runs
 * enableNextLogic, which sets target and decides which of Next and DONE is on show; their handlers
 * then go where target points. Next and DONE write to the current credit, while stageInput writes
 * to the credit named by loadedCreditUuid and goes through screenUndoManager, so that Cancel can
 * undo it. Tree changes that touch the credit or its roles arrive in the listener methods, which
 * refill or clear the box.
 */
#include "UnionComponent.h"
#include "frame/ParentArea.h"

#include "CreditSubtree.h"
#include "bridge/RinBridge.h"
#include "core/PluginStateTree.h"
#include "frame/Artwork.h"
#include "frame/Navigation.h"

namespace ids = PluginStateIds;

namespace
{
// JUCE's ComboBox keeps ID 0 for nothing selected, so the answers start at 1.
constexpr int yesId = 1;
constexpr int noId = 2;
} // namespace

UnionLogosImage::UnionLogosImage() : logos (artwork::image ("union_logos_png"))
{
    setInterceptsMouseClicks (false, false);
}

void UnionLogosImage::paint (juce::Graphics& g)
{
    g.drawImage (logos, 0, 0, getWidth(), getHeight(), 0, 0, getWidth() * 2, getHeight() * 2);
}

UnionComponent::UnionComponent (juce::ValueTree& root, juce::UndoManager& first, juce::UndoManager& second)
    : AddCreditBaseComponent (root, first, second)
{
    regularFont.setHeight (28.0f);
    semiBoldFont.setHeight (32.0f);

    addAndMakeVisible (titleLabel);
    titleLabel.setFont (semiBoldFont);
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setText ("UNIONS", juce::dontSendNotification);

    addAndMakeVisible (questionLabel);
    questionLabel.setFont (regularFont);
    questionLabel.setJustificationType (juce::Justification::centred);
    questionLabel.setText ("DOES THIS PROJECT INCLUDE UNION SESSIONS?", juce::dontSendNotification);

    addAndMakeVisible (logos);

    unionBox.addItem ("Yes", yesId);
    unionBox.addItem ("No", noId);
    unionBox.setTextWhenNothingSelected ("Select");
    unionBox.setLookAndFeel (&comboBoxLAF);
    unionBox.onChange = [this] { enableNextLogic(); };
    addAndMakeVisible (unionBox);

    artwork::setImages (doneButton, "done_png", "done_over_png", juce::Colours::transparentBlack, 0.6f);
    doneButton.onClick = [this] { finish(); };
    addChildComponent (doneButton);

    cancelButton.setVisible (true);
    nextButton.setVisible (true);
    nextButton.setEnabled (false);
    loadComponentsDataFromValueTree();
}

UnionComponent::~UnionComponent()
{
    // Staging writes to the tree; a step still listening would be called back in the middle of its
    // destruction.
    rootTree.removeListener (this);

    // Only the step on show holds input in progress, and only for the credit it loaded.
    if (isCurrentScreen())
        stageInput();

    unionBox.setLookAndFeel (nullptr);
}

void UnionComponent::stageInput()
{
    writeAnswer (creditSubtree::findCredit (rootTree, loadedCreditUuid), &screenUndoManager);
}

void UnionComponent::resized()
{
    QXBaseComponent::resized();
    titleLabel.setBounds (0, 82, parentArea::width (*this), 32);
    questionLabel.setBounds (0, 126, parentArea::width (*this), 28);
    logos.setBounds (101, 192, 249, 192);
    unionBox.setBounds (68, 432, 313, 58);
    doneButton.setBounds (285, 633, 119, 55);
}

void UnionComponent::writeAnswer (juce::ValueTree credit, juce::UndoManager* undoManager)
{
    // No selection leaves the stored value alone instead of counting as No.
    if (! credit.isValid() || unionBox.getSelectedId() == 0)
        return;

    // The same answer in another form ("Yes", "1") stays as it is stored.
    pluginState::setAnswer (credit, ids::isUnion, unionBox.getSelectedId() == yesId, undoManager);
}

// Each path ends with one of the two buttons hidden. For No, a Composer role leads to the
// songwriter step by Next, while Guitar alone leads to the credit list by DONE. Without a choice
// target keeps its last value, but Next is disabled.
void UnionComponent::enableNextLogic()
{
    const auto choice = unionBox.getSelectedId();

    if (choice == 0)
    {
        doneButton.setVisible (false);
        doneButton.setEnabled (false);
        nextButton.setVisible (true);
        nextButton.setEnabled (false);
        return;
    }

    if (choice == yesId)
    {
        target = navigation::ids::unionInfo;
    }
    else if (creditSubtree::hasSongwriterRole (creditSubtree::findCurrentCredit (rootTree)))
    {
        target = navigation::ids::songwriter;
    }
    else
    {
        target = navigation::ids::creditScreen;
        doneButton.setVisible (true);
        doneButton.setEnabled (true);
        nextButton.setVisible (false);
        nextButton.setEnabled (false);
        return;
    }

    doneButton.setVisible (false);
    doneButton.setEnabled (false);
    nextButton.setVisible (true);
    nextButton.setEnabled (true);
}

void UnionComponent::loadComponentsDataFromValueTree()
{
    const auto credit = creditSubtree::findCurrentCredit (rootTree);
    loadedCreditUuid = credit[ids::creditUUID].toString();
    const auto stored = credit[ids::isUnion];

    // A stored false reads as the text "0", which is not empty, so it selects No; a missing answer
    // clears the box.
    if (stored.toString().isNotEmpty())
        unionBox.setText (rinBridge::isTrue (stored) ? "Yes" : "No", juce::sendNotificationAsync);
    else
        unionBox.setSelectedId (0, juce::sendNotificationAsync);

    // The box reports its change later, and not at all if the answer is the same, so the buttons
    // are set here for the credit's present roles.
    enableNextLogic();
}

void UnionComponent::handleNextButtonClick()
{
    takeBackStagedInput();

    const auto credit = creditSubtree::findCurrentCredit (rootTree);
    writeAnswer (credit, creditSubtree::undoManagerForCreditWrite (credit, creditUndoManager));
    navigateToNextComponent (target);
}

void UnionComponent::finish()
{
    // Clearing the histories keeps the edit's changes and drops the means to undo them; the writes
    // below bypass both managers. DONE is on show for No alone, so false is written without asking
    // the box.
    screenUndoManager.clearUndoHistory();
    creditUndoManager.clearUndoHistory();

    auto credit = creditSubtree::findCurrentCredit (rootTree);

    if (credit.isValid())
    {
        credit.setProperty (ids::isUnion, false, nullptr);
        credit.setProperty (ids::isReadyToLoad, true, nullptr);
    }

    navigateToNextComponent (target);
}

void UnionComponent::handleCancelButtonClick()
{
    // What the step staged (the answer written when the window closed on it) goes too.
    screenUndoManager.undoCurrentTransactionOnly();
    // Reloading has to follow the undo, or the box would read the staged answer instead of the
    // restored one.
    loadComponentsDataFromValueTree();
    navigateToNextComponent (navigation::ids::roleStudioDisplay);
}

void UnionComponent::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    QXBaseComponent::valueTreePropertyChanged (tree, property);

    // The flag counts when it turns true on the current credit; clearing it reloads nothing.
    if ((property == ids::isBeingModified && tree == creditSubtree::findCurrentCredit (rootTree)
         && rinBridge::isTrue (tree[ids::isBeingModified]))
        || property == ids::studioRolesIsReadyToLoad)
        loadComponentsDataFromValueTree();
}

void UnionComponent::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    if (parent.hasType (ids::CreditGroup))
    {
        // The UUID moves on together with the emptied box, so a later staging goes to the credit
        // now current.
        loadedCreditUuid = creditSubtree::findCurrentCredit (rootTree)[ids::creditUUID].toString();
        unionBox.setSelectedId (0, juce::sendNotificationAsync);
        enableNextLogic();
    }
    else if (child.hasType (ids::RolesList) && parent.getChildWithName (ids::RolesList) == child)
    {
        loadComponentsDataFromValueTree();
    }
}

void UnionComponent::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int)
{
    // Roles decide where No leads, so losing the list calls for a new target.
    if (child.hasType (ids::RolesList))
        loadComponentsDataFromValueTree();
}
