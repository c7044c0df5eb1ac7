/*
 * Checks the credit conversion in both directions, mostly by flattening results to text and
 * comparing them with literals. Export cases build a project tree with the fixture helpers,
 * convert it to a document and read participants back by position; import cases build a document
 * and inspect the resulting tree. Two cases make a round trip, one starting from a document and
 * one from a project, to pin down what survives. Each case builds its own data, but the positions
 * it reads rely on studios and publishers being exported ahead of credits.
 */
#include "BridgeTestFixtures.h"

namespace
{
using namespace bridgeFixtures;

/** "detail@name#order_index(role)" for each role of the participant. */
juce::String rolesText (const brvn::Participant& participant)
{
    // A role without a studio reference reads as "Drums@#()", so a lost or unexpected link shows
    // up in the comparison.
    juce::StringArray items;
    for (const auto& role : participant.roleList.getObjects())
        items.add (role.detail.get() + "@" + role.studioRef.name.get() + "#" + role.studioRef.order_index.get() + "("
                   + role.studioRef.role.get() + ")");
    return items.joinIntoString (",");
}

// Starts from a fresh default state on each call, so nothing from an earlier import can show up in
// the result.
juce::ValueTree importProject (const brvn::Rin& rin)
{
    return rinBridge::convertRinToValueTree (rin, pluginState::createDefaultState());
}

/** The credit's role groups as "studio name/group type=role0|role1", in tree order. */
juce::String roleGroupsText (const juce::ValueTree& project, const juce::ValueTree& credit)
{
    // Walks the same path as the export, from studioId to studio entry to name, so a wrong id
    // shows up as a wrong name in the text.
    juce::StringArray items;
    const auto studios = child (project, ids::StudioGroup);

    for (const auto& studioRoles : child (credit, ids::RolesComponent))
    {
        const auto entry = studios.getChildWithProperty (ids::studioId, studioRoles[ids::studioId]);
        // Keeps two cases apart: "?" means that no studio entry has this id, while an empty name
        // means that the entry exists but is blank.
        const auto studioName = entry.isValid() ? entry[ids::studioName].toString() : juce::String ("?");

        for (const auto& group : child (studioRoles, ids::RolesList))
        {
            juce::StringArray texts;
            // Reads by index and not by whatever names are present, so a gap in the numbering
            // would show as an empty text between two bars.
            for (int i = 0; i < group.getNumProperties(); ++i)
                texts.add (group["role" + juce::String (i)].toString());
            items.add (studioName + "/" + group.getType().toString() + "=" + texts.joinIntoString ("|"));
        }
    }

    return items.joinIntoString (",");
}
} // namespace

// One run covers export, import and the round trips. The helpers above turn trees into strings,
// which lets a single comparison check content, grouping and order together.
class CreditMappingTest final : public juce::UnitTest
{
public:
    CreditMappingTest() : juce::UnitTest ("RIN bridge: credits", "corvina") {}

