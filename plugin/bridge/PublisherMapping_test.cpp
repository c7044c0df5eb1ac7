/*
 * Checks how publisher entries travel between the state tree and a RIN document. The export half
 * fills a default tree with studios and publishers, converts it whole, and reads numbers, flags
 * and roles off the participant list. The import half builds a document by hand, replaces a
 * default tree with it, then exports that same tree again to show what survives the round trip.
 * Both use the bridge's whole-document functions, so the expected numbers also depend on studios
 * being converted before publishers.
 */
#include "BridgeTestFixtures.h"

class PublisherMappingTest final : public juce::UnitTest
{
public:
    PublisherMappingTest() : juce::UnitTest ("RIN bridge: publishers", "corvina") {}

    void runTest() override
    {
        using namespace bridgeFixtures;

        beginTest ("export: one publishing-company role each, numbered after the studios, unnamed entries dropped");
        {
            // With two studios ahead of them, the publishers must start at 3; a publisher step
            // that counted only its own entries would start at 1 and fail the summary below.
            auto root = pluginState::createDefaultState();
            child (root, ids::StudioGroup).appendChild (makeStudioEntry ("Sunset Sound", "s1"), nullptr);
            child (root, ids::StudioGroup).appendChild (makeStudioEntry ("Abbey Road", "s2"), nullptr);

            struct Case
            {
                const char* name;
                juce::var linked;
            };

            // The nameless entry stands between named ones to show that a dropped entry uses up no
            // number: "First" gets 3 and "Second" 4. Its flag is true, so a set flag does not save
            // an entry without a name.
            const Case entries[] = {
                { "First", "true" }, { "", true }, { "Second", "Yes" }, { "Third", "" }, { "Fourth", "0" }
            };

            for (const auto& c : entries)
            {
                // Made as the songwriter screen makes it: texts only, the flags empty.
                auto entry = makePublisherEntry (c.name);
                for (auto* p : { &ids::legal_name, &ids::postal_code, &ids::manager })
                    entry.setProperty (*p, "", nullptr);
                entry.setProperty (ids::linked_to_cloud_profile, c.linked, nullptr);
                child (root, ids::PublisherGroup).appendChild (entry, nullptr);
            }

            // Another node type in the group is taken like an entry.
            child (root, ids::PublisherGroup)
                .appendChild (juce::ValueTree ("Oddity").setProperty (ids::name, "Odd", nullptr), nullptr);

            const auto rin = rinBridge::convertValueTreeToRin (root);
            expectEquals (participantSummary (rin),
                          juce::String ("Sunset Sound:1,Abbey Road:2,First:3,Second:4,Third:5,Fourth:6,Odd:7"));

            // One value per named entry: "true" and "Yes" count as linked, "" and "0" do not. The
            // nameless entry has no place here, and "Odd" lies beyond the loop's end.
            const bool expectedLinks[] = { true, true, false, false };
            for (int i = 0; i < 4; ++i)
            {
                // The offset 2 skips the studios. A participant's child index is its number less
                // one, so "Second", number 4, is child 3.
                const brvn::Participant publisher (rin.participantList.tree.getChild (2 + i), nullptr);
                expect (publisher.linked_to_cloud_profile.get() == expectedLinks[i], publisher.name.get());
                expect (! publisher.is_union_member.get());
                expect (publisher.is_featured.get().isEmpty() && publisher.is_credited.get().isEmpty()
                        && publisher.ssn.get().isEmpty() && publisher.post_code.get().isEmpty());
                expectEquals (publisher.id.get(), (juce::int64) -1);
                expectEquals (publisher.roleList.size(), 1);
                const auto role = publisher.roleList.getObjects().getReference (0);
                expectEquals (role.category.get() + "/" + role.detail.get(),
                              juce::String ("Organization/Publishing Company"));
                expect (publisher.isPublisher());
            }
        }

        beginTest ("import: every publisher becomes its own entry, and leaves again as a publishing company");
        {
            brvn::Rin rin (nullptr);
            // The detail of the first role is enough to make this a publisher: its category is not
            // the studio one, but "Publishing Company" matches and the guitar role is never
            // reached.
            auto first = addParticipant (
                rin,
                "Same Name",
                "1",
                { { "Contributor", "Publishing Company", "", "", "" }, { "Performer", "Guitar", "", "", "" } });
            // The returned participant shares its tree with the one in the document, so values set
            // now still reach the import.
            first.post_code = "10001";
            first.linked_to_cloud_profile = true;
            first.notes = "not kept";
            first.rights_organization = "not kept";
            addParticipant (rin, "Same Name", "2", { { "Organization", "Publishing Company", "", "", "" } });
            // A publisher without a name gets an entry on import but no participant on export,
            // hence three entries below and two participants afterwards.
            addParticipant (rin, "", "3", { { "Organization", "Publishing Company", "", "", "" } });

            auto root = pluginState::createDefaultState();
            rinBridge::convertRinToValueTreeAndReplace (root, rin);
            const auto publishers = child (root, ids::PublisherGroup);
            expectEquals (publishers.getNumChildren(), 3);

            const auto entry = publishers.getChild (0);
            expectEquals (
                propertyNames (entry).joinIntoString (","),
                juce::String (
                    "name,legal_name,other_aliases,ipn,isni,address1,address2,email,phone,city,state,"
                    "country,postal_code,ipi_cae,is_featured,manager,attorney,birth_date,apple_artist_id,"
                    "linked_to_cloud_profile,cloud_profile_type,hashid,is_union_member,ssn,reference_id,is_credited,"
                    "not_in_recording"));
            expectEquals (entry[ids::postal_code].toString(), juce::String ("10001"));
            // The type is checked as well as the value, because a text "1" would also convert to
            // true.
            expect (entry[ids::linked_to_cloud_profile].isBool() && (bool) entry[ids::linked_to_cloud_profile]);
            expect (entry[ids::is_union_member].isBool() && ! (bool) entry[ids::is_union_member]);

            // The import also adds a blank studio entry. Having no name, it becomes no
            // participant, so the publishers are numbered from 1 here.
            const auto rinAgain = rinBridge::convertValueTreeToRin (root);
            expectEquals (participantSummary (rinAgain), juce::String ("Same Name:1,Same Name:2"));
            const brvn::Participant again (rinAgain.participantList.tree.getChild (0), nullptr);
            expectEquals (again.roleList.size(), 1);
            expectEquals (again.roleList.getObjects().getReference (0).category.get(), juce::String ("Organization"));
            // Neither field has a property in the entry layout above, and there is no credit from
            // which a society could be assigned, so both come back empty.
            expect (again.notes.get().isEmpty() && again.rights_organization.get().isEmpty());
        }
    }
};

// Constructing the object adds it to JUCE's global list of tests; without this instance the runner
// would not find the class.
static PublisherMappingTest publisherMappingTest;
