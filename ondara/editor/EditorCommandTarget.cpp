/*
 * Carries out the editor's commands: new, save, save as, load, close and album creation, all on
 * the one document held in editorState. Whatever would replace that document first goes through
 * settleUnsavedChanges, which may save, go on without saving or stop the action. Loading reads a
 * file, lists it and, for at most one file of a selection, shows it; problems are collected on the
 * way and reported afterwards. Saving puts back lists that a running load has taken out,
 * validates, writes, and clears the modified flag only when the write succeeded.
 */
#include "EditorCommandTarget.h"
#include "RinFileOpener.h"
#include "SaveValidator.h"
#include "shell/MainCommandIds.h"
#include "web/UserSession.h"

namespace
{
// Used as a stack: the last folder pushed is the one in force, and an empty stack means the normal
// folder.
std::vector<juce::File>& newDocumentFolderOverrides()
{
    static std::vector<juce::File> overrides;
    return overrides;
}

const juce::String rinPattern { "*.rin" };

// juce::File expects an absolute path. Anything else, including the empty path of "nothing
// selected", becomes an empty File, which is neither an existing file nor a directory, so callers
// need no test of their own.
juce::File fileAt (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

/** A path names a written file (not a new document that only has a name yet, nor a folder). */
bool namesWrittenFile (const juce::String& path) { return fileAt (path).existsAsFile(); }
} // namespace

EditorCommandTarget::EditorCommandTarget (const juce::String& pageName, juce::ApplicationCommandManager& commandManager)
    : brvn::ViewportChild (pageName)
{
    // Registration calls getAllCommands and getCommandInfo at once. During construction these
    // resolve to the versions in this class, so commands that a subclass adds by overriding them
    // are not registered here.
    commandManager.registerAllCommandsForTarget (this);
}

EditorCommandTarget::~EditorCommandTarget() = default;

//==============================================================================
juce::ApplicationCommandTarget* EditorCommandTarget::getNextCommandTarget() { return findFirstTargetParentComponent(); }

// A new command needs an entry here, a case in getCommandInfo and a case in perform; JUCE asks
// this list which commands the target handles.
void EditorCommandTarget::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    namespace ids = EditorCommandIds;
    commands.addArray ({ ids::newRin, ids::saveRin, ids::saveRinAs, ids::loadRin, ids::createAlbumFromRin });
}

void EditorCommandTarget::getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    namespace ids = EditorCommandIds;
    // Command on macOS, Ctrl on the other desktop systems.
    const auto command = juce::ModifierKeys::commandModifier;

    switch (commandID)
    {
        case ids::newRin:
            result.setInfo ("New RIN", "Creates a new RIN file", "Editing", 0);
            result.addDefaultKeypress ('n', command);
            break;
        case ids::saveRin:
            result.setInfo ("Save RIN", "Saves the current RIN file", "Editing", 0);
            result.addDefaultKeypress ('s', command);
            break;
        case ids::saveRinAs:
            // With Shift: letter keys compare without regard to case, so Ctrl+S alone is Save's.
            result.setInfo ("Save RIN As", "Saves the current RIN to a selected file", "Editing", 0);
            result.addDefaultKeypress ('s', command | juce::ModifierKeys::shiftModifier);
            break;
        case ids::loadRin:
            result.setInfo ("Load RIN", "Loads a RIN file", "Editing", 0);
            result.addDefaultKeypress ('o', command);
            break;
        case ids::createAlbumFromRin:
            result.setInfo (
                "Create Album from RIN", "Create an album of RIN files from the currently selected RIN", "Editing", 0);
            break;
        default:
            break;
    }
}

