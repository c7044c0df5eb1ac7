#include "ShellTestFixture.h"
#include "SettingsContainer.h"
#include "exports/ReportGeneratorWizard.h"
#include "publishing/CloudProjectsComponent.h"

namespace ondara::testing
{
class MainComponentTest final : public juce::UnitTest
{
public:
    // The second argument is the test category, by which a juce::UnitTestRunner can select these
    // tests apart from others.
    MainComponentTest() : juce::UnitTest ("Main window content", "ondara") {}

    // Runs the tests one after another on the calling thread. Each builds what it needs as locals,
    // so no window or fixture outlives its method and the class itself holds no state.
    void runTest() override
    {
        // The running program has its own main window, signed-in user and look-and-feel.
        if (juce::JUCEApplicationBase::getInstance() != nullptr)
        {
            // The early return records no failure, so this message is what tells a skipped run
            // from a passed one.
            logMessage ("Skipped inside the running program: these tests build main windows of their own.");
            return;
        }

        testSizes();
        testLayoutAndCommands();
        testLocalProfileMigration();
        testHostileOlderProfiles();
        testPageSwitching();
        testOverlay();
        testSignInAndOut();
        testSignOutDuringAPoll();
        testStoredSession();
        testChecks();
    }

private:
    // Calls static functions with plain numbers, so it needs neither a fixture nor a window.
    void testSizes()
    {
        beginTest ("the initial size, the navigation column and the page size follow the screen");

        // One screen area and the initial window size expected for it, in pixels.
        struct SizeCase
        {
            int areaWidth, areaHeight, width, height;
        };
        // Up to a width of 1440 the window is 100 narrower than the area (1440 gives 1340); one
        // pixel more switches the margin to 200 (1441 gives 1241). Large screens are capped at
        // 1700 by 1200, and an area smaller than the margin gives 0 rather than a negative size.
        for (const auto& c : { SizeCase { 1440, 900, 1340, 800 },
                               SizeCase { 2560, 1415, 1700, 1200 },
                               SizeCase { 1441, 700, 1241, 600 },
                               SizeCase { 50, 40, 0, 0 } })
        {
            const auto size = MainComponent::getInitialSize ({ 0, 0, c.areaWidth, c.areaHeight });
            expectEquals (size.getWidth(), c.width, juce::String (c.areaWidth));
            expectEquals (size.getHeight(), c.height, juce::String (c.areaHeight));
        }

        // The column takes 15 percent of the width but at least 180: 1600 gives 240 and 1400 gives
        // 210, while 100 would give 15 and is raised to 180.
        for (const auto& [width, navigation] : { std::pair { 1199, 180 }, { 1600, 240 }, { 1400, 210 }, { 100, 180 } })
            expectEquals (MainComponent::getNavigationWidth (width), navigation, juce::String (width));

        // Stands for the scroll bar thickness. A page loses this much in one direction when the
        // bar of the other direction is needed.
        const auto t = 8;
        // A viewport of 900 is below the minimum page width of 1000, so a horizontal bar appears
        // and takes 8 from the height; the content of 2000 exceeds 800, so a vertical bar takes 8
        // from the width. The page is 992 by 1992.
        expect (MainComponent::getPageSize (900, 800, t, 2000) == juce::Rectangle<int> (1000 - t, 2000 - t));
        // Content shorter than the viewport is stretched to fill it, and no bar takes any space.
        expect (MainComponent::getPageSize (1200, 800, t, 500) == juce::Rectangle<int> (1200, 800));
        // Here the height alone overflows, so the width drops to 1192 and the height stays at the
        // full 900.
        expect (MainComponent::getPageSize (1200, 800, t, 900) == juce::Rectangle<int> (1200 - t, 900));
    }

