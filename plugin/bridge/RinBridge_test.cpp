/*
 * Tests the conversion between the plug-in's project tree and a RIN document held in memory, with
 * no file involved. The small rules come first (flag texts, session types, participant kinds),
 * then export, then import, and at the end both chained on a full project. A listener put on the
 * root shows whether a conversion touched the tree, and comparing document texts shows whether
 * anything was lost on a round trip. Each test block builds its own trees and documents, so no
 * state passes from one block to the next.
 */
#include "BridgeTestFixtures.h"

namespace
{
using namespace bridgeFixtures;

// Put on a root, it hears changes in the whole tree below it, not just on the root node.
// Properties are kept by name so a test can ask for a particular one, while added and removed
// children are just counted together.
struct ChangeLog final : juce::ValueTree::Listener
{
    juce::StringArray properties;
    int structureChanges = 0;

    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& p) override
    {
        // The node type goes in front because the same property name can occur on several nodes; a
        // change on the root reads "root.loadFromRINRefreshToggle".
        properties.add (node.getType().toString() + "." + p.toString());
    }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { ++structureChanges; }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { ++structureChanges; }
};
} // namespace

class RinBridgeTest final : public juce::UnitTest
{
public:
    RinBridgeTest() : juce::UnitTest ("RIN bridge", "corvina") {}

