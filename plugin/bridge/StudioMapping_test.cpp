/*
 * Checks how studios cross the bridge between the plug-in's state tree and a brvn::Rin, in both
 * directions. The export cases build a tree from the shared fixtures, convert it and read the
 * studio participants by position; the import cases fill a Rin, convert it and look at the entries
 * of the studio group. Some then export the imported tree again, which shows what survives a full
 * trip. Each block builds its own project, so no state passes from one case to the next.
 */
#include "BridgeTestFixtures.h"

namespace
{
using namespace bridgeFixtures;

// Flattens the roles to category/detail strings in list order, without sorting or dropping
// repeats, so one comparison of the joined text catches a wrong order, a missing role and a
// duplicate.
juce::StringArray roleDetails (const brvn::Participant& participant)
{
    juce::StringArray details;
    for (const auto& role : participant.roleList.getObjects())
        details.add (role.category.get() + "/" + role.detail.get());
    return details;
}

/** The studio entries of an import of the document. */
juce::ValueTree importStudios (const brvn::Rin& rin)
{
    return child (rinBridge::convertRinToValueTree (rin, pluginState::createDefaultState()), ids::StudioGroup);
}
} // namespace

class StudioMappingTest final : public juce::UnitTest
{
public:
    StudioMappingTest() : juce::UnitTest ("RIN bridge: studios", "corvina") {}