    // Works on a window in which nobody has signed in, which is why the overlay is expected to be
    // visible and no page to be set.
    void testLayoutAndCommands()
    {
        ShellTestFixture fixture;
        juce::ApplicationCommandManager commands;
        MainWindow window ("Mirola Ondara", commands);
        auto& main = *window.mainComponent;

        beginTest ("the layout places the column, the header, its shadow, the content and the sign-in overlay");
        {
            // Setting the size lays the children out synchronously, so the bounds can be read
            // without pumping. At a width of 1400 the column is 210 wide, which leaves 1190 for
            // the header and the content.
            main.setSize (1400, 900);
            expect (main.navigationBar->getBounds() == juce::Rectangle<int> (0, 0, 210, 900));
            expect (main.header->getBounds() == juce::Rectangle<int> (210, 0, 1190, 65));
            // The shadow starts one pixel left of the header and one pixel above its bottom edge,
            // so it overlaps both edges: x is 210 - 1 and y is 65 - 1.
            expect (main.headerShadow->getBounds() == juce::Rectangle<int> (209, 64, 1191, 21));
            expect (main.contentViewport->getBounds() == juce::Rectangle<int> (210, 65, 1190, 835));
            expect (main.loginContainer->isVisible() && main.loginContainer->getBounds() == main.getLocalBounds());
            // JUCE paints children in index order, so the last child is the topmost one.
            expect (main.getIndexOfChildComponent (main.loginContainer.get()) == main.getNumChildComponents() - 1,
                    "the sign-in overlay lies above everything");
            expect (main.getCurrentPage() == nullptr, "no page before sign-in");
        }

        beginTest ("the commands are listed, described and performed");
        {
            // The comparison below is exact, including the order, so adding or moving a command in
            // the component means changing this list too.
            juce::Array<juce::CommandID> ids;
            main.getAllCommands (ids);
            // Its own, then the editor's document commands, which it hands to the editor from
            // any page.
            expect (ids
                    == juce::Array<juce::CommandID> (
                        { 1536, 258, 259, 1284, 1285, 1286, 1287, 1288, 1289, 1297, 1298, 768, 769, 770, 771, 772 }));

            for (const auto id : ids)
            {
                juce::ApplicationCommandInfo info (id);
                main.getCommandInfo (id, info);
                // The document commands form one contiguous range, which the two checks below
                // treat differently from the component's own commands.
                const auto isEditors = id >= 768 && id <= 772;
                // Flags of 0 mean the command is neither disabled nor ticked. The second half ties
                // shortcuts to the id: 768 to 771 must have a default key press, while 772 and the
                // component's own commands must have none.
                expect (info.shortName.isNotEmpty() && info.flags == 0
                            && info.defaultKeypresses.isEmpty() == (! isEditors || id == 772),
                        juce::String (id));
                // The category is the heading under which a command is grouped: the editor's range
                // first, then three general ids, and the remaining ones count as view commands.
                expect (info.categoryName
                            == (isEditors                              ? "Editing"
                                : id == 258 || id == 259 || id == 1536 ? "General"
                                                                       : "View"),
                        juce::String (id));
            }

            // The host name is part of the description, so the expected text depends on the
            // loopback address used under test.
            juce::ApplicationCommandInfo upload (1286);
            main.getCommandInfo (1286, upload);
            expectEquals (upload.description, juce::String ("Upload your credits to 127.0.0.1"));

            // The editor's commands wait for a signed-in user.
            for (const auto unused : { 1290, 1296, 257, 768, 769, 771 })
                expect (! main.perform (juce::ApplicationCommandTarget::InvocationInfo (unused)),
                        juce::String (unused));

            // Unlike the ids refused above, this page command succeeds without a signed-in user,
            // and the header title shows that it took effect.
            expect (main.perform (juce::ApplicationCommandTarget::InvocationInfo (1288)));
            expectEquals (main.header->titleLabel.getText(), juce::String ("Generate Codes"));
            // A null next target ends JUCE's search here, so a command this component does not
            // handle goes no further along the chain.
            expect (main.getNextCommandTarget() == nullptr);
        }
    }

    // Writes an older file by hand, then starts the component twice on the same fixture. The
    // second start is the real check of "once": a repeated takeover would list Ann and Bo twice.
    void testLocalProfileMigration()
    {
        beginTest ("an older profiles file is taken over once into the local profiles file");

        ShellTestFixture fixture;
        const auto older = MainComponent::getOlderProfilesFile();
        // File::create also makes missing parent folders, which replaceWithText needs in order to
        // write its temporary file beside the target.
        older.create();
        // The entries differ on purpose: both spellings of the element name, Profile and profile,
        // must be accepted, a profile may lack a first name, and the unrelated element must be
        // skipped.
        older.replaceWithText ("<Profiles><Profile><ProfileName>Ann</ProfileName><first_name>Ann</first_name>"
                               "<role_category>Vocals</role_category><role>Vocalist</role></Profile>"
                               "<profile><ProfileName>Bo</ProfileName><last_name>Lee</last_name></profile>"
                               "<Other/></Profiles>");

        // Reads the new file from disk, so the check covers what was saved as well as what the
        // component holds in memory. A file that is absent or does not parse gives an empty list.
        auto profileNamesInFile = []
        {
            juce::StringArray names;
            if (auto xml = juce::parseXML (MainComponent::getLocalProfilesFile()))
                for (auto* child : xml->getChildIterator())
                    names.add (child->getStringAttribute ("profile_name"));
            return names;
        };

        // The component and its window are destroyed at the end of each pass, so the second pass
        // begins from the files alone.
        for (int start = 0; start < 2; ++start)
        {
            juce::ApplicationCommandManager commands;
            juce::DocumentWindow window ("test", juce::Colours::grey, 0, false);
            MainComponent main (window, commands);
            // Gives work that the constructor left to the message loop time to run before the
            // names are read.
            pumpFor (100);

            expect (main.localProfiles.getProfileNames() == juce::StringArray ({ "Ann", "Bo" }),
                    "start " + juce::String (start));
            expect (profileNamesInFile() == juce::StringArray ({ "Ann", "Bo" }), "start " + juce::String (start));
        }

        expect (older.existsAsFile(), "the older file stays");
    }