// True means that the command was taken, not that it succeeded: a cancelled prompt or a failed
// save still returns true. False is kept for commands that belong to another target.
bool EditorCommandTarget::perform (const juce::ApplicationCommandTarget::InvocationInfo& info)
{
    namespace ids = EditorCommandIds;

    switch (info.commandID)
    {
        case ids::newRin:
            createNewRin();
            return true;
        case ids::saveRin:
            saveRin (true);
            return true;
        case ids::saveRinAs:
            saveRinAs();
            return true;
        case ids::loadRin:
            promptAndLoadRinFiles();
            return true;
        case ids::createAlbumFromRin:
            // The wizard builds its tracks from the shown document and later replaces it without
            // asking, so unsaved changes are settled before it opens.
            if (promptToSaveIfNeeded())
                showNewAlbumWizard();
            return true;
        default:
            return false;
    }
}

//==============================================================================
bool EditorCommandTarget::settleUnsavedChanges (const std::function<int()>& ask, bool discardOnSecondButton)
{
    // Asked while a file opens over the shown document (a quit, another instance's file):
    // the question and a save are about the document whole.
    editorState.editorRin.putBackTakenOutLists();

    if (! editorState.editorRin.hasBeenModified.get())
        return true;

    // The prompt's modal loop lets posted clicks and a second quit through: a request that
    // arrives while the user is still answering waits for that answer instead of a second box.
    if (promptOpen)
        return false;

    int answer = 0;
    {
        // The flag drops at the end of this block, before saveRin below can open dialogs of its
        // own, and it also drops if `ask` throws.
        const juce::ScopedValueSetter<bool> asking (promptOpen, true);
        answer = ask();
    }

    // Incomplete data, a cancelled file dialog or a failed write all give false here, so the
    // caller abandons its action and the document stays open with its changes.
    if (answer == 1)
        return saveRin (false);

    // 1 saves and 2 goes on without saving; every other answer counts as a cancel.
    if (answer != 2)
        return false;

    // Without the discard the document still counts as modified. If the action then comes to
    // nothing, say because the file chooser is cancelled, the next request asks about the same
    // changes again.
    if (discardOnSecondButton)
        editorState.editorRin.hasBeenModified = false;

    return true;
}

bool EditorCommandTarget::promptToSaveIfNeeded()
{
    // The final false keeps the modified flag on "Don't Save", because the document may well stay
    // open after this question.
    return settleUnsavedChanges (
        [this]
        {
            return brvn::AlertWindow::promptToSave (
                { "Save changes", "Save changes to this file?", "Save", "Don't Save", "Cancel" },
                brvn::AlertWindow::findOverlayTarget (this),
                getTopLevelComponent());
        },
        false);
}

bool EditorCommandTarget::saveOrDiscardBeforeAnotherUser()
{
    // The final true clears the modified flag on "Don't Save", so closing the files afterwards
    // does not raise the question a second time.
    return settleUnsavedChanges (
        [this]
        {
            return brvn::AlertWindow::choose ({ "Save changes",
                                                "Save the changes to this file before another user signs in?",
                                                "Save",
                                                "Don't Save",
                                                {} },
                                              this,
                                              getTopLevelComponent());
        },
        true);
}

//==============================================================================
juce::File EditorCommandTarget::getNewDocumentFolder()
{
    // With nested scopes the innermost folder wins. Each destructor pops the last entry, whichever
    // scope pushed it, so scopes have to end in reverse order of creation.
    const auto& overrides = newDocumentFolderOverrides();
    return overrides.empty() ? juce::File (brvn::filepaths::mirolaAppData) : overrides.back();
}

EditorCommandTarget::ScopedNewDocumentFolder::ScopedNewDocumentFolder (const juce::File& folder)
{
    newDocumentFolderOverrides().push_back (folder);
}

EditorCommandTarget::ScopedNewDocumentFolder::~ScopedNewDocumentFolder() { newDocumentFolderOverrides().pop_back(); }

juce::File EditorCommandTarget::defaultRinFolder()
{
    // The remembered folder may be unset or may have been deleted since; either way the result is
    // an empty File.
    const auto folder = fileAt (UserSession().getRinDirectory());
    return folder.isDirectory() ? folder : juce::File();
}

