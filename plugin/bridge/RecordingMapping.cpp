/*
 * Converts the recording, its album reference and its album between the state tree's groups and
 * the RIN document. Texts that need no conversion are listed in two tables, each pairing a tree
 * property with a record member, and the same table drives both directions. Values that need a
 * rule, such as flags, dates and the label answer, are handled one by one around those table
 * copies. Export writes into the given document and adds no participant; import returns three
 * detached groups for the caller to place in a root. The order of the import's steps fixes the
 * order of properties and children in the new groups.
 */
#include "RinBridge.h"

namespace rinBridge
{
namespace
{
namespace ids = PluginStateIds;

// One line of a mapping table. It holds no value itself, just where the same text lives on each
// side, so a field added to a table is exported and imported alike.
template <typename Record>
struct TextRow
{
    // Points at an identifier owned elsewhere. The tables live until the program ends, so the
    // identifier must too; never point a row at a temporary.
    const juce::Identifier* treeProperty;
    // A pointer to member rather than to a value, so one static row serves whichever record object
    // is passed in.
    juce::CachedValue<juce::String> Record::*member;
};

using RecordingRow = TextRow<brvn::Recording>;
using AlbumRow = TextRow<brvn::Album>;

// EditSongInfoGroup's text properties that travel as they stand, in the order the import
// creates them after isLabel .. dateOfRecording (see convertRecordingToValueTree).
const std::vector<RecordingRow>& songInfoTextRows()
{
    using R = brvn::Recording;
    // Built on the first call and then shared. The order matters for import: copyToNode creates
    // properties in row order, and the layout test compares the full list of names.
    static const std::vector<RecordingRow> rows {
        { &ids::keySignature, &R::key_signature },
        { &ids::timeSignature, &R::time_signature },
        { &ids::tempo, &R::tempo },
        { &ids::duration, &R::duration },
        { &ids::isrc, &R::isrc },
        { &ids::iswc, &R::iswc },
        { &ids::source_format, &R::source_format },
        { &ids::source_samplerate, &R::source_samplerate },
        { &ids::source_bitdepth, &R::source_bitdepth },
        { &ids::mix_format, &R::mix_format },
        { &ids::mix_samplerate, &R::mix_samplerate },
        { &ids::mix_bitdepth, &R::mix_bitdepth },
        { &ids::moods, &R::moods },
        { &ids::date_mastered, &R::date_mastered },
        { &ids::release_date, &R::release_date },
        { &ids::original_artist, &R::original_artist },
        { &ids::emails, &R::emails },
        { &ids::notes, &R::notes },
        { &ids::private_notes, &R::private_notes },
        { &ids::notification_type, &R::notification_type },
        { &ids::id, &R::id },
        { &ids::hash_id, &R::hashid },
        { &ids::verification, &R::verification },
        { &ids::is_searchable, &R::is_searchable },
        { &ids::is_public, &R::is_public },
        { &ids::is_locked, &R::is_locked },
        { &ids::is_viewable, &R::is_viewable },
    };
    return rows;
}

const std::vector<AlbumRow>& albumRows()
{
    using A = brvn::Album;
    // Here too the row order becomes the property order of an imported ALBUM node, which the
    // layout test compares with the album of the default state. Note the differing names in one
    // row: hash_id in the tree is hashid in the record.
    static const std::vector<AlbumRow> rows {
        { &ids::album_title, &A::album_title },
        { &ids::artist_name, &A::artist_name },
        { &ids::catalog_id, &A::catalog_id },
        { &ids::emails, &A::emails },
        { &ids::genre, &A::genre },
        { &ids::grid, &A::grid },
        { &ids::notes, &A::notes },
        { &ids::release_date, &A::release_date },
        { &ids::upc_ean, &A::upc_ean },
        { &ids::version, &A::version },
        { &ids::project_id, &A::project_id },
        { &ids::id, &A::id },
        { &ids::hash_id, &A::hashid },
        { &ids::is_searchable, &A::is_searchable },
        { &ids::is_viewable, &A::is_viewable },
        { &ids::is_public, &A::is_public },
        { &ids::is_locked, &A::is_locked },
        { &ids::primary_image, &A::primary_image },
    };
    return rows;
}

// A missing property, or an invalid node from a failed child lookup, reads as a void value and so
// gives "". This is why the export needs no checks for missing groups.
juce::String textOf (const juce::ValueTree& node, const juce::Identifier& property)
{
    return node[property].toString();
}

// Assigns each listed member even when the node lacks the property, in which case the member
// becomes empty. Members without a row are left as they were.
template <typename Record>
void copyToRecord (const juce::ValueTree& node, Record& record, const std::vector<TextRow<Record>>& rows)
{
    for (const auto& row : rows)
        record.*row.member = textOf (node, *row.treeProperty);
}

// Sets each listed property even when the text is empty, so an imported node has the full set of
// properties whatever the document contained.
template <typename Record>
void copyToNode (const Record& record, juce::ValueTree& node, const std::vector<TextRow<Record>>& rows)
{
    for (const auto& row : rows)
        node.setProperty (*row.treeProperty, (record.*row.member).get(), nullptr);
}
} // namespace

void convertRecordingToRin (const juce::ValueTree& creditGroup,
                            const juce::ValueTree& editSongInfoGroup,
                            const juce::ValueTree& lyricsGroup,
                            brvn::Rin& rin)
{
    auto& recording = rin.recording;

    // The recording's artist and title come from the credit group. The album's artist is a
    // separate text, copied with the album rows further down, and must not be mixed with this one.
    recording.artist_name = textOf (creditGroup, ids::artist);
    recording.title = textOf (creditGroup, ids::song);

    recording.record_label = textOf (editSongInfoGroup, ids::recordLabelName);
    // "Indie" is the label question answered no; unanswered is not independent.
    const auto isLabel = editSongInfoGroup[ids::isLabel];
    // A stored false has the text "0", which is not empty and not true, so it gives independent.
    // True gives not independent, and so does an absent or blank answer, which fails the first
    // test.
    recording.is_indie = isLabel.toString().trim().isNotEmpty() && ! isTrue (isLabel);
    recording.contains_samples = flagToText (editSongInfoGroup[ids::isUsingSamples]);
    recording.genre = textOf (editSongInfoGroup, ids::recordingGenre);
    // The writer and the cloud carry the date of recording as recording_date; created_at is
    // the cloud record's own clock and never written to a file.
    // A date field that was left empty or picked in part held "--"-style texts in older
    // projects: no date.
    recording.recording_date = brvn::isoHelpers::dateOrEmpty (textOf (editSongInfoGroup, ids::dateOfRecording));
    recording.version = textOf (editSongInfoGroup, ids::recordingVersion);
    // The table covers the remaining texts. The fields above stay out of it because they need a
    // conversion or are set individually.
    copyToRecord (editSongInfoGroup, recording, songInfoTextRows());

    recording.lyrics = textOf (lyricsGroup, ids::lyrics);
    recording.is_explicit = flagToText (lyricsGroup[ids::isExplicit]);

    // When the album reference is missing, this is an invalid tree and so is its ALBUM child;
    // numbers and album texts then all come out empty.
    const auto albumRef = editSongInfoGroup.getChildWithName (ids::ALBUMREF);
    recording.albumRef.track_number = textOf (albumRef, ids::track_number);
    recording.albumRef.disc_number = textOf (albumRef, ids::disk_number);
    copyToRecord (albumRef.getChildWithName (ids::ALBUM), recording.albumRef.album, albumRows());
}

// Fills each group completely before returning it. The whole document is taken, not just its
// recording, because the union session rows need the studio participants too.
RecordingGroups convertRecordingToValueTree (const brvn::Rin& rin)
{
    const auto& recording = rin.recording;
    RecordingGroups groups { juce::ValueTree (ids::CreditGroup),
                             juce::ValueTree (ids::EditSongInfoGroup),
                             juce::ValueTree (ids::LyricsGroup) };

    // Created empty and first, since the document holds no current credit. The layout test expects
    // this property ahead of song and artist.
    groups.creditGroup.setProperty (ids::currentCreditUUID, juce::String(), nullptr);
    groups.creditGroup.setProperty (ids::song, recording.title.get(), nullptr);
    groups.creditGroup.setProperty (ids::artist, recording.artist_name.get(), nullptr);

    juce::ValueTree album (ids::ALBUM);
    copyToNode (recording.albumRef.album, album, albumRows());

    juce::ValueTree albumRef (ids::ALBUMREF);
    albumRef.setProperty (ids::track_number, recording.albumRef.track_number.get(), nullptr);
    albumRef.setProperty (ids::disk_number, recording.albumRef.disc_number.get(), nullptr);
    albumRef.appendChild (album, nullptr);

    auto& songInfo = groups.editSongInfoGroup;
    // The name is tested before is_indie, so a document with both a label name and the independent
    // flag is read as released on a label.
    const auto label = recording.record_label.get();
    // The document has no "released on a label" answer of its own: a label name answers yes;
    // without one the question stays open rather than claiming there is no label.
    songInfo.setProperty (ids::isLabel,
                          label.isNotEmpty()         ? juce::var (true)
                          : recording.is_indie.get() ? juce::var (false)
                                                     : juce::var (juce::String()),
                          nullptr);
    songInfo.setProperty (ids::recordLabelName, label, nullptr);
    songInfo.setProperty (ids::hasUnregisteredRecordLabel, false, nullptr);
    // An exact comparison: "Yes" gives true, while "yes", "No" and "" give false. The result is a
    // boolean, unlike isExplicit below, which keeps the document's text.
    songInfo.setProperty (ids::isUsingSamples, recording.contains_samples.get() == "Yes", nullptr);
    songInfo.setProperty (ids::recordingGenre, recording.genre.get(), nullptr);
    // An empty result means there is no usable recording date, and created_at then stands in as it
    // is. For example, "" with a created_at of "2020-01-01" gives "2020-01-01".
    const auto recordingDate = brvn::isoHelpers::dateOrEmpty (recording.recording_date.get());
    songInfo.setProperty (
        ids::dateOfRecording, recordingDate.isNotEmpty() ? recordingDate : recording.created_at.get(), nullptr);
    songInfo.setProperty (ids::recordingVersion, recording.version.get(), nullptr);
    // Must follow the individual properties above, as the table's names come after
    // recordingVersion in the expected layout.
    copyToNode (recording, songInfo, songInfoTextRows());
    juce::ValueTree sessionList (ids::SessionComponent);
    convertUnionSessionsToValueTree (rin, sessionList);
    // The session list goes in before the album reference, the child order the layout test checks.
    // It is added even when the document has no union sessions.
    songInfo.appendChild (sessionList, nullptr);
    songInfo.appendChild (albumRef, nullptr);

    groups.lyricsGroup.setProperty (ids::lyrics, recording.lyrics.get(), nullptr);
    // Kept as text, so an unanswered "" survives: flagToText turns it into "" again on the next
    // export, and "Yes" and "No" also return unchanged.
    groups.lyricsGroup.setProperty (ids::isExplicit, recording.is_explicit.get(), nullptr);
    return groups;
}
} // namespace rinBridge
