/*
 * Moves one credit's union details between the state tree and a wizard screen. Loading copies the
 * current credit's UnionInfo into the fields and keeps two snapshots: what the fields then showed
 * and what was stored. Writing compares the fields with the first snapshot to decide where to put
 * back the second. Next writes into the current credit, while stageInput writes into the credit
 * that was loaded, through the screen's own undo manager, so that Cancel and Skip can take it
 * back. Tree callbacks reload or empty the screen when the credit behind it changes.
 */
#include "UnionInfoComponent.h"
#include "frame/ParentArea.h"

#include "CreditSubtree.h"
#include "bridge/RinBridge.h"
#include "core/PluginStateTree.h"
#include "frame/Navigation.h"
#include "frame/Palette.h"

#include <brvn_gui/brvn_gui.h>

namespace ids = PluginStateIds;

UnionInfoComponent::UnionInfoComponent (juce::ValueTree& root, juce::UndoManager& first, juce::UndoManager& second)
    : AddCreditBaseComponent (root, first, second)
{
    regularFont.setHeight (28.0f);
    semiBoldFont.setHeight (32.0f);

    addAndMakeVisible (titleLabel);
    titleLabel.setFont (semiBoldFont);
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setText ("UNION INFORMATION", juce::dontSendNotification);

    const std::pair<juce::Label*, const char*> captions[] = {
        { &creditCaption, "CREDIT:" },   { &countryCaption, "COUNTRY" }, { &ssnCaption, "SSN(last 4):" },
        { &addressCaption, "ADDRESS:" }, { &cityCaption, "CITY:" },      { &stateCaption, "STATE:" },
        { &postalCaption, "POSTAL:" },   { &creditNameLabel, "" },
    };

    for (const auto& [label, text] : captions)
    {
        addAndMakeVisible (label);
        label->setFont (regularFont);
        label->setJustificationType (juce::Justification::left);
        label->setText (text, juce::dontSendNotification);
    }

    creditNameLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    creditNameLabel.setColour (juce::Label::textColourId, palette::secondaryText);

    for (auto* field : { &ssnField, &addressField, &cityField, &stateField, &postalField })
    {
        setUpEntryField (*field, textBoxLAF, regularFont);
        addAndMakeVisible (field);
    }

    // Typing is cut to four digits here; whether the field takes any at all is up to
    // applyCountryRule.
    ssnField.setInputRestrictions (4, "0123456789");
    ssnField.setPasswordCharacter ((juce::juce_wchar) 0x2022);
    ssnField.setEnabled (false);

    countryBox.setLookAndFeel (&comboBoxLAF);
    countryBox.setTextWhenNothingSelected ("Enter Country");
    countryBox.onChange = [this] { applyCountryRule(); };
    addAndMakeVisible (countryBox);

    nextButton.setVisible (true);
    cancelButton.setVisible (true);
    // Comes last because loading fills the fields and the box and applies the country rule to
    // them. Called from a constructor, it runs this class's own version.
    loadComponentsDataFromValueTree();
}

UnionInfoComponent::~UnionInfoComponent()
{
    // Done before staging, so that the writes below do not call back into a component that is
    // being destroyed.
    rootTree.removeListener (this);

    // Only the step on show holds input in progress, and only for the credit it loaded; details
    // as loaded (a number the country rule dropped included) are no input.
    if (isCurrentScreen())
        stageInput();

    // JUCE requires that no component still points to a look-and-feel object when that object is
    // destroyed.
    for (auto* field : { &ssnField, &addressField, &cityField, &stateField, &postalField })
        field->setLookAndFeel (nullptr);
    countryBox.setLookAndFeel (nullptr);
}

void UnionInfoComponent::stageInput()
{
    // Details as loaded or as last staged (a number the country rule dropped included) are no input.
    if (const auto shown = shownDetails(); shown != loadedDetails)
    {
        // The credit is found by the remembered id, since another credit may have become the
        // current one after loading.
        writeDetails (creditSubtree::findCredit (rootTree, loadedCreditUuid), &screenUndoManager);
        loadedDetails = shown;
    }
}

void UnionInfoComponent::resized()
{
    QXBaseComponent::resized();
    titleLabel.setBounds (0, 82, parentArea::width (*this), 32);
    creditCaption.setBounds (60, 136, 90, 28);
    creditNameLabel.setBounds (140, 135, 250, 28);
    countryCaption.setBounds (60, 203, 90, 28);
    countryBox.setBounds (142, 188, 248, 58);

    juce::Label* captions[] = { &ssnCaption, &addressCaption, &cityCaption, &stateCaption, &postalCaption };
    juce::TextEditor* fields[] = { &ssnField, &addressField, &cityField, &stateField, &postalField };

    // Rows are 73 pixels apart: the last one (i = 4) has its caption at 568 and its field at 553.
    for (int i = 0; i < 5; ++i)
    {
        captions[i]->setBounds (60, 276 + 73 * i, 90, 28);
        fields[i]->setBounds (142, 261 + 73 * i, 248, 58);
    }
}

// Runs on each change of the box and once directly while loading. An empty box counts as another
// country, so it also disables and empties the number.
void UnionInfoComponent::applyCountryRule()
{
    const auto forSsn = countryBox.getText() == ssnCountry;
    ssnField.setEnabled (forSsn);

    if (! forSsn)
        brvn::clearText (ssnField);
}