void EditorCommandTarget::createNewRin()
{
    if (! promptToSaveIfNeeded())
        return;

    const auto folder = getNewDocumentFolder().getFullPathName() + brvn::filepaths::separator;
    // If "new song.rin" is listed and "new song (1).rin" is on disk, the loop below settles on
    // "new song (2).rin". Both places have to be searched because a new document is listed before
    // any file exists for it.
    auto path = folder + "new song.rin";

    // A name that is listed, or that a file on disk already has, would be written over by
    // the first Save without a question.
    for (int n = 1; editorState.findLoadedFile (path).isValid() || juce::File (path).exists(); ++n)
        path = folder + "new song (" + juce::String (n) + ").rin";

    const brvn::Rin document (nullptr);
    // Only the list learns the path; nothing is written yet. The first Save therefore finds no
    // file there and goes on to Save As.
    editorState.addRinToLoadedFiles (document, path);
    editorState.setSelectedRin (document, path);
    editorState.selectedTab = 1;
}

//==============================================================================
void EditorCommandTarget::promptAndLoadRinFiles()
{
    if (! promptToSaveIfNeeded())
        return;

    const auto files = brvn::RinFileChooser::promptForSelection ("Select RIN(s) to Load", true, defaultRinFolder());

    if (files.isEmpty())
        return;

    // The prompt has been answered: the files replace the document without asking again.
    int warnings = 0;
    // The first file that can be read becomes the shown document, the others are only listed. With
    // A unreadable and B and C good, A is tried for showing, B is shown and C is listed.
    bool shownOne = false;
    std::vector<alertText::rinFiles::Unreadable> unreadable;
    std::vector<alertText::rinFiles::PartlyKept> partlyKept;

    for (const auto& file : files)
    {
        const auto outcome = loadRinFile (file, ! shownOne, unreadable);

        // The user stopped the opening: the files after this one are not read either.
        if (outcome.cancelled)
            break;

        shownOne = shownOne || outcome.read;
        // Flags of all files are merged, so the alert below speaks for the selection and not for a
        // particular file.
        warnings |= outcome.warningFlags;

        if (outcome.notKept.isNotEmpty())
            partlyKept.push_back ({ file.getFileName(), outcome.notKept });
    }

    // This comes after the loop, so files refused before the user stopped the opening are still
    // reported.
    reportUnreadable (unreadable, this);

    // What a save would drop is graver than any warning below: it is said instead.
    if (reportPartlyKept (partlyKept))
        return;

    // One alert for the whole selection: the gravest warning any file gave.
    struct Warning
    {
        int bit;
        const char* title;
        const char* message;
    };

    // The order decides which alert appears, since the loop below stops at its first match: with
    // rolesRenamed and unknownOrigin both set, only the message about renamed roles is shown.
    static const Warning gravestFirst[] = {
        { brvn::RinDecodeResult::rolesRemoved,
          "Participant roles have been updated.",
          "The RIN file contains participants whose roles are no longer supported."
          "Review all participants and re-select roles where necessary." },
        { brvn::RinDecodeResult::rolesRenamed,
          "Participant roles have been updated",
          "The RIN file contains participants whose roles have been updated.\n"
          "Review all participants and their roles before proceeding." },
        { brvn::RinDecodeResult::unknownOrigin,
          "Warning: Origin unknown",
          "The origin of this RIN file is unknown, and its structure and validity are not guaranteed.\n\n"
          "Please verify that all of your data is present." },
    };

    for (const auto& warning : gravestFirst)
    {
        if ((warnings & warning.bit) != 0)
        {
            brvn::AlertWindow::alert ({ warning.title, warning.message, "OK", {}, {} }, this, this);
            break;
        }
    }
}

// Shows alerts for an unreadable or partly kept file, but leaves the warning flags to the caller.
// A result of 0 does not prove that the file was loaded: it is also returned when the save prompt
// stops the action.
int EditorCommandTarget::loadRinFileWithWarnings (const juce::File& file, bool selectFile, bool promptToSave)
{
    if (promptToSave && ! promptToSaveIfNeeded())
        return 0;

    std::vector<alertText::rinFiles::Unreadable> unreadable;
    const auto outcome = loadRinFile (file, selectFile, unreadable);
    reportUnreadable (unreadable, this);

    if (outcome.notKept.isNotEmpty())
        reportPartlyKept ({ { file.getFileName(), outcome.notKept } });

    return outcome.warningFlags;
}

