/*
 * Runs the whole conversion between state tree and RIN document and holds the helpers that the
 * separate mapping steps share. Export creates one document and passes it through the steps in a
 * fixed order, because later steps refer to participants by the numbers that earlier ones gave
 * them. Import builds a complete new root beside the current one, adding studios and publishers
 * before credits, and then swaps it in. The helpers cover truth values, session type names,
 * table-driven copying of party fields, numbering, and finding participants by role and name.
 */
#include "RinBridge.h"
#include "../core/Roles.h"
#include "PartyRows.h"

namespace rinBridge
{
namespace ids = PluginStateIds;

//==============================================================================
bool isTrue (const juce::var& value)
{
    // juce::var's own conversion is exactly the rule: non-zero numbers, and texts whose integer
    // value is non-zero or that read "true" / "yes" once trimmed, case ignored.
    return static_cast<bool> (value);
}

juce::String flagToText (const juce::var& value)
{
    // A stored false has the text "0", so it is not caught here and becomes "No"; only a value
    // without any text counts as unanswered.
    if (value.isVoid() || value.toString().isEmpty())
        return {};

    return isTrue (value) ? "Yes" : "No";
}

juce::String sessionTypeToGroupType (const juce::String& sessionType)
{
    if (sessionType.isEmpty())
        return ids::noSessionType;

    return sessionType.replaceCharacter (' ', '-');
}

juce::String groupTypeToSessionType (const juce::String& groupType)
{
    // The catalogue is tried first because the dash form is ambiguous: "Pre-Production" may have
    // had a dash or a space. Plain replacement is the fallback for types the catalogue does not
    // list.
    for (const auto& sessionType : roles::getSessionTypes())
        if (sessionType.replaceCharacter (' ', '-') == groupType)
            return sessionType;

    return groupType.replaceCharacter ('-', ' ');
}

juce::String createUuidText() { return juce::Uuid().toString(); }

ParticipantKind getParticipantKind (const brvn::Participant& participant)
{
    // The first decisive role settles it, so the order of roles matters: a guitar role followed by
    // a publishing company role gives a publisher. A participant without roles falls through to
    // credit.
    for (const auto& role : participant.roleList.getObjects())
    {
        if (role.category.get() == detail::studioCategory)
            return ParticipantKind::studio;

        if (role.detail.get() == detail::publishingCompanyDetail)
            return ParticipantKind::publisher;
    }

    return ParticipantKind::credit;
}

//==============================================================================
namespace detail
{
// Table-driven like the recording's texts, but a row here can also describe a flag. A property the
// node lacks gives an empty text or false.
void copyToParticipant (const juce::ValueTree& node, brvn::Participant& participant, const PartyRows& rows)
{
    for (const auto& row : rows)
    {
        const auto& value = node[*row.entryProperty];

        // A row uses either text or flag. With text null, flag is used without a further check, so
        // a row must set one of the two.
        if (row.text != nullptr)
            participant.*row.text = value.toString();
        else
            participant.*row.flag = isTrue (value);
    }
}

// The reverse copy. Flags are stored as real booleans and texts as strings, and properties are
// created in row order, also for empty values.
void copyToNode (const brvn::Participant& participant, juce::ValueTree& node, const PartyRows& rows)
{
    for (const auto& row : rows)
    {
        if (row.text != nullptr)
            node.setProperty (*row.entryProperty, (participant.*row.text).get(), nullptr);
        else
            node.setProperty (*row.entryProperty, (participant.*row.flag).get(), nullptr);
    }
}

bool isNotInRecording (const brvn::Participant& participant)
{
    // Read straight from the participant's tree; when the property is absent, the void value
    // counts as false.
    return isTrue (participant.tree[brvn::ParticipantIds::not_in_recording]);
}

void copyNotInRecording (const juce::ValueTree& node, const juce::Identifier& property, brvn::Participant& participant)
{
    // Written only when true, so an ordinary participant does not carry the property at all. A
    // value already set on the participant is not cleared.
    if (isTrue (node[property]))
        participant.tree.setProperty (brvn::ParticipantIds::not_in_recording, true, nullptr);
}

void appendNumbered (brvn::Participant& participant, brvn::Rin& rin)
{
    // Counted from 1: the RIN writer looks a publisher affiliation up at order_index - 1, and the
    // desktop program reads a studio reference of 0 as "no studio".
    participant.order_index = juce::String (rin.participantList.tree.getNumChildren() + 1);
    // Appended after the number was taken, so the count above does not yet include this
    // participant: with two in the list, the next gets "3". The tree is shared, not copied, so
    // later changes through the participant reach the document.
    rin.participantList.tree.appendChild (participant.tree, nullptr);
}

juce::ValueTree findParticipant (const brvn::Rin& rin,
                                 const juce::Identifier& roleProperty,
                                 const juce::String& roleValue,
                                 const juce::String& name)
{
    // Returns the first match in list order, so of two participants with the same name and role
    // the earlier one is found. Name and role value must match exactly, case included.
    for (const auto& node : rin.participantList.tree)
    {
        if (node[brvn::ParticipantIds::name].toString() != name)
            continue;

        const auto roleList = node.getChildWithName (brvn::ParticipantIds::ROLE_LIST);

        for (const auto& role : roleList)
            if (role[roleProperty].toString() == roleValue)
                return node;
    }

    // No match gives an invalid tree, whose properties read as empty; callers can test it with
    // isValid().
    return {};
}
} // namespace detail

//==============================================================================
brvn::Rin convertValueTreeToRin (const juce::ValueTree& root)
{
    brvn::Rin rin (nullptr);

    const auto creditGroup = root.getChildWithName (ids::CreditGroup);
    const auto editSongInfoGroup = root.getChildWithName (ids::EditSongInfoGroup);
    const auto lyricsGroup = root.getChildWithName (ids::LyricsGroup);
    const auto studioGroup = root.getChildWithName (ids::StudioGroup);
    const auto publisherGroup = root.getChildWithName (ids::PublisherGroup);

    // The order of these calls is essential. The recording adds no participant, so studios are
    // numbered from 1 and publishers follow on. Credits and union sessions refer to those numbers,
    // and the societies are filled in last, on publishers that already exist.
    convertRecordingToRin (creditGroup, editSongInfoGroup, lyricsGroup, rin);
    convertStudiosToRin (studioGroup, creditGroup, rin);
    convertPublishersToRin (publisherGroup, rin);
    convertCreditsToRin (creditGroup, studioGroup, rin);
    convertUnionSessionsToRin (editSongInfoGroup, creditGroup, rin);
    assignPublisherSocieties (creditGroup, rin);
    return rin;
}

juce::ValueTree convertRinToValueTree (const brvn::Rin& rin, const juce::ValueTree& currentRoot)
{
    juce::ValueTree newRoot (ids::root);
    newRoot.setProperty (ids::currentComponent, currentRoot[ids::currentComponent], nullptr);
    newRoot.setProperty (ids::isLoggedIn, currentRoot[ids::isLoggedIn], nullptr);
    newRoot.setProperty (ids::hasBeenSent, false, nullptr);
    newRoot.setProperty (ids::updatedSinceLastSend, true, nullptr);
    newRoot.setProperty (ids::loadFromRINRefreshToggle, 0, nullptr);

    // All five groups must be in newRoot before the loops below, because the entry conversions
    // append to the groups they find there.
    auto groups = convertRecordingToValueTree (rin);
    newRoot.appendChild (groups.creditGroup, nullptr);
    newRoot.appendChild (groups.editSongInfoGroup, nullptr);
    newRoot.appendChild (groups.lyricsGroup, nullptr);
    newRoot.appendChild (juce::ValueTree (ids::StudioGroup), nullptr);
    newRoot.appendChild (juce::ValueTree (ids::PublisherGroup), nullptr);

    // Taken once and walked twice, so both passes see the same participants in document order.
    const auto participants = rin.participantList.getObjects();

    for (const auto& participant : participants)
    {
        switch (getParticipantKind (participant))
        {
            case ParticipantKind::studio:
                convertStudioToValueTree (participant, newRoot, rin);
                break;
            case ParticipantKind::publisher:
                convertPublisherToValueTree (participant, newRoot);
                break;
            // Left for the second pass, since a credit may stand in the document before the studio
            // it refers to.
            case ParticipantKind::credit:
                break;
        }
    }

    // The blank entry that credit roles without a studio are filed under.
    newRoot.getChildWithName (ids::StudioGroup).appendChild (createStudioEntry (brvn::Participant (nullptr)), nullptr);

    // By now all studio entries exist, the blank one included, so roles can be filed under a
    // studio by name wherever it stood in the document.
    for (const auto& participant : participants)
        if (getParticipantKind (participant) == ParticipantKind::credit)
            convertCreditToValueTree (participant, newRoot);

    return newRoot;
}

void convertRinToValueTreeAndReplace (juce::ValueTree& root, const brvn::Rin& rin)
{
    // The new root is finished before anything is replaced, because the conversion still reads the
    // current screen and login state from root.
    const auto newRoot = convertRinToValueTree (rin, root);
    pluginState::replaceContent (root, newRoot);

    // The replacement has just set the integer 0, so this always changes the value and every
    // open screen hears of it.
    root.setProperty (ids::loadFromRINRefreshToggle, ! isTrue (root[ids::loadFromRINRefreshToggle]), nullptr);
}
} // namespace rinBridge
