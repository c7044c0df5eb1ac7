/*
 * Builds the one state tree and ties the editor's members to the nodes inside it, so that writing
 * through a member changes the shared tree. The constructor does the binding; afterwards files are
 * listed and documents shown independently of each other.
 */
#include "EditorState.h"

static juce::ValueTree createState()
{
    juce::ValueTree state (EditorStateIds::EDITOR_STATE);
    state.setProperty (EditorStateIds::selected_tab, 1, nullptr);
    state.setProperty (EditorStateIds::selected_rin_file, juce::String(), nullptr);
    state.appendChild (EditorRin (nullptr).editorRinTree, nullptr);
    return state;
}

EditorState::EditorState() : state (createState()), editorRin (nullptr)
{
    selectedTab.referTo (state, EditorStateIds::selected_tab, nullptr, 0);
    selectedRinFile.referTo (state, EditorStateIds::selected_rin_file, nullptr, {});

    auto editorRinTree = state.getChildWithName (EditorRinIds::EDITOR_RIN);

    if (! editorRinTree.isValid())
    {
        editorRinTree = juce::ValueTree (EditorRinIds::EDITOR_RIN);
        state.appendChild (editorRinTree, nullptr);
    }

    // EditorRin starts out on a tree of its own and is moved to the node in the state. The
    // listener comes off first, because assigning a ValueTree that has listeners reports a
    // redirection, and goes back on after the values are bound.
    editorRin.editorRinTree.removeListener (&editorRin);
    editorRin.editorRinTree = editorRinTree;
    editorRin.bindPropertyValues();
    editorRin.editorRinTree.addListener (&editorRin);

    loadedRinFiles = state.getChildWithName (EditorStateIds::RIN_FILE_LIST);

    if (! loadedRinFiles.isValid())
    {
        loadedRinFiles = juce::ValueTree (EditorStateIds::RIN_FILE_LIST);
        state.appendChild (loadedRinFiles, nullptr);
    }
}

juce::ValueTree EditorState::findLoadedFile (const juce::String& path) const
{
    const juce::var wanted (path);

    for (const auto& entry : loadedRinFiles)
        if (entry[brvn::RinFileIds::path] == wanted)
            return entry;

    return {};
}

void EditorState::addRinToLoadedFiles (const brvn::Rin& document, const juce::String& path)
{
    if (findLoadedFile (path).isValid())
        return;

    const auto& albumRef = document.recording.albumRef;
    const brvn::RinFile entry (path, albumRef.track_number.get(), albumRef.album.album_title.get(), nullptr);
    loadedRinFiles.appendChild (entry.tree, nullptr);
}

void EditorState::setSelectedRin (const brvn::Rin& document, const juce::String& path, EditorRin::DetachedLists lists)
{
    // Set before the document changes, so whoever reacts to the new contents already reads the
    // matching path.
    selectedRinFile = path;
    editorRin.setRin (document, std::move (lists));
}