    void runTest() override
    {
        beginTest ("truth values, flags as texts and session types as node types");
        {
            struct FlagCase
            {
                juce::var value;
                bool truth;
                const char* text;
            };

            // Three outcomes exist for the text: "Yes", "No", and an empty text for a value that
            // was not set, so "not stated" stays apart from "No" although both count as false.
            // Case and outer spaces do not matter (" yes ", "TRUE"), and numbers count by being
            // non-zero, which covers 7 as well as the text "2 things".
            const FlagCase flags[] = {
                { juce::var(), false, "" }, { juce::String(), false, "" }, { true, true, "Yes" },
                { false, false, "No" },     { "1", true, "Yes" },          { "0", false, "No" },
                { " yes ", true, "Yes" },   { "TRUE", true, "Yes" },       { "Yes", true, "Yes" },
                { "No", false, "No" },      { "2 things", true, "Yes" },   { 0, false, "No" },
                { 7, true, "Yes" },
            };

            for (const auto& c : flags)
            {
                // The quoted value is the failure message, so that an empty value still shows up
                // as a pair of quotes.
                expect (rinBridge::isTrue (c.value) == c.truth, c.value.toString().quoted());
                expectEquals (rinBridge::flagToText (c.value), juce::String (c.text), c.value.toString().quoted());
            }

            struct TypeCase
            {
                const char* sessionType;
                const char* groupType;
                const char* backAgain;
            };

            // Group types serve as node names, which cannot hold spaces, so spaces become hyphens.
            // Going back is not a plain reversal: "Pre-Production" keeps its hyphen, but
            // "Mixing-Mastering Day" becomes "Mixing-Mastering-Day" and returns as "Mixing
            // Mastering Day". An empty session type becomes "NONE" and stays "NONE" on the way
            // back.
            const TypeCase types[] = {
                { "Live Performance", "Live-Performance", "Live Performance" },
                { "Pre-Production", "Pre-Production", "Pre-Production" },
                { "Transfers And Safeties", "Transfers-And-Safeties", "Transfers And Safeties" },
                { "", "NONE", "NONE" },
                { "Mixing-Mastering Day", "Mixing-Mastering-Day", "Mixing Mastering Day" },
            };

            for (const auto& c : types)
            {
                expectEquals (rinBridge::sessionTypeToGroupType (c.sessionType), juce::String (c.groupType));
                // Starts from the expected group type, not from the result of the line above, so a
                // failure in one direction does not hide or cause one in the other.
                expectEquals (rinBridge::groupTypeToSessionType (c.groupType), juce::String (c.backAgain));
            }

            const auto a = rinBridge::createUuidText(), b = rinBridge::createUuidText();
            // The length has to be checked as well, since containsOnly also accepts an empty
            // string. 32 lower-case hex digits means no dashes.
            expect (a != b && a.length() == 32 && a.containsOnly ("0123456789abcdef"), a);
        }

        beginTest ("participants are sorted by their first decisive role");
        {
            using Kind = rinBridge::ParticipantKind;

            struct Case
            {
                const char* label;
                // An initializer_list does not own its elements. They live as long as the array
                // below because that array is brace-initialised in place; a Case copied out to
                // outlive it would point at dead storage.
                std::initializer_list<RoleSpec> roles;
                Kind expected;
            };

            // The roles are judged in order and the first one that decides wins: Publishing
            // Company followed by a Studio role gives publisher, the same two swapped give studio.
            // Within a single role the Studio category beats the publisher detail. A participant
            // with no deciding role, or with none at all, falls back to credit.
            const Case cases[] = {
                { "no roles", {}, Kind::credit },
                { "performer", { { "Performer", "Guitar", "", "", "" } }, Kind::credit },
                { "other organisation", { { "Organization", "Record Label", "", "", "" } }, Kind::credit },
                { "studio", { { "Studio", "Mixing", "", "", "" } }, Kind::studio },
                { "publisher under any category",
                  { { "Contributor", "Publishing Company", "", "", "" } },
                  Kind::publisher },
                { "publisher first",
                  { { "Organization", "Publishing Company", "", "", "" }, { "Studio", "Mixing", "", "", "" } },
                  Kind::publisher },
                { "studio first",
                  { { "Studio", "Mixing", "", "", "" }, { "Organization", "Publishing Company", "", "", "" } },
                  Kind::studio },
                { "both in one role", { { "Studio", "Publishing Company", "", "", "" } }, Kind::studio },
                { "case matters", { { "studio", "publishing company", "", "", "" } }, Kind::credit },
            };

            for (const auto& c : cases)
            {
                // A fresh document per case, so participants of earlier cases cannot influence the
                // result.
                brvn::Rin rin (nullptr);
                const auto participant = addParticipant (rin, "P", "1", c.roles);
                expect (rinBridge::getParticipantKind (participant) == c.expected, c.label);
            }
        }

        beginTest ("export: studios, publishers, credits numbered from 1; only reads the tree");
        {
            auto root = makeFullProject();
            // The text comparison and the listener complement each other: the text shows the final
            // state, while the listener would also hear a value that was changed and then put
            // back.
            const auto before = root.toXmlString();
            ChangeLog log;
            root.addListener (&log);

            // The numbers run on across the three groups instead of restarting in each: three
            // studios take 1 to 3, so the first publisher gets 4 and the first credit gets 6.
            const auto rin = rinBridge::convertValueTreeToRin (root);

            // The unnamed studio entry is dropped and leaves no gap.
            expectEquals (participantSummary (rin),
                          juce::String ("Sunset Sound:1,Abbey Road:2,Electric Lady:3,"
                                        "North Star Music:4,Harbour Songs:5,Ann Lee:6,Bo Hart:7"));
            expectEquals (rin.equipmentList.size(), 0);
            // Without an undo manager, later edits to the exported document cannot land in an undo
            // history.
            expect (rin.undoManager == nullptr);
            expectEquals (root.toXmlString(), before);
            expect (log.properties.isEmpty() && log.structureChanges == 0);
            // The tree holds a plain pointer to the listener, and log is destroyed before root, so
            // it has to be taken off first.
            root.removeListener (&log);
        }

        beginTest ("export of a tree with missing groups");
        {
            auto root = makeFullProject();
            root.removeChild (root.getChildWithName (ids::StudioGroup), nullptr);
            root.removeChild (root.getChildWithName (ids::PublisherGroup), nullptr);
            // With no studios or publishers ahead of them, the credits move up: Ann Lee goes from
            // 6 to 1.
            const auto creditsOnly = rinBridge::convertValueTreeToRin (root);
            expectEquals (participantSummary (creditsOnly), juce::String ("Ann Lee:1,Bo Hart:2"));

            // No studio participant, so no role has a studio; no publisher, so no reference.
            const brvn::Participant ann (creditsOnly.participantList.tree.getChild (0), nullptr);
            // The roles themselves stay when their studios are gone; what disappears is the
            // reference to the studio.
            expectEquals (ann.roleList.size(), 4);
            for (const auto& role : ann.roleList.getObjects())
                expect (role.studioRef.name.get().isEmpty() && role.studioRef.order_index.get().isEmpty());
            expectEquals (ann.publisherRefList.size(), 0);

            // A bare root without a single group has to give an empty document rather than fail,
            // so each group may be absent.
            const auto nothing = rinBridge::convertValueTreeToRin (juce::ValueTree (ids::root));
            expectEquals (nothing.participantList.size(), 0);
            expect (nothing.recording.title.get().isEmpty() && nothing.recording.is_explicit.get().isEmpty()
                    && nothing.recording.albumRef.album.album_title.get().isEmpty());
        }

        beginTest ("import replaces the content, keeps the screen and sign-in, ends with the blank studio");
        {
            // One participant of each kind. Cee's role carries the name and number of the first
            // participant, so the import has a studio reference to resolve.
            brvn::Rin rin (nullptr);
            rin.recording.title = "Imported";
            addParticipant (rin, "Studio One", "1", { { "Studio", "Mixing", "", "", "" } });
            addParticipant (rin, "Pub", "2", { { "Organization", "Publishing Company", "", "", "" } });
            addParticipant (rin, "Cee", "3", { { "Performer", "Drums", "Studio One", "1", "Mixing" } });

            auto root = pluginState::createDefaultState();
            root.setProperty (ids::currentComponent, "LyricsComponent", nullptr);
            root.setProperty (ids::isLoggedIn, true, nullptr);
            // Starts as true so that the false expected below must come from the import.
            root.setProperty (ids::hasBeenSent, true, nullptr);
            juce::UndoManager undo;
            undo.beginNewTransaction();
            // Recorded on the CreditGroup that exists before the import. If the import reused this
            // node instead of replacing it, the undo at the end would put the earlier song back
            // over "Imported".
            child (root, ids::CreditGroup).setProperty (ids::song, "Old title", &undo);
            // Copying a ValueTree copies a handle, and == asks whether both handles share one
            // node. The comparison below therefore fails if root is pointed at a new tree, even
            // one with equal content; listeners and screens holding the old root would then be cut
            // off.
            const juce::ValueTree sameRoot = root;

            ChangeLog log;
            root.addListener (&log);

            // The second round imports over an already imported tree. It would show content that
            // piles up, such as a second blank studio, and a refresh signal that works just once.
            for (int round = 0; round < 2; ++round)
            {
                // Cleared so that the second round cannot pass on a notification left over from
                // the first.
                log.properties.clear();
                rinBridge::convertRinToValueTreeAndReplace (root, rin);

                expect (root == sameRoot, "the root stays the same object");
                expectEquals (
                    propertyNames (root).joinIntoString (","),
                    juce::String (
                        "currentComponent,isLoggedIn,hasBeenSent,updatedSinceLastSend,loadFromRINRefreshToggle"));
                expectEquals (root[ids::currentComponent].toString(), juce::String ("LyricsComponent"));
                // The type is checked before the value, because a text such as "1" would also
                // convert to true.
                expect (root[ids::isLoggedIn].isBool() && (bool) root[ids::isLoggedIn]);
                expect (root[ids::hasBeenSent].isBool() && ! (bool) root[ids::hasBeenSent]);
                expect (root[ids::updatedSinceLastSend].isBool() && (bool) root[ids::updatedSinceLastSend]);
                expect (root[ids::loadFromRINRefreshToggle].isBool() && (bool) root[ids::loadFromRINRefreshToggle]);
                // A ValueTree sends no notification when a property is set to the value it already
                // has. After the first round the toggle is already true, so the import must do
                // more than set it to true again to be heard here.
                expect (log.properties.contains ("root.loadFromRINRefreshToggle"), "the screens hear of every import");

                expectEquals (childTypes (root).joinIntoString (","),
                              juce::String ("CreditGroup,EditSongInfoGroup,LyricsGroup,StudioGroup,PublisherGroup"));
                const auto studios = child (root, ids::StudioGroup);
                // "Studio One" plus the blank entry, which comes last and has an empty name but an
                // id of its own.
                expectEquals (studios.getNumChildren(), 2);
                expectEquals (studios.getChild (1)[ids::studioName].toString(), juce::String());
                expectEquals (studios.getChild (1)[ids::studioId].toString().length(), 32);
                expectEquals (child (root, ids::PublisherGroup).getNumChildren(), 1);
                expectEquals (child (root, ids::CreditGroup).getNumChildren(), 1);
            }

            // The staged edit refers to a node that is gone: undoing it leaves the import alone.
            undo.undo();
            expectEquals (child (root, ids::CreditGroup)[ids::song].toString(), juce::String ("Imported"));
            root.removeListener (&log);
        }

        beginTest ("a document without participants gives only the blank studio");
        {
            auto root = makeFullProject();
            // The full project is there to be wiped: the import replaces what it finds and does
            // not merge, even when the document brings nothing.
            rinBridge::convertRinToValueTreeAndReplace (root, brvn::Rin (nullptr));

            expectEquals (child (root, ids::CreditGroup).getNumChildren(), 0);
            expectEquals (child (root, ids::PublisherGroup).getNumChildren(), 0);
            expectEquals (child (root, ids::StudioGroup).getNumChildren(), 1);

            // ... which the next export drops again.
            expectEquals (rinBridge::convertValueTreeToRin (root).participantList.size(), 0);
        }

        beginTest ("a full project survives export, import and export again");
        {
            const auto original = makeFullProject();
            const auto first = rinBridge::convertValueTreeToRin (original);

            auto imported = pluginState::createDefaultState();
            rinBridge::convertRinToValueTreeAndReplace (imported, first);
            const auto second = rinBridge::convertValueTreeToRin (imported);
            // Documents are compared and not trees, because the import hands out new ids; Ann's
            // creditUUID is checked for that further down.
            expectEquals (documentText (second), documentText (first));

            // Through the host's stored form too, where every value comes back as text.
            auto restored = pluginState::fromXml (*pluginState::createXml (imported));
            expectEquals (documentText (rinBridge::convertValueTreeToRin (restored)), documentText (first));

            // What the screens see after the import.
            const auto credits = child (imported, ids::CreditGroup);
            expectEquals (credits[ids::song].toString(), juce::String ("Night Drive"));
            expectEquals (credits[ids::artist].toString(), juce::String ("The Vans"));
            expectEquals (credits.getNumChildren(), 2);

            const auto ann = credits.getChild (0);
            const auto originalAnn = child (original, ids::CreditGroup).getChild (0);
            // An import makes new credits, so code must not expect a credit's UUID to survive one.
            expect (ann[ids::creditUUID].toString() != originalAnn[ids::creditUUID].toString());
            for (auto* p : { &ids::notes,
                             &ids::other_aliases,
                             &ids::ipn,
                             &ids::isni,
                             &ids::address2,
                             &ids::phone,
                             &ids::ipi_cae,
                             &ids::manager,
                             &ids::attorney,
                             &ids::apple_artist_id,
                             &ids::cloud_profile_type,
                             &ids::hashid,
                             &ids::reference_id })
                expectEquals (ann[*p].toString(), originalAnn[*p].toString(), p->toString());
            expect (ann[ids::isUnion].isBool() && (bool) ann[ids::isUnion]);
            expect (ann[ids::linked_to_cloud_profile].isBool() && (bool) ann[ids::linked_to_cloud_profile]);

            // Runs over the original's properties, so one that the import dropped shows up as an
            // empty text against the original value.
            for (const auto* childType : { &ids::UnionInfo, &ids::SongWriterComponent })
                for (int i = 0; i < child (originalAnn, *childType).getNumProperties(); ++i)
                {
                    const auto property = child (originalAnn, *childType).getPropertyName (i);
                    expectEquals (child (ann, *childType)[property].toString(),
                                  child (originalAnn, *childType)[property].toString(),
                                  property.toString());
                }

            const auto roles = child (ann, ids::RolesComponent);
            expectEquals (roles[ids::nameToAppear].toString(), juce::String ("Ann Lee"));
            expectEquals (roles[ids::nameLegal].toString(), juce::String ("Annabel Lee"));
            expectEquals (roles[ids::isFeatureArtist].toString(), juce::String ("Yes"));
            expectEquals (roles[ids::currentSessionType].toString(), juce::String ("RINIMPORT"));
            expectEquals (child (ann, ids::EmailComponent)[ids::email].toString(), juce::String ("ann@example.com"));

            // Roles by studio (found again by name) and session type.
            const auto studios = child (imported, ids::StudioGroup);
            expectEquals (childTypes (studios).size(), 4); // three named studios and the blank one
            // Roles point at studios by id, and the name is the stable way to find a studio after
            // an import. An unknown name gives an invalid tree and so an empty id.
            const auto idOf = [&studios] (const juce::String& studioName)
            { return studios.getChildWithProperty (ids::studioName, studioName)[ids::studioId].toString(); };

            // One node for each studio where Ann has roles, with the session types below it and
            // the role texts as role0, role1 and so on.
            expectEquals (roles.getNumChildren(), 2);
            const auto atSunset = roles.getChildWithProperty (ids::studioId, idOf ("Sunset Sound"));
            expectEquals (childTypes (child (atSunset, ids::RolesList)).joinIntoString (","),
                          juce::String ("Live-Performance,Pre-Production"));
            const auto live = child (atSunset, ids::RolesList).getChild (0);
            expectEquals (live["role0"].toString() + "|" + live["role1"].toString(), juce::String ("Guitar|Vocals"));
            const auto atAbbey = roles.getChildWithProperty (ids::studioId, idOf ("Abbey Road"));
            // Roles without a session type are filed under the node type "NONE".
            expectEquals (child (child (atAbbey, ids::RolesList), "NONE")["role0"].toString(),
                          juce::String ("Mixing Engineer"));

            // Publishers with their shares; the society is not part of a RIN reference.
            const auto songWriter = child (ann, ids::SongWriterComponent);
            expectEquals (childTypes (songWriter).joinIntoString (","), juce::String ("Publisher0,Publisher1"));
            expectEquals (songWriter.getChild (0)[ids::publisherName].toString(), juce::String ("North Star Music"));
            expectEquals (songWriter.getChild (0)[ids::split].toString(), juce::String ("60"));
            expectEquals (songWriter.getChild (1)[ids::split].toString(), juce::String ("40"));

            // The studio nothing refers to keeps its session for the next export.
            const auto electric = studios.getChildWithProperty (ids::studioName, "Electric Lady");
            // Kept sessions hold the session type as text with spaces, unlike the hyphenated node
            // types of the role groups.
            expectEquals (child (electric, ids::RIN_Unused_Sessions).getChild (0)[ids::detail].toString(),
                          juce::String ("Transfers And Safeties"));
            const auto sunset = studios.getChildWithProperty (ids::studioName, "Sunset Sound");
            // Ann's roles already use Sunset Sound's sessions, so none is left to keep.
            expectEquals (child (sunset, ids::RIN_Unused_Sessions).getNumChildren(), 0);
            // The fixture's texts name their owner and field, so a value that lands in the wrong
            // field or on the wrong entry is noticed.
            expectEquals (sunset[ids::postal_code].toString(), juce::String ("sunset:postal_code"));
            expectEquals (sunset[ids::countryOfStudio].toString(), juce::String ("United States of America"));

            const auto northStar = child (imported, ids::PublisherGroup).getChild (0);
            expectEquals (northStar[ids::postal_code].toString(), juce::String ("north:postal_code"));
            expect (northStar[ids::linked_to_cloud_profile].isBool() && (bool) northStar[ids::linked_to_cloud_profile]);

            // Recording, label, samples, lyrics and album.
            const auto songInfo = child (imported, ids::EditSongInfoGroup);
            const auto originalInfo = child (original, ids::EditSongInfoGroup);
            for (int i = 0; i < songInfo.getNumProperties(); ++i)
            {
                const auto property = songInfo.getPropertyName (i);
                // Compared for each property the import wrote, apart from this flag.
                if (property != ids::hasUnregisteredRecordLabel)
                    expectEquals (
                        songInfo[property].toString(), originalInfo[property].toString(), property.toString());
            }
            const auto album = child (child (songInfo, ids::ALBUMREF), ids::ALBUM);
            const auto originalAlbum = child (child (originalInfo, ids::ALBUMREF), ids::ALBUM);
            // The XML text covers the node type, the properties and their order in one comparison.
            expectEquals (album.toXmlString(), originalAlbum.toXmlString());
            expectEquals (child (songInfo, ids::ALBUMREF)[ids::disk_number].toString(), juce::String ("2"));
            const auto lyrics = child (imported, ids::LyricsGroup);
            expectEquals (lyrics[ids::lyrics].toString(), child (original, ids::LyricsGroup)[ids::lyrics].toString());
            expect (rinBridge::isTrue (lyrics[ids::isExplicit]));
        }
    }
};

// The UnitTest constructor enters the object in JUCE's global list, where the test runner finds
// it; no other reference to it is needed.
static RinBridgeTest rinBridgeTest;