    void runTest() override
    {
        beginTest ("export: every role of every group, with the studio found through its entry");
        {
            auto root = pluginState::createDefaultState();
            auto studios = child (root, ids::StudioGroup);
            // Three entries cover the lookups that can go differently: a plain name, an empty
            // name, and a second entry with the first one's name but its own id.
            studios.appendChild (makeStudioEntry ("Sunset Sound", "s1"), nullptr);
            studios.appendChild (makeStudioEntry ("", "s-unnamed"), nullptr);
            studios.appendChild (makeStudioEntry ("Sunset Sound", "s-twin"), nullptr);
            child (root, ids::PublisherGroup).appendChild (makePublisherEntry ("North Star Music"), nullptr);

            auto credit = makeCredit ("Ann");
            // Group types are node names in the tree's spelling. "Live-Performance" must come out
            // with a space while "Pre-Production" keeps its hyphen, so the mapping cannot be a
            // blanket replacement of hyphens.
            addRoles (credit, "s1", "Live-Performance", { "Guitar", "Vocals", "Piano" });
            addRoles (credit, "s1", "Pre-Production", { "Producer" });
            // A group with no roles must leave no trace in the export.
            addRoles (credit, "s1", "Demo", {});
            addRoles (credit, "s-twin", "NONE", { "Bass" });
            addRoles (credit, "s-unnamed", "Mixing", { "Engineer" });
            // An id that no studio entry has: the role text must survive, without a studio
            // reference.
            addRoles (credit, "no-such-studio", "Mixing", { "Drums" });
            child (root, ids::CreditGroup).appendChild (credit, nullptr);
            child (root, ids::CreditGroup).appendChild (makeCredit (""), nullptr);

            // Participants are numbered from 1 across all kinds: studios, then publishers, then
            // credits. The unnamed studio gets no participant, which is why Ann is number 4.
            const auto rin = rinBridge::convertValueTreeToRin (root);
            // Two studios of one name both point at the first; an unnamed credit still counts.
            expectEquals (participantSummary (rin),
                          juce::String ("Sunset Sound:1,Sunset Sound:2,North Star Music:3,Ann:4,:5"));

            // Tree children count from 0, so the participant numbered 4 is child 3.
            const brvn::Participant ann (rin.participantList.tree.getChild (3), nullptr);
            expectEquals (
                rolesText (ann),
                juce::String ("Guitar@Sunset Sound#1(Live Performance),Vocals@Sunset Sound#1(Live Performance),"
                              "Piano@Sunset Sound#1(Live Performance),"
                              "Producer@Sunset Sound#1(Pre-Production),Bass@Sunset Sound#1(NONE),"
                              "Engineer@#(),Drums@#()"));
            // The plug-in has no category for a role, so the export leaves it empty, and the
            // reference's id keeps the value -1.
            for (const auto& role : ann.roleList.getObjects())
                expect (role.category.get().isEmpty() && role.studioRef.id.get() == -1);

            const brvn::Participant unnamed (rin.participantList.tree.getChild (4), nullptr);
            expectEquals (unnamed.roleList.size(), 0);
        }

        beginTest ("export: publisher references carry the publisher's order index and the share, not the society");
        {
            auto root = makeFullProject();
            auto ann = child (root, ids::CreditGroup).getChild (0);
            // This publisher is added to the credit but not to the project's publisher list, so it
            // has no participant. The export has to skip it, which leaves the two references
            // counted below.
            addPublisher (ann, "Unlisted Songs", "PRS", "10");
            const auto rin = rinBridge::convertValueTreeToRin (root);

            // Five participants come ahead of the credits in this project, the publishers at
            // children 3 and 4, so the first credit is child 5.
            const brvn::Participant exported (rin.participantList.tree.getChild (5), nullptr);
            expectEquals (exported.name.get(), juce::String ("Ann Lee"));
            expectEquals (exported.publisherRefList.size(), 2);

            const auto references = exported.publisherRefList.getObjects();
            expectEquals (references.getReference (0).name.get(), juce::String ("North Star Music"));
            expectEquals (references.getReference (0).order_index.get(), juce::String ("4"));
            expectEquals (references.getReference (0).split.get(), juce::String ("60"));
            // The society does not travel in the reference's role; it goes into the participant's
            // rights_organization, which a later case checks.
            expect (references.getReference (0).role.get().isEmpty());
            expectEquals (references.getReference (1).order_index.get(), juce::String ("5"));

            // The reference points at the publisher participant at that number.
            const brvn::Participant publisher (rin.participantList.tree.getChild (3), nullptr);
            expectEquals (publisher.order_index.get(), references.getReference (0).order_index.get());
            expectEquals (publisher.name.get(), references.getReference (0).name.get());
        }

        beginTest ("export: the credit's texts and flags");
        {
            auto root = makeFullProject();
            auto bo = child (root, ids::CreditGroup).getChild (1);
            // The date is not in year-first form, to show that the export passes it on without
            // reordering its parts.
            child (bo, ids::SongWriterComponent).setProperty (ids::dateOfBirth, "05/01/1990", nullptr);
            // Sets a name that differs from the credit's own, so that reading the wrong component
            // would change the exported name checked below.
            child (bo, ids::EmailComponent).setProperty (ids::name, "ignored", nullptr);

            const auto rin = rinBridge::convertValueTreeToRin (root);
            const brvn::Participant ann (rin.participantList.tree.getChild (5), nullptr);
            const brvn::Participant boHart (rin.participantList.tree.getChild (6), nullptr);

            expectEquals (ann.legal_name.get(), juce::String ("Annabel Lee"));
            expectEquals (ann.is_featured.get(), juce::String ("Yes"));
            // The fixture's values carry the place they were set, so "union:address" shows that
            // address1 came from UnionInfo and not from the credit's own properties.
            expectEquals (ann.address1.get(), juce::String ("union:address"));
            expectEquals (ann.post_code.get(), juce::String ("union:postal"));
            expectEquals (ann.ssn.get(), juce::String ("union:ssn"));
            expectEquals (ann.email.get(), juce::String ("ann@example.com"));
            expectEquals (ann.notes.get(), juce::String ("ann:notes"));
            expect (ann.is_union_member.get() && ann.linked_to_cloud_profile.get());

            // A new credit's empty flags are false; dates go as they stand; the e-mail name is not read.
            expect (! boHart.is_union_member.get() && ! boHart.linked_to_cloud_profile.get());
            expectEquals (boHart.birth_date.get(), juce::String ("05/01/1990"));
            expectEquals (boHart.name.get(), juce::String ("Bo Hart"));
            expectEquals (boHart.id.get(), (juce::int64) -1);
            expect (boHart.is_credited.get().isEmpty() && boHart.country_of_performance.get().isEmpty());
        }

        beginTest ("import: roles grouped by studio in order of first use, then by session type");
        {
            brvn::Rin rin (nullptr);
            // Two studios share a name, at numbers 1 and 3, so a role that refers to number 3
            // shows whether the import goes by name or by number.
            addParticipant (rin, "Sunset Sound", "1", { { "Studio", "Live Performance", "", "", "" } });
            addParticipant (rin, "Abbey Road", "2", { { "Studio", "Mixing", "", "", "" } });
            addParticipant (rin, "Sunset Sound", "3", { { "Studio", "Mastering", "", "", "" } });
            // Abbey Road is used first although it is second in the document, which separates
            // order of first use from document order. The last three roles cover an empty session
            // type, a role with no studio at all, and a studio that no participant has.
            auto ann = addParticipant (rin,
                                       "Ann",
                                       "4",
                                       { { "Performer", "Guitar", "Abbey Road", "2", "Mixing" },
                                         { "Performer", "Vocals", "Sunset Sound", "1", "Live Performance" },
                                         { "Performer", "Piano", "Abbey Road", "2", "Mixing" },
                                         { "Producer", "Producer", "Abbey Road", "2", "Pre-Production" },
                                         { "Performer", "Bass", "Sunset Sound", "3", "" },
                                         { "Performer", "Drums", "", "", "" },
                                         { "Performer", "Keys", "Nowhere", "9", "Mixing/Mastering" } });
            ann.legal_name = "Annabel";
            ann.is_union_member = true;

            const auto project = importProject (rin);
            // Ann is the fourth participant but the first credit, since the three studios become
            // studio entries and not credits.
            const auto credit = child (project, ids::CreditGroup).getChild (0);
            // Two studios of one name: the roles of both are filed under the first.
            expectEquals (roleGroupsText (project, credit),
                          juce::String ("Abbey Road/Mixing=Guitar|Piano,Abbey Road/Pre-Production=Producer,"
                                        "Sunset Sound/Live-Performance=Vocals,Sunset Sound/NONE=Bass,/NONE=Drums,"
                                        "?/Mixing/Mastering=Keys"));

            // An unnamed studio reference lands at the blank entry, the last one.
            const auto studios = child (project, ids::StudioGroup);
            // The id is looked up in the project and not written as a literal, because the test
            // does not choose it.
            const auto blankId = studios.getChild (studios.getNumChildren() - 1)[ids::studioId].toString();
            expect (child (credit, ids::RolesComponent).getChildWithProperty (ids::studioId, blankId).isValid());
            // Checks the stored type as well: the flag must be a real bool, not text.
            expect (child (credit, ids::RolesComponent).getChild (0)[ids::studioRolesIsReadyToLoad].isBool());

            // The comparison fixes the order of the properties too, so adding or moving a row in
            // the credit's table means changing this list.
            expectEquals (
                propertyNames (credit).joinIntoString (","),
                juce::String ("creditUUID,isReadyToLoad,isBeingModified,isUnion,notes,other_aliases,ipn,isni,"
                              "address2,phone,ipi_cae,manager,attorney,apple_artist_id,linked_to_cloud_profile,"
                              "cloud_profile_type,hashid,reference_id,isCredited,isOrganization,notInRecording"));
            expectEquals (childTypes (credit).joinIntoString (","),
                          juce::String ("EmailComponent,RolesComponent,UnionInfo,SongWriterComponent"));
            expect (credit[ids::isUnion].isBool() && (bool) credit[ids::isUnion]);
            expectEquals (child (credit, ids::EmailComponent)[ids::name].toString(), juce::String ("Ann"));
            expectEquals (child (credit, ids::RolesComponent)[ids::nameLegal].toString(), juce::String ("Annabel"));

            // The next export: the session types come back with their spaces; "NONE" stays.
            auto root = pluginState::createDefaultState();
            // Goes through the replacing variant of the import on an existing state, so that the
            // export below runs on a project changed in place.
            rinBridge::convertRinToValueTreeAndReplace (root, rin);
            const auto again = rinBridge::convertValueTreeToRin (root);
            const brvn::Participant exported (again.participantList.tree.getChild (3), nullptr);
            // The roles come back in group order: Piano now follows Guitar, because both sit in
            // the Mixing group. Bass, which pointed at number 3, now points at number 1, the first
            // studio of that name. Keys has lost its studio and session type, since "Nowhere"
            // matches no studio.
            expectEquals (rolesText (exported),
                          juce::String ("Guitar@Abbey Road#2(Mixing),Piano@Abbey Road#2(Mixing),"
                                        "Producer@Abbey Road#2(Pre-Production),Vocals@Sunset Sound#1(Live Performance),"
                                        "Bass@Sunset Sound#1(NONE),Drums@#(),Keys@#()"));

            // A session type that is no XML name still survives the host project.
            const auto stored = pluginState::fromXml (*pluginState::createXml (root));
            // Compares the whole documents as text, so a change to any part of the export after
            // storing and reloading would be noticed, not just one in the roles.
            expectEquals (documentText (rinBridge::convertValueTreeToRin (stored)), documentText (again));
        }

        beginTest ("import: publisher references become the songwriter's publishers, with the society from the role");
        {
            brvn::Rin rin (nullptr);
            auto ann = addParticipant (rin, "Ann", "1", {});
            for (auto* publisherName : { "North Star Music", "Harbour Songs" })
            {
                // The number 7 belongs to no participant here. The import must manage without it,
                // as it takes the name and the share from the reference itself.
                brvn::ParticipantPublisherRef reference ("7", publisherName, "50");
                // The society is stated on the reference, and the participant has no
                // rights_organization, so the PRO checked below can only come from here.
                reference.role = "ASCAP";
                ann.publisherRefList.tree.appendChild (reference.tree, nullptr);
            }

            // ValueTree handles are reference counted, so the credit stays valid after the
            // temporary project is gone.
            const auto credit = child (importProject (rin), ids::CreditGroup).getChild (0);
            const auto songWriter = child (credit, ids::SongWriterComponent);
            expectEquals (childTypes (songWriter).joinIntoString (","), juce::String ("Publisher0,Publisher1"));
            expectEquals (propertyNames (songWriter.getChild (1)).joinIntoString (","),
                          juce::String ("publisherName,pro,split"));
            expectEquals (songWriter.getChild (1)[ids::publisherName].toString(), juce::String ("Harbour Songs"));
            expectEquals (songWriter.getChild (1)[ids::pro].toString(), juce::String ("ASCAP"));
            expectEquals (songWriter.getChild (1)[ids::split].toString(), juce::String ("50"));
            // A participant without roles still gets its RolesComponent, with no studio nodes in
            // it.
            expectEquals (child (credit, ids::RolesComponent).getNumChildren(), 0);
        }

        beginTest (
            "the publishers' PROs travel as the songwriter's rights societies, one per publisher, and come back");
        {
            auto root = makeFullProject();
            const auto rin = rinBridge::convertValueTreeToRin (root);
            const brvn::Participant exported (rin.participantList.tree.getChild (5), nullptr);
            // Follows the order of the songwriter's publishers. The import matches by position, so
            // a different order would hand the societies to the wrong publishers.
            expectEquals (exported.rights_organization.get(), juce::String ("ASCAP,BMI"));

            // Nothing but the exported document goes into this import, so the PROs read below must
            // have travelled in the joined text.
            const auto back = child (importProject (rin), ids::CreditGroup).getChild (0);
            juce::StringArray pros;
            for (const auto& publisher : child (back, ids::SongWriterComponent))
                pros.add (publisher[ids::pro].toString());
            expectEquals (pros.joinIntoString (","), juce::String ("ASCAP,BMI"));

            // A document with one society for two publishers gives it to both; a count that
            // matches nothing gives none.
            for (const auto& [societies, expected] :
                 { std::pair ("PRS", "PRS,PRS"), std::pair ("PRS, GEMA, SACEM", ",") })
            {
                // The references have no role of their own, so the result depends on the count
                // alone. One society for two publishers is given to both. Three societies for two
                // publishers cannot be matched by position, so both stay empty, and joining two
                // empty strings gives the expected ",".
                brvn::Rin other (nullptr);
                auto ann = addParticipant (other, "Ann", "1", {});
                ann.rights_organization = societies;
                for (auto* publisherName : { "North Star Music", "Harbour Songs" })
                    ann.publisherRefList.tree.appendChild (
                        brvn::ParticipantPublisherRef ("7", publisherName, "50").tree, nullptr);

                juce::StringArray imported;
                for (const auto& publisher :
                     child (child (importProject (other), ids::CreditGroup).getChild (0), ids::SongWriterComponent))
                    imported.add (publisher[ids::pro].toString());
                // The societies text is passed as the failure message, to tell which pair of the
                // loop went wrong.
                expectEquals (imported.joinIntoString (","), juce::String (expected), societies);
            }
        }
    }
};

// Constructing a juce::UnitTest adds it to JUCE's global list of tests, which is how a runner
// finds it; without this object the cases would compile but not run.
static CreditMappingTest creditMappingTest;
