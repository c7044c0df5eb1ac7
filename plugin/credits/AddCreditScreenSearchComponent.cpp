/*
 * Runs the search step of the credit wizard, where a found profile fills in the credit. The search
 * widget's messages switch Next on and off; Next stores the email and then branches on the number
 * of aliases in the profile. None or one leads straight to the name step, while two or more open
 * the popup, whose selectAlias stores the choice and moves on. Both paths write to the current
 * credit with the undo manager undoManagerForCreditWrite picks for it.
 */
#include "AddCreditScreenSearchComponent.h"
#include "frame/ParentArea.h"

#include "CreditSubtree.h"
#include "core/PluginStateTree.h"
#include "frame/Artwork.h"
#include "frame/Navigation.h"
#include "frame/Palette.h"

namespace ids = PluginStateIds;

AddCreditScreenSearchComponent::AddCreditScreenSearchComponent (juce::ValueTree& root,
                                                                juce::UndoManager& first,
                                                                juce::UndoManager& second,
                                                                GenericMessageComponent& messages)
    : AddCreditBaseComponent (root, first, second), searchWidget (root, first, second, messages),
      aliasPopup (*this, root, first, second)
{
    searchWidget.addActionListener (this);
    addAndMakeVisible (searchWidget);

    semiBoldFont.setHeight (32.0f);
    headerLabel.setFont (semiBoldFont);
    headerLabel.setJustificationType (juce::Justification::centred);
    headerLabel.setText ("ADD RECORDING CREDIT", juce::dontSendNotification);
    addAndMakeVisible (headerLabel);

    // Added without being shown; handleNextButtonClick reveals it when the profile has several
    // aliases.
    addChildComponent (aliasPopup);

    nextButton.setVisible (true);
    cancelButton.setVisible (true);
    skipButton.setVisible (true);
    // No message has come from the widget yet, so the first state is taken from its profile box.
    nextButton.setEnabled (searchWidget.profileBox.getToggleState());
}

AddCreditScreenSearchComponent::~AddCreditScreenSearchComponent() { searchWidget.removeActionListener (this); }

void AddCreditScreenSearchComponent::resized()
{
    QXBaseComponent::resized();
    headerLabel.setBounds (0, 82, parentArea::width (*this), 32);
    searchWidget.setBounds (58, 135, 345, 350);
    aliasPopup.setBounds (getLocalBounds());
}

void AddCreditScreenSearchComponent::actionListenerCallback (const juce::String& message)
{
    // Every message other than enableNext switches Next off.
    nextButton.setEnabled (message == CreditAddWidget::enableNext);
}

void AddCreditScreenSearchComponent::handleNextButtonClick()
{
    // Forgets the screen's undo steps but keeps their changes in the tree, so a later Cancel
    // cannot undo past this point.
    screenUndoManager.clearUndoHistory();

    auto credit = creditSubtree::findCurrentCredit (rootTree);
    auto* undoManager = creditSubtree::undoManagerForCreditWrite (credit, creditUndoManager);
    const auto profile = searchWidget.getProfile();
    auto email = credit.getChildWithName (ids::EmailComponent);
    auto roles = credit.getChildWithName (ids::RolesComponent);

    // Stored before the branches below, so the email is kept whichever way the step goes on.
    email.setProperty (ids::email, searchWidget.emailLabel.getText(), undoManager);

    // Without aliases neither the name nor the legal name is written, and the user enters them in
    // the next step.
    if (profile.aliases.isEmpty())
    {
        navigateToNextComponent (navigation::ids::addCreditRoles);
        return;
    }

    const auto legalName = searchWidget.nameLabel.getText();
    email.setProperty (ids::name, legalName, undoManager);
    // The name step listens for nameLegal and nameToAppear and copies them into its fields, so
    // writing them here fills that form before it is shown.
    roles.setProperty (ids::nameLegal, legalName, undoManager);

    if (profile.aliases.size() == 1)
    {
        roles.setProperty (ids::nameToAppear, profile.aliases[0], undoManager);
        navigateToNextComponent (navigation::ids::addCreditRoles);
        return;
    }

    // Two or more: the user picks one.
    auto& list = aliasPopup.aliasList;
    // Empties what an earlier click on Next left. The notification runs onChange, which disables
    // selectButton again if an alias had been picked then.
    list.clear (juce::sendNotificationAsync);

    // Ids start at 1 because ComboBox keeps 0 for "nothing selected": two aliases get ids 1 and 2.
    for (int i = 0; i < profile.aliases.size(); ++i)
        list.addItem (profile.aliases[i], i + 1);

    aliasPopup.setVisible (true);

    // A name stored earlier is offered again. If it equals an alias, that item is selected and
    // selectButton comes on; otherwise it shows as plain text with id 0 and the button stays off.
    const auto stored = roles[ids::nameToAppear].toString();

    if (stored.isNotEmpty())
        list.setText (stored, juce::sendNotificationAsync);
}

