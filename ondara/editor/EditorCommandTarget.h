#pragma once

#include "EditorState.h"
#include "NewAlbumWizard.h"
#include "shell/AlertMessages.h"

/** The editor's operations on RIN files, shared by the page's buttons, the File menu and the
    key presses (commands 768 to 772) and called by the rest of the program: the save prompt
    before the shown document goes, opening a file, closing every file and creating an album.
    The page derives from it and shows the new-album wizard.

    Every answer the user gives goes through brvn::AlertWindow and brvn::FileDialogs, so tests
    answer them. Message thread only.
*/
class EditorCommandTarget : public brvn::ViewportChild,
                            public juce::ApplicationCommandTarget,
                            public NewAlbumWizard::Listener
{
public:
    EditorCommandTarget (const juce::String& pageName, juce::ApplicationCommandManager& commandManager);
    ~EditorCommandTarget() override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform (const juce::ApplicationCommandTarget::InvocationInfo& info) override;

    virtual void showNewAlbumWizard() = 0;
    virtual void hideNewAlbumWizard() = 0;
    void createAlbum (const juce::String& artistName,
                      const juce::String& albumTitle,
                      const juce::StringArray& trackNames) override;

    /** True when the caller may replace or close the shown document: nothing is unsaved, the
        user saved it (and the save succeeded), or chose "Don't Save". "Don't Save" keeps the
        edits and the modified flag until the document is actually replaced. False on Cancel,
        on a save that did not happen, and while another save prompt is open. */
    bool promptToSaveIfNeeded();

    /** The prompt before someone other than the document's owner signs in: offers only "Save"
        and "Don't Save", as the document may not pass to the next user unsaved. True when
        nothing is unsaved, the save succeeded, or the user chose "Don't Save" (the edits are
        then discarded); false when the box was closed otherwise or the save did not happen, and
        the document stays as it was. */
    bool saveOrDiscardBeforeAnotherUser();

    /** Reads the file, lists it and shows it when asked, after the save prompt when asked.
        Returns the reader's warning bits; 0 when the prompt was cancelled or the file could
        not be read (which is reported, and then nothing is listed or replaced). */
    int loadRinFileWithWarnings (const juce::File& file, bool selectFile, bool promptToSave);

    /** Empties the loaded files and shows the new-recording wizard of an empty document, after
        the save prompt unless the caller has asked already. */
    void closeAllLoadedRins (bool promptToSave = true);

    bool hasLoadedRins() const;

    /** Writes the document as a RIN file and, when asked, tells the user how it went. */
    static bool
        saveRinToFile (const brvn::Rin& document, const juce::File& file, bool showAlert, juce::Component* alertParent);

    void createNewRin();
    void promptAndLoadRinFiles();
    bool saveRin (bool showAlert);
    bool saveRinAs();

    /** The folder new documents are named in until they are saved: the program's data folder. */
    static juce::File getNewDocumentFolder();

    /** Names new documents in another folder while it exists (tests). Instances nest. */
    class ScopedNewDocumentFolder
    {
    public:
        explicit ScopedNewDocumentFolder (const juce::File& folder);
        ~ScopedNewDocumentFolder();

    private:
        JUCE_DECLARE_NON_COPYABLE (ScopedNewDocumentFolder)
    };

    EditorState editorState;

protected:
    /** Both checks of the working document before it is written or an album is made of it. */
    bool validateWorkingDocument();

private:
    struct LoadOutcome
    {
        bool read = false;
        int warningFlags = 0;
        juce::String notKept; ///< what a save of the file will not write back (RinDecodeResult)
        bool cancelled = false; ///< the user stopped the read: nothing was read, nothing is said
    };

    LoadOutcome
        loadRinFile (const juce::File& file, bool selectFile, std::vector<alertText::rinFiles::Unreadable>& unreadable);

    /** Says, for the files opened, what of each a save will drop; true when it said anything. */
    bool reportPartlyKept (const std::vector<alertText::rinFiles::PartlyKept>& files);
    bool writeWorkingDocument (const juce::File& file, bool showAlert);
    static void reportUnreadable (const std::vector<alertText::rinFiles::Unreadable>& files,
                                  juce::Component* alertParent);
    static juce::File defaultRinFolder();

    /** Asks about the unsaved changes (ask gives the button chosen: 1 saves, 2 goes on without
        saving, and discards the edits when discardOnSecondButton), one question at a time:
        true when the caller may go on. */
    bool settleUnsavedChanges (const std::function<int()>& ask, bool discardOnSecondButton);

    bool promptOpen = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorCommandTarget)
};
