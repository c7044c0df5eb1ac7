/*
 * Translates publishers between the entries of the state tree and the participants of a RIN
 * document. One table of property pairs serves both directions, while the role and the
 * not-in-recording mark are handled beside it. On export, convertPublishersToRin has to run before
 * assignPublisherSocieties, which looks for publishers already in the document and fills in their
 * rights organization from the songwriters' credits.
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

/** The publisher entry's properties in the order the import creates them. */
const detail::PartyRows& publisherRows()
{
    // A row keeps a pointer to its identifier, so the identifiers must live as long as this static
    // table. The two names may differ, as with postal_code and post_code, and the row's kind must
    // match the participant's member type.
    static const detail::PartyRows rows {
        textRow (ids::name, &P::name),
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
        textRow (ids::country, &P::country),
        textRow (ids::postal_code, &P::post_code),
        textRow (ids::ipi_cae, &P::ipi_cae),
        textRow (ids::is_featured, &P::is_featured),
        textRow (ids::manager, &P::manager),
        textRow (ids::attorney, &P::attorney),
        textRow (ids::birth_date, &P::birth_date),
        textRow (ids::apple_artist_id, &P::apple_artist_id),
        flagRow (ids::linked_to_cloud_profile, &P::linked_to_cloud_profile),
        textRow (ids::cloud_profile_type, &P::cloud_profile_type),
        textRow (ids::hashid, &P::hashid),
        flagRow (ids::is_union_member, &P::is_union_member),
        textRow (ids::ssn, &P::ssn),
        textRow (ids::reference_id, &P::reference_id),
        textRow (ids::is_credited, &P::is_credited),
    };
    return rows;
}
} // namespace

void convertPublishersToRin (const juce::ValueTree& publisherGroup, brvn::Rin& rin)
{
    for (const auto& entry : publisherGroup)
    {
        brvn::Participant publisher (nullptr);
        detail::copyToParticipant (entry, publisher, publisherRows());
        publisher.notes = entry[ids::notes].toString();
        detail::copyNotInRecording (entry, ids::not_in_recording, publisher);

        // Whatever roles the publisher had in a file it came from, it leaves as a publisher only.
        brvn::ParticipantRole role (nullptr);
        role.setCategory (detail::organizationCategory);
        role.setDetail (detail::publishingCompanyDetail);
        publisher.roleList.tree.appendChild (role.tree, nullptr);

        // Nameless entries are left out before numbering, so they leave no gap: "A", "" and "B"
        // put into an empty document get the numbers 1 and 2.
        if (publisher.name.get().isNotEmpty())
            detail::appendNumbered (publisher, rin);
    }
}

void assignPublisherSocieties (const juce::ValueTree& creditGroup, brvn::Rin& rin)
{
    for (auto publisher : rin.participantList.getObjects())
    {
        // A society that is already set is kept, so a second run overwrites nothing.
        if (getParticipantKind (publisher) != ParticipantKind::publisher
            || publisher.rights_organization.get().isNotEmpty())
            continue;

        // A lambda called on the spot, so that return leaves all three loops at the first usable
        // society. Commas and outer spaces are removed: "ABC, " becomes "ABC", while " , " becomes
        // empty and the search goes on to the next songwriter.
        [&]
        {
            for (const auto& credit : creditGroup)
                for (const auto& entry : credit.getChildWithName (ids::SongWriterComponent))
                    if (entry[ids::publisherName].toString() == publisher.name.get())
                        if (const auto pro = entry[ids::pro].toString().removeCharacters (",").trim(); pro.isNotEmpty())
                            return (void) (publisher.rights_organization = pro);
        }();
    }
}

void convertPublisherToValueTree (const brvn::Participant& publisher, juce::ValueTree& newRoot)
{
    // Filled while still detached, so listeners on the root get one added child with its
    // properties already set. The root must already have its PublisherGroup, or the entry has no
    // place to go.
    juce::ValueTree entry (ids::PublisherDataComponent);
    detail::copyToNode (publisher, entry, publisherRows());
    entry.setProperty (ids::not_in_recording, detail::isNotInRecording (publisher), nullptr);

    // No merging by name: two publishers of one name stay two entries.
    newRoot.getChildWithName (ids::PublisherGroup).appendChild (entry, nullptr);
}
} // namespace rinBridge
