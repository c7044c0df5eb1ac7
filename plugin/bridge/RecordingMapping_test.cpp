/*
 * Checks the recording and album mapping in both directions. The export cases go through the
 * whole-tree conversion, so they also cover what happens when groups are missing or when studios
 * and union sessions are present. The import cases call the recording step directly on small
 * hand-built documents and look at the groups it returns. Besides values, the tests fix the stored
 * types and the exact order of properties and children, so a row moved in a mapping table fails
 * here.
 */
#include "BridgeTestFixtures.h"

class RecordingMappingTest final : public juce::UnitTest
{
public:
    RecordingMappingTest() : juce::UnitTest ("RIN bridge: recording and album", "corvina") {}

    void runTest() override
    {
        using namespace bridgeFixtures;

        beginTest ("export: an unanswered flag stays empty, any answer gives Yes or No");
        {
            // One stored answer and the text it must export as. The same value goes through
            // isUsingSamples and isExplicit, since both use the same flag rule.
            struct Case
            {
                juce::var value;
                const char* expected;
            };

            // Booleans as the screens store them, and the texts a host restore turns them into.
            const Case cases[] = { { true, "Yes" },  { false, "No" }, { "1", "Yes" }, { "0", "No" },
                                   { "Yes", "Yes" }, { "No", "No" },  { "", "" },     { juce::var(), "" } };

            for (const auto& c : cases)
            {
                // A fresh tree for each case, so that a property removed or set by one case cannot
                // affect the next.
                auto root = pluginState::createDefaultState();
                child (root, ids::EditSongInfoGroup).setProperty (ids::isUsingSamples, c.value, nullptr);
                child (root, ids::LyricsGroup).setProperty (ids::isExplicit, c.value, nullptr);

                // Setting a void value leaves a property holding nothing. Removing it tests the
                // other form of no answer, a property that is not there at all.
                if (c.value.isVoid())
                {
                    child (root, ids::EditSongInfoGroup).removeProperty (ids::isUsingSamples, nullptr);
                    child (root, ids::LyricsGroup).removeProperty (ids::isExplicit, nullptr);
                }

                const auto rin = rinBridge::convertValueTreeToRin (root);
                // The stored value is passed as the failure message, because a loop of similar
                // checks would not show which case failed.
                expectEquals (rin.recording.contains_samples.get(), juce::String (c.expected), c.value.toString());
                expectEquals (rin.recording.is_explicit.get(), juce::String (c.expected), c.value.toString());
            }
        }

        beginTest ("export of the fresh tree, and of a tree missing the album or the song information");
        {
            const auto fresh = rinBridge::convertValueTreeToRin (pluginState::createDefaultState());
            const auto& recording = fresh.recording;
            // The default tree already carries an answer for explicit lyrics, so this is "No" and
            // not empty. The samples question has none and is among the empty texts checked next.
            expectEquals (recording.is_explicit.get(), juce::String ("No"));

            // Takes the members by address because they are cached values bound to the document's
            // tree; the loop reads them in place without copying them.
            for (const auto* text : { &recording.title,
                                      &recording.artist_name,
                                      &recording.contains_samples,
                                      &recording.recording_date,
                                      &recording.genre,
                                      &recording.record_label,
                                      &recording.hashid,
                                      &recording.created_at,
                                      &recording.albumRef.track_number,
                                      &recording.albumRef.album.album_title })
                expect (text->get().isEmpty());

            auto root = makeFullProject();
            auto songInfo = child (root, ids::EditSongInfoGroup);
            // songInfo refers to the same node as the one inside root, so removing its child
            // changes the project that is exported next.
            songInfo.removeChild (child (songInfo, ids::ALBUMREF), nullptr);
            const auto withoutAlbum = rinBridge::convertValueTreeToRin (root);
            expect (withoutAlbum.recording.albumRef.track_number.get().isEmpty()
                    && withoutAlbum.recording.albumRef.disc_number.get().isEmpty()
                    && withoutAlbum.recording.albumRef.album.hashid.get().isEmpty());
            // The song information itself is still there, so its own texts must come through
            // although the album reference is gone.
            expectEquals (withoutAlbum.recording.isrc.get(), juce::String ("info:isrc"));
            // The date of recording goes where the RIN writer and the cloud look for it.
            expectEquals (withoutAlbum.recording.recording_date.get(), juce::String ("2021-03-07"));
            expect (withoutAlbum.recording.created_at.get().isEmpty());

            // Now the whole song information group goes. Its fields must read as empty, while the
            // title survives because it comes from the credit group.
            root.removeChild (songInfo, nullptr);
            const auto withoutInfo = rinBridge::convertValueTreeToRin (root);
            expect (withoutInfo.recording.isrc.get().isEmpty()
                    && withoutInfo.recording.contains_samples.get().isEmpty());
            expectEquals (withoutInfo.recording.title.get(), juce::String ("Night Drive"));
        }

        beginTest (
            "export: the recording's and the album's artist travel apart; hash ids and disc number by their names");
        {
            auto root = makeFullProject();
            const auto rin = rinBridge::convertValueTreeToRin (root);
            expectEquals (rin.recording.artist_name.get(), juce::String ("The Vans"));
            // The fixture's texts name their group and property, as in "album:artist_name", so a
            // value taken from the wrong place shows at once in the failure message.
            expectEquals (rin.recording.albumRef.album.artist_name.get(), juce::String ("album:artist_name"));
            // The tree calls this hash_id and the document hashid; comparing both the recording's
            // and the album's catches a row that points at the wrong record.
            expectEquals (rin.recording.hashid.get(), juce::String ("info:hash_id"));
            expectEquals (rin.recording.albumRef.album.hashid.get(), juce::String ("album:hash_id"));
            expectEquals (rin.recording.albumRef.disc_number.get(), juce::String ("2"));
            expectEquals (rin.recording.record_label.get(), juce::String ("Blue Harbour Records"));
            // No row of the album table mentions user_id, so an export must leave it empty.
            expect (rin.recording.albumRef.album.user_id.get().isEmpty());
            // The project's one union session, at Sunset Sound (its times are no table times).
            expectEquals (rin.recording.unionSessions.size(), 1);
            // The session refers to its studio by number, not by list index: 1 is the first
            // participant, and studios are appended before publishers and credits.
            expectEquals (rin.recording.unionSessions[0].studio, 1);
            expect (rin.recording.has_union_sessions.get() && ! rin.recording.is_indie.get());
        }

        beginTest ("import: flags, the label answer and the date of recording");
        {
            // The first five fields go into the document and the last three are what the groups
            // must then contain. isLabel is a juce::var because its type differs between cases: a
            // boolean when answered, an empty text when open.
            struct Case
            {
                const char* containsSamples;
                const char* isExplicit;
                const char* recordLabel;
                const char* recordingDate;
                const char* createdAt;
                bool usingSamples;
                juce::var isLabel;
                const char* dateOfRecording;
            };

            // The second row holds the less obvious rules: "yes" in lower case is not taken as
            // using samples, a missing label name leaves the label question open, and an empty
            // recording date falls back to created_at. The third row shows that without either
            // date the result is empty.
            const Case cases[] = {
                { "Yes", "Yes", "Blue Harbour", "2021-03-07", "2020-01-01", true, true, "2021-03-07" },
                { "yes", "No", "", "", "2020-01-01", false, juce::String(), "2020-01-01" },
                { "", "", "", "", "", false, juce::String(), "" },
            };

            for (const auto& c : cases)
            {
                brvn::Rin rin (nullptr);
                rin.recording.contains_samples = c.containsSamples;
                rin.recording.is_explicit = c.isExplicit;
                rin.recording.record_label = c.recordLabel;
                rin.recording.recording_date = c.recordingDate;
                rin.recording.created_at = c.createdAt;

                // Calls the recording step alone. The values checked here need no participants and
                // no surrounding root.
                const auto groups = rinBridge::convertRecordingToValueTree (rin);
                const auto& info = groups.editSongInfoGroup;
                // Names the case in failure messages, for example "yes/No" for the second row.
                const auto label = juce::String (c.containsSamples) + "/" + c.isExplicit;

                // The type is checked before the cast because a text such as "1" would convert to
                // true as well and hide a wrongly stored value.
                expect (info[ids::isUsingSamples].isBool() && (bool) info[ids::isUsingSamples] == c.usingSamples,
                        label);
                // Kept as the document's text: the lyrics screen reads it by its truth value.
                expect (groups.lyricsGroup[ids::isExplicit] == juce::var (juce::String (c.isExplicit)), label);
                // juce::var compares across types, so a text "1" equals true. Comparing isBool on
                // both sides makes sure that an answer is a boolean and an open question is a
                // text.
                expect (info[ids::isLabel] == c.isLabel && info[ids::isLabel].isBool() == c.isLabel.isBool(), label);
                expectEquals (info[ids::recordLabelName].toString(), juce::String (c.recordLabel));
                expect (info[ids::hasUnregisteredRecordLabel].isBool()
                        && ! (bool) info[ids::hasUnregisteredRecordLabel]);
                expectEquals (info[ids::dateOfRecording].toString(), juce::String (c.dateOfRecording), label);
            }
        }

        beginTest ("import: the groups' layout");
        {
            // An empty document must still give complete groups, since the import creates each
            // property whether or not there is a value for it.
            const auto groups = rinBridge::convertRecordingToValueTree (brvn::Rin (nullptr));
            expectEquals (propertyNames (groups.creditGroup).joinIntoString (","),
                          juce::String ("currentCreditUUID,song,artist"));
            // The individually set properties come first, up to recordingVersion, followed by the
            // table's rows in order. A field added to the import must be added to this list at the
            // same place.
            expectEquals (
                propertyNames (groups.editSongInfoGroup).joinIntoString (","),
                juce::String ("isLabel,recordLabelName,hasUnregisteredRecordLabel,isUsingSamples,recordingGenre,"
                              "dateOfRecording,recordingVersion,keySignature,timeSignature,tempo,duration,isrc,"
                              "iswc,source_format,source_samplerate,source_bitdepth,mix_format,mix_samplerate,"
                              "mix_bitdepth,moods,date_mastered,release_date,original_artist,emails,notes,"
                              "private_notes,notification_type,id,hash_id,verification,is_searchable,is_public,"
                              "is_locked,is_viewable"));
            expectEquals (childTypes (groups.editSongInfoGroup).joinIntoString (","),
                          juce::String ("SessionComponent,ALBUMREF"));
            // The session list is present but empty, because the document has no union sessions to
            // turn into rows.
            expectEquals (child (groups.editSongInfoGroup, ids::SessionComponent).getNumChildren(), 0);

            const auto albumRef = child (groups.editSongInfoGroup, ids::ALBUMREF);
            expectEquals (propertyNames (albumRef).joinIntoString (","), juce::String ("track_number,disk_number"));
            // The expected album names are taken from the default state instead of being written
            // out, so a change to just one of the two layouts is caught.
            const auto defaultAlbum = child (
                child (child (pluginState::createDefaultState(), ids::EditSongInfoGroup), ids::ALBUMREF), ids::ALBUM);
            expectEquals (propertyNames (child (albumRef, ids::ALBUM)).joinIntoString (","),
                          propertyNames (defaultAlbum).joinIntoString (","));
            expectEquals (propertyNames (groups.lyricsGroup).joinIntoString (","), juce::String ("lyrics,isExplicit"));
        }
    }
};

// Registers the test with JUCE when the program starts; the runner finds it through this object.
static RecordingMappingTest recordingMappingTest;
