/*
 * Runs the open, save and "save changes?" flows of a document, with the file dialogs shown by
 * FileDialogs and the actual reading and writing left to juce::FileBasedDocument. Each flow comes
 * in a blocking form, built only where modal loops are permitted, and an asynchronous form that
 * reports through a callback; both share the same request builders and helpers. Saving narrows
 * step by step: save goes to saveAs with the current file, and saveAs turns to the interactive
 * form when there is no file and asking is allowed. A null juce::File stands for "nothing chosen"
 * throughout.
 */
namespace brvn
{
namespace
{
// An empty list, as from a cancelled dialog, becomes a null File, which the callers test for
// before they load or save.
juce::File firstChosen (const juce::Array<juce::File>& files)
{
    return files.isEmpty() ? juce::File() : files.getFirst();
}

/** A name typed without an extension gets the document's; the user has not seen that file
        in the dialog, so overwriting it must be asked first. */
juce::File withDocumentExtension (juce::File chosen, const juce::String& extension, bool& askBeforeOverwriting)
{
    askBeforeOverwriting = false;

    // With the extension ".xml", "song" becomes "song.xml" and the flag is set if that file
    // exists. "song.txt" is left as it is and the flag stays false.
    if (chosen.getFileExtension().isEmpty())
    {
        chosen = chosen.withFileExtension (extension);
        askBeforeOverwriting = chosen.exists();
    }

    return chosen;
}
} // namespace

// The strings go to the base and are also kept here, because the request builders below need them
// to describe the dialogs.
FileDialogDocument::FileDialogDocument (const juce::String& fileExtension,
                                        const juce::String& fileWildcard,
                                        const juce::String& openFileDialogTitle,
                                        const juce::String& saveFileDialogTitle)
    : juce::FileBasedDocument (fileExtension, fileWildcard, openFileDialogTitle, saveFileDialogTitle),
      extension (fileExtension), wildcard (fileWildcard), openTitle (openFileDialogTitle),
      saveTitle (saveFileDialogTitle)
{
}

FileDialogDocument::~FileDialogDocument() = default;

FileDialogRequest FileDialogDocument::getOpenRequest()
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::openFiles;
    request.title = openTitle;
    request.initialLocation = getLastDocumentOpened();
    request.filePatterns = wildcard;
    // Only the first file of the answer is used, so the dialog offers a single choice.
    request.allowMultiple = false;
    return request;
}

FileDialogRequest FileDialogDocument::getSaveRequest (bool warnAboutOverwritingExistingFiles)
{
    // Beside the document's file (or the last one opened), named after the document's title.
    auto location = getFile().existsAsFile() ? getFile() : getLastDocumentOpened();
    // Characters that file names may not hold are removed, so a title made up of nothing else ends
    // up empty and needs the fallback below.
    auto name = juce::File::createLegalFileName (getDocumentTitle());

    if (name.isEmpty())
        name = "unnamed";

    // The file itself may be gone as long as its folder is still there; the user's documents
    // folder is taken only when neither exists.
    location = (location.existsAsFile() || location.getParentDirectory().isDirectory())
                   ? location.getSiblingFile (name)
                   : juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile (name);

    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::saveFile;
    request.title = saveTitle;
    // The base's virtual hook has the last word on the suggested file, so a derived document can
    // change it by overriding getSuggestedSaveAsFile.
    request.initialLocation = getSuggestedSaveAsFile (location);
    request.filePatterns = wildcard;
    request.warnAboutOverwriting = warnAboutOverwritingExistingFiles;
    return request;
}

#if JUCE_MODAL_LOOPS_PERMITTED
juce::Result FileDialogDocument::loadFromUserSpecifiedFile (bool showMessageOnFailure)
{
    const auto chosen = firstChosen (FileDialogs::show (getOpenRequest()));

    if (chosen == juce::File())
        return juce::Result::fail (TRANS ("User cancelled"));

    return loadFrom (chosen, showMessageOnFailure);
}

