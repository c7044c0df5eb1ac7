#pragma once

namespace brvn
{
/**
    A juce::FileBasedDocument whose open and save dialogs go through FileDialogs, so that tests
    can answer them and every dialog of the program takes one way.

    JUCE's document opens its own file choosers and has no hook for them, so the members that can
    show one are given again here, with the same names, titles, wildcard and flow (the alerts
    about overwriting or unsaved changes, the extension added to a name without one, the
    "User cancelled" result). They hide the base's members of the same names: call them through
    this class or a derived one, never through a juce::FileBasedDocument reference, which would
    reach JUCE's own dialogs. Everything else (loading and saving a given file, the changed flag)
    is the base's.

    Message thread only.
*/
class FileDialogDocument : public juce::FileBasedDocument
{
public:
    FileDialogDocument (const juce::String& fileExtension,
                        const juce::String& fileWildcard,
                        const juce::String& openFileDialogTitle,
                        const juce::String& saveFileDialogTitle);
    ~FileDialogDocument() override;

#if JUCE_MODAL_LOOPS_PERMITTED
    juce::Result loadFromUserSpecifiedFile (bool showMessageOnFailure);
    SaveResult save (bool askUserForFileIfNotSpecified, bool showMessageOnFailure);
    SaveResult saveIfNeededAndUserAgrees();
    SaveResult saveAs (const juce::File& newFile,
                       bool warnAboutOverwritingExistingFiles,
                       bool askUserForFileIfNotSpecified,
                       bool showMessageOnFailure,
                       bool showWaitCursor = true);
    SaveResult saveAsInteractive (bool warnAboutOverwritingExistingFiles);
#endif

    void loadFromUserSpecifiedFileAsync (bool showMessageOnFailure, std::function<void (juce::Result)> callback);
    void saveAsync (bool askUserForFileIfNotSpecified,
                    bool showMessageOnFailure,
                    std::function<void (SaveResult)> callback);
    void saveIfNeededAndUserAgreesAsync (std::function<void (SaveResult)> callback);
    void saveAsAsync (const juce::File& newFile,
                      bool warnAboutOverwritingExistingFiles,
                      bool askUserForFileIfNotSpecified,
                      bool showMessageOnFailure,
                      std::function<void (SaveResult)> callback);
    void saveAsInteractiveAsync (bool warnAboutOverwritingExistingFiles, std::function<void (SaveResult)> callback);

    /** What the open and the save dialog ask for. */
    FileDialogRequest getOpenRequest();
    FileDialogRequest getSaveRequest (bool warnAboutOverwritingExistingFiles);

private:
    void saveToChosenFileAsync (juce::File chosen, std::function<void (SaveResult)> callback);
    int askToSaveChanges (juce::ModalComponentManager::Callback* callback);

    juce::String extension, wildcard, openTitle, saveTitle;

    JUCE_DECLARE_WEAK_REFERENCEABLE (FileDialogDocument)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileDialogDocument)
};

} // namespace brvn