void UnionInfoComponent::writeDetails (juce::ValueTree credit, juce::UndoManager* undoManager)
{
    // The tree parameter is a handle to shared data, so writing to this child changes the credit
    // itself. A credit without UnionInfo is left as it is.
    auto details = credit.getChildWithName (ids::UnionInfo);

    if (! details.isValid())
        return;

    // A field the user left as it showed keeps what was stored: a number that the country rule
    // did not show (a stored country other than the USA) stays, and a field typed and typed
    // back is the stored text again.
    const auto shown = shownDetails();
    // The order must match shownDetails and storedAtLoad, because the loop below pairs the three
    // by index.
    const juce::Identifier* names[] = {
        &ids::ssn, &ids::address, &ids::city, &ids::state, &ids::postal, &ids::country
    };

    for (int i = 0; i < 6; ++i)
    {
        // With "1234" stored beside Canada, the field showed "" at load and still does, so "1234"
        // is written back. Had "1234" been on show and the country then changed, "" would differ
        // from it and be stored. After a new credit the snapshots are empty, and each field is
        // written as shown.
        const auto keep = shownAtLoad.size() == 6 && shown[i] == shownAtLoad[i];
        pluginState::setText (details, *names[i], keep ? storedAtLoad[i] : shown[i], undoManager);
    }

    // What was just written no longer counts as input, so a later stageInput does not write it
    // again.
    loadedDetails = shown;
}

juce::StringArray UnionInfoComponent::shownDetails() const
{
    return { ssnField.getText(),   addressField.getText(), cityField.getText(),
             stateField.getText(), postalField.getText(),  countryBox.getText() };
}

void UnionInfoComponent::loadComponentsDataFromValueTree()
{
    // A missing child or property reads as empty text, so such a credit loads as empty fields.
    const auto credit = creditSubtree::findCurrentCredit (rootTree);
    loadedCreditUuid = credit[ids::creditUUID].toString();
    const auto details = credit.getChildWithName (ids::UnionInfo);
    const auto roles = credit.getChildWithName (ids::RolesComponent);

    const auto legalName = roles[ids::nameLegal].toString();
    creditNameLabel.setText (legalName.isNotEmpty() ? legalName : roles[ids::nameToAppear].toString(),
                             juce::dontSendNotification);

    ssnField.setText (details[ids::ssn].toString(), juce::sendNotification);
    addressField.setText (details[ids::address].toString(), juce::sendNotification);
    cityField.setText (details[ids::city].toString(), juce::sendNotification);
    stateField.setText (details[ids::state].toString(), juce::sendNotification);
    postalField.setText (details[ids::postal].toString(), juce::sendNotification);

    const auto country = details[ids::country].toString();

    // The rule runs when what the box shows changes; a country already on show keeps the
    // loaded number. The number field follows the box at once, before the announcement comes.
    if (country != countryBox.getText())
    {
        // Id 0 means no selection, which brings back the placeholder text.
        if (country.isEmpty())
            countryBox.setSelectedId (0, juce::sendNotificationAsync);
        else
            countryBox.setText (country, juce::sendNotificationAsync);

        // What the announcement will do, done now, so that the details as loaded are known.
        applyCountryRule();
    }

    // Needed for the case where the country did not change and the rule above was skipped.
    ssnField.setEnabled (countryBox.getText() == ssnCountry);
    // Taken after the rule has run, so a dropped number is empty here but kept in storedAtLoad.
    // loadedDetails later moves on with each write, while shownAtLoad stays until the next load.
    loadedDetails = shownAtLoad = shownDetails();
    storedAtLoad = { details[ids::ssn].toString(),   details[ids::address].toString(), details[ids::city].toString(),
                     details[ids::state].toString(), details[ids::postal].toString(),  country };
}

void UnionInfoComponent::handleNextButtonClick()
{
    takeBackStagedInput();

    const auto credit = creditSubtree::findCurrentCredit (rootTree);
    // Unlike staging, this writes into the current credit, with the undo manager that
    // undoManagerForCreditWrite gives for it.
    writeDetails (credit, creditSubtree::undoManagerForCreditWrite (credit, creditUndoManager));
    navigateToNextComponent (navigation::ids::creditSession);
}

void UnionInfoComponent::leave (const juce::String& componentId)
{
    // The undo must precede the reload; otherwise the fields would fill with the staged input that
    // is being dropped.
    screenUndoManager.undoCurrentTransactionOnly();
    loadComponentsDataFromValueTree();
    navigateToNextComponent (componentId);
}

void UnionInfoComponent::handleCancelButtonClick() { leave (navigation::ids::unionScreen); }

void UnionInfoComponent::handleSkipButtonClick() { leave (navigation::ids::creditSession); }

void UnionInfoComponent::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    QXBaseComponent::valueTreePropertyChanged (tree, property);

    // The flag reloads the screen only when it turns true on the current credit. A change of
    // either name reloads it whichever tree holds the name, and text typed but not yet written is
    // replaced.
    if ((property == ids::isBeingModified && tree == creditSubtree::findCurrentCredit (rootTree)
         && rinBridge::isTrue (tree[ids::isBeingModified]))
        || property == ids::nameLegal || property == ids::nameToAppear)
        loadComponentsDataFromValueTree();
}

void UnionInfoComponent::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&)
{
    if (! parent.hasType (ids::CreditGroup))
        return;

    // A new credit starts with an empty screen, and the id is renewed so that staging does not
    // write into the credit shown before.
    loadedCreditUuid = creditSubtree::findCurrentCredit (rootTree)[ids::creditUUID].toString();
    creditNameLabel.setText ({}, juce::dontSendNotification);

    for (auto* field : { &ssnField, &addressField, &cityField, &stateField, &postalField })
        field->clear();

    countryBox.setSelectedId (0, juce::sendNotificationAsync);
    // The box announces its change later; until then the number field would still follow the old
    // country.
    ssnField.setEnabled (false);
    loadedDetails = shownDetails();
    // Without six entries writeDetails keeps nothing, so no stored text of the previous credit can
    // get into the new one.
    shownAtLoad.clear();
    storedAtLoad.clear();
}