FileDialogDocument::SaveResult FileDialogDocument::save (bool askUserForFileIfNotSpecified, bool showMessageOnFailure)
{
    // No overwriting warning is asked for, since the target is the document's own file. With no
    // file yet, saveAs opens the dialog or not according to askUserForFileIfNotSpecified.
    return saveAs (getFile(), false, askUserForFileIfNotSpecified, showMessageOnFailure);
}

FileDialogDocument::SaveResult FileDialogDocument::saveIfNeededAndUserAgrees()
{
    if (! hasChangedSinceSaved())
        return savedOk;

    // JUCE's box answers 1 for the first button, 2 for the second and 0 for cancel, which falls to
    // the default.
    switch (askToSaveChanges (nullptr))
    {
        case 1:
            return save (true, true);
        case 2:
            // Discarding reports savedOk although nothing is written, because the caller may go on
            // just as after a save.
            return savedOk;
        default:
            return userCancelledSave;
    }
}

FileDialogDocument::SaveResult FileDialogDocument::saveAs (const juce::File& newFile,
                                                           bool warnAboutOverwritingExistingFiles,
                                                           bool askUserForFileIfNotSpecified,
                                                           bool showMessageOnFailure,
                                                           bool showWaitCursor)
{
    if (newFile == juce::File() && askUserForFileIfNotSpecified)
        return saveAsInteractive (true);

    // The base gets false for asking the user, otherwise a null file would make it open its own
    // chooser and bypass FileDialogs.
    return juce::FileBasedDocument::saveAs (
        newFile, warnAboutOverwritingExistingFiles, false, showMessageOnFailure, showWaitCursor);
}

FileDialogDocument::SaveResult FileDialogDocument::saveAsInteractive (bool warnAboutOverwritingExistingFiles)
{
    auto chosen = firstChosen (FileDialogs::show (getSaveRequest (warnAboutOverwritingExistingFiles)));

    if (chosen == juce::File())
        return userCancelledSave;

    bool askFirst = false;
    chosen = withDocumentExtension (chosen, extension, askFirst);

    // Without a question to come, the file is remembered before the save, whatever its result.
    // With one, the user may still decline, so it is remembered afterwards and only if the answer
    // was not a cancel.
    if (! askFirst)
        setLastDocumentOpened (chosen);

    // The base asks about overwriting only when the extension was added here. The dialog request
    // has already carried the warning setting for a name typed in full.
    const auto result = juce::FileBasedDocument::saveAs (chosen, askFirst, false, true, false);

    if (askFirst && result != userCancelledSave)
        setLastDocumentOpened (chosen);

    return result;
}
#endif

void FileDialogDocument::loadFromUserSpecifiedFileAsync (bool showMessageOnFailure,
                                                         std::function<void (juce::Result)> callback)
{
    juce::WeakReference<FileDialogDocument> weakThis (this);

    FileDialogs::showAsync (getOpenRequest(),
                            [weakThis, showMessageOnFailure, callback] (const juce::Array<juce::File>& files)
                            {
                                // The document may have been deleted while the dialog was open;
                                // then nothing is loaded and the callback is not called.
                                if (weakThis == nullptr)
                                    return;

                                const auto chosen = firstChosen (files);

                                if (chosen == juce::File())
                                {
                                    if (callback)
                                        callback (juce::Result::fail (TRANS ("User cancelled")));

                                    return;
                                }

                                weakThis->loadFromAsync (chosen, showMessageOnFailure, callback);
                            });
}

void FileDialogDocument::saveAsync (bool askUserForFileIfNotSpecified,
                                    bool showMessageOnFailure,
                                    std::function<void (SaveResult)> callback)
{
    saveAsAsync (getFile(), false, askUserForFileIfNotSpecified, showMessageOnFailure, std::move (callback));
}