    // Feeds the takeover three unreadable documents in turn and expects the same outcome for each:
    // startup goes on, nothing is imported, a line is logged and the source file is unchanged.
    void testHostileOlderProfiles()
    {
        beginTest ("a damaged or hostile older profiles file is refused at once, logged and kept as it is");
        const auto profileNamesInFile = []
        {
            juce::StringArray names;
            if (auto xml = juce::parseXML (MainComponent::getLocalProfilesFile()))
                for (auto* child : xml->getChildIterator())
                    names.add (child->getStringAttribute ("profile_name"));
            return names;
        };

        // In order: a processing instruction followed by text, a document type with an entity
        // definition, and a Profile element whose closing tag belongs to its parent. The first two
        // are well-formed XML, so a check for well-formedness alone would let them through.
        const char* hostile[] = {
            // JUCE's own parser never returns from a processing instruction before text.
            "<Profiles><Profile><ProfileName>Ann</ProfileName></Profile><?a ?>x</Profiles>",
            "<!DOCTYPE Profiles [<!ENTITY a \"aaaaaaaaaa\">]><Profiles><Profile><ProfileName>&a;</ProfileName>"
            "</Profile></Profiles>",
            "<Profiles><Profile><ProfileName>Ann</Profile>",
        };

        for (auto* content : hostile)
        {
            // A fixture for each document, so the names and log lines checked below cannot come
            // from the document before it.
            ShellTestFixture damaged;
            const auto file = MainComponent::getOlderProfilesFile();
            file.create();
            file.replaceWithText (content);
            // Must exist before the component is built, because the message is logged during
            // startup.
            const brvn::testing::ScopedLogCapture log;

            // The measured time covers building the window and the component as well as the 100 ms
            // of pumping, so the limit of 5000 ms leaves ample room on a slow machine.
            const auto start = juce::Time::getMillisecondCounter();
            juce::ApplicationCommandManager commands;
            juce::DocumentWindow window ("test", juce::Colours::grey, 0, false);
            MainComponent main (window, commands);
            pumpFor (100);

            expect (juce::Time::getMillisecondCounter() - start < 5000, content);
            expect (main.localProfiles.getProfileNames().isEmpty(), content);
            expect (profileNamesInFile().isEmpty(), content);
            expect (log.getLines().joinIntoString ("\n").contains ("The older profiles file cannot be read"), content);
            // Compares the whole content, so a refusal that emptied, repaired or rewrote the file
            // would be noticed.
            expectEquals (file.loadFileAsString(), juce::String (content), "the older file stays as it was");
        }
    }

