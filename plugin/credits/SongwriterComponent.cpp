/*
 * Collects a songwriter's date of birth and publishers and moves them between the form and the
 * credit's SongWriterComponent subtree. Loading fills the date field and the table; the popup adds
 * rows to the table only, and no row reaches the tree until stageInput or save calls
 * writePublishers. stageInput writes through screenUndoManager, so cancel and skip can take it
 * back, whereas save clears both undo histories and writes for good. save also registers new
 * publisher names in PublisherGroup. Both save and skip mark the credit as ready to load.
 */
#include "SongwriterComponent.h"
#include "frame/ParentArea.h"

#include "CreditSubtree.h"
#include "bridge/RinBridge.h"
#include "core/PluginStateTree.h"
#include "frame/Artwork.h"
#include "frame/Navigation.h"
#include "frame/Palette.h"

namespace ids = PluginStateIds;

namespace
{
/** The properties a publisher registered by the songwriter step carries, "name" first. */
const juce::Identifier* const publisherProperties[] = {
    &ids::name,
    &ids::legal_name,
    &ids::other_aliases,
    &ids::ipn,
    &ids::isni,
    &ids::address1,
    &ids::address2,
    &ids::email,
    &ids::phone,
    &ids::city,
    &ids::state,
    &ids::country,
    &ids::postal_code,
    &ids::ipi_cae,
    &ids::manager,
    &ids::attorney,
    &ids::birth_date,
    &ids::apple_artist_id,
    &ids::linked_to_cloud_profile,
    &ids::cloud_profile_type,
    &ids::hashid,
    &ids::reference_id,
};
} // namespace

// The popup receives *this before this object is complete, which works because its constructor
// only binds the reference and does not use it.
SongwriterComponent::SongwriterComponent (juce::ValueTree& root, juce::UndoManager& first, juce::UndoManager& second)
    : AddCreditBaseComponent (root, first, second), publisherPopup (*this, root, first, second)
{
    regularFont.setHeight (28.0f);
    semiBoldFont.setHeight (32.0f);

    titleLabel.setFont (semiBoldFont);
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setText ("ADD RECORDING CREDIT", juce::dontSendNotification);
    addAndMakeVisible (titleLabel);

    datePrompt.setFont (regularFont);
    datePrompt.setJustificationType (juce::Justification::centred);
    datePrompt.setText ("CREDIT'S DOB (NOT REQUIRED, HELPS PAYMENT)", juce::dontSendNotification);
    addAndMakeVisible (datePrompt);

    for (juce::ComboBox* box : { (juce::ComboBox*) &dateField.getYearBox(),
                                 (juce::ComboBox*) &dateField.getMonthBox(),
                                 (juce::ComboBox*) &dateField.getDayBox() })
        box->setLookAndFeel (&comboBoxLAF);
    addAndMakeVisible (dateField);

    publisherTable.addActionListener (this);
    addAndMakeVisible (publisherTable);

    artwork::setImages (addButton, "add_round_png", "add_round_over_png", juce::Colours::transparentBlack, 0.6f);
    addButton.onClick = [this] { publisherPopup.setVisible (true); };
    addAndMakeVisible (addButton);

    artwork::setImages (doneButton, "done_png", "done_over_png", juce::Colours::transparentBlack, 0.6f);
    doneButton.onClick = [this] { save(); };
    addAndMakeVisible (doneButton);

    addChildComponent (publisherPopup);

    cancelButton.setVisible (true);
    loadComponentsDataFromValueTree();
}

SongwriterComponent::~SongwriterComponent()
{
    // Unregistered first, so the writes of stageInput do not call back into a step that is being
    // destroyed.
    rootTree.removeListener (this);

    // Only the step on show holds input in progress, and only for the credit it loaded.
    if (isCurrentScreen())
        stageInput();

    publisherTable.removeActionListener (this);

    for (juce::ComboBox* box : { (juce::ComboBox*) &dateField.getYearBox(),
                                 (juce::ComboBox*) &dateField.getMonthBox(),
                                 (juce::ComboBox*) &dateField.getDayBox() })
        box->setLookAndFeel (nullptr);
}

