/*
 * Answers file requests from one of three sources: a scripted answer, the system's chooser, or the
 * framework's file browser in a window. Both entry points ask the innermost installed script
 * first, and show a dialog only when there is no script or it hands the request back. In the
 * fallback dialog, the buttons, Return and a double-click lead to finish, which delivers the files
 * through report and then ends the window's modal state. The callback is spent on first use, so
 * the destructor can report a cancel unconditionally. The installed script is shared static state
 * without a lock, so the code belongs on the message thread.
 */
namespace brvn
{
// Hands out a reference to the pointer itself, so that the constructor and destructor of
// ScriptedAnswers can reassign it. Null means that no script is installed.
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

// Serves both the system's chooser and the fallback's browser, so the two offer the same choices.
// The overwrite flag counts for saving alone and allowMultiple for opening alone: a folder request
// with allowMultiple set still yields just openMode and canSelectDirectories.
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

/** The request as it is shown: a test that drives a dialog through its window gets the program's own. */
FileDialogRequest requestToShow (FileDialogRequest request, bool scripted)
{
    // A scripted request gets this far only when the script wants it shown. Without the native
    // flag usesSystemDialog is false, which leads to the fallback on any platform.
    if (scripted)
        request.useNativeDialog = false;

    return request;
}
} // namespace

bool FileDialogs::usesSystemDialog (const FileDialogRequest& request)
{
    return request.useNativeDialog && juce::FileChooser::isPlatformDialogAvailable();
}

namespace
{
/** Puts the fallback dialog in a window of its own, centred on the screen. */
void setUpFallbackWindow (juce::DialogWindow::LaunchOptions& options,
                          const FileDialogRequest& request,
                          FallbackFileDialog::ResultCallback onClose)
{
    options.dialogTitle = request.title;
    // The options own the dialog from here and pass it on to the window they launch, so nobody
    // else may delete it.
    options.content.setOwned (new FallbackFileDialog (request, std::move (onClose)));
    options.componentToCentreAround = nullptr;
    // Escape closes the window without calling cancel(); the empty result then comes from the
    // dialog's destructor.
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = true;
    // Asks the content for its colour, so the content has to be set before this line.
    options.dialogBackgroundColour = options.content->findColour (juce::ListBox::backgroundColourId);
}
} // namespace

