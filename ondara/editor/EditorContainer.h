#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

#include "EditorCommandTarget.h"
#include "shell/PlaceholderPage.h"

/** The editor page. Until the credits editor is built it keeps the list of loaded files and
    the shown document's modified flag, so that the shell's save prompts and file hand-overs
    already work; it opens and saves nothing itself. */
class EditorContainer : public PlaceholderPage, public EditorCommandTarget
{
public:
    EditorContainer (juce::ApplicationCommandManager& commandManager, brvn::LocalProfileManager& localProfiles);
    ~EditorContainer() override;

    bool promptToSaveIfNeeded() override;
    int loadRinFileWithWarnings (const juce::File& file, bool selectFile, bool promptToSave) override;
    void closeAllLoadedRins() override;
    bool hasLoadedRins() const override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform (const juce::ApplicationCommandTarget::InvocationInfo& info) override;

    /** "EDITOR_STATE": "RIN_FILE_LIST" with a "RIN_FILE" (path) per loaded file, and the shown
        document "EDITOR_RIN" with "has_been_modified" and the "path" of the selected file. */
    juce::ValueTree editorState;
    juce::ValueTree rinFileList;
    juce::ValueTree editorRin;

    static inline const juce::Identifier hasBeenModified { "has_been_modified" };
    static inline const juce::Identifier path { "path" };

    juce::ApplicationCommandManager& commandManager;
    brvn::LocalProfileManager& localProfiles;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorContainer)
};
