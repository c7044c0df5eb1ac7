/*
 * Checks the participant record: its default tree, binding, copying, sorting, setters, role-based
 * queries, identity comparison, address text and copyFrom(). Most blocks change a record through
 * its cached members or setters and then inspect the underlying tree, or the other way round.
 * Table-driven blocks pass a label to expect() where a failing row would be hard to tell apart.
 * The blocks share no records or undo managers.
 */
#include <brvn_rin/testing/brvn_ModelTestSupport.h>

namespace brvn::tests
{
class ParticipantTests final : public juce::UnitTest
{
public:
    ParticipantTests() : juce::UnitTest ("Participant record, queries and edits", "brvn_rin") {}

    // Builds a participant node whose role list holds exactly the given role. It starts from
    // createDefault (false), since with true an empty default role would already be in the list.
    // The temporary role record is gone after the statement, but its reference-counted node lives
    // on in the list.
    static juce::ValueTree participantWithRole (const juce::String& category, const juce::String& detail)
    {
        auto node = Participant::createDefault (false);
        node.getChildWithName ("ROLE_LIST").appendChild (ParticipantRole (category, detail).tree, nullptr);
        return node;
    }

    void runTest() override
    {
        using namespace modelTest;

        beginTest ("the default participant tree: 32 properties in order, then the two lists");
        {
#if BRVN_CORVINA_BUILD
            // With BRVN_CORVINA_BUILD set, both flags of a new participant start as empty texts.
            const juce::String credited, featured;
#else
            // In other builds they start as the texts "Yes" and "No", which is why the type string
            // below shows them as "s" and not as booleans.
            const juce::String credited ("Yes"), featured ("No");
#endif

            // The argument may affect only the contents of the two lists; the properties must be
            // the same in both passes.
            for (const bool withEntries : { false, true })
            {
                const auto node = Participant::createDefault (withEntries);
                expect (node.hasType ("PARTICIPANT"));
                expectEquals (describeProperties (node),
                              juce::String ("id:i,order_index:s,name:s,legal_name:s,other_aliases:s,ipn:s,isni:s,"
                                            "address1:s,address2:s,city:s,state:s,post_code:s,country:s,"
                                            "rights_organization:s,participation_date:s,country_of_performance:s,"
                                            "email:s,phone:s,ipi_cae:s,manager:s,attorney:s,notes:s,birth_date:s,"
                                            "apple_artist_id:s,ssn:s,is_credited:s,is_featured:s,"
                                            "linked_to_cloud_profile:b,cloud_profile_type:s,is_union_member:b,"
                                            "hashid:s,reference_id:s"));
                expectEquals ((int) node["id"], -1);
                expectEquals (node["is_credited"].toString(), credited);
                expectEquals (node["is_featured"].toString(), featured);
                // The joined text is empty only if both properties are.
                expectEquals (node["name"].toString() + node["reference_id"].toString(), juce::String());
                expectEquals (describeChildren (node), juce::String ("ROLE_LIST,PUBLISHER_REF_LIST"));

                const auto roles = node.getChild (0);
                const auto publishers = node.getChild (1);
                // A sum of 2 alone would also allow two entries in one list and none in the other;
                // the two child checks below rule that out.
                expectEquals (roles.getNumChildren() + publishers.getNumChildren(), withEntries ? 2 : 0);

                if (withEntries)
                {
                    expect (roles.getChild (0).isEquivalentTo (ParticipantRole::createDefault()));
                    expect (publishers.getChild (0).isEquivalentTo (ParticipantPublisherRef::createDefault()));
                }
            }

            juce::UndoManager undo;
            Participant participant (&undo, true);
            // A default node already has both lists, so binding it appends nothing and the undo
            // history stays empty.
            expect (! undo.canUndo());
            expect (participant.id.get() == -1);
            expectEquals (participant.roleList.getObjects().size(), 1);
        }

        beginTest ("binding a node with only a name reads defaults and appends both lists, undoably");
        {
            // Runs once with and once without an undo manager: the lists must be appended either
            // way, but recorded only in the first case.
            for (const bool withUndo : { false, true })
            {
                juce::UndoManager undo;
                juce::ValueTree node ("PARTICIPANT");
                node.setProperty ("name", "Ada", nullptr);
                Participant participant (node, withUndo ? &undo : nullptr);

                expectEquals (participant.name.get(), juce::String ("Ada"));
                // A missing "id" reads as 0, unlike the -1 that a default node stores.
                expect (participant.id.get() == 0);
                expectEquals (participant.is_credited.get() + participant.is_featured.get(), juce::String());
                expect (! participant.linked_to_cloud_profile.get() && ! participant.is_union_member.get());
                // Reading the fallbacks above must not write them into the node, so "name" remains
                // its only property.
                expectEquals (node.getNumProperties(), 1);
                expectEquals (describeChildren (node), juce::String ("ROLE_LIST,PUBLISHER_REF_LIST"));
                // The list members must view the very nodes that were appended, otherwise edits
                // through them would miss the participant's tree.
                expect (participant.roleList.tree == node.getChild (0)
                        && participant.publisherRefList.tree == node.getChild (1));
                expect (undo.canUndo() == withUndo);

                if (withUndo)
                {
                    // No new transaction is started between the two appends, so a single undo
                    // removes both lists.
                    undo.undo();
                    expectEquals (node.getNumChildren(), 0);
                }
            }

            juce::ValueTree textId ("PARTICIPANT");
            textId.setProperty ("id", "42", nullptr);
            // A numeric text is converted when read through the 64-bit cached value, so ids stored
            // as strings still work.
            expect (Participant (textId, nullptr).id.get() == 42);
        }

        beginTest ("copies share the node, a moved-from record and a record over no node view nothing");
        {
            Participant participant (nullptr);
            Participant copy (participant);
            // The write goes to the node that both records view, so the original sees it without
            // being rebound.
            copy.legal_name = "Ada Lovelace";
            expectEquals (participant.legal_name.get(), juce::String ("Ada Lovelace"));

            Participant moved (std::move (copy));
            // Moving hands the node over, so `copy` must end up with an invalid tree while the
            // original still shares the node with `moved`.
            expect (moved.tree == participant.tree && ! copy.tree.isValid());

            // With no node behind it, the record must still answer every call below: texts read
            // empty, the id 0, both lists empty and the kind queries false.
            Participant nothing (juce::ValueTree(), nullptr);
            expect (nothing.id.get() == 0 && nothing.name.get().isEmpty() && ! nothing.is_union_member.get());
            expect (nothing.roleList.getObjects().isEmpty() && nothing.publisherRefList.getObjects().isEmpty());
            expect (! nothing.isStudio() && ! nothing.isPublisher() && ! nothing.isPerformer());
        }

        beginTest ("assignment re-points the record; its lists keep the undo manager it was built with");
        {
            juce::UndoManager first, second;
            Participant target (&first);
            Participant source (&second);
            target = source;

            // The record itself takes both the node and the undo manager of the source.
            expect (target.tree == source.tree && target.undoManager == &second);
            expect (target.roleList.tree == source.tree.getChild (0));
            // Unlike the record, its two list members stay with the manager given at construction,
            // although they now view the source's lists. After such an assignment two managers are
            // in play, so code that edits the lists must not assume the record's one.
            expect (target.roleList.undoManager == &first && target.publisherRefList.undoManager == &first);
        }

        beginTest ("sorting by order index compares the leading integers");
        {
            juce::Array<Participant> participants;
            // As text "10" would sort before "2"; as integers the keys are 10, 2, 1, 0 and 0.
            for (auto* index : { "10", "2", "1", "", "x7" })
            {
                Participant participant (nullptr);
                participant.order_index = index;
                // The array stores a copy of the record, and the node stays alive through it after
                // the local record goes out of scope.
                participants.add (participant);
            }

            Participant::OrderIndexComparator comparator;
            participants.sort (comparator);

            juce::StringArray order;
            for (const auto& participant : participants)
                order.add (participant.order_index.get());

            // "" and "x7" both count as 0; their relative order is not defined.
            expect (order[0].getIntValue() == 0 && order[1].getIntValue() == 0);
            // Skips the two entries that count as 0 and compares the remaining three, whose order
            // is fully determined.
            expectEquals (juce::StringArray (order.begin() + 2, 3).joinIntoString (","), juce::String ("1,2,10"));
        }

        beginTest ("setters write a new text, or an empty text into a missing property, and nothing else");
        {
            juce::UndoManager undo;
            Participant participant (juce::ValueTree ("PARTICIPANT"), &undo);
            // Binding the bare node appended two lists through `undo`; they are dropped from the
            // history so that canUndo() reflects the setter alone.
            undo.clearUndoHistory();

            participant.setName ("");
            // The name already reads as "", yet the setter writes because the property does not
            // exist.
            expect (participant.tree.hasProperty ("name") && undo.canUndo());
            undo.clearUndoHistory();
            participant.setName ("");
            // Now that "" is stored, setting it again must leave no undo step.
            expect (! undo.canUndo());

            // Each value is different, so a setter that wrote to a neighbouring property, such as
            // the other address line, would show up in the joined text.
            participant.setIsni ("0000000121032683");
            participant.setAddress ("1 Main St");
            participant.setSecondAddress ("Suite 2");
            participant.setCity ("Austin");
            participant.setState ("TX");
            participant.setPostCode ("78701");
            participant.setCountry ("US");
            participant.setEmail ("ada@example.com");
            expectEquals (juce::StringArray { participant.tree["isni"].toString(),
                                              participant.tree["address1"].toString(),
                                              participant.tree["address2"].toString(),
                                              participant.tree["city"].toString(),
                                              participant.tree["state"].toString(),
                                              participant.tree["post_code"].toString(),
                                              participant.tree["country"].toString(),
                                              participant.tree["email"].toString() }
                              .joinIntoString ("|"),
                          juce::String ("0000000121032683|1 Main St|Suite 2|Austin|TX|78701|US|ada@example.com"));
        }

        beginTest ("kinds follow the roles: studio, organisation, songwriter, publisher, performer");
        {
            struct Case
            {
                const char* category;
                const char* detail;
                bool studio, organization, songwriter, publisher, performer;
            };
            // Matching is exact and case-sensitive: "studio" and "publishing company" lose the
            // kind that their capitalised forms give. Kinds can overlap, as a "Studio" role also
            // makes an organisation. "Publishing Company" makes a publisher under either category
            // shown, but an organisation only under "Organization".
            const Case cases[] = {
                { "Studio", "Mixing", true, true, false, false, false },
                { "Organization", "Distribution Company", false, true, false, false, false },
                { "studio", "Mixing", false, false, false, false, false },
                { "Contributor", "Composer", false, false, true, false, false },
                { "Contributor", "Songwriter", false, false, true, false, false },
                { "Contributor", "Lyricist", false, false, true, false, false },
                { "Contributor", "Arranger", false, false, false, false, false },
                { "Organization", "Publishing Company", false, true, false, true, false },
                { "Contributor", "Publishing Company", false, false, false, true, false },
                { "Organization", "publishing company", false, true, false, false, false },
                { "Voice", "Lead Vocals", false, false, false, false, true },
                { "Wind Instrument", "Flute", false, false, false, false, true },
                { "Engineer", "Mixing Engineer", false, false, false, false, false },
                { "Production", "Producer", false, false, false, false, false },
            };

            for (const auto& c : cases)
            {
                const Participant participant (participantWithRole (c.category, c.detail), nullptr);
                const auto label = juce::String (c.category) + " / " + c.detail;
                expect (participant.isStudio() == c.studio, label);
                expect (participant.isOrganization() == c.organization, label);
                expect (participant.isSongwriter() == c.songwriter, label);
                expect (participant.isPublisher() == c.publisher, label);
                // For these single-role participants the argument must make no difference, so both
                // values are compared with the same expectation.
                expect (participant.isPerformer (false) == c.performer && participant.isPerformer (true) == c.performer,
                        label);
            }

            // Built without list entries, so this covers the queries over an empty role list, and
            // isPerformer() with its default argument.
            const Participant noRoles (nullptr);
            expect (! noRoles.isStudio() && ! noRoles.isOrganization() && ! noRoles.isSongwriter()
                    && ! noRoles.isPublisher() && ! noRoles.isPerformer());
        }

        beginTest ("the same person: equal names and no conflicting legal name, ISNI or IPN");
        {
            struct Case
            {
                const char* nameA;
                const char* legalA;
                const char* isniA;
                const char* nameB;
                const char* legalB;
                const char* isniB;
                bool same;
            };
            // An empty legal name or ISNI conflicts with nothing: in the first row only one side
            // has a legal name, and the two still match. Two filled values that differ do
            // conflict, as "1111" and "2222" show. Names must be equal including case, and two
            // empty names count as equal.
            const Case cases[] = {
                { "Ada", "", "", "Ada", "Ada Lovelace", "", true },
                { "Ada", "", "1111", "Ada", "", "2222", false },
                { "Ada", "", "1111", "Ada", "", "1111", true },
                { "Ada", "", "", "ada", "", "", false },
                { "", "", "", "", "", "", true },
                { "Ada", "A. L.", "", "Ada", "Ada Lovelace", "", false },
            };

            for (const auto& c : cases)
            {
                Participant a (nullptr), b (nullptr);
                a.name = c.nameA;
                a.legal_name = c.legalA;
                a.isni = c.isniA;
                b.name = c.nameB;
                b.legal_name = c.legalB;
                b.isni = c.isniB;
                expect (a.refersToSamePersonAs (b) == c.same, juce::String (c.nameA) + "/" + c.nameB);
            }

            // Both names are "" and so equal, which leaves the differing IPNs as the only reason
            // for the mismatch.
            Participant a (nullptr), b (nullptr);
            a.ipn = "1";
            b.ipn = "2";
            expect (! a.refersToSamePersonAs (b));
        }

        beginTest ("the single-line address puts each separator only before its part");
        {
            struct Case
            {
                const char* address1;
                const char* address2;
                const char* city;
                const char* state;
                const char* postCode;
                const char* expected;
            };
            // The separators are " - " before the second line, ", " before city and state, and a
            // space before the post code. Each depends only on its own part being non-empty, so
            // the second row gives "" + ", Austin" + " 78701" and keeps its leading comma. A
            // single space is not empty, so the last row ends in " - " plus that space.
            const Case cases[] = {
                { "1 Main St", "Suite 2", "Austin", "TX", "78701", "1 Main St - Suite 2, Austin, TX 78701" },
                { "", "", "Austin", "", "78701", ", Austin 78701" },
                { "", "Suite 2", "", "", "", " - Suite 2" },
                { "", "", "", "", "", "" },
                { "1 Main St", " ", "", "", "", "1 Main St -  " },
            };

            for (const auto& c : cases)
            {
                Participant participant (nullptr);
                participant.address1 = c.address1;
                participant.address2 = c.address2;
                participant.city = c.city;
                participant.state = c.state;
                participant.post_code = c.postCode;
                // Set in every row but expected in no result: the country is not part of the
                // single-line address.
                participant.country = "US";
                expectEquals (participant.getSingleLineAddress(), juce::String (c.expected));
            }
        }

        beginTest ("copyFrom copies every property and both lists; the flag refills empty lists");
        {
            for (const bool addDefaults : { false, true })
            {
                Participant source (nullptr);
                source.id = 77;
                source.name = "Source";
                // A property with no cached member, which shows that copyFrom() has to work on the
                // tree's properties and not on the bound members.
                source.tree.setProperty ("extra", 1, nullptr);

                // The target starts with one role and one publisher while the source's lists are
                // empty, so the copy has to remove entries as well.
                Participant target (participantWithRole ("Voice", "Lead Vocals"), nullptr);
                target.publisherRefList.tree.appendChild (ParticipantPublisherRef ("1", "P", "100").tree, nullptr);
                // Leaves the target with 31 properties against the source's 33 (32 defaults plus
                // "extra"), so copying must add missing ones and not just update those present.
                target.tree.removeProperty ("email", nullptr);
                // Remembers the list node to show later that copyFrom() refills it in place; a
                // replaced node could leave the list member viewing a detached one.
                const auto roleListNode = target.roleList.tree;

                target.copyFrom (source, addDefaults);

                // Equal counts exclude leftovers in the target; the loop then compares each value
                // by name.
                expect (target.tree.getNumProperties() == source.tree.getNumProperties());
                for (int i = 0; i < source.tree.getNumProperties(); ++i)
                {
                    const auto property = source.tree.getPropertyName (i);
                    expect (target.tree[property] == source.tree[property], property.toString());
                }

                expect (target.id.get() == 77 && target.name.get() == "Source");
                expect (target.roleList.tree == roleListNode);
                // The source has no entries, so the result is an empty list, or one default entry
                // when the flag asks for it.
                expectEquals (target.roleList.tree.getNumChildren(), addDefaults ? 1 : 0);
                expectEquals (target.publisherRefList.tree.getNumChildren(), addDefaults ? 1 : 0);

                if (addDefaults)
                {
                    expect (target.roleList.tree.getChild (0).isEquivalentTo (ParticipantRole::createDefault()));
                    expect (target.publisherRefList.tree.getChild (0).isEquivalentTo (
                        ParticipantPublisherRef::createDefault()));
                }
            }

            Participant withRoles (participantWithRole ("Studio", "Mixing"), nullptr);
            withRoles.publisherRefList.tree.appendChild (ParticipantPublisherRef ("2", "Q", "50").tree, nullptr);
            Participant target (nullptr);
            target.copyFrom (withRoles, true);
            // The flag is true here too, but the copied role already fills the list, so no default
            // is added and the count is 1, not 2.
            expectEquals (target.roleList.tree.getNumChildren(), 1);
            // Comparing trees with != tests node identity, while isEquivalentTo() compares
            // contents: the role must be a duplicate, since a node can have only one parent and
            // the source must keep its own.
            expect (target.roleList.tree.getChild (0) != withRoles.roleList.tree.getChild (0));
            expect (target.roleList.tree.getChild (0).isEquivalentTo (withRoles.roleList.tree.getChild (0)));
            // The query must work on the copied role at once, with no rebinding by the caller.
            expect (target.isStudio());
        }

        beginTest ("copyFrom onto a record of the same node keeps its roles and publishers");
        {
            Participant participant (participantWithRole ("Studio", "Mixing"), nullptr);
            participant.publisherRefList.tree.appendChild (ParticipantPublisherRef ("1", "P", "100").tree, nullptr);
            // A second record over the same node, so source and target lists are identical.
            // Clearing the target's lists before reading the source would lose the entries, and
            // the flag would then put defaults in their place.
            const Participant sameNode (participant.tree, nullptr);
            // A deep copy is needed as the reference; another handle to the same node would change
            // along with it and always compare equal.
            const auto before = participant.tree.createCopy();

            participant.copyFrom (sameNode, true);
            expect (participant.tree.isEquivalentTo (before));
        }
    }
};

// Registers the tests with JUCE: constructing a juce::UnitTest adds it to the global list that a
// runner goes through.
static ParticipantTests participantTests;
} // namespace brvn::tests