    // Walks through the pages by command, by click and by callback in one window. No user is
    // signed in, and the page commands work regardless.
    void testPageSwitching()
    {
        ShellTestFixture fixture;
        juce::ApplicationCommandManager commands;
        MainWindow window ("Mirola Ondara", commands);
        auto& main = *window.mainComponent;
        auto& bar = *main.navigationBar;

        beginTest ("each page shows its title; only the exports page shows the badge");
        {
            // A page command, the navigation entry it must select and the title the header must
            // then show.
            struct PageCase
            {
                juce::CommandID id;
                brvn::DarkNavigationButton* button;
                const char* title;
            };
            // The editor comes last, so the loop ends with the editor on display.
            for (const auto& c : { PageCase { 1289, &bar.exportsButton, "Exports" },
                                   PageCase { 1297, &bar.settingsButton, "Settings" },
                                   PageCase { 1286, &bar.uploadButton, "Indie Upload" },
                                   PageCase { 1298, &bar.helpButton, "Help" },
                                   PageCase { 1287, &bar.cloudProjectsButton, "Cloud Projects" },
                                   PageCase { 1285, &bar.editorButton, "Prepare Credits" } })
            {
                expect (main.perform (juce::ApplicationCommandTarget::InvocationInfo (c.id)));
                expectEquals (main.header->titleLabel.getText(), juce::String (c.title));
                expect (main.header->badgeLabel.isVisible() == (c.id == 1289), c.title);
                // The current entry and its toggle state are checked together, because the
                // component remembers the one and the bar displays the other.
                expect (main.getCurrentButton() == c.button && c.button->getToggleState(), c.title);
                expect (main.contentViewport->getViewedComponent() == main.getCurrentPage(), c.title);
                // A page taller than the viewport gives the vertical scroll bar its width.
                expect (main.getCurrentPage()->getWidth() >= 1000 - main.contentViewport->getScrollBarThickness(),
                        "pages are at least 1000 wide, less a scroll bar");
            }
        }

        beginTest ("a click on an entry goes through its command");
        {
            bar.settingsButton.triggerClick();
            // triggerClick only posts the click, so the page changes once the message loop has
            // run.
            expect (pumpUntil ([&] { return main.header->titleLabel.getText() == "Settings"; }));
            // Returns to the editor, since the save prompt tested next belongs to leaving that
            // page.
            main.perform (juce::ApplicationCommandTarget::InvocationInfo (1285));
        }

        beginTest ("cancelling the editor's save prompt keeps the editor on display");
        {
            ShellTestFixture::makeEditorModified (main);
            // The answer has to be arranged before the switch, because the prompt is opened and
            // answered inside setContentForButton; the checks that follow do no pumping. Answer 0
            // cancels and answer 2, used further down, discards.
            ShellTestFixture::answerNextBox (0);
            main.setContentForButton (&bar.settingsButton);

            expect (main.getCurrentPage() == &main.getEditor());
            // The entry that was asked for must not stay selected after a refused switch, or the
            // bar would point at a page that is not shown.
            expect (bar.editorButton.getToggleState() && ! bar.settingsButton.getToggleState());
            expectEquals (main.header->titleLabel.getText(), juce::String ("Prepare Credits"));

            ShellTestFixture::answerNextBox (2);
            main.setContentForButton (&bar.settingsButton);
            expect (main.getCurrentPage() == static_cast<brvn::ViewportChild*> (main.settings.get()),
                    "discarding the changes moves on");
            expect (main.getEditor().editorState.editorRin.hasBeenModified.get(),
                    "the edits stay in memory until the document is replaced");
            // Discarding left the modified flag set, so it is cleared by hand to keep the unsaved
            // state out of the next block, which opens another file in the editor.
            main.getEditor().editorState.editorRin.hasBeenModified = false;
        }

        beginTest (
            "the callbacks of the exports and cloud projects pages reach the header, the entries and the editor");
        {
            // The settings page is on display at this point, so the badge checked below has to be
            // brought back by the title callback itself.
            main.getExports().onTitleChanged ("Label Copy");
            expectEquals (main.header->titleLabel.getText(), juce::String ("Label Copy"));
            expect (main.header->badgeLabel.isVisible() && main.header->badgeLabel.getText() == "Beta");

            auto& projects = main.getCloudProjects();
            // Two arrivals followed by one viewing: the dot is a flag and not a count, so a single
            // viewing clears it.
            projects.onNewProjectReceived();
            projects.onNewProjectReceived();
            expect (bar.cloudProjectsButton.showNotificationDot);
            projects.onReceivedProjectsViewed();
            expect (! bar.cloudProjectsButton.showNotificationDot);

            const auto file = ShellTestFixture::writeRinFile (fixture.folder.getChildFile ("received.rin"));
            projects.onOpenProjectFile (file);
            // The file is opened through the message loop, so the editor page is awaited before
            // the path is read.
            expect (pumpUntil ([&] { return main.getCurrentPage() == &main.getEditor(); }));
            expectEquals (ShellTestFixture::shownPath (main), file.getFullPathName());
        }
    }

    // Measures dimming by comparing a pixel before and after an alert opens, which holds whatever
    // colours the look-and-feel uses.
    void testOverlay()
    {
        beginTest ("an open alert dims the whole window, header and navigation included");

        ShellTestFixture fixture;
        juce::ApplicationCommandManager commands;
        juce::DocumentWindow window ("test", juce::Colours::grey, 0, false);
        MainComponent main (window, commands);
        main.setSize (1200, 800);
        // The sign-in overlay covers the whole component and would hide the header and the column
        // from the samples.
        main.loginContainer->setVisible (false);

        // Renders a single pixel of the component with its children. At a width of 1200 the column
        // is 180 wide and the header 65 high, so (600, 30) lies in the header and (10, 600) in the
        // column.
        auto brightness = [&main] (int x, int y) {
            return main.createComponentSnapshot ({ x, y, 1, 1 }).getPixelAt (0, 0).getBrightness();
        };
        const auto headerBefore = brightness (600, 30);

        brvn::AlertWindow::alert ({ "Title", "Message", "OK", {}, {} }, static_cast<juce::Component*> (&main), &main);
        expect (main.isOverlayShown());
        // At least about 70 percent of the brightness has to go: a header at 0.8 must fall below
        // 0.25. The added 0.01 keeps the comparison satisfiable for a header that is already
        // black.
        expect (brightness (600, 30) < headerBefore * 0.3f + 0.01f, "the header is dimmed");
        expect (brightness (10, 600) < 0.1f, "the navigation bar is dimmed");

        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        // Cancelling a modal component completes through the message loop, so the overlay goes a
        // little later than the call.
        expect (pumpUntil ([&] { return ! main.isOverlayShown(); }));
    }