void FileDialogDocument::saveIfNeededAndUserAgreesAsync (std::function<void (SaveResult)> callback)
{
    // With nothing to save the callback runs at once, before this method returns, so callers must
    // be ready for it.
    if (! hasChangedSinceSaved())
    {
        if (callback)
            callback (savedOk);

        return;
    }

    juce::WeakReference<FileDialogDocument> weakThis (this);

    askToSaveChanges (juce::ModalCallbackFunction::create (
        [weakThis, callback] (int answer)
        {
            if (weakThis == nullptr)
                return;

            if (answer == 1)
            {
                // The callback is handed on and runs when the save ends, which may be after a file
                // dialog if the document has no file yet.
                weakThis->saveAsync (true, true, callback);
                return;
            }

            if (callback)
                callback (answer == 2 ? savedOk : userCancelledSave);
        }));
}

void FileDialogDocument::saveAsAsync (const juce::File& newFile,
                                      bool warnAboutOverwritingExistingFiles,
                                      bool askUserForFileIfNotSpecified,
                                      bool showMessageOnFailure,
                                      std::function<void (SaveResult)> callback)
{
    if (newFile == juce::File() && askUserForFileIfNotSpecified)
    {
        // The warning is on whatever the caller passed, as in the blocking saveAs, because the
        // user is about to pick an arbitrary file.
        saveAsInteractiveAsync (true, std::move (callback));
        return;
    }

    juce::FileBasedDocument::saveAsAsync (
        newFile, warnAboutOverwritingExistingFiles, false, showMessageOnFailure, std::move (callback));
}

void FileDialogDocument::saveAsInteractiveAsync (bool warnAboutOverwritingExistingFiles,
                                                 std::function<void (SaveResult)> callback)
{
    juce::WeakReference<FileDialogDocument> weakThis (this);

    FileDialogs::showAsync (getSaveRequest (warnAboutOverwritingExistingFiles),
                            [weakThis, callback] (const juce::Array<juce::File>& files)
                            {
                                // A cancelled dialog is passed on too, as a null File, so that
                                // saveToChosenFileAsync can report it to the callback.
                                if (weakThis != nullptr)
                                    weakThis->saveToChosenFileAsync (firstChosen (files), callback);
                            });
}

// Second half of saveAsInteractiveAsync, following the same steps and order as the blocking
// saveAsInteractive after its dialog.
void FileDialogDocument::saveToChosenFileAsync (juce::File chosen, std::function<void (SaveResult)> callback)
{
    if (chosen == juce::File())
    {
        if (callback)
            callback (userCancelledSave);

        return;
    }

    bool askFirst = false;
    chosen = withDocumentExtension (chosen, extension, askFirst);

    if (! askFirst)
        setLastDocumentOpened (chosen);

    juce::WeakReference<FileDialogDocument> weakThis (this);

    juce::FileBasedDocument::saveAsAsync (chosen,
                                          askFirst,
                                          false,
                                          true,
                                          [weakThis, chosen, askFirst, callback] (SaveResult result)
                                          {
                                              // Only remembering the file needs the document; the
                                              // callback below is called with the result even if
                                              // the document is gone.
                                              if (askFirst && result != userCancelledSave && weakThis != nullptr)
                                                  weakThis->setLastDocumentOpened (chosen);

                                              if (callback)
                                                  callback (result);
                                          });
}

// With a null callback the call blocks and returns the answer; otherwise the answer goes to the
// callback and the returned value is not used. The title replaces DCNM after translation, so a
// translated text must keep that marker.
int FileDialogDocument::askToSaveChanges (juce::ModalComponentManager::Callback* callback)
{
    // JUCE's own question, in its words, so that the flow reads as before.
    return juce::AlertWindow::showYesNoCancelBox (
        juce::MessageBoxIconType::QuestionIcon,
        TRANS ("Closing document..."),
        TRANS ("Do you want to save the changes to \"DCNM\"?").replace ("DCNM", getDocumentTitle()),
        TRANS ("Save"),
        TRANS ("Discard changes"),
        TRANS ("Cancel"),
        nullptr,
        callback);
}

} // namespace brvn