void SongwriterComponent::resized()
{
    QXBaseComponent::resized();
    titleLabel.setBounds (0, 82, parentArea::width (*this), 32);
    datePrompt.setBounds (0, 128, parentArea::width (*this), 28);
    dateField.setBounds (69, 174, 313, 58);
    publisherTable.setBounds (58, 258, 349, 290);
    addButton.setBounds (347, 559, 46, 46);
    doneButton.setBounds (285, 633, 119, 55);
    publisherPopup.setBounds (getLocalBounds());
}

void SongwriterComponent::loadComponentsDataFromValueTree()
{
    const auto credit = creditSubtree::findCurrentCredit (rootTree);
    loadedCreditUuid = credit[ids::creditUUID].toString();
    const auto songwriter = credit.getChildWithName (ids::SongWriterComponent);

    // The table must be emptied before the loop, since addRowComponent only appends. With no
    // publishers the last broadcast stays "disable next".
    publisherTable.clear();
    // A missing songwriter subtree reads as an empty date and has no children, so the form comes
    // out blank.
    dateField.setDate (songwriter[ids::dateOfBirth].toString());

    for (const auto& publisher : songwriter)
        publisherTable.addRowComponent (publisher[ids::publisherName].toString(),
                                        publisher[ids::pro].toString(),
                                        SongwriterPopup::leadingNumber (publisher[ids::split].toString()));
}

void SongwriterComponent::stageInput()
{
    // Looks the credit up by the uuid loaded into the form, not the current one, so the input
    // cannot land in another credit when the current one has changed.
    auto songwriter =
        creditSubtree::findCredit (rootTree, loadedCreditUuid).getChildWithName (ids::SongWriterComponent);

    if (songwriter.isValid())
    {
        pluginState::setText (songwriter, ids::dateOfBirth, dateField.dateValue.toString(), &screenUndoManager);
        writePublishers (songwriter, &screenUndoManager);
    }
}

void SongwriterComponent::writePublishers (juce::ValueTree songwriter, juce::UndoManager* undoManager)
{
    // Entries that already hold the table's rows stay as they are (a restored split is the
    // text "60", the one written here the number 60).
    const auto isStored = [&]
    {
        if (songwriter.getNumChildren() != publisherTable.getNumRows())
            return false;

        for (int k = 0; k < publisherTable.getNumRows(); ++k)
        {
            const auto& row = publisherTable.getRow (k);
            const auto entry = songwriter.getChild (k);

            // An entry's type carries its position, so a stored entry in the wrong place counts as
            // a difference. Splits are compared as numbers: "60" and 60.0 both read as 60, which
            // would differ as text.
            if (! entry.hasType (ids::publisherEntryPrefix + juce::String (k))
                || entry[ids::publisherName].toString() != row.publisherName || entry[ids::pro].toString() != row.pro
                || SongwriterPopup::leadingNumber (entry[ids::split].toString()) != row.split)
                return false;
        }

        return true;
    };

    if (isStored())
        return;

    // Runs backwards, so the indices still to be visited stay valid as children go.
    for (int i = songwriter.getNumChildren(); --i >= 0;)
        songwriter.removeChild (i, undoManager);

    for (int k = 0; k < publisherTable.getNumRows(); ++k)
    {
        const auto& row = publisherTable.getRow (k);
        juce::ValueTree entry (ids::publisherEntryPrefix + juce::String (k));
        // Appended before it has properties, so listeners see an empty entry first;
        // valueTreeChildAdded ignores it, as its parent is not creditGroup.
        songwriter.appendChild (entry, undoManager);
        entry.setProperty (ids::publisherName, row.publisherName, undoManager);
        entry.setProperty (ids::pro, row.pro, undoManager);
        entry.setProperty (ids::split, (double) row.split, undoManager);
    }
}

