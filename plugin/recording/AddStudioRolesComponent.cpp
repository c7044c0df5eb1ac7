/*
 * Shows the studio, country, session type and roles of the current credit and files what the user
 * enters into the project's value tree. Loading fills the fields and remembers what they show;
 * staging compares the fields with that memory, and each completed save renews it. Both staging
 * and Next write through the same save routine and differ in the undo manager they pass and in
 * whether the edit ends. Next and Cancel must take staged input back first, because they work from
 * the entry as the step found it.
 */
#include "AddStudioRolesComponent.h"

#include "fields/DeferredFocus.h"

#include "StudioRecords.h"
#include "bridge/RinBridge.h"
#include "core/PluginStateTree.h"
#include "core/Roles.h"
#include "credits/CreditSubtree.h"
#include "frame/Navigation.h"
#include "frame/Palette.h"

#include <brvn_fonts/brvn_fonts.h>
#include <brvn_gui/brvn_gui.h>

namespace ids = PluginStateIds;

namespace
{
// Item ids in the studio box: 0 is JUCE's "nothing selected", 1 is this entry, and the known
// studios follow from 2, so a test for an id above 1 means an existing studio.
constexpr int addNewStudioId = 1;
const juce::String enableNext { "enable next" };

// Reads the numbered properties from 0 up to the property count, so a session child may hold
// nothing but roles, numbered without gaps, as writeRoles leaves them. An invalid tree has no
// properties and gives an empty list, which lets callers pass a failed lookup straight in.
juce::StringArray rolesOf (const juce::ValueTree& session)
{
    juce::StringArray roles;

    for (int i = 0; i < session.getNumProperties(); ++i)
        roles.add (session[ids::rolePropertyPrefix + juce::String (i)].toString());

    return roles;
}

/** The list's session child of this key, appended when there is none. */
juce::ValueTree sessionChild (juce::ValueTree list, const juce::String& key, juce::UndoManager* undoManager)
{
    auto session = list.getChildWithName (key);

    if (! session.isValid())
    {
        session = juce::ValueTree (key);
        list.appendChild (session, undoManager);
    }

    return session;
}

// Old properties go first because rolesOf counts them: writing two roles over three would
// otherwise leave the third one in place, and it would be read back as a current role.
void writeRoles (juce::ValueTree session, const juce::StringArray& roles, juce::UndoManager* undoManager)
{
    session.removeAllProperties (undoManager);

    for (int i = 0; i < roles.size(); ++i)
        session.setProperty (ids::rolePropertyPrefix + juce::String (i), roles[i], undoManager);
}
} // namespace

//==============================================================================
CreditName::CreditName (const juce::Font& textFont) : font (textFont)
{
    title.setJustification (juce::Justification::centred);
    title.setWordWrap (juce::AttributedString::byWord);
}

// Appending adds to the text already there, so the old title has to be cleared. Clearing leaves
// the justification and word wrap from the constructor alone.
void CreditName::setCreditTitle (const juce::String& name)
{
    title.clear();
    title.append ("CREDIT:  ", font, juce::Colour (0xff4191f3));
    title.append (name, font, juce::Colour (0xffffffff));
    repaint();
}

void CreditName::paint (juce::Graphics& g) { title.draw (g, getLocalBounds().toFloat()); }

//==============================================================================
AddStudioRolesComponent::SessionEditor::SessionEditor()
{
    const auto types = roles::getSessionTypes();

    // Ids start at 1 because JUCE reserves 0 for no selection; save relies on this when it tests
    // for an id of at least 1.
    for (int i = 0; i < types.size(); ++i)
        sessionTypeBox.addItem (types[i], i + 1);

    sessionTypeBox.setTextWhenNothingSelected ("Select");
    addAndMakeVisible (sessionTypeBox);
}

void AddStudioRolesComponent::SessionEditor::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::white);
    g.setFont (getLookAndFeel().getComboBoxFont (sessionTypeBox).withHeight (26.0f));
    g.drawFittedText (
        "SESSION TYPE?", 0, 0, getWidth(), juce::jmin (35, getHeight()), juce::Justification::centredLeft, 1);
}

void AddStudioRolesComponent::SessionEditor::resized()
{
    // The top 35 pixels belong to the question that paint draws. At the 93 pixels the step gives
    // this component, the box gets 58, the height of the studio and country boxes; a smaller
    // component gives zero rather than a negative height.
    sessionTypeBox.setBounds (0, 35, getWidth(), juce::jmax (0, getHeight() - 35));
}

