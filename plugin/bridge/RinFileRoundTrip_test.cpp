/*
 * Tests projects on their way through real .rin files, the XML text, the host's stored form and
 * the cloud's project JSON. Most blocks fill a project tree, export it, import the result and
 * compare summaries of both sides. The helpers at the top reduce a tree, document or XML text to
 * plain strings, some sorted where order is irrelevant and some left in order where order is what
 * is being tested. Export and import go through the menu's base class, which works directly on the
 * root given to it, so the tests read the outcome from that same root.
 */
#include "BridgeTestFixtures.h"
#include "ImportExportComponentBase.h"

#include <brvn_mirola_core/brvn_mirola_core.h>
#include <brvn_rin/testing/brvn_RinTestDocuments.h>

namespace
{
using namespace bridgeFixtures;

// Compares local names, so a namespace prefix makes no difference, and returns the first direct
// child that matches. A null parent gives null, which lets callers chain lookups without checking
// each step. The pointer belongs to the XML document and is valid as long as that document is.
const juce::XmlElement* childNamed (const juce::XmlElement* parent, const juce::String& localName)
{
    if (parent != nullptr)
        for (auto* c : parent->getChildIterator())
            if (c->getTagNameWithoutNamespace() == localName)
                return c;
    return nullptr;
}

// Follows the path one child at a time: { "PartyName", "FullName" } goes from a Party to its
// PartyName and on to the FullName in it. A missing step makes element null, the remaining steps
// keep it null, and the result is an empty text.
juce::String textAt (const juce::XmlElement* element, const juce::StringArray& path)
{
    for (const auto& step : path)
        element = childNamed (element, step);
    return element != nullptr ? element->getAllSubText() : juce::String();
}

// Empty when the document has no PartyList. The elements remain owned by root, so the array must
// not outlive it.
juce::Array<const juce::XmlElement*> parties (const juce::XmlElement& root)
{
    juce::Array<const juce::XmlElement*> result;
    if (auto* list = childNamed (&root, "PartyList"))
        for (auto* party : list->getChildIterator())
            if (party->getTagNameWithoutNamespace() == "Party")
                result.add (party);
    return result;
}

/** The full names of the parties that the named party's MusicPublisher affiliations point at. */
juce::StringArray publishersOf (const juce::XmlElement& root, const juce::String& fullName)
{
    juce::StringArray names;

    for (auto* party : parties (root))
    {
        // Parties are picked by name because their references are assigned when the file is
        // written.
        if (textAt (party, { "PartyName", "FullName" }) != fullName)
            continue;

        for (auto* affiliation : party->getChildIterator())
        {
            if (affiliation->getTagNameWithoutNamespace() != "Affiliation"
                || textAt (affiliation, { "Type" }) != "MusicPublisher")
                continue;

            // An affiliation holds a reference and no name, so it is resolved by searching the
            // parties again. A reference to the wrong party gives that party's name and one to no
            // party gives nothing; either way the caller's comparison notices.
            const auto reference = textAt (affiliation, { "PartyAffiliateReference" });
            for (auto* other : parties (root))
                if (textAt (other, { "PartyReference" }) == reference)
                    names.add (textAt (other, { "PartyName", "FullName" }));
        }
    }

    return names;
}

/** What the screens show of a project, one line per item, in an order that does not depend on
    how a file lists its parties. */
juce::StringArray carriedSummary (const juce::ValueTree& root)
{
    juce::StringArray lines;
    const auto credits = child (root, ids::CreditGroup);
    const auto info = child (root, ids::EditSongInfoGroup);
    const auto lyrics = child (root, ids::LyricsGroup);
    const auto studios = child (root, ids::StudioGroup);

    lines.add ("song " + credits[ids::song].toString() + " / " + credits[ids::artist].toString());
    // Each line begins with the property's name, so a value that moves to another field changes
    // two lines instead of going unnoticed.
    for (auto* p : { &ids::recordLabelName,
                     &ids::recordingGenre,
                     &ids::dateOfRecording,
                     &ids::recordingVersion,
                     &ids::isrc,
                     &ids::iswc,
                     &ids::keySignature,
                     &ids::timeSignature,
                     &ids::tempo,
                     &ids::notes,
                     &ids::private_notes,
                     &ids::moods,
                     &ids::original_artist })
        lines.add (p->toString() + " " + info[*p].toString());

    const auto albumRef = child (info, ids::ALBUMREF);
    lines.add ("track " + albumRef[ids::track_number].toString() + " disc " + albumRef[ids::disk_number].toString());
    for (auto* p : { &ids::album_title,
                     &ids::artist_name,
                     &ids::catalog_id,
                     &ids::genre,
                     &ids::grid,
                     &ids::upc_ean,
                     &ids::version,
                     &ids::project_id })
        lines.add ("album " + p->toString() + " " + child (albumRef, ids::ALBUM)[*p].toString());
    // Flags are reduced to 0 or 1, so that a bool true and a text "Yes" count as equal; how the
    // flag is stored is not of interest here.
    lines.add ("samples " + juce::String ((int) rinBridge::isTrue (info[ids::isUsingSamples])));
    lines.add ("lyrics " + lyrics[ids::lyrics].toString() + " explicit "
               + juce::String ((int) rinBridge::isTrue (lyrics[ids::isExplicit])));

    for (const auto& studio : studios)
    {
        // The kept sessions share one line, so their order within a studio counts even though the
        // lines are sorted later.
        juce::StringArray kept;
        for (const auto& session : child (studio, ids::RIN_Unused_Sessions))
            kept.add (session[ids::detail].toString());
        lines.add ("studio " + studio[ids::studioName].toString() + " in " + studio[ids::countryOfStudio].toString()
                   + " keeps " + kept.joinIntoString ("|"));
    }

    for (const auto& publisher : child (root, ids::PublisherGroup))
        lines.add ("publisher " + publisher[ids::name].toString());

    for (const auto& credit : credits)
    {
        const auto name = child (credit, ids::RolesComponent)[ids::nameToAppear].toString();
        lines.add ("credit " + name + " legal " + child (credit, ids::RolesComponent)[ids::nameLegal].toString()
                   + " email " + child (credit, ids::EmailComponent)[ids::email].toString() + " union "
                   + juce::String ((int) rinBridge::isTrue (credit[ids::isUnion])) + " notes "
                   + credit[ids::notes].toString());

        // Three levels: a node per studio, a node per session type below its RolesList, and the
        // roles as properties of that node. The loop takes the number of properties as the number
        // of roles, so it relies on names that run from role0 without gaps and on no other
        // properties being there.
        for (const auto& studioRoles : child (credit, ids::RolesComponent))
            for (const auto& group : child (studioRoles, ids::RolesList))
                for (int i = 0; i < group.getNumProperties(); ++i)
                    lines.add (
                        "role " + name + " " + group["role" + juce::String (i)].toString() + " at "
                        + studios.getChildWithProperty (ids::studioId, studioRoles[ids::studioId])[ids::studioName]
                              .toString()
                        + " in " + group.getType().toString());

        for (const auto& entry : child (credit, ids::SongWriterComponent))
            lines.add ("share " + name + " " + entry[ids::publisherName].toString() + " "
                       + entry[ids::split].toString());
    }

    // Sorting makes the order of parties irrelevant. Duplicates stay in, so an item that is
    // imported twice still makes a difference.
    lines.sort (false);
    return lines;
}

/** Every role text of a credit, in tree order. */
juce::StringArray roleGroupTexts (const juce::ValueTree& credit)
{
    juce::StringArray texts;
    // Collects across all studios and session types, so a test can ask for a role without knowing
    // where it was filed.
    for (const auto& studioRoles : child (credit, ids::RolesComponent))
        for (const auto& group : child (studioRoles, ids::RolesList))
            for (int i = 0; i < group.getNumProperties(); ++i)
                texts.add (group["role" + juce::String (i)].toString());
    return texts;
}

/** Each credit's role groups as "name: studio/group=role0|role1, ...", in tree order. */
juce::String roleOrderText (const juce::ValueTree& root)
{
    // Nothing is sorted here, in contrast to carriedSummary: the order of credits, studios,
    // session types and roles is what the callers compare.
    juce::StringArray credits;
    const auto studios = child (root, ids::StudioGroup);

    for (const auto& credit : child (root, ids::CreditGroup))
    {
        juce::StringArray groups;

        for (const auto& studioRoles : child (credit, ids::RolesComponent))
        {
            const auto studio = studios.getChildWithProperty (ids::studioId, studioRoles[ids::studioId]);

            for (const auto& group : child (studioRoles, ids::RolesList))
            {
                juce::StringArray texts;
                for (int i = 0; i < group.getNumProperties(); ++i)
                    texts.add (group[ids::rolePropertyPrefix + juce::String (i)].toString());
                // Gives, for instance, "Abbey Road/Overdub=Guitar|Producer". The bar separates
                // roles within a group and the comma separates groups, so a role that slips into
                // the neighbouring group is visible.
                groups.add (studio[ids::studioName].toString() + "/" + group.getType().toString() + "="
                            + texts.joinIntoString ("|"));
            }
        }

        credits.add (child (credit, ids::RolesComponent)[ids::nameToAppear].toString() + ": "
                     + groups.joinIntoString (", "));
    }

    return credits.joinIntoString ("\n");
}

/** Every studio participant's session types, in document order. */
juce::String studioSessionsText (const brvn::Rin& rin)
{
    juce::StringArray studios;

    for (const auto& participant : rin.participantList.getObjects())
    {
        // On a studio participant the detail of each role is a session type; on other participants
        // it is not, so they are passed over.
        if (rinBridge::getParticipantKind (participant) != rinBridge::ParticipantKind::studio)
            continue;

        juce::StringArray sessions;
        for (const auto& role : participant.roleList.getObjects())
            sessions.add (role.detail.get());
        studios.add (participant.name.get() + "=" + sessions.joinIntoString ("|"));
    }

    return studios.joinIntoString (", ");
}
/** Who each party of a document is, one line per party in name order: its kind as a writer
    decides it, its credited and featured flags and whether the recording lists it. */
juce::String partyKindsText (const brvn::Rin& rin)
{
    // Uses the kind that the party states for itself when there is one, and what isOrganization()
    // works out when there is not. The flags are quoted so that an empty one, meaning nothing was
    // stated, can be told from "No".
    juce::StringArray lines;

    for (const auto& party : rin.participantList.getObjects())
        lines.add (
            party.name.get() + ": "
            + (party.getStatedKind().value_or (party.isOrganization()) ? "organisation" : "person") + ", credited "
            + party.is_credited.get().quoted() + ", featured " + party.is_featured.get().quoted()
            + (rinBridge::isTrue (party.tree[brvn::ParticipantIds::not_in_recording]) ? ", not in the recording" : ""));

    lines.sort (false);
    return lines.joinIntoString ("\n");
}
} // namespace

