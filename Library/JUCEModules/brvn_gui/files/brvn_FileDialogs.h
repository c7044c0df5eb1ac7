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
    dialog (JUCE's own where the platform has none) and blocks until the user closes it; tests
    replace every dialog with scripted answers through ScriptedAnswers.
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
        /** The next request is recorded and then shown for real, in JUCE's own dialog whatever
            the platform has, so that a test can drive it through its window. */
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

private:
    static ScriptedAnswers*& current();
};
} // namespace brvn