//==============================================================================
AddStudioRolesComponent::AddStudioRolesComponent (juce::ValueTree& root,
                                                  juce::UndoManager& first,
                                                  juce::UndoManager& second)
    : AddCreditBaseComponent (root, first, second)
{
    const std::tuple<juce::Label*, const char*, float> questions[] = {
        { &rolesQuestion, "CREDIT'S RECORDING ROLES?", 32.0f },
        { &studioQuestion, "AT WHICH STUDIO?", 26.0f },
        { &countryQuestion, "COUNTRY WHERE STUDIO IS LOCATED?", 26.0f },
    };

    for (const auto& [label, text, height] : questions)
    {
        addAndMakeVisible (label);
        setUpLabel (*label, text, regularFont.withHeight (height), juce::Justification::left);
    }

    addAndMakeVisible (creditName);

    setUpEntryField (studioNameEditor, textBoxLAF, regularFont.withHeight (26.0f));
    studioNameEditor.onTextChange = [this] { studioNameChanged(); };
    // Added hidden, since it takes the place of the studio box only while a new studio's name is
    // being typed.
    addChildComponent (studioNameEditor);

    studioBox.setTextWhenNothingSelected ("Select");
    studioBox.setLookAndFeel (&comboBoxLAF);
    studioBox.onChange = [this] { studioChosen(); };
    addAndMakeVisible (studioBox);

    countryBox.setLookAndFeel (&comboBoxLAF);
    countryBox.onChange = [this] { updateNextButton(); };
    addAndMakeVisible (countryBox);

    rolesListBox.addActionListener (this);
    addAndMakeVisible (rolesListBox);

    sessionEditor.setLookAndFeel (&comboBoxLAF);
    addAndMakeVisible (sessionEditor);

    nextButton.setVisible (true);
    cancelButton.setVisible (true);
    // Comes last because it fills the controls set up above and takes their content as the
    // baseline for staging.
    loadComponentsDataFromValueTree();
}

AddStudioRolesComponent::~AddStudioRolesComponent()
{
    // Its own reactions to the save's flags would reload the fields half-way.
    rootTree.removeListener (this);

    // Only the step on show holds input in progress, and only for the credit it loaded.
    if (isCurrentScreen())
        stageInput();

    // The fields must let go of their look-and-feel objects before those are destroyed; JUCE
    // asserts when a LookAndFeel is deleted while something still uses it.
    rolesListBox.removeActionListener (this);
    studioNameEditor.setLookAndFeel (nullptr);
    studioBox.setLookAndFeel (nullptr);
    countryBox.setLookAndFeel (nullptr);
    sessionEditor.setLookAndFeel (nullptr);
}

void AddStudioRolesComponent::resized()
{
    QXBaseComponent::resized();
    creditName.setBounds (58, 77, 335, 32);
    rolesQuestion.setBounds (68, 127, 220, 32);
    rolesListBox.setBounds (47, 142, 358, 188);
    studioQuestion.setBounds (68, 309, 220, 26);
    studioBox.setBounds (68, 341, 313, 58);
    // Same bounds as the studio box on purpose: the two swap visibility, so one replaces the other
    // in place.
    studioNameEditor.setBounds (68, 341, 313, 58);
    countryQuestion.setBounds (68, 415, 220, 26);
    countryBox.setBounds (68, 445, 313, 58);
    sessionEditor.setBounds (68, 520, 313, 93);
}

juce::ValueTree AddStudioRolesComponent::findStudioEntry (const juce::ValueTree& rolesNode)
{
    const auto studioId = rolesNode[ids::currentStudioId].toString();

    if (studioId.isEmpty())
    {
        // An imported credit may have an entry without a studio (its row says "{NO STUDIO}"):
        // it is the one worked on only while its row is being edited. Otherwise the step adds
        // a new entry, which does not exist until the step files something.
        for (int i = rolesNode.getNumChildren(); --i >= 0;)
            if (const auto entry = rolesNode.getChild (i);
                entry.hasType (ids::StudioRolesComponent) && entry[ids::studioId].toString().isEmpty()
                && rinBridge::isTrue (entry[ids::studioRolesIsBeingModified]))
                return entry;

        return {};
    }

    // With an id set, the first entry of that studio is taken whether or not it is being edited.
    // An id without an entry gives an invalid tree, which save tells apart from adding by looking
    // at the id again.
    for (const auto& entry : rolesNode)
        if (entry.hasType (ids::StudioRolesComponent) && entry[ids::studioId].toString() == studioId)
            return entry;

    return {};
}

