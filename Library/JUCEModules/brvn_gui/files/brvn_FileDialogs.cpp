namespace brvn
{
FileDialogs::ScriptedAnswers*& FileDialogs::current()
{
    static ScriptedAnswers* installed = nullptr;
    return installed;
}

namespace
{
std::unique_ptr<juce::FileChooser> makeChooser (const FileDialogRequest& request)
{
    return std::make_unique<juce::FileChooser> (request.title,
                                                request.initialLocation,
                                                request.filePatterns,
                                                request.useNativeDialog,
                                                request.treatFilePackagesAsDirectories,
                                                nullptr);
}

int chooserFlags (const FileDialogRequest& request)
{
    using Browser = juce::FileBrowserComponent;

    switch (request.mode)
    {
        case FileDialogRequest::Mode::saveFile:
            return Browser::saveMode | Browser::canSelectFiles
                   | (request.warnAboutOverwriting ? Browser::warnAboutOverwriting : 0);

        case FileDialogRequest::Mode::chooseFolder:
            return Browser::openMode | Browser::canSelectDirectories;

        case FileDialogRequest::Mode::openFiles:
            break;
    }

    return Browser::openMode | Browser::canSelectFiles | (request.allowMultiple ? Browser::canSelectMultipleItems : 0);
}
} // namespace

juce::Array<juce::File> FileDialogs::show (const FileDialogRequest& request)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (auto* scripted = current())
        return scripted->answer (request);

#if JUCE_MODAL_LOOPS_PERMITTED
    auto chooser = makeChooser (request);

    if (chooser->showDialog (chooserFlags (request), nullptr))
        return chooser->getResults();
#else
    jassertfalse; // A blocking dialog needs modal loops; use showAsync.
#endif

    return {};
}

void FileDialogs::showAsync (const FileDialogRequest& request, ResultCallback onResult)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (auto* scripted = current())
    {
        auto files = scripted->answer (request);
        juce::MessageManager::callAsync (
            [files, onResult]
            {
                if (onResult)
                    onResult (files);
            });
        return;
    }

    // The chooser must outlive its dialog, so the completion holds it; it is let go on a later
    // turn of the message loop, never from inside the chooser's own completion.
    std::shared_ptr<juce::FileChooser> chooser = makeChooser (request);
    chooser->launchAsync (chooserFlags (request),
                          [chooser, onResult] (const juce::FileChooser& fc)
                          {
                              juce::MessageManager::callAsync ([chooser] {});

                              if (onResult)
                                  onResult (fc.getResults());
                          });
}

FileDialogs::ScriptedAnswers::ScriptedAnswers() : previous (current()) { current() = this; }

FileDialogs::ScriptedAnswers::~ScriptedAnswers()
{
    jassert (current() == this); // destroy in the reverse order of creation
    current() = previous;
}

void FileDialogs::ScriptedAnswers::answerNext (const juce::Array<juce::File>& files) { answers.add (files); }

void FileDialogs::ScriptedAnswers::cancelNext() { answers.add ({}); }

juce::Array<juce::File> FileDialogs::ScriptedAnswers::answer (const FileDialogRequest& request)
{
    requests.add (request);

    if (answers.isEmpty())
        return {};

    return answers.removeAndReturn (0);
}
} // namespace brvn