    // Takes one window through a whole chain: sign in, sign out, sign in again, a cancelled
    // sign-out, a sign-out with discarded edits and a refused sign-in. Each block starts from the
    // account and editor state left by the one before.
    void testSignInAndOut()
    {
        ShellTestFixture fixture;
        juce::ApplicationCommandManager commands;
        MainWindow window ("Mirola Ondara", commands);
        window.setVisible (true);
        auto& main = *window.mainComponent;
        const auto account = brvn::standin::accounts::demoAccount();

        beginTest ("signing in hides the overlay, shows the editor and the user, and starts polling");
        {
            // The last argument is the choice to stay signed in; the stored session below must
            // reflect it.
            main.loginContainer->signIn (str (account.email), str (account.password), false);
            expect (pumpUntil ([&] { return ! main.loginContainer->isVisible(); }), "signed in");

            expect (main.getCurrentPage() == &main.getEditor());
            expect (main.navigationBar->editorButton.getToggleState());
            expectEquals (main.header->nameLabel.getText(), main.loginContainer->user.getFullName());
            expect (main.loginContainer->user.firstName.isNotEmpty());
            expectEquals (brvn::SessionManager::getActiveUser().userId, str (account.id));
            expect (main.pollingThread.isThreadRunning());
            // The request is sent after the overlay has gone, so it is awaited rather than
            // expected at once.
            expect (pumpUntil ([&] { return hasRequest (fixture, "GET", "users/first-time"); }),
                    "the first sign-in notice is asked for");

            // A new object, so the values are those that were stored at sign-in.
            const UserSession session;
            expectEquals (session.getUserId(), str (account.id));
            expect (! session.getSessionPersistence());

            // Kept for a look at how the window comes out.
            const auto shot = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getChildFile ("ondara_main_window_signed_in.png");
            // FileOutputStream appends to an existing file, so a picture left by an earlier run
            // would otherwise stay in front of the new one.
            shot.deleteFile();
            juce::FileOutputStream out (shot);
            expect (juce::PNGImageFormat().writeImageToStream (window.createComponentSnapshot (window.getLocalBounds()),
                                                               out));
            logMessage ("Screenshot of the signed-in window: " + shot.getFullPathName());
        }

        beginTest ("Logout chosen twice quickly signs out once and returns to the sign-in overlay");
        {
            main.getEditor().loadRinFileWithWarnings (
                ShellTestFixture::writeRinFile (fixture.folder.getChildFile ("a.rin")), true, false);
            expect (main.getEditor().hasLoadedRins());
            // Empties the journal, so that the count below covers this sign-out alone.
            fixture.service.clearJournal();
            // Holds the reply back for 400 ms, which keeps the first sign-out unfinished while the
            // second command arrives. It must be scripted before the command is performed.
            fixture.service.scriptNext (
                brvn::standin::Reply::delayed (400, brvn::standin::Reply::json (200, "{\"response_code\":200}")),
                "POST",
                "/api/account/logout");

            // Performed back to back without pumping, so the second request comes before the first
            // can have finished.
            main.perform (juce::ApplicationCommandTarget::InvocationInfo (258));
            main.perform (juce::ApplicationCommandTarget::InvocationInfo (258));
            // A bound, not a figure: the sign-out stops the poller and waits for the service.
            expect (pumpUntil ([&] { return main.loginContainer->isVisible(); }, 15000), "signed out");
            // Leaves time for a second logout request to reach the service, since a count taken at
            // once could miss it.
            pumpFor (200);

            expectEquals (countRequests (fixture, "POST", "account/logout"), 1);
            const UserSession session;
            expectEquals (session.getUserId(), juce::String());
            expectEquals (session.getSessionToken(), juce::String());
            expectEquals (UserSession::getChildText (*session.session, "ShouldPersist"), juce::String ("false"));
            expect (! brvn::SessionManager::getActiveUser().isSignedIn());
            expectEquals (main.header->nameLabel.getText(), juce::String());
            expect (! main.getEditor().hasLoadedRins(), "the loaded files are closed");
            expect (pumpUntil ([&] { return ! main.pollingThread.isThreadRunning(); }, 3000), "the poller ended");
        }

        beginTest ("cancelling the save prompt before a sign-out keeps the user signed in");
        {
            main.loginContainer->signIn (str (account.email), str (account.password), true);
            expect (pumpUntil ([&] { return ! main.loginContainer->isVisible(); }), "signed in again");
            expect (UserSession().getSessionPersistence(), "stay signed in was chosen");

            ShellTestFixture::makeEditorModified (main);
            // The journal is not cleared again in this method, so the count of 1 after the next
            // block also proves that the cancelled attempt sent nothing, even late.
            fixture.service.clearJournal();
            ShellTestFixture::answerNextBox (0);
            main.header->logoutButton.triggerClick();
            // There is no event to wait for when nothing should happen, so a fixed time is allowed
            // for the posted click, the prompt and any request.
            pumpFor (300);

            expect (! main.loginContainer->isVisible());
            expectEquals (countRequests (fixture, "POST", "account/logout"), 0);
            expect (brvn::SessionManager::getActiveUser().isSignedIn());
            expect (main.getEditor().editorState.editorRin.hasBeenModified.get(), "the edits are kept");
        }

        beginTest ("with unsaved edits a sign-out asks once, and Don't Save signs out and closes everything");
        {
            main.getEditor().loadRinFileWithWarnings (
                ShellTestFixture::writeRinFile (fixture.folder.getChildFile ("b.rin")), true, false);
            ShellTestFixture::makeEditorModified (main);
            {
                // Answers boxes by their button text while it is in scope and collects their
                // titles. The joined titles must be exactly "Save changes"; a second prompt would
                // add a bar and another title.
                AnsweringBoxes dontSave ({ "Don't Save" });
                main.header->logoutButton.triggerClick();
                expect (pumpUntil ([&] { return main.loginContainer->isVisible(); }), "signed out");
                // Still inside the scope, so a prompt appearing after the sign-out would be
                // answered and recorded as well.
                pumpFor (300);
                expectEquals (dontSave.titles.joinIntoString ("|"), juce::String ("Save changes"));
            }

            auto& editor = main.getEditor();
            expect (! editor.hasLoadedRins());
            expect (! editor.editorState.editorRin.hasBeenModified.get());
            expectEquals (ShellTestFixture::shownPath (main), juce::String());
            // The document itself must be empty too, so that nothing of one user's work is on
            // display for the next.
            expectEquals (editor.editorState.editorRin.rin.recording.title.get(), juce::String());
            expectEquals (countRequests (fixture, "POST", "account/logout"), 1);
        }

        beginTest ("Set Profile Image shows the downloaded picture, or the default one without it");
        {
            auto picture = juce::Image (juce::Image::ARGB, 6, 6, true);
            // A solid colour lets one pixel tell this picture from the default one. The inner
            // scope below closes the stream, so the file is complete before it is loaded.
            picture.clear (picture.getBounds(), juce::Colours::green);
            const auto file = fixture.folder.getChildFile ("profile.png");
            {
                juce::FileOutputStream out (file);
                juce::PNGImageFormat().writeImageToStream (picture, out);
            }

            // The signed-in user's picture.
            const auto signedIn = brvn::SessionManager::getActiveUser();
            // Changes only the picture path in a copy of the active user, so the other fields stay
            // as they were.
            auto withPicture = [&] (const juce::String& path)
            {
                auto user = signedIn;
                user.localProfileImageFile = path;
                brvn::SessionManager::setActiveUser (user);
            };

            withPicture (file.getFullPathName());
            expect (main.perform (juce::ApplicationCommandTarget::InvocationInfo (1536)));
            expect (main.header->profileImageButton.getNormalImage().getPixelAt (2, 2) == juce::Colours::green);

            withPicture ({});
            expect (main.perform (juce::ApplicationCommandTarget::InvocationInfo (1536)));
            expectEquals (main.header->profileImageButton.getNormalImage().getWidth(), 59, "the default picture");
            // Puts the user back as it was, because the next block checks the active user again.
            brvn::SessionManager::setActiveUser (signedIn);
        }

        beginTest ("a refused sign-in keeps the overlay and says why");
        {
            main.perform (juce::ApplicationCommandTarget::InvocationInfo (1284));
            expect (main.loginContainer->isVisible());

            main.loginContainer->signIn (str (account.email), "wrong password", false);
            expect (pumpUntil (
                        []
                        {
                            // No box is open until the service's refusal has arrived, so null is a
                            // normal answer while waiting.
                            auto* box = ShellTestFixture::openBox();
                            return box != nullptr && box->getName() == "A problem occurred during login";
                        }),
                    "the failure alert");
            expect (main.loginContainer->isVisible());
            expect (! brvn::SessionManager::getActiveUser().isSignedIn());
            // Closes the alert, so that it does not stay modal into the next test.
            juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        }
    }

