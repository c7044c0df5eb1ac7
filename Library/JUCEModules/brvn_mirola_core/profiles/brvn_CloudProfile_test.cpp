/*
 * Exercises the two ways a CloudProfile is made, from JSON and from a look-up reply with its
 * status, and then its copying. Each block parses small literals and compares the record's fields.
 * The linked flag of the participant runs through several of them: a reply read with status 200
 * sets it, even when its body holds nothing usable, while another status leaves it off. The blocks
 * share no state, so they can be read or changed one at a time.
 */
namespace brvn
{
class CloudProfileTest final : public juce::UnitTest
{
public:
    CloudProfileTest() : juce::UnitTest ("CloudProfile", "brvn_mirola_core") {}

    void runTest() override
    {
        beginTest ("an empty reply gives the defaults with a linked participant");
        {
            const auto profile = CloudProfile::fromJSON (juce::JSON::parse ("{}"));
            // The yardstick for the defaults: a participant made without any JSON, so the test
            // keeps no list of default values of its own.
            const auto fresh = Participant (nullptr, false);

            expect (profile.profileClass.isEmpty() && ! profile.isClaimed);
            expect (profile.participant.linked_to_cloud_profile.get());
            expectEquals (profile.participant.roleList.size() + profile.participant.publisherRefList.size(), 0);
            expect (profile.associatedStudio.name.isEmpty() && profile.associatedPublishers.isEmpty());

            // The walk goes over the fresh participant's properties, so a property that only the
            // profile's participant has would not be noticed here.
            for (int i = 0; i < fresh.tree.getNumProperties(); ++i)
            {
                const auto propertyName = fresh.tree.getPropertyName (i);

                // This flag is the one expected difference, already checked above; the property
                // name is the failure message.
                if (propertyName != ParticipantIds::linked_to_cloud_profile)
                    expect (profile.participant.tree[propertyName] == fresh.tree[propertyName],
                            propertyName.toString());
            }

            // A plain text value is no object, yet its participant is linked just as for an empty
            // object.
            expect (CloudProfile::fromJSON (juce::var ("text")).participant.linked_to_cloud_profile.get());
        }

        beginTest ("the members of a full reply");
        {
            // The literal mixes types on purpose for the checks below: a number among the aliases,
            // a numeric ssn_last_four, a role without a category and a second publisher with only
            // a name.
            const auto profile = CloudProfile::fromJSON (juce::JSON::parse (R"({
                "class": "Professional", "is_claimed": 1, "legal_name": "Ann Legal", "country": "Norway", "email": "a@b.c",
                "isni": "0000", "ipn": "11", "ipi_cae": "22", "aliases": ["Ann", "Bo", 3],
                "roles": [{"category": "Production", "detail": "Producer"}, {"detail": "Vocals"}],
                "address1": "A1", "address2": "A2", "city": "C", "state": "S", "post_code": "PC", "ssn_last_four": 1234,
                "associated_studio_name": "Studio A", "associated_studio_country": "Norway",
                "publishers": [{"name": "Pub", "ipi": "9", "pro": "TONO"}, {"name": "Pub 2"}] })"));

            const auto& p = profile.participant;
            expectEquals (profile.profileClass, juce::String ("Professional"));
            expect (profile.isClaimed);
            expectEquals (p.legal_name.get() + "|" + p.country.get() + "|" + p.email.get() + "|" + p.isni.get() + "|"
                              + p.ipn.get() + "|" + p.ipi_cae.get(),
                          juce::String ("Ann Legal|Norway|a@b.c|0000|11|22"));
            // The aliases become one text joined by commas without spaces, and the number 3 is
            // taken in as "3".
            expectEquals (p.other_aliases.get(), juce::String ("Ann,Bo,3"));
            // Each value is distinct, so two swapped address fields would change the joined text;
            // the number 1234 reads back as text.
            expectEquals (p.address1.get() + p.address2.get() + p.city.get() + p.state.get() + p.post_code.get()
                              + p.ssn.get(),
                          juce::String ("A1A2CSPC1234"));
            expectEquals (p.name.get(), juce::String(), "the name is left to the caller");

            const auto roles = p.roleList.getObjects();
            expectEquals (roles.size(), 2);
            // The second role has no category, which leaves nothing between the comma and the
            // slash: ",/Vocals".
            expectEquals (roles.getReference (0).category.get() + "/" + roles.getReference (0).detail.get() + ","
                              + roles.getReference (1).category.get() + "/" + roles.getReference (1).detail.get(),
                          juce::String ("Production/Producer,/Vocals"));

            // The text ends in a bar because sessionType is empty: the reply has no member for it.
            expectEquals (profile.associatedStudio.name + "|" + profile.associatedStudio.country + "|"
                              + profile.associatedStudio.sessionType,
                          juce::String ("Studio A|Norway|"));
            expectEquals (profile.associatedPublishers.size(), 2);
            // Adding split to pro checks both at once: the result is "TONO" only if split is
            // empty.
            expectEquals (profile.associatedPublishers[0].pro + profile.associatedPublishers[0].split,
                          juce::String ("TONO"));
            expectEquals (profile.associatedPublishers[1].ipi, juce::String());
        }

        beginTest ("is_claimed counts only when its integer form is 1");
        {
            // The first member is raw JSON, so "\"1\"" is a string whose integer form is 1 and
            // counts, while "\"yes\"" converts to 0. The 2 shows that being non-zero is not
            // enough.
            const std::pair<const char*, bool> cases[] = { { "1", true },       { "true", true },   { "\"1\"", true },
                                                           { "0", false },      { "false", false }, { "2", false },
                                                           { "\"yes\"", false } };

            for (const auto& [value, claimed] : cases)
                expect (CloudProfile::fromJSON (juce::JSON::parse (juce::String ("{\"is_claimed\": ") + value + "}"))
                                .isClaimed
                            == claimed,
                        value);

            // A missing member reads as not claimed.
            expect (! CloudProfile::fromJSON (juce::JSON::parse ("{}")).isClaimed);
        }

        beginTest ("copies share the participant but not the other members");
        {
            auto original =
                CloudProfile::fromJSON (juce::JSON::parse (R"({"email": "a@b.c", "associated_studio_name": "S"})"));
            auto copy = original;
            // The write goes through the copy's view into the node both records share, so the
            // original sees it; the studio name below is a plain string of the copy alone.
            copy.participant.email = "new@b.c";
            copy.associatedStudio.name = "Other";
            expectEquals (original.participant.email.get(), juce::String ("new@b.c"));
            expectEquals (original.associatedStudio.name, juce::String ("S"));

            CloudProfile assigned;
            assigned = original;
            // Assigning a record to itself must leave it on the same node.
            assigned = assigned;
            // Comparing two ValueTrees asks whether they refer to the same node, not whether their
            // contents are equal.
            expect (assigned.participant.tree == original.participant.tree);
        }

        beginTest ("the look-up reply: status 200 only, the first element of an array");
        {
            expectEquals (CloudProfile::fromLookupReply (200, R"([{"class": "A"}, {"class": "B"}])").profileClass,
                          juce::String ("A"));
            expectEquals (CloudProfile::fromLookupReply (200, R"({"class": "C"})").profileClass, juce::String ("C"));

            // An empty array still counts as an answer: default fields, but a linked participant.
            const auto emptyArray = CloudProfile::fromLookupReply (200, "[]");
            expect (emptyArray.profileClass.isEmpty() && emptyArray.participant.linked_to_cloud_profile.get());

            // The body here is a valid profile, so an empty class proves that the status alone
            // rules it out. The unlinked participant tells this case from an empty answer.
            const auto failed = CloudProfile::fromLookupReply (404, R"({"class": "C"})");
            expect (failed.profileClass.isEmpty() && ! failed.participant.linked_to_cloud_profile.get());
            // Text that does not parse gives a value that is no object, and so the linked
            // defaults.
            expect (CloudProfile::fromLookupReply (200, "not json").participant.linked_to_cloud_profile.get());
        }
    }
};

// Constructing a UnitTest adds it to JUCE's list of all tests, which is how a runner finds this
// one.
static CloudProfileTest cloudProfileTest;

} // namespace brvn