// The result says whether an alert was shown; promptAndLoadRinFiles uses it to leave out the
// milder warnings.
bool EditorCommandTarget::reportPartlyKept (const std::vector<alertText::rinFiles::PartlyKept>& files)
{
    if (files.empty())
        return false;

    brvn::AlertWindow::alert (alertText::rinFiles::partlyKeptAlert (files), this, this);
    return true;
}

EditorCommandTarget::LoadOutcome
    EditorCommandTarget::loadRinFile (const juce::File& file,
                                      bool selectFile,
                                      std::vector<alertText::rinFiles::Unreadable>& unreadable)
{
    // Read off the message thread: the window answers while a large file is read. The
    // document it replaces gives up its lists meanwhile, and keeps them when none comes.
    std::optional<EditorRin::ListsTakenOut> goingOut;

    // A file that is only to be listed leaves the shown document alone, so its lists stay where
    // they are and the reader gets a null pointer.
    if (selectFile)
        goingOut.emplace (editorState.editorRin);

    auto read = RinFileOpener::read (file, this, goingOut ? &*goingOut : nullptr);

    // Cancelled: the open document stays, and nothing is said.
    if (! read.has_value())
        return { false, 0, {}, true };

    auto& result = read->file;

    // An empty document in place of a file that could not be read would be written over
    // the user's file by the next Save.
    if (! result.decoded)
    {
        // Only collected here, so that a caller loading several files can name all the refused
        // ones in one alert.
        unreadable.push_back ({ file.getFileName(), result.refusal });
        return {};
    }

    const auto path = file.getFullPathName();
    // Listed under its full path before it is selected, so the selection refers to a file that is
    // already in the list. The lists prepared during the read are moved to the editor only when
    // the file is shown.
    editorState.addRinToLoadedFiles (result.rin, path);

    if (selectFile)
        editorState.setSelectedRin (result.rin, path, std::move (read->lists));

    return { true, result.warningFlags, result.notKept };
}

void EditorCommandTarget::reportUnreadable (const std::vector<alertText::rinFiles::Unreadable>& files,
                                            juce::Component* alertParent)
{
    if (files.empty())
        return;

    brvn::AlertWindow::alert (alertText::rinFiles::couldNotOpenAlert (files), alertParent, alertParent);
}

void EditorCommandTarget::closeAllLoadedRins (bool promptToSave)
{
    if (promptToSave && ! promptToSaveIfNeeded())
        return;

    // An album wizard is filled from the shown document: it goes with it.
    hideNewAlbumWizard();

    auto& list = editorState.loadedRinFiles;

    // Runs backwards because removing a child shifts the indexes of those after it. The null undo
    // manager keeps the removal out of any undo history.
    for (int i = list.getNumChildren(); --i >= 0;)
        list.removeChild (i, nullptr);

    editorState.selectedRinFile = juce::String();
    editorState.editorRin.setRin (brvn::Rin (nullptr));

    // A new user's start, the new-recording wizard, also after a document begun in the
    // wizard and never listed (nothing was selected, so nothing changed above).
    editorState.selectedTab = 1;
    editorState.state.sendPropertyChangeMessage (EditorStateIds::selected_rin_file);
}

bool EditorCommandTarget::hasLoadedRins() const { return editorState.loadedRinFiles.getNumChildren() > 0; }

//==============================================================================
bool EditorCommandTarget::validateWorkingDocument()
{
    editorState.editorRin.putBackTakenOutLists();
    auto& document = editorState.editorRin.rin;
    // The participants are checked only once the recording has passed, so the user deals with one
    // group of missing data at a time.
    return SaveValidator::recordingDataIsComplete (document.recording, this)
           && SaveValidator::participantDataIsComplete (document, this);
}