// Rebuilds the studio list from the records as they are now and brings the box back in place of
// the name editor. The box is cleared silently so that studioChosen does not react to a half-built
// list.
void AddStudioRolesComponent::clearStudioFields()
{
    studioBox.clear (juce::dontSendNotification);
    studioBox.setVisible (true);
    studioBox.addItem ("Add new studio", addNewStudioId);
    studioBox.addSeparator();

    const auto names = studioRecords::knownNames (studioGroup);

    for (int i = 0; i < names.size(); ++i)
        studioBox.addItem (names[i], i + 2);

    brvn::clearText (studioNameEditor);
    studioNameEditor.setVisible (false);
    sessionEditor.sessionTypeBox.setSelectedId (0, juce::sendNotificationAsync);
}

void AddStudioRolesComponent::loadComponentsDataFromValueTree()
{
    const auto credit = creditSubtree::findCurrentCredit (rootTree);
    // Kept so that later staging reaches the credit these fields were loaded from, even if another
    // credit has become the current one by then.
    loadedCreditUuid = credit[ids::creditUUID].toString();
    const auto rolesNode = credit.getChildWithName (ids::RolesComponent);

    creditName.setCreditTitle (rolesNode[ids::nameToAppear].toString());
    rolesListBox.clear();
    clearStudioFields();
    countryBox.setSelectedId (0, juce::sendNotificationAsync);

    const auto studioId = rolesNode[ids::currentStudioId].toString();
    const auto sessionKey = rolesNode[ids::currentSessionType].toString();

    if (const auto record = studioId.isNotEmpty() ? studioRecords::findById (studioGroup, studioId) : juce::ValueTree();
        record.isValid())
    {
        const auto name = record[ids::studioName].toString();
        studioBox.setText (name, juce::dontSendNotification);
        // The name goes into the hidden editor as well, because save reads the studio's name from
        // the editor and not from the box.
        studioNameEditor.setText (name, false);
        countryBox.setText (record[ids::countryOfStudio].toString(), juce::dontSendNotification);

        auto& typeBox = sessionEditor.sessionTypeBox;

        // The tree stores a session type's key, not its label, so each label is converted and
        // compared. The key for no session type is skipped, which leaves the box showing "Select".
        for (int i = 0; i < typeBox.getNumItems(); ++i)
            if (sessionKey != ids::noSessionType
                && rinBridge::sessionTypeToGroupType (typeBox.getItemText (i)) == sessionKey)
                typeBox.setSelectedId (typeBox.getItemId (i), juce::sendNotificationAsync);
    }

    const auto entry = findStudioEntry (rolesNode);

    // While a new entry is being added the entry is invalid, and the chained lookups then yield no
    // roles.
    for (const auto& role : rolesOf (entry.getChildWithName (ids::RolesList).getChildWithName (sessionKey)))
        rolesListBox.addRole (role);

    // Taken after all fields are filled, so that a step nobody touched compares equal and stages
    // nothing.
    stagedInput = shownInput();
    updateNextButton();
}

// Unchanged input returns early and leaves the last staging in the tree. Otherwise that staging is
// undone before the entry is looked up, so the test for adding sees the entry as the step found it
// and not one made by an earlier staging.
void AddStudioRolesComponent::stageInput()
{
    const auto input = shownInput();

    if (input == stagedInput)
        return;

    screenUndoManager.undoCurrentTransactionOnly();
    // Set here as well as in save, because save is skipped when a new entry has nothing entered,
    // and the emptied fields must still count as handled.
    stagedInput = input;

    const auto credit = creditSubtree::findCredit (rootTree, loadedCreditUuid);
    const auto adding = ! findStudioEntry (credit.getChildWithName (ids::RolesComponent)).isValid();

    // The five strings join to an empty text only if each is empty; the "Select" prompt is not
    // part of a box's text. An existing entry is saved even with blank fields, since clearing them
    // is a change too.
    if (! adding || input.joinIntoString ({}).isNotEmpty())
        save (credit, &screenUndoManager, false);
}

// The roles become one string with a line per role, so that adding, removing or reordering a role
// changes the comparison.
juce::StringArray AddStudioRolesComponent::shownInput() const
{
    const auto& typeBox = sessionEditor.sessionTypeBox;
    return { studioBox.getText(),
             studioNameEditor.getText(),
             countryBox.getText(),
             typeBox.getText(),
             rolesListBox.getRoles().joinIntoString ("\n") };
}

