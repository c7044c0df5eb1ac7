#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the rest of the program asks of the editor: to save before its document goes, and to
    open or close files. */
class EditorCommandTarget : public juce::ApplicationCommandTarget
{
public:
    ~EditorCommandTarget() override = default;

    /** False when the user cancelled the save prompt; true when nothing is unsaved or the user
        saved or discarded the changes. */
    virtual bool promptToSaveIfNeeded() = 0;

    /** Loads the file into the loaded files (selected when asked, after the save prompt when
        asked). Returns the reader's warning flags; 0 and nothing loaded when the prompt was
        cancelled. */
    virtual int loadRinFileWithWarnings (const juce::File& file, bool selectFile, bool promptToSave) = 0;

    /** After the save prompt, closes every loaded file. */
    virtual void closeAllLoadedRins() = 0;

    virtual bool hasLoadedRins() const = 0;
};