bool EditorCommandTarget::saveRinToFile (const brvn::Rin& document,
                                         const juce::File& file,
                                         bool showAlert,
                                         juce::Component* alertParent)
{
    // The outcome is returned whether or not an alert is shown. With showAlert false, a caller
    // that ignores the result would not learn of a failed write.
    const auto result = brvn::RinXmlEncoder::saveToFile (document, file);
    const auto written = result.wasOk();

    if (showAlert)
    {
        if (written)
            brvn::AlertWindow::alert (
                { "File Saved", "The file was successfully saved", "OK", {}, {} }, alertParent, alertParent);
        else
            // What went wrong first (a read-only file, a full disk, a link that names no file).
            brvn::AlertWindow::alert ({ "Could not save file",
                                        result.getErrorMessage() + "\n\n"
                                            + "Make sure the file is not open in another program, and try again.",
                                        "OK",
                                        {},
                                        {} },
                                      alertParent,
                                      alertParent);
    }

    return written;
}

bool EditorCommandTarget::writeWorkingDocument (const juce::File& file, bool showAlert)
{
    auto& editorRin = editorState.editorRin;
    editorRin.putBackTakenOutLists();
    bool written = false;
    {
        // The writer renumbers the participants' reference_id values: no edit of the user's.
        const EditorRin::ScopedPause pause (editorRin);
        // The document is written while the pause is in force, and the pause ends with this block,
        // before the modified flag is touched.
        written = saveRinToFile (editorRin.rin, file, showAlert, this);
    }

    // A failed write leaves the flag set, so the changes are still asked about before the document
    // is replaced.
    if (written)
        editorRin.hasBeenModified = false;

    return written;
}

bool EditorCommandTarget::saveRin (bool showAlert)
{
    if (! validateWorkingDocument())
        return false;

    const auto path = editorState.selectedRinFile.get();

    // Covers a new document that has only a name, an empty selection, and a listed file that has
    // since been moved or deleted. In all three there is no file to overwrite, so the user picks
    // one.
    if (! namesWrittenFile (path))
        return saveRinAs();

    return writeWorkingDocument (fileAt (path), showAlert);
}

bool EditorCommandTarget::saveRinAs()
{
    if (! validateWorkingDocument())
        return false;

    // Read before the new path is selected below, which replaces this value; the clean-up at the
    // end needs the old one.
    const auto oldPath = editorState.selectedRinFile.get();

    brvn::FileDialogRequest request;
    request.mode = brvn::FileDialogRequest::Mode::saveFile;
    request.title = "Select File to Save RIN As...";
    request.initialLocation = defaultRinFolder();
    request.filePatterns = rinPattern;
    request.warnAboutOverwriting = true;

    const auto chosen = brvn::FileDialogs::show (request);

    if (chosen.isEmpty() || chosen.getFirst() == juce::File())
        return false;

    auto file = chosen.getFirst();

    // The extension is appended, not exchanged: "song" becomes "song.rin" and "song.v2" becomes
    // "song.v2.rin". The comparison ignores case, so "Song.RIN" is kept as typed.
    if (! file.hasFileExtension ("rin"))
    {
        // The dialog asked about the name as typed, not about the name with its extension.
        file = file.getSiblingFile (file.getFileName() + ".rin");

        if (file.exists()
            && brvn::AlertWindow::confirmIrreversible (
                   { "Replace existing file?",
                     file.getFileName() + " already exists. Do you want to replace it?",
                     "Replace",
                     "Cancel",
                     {} },
                   this,
                   this)
                   == 0)
            return false;
    }

    // Nothing in the list or the selection has changed yet, so after a failed write the document
    // keeps its old path.
    if (! writeWorkingDocument (file, true))
        return false;

    const auto newPath = file.getFullPathName();
    auto& document = editorState.editorRin.rin;
    editorState.addRinToLoadedFiles (document, newPath);
    editorState.setSelectedRin (document, newPath);

    // Drops the placeholder entry of a document that was never written, such as "new song.rin". An
    // old path with a real file behind it stays listed beside the new one. The new path is
    // selected by now, so the removed entry is not the selected one.
    if (oldPath != newPath && ! namesWrittenFile (oldPath))
    {
        const auto entry = editorState.findLoadedFile (oldPath);

        if (entry.isValid())
            editorState.loadedRinFiles.removeChild (entry, nullptr);
    }

    return true;
}