void AddStudioRolesComponent::studioChosen()
{
    const auto id = studioBox.getSelectedId();

    if (id == addNewStudioId)
    {
        studioBox.setVisible (false);
        studioNameEditor.setVisible (true);
        // Emptied without a change message: studioNameChanged treats an empty name as giving up
        // and would switch straight back to the list.
        studioNameEditor.setText ({}, false);
        fields::focusWhenShown (studioNameEditor);
    }
    else if (id > addNewStudioId)
    {
        const auto name = studioBox.getText();
        studioNameEditor.setText (name, false);
        const auto country = studioRecords::countryOfName (studioGroup, name);

        // The country follows the chosen studio. If none is known for it, the selection is cleared
        // so that the previous studio's country does not stay behind.
        if (name.isNotEmpty() && country.isNotEmpty())
            countryBox.setText (country, juce::dontSendNotification);
        else
            countryBox.setSelectedId (0, juce::sendNotificationAsync);
    }

    updateNextButton();
}

void AddStudioRolesComponent::studioNameChanged()
{
    // Deleting the whole name is the way back to the list. The selection is reset to 0 because the
    // box reports changes only, and choosing "Add new studio" again would otherwise go unnoticed.
    if (studioNameEditor.isEmpty())
    {
        studioNameEditor.setVisible (false);
        studioBox.setVisible (true);
        studioBox.setSelectedId (0, juce::dontSendNotification);
    }

    updateNextButton();
}

void AddStudioRolesComponent::updateNextButton() { nextButton.setEnabled (isNextEnabled); }

// The roles list decides alone whether Next is enabled: any message other than the enabling one
// disables it, and the studio, country and session type fields merely reapply the last answer.
void AddStudioRolesComponent::actionListenerCallback (const juce::String& message)
{
    isNextEnabled = message == enableNext;
    updateNextButton();
}

void AddStudioRolesComponent::saveDataToValueTree (bool commit)
{
    // Next files into the current credit, staging into the one that was loaded.
    const auto credit =
        commit ? creditSubtree::findCurrentCredit (rootTree) : creditSubtree::findCredit (rootTree, loadedCreditUuid);
    const auto entry = findStudioEntry (credit.getChildWithName (ids::RolesComponent));
    juce::UndoManager* chosen = &screenUndoManager;

    // A committed save can be undone through the credit's manager only while the credit or this
    // entry is being edited; otherwise it is written without undo. The flags are read before save,
    // which clears the entry's own.
    if (commit)
        chosen = rinBridge::isTrue (credit[ids::isBeingModified])
                         || rinBridge::isTrue (entry[ids::studioRolesIsBeingModified])
                     ? &creditUndoManager
                     : nullptr;

    save (credit, chosen);
}

