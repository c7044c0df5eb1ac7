/*
 * Keeps a form of three answers in step with the current credit in the state tree. Loading copies
 * the stored answers into the fields and notes the credit's uuid; Next and staging copy them back
 * through writeAnswers, under different undo managers. Tree callbacks refill or clear the form
 * when the credit is changed elsewhere or a new one is added. The noted uuid ties the typed text
 * to its credit, so it must be renewed whenever the fields are filled from another one.
 */
#include "AddCreditRolesComponent.h"
#include "frame/ParentArea.h"

#include "CreditSubtree.h"
#include "bridge/RinBridge.h"
#include "core/PluginStateTree.h"
#include "frame/Navigation.h"
#include "frame/Palette.h"

#include <brvn_gui/brvn_gui.h>

namespace ids = PluginStateIds;

AddCreditRolesComponent::AddCreditRolesComponent (juce::ValueTree& root,
                                                  juce::UndoManager& first,
                                                  juce::UndoManager& second)
    : AddCreditBaseComponent (root, first, second)
{
    regularFont.setHeight (32.0f);
    semiBoldFont.setHeight (32.0f);

    addAndMakeVisible (titleLabel);
    setUpLabel (titleLabel, "ADD RECORDING CREDIT", semiBoldFont, juce::Justification::centred, false);

    const std::pair<juce::Label*, const char*> questions[] = {
        { &nameQuestion, "NAME TO APPEAR IN CREDITS?" },
        { &legalNameQuestion, "LEGAL NAME FOR PAYMENT?" },
        { &featuredQuestion, "IS THIS A FEATURED ARTIST (Feat.)?" },
    };

    for (const auto& [label, text] : questions)
    {
        addAndMakeVisible (label);
        setUpLabel (*label, text, regularFont, juce::Justification::left);
    }

    for (auto* field : { &nameField, &legalNameField })
    {
        setUpEntryField (*field, textBoxLAF, regularFont);
        field->onTextChange = [this] { checkName(); };
        addAndMakeVisible (field);
    }

    featuredBox.addItem ("No", 1);
    featuredBox.addItem ("Yes", 2);
    // This prompt is not part of the box's text: getText stays empty while it shows, so "Select"
    // is not stored as an answer.
    featuredBox.setTextWhenNothingSelected ("Select");
    featuredBox.setLookAndFeel (&comboBoxLAF);
    featuredBox.onChange = [this] { checkName(); };
    addAndMakeVisible (featuredBox);

    nextButton.setVisible (true);
    cancelButton.setVisible (true);
    // Comes after the items are added, since setText can select "No" or "Yes" only once they are
    // in the list.
    loadComponentsDataFromValueTree();
}

AddCreditRolesComponent::~AddCreditRolesComponent()
{
    // Its own reactions to these writes would refill the fields half-way.
    rootTree.removeListener (this);

    // Only the step on show holds input in progress, and only for the credit it loaded.
    if (isCurrentScreen())
        stageInput();

    // JUCE asserts when a look-and-feel is destroyed while a component still uses it, so the
    // fields let go of theirs here.
    for (auto* field : { &nameField, &legalNameField })
        field->setLookAndFeel (nullptr);
    featuredBox.setLookAndFeel (nullptr);
}

void AddCreditRolesComponent::resized()
{
    QXBaseComponent::resized();
    titleLabel.setBounds (0, 82, parentArea::width (*this), 32);
    nameQuestion.setBounds (68, 128, 313, 32);
    nameField.setBounds (68, 162, 313, 58);
    legalNameQuestion.setBounds (68, 230, 313, 32);
    legalNameField.setBounds (68, 264, 313, 58);
    featuredQuestion.setBounds (68, 330, 313, 32);
    featuredBox.setBounds (68, 364, 161, 58);
}

// The name to appear alone decides; the legal name and the featured answer may stay empty.
void AddCreditRolesComponent::checkName() { nextButton.setEnabled (nameField.getText().isNotEmpty()); }

// Looks the credit up by the uuid noted at loading, not by what is current now, because another
// screen may have switched the current credit since. Writing through screenUndoManager lets Cancel
// take the staged answers back.
void AddCreditRolesComponent::stageInput()
{
    writeAnswers (creditSubtree::findCredit (rootTree, loadedCreditUuid), &screenUndoManager);
}

