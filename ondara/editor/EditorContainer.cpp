#include "EditorContainer.h"
#include "shell/MainCommandIds.h"

EditorContainer::EditorContainer (juce::ApplicationCommandManager& manager, brvn::LocalProfileManager& profiles)
    : PlaceholderPage ("Prepare Credits"), editorState ("EDITOR_STATE"), rinFileList ("RIN_FILE_LIST"),
      editorRin ("EDITOR_RIN"), commandManager (manager), localProfiles (profiles)
{
    editorState.appendChild (rinFileList, nullptr);
    editorState.appendChild (editorRin, nullptr);
    editorRin.setProperty (hasBeenModified, false, nullptr);
    commandManager.registerAllCommandsForTarget (this);
}

EditorContainer::~EditorContainer() = default;

bool EditorContainer::promptToSaveIfNeeded()
{
    if (! (bool) editorRin.getProperty (hasBeenModified))
        return true;

    const auto choice = brvn::AlertWindow::promptToSave (
        { "Save changes to this file?", {}, {}, {}, {} }, brvn::AlertWindow::findOverlayTarget (this), this);

    if (choice == 0)
        return false;

    // Nothing can be edited here yet, so there is nothing to write: both answers drop the flag.
    editorRin.setProperty (hasBeenModified, false, nullptr);
    return true;
}

int EditorContainer::loadRinFileWithWarnings (const juce::File& file, bool selectFile, bool promptToSave)
{
    if (promptToSave && ! promptToSaveIfNeeded())
        return 0;

    juce::ValueTree entry ("RIN_FILE");
    entry.setProperty (path, file.getFullPathName(), nullptr);
    rinFileList.appendChild (entry, nullptr);

    if (selectFile)
        editorRin.setProperty (path, file.getFullPathName(), nullptr);

    return 0;
}

void EditorContainer::closeAllLoadedRins()
{
    if (! promptToSaveIfNeeded())
        return;

    rinFileList.removeAllChildren (nullptr);
    editorRin.removeProperty (path, nullptr);
}

bool EditorContainer::hasLoadedRins() const { return rinFileList.getNumChildren() > 0; }

juce::ApplicationCommandTarget* EditorContainer::getNextCommandTarget() { return findFirstTargetParentComponent(); }

void EditorContainer::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    using namespace EditorCommandIds;
    commands.addArray ({ newRin, saveRin, saveRinAs, loadRin, createAlbumFromRin });
}

void EditorContainer::getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    using namespace EditorCommandIds;
    const auto command = juce::ModifierKeys::commandModifier;
    const auto commandShift = command | juce::ModifierKeys::shiftModifier;

    switch (commandID)
    {
        case newRin:
            result.setInfo ("New RIN", "Create a new RIN file", "Editing", 0);
            result.addDefaultKeypress ('n', command);
            break;
        case saveRin:
            result.setInfo ("Save RIN", "Save the current RIN file", "Editing", 0);
            result.addDefaultKeypress ('s', command);
            break;
        case saveRinAs:
            result.setInfo ("Save RIN As", "Save the current RIN file under a new name", "Editing", 0);
            result.addDefaultKeypress ('s', commandShift);
            break;
        case loadRin:
            result.setInfo ("Load RIN", "Load one or more RIN files", "Editing", 0);
            result.addDefaultKeypress ('o', command);
            break;
        case createAlbumFromRin:
            result.setInfo ("Create Album from RIN", "Create an album from the loaded RIN files", "Editing", 0);
            break;
        default:
            break;
    }
}

bool EditorContainer::perform (const juce::ApplicationCommandTarget::InvocationInfo& info)
{
    using namespace EditorCommandIds;
    return info.commandID >= newRin && info.commandID <= createAlbumFromRin;
}
