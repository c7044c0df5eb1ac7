#pragma once

#include "EditorRin.h"

/** The editor's state: the shown tab, the path of the shown file, the loaded files and the
    working document. One exists for the life of the editor page; every part of the page reads
    and writes this one "EDITOR_STATE" tree ("EDITOR_RIN" first, "RIN_FILE_LIST" second).
*/
class EditorState
{
public:
    EditorState();
    ~EditorState() = default;

    /** Lists the path with the document's track number and album title, unless the path is
        listed already (exact, case-sensitive). */
    void addRinToLoadedFiles (const brvn::Rin& document, const juce::String& path);

    /** Shows the document under the path; lists nothing and leaves the tab alone. Its lists
        come from `lists` when they were taken out of it beforehand. */
    void setSelectedRin (const brvn::Rin& document, const juce::String& path, EditorRin::DetachedLists lists = {});

    /** The loaded file's entry for the path, or an invalid tree. */
    juce::ValueTree findLoadedFile (const juce::String& path) const;

    juce::ValueTree state;
    juce::CachedValue<int> selectedTab;
    juce::CachedValue<juce::String> selectedRinFile;
    EditorRin editorRin;
    juce::ValueTree loadedRinFiles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorState)
};
