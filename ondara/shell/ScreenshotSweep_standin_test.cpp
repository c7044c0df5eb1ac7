/*
 * Drives the real main window through its pages, menus and popups and saves numbered pictures of
 * them, then separately opens a document through the file dialog by typing its path. The sweep
 * takes the sign-in page at both sizes, signs in, and repeats the round of pages for each pair of
 * text length and window size. Screen pictures come from ImageMagick's import, while pages taller
 * than the window are also drawn whole into an image. Each step puts scrolling, menus and popups
 * back, because the next picture is taken from the same window.
 */
#include "ShellTestFixture.h"
#include "editor/EditorContainer.h"
#include "participants/ParticipantEditor.h"
#include "publishing/IndieDashboardComponent.h"

#include <brvn_gui/testing/brvn_WidgetTestSupport.h>
#include <brvn_rin/testing/brvn_RinTestDocuments.h>

namespace ondara::testing
{
/** Not a check but a record: every page and popup of the program, signed in to the stand-in,
    at the smallest size the window allows (first) and at its first size, with short texts and with very
    long ones, each caught from the screen as a PNG for a person to look at. Its category is
    left out of the CTest run; scripts/screenshot-sweep runs it. The pictures go to
    $BRVN_SWEEP_DIR (by default ondara-sweep in the temporary folder). */
class ScreenshotSweep final : public juce::UnitTest
{
public:
    ScreenshotSweep() : juce::UnitTest ("Screenshot sweep", "sweep") {}

    template <class Type>
    static Type* findFirst (juce::Component& root)
    {
        // Searches depth first and takes the first match that is showing. A hidden match does not
        // end the search, and the root itself is not considered.
        for (auto* child : root.getChildren())
        {
            if (auto* found = dynamic_cast<Type*> (child))
                if (found->isShowing())
                    return found;

            if (auto* found = findFirst<Type> (*child))
                return found;
        }

        return nullptr;
    }

    /** The showing button with this text inside the component, if any; never one of skipped. */
    static juce::Button*
        findButton (juce::Component& root, const juce::String& text, juce::Component* skipped = nullptr)
    {
        for (auto* child : root.getChildren())
        {
            // Leaves out the whole subtree. The sweep passes the navigation bar here, so that a
            // caption there is not taken for the entry of the page's own menu.
            if (child == skipped)
                continue;

            if (auto* button = dynamic_cast<juce::Button*> (child))
            {
                // The menus' buttons show their caption in a label of their own.
                auto captioned = button->getButtonText() == text;

                for (auto* part : button->getChildren())
                    if (auto* label = dynamic_cast<juce::Label*> (part))
                        captioned = captioned || label->getText() == text;

                // A button with the right caption that is hidden is passed over, and the search
                // goes on through its children and siblings.
                if (button->isShowing() && captioned)
                    return button;
            }

            if (auto* found = findButton (*child, text, skipped))
                return found;
        }

        return nullptr;
    }

    /** A document whose every text is long where the long variant asks: a 200-character
        title, artist, album and participant name, and 5,000-character notes. */
    static juce::File writeDocument (const juce::File& folder, bool longTexts)
    {
        auto document = brvn::rinXmlTest::makeFullDocument();
        const auto file = folder.getChildFile (longTexts ? "long.rin" : "short.rin");

        if (longTexts)
        {
            // Repeats the word past the wanted length, cuts it there and adds a Z, which shows in
            // a picture whether the end of the text is visible. The title's 25 letters and a space
            // are added 8 times to make 208, cut to 199 and closed with Z at 200. If the cut falls
            // just after a space, trimming makes the result one shorter.
            auto repeat = [] (const juce::String& word, int length)
            {
                juce::String text;
                while (text.length() < length)
                    text << word << " ";
                return text.substring (0, length).trimEnd() + "Z";
            };

            const auto name = repeat ("Wolfgang Amadeus Mozart-Salieri", 199);
            document.recording.title = repeat ("A Song Title That Goes On", 199);
            document.recording.artist_name = name;
            document.recording.albumRef.album.album_title = repeat ("Album Of Many Words", 199);
            document.recording.albumRef.album.artist_name = name;
            document.recording.notes = repeat ("These notes run on and on.", 4999);
            document.recording.private_notes = repeat ("Private notes run on too.", 4999);

            int i = 0;

            for (auto participant : document.participantList.getObjects())
            {
                participant.name = repeat ("Participant" + juce::String (++i) + " With A Very Long Name", 199);
                participant.notes = repeat ("Participant notes.", 4999);
            }
        }

        brvn::RinXmlEncoder::writeToFile (document, file);
        return file;
    }

