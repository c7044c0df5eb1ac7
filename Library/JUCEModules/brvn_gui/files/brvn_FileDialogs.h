#pragma once

#include <optional>

namespace brvn
{
/** What the program asks of a file dialog. */
struct FileDialogRequest
{
    enum class Mode
    {
        openFiles,
        saveFile,
        chooseFolder
    };

    Mode mode = Mode::openFiles;
    juce::String title;
    juce::File initialLocation;
    juce::String filePatterns;
    bool allowMultiple = false;
    bool warnAboutOverwriting = true;
    bool useNativeDialog = true;
    bool treatFilePackagesAsDirectories = false;
};

/** The one way the program opens file dialogs. By default it shows the operating system's
    dialog (the program's own, FallbackFileDialog, where the platform has none) and blocks
    until the user closes it; tests replace every dialog with scripted answers through
    ScriptedAnswers.
*/
struct FileDialogs
{
    /** The chosen files in the dialog's order; empty when the user cancels. */
    static juce::Array<juce::File> show (const FileDialogRequest& request);

    using ResultCallback = std::function<void (const juce::Array<juce::File>&)>;

    /** The same without blocking (hosts of the plug-in dislike modal loops): the callback gets
        the files on the message thread once the dialog is closed, always on a later turn of
        the message loop. The dialog stays alive on its own until then. */
    static void showAsync (const FileDialogRequest& request, ResultCallback onResult);

    /** While one exists, dialogs are not shown: each request is recorded and gets the next
        scripted answer, or a cancel when none is left. Message thread only; instances nest. */
    class ScriptedAnswers
    {
    public:
        ScriptedAnswers();
        ~ScriptedAnswers();

        void answerNext (const juce::Array<juce::File>& files);
        void cancelNext();
        /** The next request is recorded and then shown for real, in the program's own dialog
            (FallbackFileDialog) whatever the platform has, so that a test can drive it through
            its window. */
        void showNextInOwnDialog();

        /** Every request made while this was installed, in order. */
        juce::Array<FileDialogRequest> requests;

    private:
        friend struct FileDialogs;

        struct Answer
        {
            juce::Array<juce::File> files;
            bool showOwnDialog = false;
        };

        /** Records the request and takes the next answer; nothing when it is to be shown. */
        std::optional<juce::Array<juce::File>> answer (const FileDialogRequest& request);

        juce::Array<Answer> answers;
        ScriptedAnswers* previous = nullptr;

        JUCE_DECLARE_NON_COPYABLE (ScriptedAnswers)
    };

    /** Whether show and showAsync use the operating system's dialog for this request. On
        Linux that needs zenity or kdialog on the PATH; without them the fallback below is used. */
    static bool usesSystemDialog (const FileDialogRequest& request);

private:
    static ScriptedAnswers*& current();
};

/** What a look-and-feel offers for the questions of the program's own file dialog, so that they
    are drawn as the program's other boxes; without it the dialog asks in a plain framework box. */
class FileDialogQuestionLookAndFeel
{
public:
    virtual ~FileDialogQuestionLookAndFeel() = default;

    /** A new box, not yet shown, asking whether to do what cannot be undone: only a click on the
        action's button answers 1; the safe button is the default and answers 0, as Return and
        Escape do. */
    virtual juce::AlertWindow* createIrreversibleQuestion (const juce::String& title,
                                                           const juce::String& message,
                                                           const juce::String& actionText,
                                                           const juce::String& safeText,
                                                           juce::Component* associatedComponent) = 0;
};

/** The program's own file dialog, used where the system offers none: the framework's file
    browser with an open (or save) and a cancel button, coloured by the look-and-feel's file
    browser colours. A path typed into the file-name box (absolute, "~/...", or relative to
    the shown folder) and confirmed with Return or the button chooses that file, also where
    several files may be chosen; a typed folder is opened. A file double-clicked in the list
    is chosen at once.
*/
class FallbackFileDialog : public juce::Component, private juce::FileBrowserListener
{
    // Before the browser, which keeps a pointer to the filter.
    const FileDialogRequest request;
    std::unique_ptr<juce::WildcardFileFilter> filter;

public:
    using ResultCallback = std::function<void (const juce::Array<juce::File>&)>;

    /** onClose gets the chosen files once (empty when cancelled), at the latest when the
        dialog is deleted. */
    FallbackFileDialog (const FileDialogRequest& request, ResultCallback onClose);
    ~FallbackFileDialog() override;

    /** What the open button and Return in the file-name box do. */
    void confirm();
    void cancel();

    /** The box the user types a file name or path into. */
    juce::TextEditor& getFileNameBox() const { return *fileNameBox; }

    /** The file a typed text names: "~" is the home folder; a relative path starts in the
        shown folder. */
    static juce::File resolveTypedPath (const juce::String& typed, const juce::File& shownFolder);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void lookAndFeelChanged() override;

    juce::FileBrowserComponent browser;
    juce::TextButton confirmButton, cancelButton;
    juce::Label messageLabel;

private:
    void selectionChanged() override;
    void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked (const juce::File& file) override;
    void browserRootChanged (const juce::File&) override {}

    juce::Array<juce::File> listSelection() const;
    bool accepts (const juce::File& file) const;
    void report (const juce::Array<juce::File>& files);
    void finish (const juce::Array<juce::File>& files);

    ResultCallback onClose;
    juce::TextEditor* fileNameBox = nullptr;
    juce::DirectoryContentsDisplayComponent* fileList = nullptr;
    bool typed = false, typing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FallbackFileDialog)
};
} // namespace brvn