//==============================================================================
void EditorCommandTarget::createAlbum (const juce::String& artistName,
                                       const juce::String& albumTitle,
                                       const juce::StringArray& trackNames)
{
    // Without tracks there is nothing to write: the wizard closes and no folder is asked for.
    if (trackNames.isEmpty())
    {
        hideNewAlbumWizard();
        return;
    }

    brvn::FileDialogRequest request;
    request.mode = brvn::FileDialogRequest::Mode::chooseFolder;
    request.title = "Select a destination folder";

    const auto chosen = brvn::FileDialogs::show (request);

    // A cancelled folder dialog returns with the wizard still open, so the titles typed there are
    // not lost.
    if (chosen.isEmpty() || ! chosen.getFirst().isDirectory())
        return;

    const auto folder = chosen.getFirst();
    juce::Array<juce::File> files;
    juce::StringArray existing;

    for (int i = 0; i < trackNames.size(); ++i)
    {
        // Track 1 gives "01 - Title.rin" and track 12 gives "12 - Title.rin". Characters that a
        // file name cannot hold are removed from the title here; the title stored in the document
        // keeps them.
        const auto name =
            juce::String (i + 1).paddedLeft ('0', 2) + " - " + juce::File::createLegalFileName (trackNames[i]) + ".rin";
        files.add (folder.getChildFile (name));

        if (files.getLast().exists())
            existing.add (name);
    }

    // All names are worked out and asked about in one question before the first write, so a cancel
    // leaves the folder untouched.
    if (! existing.isEmpty()
        && brvn::AlertWindow::confirmIrreversible (
               { "Replace existing files?",
                 "These files already exist in the chosen folder and will be replaced:\n\n"
                     + existing.joinIntoString ("\n"),
                 "Replace",
                 "Cancel",
                 {} },
               this,
               this)
               == 0)
        return;

    editorState.editorRin.putBackTakenOutLists();
    const auto& shown = editorState.editorRin.rin;
    // A deep copy, so the titles and blanks set below do not reach the document on screen.
    brvn::Rin album (shown.tree.createCopy(), nullptr);
    album.recording.unionSessions = shown.recording.unionSessions;
    // Lyrics and duration belong to the shown song and would be wrong on the other tracks.
    // Whatever is not overwritten here goes into every file as copied.
    album.recording.lyrics = juce::String();
    album.recording.duration = juce::String();
    album.recording.artist_name = artistName;
    album.recording.albumRef.album.album_title = albumTitle;

    for (int i = 0; i < trackNames.size(); ++i)
    {
        // One document is reused for all tracks, so whatever differs between them has to be set
        // anew on each pass. The stored track number is not padded: "1" here, "01" in the file
        // name.
        album.recording.title = trackNames[i];
        album.recording.albumRef.track_number = juce::String (i + 1);

        // The first failure ends the run: tracks already written stay in the folder, nothing is
        // loaded and the wizard remains open.
        if (! brvn::RinXmlEncoder::writeToFile (album, files.getReference (i)))
        {
            brvn::AlertWindow::alert (
                { "Album could not be created",
                  "Please try again, or let us know you are experiencing this issue " + brvn::urls::contactPage(),
                  "OK",
                  {},
                  {} },
                this,
                this);
            return;
        }
    }

    // The tracks are opened from the files just written. The first becomes the shown document and
    // the rest are listed; no save question is asked, since the command that opens the wizard has
    // already settled it.
    for (int i = 0; i < files.size(); ++i)
        loadRinFileWithWarnings (files.getReference (i), i == 0, false);

    hideNewAlbumWizard();
}