    /** The longest the message loop went without running a 10 ms timer while it existed. */
    struct MessageLoopStallProbe final : private juce::Timer
    {
        // The start time is set before the timer starts, so the first gap is measured from
        // construction.
        MessageLoopStallProbe()
        {
            last = juce::Time::getMillisecondCounter();
            startTimer (10);
        }

        // A blocked loop delivers no callback, so a stall is recorded by the first callback after
        // it. If a call blocks for 3000 ms, that callback finds a gap of about 3000. The unsigned
        // subtraction stays correct when the millisecond counter wraps around.
        void timerCallback() override
        {
            const auto now = juce::Time::getMillisecondCounter();
            longestMs = juce::jmax (longestMs, (int) (now - last));
            last = now;
        }

        juce::uint32 last = 0;
        int longestMs = 0;
    };

    // Replaces the poller's reading step with one that sleeps for 3 s, signs out in the middle of
    // it and signs in again before it has ended. The replacement has to be in place before the
    // first sign-in, since that starts the polling.
    void testSignOutDuringAPoll()
    {
        beginTest ("a sign-out while the poller is still reading its reply does not wait for it: the window "
                   "answers, the poll's news is dropped, and the next sign-in polls once the old poll has ended");

        ShellTestFixture fixture;
        juce::ApplicationCommandManager commands;
        MainWindow window ("Mirola Ondara", commands);
        window.setVisible (true);
        auto& main = *window.mainComponent;
        auto& notifier = main.getCloudProjects().receivedProjectNotifier;
        const auto account = brvn::standin::accounts::demoAccount();

        // The first poll's reading is one that the stop does not reach for 3 s (a parse of a
        // long reply), and finds a project never seen; later ones find nothing.
        std::atomic<bool> reading { false };
        // Both variables are atomic because the polling thread writes them while the message
        // thread reads.
        std::atomic<int> readings { 0 };
        // With no project marked as seen, the id returned below would count as news if the poll's
        // result were used.
        notifier.setSeenProjectIds ({});
        notifier.readReceivedIds = [&reading, &readings] (const juce::String&)
        {
            // The counter is raised on each call, and only the first call sees 0 and goes on to
            // the slow path.
            if (readings++ > 0)
                return juce::Array<int>();

            reading = true;
            juce::Thread::sleep (3000);
            reading = false;
            return juce::Array<int> { 4711 };
        };

        main.loginContainer->signIn (str (account.email), str (account.password), false);
        expect (pumpUntil ([&] { return ! main.loginContainer->isVisible(); }), "signed in");
        expect (pumpUntil ([&] { return reading.load(); }, 5000), "the first poll is reading its reply");

        // Includes the request of the poll now being read, so a larger number later means a new
        // poll.
        const auto pollsBefore = countRequests (fixture, "GET", "corvina/ondara/list");
        const auto started = juce::Time::getMillisecondCounter();
        int signedOutAfterMs = -1;
        {
            MessageLoopStallProbe probe;
            main.perform (juce::ApplicationCommandTarget::InvocationInfo (258));
            expect (pumpUntil ([&] { return main.loginContainer->isVisible(); }, 5000), "signed out");
            signedOutAfterMs = (int) (juce::Time::getMillisecondCounter() - started);
            // The probe needs the loop to run once more before it can record a stall that ended
            // just now.
            pumpFor (100);
            logMessage ("signed out after " + juce::String (signedOutAfterMs) + " ms; the message loop stalled "
                        + juce::String (probe.longestMs) + " ms at most");
            expect (probe.longestMs < 500, "the window answered: " + juce::String (probe.longestMs) + " ms");
        }
        // The limit lies well below the 3000 ms of the reading, so a sign-out that waited for the
        // poll would exceed it. With the 100 ms of pumping it also leaves the poll time to be
        // still reading at the next check.
        expect (signedOutAfterMs < 2000, "not held by the poll: " + juce::String (signedOutAfterMs) + " ms");
        expect (reading.load(), "the poll was still reading when the sign-in page showed");

        // Signed in again before the old poll has ended: it polls once that one has.
        main.loginContainer->signIn (str (account.email), str (account.password), false);
        expect (pumpUntil ([&] { return ! main.loginContainer->isVisible(); }), "signed in again");
        // The limit of 8000 ms covers the rest of the old reading as well as the start of the new
        // poll.
        expect (pumpUntil ([&] { return countRequests (fixture, "GET", "corvina/ondara/list") > pollsBefore; }, 8000),
                "the new sign-in polls");
        expect (! reading.load(), "not before the old poll had ended");
        // Gives a late notification from the old poll time to reach the message thread before the
        // dot is checked.
        pumpFor (200);
        expect (! main.navigationBar->cloudProjectsButton.showNotificationDot,
                "the news of the poll broken off by the sign-out was dropped");
        expect (! notifier.getReceivedProjectIds().contains (4711));
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        main.perform (juce::ApplicationCommandTarget::InvocationInfo (258));
        expect (pumpUntil ([&] { return main.loginContainer->isVisible(); }, 5000), "signed out at the end");
    }

