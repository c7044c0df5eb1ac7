namespace brvn
{
FileDialogs::ScriptedAnswers*& FileDialogs::current()
{
    static ScriptedAnswers* installed = nullptr;
    return installed;
}

juce::Array<juce::File> FileDialogs::show (const FileDialogRequest& request)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (auto* scripted = current())
        return scripted->answer (request);

   #if JUCE_MODAL_LOOPS_PERMITTED
    juce::FileChooser chooser (request.title, request.initialLocation, request.filePatterns,
                               request.useNativeDialog, request.treatFilePackagesAsDirectories, nullptr);

    switch (request.mode)
    {
        case FileDialogRequest::Mode::openFiles:
            if (request.allowMultiple ? chooser.browseForMultipleFilesToOpen() : chooser.browseForFileToOpen())
                return chooser.getResults();
            break;

        case FileDialogRequest::Mode::saveFile:
            if (chooser.browseForFileToSave (request.warnAboutOverwriting))
                return chooser.getResults();
            break;

        case FileDialogRequest::Mode::chooseFolder:
            if (chooser.browseForDirectory())
                return chooser.getResults();
            break;
    }
   #else
    jassertfalse; // The program is built with modal loops; a blocking dialog needs them.
   #endif

    return {};
}

FileDialogs::ScriptedAnswers::ScriptedAnswers() : previous (current())
{
    current() = this;
}

FileDialogs::ScriptedAnswers::~ScriptedAnswers()
{
    jassert (current() == this); // destroy in the reverse order of creation
    current() = previous;
}

void FileDialogs::ScriptedAnswers::answerNext (const juce::Array<juce::File>& files)
{
    answers.add (files);
}

void FileDialogs::ScriptedAnswers::cancelNext()
{
    answers.add ({});
}

juce::Array<juce::File> FileDialogs::ScriptedAnswers::answer (const FileDialogRequest& request)
{
    requests.add (request);

    if (answers.isEmpty())
        return {};

    return answers.removeAndReturn (0);
}
} // namespace brvn
