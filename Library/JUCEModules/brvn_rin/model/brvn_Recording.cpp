/*
 * Presents one "RECORDING" node as typed values that read and write the node in place, so records
 * over the same node share every edit made to it. Constructors and assignment first settle the
 * node, the undo manager and the union sessions, then tie the cached values and album reference to
 * them, through bindPropertyValues() or, for a move, recordView::finishMove(). The union sessions
 * lie outside the node, so each of these paths has to carry them by itself.
 */
namespace brvn
{
// The album reference starts on an invalid node with no undo manager, as a mere placeholder;
// bindPropertyValues() then points it at the "ALBUMREF" child of the new tree.
Recording::Recording (juce::UndoManager* um)
    : tree (createDefault()), undoManager (um), albumRef (juce::ValueTree(), nullptr)
{
    bindPropertyValues();
}

// The node is used as it stands: missing properties are not filled in but read as their defaults,
// while a missing "ALBUMREF" child is appended through the given undo manager.
Recording::Recording (juce::ValueTree node, juce::UndoManager* um)
    : tree (std::move (node)), undoManager (um), albumRef (juce::ValueTree(), nullptr)
{
    bindPropertyValues();
}

// Copying a juce::ValueTree shares its node, so edits through either record show in both. The
// union sessions become a separate array: adding one to the copy leaves the source's count as it
// was.
Recording::Recording (const Recording& other)
    : tree (other.tree), undoManager (other.undoManager), albumRef (juce::ValueTree(), nullptr),
      unionSessions (other.unionSessions)
{
    bindPropertyValues();
}

Recording::Recording (Recording&& other) noexcept
    : tree (std::move (other.tree)), undoManager (other.undoManager), albumRef (juce::ValueTree(), nullptr),
      unionSessions (std::move (other.unionSessions))
{
    // The source gives up its sessions together with its node, so it must not keep any entries
    // that belonged to the record it no longer views.
    other.unionSessions.clear();
    recordView::finishMove (*this, other);
}

Recording& Recording::operator= (const Recording& other)
{
    // Self-assignment needs no work, since the record already views its own node.
    if (this != &other)
    {
        tree = other.tree;
        undoManager = other.undoManager;
        unionSessions = other.unionSessions;
        // Must follow the new tree and undo manager: until then the cached values and the album
        // reference still refer to the previous node.
        bindPropertyValues();
    }

    return *this;
}

juce::ValueTree Recording::createDefault()
{
    namespace ids = RecordingIds;
    juce::ValueTree node (ids::RECORDING);

    // Properties keep the order in which they are set, so this list fixes their order in the node:
    // 29 texts here, then 2 flags, then 10 more texts make 41. Each is set to an empty string, not
    // left void, so it exists with a text type. No undo manager is passed, so building a default
    // node leaves no undo step.
    for (const auto* property : { &ids::artist_name,
                                  &ids::title,
                                  &ids::version,
                                  &ids::isrc,
                                  &ids::iswc,
                                  &ids::source_format,
                                  &ids::source_samplerate,
                                  &ids::source_bitdepth,
                                  &ids::mix_format,
                                  &ids::mix_samplerate,
                                  &ids::mix_bitdepth,
                                  &ids::contains_samples,
                                  &ids::genre,
                                  &ids::moods,
                                  &ids::record_label,
                                  &ids::is_explicit,
                                  &ids::key_signature,
                                  &ids::time_signature,
                                  &ids::tempo,
                                  &ids::date_mastered,
                                  &ids::recording_date,
                                  &ids::release_date,
                                  &ids::original_artist,
                                  &ids::emails,
                                  &ids::notes,
                                  &ids::private_notes,
                                  &ids::duration,
                                  &ids::lyrics,
                                  &ids::notification_type })
        node.setProperty (*property, juce::String(), nullptr);

    // These two are real bools; "is_explicit", "is_public" and the other flag-like properties are
    // texts.
    node.setProperty (ids::is_indie, false, nullptr);
    node.setProperty (ids::has_union_sessions, false, nullptr);

    for (const auto* property : { &ids::id,
                                  &ids::hashid,
                                  &ids::user_id,
                                  &ids::verification,
                                  &ids::created_at,
                                  &ids::is_searchable,
                                  &ids::is_public,
                                  &ids::is_locked,
                                  &ids::is_viewable,
                                  &ids::primary_image })
        node.setProperty (*property, juce::String(), nullptr);

    node.appendChild (RecordingAlbumRef::createDefault(), nullptr);
    return node;
}

// Can be called again whenever the tree or undo manager changes. referTo() writes nothing: a
// property missing from the node yields the default given here, and is created by a later
// assignment. A new property needs a line here as well as one in createDefault().
void Recording::bindPropertyValues()
{
    namespace ids = RecordingIds;
    const juce::String none;

    artist_name.referTo (tree, ids::artist_name, undoManager, none);
    title.referTo (tree, ids::title, undoManager, none);
    version.referTo (tree, ids::version, undoManager, none);
    isrc.referTo (tree, ids::isrc, undoManager, none);
    iswc.referTo (tree, ids::iswc, undoManager, none);
    source_format.referTo (tree, ids::source_format, undoManager, none);
    source_samplerate.referTo (tree, ids::source_samplerate, undoManager, none);
    source_bitdepth.referTo (tree, ids::source_bitdepth, undoManager, none);
    mix_format.referTo (tree, ids::mix_format, undoManager, none);
    mix_samplerate.referTo (tree, ids::mix_samplerate, undoManager, none);
    mix_bitdepth.referTo (tree, ids::mix_bitdepth, undoManager, none);
    contains_samples.referTo (tree, ids::contains_samples, undoManager, none);
    recording_date.referTo (tree, ids::recording_date, undoManager, none);
    release_date.referTo (tree, ids::release_date, undoManager, none);
    genre.referTo (tree, ids::genre, undoManager, none);
    moods.referTo (tree, ids::moods, undoManager, none);
    is_explicit.referTo (tree, ids::is_explicit, undoManager, none);
    record_label.referTo (tree, ids::record_label, undoManager, none);
    time_signature.referTo (tree, ids::time_signature, undoManager, none);
    key_signature.referTo (tree, ids::key_signature, undoManager, none);
    original_artist.referTo (tree, ids::original_artist, undoManager, none);
    notes.referTo (tree, ids::notes, undoManager, none);
    private_notes.referTo (tree, ids::private_notes, undoManager, none);
    duration.referTo (tree, ids::duration, undoManager, none);
    tempo.referTo (tree, ids::tempo, undoManager, none);
    date_mastered.referTo (tree, ids::date_mastered, undoManager, none);
    emails.referTo (tree, ids::emails, undoManager, none);
    lyrics.referTo (tree, ids::lyrics, undoManager, none);
    notification_type.referTo (tree, ids::notification_type, undoManager, none);

    // The default has to be false here too, so that a node without these flags reads the same as a
    // default one.
    is_indie.referTo (tree, ids::is_indie, undoManager, false);
    has_union_sessions.referTo (tree, ids::has_union_sessions, undoManager, false);

    created_at.referTo (tree, ids::created_at, undoManager, none);
    id.referTo (tree, ids::id, undoManager, none);
    hashid.referTo (tree, ids::hashid, undoManager, none);
    verification.referTo (tree, ids::verification, undoManager, none);
    is_public.referTo (tree, ids::is_public, undoManager, none);
    is_searchable.referTo (tree, ids::is_searchable, undoManager, none);
    is_viewable.referTo (tree, ids::is_viewable, undoManager, none);
    is_locked.referTo (tree, ids::is_locked, undoManager, none);

    // This is the one step that can change the node. The first "ALBUMREF" child is used if there
    // are several; if there is none, one is appended through the undo manager and becomes
    // undoable.
    recordView::bindTo (
        albumRef, valueTreeHelpers::getOrAppendChildWithType (tree, AlbumRefIds::ALBUMREF, undoManager), undoManager);
}

// The cached value skips the write when the property exists with the same text, so repeating a
// call adds no undo step.
void Recording::setIsrc (const juce::String& newIsrc) { isrc = newIsrc; }

void Recording::setGrid (const juce::String& newGrid) { albumRef.album.grid = newGrid; }
} // namespace brvn