    void runTest() override
    {
        beginTest ("every page and popup, at the first size and at the smallest, with short and long texts");

        auto folder = juce::File (juce::SystemStats::getEnvironmentVariable ("BRVN_SWEEP_DIR", {}));
        // A variable that is unset or empty gives a default juce::File, which selects the
        // temporary folder.
        if (folder == juce::File())
            folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("ondara-sweep");
        // Everything in the folder goes, so that the pictures are of this run alone and an old one
        // cannot satisfy the check in shoot. BRVN_SWEEP_DIR must therefore not name a folder with
        // anything worth keeping.
        folder.deleteRecursively();
        folder.createDirectory();

        ShellTestFixture fixture;
        juce::ApplicationCommandManager commands;
        brvn::FileDialogs::ScriptedAnswers dialogs;
        MainWindow window ("Mirola Ondara", commands);
        window.setTopLeftPosition (0, 0);
        window.setVisible (true);
        auto& main = *window.mainComponent;
        // Taken before any resizing, since this is the only record of the size the window chose
        // for itself.
        const auto first = window.getBounds().withPosition (0, 0);
        // The window allows half its first size, which follows the screen: on a 1600 x 1000
        // screen with a panel it is 699 x 439, smaller than on this virtual screen. The
        // smallest comes first, so that every page is first laid out at that size, not only
        // shrunk to it after the first size.
        const auto smallest = juce::Rectangle<int> (699, 439);
        const juce::Rectangle<int> sizes[] = { smallest, first };
        // Counted by both picture functions, so the file names sort in the order taken, starting
        // with 001-smallest-sign-in.png.
        int shots = 0;

        // The screen as the user sees it, popups in their own windows included, cut to the window.
        auto shoot = [&] (const juce::String& shotName)
        {
            // Layout, popups and painting happen through the message loop, and the grab sees only
            // what has reached the screen by then.
            pumpFor (400);
            const auto area = window.getScreenBounds();
            const auto file =
                folder.getChildFile (juce::String (++shots).paddedLeft ('0', 3) + "-" + shotName + ".png");
            juce::ChildProcess grab;
            // The crop is width x height + left + top in screen pixels: a 699 x 439 area at the
            // origin gives 699x439+0+0.
            const auto crop = juce::String (area.getWidth()) + "x" + juce::String (area.getHeight()) + "+"
                              + juce::String (area.getX()) + "+" + juce::String (area.getY());

            // If the program cannot be started or fails, there is no file, and the check below
            // reports it; the sweep then goes on.
            if (grab.start (juce::StringArray { "import", "-window", "root", "-crop", crop, file.getFullPathName() }))
                grab.waitForProcessToFinish (10000);

            expect (file.existsAsFile(), "no picture of " + shotName + " (is ImageMagick's import installed?)");
        };

        // A page taller than the window, whole, as it is drawn.
        auto shootWhole = [&] (juce::Component& page, const juce::String& shotName)
        {
            const auto file =
                folder.getChildFile (juce::String (++shots).paddedLeft ('0', 3) + "-" + shotName + ".png");
            juce::FileOutputStream out (file);
            // Draws the component itself over its full bounds, including parts scrolled out of
            // view. Popups in windows of their own are not in it.
            juce::PNGImageFormat().writeImageToStream (page.createComponentSnapshot (page.getLocalBounds()), out);
        };

        // Decided by comparing with the first size, so if the two sizes were ever equal, both
        // would be called "first".
        auto sizeName = [&] (const juce::Rectangle<int>& size) { return size == first ? "first" : "smallest"; };

        // Where the window's page is wider than the window: the same place scrolled to its right end.
        auto shootRightEnd = [&] (const juce::String& shotName)
        {
            auto& outer = *main.contentViewport;
            auto* page = outer.getViewedComponent();

            // Without a page, or when its full width already fits, a second picture would show
            // nothing new.
            if (page == nullptr || page->getWidth() <= outer.getViewWidth())
                return;

            const auto position = outer.getViewPosition();
            // The viewport limits the position to the last possible one, so passing the full width
            // means the right end: a page 900 wide in a view of 699 ends up at 201.
            outer.setViewPosition (page->getWidth(), position.getY());
            shoot (shotName + "-right");
            // Callers go on from the place they had scrolled to, so it is restored.
            outer.setViewPosition (position);
        };

        // A list inside a page at a place of its own (its lower part), the window's page at its
        // bottom, at the left and at the right end.
        auto shootScrolled = [&] (juce::Viewport& inner, int innerY, const juce::String& shotName)
        {
            auto& outer = *main.contentViewport;
            // The inner list is placed first, then the page around it. Positions beyond the end
            // are limited by the viewport, so a full height as the position means the bottom.
            inner.setViewPosition (0, innerY);

            if (auto* page = outer.getViewedComponent())
                outer.setViewPosition (0, page->getHeight());

            shoot (shotName);
            shootRightEnd (shotName);
            // Both viewports go back to the top, where the pictures that follow expect to start.
            outer.setViewPosition (0, 0);
            inner.setViewPosition (0, 0);
        };

        // Both sizes are taken now because the sign-in page is covered no more once the session
        // has begun below.
        for (const auto& size : sizes)
        {
            window.setSize (size.getWidth(), size.getHeight());
            shoot (juce::String (sizeName (size)) + "-sign-in");
        }

        // The loop above ended at the first size, so the window is made small again before the
        // signed-in pages are built.
        window.setSize (smallest.getWidth(), smallest.getHeight());
        expect (ShellTestFixture::signInThroughOverlay (main), "signed in");

        struct Page
        {
            juce::CommandID command;
            const char* shotName;
            juce::StringArray subPages; // the page's own menu, after its first entry
        };

        // The entries of each sub-menu must match the captions on screen exactly, as findButton
        // compares whole texts. A changed caption shows up as a failed check and a missing
        // picture.
        const Page pages[] = {
            { MainCommandIds::showEditor, "prepare-credits", { "Participants", "Equipment", "Lyrics", "Notes" } },
            { MainCommandIds::showUpload, "indie-upload", { "Published Credits" } },
            { MainCommandIds::showCloudProjects, "cloud-projects", { "Previously Sent", "Received" } },
            { MainCommandIds::showGenerateCodes, "codes", { "Generate Codes" } },
            { MainCommandIds::showExports, "exports", {} },
            { MainCommandIds::showSettings, "settings", {} },
            { MainCommandIds::showHelp, "help", {} },
        };

        for (const auto longTexts : { false, true })
        {
            const auto document = writeDocument (fixture.folder, longTexts);
            // The editor page is brought up first, so that the document is loaded into the page on
            // show.
            main.perform (juce::ApplicationCommandTarget::InvocationInfo (MainCommandIds::showEditor));
            main.getEditor().loadRinFileWithWarnings (document, true, false);
            pumpFor (300);
            // Alerts raised by the loading would otherwise cover the pages in every picture that
            // follows.
            closeAlerts();

            for (const auto& size : sizes)
            {
                window.setSize (size.getWidth(), size.getHeight());
                const auto prefix = juce::String (sizeName (size)) + (longTexts ? "-long-" : "-short-");

                for (const auto& [command, pageName, subPages] : pages)
                {
                    main.perform (juce::ApplicationCommandTarget::InvocationInfo (command));

                    if (command == MainCommandIds::showUpload)
                    {
                        auto& files = main.upload->uploadContainer.selectFilesComponent;
                        // The answer has to be queued before the click, because the click is what
                        // asks for files.
                        dialogs.answerNext ({ document });
                        files.selectButton.triggerClick();
                        pumpFor (300);
                    }

                    shoot (prefix + pageName);
                    shootRightEnd (prefix + pageName);

                    // Only a page taller than the window needs the extra picture; the screen
                    // picture has the rest.
                    if (auto* page = main.getCurrentPage())
                        if (page->getHeight() > window.getHeight())
                            shootWhole (*page, prefix + pageName + "-whole");

                    if (command == MainCommandIds::showUpload)
                    {
                        // The sections under the files: e-mails, options, the terms and UPLOAD.
                        auto& container = main.upload->uploadContainer;
                        // The container's full height as the position is limited to the lowest
                        // one, so this shows the end of the upload form.
                        shootScrolled (main.upload->viewport, container.getHeight(), prefix + "indie-upload-lower");
                        shootWhole (container, prefix + "indie-upload-whole");
                    }

                    if (command == MainCommandIds::showUpload)
                    {
                        auto& files = main.upload->uploadContainer.selectFilesComponent;

                        // The liner notes belong to a release entry, so without one from the
                        // chosen file there is nothing to open.
                        if (! files.releaseEntries.isEmpty())
                        {
                            files.editLinerNotes (0);
                            // For the long variant the document's whole XML text serves as the
                            // description, which is far longer than its 5,000-character notes.
                            files.descriptionComponent.editor.setText (longTexts ? document.loadFileAsString()
                                                                                 : "Notes");
                            shoot (prefix + "liner-notes");
                            // Left through Cancel, as the text is only there for the picture, and
                            // the box must be gone before the next one.
                            files.descriptionComponent.cancelButton.triggerClick();
                            pumpFor (100);
                        }
                    }

                    for (const auto& subPage : subPages)
                    {
                        auto* page = main.getCurrentPage();
                        auto* button = findButton (main, subPage, main.navigationBar.get());
                        expect (button != nullptr, "no \"" + subPage + "\" on " + pageName);

                        // The missing entry has been recorded as a failure; the remaining entries
                        // are still worth their pictures.
                        if (button == nullptr)
                            continue;

                        button->triggerClick();
                        pumpFor (300);
                        // For example, Previously Sent at the first size with short texts becomes
                        // first-short-cloud-projects-previously-sent.
                        const auto shotName =
                            prefix + pageName + "-" + subPage.toLowerCase().replaceCharacter (' ', '-');
                        shoot (shotName);
                        shootRightEnd (shotName);

                        // Asked for again, because the click may have put another page in place of
                        // the one found before.
                        page = main.getCurrentPage();

                        if (page != nullptr && page->getHeight() > window.getHeight())
                            shootWhole (*page, shotName + "-whole");

                        if (subPage == "Participants")
                        {
                            if (auto* participant = findFirst<ParticipantEditor> (main))
                            {
                                participant->setCollapsed (false);
                                pumpFor (300);
                                shoot (prefix + "participant-open");
                                if (page != nullptr)
                                    shootWhole (*page, prefix + "participant-open-whole");

                                // Its lower part: the last fields, the badge and the buttons.
                                auto& list = main.getEditor().content.viewport;
                                // Scrolls so that the view ends 30 pixels below the participant:
                                // with its bottom at 900 and a view 400 high the position is 530,
                                // showing 530 to 930.
                                shootScrolled (list,
                                               participant->getBottom() + 30 - list.getViewHeight(),
                                               prefix + "participant-open-bottom");
                                // Closed again, so that the later pictures of the list start from
                                // the collapsed state.
                                participant->setCollapsed (true);
                            }
                        }
                    }

                    // Clicks each page's first menu entry, so that the next visit to it, at the
                    // other size or with the other texts, begins there again. Captions that do not
                    // belong to the page on show find no button and are passed over.
                    for (auto* entry : { "Recording Details", "Upload Credits", "Send", "View Codes" })
                        if (auto* button = findButton (main, entry, main.navigationBar.get()))
                            button->triggerClick();

                    if (command == MainCommandIds::showEditor)
                    {
                        main.getEditor().showNewAlbumWizard();
                        shoot (prefix + "new-album");
                        // Hidden before the alert is raised, so that the two popups do not share a
                        // picture.
                        main.getEditor().hideNewAlbumWizard();

                        brvn::AlertWindow::alert (
                            brvn::AlertWindow::AlertTextInfo {
                                "Some files could not be read",
                                longTexts ? juce::String::repeatedString (document.getFullPathName() + "\n", 20)
                                          : juce::String ("a.rin"),
                                "OK",
                                {},
                                {} },
                            static_cast<juce::Component*> (&main),
                            &main);
                        shoot (prefix + "alert");
                        // The alert has to be closed here, or it would stay on top of the next
                        // page's picture.
                        closeAlerts();
                    }
                }

                // The program's own file dialog, where the system has none.
                brvn::FileDialogRequest request;
                request.title = "Select RIN Files...";
                request.filePatterns = "*.rin";
                request.initialLocation = fixture.folder;
                request.allowMultiple = true;
                // Asks for the program's own dialog even on a machine where the system offers one.
                request.useNativeDialog = false;
                shootFallbackDialog (request,
                                     [&] (juce::Component& dialog)
                                     {
                                         // The screen picture is cut to the main window and may
                                         // lose part of the dialog; the second picture has the
                                         // dialog whole.
                                         shoot (prefix + "file-dialog");
                                         shootWhole (dialog, prefix + "file-dialog-alone");
                                     });
            }
        }

        logMessage ("Screenshots: " + folder.getFullPathName() + " (" + juce::String (shots) + ")");
    }