void AddCreditScreenSearchComponent::handleCancelButtonClick()
{
    screenUndoManager.undoCurrentTransactionOnly();
    navigation::showSibling (*this, navigation::ids::exitCredit);
}

// Goes on like Next but writes no email or name; the screen's own pending changes are undone
// first.
void AddCreditScreenSearchComponent::handleSkipButtonClick()
{
    screenUndoManager.undoCurrentTransactionOnly();
    navigateToNextComponent (navigation::ids::addCreditRoles);
}

//==============================================================================
AddCreditScreenSearchComponent::AliasPopupComponent::AliasPopupComponent (AddCreditScreenSearchComponent& searchStep,
                                                                          juce::ValueTree& root,
                                                                          juce::UndoManager& first,
                                                                          juce::UndoManager& second)
    : PopupBaseComponent (root, first, second), owner (searchStep)
{
    semiBoldFont.setHeight (32.0f);
    regularFont.setHeight (28.0f);

    setUpLabel (titleLabel, "SELECT NAME TO CREDIT", semiBoldFont, juce::Justification::centred, false);
    addAndMakeVisible (titleLabel);

    const std::pair<juce::Label*, const char*> texts[] = {
        { &messageLabel,
          "Multiple aliases were found in user's profile. Select the name that should appear in the credits." },
        { &questionLabel, "NAME TO APPEAR IN CREDITS?" },
    };

    for (const auto& [label, text] : texts)
    {
        setUpLabel (*label, text, regularFont, juce::Justification::topLeft);
        addAndMakeVisible (label);
    }

    aliasList.setTextWhenNothingSelected ("Select");
    aliasList.setLookAndFeel (&comboBoxLAF);
    // Text that matches no item has id 0, so the button needs a real entry from the list.
    aliasList.onChange = [this] { selectButton.setEnabled (aliasList.getSelectedId() != 0); };
    addAndMakeVisible (aliasList);

    artwork::setImages (selectButton, "add_name_png", nullptr, palette::mouseOverOverlay);
    selectButton.setEnabled (false);
    selectButton.onClick = [this] { selectAlias(); };
    addAndMakeVisible (selectButton);
}

AddCreditScreenSearchComponent::AliasPopupComponent::~AliasPopupComponent() { aliasList.setLookAndFeel (nullptr); }

void AddCreditScreenSearchComponent::AliasPopupComponent::resized()
{
    PopupBaseComponent::resized();
    titleLabel.setBounds (0, 22, parentArea::width (*this), 32);
    messageLabel.setBounds (69, 99, 300, 84);
    questionLabel.setBounds (69, 219, 300, 28);
    aliasList.setBounds (69, 250, 311, 58);
    selectButton.setBounds (271, 647, 94, 32);
}

// Hides the popup and returns to the search beneath it. The email and legal name that Next stored
// stay in the credit.
void AddCreditScreenSearchComponent::AliasPopupComponent::handleCancelButtonClick() { setVisible (false); }

// Takes the alias from the list and the legal name and email from the owner's search widget, and
// stores all of them before navigating, so the name step opens already filled. The legal name goes
// to two places: the EmailComponent's name and the RolesComponent's nameLegal.
void AddCreditScreenSearchComponent::AliasPopupComponent::selectAlias()
{
    const auto alias = aliasList.getText();
    auto credit = creditSubtree::findCurrentCredit (rootTree);
    auto* undoManager = creditSubtree::undoManagerForCreditWrite (credit, creditUndoManager);
    auto email = credit.getChildWithName (ids::EmailComponent);
    auto roles = credit.getChildWithName (ids::RolesComponent);
    const auto legalName = owner.searchWidget.nameLabel.getText();

    email.setProperty (ids::name, legalName, undoManager);
    email.setProperty (ids::email, owner.searchWidget.emailLabel.getText(), undoManager);
    roles.setProperty (ids::nameLegal, legalName, undoManager);
    roles.setProperty (ids::nameToAppear, alias, undoManager);
    // The owner navigates because it is the wizard screen; the popup is just a child laid over it.
    owner.navigateToNextComponent (navigation::ids::addCreditRoles);
}
