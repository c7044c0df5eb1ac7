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

/** The studio entry's party data, in the order the import creates it after studioName,
        studioId and countryOfStudio. */
const detail::PartyRows& studioRows()
{
    static const detail::PartyRows rows {
        textRow (ids::legal_name, &P::legal_name),
        textRow (ids::other_aliases, &P::other_aliases),
        textRow (ids::ipn, &P::ipn),
        textRow (ids::isni, &P::isni),
        textRow (ids::address1, &P::address1),
        textRow (ids::address2, &P::address2),
        textRow (ids::email, &P::email),
        textRow (ids::phone, &P::phone),
        textRow (ids::city, &P::city),
        textRow (ids::state, &P::state),
        textRow (ids::postal_code, &P::post_code),
        textRow (ids::ipi_cae, &P::ipi_cae),
        textRow (ids::is_featured, &P::is_featured),
        textRow (ids::manager, &P::manager),
        textRow (ids::attorney, &P::attorney),
        textRow (ids::birth_date, &P::birth_date),
        textRow (ids::apple_artist_id, &P::apple_artist_id),
        flagRow (ids::linked_to_cloud_profile, &P::linked_to_cloud_profile),
        textRow (ids::cloud_profile_type, &P::cloud_profile_type),
        flagRow (ids::is_union_member, &P::is_union_member),
        textRow (ids::ssn, &P::ssn),
        textRow (ids::hashid, &P::hashid),
        textRow (ids::reference_id, &P::reference_id),
    };
    return rows;
}

void addOnce (juce::StringArray& list, const juce::String& text)
{
    if (! list.contains (text))
        list.add (text);
}

/** The session types of the studio entry: those under which credits filed roles at it, in
        credit order, then the ones it keeps as unused; each once (case matters). */
juce::StringArray collectSessionTypes (const juce::ValueTree& entry, const juce::ValueTree& creditGroup)
{
    juce::StringArray sessionTypes;
    const auto& studioId = entry[ids::studioId];

    for (const auto& credit : creditGroup)
        for (const auto& studioRoles : credit.getChildWithName (ids::RolesComponent))
            if (studioRoles[ids::studioId] == studioId)
                for (const auto& roleGroup : studioRoles.getChildWithName (ids::RolesList))
                    addOnce (sessionTypes, groupTypeToSessionType (roleGroup.getType().toString()));

    for (const auto& session : entry.getChildWithName (ids::RIN_Unused_Sessions))
        addOnce (sessionTypes, session[ids::detail].toString());

    return sessionTypes;
}

bool isReferenced (const brvn::Participant& studio, const brvn::Rin& rin)
{
    const auto orderIndex = studio.order_index.get();

    // An empty order_index names nothing; matching it against every unlinked role would
    // drop the studio's sessions whenever some role has no studio.
    if (orderIndex.isEmpty())
        return false;

    for (const auto& participant : rin.participantList.tree)
        for (const auto& role : participant.getChildWithName (brvn::ParticipantIds::ROLE_LIST))
            if (role.getChildWithName (brvn::StudioRefIds::STUDIO_REF)[brvn::StudioRefIds::order_index].toString()
                == orderIndex)
                return true;

    return false;
}
} // namespace

void convertStudiosToRin (const juce::ValueTree& studioGroup, const juce::ValueTree& creditGroup, brvn::Rin& rin)
{
    for (const auto& entry : studioGroup)
    {
        brvn::Participant studio (nullptr);
        studio.name = entry[ids::studioName].toString();
        studio.country = entry[ids::countryOfStudio].toString();
        detail::copyToParticipant (entry, studio, studioRows());
        studio.notes = entry[ids::notes].toString();

        for (const auto& sessionType : collectSessionTypes (entry, creditGroup))
        {
            brvn::ParticipantRole role (nullptr);
            role.setCategory (detail::studioCategory);
            role.setDetail (sessionType);
            studio.roleList.tree.appendChild (role.tree, nullptr);
        }

        // An unnamed entry (the import's blank one, or one the screens left unnamed) is no studio.
        if (studio.name.get().isNotEmpty())
            detail::appendNumbered (studio, rin);
    }
}

juce::ValueTree createStudioEntry (const brvn::Participant& studio)
{
    juce::ValueTree entry (ids::StudioDataComponent);
    entry.setProperty (ids::studioName, studio.name.get(), nullptr);
    entry.setProperty (ids::studioId, createUuidText(), nullptr);
    entry.setProperty (ids::countryOfStudio, studio.country.get(), nullptr);
    detail::copyToNode (studio, entry, studioRows());
    entry.appendChild (juce::ValueTree (ids::RIN_Unused_Sessions), nullptr);
    return entry;
}

void convertStudioToValueTree (const brvn::Participant& studio, juce::ValueTree& newRoot, const brvn::Rin& rin)
{
    const auto referenced = isReferenced (studio, rin);
    auto entry = createStudioEntry (studio);

    if (! referenced)
    {
        // Nothing names this studio, so its session types would be lost on the next export;
        // keep them with the entry.
        auto unusedSessions = entry.getChildWithName (ids::RIN_Unused_Sessions);

        for (const auto& role : studio.roleList.getObjects())
        {
            juce::ValueTree session (ids::Role);
            session.setProperty (ids::category, role.category.get(), nullptr);
            session.setProperty (ids::detail, role.detail.get(), nullptr);
            unusedSessions.appendChild (session, nullptr);
        }
    }

    newRoot.getChildWithName (ids::StudioGroup).appendChild (entry, nullptr);
}
} // namespace rinBridge