    static juce::DirectoryContentsDisplayComponent* findFileList (juce::Component& root)
    {
        return brvn::widgetTests::findComponentOfType<juce::DirectoryContentsDisplayComponent> (root);
    }

    /** Shows the program's own file dialog outside the scripted answers, with its first file
        chosen, takes the picture and closes it. */
    static void shootFallbackDialog (const brvn::FileDialogRequest& request,
                                     std::function<void (juce::Component&)> takePicture)
    {
        juce::DialogWindow::LaunchOptions options;
        options.dialogTitle = request.title;
        // The dialog window takes ownership of the content, so the new object needs no delete
        // here.
        options.content.setOwned (new brvn::FallbackFileDialog (request, nullptr));
        options.useNativeTitleBar = true;
        options.resizable = true;
        // Returns at once with the dialog still open. The dialog deletes itself when dismissed, so
        // the pointer must not be used after exitModalState below.
        auto* dialog = options.launchAsync();
        pumpFor (600);

        // A chosen file, as its row shows it: name, size and date on the selection colour.
        if (dialog != nullptr)
            if (auto* own = dynamic_cast<brvn::FallbackFileDialog*> (dialog->getContentComponent()))
                if (auto* list = findFileList (own->browser))
                {
                    // Looks in the folder the dialog starts in, so the chosen file is one its list
                    // can show.
                    const auto files = request.initialLocation.findChildFiles (juce::File::findFiles, false, "*.rin");

                    if (! files.isEmpty())
                        list->setSelectedFile (files.getFirst());

                    pumpFor (200);
                }

        if (dialog != nullptr)
            takePicture (*dialog);

        // Ends the modal state; the window is removed through the message loop, which the pump
        // below lets happen before the next picture.
        if (dialog != nullptr)
            dialog->exitModalState (0);

        pumpFor (200);
    }
};

static ScreenshotSweep screenshotSweep;

/** The editor's Load through whichever dialog this machine has (scripts/screenshot-sweep runs
    it once with zenity on the PATH and once without): a picture of the dialog, then a path
    typed into it and Return, which must open that file. */
class OpenDialogSweep final : public juce::UnitTest
{
public:
    OpenDialogSweep() : juce::UnitTest ("Screenshot sweep: open dialog", "sweep") {}

