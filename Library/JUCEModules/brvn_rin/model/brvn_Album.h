#pragma once

namespace brvn
{
/** The album or release a recording belongs to: the "ALBUM" node below a recording's album
    reference. A thin view: copies share the node; every property is text. */
class Album
{
public:
    explicit Album (juce::UndoManager* undoManager);
    Album (juce::ValueTree node, juce::UndoManager* undoManager);
    Album (const Album& other);
    Album (Album&& other) noexcept;
    Album& operator= (const Album& other);
    ~Album() = default;

    /** A parentless "ALBUM" node with the 19 properties, all "", and no children. */
    static juce::ValueTree createDefault();

    void bindPropertyValues();

    juce::CachedValue<juce::String> album_title, artist_name, catalog_id, emails, genre, grid, notes, release_date,
        upc_ean, version, project_id, id, hashid, user_id, is_searchable, is_viewable, is_public, is_locked,
        primary_image;

    juce::ValueTree tree;
    juce::UndoManager* undoManager = nullptr;
};

/** A recording's place on its album: the "ALBUMREF" child of the "RECORDING" node, holding the
    track and disc numbers (text) and the "ALBUM" node. */
class RecordingAlbumRef
{
public:
    explicit RecordingAlbumRef (juce::UndoManager* undoManager);
    RecordingAlbumRef (juce::ValueTree node, juce::UndoManager* undoManager);
    RecordingAlbumRef (const RecordingAlbumRef& other);
    RecordingAlbumRef (RecordingAlbumRef&& other) noexcept;
    RecordingAlbumRef& operator= (const RecordingAlbumRef& other);
    ~RecordingAlbumRef() = default;

    /** A parentless "ALBUMREF" node with "track_number" and "disc_number" ("") and a default
        "ALBUM" child. */
    static juce::ValueTree createDefault();

    /** Binds the two numbers, then the album to the first "ALBUM" child, appending an empty one
        through the undo manager when there is none. */
    void bindPropertyValues();

    juce::CachedValue<juce::String> track_number, disc_number;
    Album album;

    juce::ValueTree tree;
    juce::UndoManager* undoManager = nullptr;
};
} // namespace brvn
