#pragma once

#include "EditorState.h"

/** Writes a section of the shown recording into every loaded file, straight on disk: the
    release details of an album's tracks or their technical format are entered once and spread
    to all of them. */
class RecordingController
{
public:
    explicit RecordingController (EditorState& state);

    /** "Release": the shown album's properties replace each file's album properties, then the
        record label; "Technical": the source and mix formats, samples and explicit flags. Each
        file is read, changed and written back in RIN 1.1, the shown one included from its
        stored content: the working document and its unsaved edits stay as they are.

        Entries that cannot take the section are left untouched and named in one alert after
        the run: a file that no longer reads, one whose reading dropped roles (writing it would
        lose them), and a new document that has never been saved. A file that cannot be written
        stops the run with an alert; files written before stay written. */
    void writeRecordingSectionDetailsToLoadedRins (const juce::String& sectionName, juce::Component* component) const;

    EditorState& editorState;
};
