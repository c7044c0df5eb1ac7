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

/** The request as it is shown: a test that drives a dialog through its window gets JUCE's own. */
FileDialogRequest requestToShow (FileDialogRequest request, bool scripted)
{
    if (scripted)
        request.useNativeDialog = false;

    return request;
}
} // namespace

juce::Array<juce::File> FileDialogs::show (const FileDialogRequest& requested)
{
    JUCE_ASSERT_MESSAGE_THREAD

    auto* scripted = current();

    if (scripted != nullptr)
        if (auto files = scripted->answer (requested))
            return *files;

    [[maybe_unused]] const auto request = requestToShow (requested, scripted != nullptr);

#if JUCE_MODAL_LOOPS_PERMITTED
    auto chooser = makeChooser (request);

    if (chooser->showDialog (chooserFlags (request), nullptr))
        return chooser->getResults();
#else
    jassertfalse; // A blocking dialog needs modal loops; use showAsync.
#endif

    return {};
}

void FileDialogs::showAsync (const FileDialogRequest& requested, ResultCallback onResult)
{
    JUCE_ASSERT_MESSAGE_THREAD

    auto* scripted = current();

    if (scripted != nullptr)
    {
        if (auto files = scripted->answer (requested))
        {
            juce::MessageManager::callAsync (
                [answered = *files, onResult]
                {
                    if (onResult)
                        onResult (answered);
                });
            return;
        }
    }

    const auto request = requestToShow (requested, scripted != nullptr);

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

void FileDialogs::ScriptedAnswers::answerNext (const juce::Array<juce::File>& files) { answers.add ({ files }); }

void FileDialogs::ScriptedAnswers::cancelNext() { answers.add ({}); }

void FileDialogs::ScriptedAnswers::showNextInOwnDialog() { answers.add ({ {}, true }); }

std::optional<juce::Array<juce::File>> FileDialogs::ScriptedAnswers::answer (const FileDialogRequest& request)
{
    requests.add (request);

    if (answers.isEmpty())
        return juce::Array<juce::File>();

    const auto next = answers.removeAndReturn (0);

    if (next.showOwnDialog)
        return std::nullopt;

    return next.files;
}
} // namespace brvn