void AddStudioRolesComponent::save (juce::ValueTree credit, juce::UndoManager* um, bool endsEdit)
{
    auto rolesNode = credit.getChildWithName (ids::RolesComponent);
    auto entry = findStudioEntry (rolesNode);

    if (! credit.isValid() || ! rolesNode.isValid())
        return;

    if (! entry.isValid())
    {
        // Editing an entry that has gone: nothing to file it in.
        if (rolesNode[ids::currentStudioId].toString().isNotEmpty())
            return;

        // The new entry the roles-by-studio step's "+" stands for, made with what is filed.
        entry = juce::ValueTree (ids::StudioRolesComponent);
        // These need no undo manager because the entry is not in the tree yet; undoing the append
        // below removes it whole.
        entry.setProperty (ids::studioId, juce::String(), nullptr);
        entry.setProperty (ids::studioRolesIsReadyToLoad, false, nullptr);
        entry.setProperty (ids::studioRolesIsBeingModified, false, nullptr);
        entry.appendChild (juce::ValueTree (ids::RolesList), nullptr);
        rolesNode.appendChild (entry, um);
    }

    const auto name = studioNameEditor.getText();
    const auto country = countryBox.getText();
    const auto matched = studioRecords::findMatching (studioGroup, name, country);
    auto& typeBox = sessionEditor.sessionTypeBox;
    // With nothing selected, the empty text is converted too, so roles without a session type also
    // get a key to be stored under.
    const auto sessionKey = rinBridge::sessionTypeToGroupType (typeBox.getSelectedId() >= 1 ? typeBox.getText() : "");
    // The previous key and the edit flag are read now because the end of this method overwrites
    // both, and the merging below depends on them.
    const auto previousKey = rolesNode[ids::currentSessionType].toString();
    const bool edited = rinBridge::isTrue (entry[ids::studioRolesIsBeingModified]);

    juce::String studioId;

    if (matched.isValid())
    {
        studioId = matched[ids::studioId].toString();
        entry.setProperty (ids::studioId, studioId, um);
    }
    else
    {
        studioId = rinBridge::createUuidText();
        entry.setProperty (ids::studioId, studioId, um);
        studioGroup.appendChild (studioRecords::create (name, studioId, country), um);
    }

    // Must match the id just given to the entry, since findStudioEntry finds it by this property
    // on the next load or save.
    rolesNode.setProperty (ids::currentStudioId, studioId, um);

    if (auto ownList = entry.getChildWithName (ids::RolesList); ownList.isValid())
    {
        // The credit keeps one entry per studio: roles for a studio it already has go into that
        // entry, the roles stored there under the same session type first.
        juce::ValueTree other;

        for (const auto& candidate : rolesNode)
            if (candidate != entry && candidate[ids::studioId].toString() == studioId
                && candidate.getChildWithName (ids::RolesList).isValid())
            {
                other = candidate;
                break;
            }

        // By default the pills replace what this entry stores under the session key. Roles are
        // gathered in front of them only when entries merge or when the edited session changes
        // type.
        auto target = ownList;
        juce::StringArray roles;

        if (other.isValid())
        {
            target = other.getChildWithName (ids::RolesList);
            roles = rolesOf (target.getChildWithName (sessionKey));

            // What the entry held under its other session types goes along; the session being
            // edited is in the pills.
            for (const auto& session : ownList)
            {
                if (edited && session.getType().toString() == previousKey)
                    continue;

                auto merged = sessionChild (target, session.getType().toString(), um);
                auto mergedRoles = rolesOf (merged);
                mergedRoles.addArray (rolesOf (session));
                writeRoles (merged, mergedRoles, um);
            }
        }
        else if (edited && previousKey != sessionKey)
        {
            // The edited session got another type: its roles join those already stored under
            // that type at this studio, and the old session goes.
            roles = rolesOf (target.getChildWithName (sessionKey));
            // For example, an edited session X holding B and C is changed to Y, where A is already
            // stored: Y ends up with A, B, C and X is removed.
            target.removeChild (target.getChildWithName (previousKey), um);
        }

        roles.addArray (rolesListBox.getRoles());
        writeRoles (sessionChild (target, sessionKey, um), roles, um);

        if (other.isValid())
        {
            rolesNode.removeChild (entry, um);
            // The flags set at the end have to land on the entry that stays in the tree, not on
            // the one just removed.
            entry = other;
        }
    }

    rolesNode.setProperty (ids::currentSessionType, sessionKey, um);
    stagedInput = shownInput();

    if (! endsEdit)
        return;

    entry.setProperty (ids::studioRolesIsReadyToLoad, true, nullptr);
    // Clearing this flag makes valueTreePropertyChanged reload the fields, so it comes after all
    // other writes. Both flags bypass the undo manager, so undoing the save does not bring them
    // back.
    entry.setProperty (ids::studioRolesIsBeingModified, false, nullptr);
}

void AddStudioRolesComponent::handleNextButtonClick()
{
    // Filed once, from the state the step found, through the credit-write rule.
    takeBackStagedInput();
    saveDataToValueTree (true);
    navigateToNextComponent (navigation::ids::roleStudioDisplay);
}

void AddStudioRolesComponent::handleCancelButtonClick()
{
    // Staged changes lie on top of the credit's own, so they are undone first. The entry is looked
    // up only afterwards, because staging may have changed the current studio id it is found by.
    screenUndoManager.undoCurrentTransactionOnly();

    const auto credit = creditSubtree::findCurrentCredit (rootTree);
    auto rolesNode = credit.getChildWithName (ids::RolesComponent);
    auto entry = findStudioEntry (rolesNode);

    // A new entry was never made but by what the step staged, which is taken back above.
    if (rinBridge::isTrue (entry[ids::studioRolesIsBeingModified]))
    {
        creditUndoManager.undoCurrentTransactionOnly();
        entry.setProperty (ids::studioRolesIsBeingModified, false, nullptr);
    }

    navigateToNextComponent (navigation::ids::roleStudioDisplay);
}

void AddStudioRolesComponent::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    QXBaseComponent::valueTreePropertyChanged (tree, property);

    // A change of the edit flag means another entry, or another state of it, is worked on, so
    // everything is reloaded. A new name touches just the heading and leaves the user's input
    // alone.
    if (property == ids::studioRolesIsBeingModified)
        loadComponentsDataFromValueTree();
    else if (property == ids::nameToAppear)
        creditName.setCreditTitle (creditSubtree::findCurrentCredit (rootTree)
                                       .getChildWithName (ids::RolesComponent)[ids::nameToAppear]
                                       .toString());
}