class RinFileRoundTripTest final : public juce::UnitTest
{
public:
    RinFileRoundTripTest() : juce::UnitTest ("RIN bridge: files", "corvina") {}

    void runTest() override
    {
        beginTest ("projects written to a .rin file and imported again");
        {
            struct Case
            {
                const char* label;
                // Takes the tree by reference because a case may not just edit it but assign
                // another tree to it, as the full project does.
                std::function<void (juce::ValueTree&)> fill;
            };

            const Case cases[] = {
                { "credits with roles by studio and session type",
                  [] (juce::ValueTree& root)
                  {
                      // The short ids tie the two halves together: addRoles with "s1" files roles
                      // under the studio made with "s1". Ann's first group therefore gives the
                      // summary line "role Ann Lee Guitar at Sunset Sound in Live-Performance".
                      child (root, ids::StudioGroup).appendChild (makeStudioEntry ("Sunset Sound", "s1"), nullptr);
                      child (root, ids::StudioGroup).appendChild (makeStudioEntry ("Abbey Road", "s2"), nullptr);
                      auto ann = makeCredit ("Ann Lee");
                      addRoles (ann, "s1", "Live-Performance", { "Guitar", "Vocals" });
                      addRoles (ann, "s1", "Pre-Production", { "Producer" });
                      addRoles (ann, "s2", "Mixing", { "Mixing Engineer" });
                      auto bo = makeCredit ("Bo Hart");
                      addRoles (bo, "s2", "Mastering", { "Mastering Engineer" });
                      child (root, ids::CreditGroup).appendChild (ann, nullptr);
                      child (root, ids::CreditGroup).appendChild (bo, nullptr);
                  } },
                { "publishers with splits",
                  [] (juce::ValueTree& root)
                  {
                      // Credits refer to publishers by name, not by id. Harbour Songs is shared by
                      // two credits with different splits, 40 for Ann and 100 for Cy, so a split
                      // must stay with its credit and not with the publisher.
                      child (root, ids::PublisherGroup).appendChild (makePublisherEntry ("North Star Music"), nullptr);
                      child (root, ids::PublisherGroup).appendChild (makePublisherEntry ("Harbour Songs"), nullptr);
                      auto ann = makeCredit ("Ann Lee");
                      addPublisher (ann, "North Star Music", "", "60");
                      addPublisher (ann, "Harbour Songs", "", "40");
                      auto cy = makeCredit ("Cy Moss");
                      addPublisher (cy, "Harbour Songs", "", "100");
                      child (root, ids::CreditGroup).appendChild (ann, nullptr);
                      child (root, ids::CreditGroup).appendChild (cy, nullptr);
                  } },
                { "a studio keeping sessions no credit used",
                  [] (juce::ValueTree& root)
                  {
                      auto studio = makeStudioEntry ("Electric Lady", "s1");
                      studio.setProperty (ids::countryOfStudio, "United States of America", nullptr);
                      // No credit has roles in these sessions, so the studio itself has to carry
                      // them. They are stored as roles of the category "Studio" with the session
                      // type as detail, in the order that the summary compares.
                      for (auto* detail : { "Transfers And Safeties", "Mixing" })
                      {
                          juce::ValueTree kept (ids::Role);
                          kept.setProperty (ids::category, "Studio", nullptr);
                          kept.setProperty (ids::detail, detail, nullptr);
                          child (studio, ids::RIN_Unused_Sessions).appendChild (kept, nullptr);
                      }
                      child (root, ids::StudioGroup).appendChild (studio, nullptr);
                  } },
                { "recording and album fields",
                  [] (juce::ValueTree& root)
                  {
                      // A handle to the node inside root, so setting properties on it changes the
                      // project itself.
                      auto info = child (root, ids::EditSongInfoGroup);
                      child (root, ids::CreditGroup).setProperty (ids::song, "Night Drive", nullptr);
                      child (root, ids::CreditGroup).setProperty (ids::artist, "The Vans", nullptr);
                      info.setProperty (ids::isLabel, true, nullptr);
                      info.setProperty (ids::recordLabelName, "Blue Harbour Records", nullptr);
                      info.setProperty (ids::isUsingSamples, true, nullptr);
                      info.setProperty (ids::recordingGenre, "Jazz", nullptr);
                      info.setProperty (ids::dateOfRecording, "2021-03-07", nullptr);
                      info.setProperty (ids::recordingVersion, "Radio Edit", nullptr);
                      info.setProperty (ids::keySignature, "C minor", nullptr);
                      info.setProperty (ids::timeSignature, "4/4", nullptr);
                      info.setProperty (ids::tempo, "120", nullptr);
                      info.setProperty (ids::isrc, "USRC17607839", nullptr);
                      // The file holds codes without separators, so give them in that form.
                      info.setProperty (ids::iswc, "T0345246801", nullptr);
                      auto albumRef = child (info, ids::ALBUMREF);
                      albumRef.setProperty (ids::track_number, "3", nullptr);
                      albumRef.setProperty (ids::disk_number, "2", nullptr);
                      auto album = child (albumRef, ids::ALBUM);
                      album.setProperty (ids::album_title, "Harbour Lights", nullptr);
                      // A file names one artist for an album without its own, so give it one.
                      album.setProperty (ids::artist_name, "The Vans", nullptr);
                      album.setProperty (ids::catalog_id, "BHR-042", nullptr);
                      album.setProperty (ids::upc_ean, "012345678905", nullptr);
                  } },
                { "lyrics and notes",
                  [] (juce::ValueTree& root)
                  {
                      auto lyrics = child (root, ids::LyricsGroup);
                      // Has a line break and a letter outside ASCII, both of which have to survive
                      // the XML. fromUTF8 is needed because a plain String constructor does not
                      // read the bytes as UTF-8.
                      lyrics.setProperty (ids::lyrics,
                                          juce::String::fromUTF8 (u8"Lights on the bridge,\nsí, the night is ours"),
                                          nullptr);
                      lyrics.setProperty (ids::isExplicit, true, nullptr);
                      child (root, ids::EditSongInfoGroup).setProperty (ids::notes, "Take 4 is the master", nullptr);
                      child (root, ids::EditSongInfoGroup).setProperty (ids::private_notes, "Invoice pending", nullptr);
                      auto ann = makeCredit ("Ann Lee");
                      ann.setProperty (ids::notes, "Played the 1962 guitar", nullptr);
                      child (root, ids::CreditGroup).appendChild (ann, nullptr);
                  } },
                { "a studio with a session type of the user's own and one with none",
                  [] (juce::ValueTree& root)
                  {
                      child (root, ids::StudioGroup).appendChild (makeStudioEntry ("Night Room", "s1"), nullptr);
                      auto ann = makeCredit ("Ann Lee");
                      // A session type outside the usual list. It has to come back under its own
                      // name, and the roles under "NONE" must not be drawn into it.
                      addRoles (ann, "s1", "Vinyl-Cutting-Night", { "Mastering Engineer" });
                      addRoles (ann, "s1", "NONE", { "Producer" });
                      child (root, ids::CreditGroup).appendChild (ann, nullptr);
                  } },
                { "a credit with role texts of the user's own",
                  [] (juce::ValueTree& root)
                  {
                      child (root, ids::StudioGroup).appendChild (makeStudioEntry ("Sunset Sound", "s1"), nullptr);
                      auto ann = makeCredit ("Ann Lee");
                      // The ampersand and the quotes have to be escaped in XML and restored on
                      // reading.
                      addRoles (ann, "s1", "Tracking", { "Tape Op", "Guitar", "Conch & Shell \"Low\"" });
                      addRoles (ann, "s1", "NONE", { "Beat Maker" });
                      child (root, ids::CreditGroup).appendChild (ann, nullptr);
                  } },
                { "a full project",
                  [] (juce::ValueTree& root)
                  {
                      // Replaces the whole tree, so the caller's variable refers to the new
                      // project after this call.
                      root = makeFullProject();
                      // Codes in the form the file holds them. Ann's roles at Abbey Road have
                      // no session type ("NONE"), which the file can only write as "UserDefined".
                      auto info = child (root, ids::EditSongInfoGroup);
                      info.setProperty (ids::isrc, "USRC17607839", nullptr);
                      info.setProperty (ids::iswc, "T0345246801", nullptr);
                  } },
            };

            // Guards against an empty comparison: if a fill function put nothing on the screens,
            // both sides below would match without testing anything.
            const auto emptyProject = carriedSummary (pluginState::createDefaultState());

            for (const auto& c : cases)
            {
                auto project = pluginState::createDefaultState();
                c.fill (project);
                expect (carriedSummary (project) != emptyProject, c.label);

                // What the same project gives without a file in between.
                auto inMemory = pluginState::createDefaultState();
                // The import adds things of its own, such as the blank studio, so the file is
                // measured against what the bridge gives and not against the project as entered. A
                // difference is then due to the file or the menu.
                rinBridge::convertRinToValueTreeAndReplace (inMemory, rinBridge::convertValueTreeToRin (project));

                auto root = pluginState::createDefaultState();
                // Copies the children instead of sharing them, so importing into root leaves
                // project as it was.
                root.copyPropertiesAndChildrenFrom (project, nullptr);
                root.setProperty (ids::currentComponent, "LyricsComponent", nullptr);
                juce::UndoManager first, second;
                // Adds nothing to the base class apart from taking over its constructors, so the
                // calls below run the base class's own export and import. It works on root itself,
                // and the results are read from there.
                struct Menu final : ImportExportComponentBase
                {
                    using ImportExportComponentBase::ImportExportComponentBase;
                } menu (root, first, second);

                // The file is deleted when this object goes out of scope, so it has to stay alive
                // until the import has read it.
                const juce::TemporaryFile file (".rin");
                expect (menu.exportRinFile (file.getFile()), c.label);
                // Imports into the same root that was just exported. Content that was added
                // instead of replaced would appear twice in the summary.
                const auto result = menu.importRinFile (file.getFile());
                expect (result.imported, c.label);
                // A file the plug-in wrote itself must be read back without a single warning.
                expectEquals (result.warningFlags, 0, c.label);
                // Importing through the menu moves the user to the credits, whereas the bridge
                // function alone leaves the current screen as it is.
                expectEquals (root[ids::currentComponent].toString(), juce::String ("CreditScreenComponent"));

                // The file carries less than the bridge (no cloud fields, checked formats only), so
                // compare what a user enters on the screens.
                expectEquals (carriedSummary (root).joinIntoString ("\n"),
                              carriedSummary (inMemory).joinIntoString ("\n"),
                              c.label);
            }
        }

        beginTest ("roles and sessions come back from a file in the order entered");
        {
            // Mixed kinds in each group: the file lists songwriter roles, then the recording's
            // roles, then its instruments, whatever order the user gave them.
            auto project = pluginState::createDefaultState();
            child (project, ids::StudioGroup).appendChild (makeStudioEntry ("Sunset Sound", "s1"), nullptr);
            child (project, ids::StudioGroup).appendChild (makeStudioEntry ("Abbey Road", "s2"), nullptr);
            auto ann = makeCredit ("Ann Lee");
            // Ann starts at the second studio, so the order of her groups differs from the order
            // of the studio list. An import that rebuilt groups by going through the studios would
            // swap them.
            addRoles (ann, "s2", "Overdub", { "Guitar", "Producer" });
            addRoles (ann, "s1", "Tracking", { "Vocals" });
            addRoles (ann, "s1", "Mixing", { "Mixing Engineer", "Composer" });
            auto bo = makeCredit ("Bo Hart");
            addRoles (bo, "s1", "Mastering", { "Drums", "Mastering Engineer", "Lyricist" });
            addRoles (bo, "s2", "Overdub", { "Drums" });
            child (project, ids::CreditGroup).appendChild (ann, nullptr);
            child (project, ids::CreditGroup).appendChild (bo, nullptr);

            const auto entered = roleOrderText (project);
            // Pins the starting text first. The later comparisons could otherwise pass with two
            // texts that are equal but wrong.
            expectEquals (entered,
                          juce::String ("Ann Lee: Abbey Road/Overdub=Guitar|Producer, Sunset Sound/Tracking=Vocals, "
                                        "Sunset Sound/Mixing=Mixing Engineer|Composer\n"
                                        "Bo Hart: Sunset Sound/Mastering=Drums|Mastering Engineer|Lyricist, "
                                        "Abbey Road/Overdub=Drums"));
            // A studio's sessions are gathered over the credits in order, without repeats: Ann
            // brings Tracking and Mixing to Sunset Sound and Bo adds Mastering, while the Overdub
            // both have at Abbey Road is listed once.
            const auto sessions = studioSessionsText (rinBridge::convertValueTreeToRin (project));
            expectEquals (sessions, juce::String ("Sunset Sound=Tracking|Mixing|Mastering, Abbey Road=Overdub"));

            auto root = pluginState::createDefaultState();
            root.copyPropertiesAndChildrenFrom (project, nullptr);
            juce::UndoManager first, second;
            struct Menu final : ImportExportComponentBase
            {
                using ImportExportComponentBase::ImportExportComponentBase;
            } menu (root, first, second);

            const juce::TemporaryFile file (".rin");
            expect (menu.exportRinFile (file.getFile()));
            expect (menu.importRinFile (file.getFile()).imported);
            expectEquals (roleOrderText (root), entered);
            // Exports the imported tree once more, since the order of a studio's sessions is
            // derived from the roles and can be wrong even when the roles look right.
            expectEquals (studioSessionsText (rinBridge::convertValueTreeToRin (root)), sessions);

            // Sent as the cloud's project JSON and received again.
            const auto sent = brvn::json::toString (
                brvn::CloudProjectJSON::fromRIN (rinBridge::convertValueTreeToRin (project)), true);
            auto received = pluginState::createDefaultState();
            rinBridge::convertRinToValueTreeAndReplace (received,
                                                        brvn::CloudProjectJSON::toRIN (brvn::json::parse (sent)));
            // Compared with the text entered at the start and not with the file's result, so the
            // two routes are tested independently.
            expectEquals (roleOrderText (received), entered);
            expectEquals (studioSessionsText (rinBridge::convertValueTreeToRin (received)), sessions);
        }

        beginTest ("a credit's publisher affiliation names the right party, the first publisher included");
        {
            struct Case
            {
                const char* label;
                int studios;
            };

            // Studios are numbered before publishers, so with two studios North Star Music is the
            // third participant and with none it is the first. The second case covers the lowest
            // position, where a reference that is off by one has no party before it to point at.
            for (const auto& c : { Case { "after studios", 2 }, Case { "first in the file", 0 } })
            {
                auto root = pluginState::createDefaultState();
                for (int i = 0; i < c.studios; ++i)
                    child (root, ids::StudioGroup)
                        .appendChild (makeStudioEntry ("Studio " + juce::String (i), "s" + juce::String (i)), nullptr);
                child (root, ids::PublisherGroup).appendChild (makePublisherEntry ("North Star Music"), nullptr);
                // A second publisher that Ann has no affiliation with, so a reference to the
                // neighbouring party gives a wrong name instead of the right one by chance.
                child (root, ids::PublisherGroup).appendChild (makePublisherEntry ("Harbour Songs"), nullptr);
                auto credit = makeCredit ("Ann Lee");
                addPublisher (credit, "North Star Music", "", "100");
                child (root, ids::CreditGroup).appendChild (credit, nullptr);

                const auto text =
                    brvn::RinXmlEncoder::createDocumentText (rinBridge::convertValueTreeToRin (root), "test.rin");
                const auto xml = juce::parseXML (text);
                expect (xml != nullptr, c.label);

                // A failed expect records the failure but does not end the test, so the null
                // pointer must still be kept away from the dereference.
                if (xml != nullptr)
                    expectEquals (publishersOf (*xml, "Ann Lee").joinIntoString (","),
                                  juce::String ("North Star Music"),
                                  c.label);
            }
        }

        beginTest ("dates that older projects stored for empty or partly picked fields are no dates");
        {
            struct Case
            {
                const char* stored;
                const char* carried;
            };
            // A date is carried over just when year, month and day are all there: "1990-05-" has
            // no day and is dropped as a whole, not shortened to a year and month. Spaces between
            // the hyphens do not count as parts.
            const Case cases[] = { { "--", "" },    { "2024--", "" },   { "-05-", "" },
                                   { "--07", "" },  { "1990-05-", "" }, { "-05-07", "" },
                                   { " - - ", "" }, { "", "" },         { "1990-05-07", "1990-05-07" } };

            for (const auto& c : cases)
            {
                const auto label = juce::String (c.stored).quoted();
                auto root = pluginState::createDefaultState();
                child (root, ids::EditSongInfoGroup).setProperty (ids::dateOfRecording, c.stored, nullptr);
                auto credit = makeCredit ("Ann Lee");
                // The same text goes into both date fields, since the recording date and the birth
                // date take different paths into the document and the file.
                child (credit, ids::SongWriterComponent).setProperty (ids::dateOfBirth, c.stored, nullptr);
                child (root, ids::CreditGroup).appendChild (credit, nullptr);

                const auto rin = rinBridge::convertValueTreeToRin (root);
                // The document itself must already be free of partial dates, so that the file and
                // the cloud JSON, both made from it below, start from the same value.
                expectEquals (rin.recording.recording_date.get(), juce::String (c.carried), label);

                // The file's recording comment and the birth date of the party.
                const auto xml = juce::parseXML (brvn::RinXmlEncoder::createDocumentText (rin, "test.rin"));
                expect (xml != nullptr, label);
                if (xml == nullptr)
                    continue;

                juce::StringArray recordingDates, birthDates;
                // A std::function and not a plain lambda, because the body calls itself through
                // the captured name visit.
                std::function<void (const juce::XmlElement&)> visit = [&] (const juce::XmlElement& element)
                {
                    const auto name = element.getTagNameWithoutNamespace();
                    if (name == "Comment")
                        if (const auto json = brvn::json::parse (element.getAllSubText());
                            json.hasProperty ("recording_date"))
                            recordingDates.add (json["recording_date"].toString());
                    if (name == "DateAndPlaceOfBirth")
                        birthDates.add (element.getAllSubText());
                    for (auto* each : element.getChildIterator())
                        visit (*each);
                };
                visit (*xml);
                // Joining with a bar also checks the count: a date written twice gives
                // "1990-05-07|1990-05-07" and fails.
                expectEquals (recordingDates.joinIntoString ("|"), juce::String (c.carried), label + ": the comment");
                expectEquals (birthDates.joinIntoString ("|"), juce::String (c.carried), label + ": the birth date");

                // Sent to the cloud: no date is null.
                const auto json = brvn::CloudProjectJSON::fromRIN (rin);
                // A missing date has to be null in the JSON; an empty text would be a value and
                // does not pass the isVoid check.
                expect (juce::String (c.carried).isEmpty() ? json["recordingDate"].isVoid()
                                                           : json["recordingDate"].toString() == c.carried,
                        label + ": the cloud's recording date " + json["recordingDate"].toString());

                // A document that carries such a text (as an older export does) imports no date.
                brvn::Rin older (nullptr);
                // Written straight into the document, past the export that drops such texts, so
                // this tests the import's own handling of them.
                older.recording.recording_date = c.stored;
                // The songwriter role decides for neither studio nor publisher, so the participant
                // becomes a credit, which is where the birth date is looked up below.
                addParticipant (older, "Ann Lee", "1", { { "Songwriter", "Songwriter", "", "", "" } }).birth_date =
                    c.stored;
                auto imported = pluginState::createDefaultState();
                rinBridge::convertRinToValueTreeAndReplace (imported, older);
                expectEquals (child (imported, ids::EditSongInfoGroup)[ids::dateOfRecording].toString(),
                              juce::String (c.carried),
                              label + ": imported date of recording");
                const auto importedCredit = child (imported, ids::CreditGroup).getChild (0);
                expectEquals (child (importedCredit, ids::SongWriterComponent)[ids::dateOfBirth].toString(),
                              juce::String (c.carried),
                              label + ": imported date of birth");
            }
        }

        beginTest ("another program's parties keep their kind and flags through the plug-in");
        {
            const auto folder = brvn::rinXmlTest::getRinFixturesFolder().getChildFile ("foreign");

            if (! folder.isDirectory())
            {
                logMessage ("Skipped: BRVN_RIN_FIXTURES names no folder of test files");
                return;
            }

            // Labels, bands and societies with no role of their own, a band that is a music group,
            // publishers of roles the catalogue lacks, contributors credited, not credited or not
            // in the recording at all, in RIN 1.1 and RIN 1.0.
            const auto files = folder.findChildFiles (juce::File::findFiles, true, "*.rin");
            // Makes sure that the folder really holds the set of files; with an empty folder the
            // loop would pass without testing anything.
            expectGreaterThan (files.size(), 8);

            for (const auto& file : files)
            {
                const auto label = file.getFileName();

                // What the desktop program's own save of the file gives.
                const auto read = brvn::RinXmlDecoder::decodeFile (file);
                // Warnings are not looked at here, since files from other programs may well cause
                // some; what counts is that the file could be decoded.
                expect (read.decoded, label);
                const juce::TemporaryFile desktopSave (".rin");
                expect (brvn::RinXmlEncoder::writeToFile (read.rin, desktopSave.getFile()), label);
                // The expected text is taken after a write and a second read, not from the first
                // read. Both sides of the comparison have then gone through the same encoder, and
                // a difference comes from the plug-in's tree.
                const auto expected = partyKindsText (brvn::RinXmlDecoder::decodeFile (desktopSave.getFile()).rin);

                // Imported in the plug-in, kept by the host as text, and exported.
                auto imported = pluginState::createDefaultState();
                juce::UndoManager first, second;
                {
                    struct Menu final : ImportExportComponentBase
                    {
                        using ImportExportComponentBase::ImportExportComponentBase;
                    } menu (imported, first, second);
                    expect (menu.importRinFile (file).imported, label);
                }

                // In the stored form a kind or flag is text, so this step shows that the export
                // reads it correctly in that form too.
                auto restored = pluginState::fromXml (*pluginState::createXml (imported));
                struct Menu final : ImportExportComponentBase
                {
                    using ImportExportComponentBase::ImportExportComponentBase;
                } menu (restored, first, second);

                const juce::TemporaryFile pluginExport (".rin");
                expect (menu.exportRinFile (pluginExport.getFile()), label);
                // Besides the kind, this compares the credited and featured flags and whether a
                // party is listed for the recording.
                expectEquals (
                    partyKindsText (brvn::RinXmlDecoder::decodeFile (pluginExport.getFile()).rin), expected, label);

                // And sent: the cloud hears the same kinds.
                const auto sent = brvn::CloudProjectJSON::fromRIN (menu.convertValueTreeToRin());
                juce::StringArray organisations;
                // The cloud format spreads the parties over two lists, so the names are gathered
                // from both. getArray returns null when a list is absent, and that list is then
                // passed over.
                for (auto* list : { "participants", "ondaraParticipants" })
                    if (const auto* parties = sent[list].getArray())
                        for (const auto& party : *parties)
                            if (party["type"] == "organization")
                                organisations.add (party["creditedName"].toString());
                // Takes the organisations from the expected text: a line like "The Quiet Hours:
                // organisation, credited ..." gives the name up to the first ": ", which the
                // cloud's list must contain.
                for (const auto& line : juce::StringArray::fromLines (expected))
                    if (line.contains (": organisation"))
                        expect (organisations.contains (line.upToFirstOccurrenceOf (": ", false, false)),
                                label + ": " + line);
            }
        }

        beginTest ("credits of older projects and of the plug-in's own keep their roles' kind");
        {
            // No kind or flag stored: a person, credited by default, listed for the recording.
            auto root = pluginState::createDefaultState();
            auto credit = makeCredit ("The Quiet Hours");
            // An empty studio id and "NONE" describe a role that belongs to no studio and has no
            // session type.
            addRoles (credit, "", "NONE", { "Guitar" });
            child (root, ids::CreditGroup).appendChild (credit, nullptr);

            const auto exported = partyKindsText (rinBridge::convertValueTreeToRin (root));
            // Flags that were not stored are exported as empty texts. Writing "No" instead would
            // turn "not stated" into a statement.
            expectEquals (exported, juce::String ("The Quiet Hours: person, credited \"\", featured \"\""));

            // A stored kind holds while the user gives the credit roles of their own.
            credit.setProperty (ids::isOrganization, "1", nullptr);
            credit.setProperty (ids::isCredited, "No", nullptr);
            credit.setProperty (ids::notInRecording, "0", nullptr);
            // The stored kind wins over the Guitar role, which alone gave "person" above. "No"
            // stays as a stated flag, and "0" reads as false, so the line has no "not in the
            // recording" at its end.
            expectEquals (partyKindsText (rinBridge::convertValueTreeToRin (root)),
                          juce::String ("The Quiet Hours: organisation, credited \"No\", featured \"\""));
        }

        beginTest ("a RIN 1.0 file from another program imports with its warnings");
        {
            // A publisher under its RIN 1.0 name ("Publisher", now "Publishing Company"), a
            // role the catalogue no longer has, and a session of a type no catalogue lists.
            const juce::String rin1p0 = R"(<?xml version="1.0" encoding="UTF-8"?>
<rin:RecordingInformationNotification xmlns:rin="http://ddex.net/xml/f-rin/10" SchemaVersionId="f-rin/10">
  <PartyList>
    <Party><PartyReference>P-00010</PartyReference><PartyName><FullName>Ann Lee</FullName></PartyName></Party>
    <Party><PartyReference>P-00011</PartyReference><PartyName><FullName>North Star Music</FullName></PartyName></Party>
  </PartyList>
  <ResourceList>
    <SoundRecording>
      <Title><TitleText>Old Session</TitleText></Title>
      <ContributorReference><SoundRecordingContributorReference>P-00010</SoundRecordingContributorReference><InstrumentType>Guitar</InstrumentType></ContributorReference>
      <ContributorReference><SoundRecordingContributorReference>P-00010</SoundRecordingContributorReference><InstrumentType>SampledDrumMachine</InstrumentType></ContributorReference>
      <ContributorReference><SoundRecordingContributorReference>P-00011</SoundRecordingContributorReference><Role>MusicPublisher</Role></ContributorReference>
    </SoundRecording>
  </ResourceList>
  <SessionList>
    <Session><SessionType>FieldRecordingNight</SessionType><VenueName>Night Room</VenueName></Session>
  </SessionList>
</rin:RecordingInformationNotification>
)";
            const juce::TemporaryFile file (".rin");
            // The raw string starts directly with the XML declaration, which must be the very
            // first thing in a document; a line break before it would make the text invalid.
            expect (file.getFile().replaceWithText (rin1p0));

            auto root = pluginState::createDefaultState();
            juce::UndoManager first, second;
            struct Menu final : ImportExportComponentBase
            {
                using ImportExportComponentBase::ImportExportComponentBase;
            } menu (root, first, second);

            const auto result = menu.importRinFile (file.getFile());
            expect (result.imported);
            using Flags = brvn::RinDecodeResult;
            // The flags are combined with a bitwise or and compared exactly, so an extra warning
            // fails the test as much as a missing one. The publisher's old role name accounts for
            // the renamed flag and SampledDrumMachine for the removed one.
            expectEquals (result.warningFlags, Flags::unknownOrigin | Flags::rolesRenamed | Flags::rolesRemoved);

            expectEquals (child (root, ids::CreditGroup)[ids::song].toString(), juce::String ("Old Session"));
            // The renamed role must be recognised before parties are sorted into kinds. If it were
            // not, North Star Music would have no deciding role and would end up as a second
            // credit, which the count of one below rules out.
            expectEquals (child (root, ids::PublisherGroup).getNumChildren(), 1);
            expectEquals (child (root, ids::PublisherGroup).getChild (0)[ids::name].toString(),
                          juce::String ("North Star Music"));
            expectEquals (child (root, ids::CreditGroup).getNumChildren(), 1);
            const auto ann = child (root, ids::CreditGroup).getChild (0);
            expectEquals (child (ann, ids::RolesComponent)[ids::nameToAppear].toString(), juce::String ("Ann Lee"));
            // Asks whether the role is there and not for an exact list; the message shows what was
            // found instead.
            expect (roleGroupTexts (ann).contains ("Guitar"), roleGroupTexts (ann).joinIntoString (","));

            // The session is a studio (beside the unnamed one Ann's roles go to), not a credit,
            // and keeps its type.
            const auto nightRoom = child (root, ids::StudioGroup).getChildWithProperty (ids::studioName, "Night Room");
            expect (nightRoom.isValid());
            // No role refers to the session, so its type is kept with the studio, in the spelling
            // that the file used.
            expectEquals (child (nightRoom, ids::RIN_Unused_Sessions).getChild (0)[brvn::RoleIds::detail].toString(),
                          juce::String ("FieldRecordingNight"));
        }
    }
};

// Registers the test with JUCE's global list when the program starts, as the runner expects.
static RinFileRoundTripTest rinFileRoundTripTest;