void SongwriterComponent::save()
{
    // Both histories go before the writes below, which pass no undo manager. An older transaction
    // left in place could later be undone over the saved values.
    screenUndoManager.clearUndoHistory();
    creditUndoManager.clearUndoHistory();

    auto credit = creditSubtree::findCurrentCredit (rootTree);
    auto songwriter = credit.getChildWithName (ids::SongWriterComponent);

    if (songwriter.isValid())
    {
        pluginState::setText (songwriter, ids::dateOfBirth, dateField.dateValue.toString(), nullptr);
        writePublishers (songwriter, nullptr);
    }

    auto publishers = rootTree.getChildWithName (ids::PublisherGroup);

    for (int k = 0; k < publisherTable.getNumRows() && publishers.isValid(); ++k)
    {
        const auto& name = publisherTable.getRow (k).publisherName;

        // Names are matched exactly, and entries appended in this loop are found too, so two rows
        // named "X" register one publisher.
        if (publishers.getChildWithProperty (ids::name, name).isValid())
            continue;

        juce::ValueTree entry (ids::PublisherDataComponent);

        // Besides the name, the other properties are set to empty strings, so they exist on the
        // entry rather than being absent.
        for (const auto* property : publisherProperties)
            entry.setProperty (*property, *property == ids::name ? name : juce::String(), nullptr);

        publishers.appendChild (entry, nullptr);
    }

    // Set after the other writes, so code that reacts to this flag finds the date and publishers
    // in place.
    credit.setProperty (ids::isReadyToLoad, true, nullptr);
    navigateToNextComponent (navigation::ids::creditScreen);
}

void SongwriterComponent::handleCancelButtonClick()
{
    // The undo comes first, so the reload shows the tree without staged input and also drops rows
    // that were never staged.
    screenUndoManager.undoCurrentTransactionOnly();
    loadComponentsDataFromValueTree();
    navigateToNextComponent (navigation::ids::unionScreen);
}

void SongwriterComponent::handleSkipButtonClick()
{
    // Takes back the staged publishers and date. The date in the field is then written again
    // without undo, while the table's rows are left out, so publishers stored before the staging
    // stay as they were.
    screenUndoManager.undoCurrentTransactionOnly();
    creditUndoManager.clearUndoHistory();

    auto credit = creditSubtree::findCurrentCredit (rootTree);
    credit.getChildWithName (ids::SongWriterComponent)
        .setProperty (ids::dateOfBirth, dateField.dateValue.toString(), nullptr);
    credit.setProperty (ids::isReadyToLoad, true, nullptr);
    navigateToNextComponent (navigation::ids::creditScreen);
}

void SongwriterComponent::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    QXBaseComponent::valueTreePropertyChanged (tree, property);

    // Reacts only when the flag is true on the current credit; == on trees compares identity, so
    // another credit with equal contents does not match.
    if (property == ids::isBeingModified && rinBridge::isTrue (tree[property])
        && tree == creditSubtree::findCurrentCredit (rootTree))
        loadComponentsDataFromValueTree();
}

void SongwriterComponent::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&)
{
    // Only a child added directly to creditGroup blanks the form; publisher entries appended by
    // writePublishers must not empty the table they are read from.
    if (parent != creditGroup)
        return;

    loadedCreditUuid = creditSubtree::findCurrentCredit (rootTree)[ids::creditUUID].toString();
    dateField.setDate ({});
    publisherTable.clear();
}