    // Stores a session first and then builds a window, with no call to signIn on it: the overlay
    // has to go by itself once the service has confirmed the session.
    void testStoredSession()
    {
        beginTest ("a session stored to stay signed in is checked at start and signs in by itself");

        ShellTestFixture fixture;
        fixture.signInDemoAccount();
        {
            // The stay-signed-in mark has to be written before the window exists, because the
            // stored session is looked at when the window starts.
            UserSession session;
            session.setSessionPersistence (true);
            session.write();
        }

        juce::ApplicationCommandManager commands;
        MainWindow window ("Mirola Ondara", commands);
        auto& main = *window.mainComponent;

        expect (pumpUntil ([&] { return ! main.loginContainer->isVisible(); }), "signed in by the check");
        expect (main.getCurrentPage() == &main.getEditor());
        expect (UserSession().getSessionPersistence(), "the session stays stored");
        expect (hasRequest (fixture, "POST", "account/check"));
    }

    // Sets the service's version and maintenance state before the window is built, since the first
    // checks run at startup. The last block counts those startup requests, so the blocks before it
    // must cause none of their own.
    void testChecks()
    {
        ShellTestFixture fixture;
        fixture.service.setState ("version.current", "5.0.0");
        fixture.service.setState ("maintenance", "on");

        juce::ApplicationCommandManager commands;
        MainWindow window ("Mirola Ondara", commands);
        auto& main = *window.mainComponent;

        beginTest ("a version reply that requires an update shows the banner over the whole window");
        {
            expect (pumpUntil ([&] { return main.updateNotifier != nullptr; }));
            expectEquals (main.updateNotifier->text, juce::String ("A new version of Ondara is available."));
            expect (main.updateNotifier->getBounds() == main.getLocalBounds());
            // The banner has to be the last child, in front of the sign-in overlay, which also
            // covers the whole window.
            expect (main.getIndexOfChildComponent (main.updateNotifier.get()) == main.getNumChildComponents() - 1);
            expectEquals (main.updateNotifier->link.toString (false), str (fixture.service.baseUrl()) + "/download");

            main.updateNotifier->closeButton.triggerClick();
            // Closing hides the banner and keeps the object, so the pointer is still valid here.
            expect (pumpUntil ([&] { return ! main.updateNotifier->isVisible(); }), "Close hides it");
        }

        beginTest ("maintenance shows one alert per run; the status label follows every report");
        {
            auto isMaintenanceAlert = []
            {
                auto* box = ShellTestFixture::openBox();
                return box != nullptr && box->getName() == "Service is temporarily unavailable";
            };

            expect (pumpUntil (isMaintenanceAlert), "the first report shows the alert");
            expectEquals (main.maintenanceStatusLabel.getText(), juce::String ("Maintenance Mode is Active"));
            // The first alert has to be gone, or the check for a second one would find it.
            juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
            pumpFor (50);

            // Reports are passed in directly, which sends no request. Going off and on again is
            // what could raise the alert a second time.
            main.toggleMaintenanceMode (false);
            expectEquals (main.maintenanceStatusLabel.getText(), juce::String());
            main.toggleMaintenanceMode (true);
            pumpFor (50);
            expectEquals (main.maintenanceStatusLabel.getText(), juce::String ("Maintenance Mode is Active"));
            expect (ShellTestFixture::openBox() == nullptr, "no second alert");
        }

        beginTest ("the timer checks the version once and maintenance on every tick");
        {
            auto versionRequests = [&] { return countRequests (fixture, "GET", "version/"); };
            auto maintenanceRequests = [&] { return countRequests (fixture, "GET", "maintenance"); };
            // Waits for the startup check to end, so that its request is already in the journal
            // when the counts are taken.
            expect (pumpUntil ([&] { return ! main.maintenanceCheck.isThreadRunning(); }));
            expectEquals (versionRequests(), 1);
            expectEquals (maintenanceRequests(), 1);
            // 1800000 ms is 30 minutes, so the test calls the timer callback itself instead of
            // waiting for a tick.
            expectEquals (main.getTimerInterval(), 1800000);

            main.timerCallback();
            expect (
                pumpUntil ([&] { return maintenanceRequests() == 2 && ! main.maintenanceCheck.isThreadRunning(); }));
            // Leaves time for a version request that should not come, before the count is compared
            // again.
            pumpFor (50);
            expectEquals (versionRequests(), 1);
        }
    }

    // Counts journal entries since the fixture began or the journal was last cleared. The method
    // must match exactly, but the path need only contain the given part: "account/logout" finds
    // "/api/account/logout". A short part can match several paths, so choose one that is specific
    // enough.
    static int countRequests (ShellTestFixture& fixture, const juce::String& method, const juce::String& pathPart)
    {
        int count = 0;
        for (const auto& request : fixture.service.journal())
            if (str (request.method) == method && str (request.path).contains (pathPart))
                ++count;
        return count;
    }

    static bool hasRequest (ShellTestFixture& fixture, const juce::String& method, const juce::String& pathPart)
    {
        return countRequests (fixture, method, pathPart) > 0;
    }
};

// Constructing a juce::UnitTest adds it to JUCE's global list, where a runner finds it; without
// this object the tests would never run.
static MainComponentTest mainComponentTest;
} // namespace ondara::testing