juce::Array<juce::File> FileDialogs::show (const FileDialogRequest& requested)
{
    JUCE_ASSERT_MESSAGE_THREAD

    auto* scripted = current();

    // An empty array is an answer too and means a cancel; only nullopt goes on to a real dialog.
    if (scripted != nullptr)
        if (auto files = scripted->answer (requested))
            return *files;

    // Without modal loops nothing below reads the request, hence the attribute.
    [[maybe_unused]] const auto request = requestToShow (requested, scripted != nullptr);

#if JUCE_MODAL_LOOPS_PERMITTED
    if (! usesSystemDialog (request))
    {
        juce::Array<juce::File> chosen;
        juce::DialogWindow::LaunchOptions options;
        // Capturing the local by reference works because runModal blocks, and finish reports the
        // files before it ends the modal state.
        setUpFallbackWindow (options, request, [&chosen] (const juce::Array<juce::File>& files) { chosen = files; });
        options.runModal();
        return chosen;
    }

    auto chooser = makeChooser (request);

    if (chooser->showDialog (chooserFlags (request), nullptr))
        return chooser->getResults();
#else
    jassertfalse; // A blocking dialog needs modal loops; use showAsync.
#endif

    // Reached when the system's dialog is cancelled, and for unanswered requests where modal loops
    // are not permitted.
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
            // Posted rather than called, so that a scripted caller sees the same order as with a
            // real dialog: showAsync returns first, the result comes later. The files are copied
            // because the optional is gone by then.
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

    if (! usesSystemDialog (request))
    {
        juce::DialogWindow::LaunchOptions options;
        setUpFallbackWindow (options,
                             request,
                             [onResult] (const juce::Array<juce::File>& files)
                             {
                                 // The report comes from inside finish or the dialog's destructor.
                                 // Posting it lets that call unwind before the caller's code runs,
                                 // and the copy of the files outlives the array they were passed
                                 // in.
                                 juce::MessageManager::callAsync (
                                     [files, onResult]
                                     {
                                         if (onResult)
                                             onResult (files);
                                     });
                             });
        // The launched window owns the content and deletes itself when dismissed, so the options
        // may go out of scope here.
        options.launchAsync();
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

//==============================================================================
FallbackFileDialog::FallbackFileDialog (const FileDialogRequest& r, ResultCallback callback)
    : request (r), filter (std::make_unique<juce::WildcardFileFilter> (r.filePatterns.isNotEmpty() ? r.filePatterns
                                                                                                   : juce::String ("*"),
                                                                       juce::String ("*"),
                                                                       juce::String())),
      browser (chooserFlags (r),
               r.initialLocation != juce::File() ? r.initialLocation
                                                 : juce::File::getSpecialLocation (juce::File::userHomeDirectory),
               filter.get(),
               nullptr),
      confirmButton (r.mode == FileDialogRequest::Mode::saveFile       ? "Save"
                     : r.mode == FileDialogRequest::Mode::chooseFolder ? "Choose"
                                                                       : "Open"),
      cancelButton ("Cancel"), onClose (std::move (callback))
{
    // The browser offers no access to its name box and list, so they are found by type among its
    // children. It keeps owning them; a pointer stays null when no child matches, and later uses
    // have to allow for that.
    for (auto* child : browser.getChildren())
    {
        if (auto* box = dynamic_cast<juce::TextEditor*> (child))
            fileNameBox = box;
        else if (auto* list = dynamic_cast<juce::DirectoryContentsDisplayComponent*> (child))
            fileList = list;
    }

    // The framework's box only moves to a typed file's folder, and is read-only where
    // several files may be chosen; here it always takes a name or a path.
    if (fileNameBox != nullptr)
    {
        fileNameBox->setReadOnly (false);
        // The framework's own handler is saved before it is replaced, and is still called from the
        // new one.
        auto changed = fileNameBox->onTextChange;
        // Only edits in the box report a change: the list puts its selection there silently.
        fileNameBox->onTextChange = [this, changed]
        {
            typed = true;
            // The framework's handler can report a selection change while it runs. The flag tells
            // selectionChanged that typing caused it; otherwise `typed` would be reset at once and
            // the text ignored. The setter restores the flag on leaving.
            const juce::ScopedValueSetter<bool> reporting (typing, true);

            if (changed)
                changed();
        };
        fileNameBox->onReturnKey = [this] { confirm(); };
        // The framework puts the list's selection back into the box when it loses the focus,
        // which would replace a typed path before the open button reads it.
        fileNameBox->onFocusLost = nullptr;
    }

    browser.addListener (this);
    confirmButton.onClick = [this] { confirm(); };
    cancelButton.onClick = [this] { cancel(); };
    messageLabel.setJustificationType (juce::Justification::centredLeft);

    addAndMakeVisible (browser);
    addAndMakeVisible (confirmButton);
    addAndMakeVisible (cancelButton);
    addAndMakeVisible (messageLabel);
    // The framework calls this for later changes only, so the first colours are fetched by hand.
    lookAndFeelChanged();
    // An opaque component must fill its whole area, which paint does.
    setOpaque (true);

    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    // Without a display an 800 by 600 area is assumed. The dialog is at most 640 by 480 and
    // shrinks on small screens: an area of 600 by 500 gives 560 by 420. The size is set last
    // because it triggers resized, which places the children.
    const auto area = screen != nullptr ? screen->userArea : juce::Rectangle<int> (0, 0, 800, 600);
    setSize (juce::jmin (640, area.getWidth() - 40), juce::jmin (480, area.getHeight() - 80));
}

FallbackFileDialog::~FallbackFileDialog()
{
    browser.removeListener (this);
    // Does nothing when a result was already delivered; otherwise closing the window counts as a
    // cancel.
    report ({});
}

// Blanks and enclosing quotes are dropped first, so a pasted quoted path works. "~/a/b.txt"
// becomes "a/b.txt" below the home folder, and "~" leaves an empty remainder, which is the home
// folder itself. getChildFile returns an absolute path as it stands.
juce::File FallbackFileDialog::resolveTypedPath (const juce::String& typed, const juce::File& shownFolder)
{
    auto text = typed.trim().unquoted();

    if (text == "~" || text.startsWith ("~/"))
        return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (text.substring (2));

    return shownFolder.getChildFile (text);
}

// Decides whether a file can be the result in this mode. A file to save need not exist, but its
// folder must, and the name may not be that of a folder.
bool FallbackFileDialog::accepts (const juce::File& file) const
{
    switch (request.mode)
    {
        case FileDialogRequest::Mode::saveFile:
            return ! file.isDirectory() && file.getParentDirectory().isDirectory();
        case FileDialogRequest::Mode::chooseFolder:
            return file.isDirectory();
        case FileDialogRequest::Mode::openFiles:
            break;
    }

    return file.existsAsFile();
}

// Gives the selected entries that suit the mode, so a folder selected while opening files is left
// out. When a single file is wanted, the first suitable one wins.
juce::Array<juce::File> FallbackFileDialog::listSelection() const
{
    juce::Array<juce::File> files;

    if (fileList != nullptr)
        for (int i = 0; i < fileList->getNumSelectedFiles(); ++i)
            if (const auto file = fileList->getSelectedFile (i); accepts (file))
                files.add (file);

    if (! request.allowMultiple && files.size() > 1)
        files.resize (1);

    return files;
}

// Tries the typed text first, then the list's selection and, when choosing a folder, the folder
// shown. Whatever cannot be used leaves the dialog open, with a message or in the folder that was
// typed.
void FallbackFileDialog::confirm()
{
    messageLabel.setText ({}, juce::dontSendNotification);
    const auto text = fileNameBox != nullptr ? fileNameBox->getText().trim() : juce::String();
    const auto saving = request.mode == FileDialogRequest::Mode::saveFile;

    // A save dialog's box always holds the name to save as; elsewhere it counts once typed.
    if ((typed || saving) && text.isNotEmpty())
    {
        const auto file = resolveTypedPath (text, browser.getRoot());

        // A folder typed where a file is wanted is a place to go to, not a result.
        if (file.isDirectory() && request.mode != FileDialogRequest::Mode::chooseFolder)
        {
            browser.setRoot (file);
            clearText (*fileNameBox);
            // Back to the list: when opening files, the next confirm uses the selection in the new
            // folder unless something is typed again.
            typed = false;
            return;
        }

        if (! accepts (file))
        {
            // Folders were dealt with above, so a save is refused here only for want of the parent
            // folder, and the wording says so.
            messageLabel.setText ((request.mode == FileDialogRequest::Mode::chooseFolder ? "No such folder: "
                                   : saving                                              ? "No such folder for: "
                                                                                         : "No such file: ")
                                      + file.getFullPathName(),
                                  juce::dontSendNotification);
            return;
        }

        if (saving && request.warnAboutOverwriting && file.existsAsFile())
        {
            // Return and Escape keep the file: only a click on "Replace" replaces it.
            juce::Component::SafePointer<FallbackFileDialog> safeThis (this);
            const juce::String title ("Replace the file?");
            const auto message = "\"" + file.getFileName() + "\" exists already. Replace it?";
            juce::AlertWindow* box = nullptr;

            // Drawn as the program's other boxes where its look-and-feel can: the plain box
            // takes the page's button colours, which do not read on its background.
            if (auto* questions = dynamic_cast<FileDialogQuestionLookAndFeel*> (&getLookAndFeel()))
                box = questions->createIrreversibleQuestion (title, message, "Replace", "Cancel", this);

            // Also taken when the look-and-feel supports questions but returns no box.
            if (box == nullptr)
            {
                box = new juce::AlertWindow (title, message, juce::MessageBoxIconType::WarningIcon, this);
                // The answers match those of createIrreversibleQuestion, 1 for the action and 0
                // for the safe button, so one callback serves both kinds of box.
                box->addButton ("Replace", 1);
                box->addButton ("Cancel",
                                0,
                                juce::KeyPress (juce::KeyPress::returnKey),
                                juce::KeyPress (juce::KeyPress::escapeKey));
            }

            // A focused button takes Return for itself: the box's first focus goes to "Cancel".
            for (auto* child : box->getChildren())
                if (auto* button = dynamic_cast<juce::TextButton*> (child))
                    button->setExplicitFocusOrder (button->getButtonText() == "Cancel" ? 1 : 2);

            // Does not block: confirm returns with the dialog still open. The last argument makes
            // the box delete itself once dismissed.
            box->enterModalState (true,
                                  juce::ModalCallbackFunction::create (
                                      [safeThis, file] (int answer)
                                      {
                                          // The dialog may be gone by the time the question is
                                          // answered, hence the safe pointer. Any answer but 1
                                          // leaves the dialog open for another name.
                                          if (safeThis != nullptr && answer == 1)
                                              safeThis->finish ({ file });
                                      }),
                                  true);
            return;
        }

        finish ({ file });
        return;
    }

    auto files = listSelection();

    if (files.isEmpty() && request.mode == FileDialogRequest::Mode::chooseFolder)
        files.add (browser.getRoot());

    // Choosing a folder always has the shown folder to fall back on, so the message need only
    // speak of files.
    if (files.isEmpty())
    {
        messageLabel.setText (request.allowMultiple ? "Choose one or more files, or type a file's name or path."
                                                    : "Choose a file, or type its name or path.",
                              juce::dontSendNotification);
        return;
    }

    finish (files);
}

void FallbackFileDialog::cancel() { finish ({}); }

// Empties onClose before calling it, so a second report, such as the destructor's after a finish,
// finds nothing to call.
void FallbackFileDialog::report (const juce::Array<juce::File>& files)
{
    if (auto callback = std::exchange (onClose, nullptr))
        callback (files);
}

// Reports first, because a blocking show reads its result as soon as the modal state ends. Outside
// a DialogWindow just the report happens.
void FallbackFileDialog::finish (const juce::Array<juce::File>& files)
{
    report (files);

    if (auto* window = findParentComponentOfClass<juce::DialogWindow>())
        window->exitModalState (files.isEmpty() ? 0 : 1);
}

// After typing "a.txt" and then clicking another file, `typed` is false and confirm takes the
// list's selection when opening, including several files at once.
void FallbackFileDialog::selectionChanged()
{
    // A click in the list replaces what was typed; typing itself reports here too.
    if (! typing)
        typed = false;

    messageLabel.setText ({}, juce::dontSendNotification);
}

void FallbackFileDialog::fileDoubleClicked (const juce::File& file)
{
    // When saving, a double-click goes through confirm instead, so that the question about
    // replacing the file is not skipped.
    if (accepts (file) && request.mode != FileDialogRequest::Mode::saveFile)
        finish ({ file });
    else if (request.mode == FileDialogRequest::Mode::saveFile && fileNameBox != nullptr)
        confirm();
}

void FallbackFileDialog::paint (juce::Graphics& g) { g.fillAll (findColour (juce::ListBox::backgroundColourId)); }

// Works from the bottom up and from the right. At 640 by 480 the browser gets 620 by 420, each
// button 100 by 30, and the message the remaining 400 pixels of the row.
void FallbackFileDialog::resized()
{
    auto area = getLocalBounds().reduced (10);
    auto row = area.removeFromBottom (30);
    area.removeFromBottom (10);
    browser.setBounds (area);
    cancelButton.setBounds (row.removeFromRight (100));
    row.removeFromRight (10);
    confirmButton.setBounds (row.removeFromRight (100));
    row.removeFromRight (10);
    messageLabel.setBounds (row);
}

// Colours set on the children are fixed values that do not follow the look-and-feel, so they are
// copied again at each change. The repaint renews the background, which paint looks up itself.
void FallbackFileDialog::lookAndFeelChanged()
{
    // The buttons take the file list's colours, so that they read wherever the list does.
    using Display = juce::DirectoryContentsDisplayComponent;
    confirmButton.setColour (juce::TextButton::buttonColourId, findColour (Display::highlightColourId));
    confirmButton.setColour (juce::TextButton::textColourOffId, findColour (Display::highlightedTextColourId));
    cancelButton.setColour (juce::TextButton::buttonColourId, findColour (juce::ListBox::backgroundColourId));
    cancelButton.setColour (juce::TextButton::textColourOffId, findColour (Display::textColourId));
    messageLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    messageLabel.setColour (juce::Label::textColourId, findColour (Display::textColourId));
    repaint();
}

// Remembers the script installed before this one, then takes its place; the links form a stack
// with the innermost on top.
FileDialogs::ScriptedAnswers::ScriptedAnswers() : previous (current()) { current() = this; }

FileDialogs::ScriptedAnswers::~ScriptedAnswers()
{
    jassert (current() == this); // destroy in the reverse order of creation
    // The outer script answers again, or real dialogs return when there was none.
    current() = previous;
}

void FileDialogs::ScriptedAnswers::answerNext (const juce::Array<juce::File>& files) { answers.add ({ files }); }

// An empty answer has no files and showOwnDialog false, which callers read as a cancel.
void FileDialogs::ScriptedAnswers::cancelNext() { answers.add ({}); }

void FileDialogs::ScriptedAnswers::showNextInOwnDialog() { answers.add ({ {}, true }); }

std::optional<juce::Array<juce::File>> FileDialogs::ScriptedAnswers::answer (const FileDialogRequest& request)
{
    // Recorded before an answer is looked for, so cancelled requests and those shown for real are
    // listed too.
    requests.add (request);

    // With the answers used up this is a cancel and not nullopt, so a test never opens a window it
    // did not ask for.
    if (answers.isEmpty())
        return juce::Array<juce::File>();

    // Taken from the front: answers are used in the order they were added, one for each request.
    const auto next = answers.removeAndReturn (0);

    if (next.showOwnDialog)
        return std::nullopt;

    return next.files;
}
} // namespace brvn