//==============================================================================
SongwriterComponent::SongwriterPopup::SongwriterPopup (SongwriterComponent& songwriterStep,
                                                       juce::ValueTree& root,
                                                       juce::UndoManager& first,
                                                       juce::UndoManager& second)
    : PopupBaseComponent (root, first, second), owner (songwriterStep)
{
    regularFont.setHeight (28.0f);
    semiBoldFont.setHeight (32.0f);

    setUpLabel (titleLabel, "ADD PUBLISHER", semiBoldFont, juce::Justification::centred, false);
    addAndMakeVisible (titleLabel);

    const std::pair<juce::Label*, const char*> prompts[] = {
        { &namePrompt, "PUBLISHER?" },
        { &proPrompt, "PRO?" },
        { &splitPrompt, "PUBLISHER'S SHARE (SPLIT)?" },
    };

    for (const auto& [label, text] : prompts)
    {
        setUpLabel (*label, text, regularFont, juce::Justification::left);
        addAndMakeVisible (label);
    }

    for (auto* field : { &nameField, &proField, &splitField })
    {
        setUpEntryField (*field, textBoxLAF, regularFont);
        field->onTextChange = [this] { enableNextLogic(); };
        addAndMakeVisible (field);
    }

    // Up to five characters from this set, such as "12.25". The filter still lets "1.2.3" through,
    // which leadingNumber reads as 1.2.
    splitField.setInputRestrictions (5, "0123456789.");

    percentLabel.setFont (regularFont);
    percentLabel.setJustificationType (juce::Justification::centred);
    percentLabel.setText ("%", juce::dontSendNotification);
    addAndMakeVisible (percentLabel);

    artwork::setImages (addButton, "add_word_png", nullptr, palette::mouseOverOverlay);
    addButton.setEnabled (false);
    addButton.onClick = [this] { addPublisher(); };
    addAndMakeVisible (addButton);
}

SongwriterComponent::SongwriterPopup::~SongwriterPopup()
{
    for (auto* field : { &nameField, &proField, &splitField })
        field->setLookAndFeel (nullptr);
}

void SongwriterComponent::SongwriterPopup::resized()
{
    PopupBaseComponent::resized();
    titleLabel.setBounds (0, 22, getWidth(), 32);
    namePrompt.setBounds (69, 79, 300, 28);
    nameField.setBounds (69, 110, 311, 58);
    proPrompt.setBounds (69, 180, 300, 28);
    proField.setBounds (69, 211, 311, 58);
    splitPrompt.setBounds (69, 282, 300, 28);
    splitField.setBounds (69, 313, 283, 58);
    percentLabel.setBounds (358, 313, 30, 58);
    addButton.setBounds (291, 647, 94, 32);
}

void SongwriterComponent::SongwriterPopup::handleCancelButtonClick() { setVisible (false); }

void SongwriterComponent::SongwriterPopup::enableNextLogic()
{
    // The PRO may stay empty: such a row shows as "/ 60%".
    addButton.setEnabled (nameField.getText().isNotEmpty() && splitField.getText().isNotEmpty());
}

// Takes the number at the start of the text: " 12.5.3x" is trimmed, stops at the second point and
// gives 12.5. "1e3" gives 1, "-5" keeps its sign, and "" or "abc" gives 0.
float SongwriterComponent::SongwriterPopup::leadingNumber (const juce::String& text)
{
    const auto trimmed = text.trim();
    int end = 0;
    bool point = false;

    while (end < trimmed.length())
    {
        const auto c = trimmed[end];

        if (c == '.' && ! point)
            point = true;
        else if (! juce::CharacterFunctions::isDigit (c) && ! (end == 0 && c == '-'))
            break;

        ++end;
    }

    return trimmed.substring (0, end).getFloatValue();
}

void SongwriterComponent::SongwriterPopup::addPublisher()
{
    owner.publisherTable.addRowComponent (
        nameField.getText(), proField.getText(), leadingNumber (splitField.getText()));

    // The notification runs enableNextLogic, which turns ADD off again for the next time the popup
    // opens.
    for (auto* field : { &nameField, &splitField, &proField })
        field->setText ({}, juce::sendNotification);

    setVisible (false);
}