void AddCreditRolesComponent::writeAnswers (juce::ValueTree credit, juce::UndoManager* undoManager)
{
    // An invalid credit yields an invalid child here, so a credit that was not found ends in the
    // return below.
    auto roles = credit.getChildWithName (ids::RolesComponent);

    if (! roles.isValid())
        return;

    // An answer left as stored stays as stored, an empty one not written where none was.
    pluginState::setText (roles, ids::nameToAppear, nameField.getText(), undoManager);
    pluginState::setText (roles, ids::nameLegal, legalNameField.getText(), undoManager);
    pluginState::setText (roles, ids::isFeatureArtist, featuredBox.getText(), undoManager);
}

// A stored featured text that matches no item, such as "yes" against "Yes", is still shown, with
// selected id 0, and is written back unchanged. The closing checkName sets Next at once, without
// waiting for the editors' change messages, which JUCE posts.
void AddCreditRolesComponent::loadComponentsDataFromValueTree()
{
    const auto credit = creditSubtree::findCurrentCredit (rootTree);
    loadedCreditUuid = credit[ids::creditUUID].toString();
    const auto roles = credit.getChildWithName (ids::RolesComponent);

    nameField.setText (roles[ids::nameToAppear].toString(), juce::sendNotification);
    legalNameField.setText (roles[ids::nameLegal].toString(), juce::sendNotification);

    const auto featured = roles[ids::isFeatureArtist].toString();

    if (featured.isNotEmpty())
        featuredBox.setText (featured, juce::sendNotificationAsync);
    else
        featuredBox.setSelectedId (0, juce::sendNotificationAsync);

    checkName();
}

void AddCreditRolesComponent::handleNextButtonClick()
{
    takeBackStagedInput();

    const auto credit = creditSubtree::findCurrentCredit (rootTree);
    // A credit being added is written without an undo manager, an edited one through
    // creditUndoManager. The write precedes navigation so the next step finds the answers stored.
    writeAnswers (credit, creditSubtree::undoManagerForCreditWrite (credit, creditUndoManager));
    navigateToNextComponent (navigation::ids::roleStudioDisplay);
}

void AddCreditRolesComponent::handleCancelButtonClick()
{
    // Undo comes first so that the reload reads the restored values. The reload is still needed:
    // it drops typing that was never staged, and the undo's own callbacks refresh just the two
    // name fields, not featuredBox.
    screenUndoManager.undoCurrentTransactionOnly();
    loadComponentsDataFromValueTree();
    navigateToNextComponent (navigation::ids::addCreditSearch);
}

void AddCreditRolesComponent::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    QXBaseComponent::valueTreePropertyChanged (tree, property);

    const auto current = creditSubtree::findCurrentCredit (rootTree);

    // Comparing ValueTrees compares the node they share, so a flag set on any credit but the
    // current one loads nothing.
    if (property == ids::isBeingModified && tree == current && rinBridge::isTrue (tree[ids::isBeingModified]))
    {
        loadComponentsDataFromValueTree();
    }
    else if (property == ids::nameLegal || property == ids::nameToAppear)
    {
        // The search step and the alias choice fill these before the user gets here.
        loadedCreditUuid = current[ids::creditUUID].toString();
        // The text is read from the current credit, not from the node that changed, to match the
        // uuid just noted. Setting a field writes nothing to the tree, so this callback does not
        // trigger itself.
        auto& field = property == ids::nameLegal ? legalNameField : nameField;
        field.setText (current.getChildWithName (ids::RolesComponent)[property].toString(), juce::sendNotification);
    }
}

// A child directly under CreditGroup means a new credit, which starts with a blank form. Nodes
// added deeper, inside a credit, leave the typing alone.
void AddCreditRolesComponent::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&)
{
    if (! parent.hasType (ids::CreditGroup))
        return;

    loadedCreditUuid = creditSubtree::findCurrentCredit (rootTree)[ids::creditUUID].toString();
    brvn::clearText (nameField);
    brvn::clearText (legalNameField);
    featuredBox.setSelectedId (0, juce::sendNotificationAsync);
    checkName();
}
