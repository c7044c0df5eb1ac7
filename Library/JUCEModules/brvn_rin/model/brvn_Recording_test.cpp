/*
 * Checks the recording, album and album reference records against real juce::ValueTree nodes, then
 * the conversion of union sessions to and from juce::var. The tests build a node or record, act
 * through the record and look at the raw node, or the other way round, so that both the stored
 * form and the typed view are pinned down. Undo managers are used as probes: whether one can undo
 * tells whether a write went through it. Each block makes its own nodes, so no state passes
 * between them.
 */
#include <brvn_rin/testing/brvn_ModelTestSupport.h>

namespace brvn::tests
{
class RecordingTests final : public juce::UnitTest
{
public:
    RecordingTests() : juce::UnitTest ("Recording, album and album reference", "brvn_rin") {}

    void runTest() override
    {
        using namespace modelTest;

        // The order is compared as well as the names, so adding, moving or retyping a property in
        // createDefault() means changing the expected list here too.
        beginTest ("the default recording tree: 41 properties in order, the album reference and album");
        {
            Recording recording (nullptr);
            const juce::String texts[] = { "artist_name",
                                           "title",
                                           "version",
                                           "isrc",
                                           "iswc",
                                           "source_format",
                                           "source_samplerate",
                                           "source_bitdepth",
                                           "mix_format",
                                           "mix_samplerate",
                                           "mix_bitdepth",
                                           "contains_samples",
                                           "genre",
                                           "moods",
                                           "record_label",
                                           "is_explicit",
                                           "key_signature",
                                           "time_signature",
                                           "tempo",
                                           "date_mastered",
                                           "recording_date",
                                           "release_date",
                                           "original_artist",
                                           "emails",
                                           "notes",
                                           "private_notes",
                                           "duration",
                                           "lyrics",
                                           "notification_type" };
            juce::StringArray expected;
            // Each entry is a name and a type letter, such as "isrc:s" for text and "is_indie:b"
            // for a bool. The 29 texts and the 12 entries added below make the 41.
            for (const auto& text : texts)
                expected.add (text + ":s");
            expected.addArray ({ "is_indie:b",
                                 "has_union_sessions:b",
                                 "id:s",
                                 "hashid:s",
                                 "user_id:s",
                                 "verification:s",
                                 "created_at:s",
                                 "is_searchable:s",
                                 "is_public:s",
                                 "is_locked:s",
                                 "is_viewable:s",
                                 "primary_image:s" });

            expect (recording.tree.hasType ("RECORDING"));
            expectEquals (describeProperties (recording.tree), expected.joinIntoString (","));
            // The description shows only types, so the two flags' values need a check of their
            // own.
            expect (! (bool) recording.tree["is_indie"] && ! (bool) recording.tree["has_union_sessions"]);
            expectEquals (describeChildren (recording.tree), juce::String ("ALBUMREF"));

            const auto albumRef = recording.tree.getChild (0);
            expectEquals (describeProperties (albumRef), juce::String ("track_number:s,disc_number:s"));
            expectEquals (describeChildren (albumRef), juce::String ("ALBUM"));

            const auto album = albumRef.getChild (0);
            expectEquals (describeProperties (album),
                          juce::String ("album_title:s,artist_name:s,catalog_id:s,emails:s,genre:s,grid:s,notes:s,"
                                        "release_date:s,upc_ean:s,version:s,project_id:s,id:s,hashid:s,user_id:s,"
                                        "is_searchable:s,is_viewable:s,is_public:s,is_locked:s,primary_image:s"));
            expect (allTextEmpty (album) && album.getNumChildren() == 0);
            // Comparing two juce::ValueTrees with == asks whether they are the same node, not
            // whether they have equal content. The record must therefore view the very children of
            // its tree, not lookalikes.
            expect (recording.albumRef.tree == albumRef && recording.albumRef.album.tree == album);
            expect (recording.unionSessions.isEmpty());
        }

        beginTest ("binding a bare node appends an album reference holding an album, undoably, and adds no property");
        {
            // Both rounds must give the same node; they differ only in whether the appended
            // children can be undone.
            for (const bool withUndo : { false, true })
            {
                juce::UndoManager undo;
                juce::ValueTree node ("RECORDING");
                node.setProperty ("title", "Only Title", nullptr);

                Recording recording (node, withUndo ? &undo : nullptr);

                expectEquals (recording.title.get(), juce::String ("Only Title"));
                expectEquals (recording.isrc.get(), juce::String());
                expect (! recording.is_indie.get());
                // Still only "title": reading "isrc" and "is_indie" above returned defaults
                // without storing them.
                expectEquals (node.getNumProperties(), 1);
                expectEquals (describeChildren (node), juce::String ("ALBUMREF"));
                expectEquals (describeChildren (node.getChild (0)), juce::String ("ALBUM"));
                // The appended album reference and album are bare as well, unlike those of a
                // default recording, so the sum of their property counts is 0.
                expectEquals (node.getChild (0).getNumProperties() + node.getChild (0).getChild (0).getNumProperties(),
                              0);
                expectEquals (recording.albumRef.album.album_title.get(), juce::String());
                // With no undo manager passed, the untouched one must have nothing to undo.
                expect (undo.canUndo() == withUndo);

                if (withUndo)
                {
                    // No new transaction was begun in between, so all that binding appended goes
                    // in a single undo step.
                    undo.undo();
                    expectEquals (node.getNumChildren(), 0);
                }
            }
        }

        beginTest ("the first of several album references and albums is used");
        {
            juce::ValueTree node ("RECORDING");
            // Builds two album references numbered "1" and "2"; both albums below go into the
            // first one.
            for (auto* number : { "1", "2" })
            {
                juce::ValueTree albumRef ("ALBUMREF");
                albumRef.setProperty ("track_number", number, nullptr);
                node.appendChild (albumRef, nullptr);
            }

            juce::ValueTree firstAlbum ("ALBUM");
            firstAlbum.setProperty ("album_title", "First", nullptr);
            juce::ValueTree secondAlbum ("ALBUM");
            secondAlbum.setProperty ("album_title", "Second", nullptr);
            node.getChild (0).appendChild (firstAlbum, nullptr);
            node.getChild (0).appendChild (secondAlbum, nullptr);

            Recording recording (node, nullptr);
            expectEquals (recording.albumRef.track_number.get(), juce::String ("1"));
            expectEquals (recording.albumRef.album.album_title.get(), juce::String ("First"));
            // The count stays at 2, as binding found a match and had no reason to append a third
            // reference.
            expectEquals (node.getNumChildren(), 2);
        }

        beginTest ("setIsrc writes only a new text or a missing property; setGrid writes the album node");
        {
            juce::UndoManager undo;
            // Default nodes are built without an undo manager, so the undo step seen after
            // setIsrc() comes from that call.
            Recording recording (&undo);
            recording.setIsrc ("QZAAA2000001");
            expect (undo.canUndo());

            // Clearing the history lets the next canUndo() speak for the repeated call alone.
            undo.clearUndoHistory();
            // The counter listens from here on, so a write of the same text would show up even if
            // it left no undo step.
            PropertyChangeCounter counter (recording.tree);
            recording.setIsrc ("QZAAA2000001");
            expect (! undo.canUndo());
            expectEquals (counter.changes, 0);

            // With the property gone the cached value falls back to "". Setting "" then equals
            // what is read, yet it must still be written, because a missing property and an empty
            // one are different states of the node.
            recording.tree.removeProperty ("isrc", nullptr);
            recording.setIsrc ("");
            expect (recording.tree.hasProperty ("isrc"));

            // Counting the recording's properties before and after shows that the GRid adds
            // nothing to the recording node itself.
            const auto propertiesBefore = recording.tree.getNumProperties();
            recording.setGrid ("A19X9X900000000010");
            expectEquals (recording.albumRef.album.tree["grid"].toString(), juce::String ("A19X9X900000000010"));
            expectEquals (recording.tree.getNumProperties(), propertiesBefore);
            expect (! recording.tree.hasProperty ("grid"));
        }

        beginTest ("album records over one node see each other's edits; numbers are kept as text");
        {
            Album album (nullptr);
            // The copy shares the node, so the genre set through it is read back through the first
            // record.
            Album copy (album);
            copy.genre = "Jazz";
            expectEquals (album.genre.get(), juce::String ("Jazz"));

            RecordingAlbumRef albumRef (nullptr);
            // Neither text would survive a trip through an integer: "07a" would lose its zero and
            // letter, " 2 " its spaces.
            albumRef.track_number = "07a";
            albumRef.disc_number = " 2 ";
            expectEquals (albumRef.tree["track_number"].toString(), juce::String ("07a"));
            expectEquals (albumRef.disc_number.get(), juce::String (" 2 "));

            juce::UndoManager undo;
            // An album reference completes itself just as a recording does: the missing "ALBUM" is
            // appended through the undo manager, and one undo takes it out again.
            RecordingAlbumRef bare (juce::ValueTree ("ALBUMREF"), &undo);
            expectEquals (describeChildren (bare.tree), juce::String ("ALBUM"));
            undo.undo();
            expectEquals (bare.tree.getNumChildren(), 0);
        }

        beginTest ("union sessions travel with copies, moves and assignments but not with a new binding");
        {
            UnionSession session;
            session.studio = 3;
            session.sessionType = "Tracking";

            Recording original (nullptr);
            original.unionSessions.add (session);

            Recording copy (original);
            // Same node, but separate session arrays: after the next add the copy holds 2 sessions
            // and the original still 1.
            expect (copy.tree == original.tree);
            expectEquals (copy.unionSessions.size(), 1);
            copy.unionSessions.add (session);
            expectEquals (original.unionSessions.size(), 1);

            copy.artist_name = "Shared";
            expectEquals (original.artist_name.get(), juce::String ("Shared"));

            // Binding to the node alone cannot find the sessions, since nothing about them is
            // stored there.
            Recording rebound (original.tree, nullptr);
            expect (rebound.unionSessions.isEmpty());

            Recording other (nullptr);
            // Assignment replaces the sessions instead of adding to them: the empty array becomes
            // 2 entries, then becomes empty again when a record without sessions is assigned.
            rebound = copy;
            expectEquals (rebound.unionSessions.size(), 2);
            rebound = other;
            expect (rebound.tree == other.tree && rebound.unionSessions.isEmpty());
            // The album reference must follow to the new node; otherwise setGrid() would still
            // write to the album of the old one.
            expect (rebound.albumRef.tree == other.tree.getChild (0));

            // Assigning a record to itself must leave it on the same node.
            auto& self = rebound;
            rebound = self;
            expect (rebound.tree == other.tree);

            Recording moved (std::move (copy));
            expectEquals (moved.unionSessions.size(), 2);
            // Using the source after the move is intended here: it must have no node and no
            // sessions, and its cached values must read as defaults instead of reaching into the
            // node it gave away.
            expect (copy.unionSessions.isEmpty() && ! copy.tree.isValid());
            expectEquals (copy.title.get(), juce::String());
        }

        beginTest ("a union session survives its var form to the millisecond");
        {
            UnionSession session;
            session.studio = 12;
            session.sessionType = "Overdub";
            // juce::Time counts months from 0, so month 2 is March: this is 29 March 2024 at
            // 09:30:15.250 local time. The end time's 5 ms checks that small fractions are kept
            // too.
            session.startTime = juce::Time (2024, 2, 29, 9, 30, 15, 250);
            session.endTime = juce::Time (2024, 2, 29, 13, 0, 0, 5);

            const auto value = juce::VariantConverter<UnionSession>::toVar (session);
            // Times are stored as ISO 8601 text with separators and milliseconds; without the
            // fraction the equality check below would fail by 250 ms.
            expectEquals (value["startTime"].toString(), session.startTime.toISO8601 (true));
            expect (value["startTime"].toString().contains ("T09:30:15.250"));

            const auto back = juce::VariantConverter<UnionSession>::fromVar (value);
            expectEquals (back.studio, 12);
            expectEquals (back.sessionType, juce::String ("Overdub"));
            expect (back.startTime == session.startTime && back.endTime == session.endTime);
            // Also fixes the order of the properties in the JSON text: studio, session type, then
            // start time.
            expect (juce::JSON::toString (value, true)
                        .startsWith (R"({"studio": 12, "sessionType": "Overdub", "startTime": ")"));
        }

        beginTest ("fromVar gives the default session for missing, empty or unreadable values");
        {
            auto partial = juce::JSON::parse (R"({"studio": 4, "startTime": "", "endTime": "yesterday"})");
            // Covers a void value, an object with no properties, a value that is not an object,
            // and an object whose times are empty or not dates.
            const juce::var cases[] = { juce::var(), juce::JSON::parse ("{}"), juce::var ("text"), partial };

            for (const auto& value : cases)
            {
                const auto session = juce::VariantConverter<UnionSession>::fromVar (value);
                // Only the last case has a studio, so it gives 4 and the other three give the
                // default -1. One unreadable time does not discard the rest of the object.
                expect (session.studio == (value.isObject() && value.hasProperty ("studio") ? 4 : -1));
                expectEquals (session.sessionType, juce::String());
                // A time that is missing or cannot be parsed becomes 0 ms, the same as a default
                // juce::Time.
                expect (session.startTime.toMilliseconds() == 0 && session.endTime.toMilliseconds() == 0);
            }
        }
    }
};

// Constructing a juce::UnitTest adds it to the global list that test runners read, so this object
// is all the registration needed.
static RecordingTests recordingTests;
} // namespace brvn::tests
