#pragma once

namespace brvn
{
/** The one sound recording a credits document describes: the "RECORDING" node, with its album
    reference child and, outside the node, its union sessions.

    The union sessions are plain values held by the record: no tree listener or undo manager sees
    them, copies and moves carry them, and a record newly bound to a node starts without any.
    "user_id" and "primary_image" are in the default node but have no cached value.
*/
class Recording
{
public:
    explicit Recording (juce::UndoManager* undoManager);
    Recording (juce::ValueTree node, juce::UndoManager* undoManager);
    Recording (const Recording& other);
    Recording (Recording&& other) noexcept;
    Recording& operator= (const Recording& other);
    ~Recording() = default;

    /** A parentless "RECORDING" node with the 41 properties ("" except the two bool flags, false)
        and a default "ALBUMREF" child. */
    static juce::ValueTree createDefault();

    void bindPropertyValues();

    void setIsrc (const juce::String& isrc);

    /** The GRid belongs to the album: this writes the album node's "grid". */
    void setGrid (const juce::String& grid);

    juce::ValueTree tree;
    juce::UndoManager* undoManager = nullptr;

    juce::CachedValue<juce::String> artist_name, title, version, isrc, iswc, source_format, source_samplerate,
        source_bitdepth, mix_format, mix_samplerate, mix_bitdepth, contains_samples, recording_date, release_date,
        genre, moods, is_explicit, record_label, time_signature, key_signature, original_artist, notes, private_notes,
        duration, tempo, date_mastered, emails, lyrics, notification_type, id, hashid, verification, is_searchable,
        is_viewable, is_public, is_locked, created_at;

    juce::CachedValue<bool> is_indie, has_union_sessions;

    RecordingAlbumRef albumRef;
    juce::Array<UnionSession> unionSessions;
};
} // namespace brvn
