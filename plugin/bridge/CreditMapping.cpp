/*
 * Carries credits between the plug-in's ValueTree project and the brvn::Rin document, in both
 * directions. Property tables pair a node's properties with participant members, so one list of
 * rows serves export and import alike. Export links roles and publishers to participants already
 * in the document, then appends the finished participant; import finds each role's studio by name
 * in the new project and files the role under that studio's id. Both directions therefore need the
 * studios converted before the credits, and export needs the publishers as well.
 */
#include "PartyRows.h"
#include "RinBridge.h"

namespace rinBridge
{
namespace
{
namespace ids = PluginStateIds;
using P = brvn::Participant;
using detail::flagRow;
using detail::textRow;

/** The Credit node's own properties after creditUUID, isReadyToLoad and isBeingModified. */
const detail::PartyRows& creditRows()
{
    // Built once, on the first call. Row order matters: the import creates the properties in this
    // order, and the tests compare a credit's property names as one ordered string.
    static const detail::PartyRows rows {
        flagRow (ids::isUnion, &P::is_union_member),
        textRow (ids::notes, &P::notes),
        textRow (ids::other_aliases, &P::other_aliases),
        textRow (ids::ipn, &P::ipn),
        textRow (ids::isni, &P::isni),
        textRow (ids::address2, &P::address2),
        textRow (ids::phone, &P::phone),
        textRow (ids::ipi_cae, &P::ipi_cae),
        textRow (ids::manager, &P::manager),
        textRow (ids::attorney, &P::attorney),
        textRow (ids::apple_artist_id, &P::apple_artist_id),
        flagRow (ids::linked_to_cloud_profile, &P::linked_to_cloud_profile),
        textRow (ids::cloud_profile_type, &P::cloud_profile_type),
        textRow (ids::hashid, &P::hashid),
        textRow (ids::reference_id, &P::reference_id),
        textRow (ids::isCredited, &P::is_credited),
    };
    return rows;
}

// The participant's name comes from nameToAppear; the import also writes a name to EmailComponent,
// but the export does not read it. isFeatureArtist is a text row, so a value such as "Yes" stays
// text.
const detail::PartyRows& rolesComponentRows()
{
    static const detail::PartyRows rows {
        textRow (ids::nameToAppear, &P::name),
        textRow (ids::nameLegal, &P::legal_name),
        textRow (ids::isFeatureArtist, &P::is_featured),
    };
    return rows;
}

// Holds just the first address line: address2 sits on the Credit node and is carried by
// creditRows, so a change to address handling has to cover both tables.
const detail::PartyRows& unionInfoRows()
{
    static const detail::PartyRows rows {
        textRow (ids::ssn, &P::ssn),     textRow (ids::address, &P::address1), textRow (ids::city, &P::city),
        textRow (ids::state, &P::state), textRow (ids::postal, &P::post_code), textRow (ids::country, &P::country),
    };
    return rows;
}

const detail::PartyRows& songWriterRows()
{
    static const detail::PartyRows rows { textRow (ids::dateOfBirth, &P::birth_date) };
    return rows;
}

// Index 2 gives "role2". The import writes these names and the export reads them, so both must
// number from 0 without gaps.
juce::Identifier roleProperty (int index) { return ids::rolePropertyPrefix + juce::String (index); }

//==============================================================================
void addRolesToParticipant (const juce::ValueTree& credit,
                            const juce::ValueTree& studioGroup,
                            brvn::Participant& participant,
                            const brvn::Rin& rin)
{
    for (const auto& studioRoles : credit.getChildWithName (ids::RolesComponent))
    {
        // Goes from id to name to participant: the role node knows its studio by studioId, the
        // document by name. An id with no entry gives an invalid tree and so an empty name.
        const auto entry = studioGroup.getChildWithProperty (ids::studioId, studioRoles[ids::studioId]);
        const auto studioName = entry[ids::studioName].toString();
        const auto studio = detail::findParticipant (rin, brvn::RoleIds::category, detail::studioCategory, studioName);

        for (const auto& roleGroup : studioRoles.getChildWithName (ids::RolesList))
        {
            // The property count serves as the number of roles, so a group must hold nothing but
            // role0, role1 and so on; an extra property would add a role with empty text.
            for (int k = 0; k < roleGroup.getNumProperties(); ++k)
            {
                brvn::ParticipantRole role (nullptr);
                role.detail = roleGroup[roleProperty (k)].toString();

                // Without a studio participant the role is still exported with its text, but its
                // studio reference, session type included, stays unset.
                if (studio.isValid())
                {
                    const auto orderIndex =
                        brvn::valueTreeHelpers::leadingInteger (studio[brvn::ParticipantIds::order_index].toString());
                    role.studioRef.name = studioName;
                    role.studioRef.order_index = juce::String (orderIndex);
                    // The group's node type is the session type in the tree's spelling:
                    // "Live-Performance" becomes "Live Performance" here, and fileRole maps it
                    // back on import.
                    role.studioRef.role = groupTypeToSessionType (roleGroup.getType().toString());
                }

                participant.roleList.tree.appendChild (role.tree, nullptr);
            }
        }
    }
}

void addPublisherRefsToParticipant (const juce::ValueTree& credit, brvn::Participant& participant, const brvn::Rin& rin)
{
    // The file has no PRO per publisher: the songwriter's rights societies carry them, one per
    // referenced publisher in publisher order, so that an import can hand them back.
    juce::StringArray societies;

    // Each child of SongWriterComponent is taken for a publisher entry, whatever its type, so
    // other kinds of children must not be put there.
    for (const auto& entry : credit.getChildWithName (ids::SongWriterComponent))
    {
        const auto publisherName = entry[ids::publisherName].toString();
        const auto publisher =
            detail::findParticipant (rin, brvn::RoleIds::detail, detail::publishingCompanyDetail, publisherName);

        // A publisher the project's publisher list lacks has no participant to point at.
        if (! publisher.isValid())
            continue;

        brvn::ParticipantPublisherRef reference (nullptr);
        reference.name = publisherName;
        reference.split = entry[ids::split].toString();
        reference.order_index = publisher[brvn::ParticipantIds::order_index].toString();
        participant.publisherRefList.tree.appendChild (reference.tree, nullptr);

        // Commas are removed because the comma separates the societies in the joined text: "BMI, "
        // is stored as "BMI".
        if (const auto pro = entry[ids::pro].toString().removeCharacters (",").trim(); pro.isNotEmpty())
            societies.add (pro);
    }

    if (participant.rights_organization.get().isEmpty() && ! societies.isEmpty())
        participant.rights_organization = societies.joinIntoString (",");
}

/** The PRO of each imported publisher: its own when the document has one, else the
    songwriter's rights society at the same place (the export writes one per publisher), or the
    one society for every publisher. */
juce::StringArray publisherSocieties (const brvn::Participant& participant)
{
    juce::StringArray societies;
    // Splits at commas except inside double quotes. The trim below matters for text such as "PRS,
    // GEMA", whose second token would otherwise keep its leading space.
    societies.addTokens (participant.rights_organization.get(), ",", "\"");
    societies.trim();
    societies.removeEmptyStrings();

    // One slot per publisher reference, in list order, because the caller indexes the result in
    // step with the same list.
    juce::StringArray pros;

    for (const auto& reference : participant.publisherRefList.getObjects())
        pros.add (reference.role.get());

    for (int k = 0; k < pros.size(); ++k)
    {
        // With societies "PRS,GEMA" and reference roles "" and "ASCAP", the result is PRS and
        // ASCAP: the first slot is filled by position, the second keeps its own. Three societies
        // for two publishers match neither branch, so empty slots stay empty.
        if (pros[k].isEmpty() && societies.size() == pros.size())
            pros.set (k, societies[k]);
        else if (pros[k].isEmpty() && societies.size() == 1)
            pros.set (k, societies[0]);
    }

    return pros;
}

/** The kind and listing an imported file gave the party, where the roles alone would give
    another: the plug-in's roles carry no category, so they never make an organisation. */
void addStatedParty (const juce::ValueTree& credit, brvn::Participant& participant)
{
    // A credit without the property states no kind. The comparison needs the roles in place, so
    // this runs after addRolesToParticipant.
    if (const auto* kind = credit.getPropertyPointer (ids::isOrganization))
        if (const auto isOrganization = isTrue (*kind); isOrganization != participant.isOrganization())
            participant.setStatedKind (isOrganization);

    detail::copyNotInRecording (credit, ids::notInRecording, participant);
}

//==============================================================================
juce::ValueTree findOrAppendChild (juce::ValueTree& parent, const juce::Identifier& type)
{
    // ValueTree is a handle to a shared node, so edits made through the returned child show up
    // inside parent.
    auto child = parent.getChildWithName (type);

    if (! child.isValid())
    {
        child = juce::ValueTree (type);
        parent.appendChild (child, nullptr);
    }

    return child;
}

// Stores one role under its studio and session type, creating both nodes on first use. Groups thus
// follow the order of the roles: Abbey Road, Sunset Sound, Abbey Road gives two studio nodes,
// Abbey Road first.
void fileRole (juce::ValueTree& rolesComponent,
               const juce::String& studioId,
               const juce::String& sessionType,
               const juce::String& roleText)
{
    auto studioRoles = rolesComponent.getChildWithProperty (ids::studioId, studioId);

    if (! studioRoles.isValid())
    {
        studioRoles = juce::ValueTree (ids::StudioRolesComponent);
        studioRoles.setProperty (ids::studioId, studioId, nullptr);
        studioRoles.setProperty (ids::studioRolesIsReadyToLoad, false, nullptr);
        studioRoles.setProperty (ids::studioRolesIsBeingModified, false, nullptr);
        studioRoles.appendChild (juce::ValueTree (ids::RolesList), nullptr);
        rolesComponent.appendChild (studioRoles, nullptr);
    }

    auto rolesList = findOrAppendChild (studioRoles, ids::RolesList);
    auto roleGroup = findOrAppendChild (rolesList, sessionTypeToGroupType (sessionType));
    // The current property count is the next free index: a group holding role0 and role1 gets
    // role2.
    roleGroup.setProperty (roleProperty (roleGroup.getNumProperties()), roleText, nullptr);
}
} // namespace

void convertCreditsToRin (const juce::ValueTree& creditGroup, const juce::ValueTree& studioGroup, brvn::Rin& rin)
{
    for (const auto& credit : creditGroup)
    {
        brvn::Participant participant (nullptr);
        detail::copyToParticipant (credit.getChildWithName (ids::RolesComponent), participant, rolesComponentRows());
        detail::copyToParticipant (credit.getChildWithName (ids::UnionInfo), participant, unionInfoRows());
        participant.email = credit.getChildWithName (ids::EmailComponent)[ids::email].toString();
        detail::copyToParticipant (credit.getChildWithName (ids::SongWriterComponent), participant, songWriterRows());
        // Works on the text songWriterRows has just copied, so it must follow that call.
        participant.birth_date = brvn::isoHelpers::dateOrEmpty (participant.birth_date.get());
        detail::copyToParticipant (credit, participant, creditRows());

        addRolesToParticipant (credit, studioGroup, participant, rin);
        addPublisherRefsToParticipant (credit, participant, rin);
        addStatedParty (credit, participant);

        // Unnamed credits are exported too: the screens may still be filling one in.
        detail::appendNumbered (participant, rin);
    }
}

void convertCreditToValueTree (const brvn::Participant& participant, juce::ValueTree& newRoot)
{
    juce::ValueTree credit (ids::Credit);
    credit.setProperty (ids::creditUUID, createUuidText(), nullptr);
    credit.setProperty (ids::isReadyToLoad, false, nullptr);
    credit.setProperty (ids::isBeingModified, false, nullptr);
    detail::copyToNode (participant, credit, creditRows());
    // A kind stated by the document wins; without one, isOrganization() decides.
    credit.setProperty (
        ids::isOrganization, participant.getStatedKind().value_or (participant.isOrganization()), nullptr);
    credit.setProperty (ids::notInRecording, detail::isNotInRecording (participant), nullptr);

    juce::ValueTree email (ids::EmailComponent);
    email.setProperty (ids::name, participant.name.get(), nullptr);
    email.setProperty (ids::email, participant.email.get(), nullptr);
    email.setProperty (ids::isProfileClicked, false, nullptr);

    juce::ValueTree rolesComponent (ids::RolesComponent);
    detail::copyToNode (participant, rolesComponent, rolesComponentRows());
    rolesComponent.setProperty (ids::currentStudioId, juce::String(), nullptr);
    rolesComponent.setProperty (ids::currentSessionType, "RINIMPORT", nullptr);

    juce::ValueTree unionInfo (ids::UnionInfo);
    detail::copyToNode (participant, unionInfo, unionInfoRows());

    juce::ValueTree songWriter (ids::SongWriterComponent);
    detail::copyToNode (participant, songWriter, songWriterRows());
    // Replaces the dateOfBirth the row copy has just written, so it has to come second.
    songWriter.setProperty (ids::dateOfBirth, brvn::isoHelpers::dateOrEmpty (participant.birth_date.get()), nullptr);

    // rolesComponent and songWriter remain handles to the nodes now inside credit, so the roles
    // and publishers added below still reach it.
    credit.appendChild (email, nullptr);
    credit.appendChild (rolesComponent, nullptr);
    credit.appendChild (unionInfo, nullptr);
    credit.appendChild (songWriter, nullptr);

    const auto studioGroup = newRoot.getChildWithName (ids::StudioGroup);

    for (const auto& role : participant.roleList.getObjects())
    {
        // The match is by name alone and the reference's order index is not consulted: a role
        // pointing at the second of two studios with one name lands at the first entry.
        const auto studioName = role.studioRef.name.get();
        const auto entry = studioGroup.getChildWithProperty (ids::studioName, studioName);
        fileRole (rolesComponent, entry[ids::studioId].toString(), role.studioRef.role.get(), role.detail.get());
    }

    int index = 0;
    const auto pros = publisherSocieties (participant);

    for (const auto& reference : participant.publisherRefList.getObjects())
    {
        // Read before index moves on in the next statement, so the child Publisher0 gets pros[0].
        const auto pro = pros[index];
        auto entry = findOrAppendChild (songWriter, ids::publisherEntryPrefix + juce::String (index++));
        entry.setProperty (ids::publisherName, reference.name.get(), nullptr);
        entry.setProperty (ids::pro, pro, nullptr);
        entry.setProperty (ids::split, reference.split.get(), nullptr);
    }

    newRoot.getChildWithName (ids::CreditGroup).appendChild (credit, nullptr);
}
} // namespace rinBridge
