/*
 * Builds the album nodes and binds views to them. Every constructor settles the tree and undo
 * manager first, then binds the cached values, whose reads and writes go to the node from then on.
 * The recording's reference holds a nested album view that owns no separate data: binding the
 * reference points it at the "ALBUM" child of the reference's own node.
 */
namespace brvn
{
Album::Album (juce::UndoManager* um) : tree (createDefault()), undoManager (um) { bindPropertyValues(); }

// Binding writes nothing, so a node that lacks some properties keeps lacking them until a value is
// set.
Album::Album (juce::ValueTree node, juce::UndoManager* um) : tree (std::move (node)), undoManager (um)
{
    bindPropertyValues();
}

// A CachedValue can't be copied, so the copy takes only the tree and undo manager and binds its
// own values to the shared node.
Album::Album (const Album& other) : tree (other.tree), undoManager (other.undoManager) { bindPropertyValues(); }

// Moving the tree out leaves other.tree without a node, so finishMove is given both objects, not
// just the new one.
Album::Album (Album&& other) noexcept : tree (std::move (other.tree)), undoManager (other.undoManager)
{
    recordView::finishMove (*this, other);
}

Album& Album::operator= (const Album& other) { return recordView::assign (*this, other); }

juce::ValueTree Album::createDefault()
{
    juce::ValueTree node (AlbumIds::ALBUM);

    // Properties are kept in the order they are first set, so this list decides their order in a
    // new node. No undo manager is involved, so undo can't take a default node apart.
    for (const auto* property : { &AlbumIds::album_title,
                                  &AlbumIds::artist_name,
                                  &AlbumIds::catalog_id,
                                  &AlbumIds::emails,
                                  &AlbumIds::genre,
                                  &AlbumIds::grid,
                                  &AlbumIds::notes,
                                  &AlbumIds::release_date,
                                  &AlbumIds::upc_ean,
                                  &AlbumIds::version,
                                  &AlbumIds::project_id,
                                  &AlbumIds::id,
                                  &AlbumIds::hashid,
                                  &AlbumIds::user_id,
                                  &AlbumIds::is_searchable,
                                  &AlbumIds::is_viewable,
                                  &AlbumIds::is_public,
                                  &AlbumIds::is_locked,
                                  &AlbumIds::primary_image })
        node.setProperty (*property, juce::String(), nullptr);

    return node;
}

// The empty default is what a missing property reads as; it is not stored. A node without "genre"
// reads "" there and still has no such property afterwards. Later writes go through undoManager,
// or can't be undone when it is null.
void Album::bindPropertyValues()
{
    const juce::String none;
    album_title.referTo (tree, AlbumIds::album_title, undoManager, none);
    artist_name.referTo (tree, AlbumIds::artist_name, undoManager, none);
    catalog_id.referTo (tree, AlbumIds::catalog_id, undoManager, none);
    emails.referTo (tree, AlbumIds::emails, undoManager, none);
    genre.referTo (tree, AlbumIds::genre, undoManager, none);
    grid.referTo (tree, AlbumIds::grid, undoManager, none);
    notes.referTo (tree, AlbumIds::notes, undoManager, none);
    release_date.referTo (tree, AlbumIds::release_date, undoManager, none);
    upc_ean.referTo (tree, AlbumIds::upc_ean, undoManager, none);
    version.referTo (tree, AlbumIds::version, undoManager, none);
    id.referTo (tree, AlbumIds::id, undoManager, none);
    hashid.referTo (tree, AlbumIds::hashid, undoManager, none);
    user_id.referTo (tree, AlbumIds::user_id, undoManager, none);
    project_id.referTo (tree, AlbumIds::project_id, undoManager, none);
    is_searchable.referTo (tree, AlbumIds::is_searchable, undoManager, none);
    is_viewable.referTo (tree, AlbumIds::is_viewable, undoManager, none);
    is_public.referTo (tree, AlbumIds::is_public, undoManager, none);
    is_locked.referTo (tree, AlbumIds::is_locked, undoManager, none);
    primary_image.referTo (tree, AlbumIds::primary_image, undoManager, none);
}

//==============================================================================
RecordingAlbumRef::RecordingAlbumRef (juce::UndoManager* um)
    : album (juce::ValueTree(), nullptr), tree (createDefault()), undoManager (um)
{
    // The album member is declared before tree, so it is constructed first and can't be given its
    // child yet. It starts on an invalid node, which also avoids building a default album only to
    // drop it, and gets its real node here.
    bindPropertyValues();
}

// Unlike the plain album view, this one can change the node it is given: binding adds an "ALBUM"
// child if there is none, and with an undo manager that becomes an undoable action.
RecordingAlbumRef::RecordingAlbumRef (juce::ValueTree node, juce::UndoManager* um)
    : album (juce::ValueTree(), nullptr), tree (std::move (node)), undoManager (um)
{
    bindPropertyValues();
}

// The nested album is not copied from other but looked up again below the shared node, so both
// references end up viewing the same child.
RecordingAlbumRef::RecordingAlbumRef (const RecordingAlbumRef& other)
    : album (juce::ValueTree(), nullptr), tree (other.tree), undoManager (other.undoManager)
{
    bindPropertyValues();
}

RecordingAlbumRef::RecordingAlbumRef (RecordingAlbumRef&& other) noexcept
    : album (juce::ValueTree(), nullptr), tree (std::move (other.tree)), undoManager (other.undoManager)
{
    recordView::finishMove (*this, other);
}

RecordingAlbumRef& RecordingAlbumRef::operator= (const RecordingAlbumRef& other)
{
    return recordView::assign (*this, other);
}

juce::ValueTree RecordingAlbumRef::createDefault()
{
    juce::ValueTree node (AlbumRefIds::ALBUMREF);
    node.setProperty (AlbumRefIds::track_number, juce::String(), nullptr);
    node.setProperty (AlbumRefIds::disc_number, juce::String(), nullptr);
    // With the child already in place, binding a new reference finds it and records nothing in the
    // undo manager.
    node.appendChild (Album::createDefault(), nullptr);
    return node;
}

void RecordingAlbumRef::bindPropertyValues()
{
    track_number.referTo (tree, AlbumRefIds::track_number, undoManager, {});
    disc_number.referTo (tree, AlbumRefIds::disc_number, undoManager, {});
    recordView::bindTo (
        album, valueTreeHelpers::getOrAppendChildWithType (tree, AlbumIds::ALBUM, undoManager), undoManager);
}
} // namespace brvn