    void runTest() override
    {
        beginTest ("export: session types from the credits in credit order, then the kept ones, each once");
        {
            auto root = pluginState::createDefaultState();
            auto studios = child (root, ids::StudioGroup);
            // The second argument is the studio id by which addRoles below ties credit roles to
            // this entry.
            auto entry = makeStudioEntry ("Sunset Sound", "s1");
            // Two of the three kept sessions also occur in the credits below. Mixing and
            // Pre-Production must therefore come out once, at their credit's place, and only
            // Mastering is left to follow at the end.
            for (auto* detail : { "Mastering", "Mixing", "Pre-Production" })
            {
                juce::ValueTree kept (ids::Role);
                kept.setProperty (ids::category, "Studio", nullptr);
                kept.setProperty (ids::detail, detail, nullptr);
                child (entry, ids::RIN_Unused_Sessions).appendChild (kept, nullptr);
            }
            studios.appendChild (entry, nullptr);
            studios.appendChild (makeStudioEntry ("Quiet Room", "s2"), nullptr);

            auto credits = child (root, ids::CreditGroup);
            auto first = makeCredit ("A");
            // The hyphen of Live-Performance is expected to come out as a space while the one in
            // Pre-Production stays, so the export cannot simply replace hyphens everywhere.
            addRoles (first, "s1", "Live-Performance", { "Guitar" });
            addRoles (first, "s1", "Pre-Production", { "Producer" });
            auto second = makeCredit ("B");
            addRoles (second, "s1", "Mixing", { "Engineer" });
            // Differs from the session above by case alone and is expected as one of its own, so
            // duplicates are judged with case.
            addRoles (second, "s1", "mixing", { "Assistant" });
            addRoles (second, "s1", "NONE", { "Bass" });
            // An id that merely begins like s2 must not match it: Quiet Room is expected to end up
            // without roles.
            addRoles (second, "s2-other", "Overdub", { "Keys" });
            // A role group without a studio id names no studio that has one.
            auto loose = makeCredit ("C");
            auto looseRoles = juce::ValueTree (ids::StudioRolesComponent);
            juce::ValueTree looseList (ids::RolesList);
            looseList.appendChild (juce::ValueTree ("Demo").setProperty ("role0", "Singer", nullptr), nullptr);
            looseRoles.appendChild (looseList, nullptr);
            child (loose, ids::RolesComponent).appendChild (looseRoles, nullptr);
            credits.appendChild (first, nullptr);
            credits.appendChild (second, nullptr);
            credits.appendChild (loose, nullptr);

            const auto rin = rinBridge::convertValueTreeToRin (root);
            // Studios are expected at the front of the participant list in the order of their
            // entries, so child 0 is Sunset Sound and child 1 is Quiet Room.
            const brvn::Participant sunset (rin.participantList.tree.getChild (0), nullptr);
            expectEquals (roleDetails (sunset).joinIntoString (","),
                          juce::String ("Studio/Live Performance,Studio/Pre-Production,Studio/Mixing,Studio/mixing,"
                                        "Studio/NONE,Studio/Mastering"));
            for (const auto& role : sunset.roleList.getObjects())
                expect (role.studioRef.name.get().isEmpty() && role.studioRef.order_index.get().isEmpty());

            // Nothing filed under it and nothing kept: a studio without roles.
            const brvn::Participant quiet (rin.participantList.tree.getChild (1), nullptr);
            expectEquals (quiet.name.get(), juce::String ("Quiet Room"));
            expectEquals (quiet.roleList.size(), 0);
            // Numbers count from one, and an entry without roles still takes its number.
            expectEquals (quiet.order_index.get(), juce::String ("2"));
        }

        beginTest ("export: the entry's party data, flags by their truth value");
        {
            auto root = makeFullProject();
            const auto rin = rinBridge::convertValueTreeToRin (root);
            const brvn::Participant sunset (rin.participantList.tree.getChild (0), nullptr);

            expectEquals (sunset.country.get(), juce::String ("United States of America"));
            // The fixture text names the studio and the property, so a value written to the wrong
            // field shows up. The two sides differ in name here: postal_code in the tree,
            // post_code in the participant.
            expectEquals (sunset.post_code.get(), juce::String ("sunset:postal_code"));
            expectEquals (sunset.is_featured.get(), juce::String ("sunset:is_featured"));
            expectEquals (sunset.reference_id.get(), juce::String ("sunset:reference_id"));
            // The two flags hold opposite values, so an export that swapped them or wrote a
            // constant would fail.
            expect (sunset.linked_to_cloud_profile.get() && ! sunset.is_union_member.get());
            expectEquals (sunset.id.get(), (juce::int64) -1);
            expect (sunset.is_credited.get().isEmpty() && sunset.rights_organization.get().isEmpty());
        }

        beginTest ("import: a studio keeps its roles as unused sessions only when nothing refers to it");
        {
            // One import of a studio with two roles and a credited person with one.
            // studioOrderIndex is the studio's own number, creditReference the studio number in
            // the person's role, and kept tells whether both studio roles should reappear under
            // the entry.
            struct Case
            {
                const char* label;
                const char* studioOrderIndex;
                const char* creditReference;
                bool kept;
            };

            const Case cases[] = {
                { "referred to by a credit", "1", "1", false },
                { "not referred to", "1", "7", true },
                { "referred to by nothing at all", "1", "", true },
                // An empty order_index names nothing, even though the credit's role names no studio either.
                { "empty order index, unlinked roles elsewhere", "", "", true },
            };

            for (const auto& c : cases)
            {
                brvn::Rin rin (nullptr);
                addParticipant (rin,
                                "Sunset Sound",
                                c.studioOrderIndex,
                                { { "Studio", "Mixing", "", "", "" }, { "Performer", "Tracking Room", "", "", "" } });
                addParticipant (rin, "Ann", "2", { { "Performer", "Guitar", "", c.creditReference, "" } });

                const auto kept = child (importStudios (rin).getChild (0), ids::RIN_Unused_Sessions);
                // The rule is all or nothing: one reference from Ann's Guitar role drops both
                // studio roles, although neither of them mentions a guitar.
                expectEquals (kept.getNumChildren(), c.kept ? 2 : 0, c.label);

                if (c.kept)
                {
                    // Roles of other categories are kept too, and come back as studio sessions.
                    expectEquals (kept.getChild (1)[ids::category].toString(), juce::String ("Performer"));
                    // No credit refers to the studio here, so the kept sessions are the only
                    // source of its roles on export, and Performer/Tracking Room turns into
                    // Studio/Tracking Room.
                    auto root = pluginState::createDefaultState();
                    rinBridge::convertRinToValueTreeAndReplace (root, rin);
                    const brvn::Participant studio (
                        rinBridge::convertValueTreeToRin (root).participantList.tree.getChild (0), nullptr);
                    expectEquals (roleDetails (studio).joinIntoString (","),
                                  juce::String ("Studio/Mixing,Studio/Tracking Room"));
                }
            }
        }

        beginTest ("import: the entry's layout, fresh ids, no merging by name");
        {
            brvn::Rin rin (nullptr);
            auto studio = addParticipant (rin, "Sunset Sound", "1", { { "Studio", "Mixing", "", "", "" } });
            studio.linked_to_cloud_profile = true;
            studio.post_code = "90028";
            studio.notes = "not kept";
            // Shares its name with the first studio, so an import that merged by name would give
            // three entries instead of four.
            addParticipant (rin, "Sunset Sound", "2", { { "Studio", "Mastering", "", "", "" } });
            addParticipant (rin, "", "3", { { "Studio", "Demo", "", "", "" } });

            const auto first = importStudios (rin);
            expectEquals (first.getNumChildren(), 4); // three studios and the blank entry
            const auto entry = first.getChild (0);
            // The joined names pin the order of the properties as well as the set, so adding or
            // moving a property in the entry means changing this list too.
            expectEquals (
                propertyNames (entry).joinIntoString (","),
                juce::String ("studioName,studioId,countryOfStudio,legal_name,other_aliases,ipn,isni,address1,"
                              "address2,email,phone,city,state,postal_code,ipi_cae,is_featured,manager,attorney,"
                              "birth_date,apple_artist_id,linked_to_cloud_profile,cloud_profile_type,"
                              "is_union_member,ssn,hashid,reference_id"));
            expectEquals (entry[ids::postal_code].toString(), juce::String ("90028"));
            // A var holding text or a number can also convert to true, so the type is checked
            // apart from the value.
            expect (entry[ids::linked_to_cloud_profile].isBool() && (bool) entry[ids::linked_to_cloud_profile]);
            expect (entry[ids::is_union_member].isBool() && ! (bool) entry[ids::is_union_member]);
            expect (! entry.hasProperty (ids::notes));

            // Collects the distinct ids of two imports of the same Rin. With 4 entries each, the
            // size reaches 8 only if no id repeats within an import or between them.
            juce::StringArray studioIds;
            for (const auto& e : first)
                studioIds.addIfNotAlreadyThere (e[ids::studioId].toString());
            for (const auto& e : importStudios (rin))
                studioIds.addIfNotAlreadyThere (e[ids::studioId].toString());
            expectEquals (studioIds.size(), 8, "every entry of every import gets its own id");

            // The unnamed studio becomes an unnamed entry, which the next export drops with the blank one.
            auto root = pluginState::createDefaultState();
            rinBridge::convertRinToValueTreeAndReplace (root, rin);
            expectEquals (participantSummary (rinBridge::convertValueTreeToRin (root)),
                          juce::String ("Sunset Sound:1,Sunset Sound:2"));
        }
    }
};

// The juce::UnitTest constructor adds the object to the global list of tests, so this static
// instance is what lets a runner find the class.
static StudioMappingTest studioMappingTest;