    // Runs a command and waits for it, so that consecutive commands keep their order. True only if
    // it started, ended within 20 s and returned 0; the calls below ignore the answer and leave
    // the verdict to the final check of the opened path.
    static bool run (const juce::StringArray& command)
    {
        juce::ChildProcess process;
        return process.start (command) && process.waitForProcessToFinish (20000) && process.getExitCode() == 0;
    }

    void runTest() override
    {
        // Settles the test's name, the file names of the pictures, the delay before the dialog is
        // handled and the way the path is typed.
        const auto system = brvn::FileDialogs::usesSystemDialog ({});
        beginTest (system ? "the system's dialog" : "the program's own dialog");

        auto folder = juce::File (juce::SystemStats::getEnvironmentVariable ("BRVN_SWEEP_DIR", {}));
        if (folder == juce::File())
            folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("ondara-sweep");
        // Unlike the large sweep, this does not empty the folder, so the pictures of a run with
        // the system's dialog and of one without can lie side by side under their different names.
        folder.createDirectory();
        const juce::String shotName = system ? "open-dialog-system" : "open-dialog-own";

        ShellTestFixture fixture;
        juce::ApplicationCommandManager commands;
        MainWindow window ("Mirola Ondara", commands);
        window.setTopLeftPosition (0, 0);
        window.setVisible (true);
        auto& main = *window.mainComponent;
        expect (ShellTestFixture::signInThroughOverlay (main), "signed in");
        main.perform (juce::ApplicationCommandTarget::InvocationInfo (MainCommandIds::showEditor));
        // The name contains a space, so the path has to reach the dialog as one piece. The file
        // must exist before the dialog is asked to open it.
        const auto typed =
            ShellTestFixture::writeRinFile (fixture.folder.getChildFile ("typed path.rin"), "Typed Path");

        // While the dialog's modal loop runs: the picture, then the path and Return.
        juce::Timer::callAfterDelay (
            system ? 4000 : 800,
            [&]
            {
                run ({ "import", "-window", "root", folder.getChildFile (shotName + ".png").getFullPathName() });

                if (system)
                {
                    // Waits until a window with this text in its title exists and has the focus,
                    // since the keys typed next go to whichever window has it.
                    run ({ "xdotool", "search", "--sync", "--name", "Select RIN", "windowfocus", "--sync" });
                    run ({ "xdotool", "type", "--delay", "30", typed.getFullPathName() });
                    // Gives the dialog time to take in the last characters before Return confirms
                    // the path.
                    juce::Thread::sleep (500);
                    run ({ "xdotool", "key", "Return" });
                    // The system's dialog is not a JUCE window, so the search below could not find
                    // it.
                    return;
                }

                auto& desktop = juce::Desktop::getInstance();

                // Goes through the program's top-level windows; the type of the content tells the
                // file dialog from other dialog windows.
                for (int i = 0; i < desktop.getNumComponents(); ++i)
                {
                    if (auto* dialogWindow = dynamic_cast<juce::DialogWindow*> (desktop.getComponent (i)))
                    {
                        if (auto* dialog =
                                dynamic_cast<brvn::FallbackFileDialog*> (dialogWindow->getContentComponent()))
                        {
                            auto& box = dialog->getFileNameBox();
                            box.grabKeyboardFocus();

                            // The characters go in one by one as key presses, so the box handles
                            // them as typed input instead of having its text set from outside.
                            for (auto c : typed.getFullPathName())
                                box.keyPressed (juce::KeyPress ((int) c, juce::ModifierKeys(), c));

                            // Lets the typed text be drawn before the picture is taken, while the
                            // dialog is still open.
                            pumpFor (300);

                            run ({ "import",
                                   "-window",
                                   "root",
                                   folder.getChildFile (shotName + "-typed.png").getFullPathName() });
                            // Return confirms the typed path, which ends the dialog that the Load
                            // command below is waiting for.
                            box.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
                        }
                    }
                }
            });

        // The timer has to be set before this call, because its callback runs while the dialog
        // opened here is up. Everything it captured by reference lives until the end of this
        // method.
        main.getEditor().perform (juce::ApplicationCommandTarget::InvocationInfo (EditorCommandIds::loadRin));
        pumpFor (1000);
        // Closes alerts from the loading, so that the last picture shows the opened document.
        closeAlerts();
        pumpFor (300);
        run ({ "import", "-window", "root", folder.getChildFile (shotName + "-opened.png").getFullPathName() });
        // The real check of this test: the editor must show the full path that was typed, not
        // merely have some document open.
        expectEquals (ShellTestFixture::shownPath (main), typed.getFullPathName(), "the typed path opened");
    }
};

static OpenDialogSweep openDialogSweep;
} // namespace ondara::testing
