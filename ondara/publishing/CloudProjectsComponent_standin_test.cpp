#include "CloudProjectsComponent.h"
#include "UploadTestSupport.h"
#include "shell/ShellTestFixture.h"
#include "shell/ShellTestHelpers.h"

#include <StandInProjects.h>

namespace ondara::testing
{
namespace
{
using brvn::standin::Reply;

/** The journal's requests to the cloud projects endpoints and the file store only: other
    parts of the window (version and maintenance checks) ask the service meanwhile. */
juce::StringArray projectRequests (const brvn::standin::CloudStandIn& service)
{
    // Each line is the method and the last part of the path, such as "PUT delete-received" or "GET
    // 1.json", in the order of arrival, so that a check can compare a whole sequence at once.
    juce::StringArray lines;

    for (const auto& request : service.journal())
    {
        const auto path = str (request.path);

        if (path.contains ("/corvina/ondara/") || path.startsWith ("/files/projects"))
            lines.add (str (request.method) + " " + path.fromLastOccurrenceOf ("/", false, false));
    }

    return lines;
}

int countOf (const juce::StringArray& lines, const juce::String& line)
{
    int n = 0;

    for (auto& each : lines)
        n += each == line ? 1 : 0;

    return n;
}

// Progress windows are told from other boxes by a name ending in "...", such as "Deleting
// Project...". Result alerts may be open while this is true.
bool noProgressWindow()
{
    for (auto* box : openAlerts())
        if (box->getName().endsWith ("..."))
            return false;

    return true;
}

/** Keys pressed in the field, through its window. */
void pressKeys (juce::Component& field, const juce::KeyPress& key, int times)
{
    // The focus may have moved on (a box that closed hands it back late): click as a user would.
    for (int attempt = 0; attempt < 5 && ! field.hasKeyboardFocus (true); ++attempt)
        WindowInput::click (field);

    // The peer is the native window around the field and passes each key to whatever has the
    // focus. A field that is in no window has none, and then no key is pressed.
    if (auto* peer = field.getPeer())
        for (int i = 0; i < times; ++i)
            peer->handleKeyPress (key);

    pumpFor (30);
}

// The names keep the order in which the object holds them, so comparing with a list checks the
// order of the members too. A value that is no object gives an empty list.
juce::StringArray propertyNames (const juce::var& object)
{
    juce::StringArray names;

    if (auto* dynamic = object.getDynamicObject())
        for (auto& property : dynamic->getProperties())
            names.add (property.name.toString());

    return names;
}

/** The JSON text without the "createdAt" members, which the project JSON stamps anew each time. */
juce::String withoutTimeStamps (const juce::var& value)
{
    // Goes through objects and arrays to any depth. It is a std::function captured by reference
    // because a lambda cannot name itself, and it must not be called after this function returns.
    std::function<void (const juce::var&)> strip = [&strip] (const juce::var& node)
    {
        if (auto* object = node.getDynamicObject())
        {
            // Removed before the loop over the same properties starts, so the set does not change
            // while it is being walked.
            object->removeProperty ("createdAt");

            for (auto& property : object->getProperties())
                strip (property.value);
        }
        else if (auto* items = node.getArray())
        {
            for (auto& item : *items)
                strip (item);
        }
    };

    // A plain copy of a var shares its objects and arrays, so stripping one would also change the
    // caller's value; clone() copies them at every depth.
    const auto copy = value.clone();
    strip (copy);
    return juce::JSON::toString (copy, true);
}

// Files of any extension count, not just ".rin", so a leftover under another name would show up
// too.
juce::StringArray rinFilesIn (const juce::File& folder)
{
    juce::StringArray names;

    for (auto& file : folder.findChildFiles (juce::File::findFiles, false))
        names.add (file.getFileName());

    names.sort (false);
    return names;
}

/** An environment variable set while it exists. */
struct ScopedEnvironment
{
    // The old value is read in the initialisers, before the body overwrites it. An unset variable
    // and an empty one both read as empty text, so wasSet records which it was and the destructor
    // can unset the one and restore the other.
    ScopedEnvironment (const char* variableName, const juce::String& value)
        : name (variableName), previous (juce::SystemStats::getEnvironmentVariable (variableName, {})),
          wasSet (std::getenv (variableName) != nullptr)
    {
        setenv (name, value.toRawUTF8(), 1);
    }

    ~ScopedEnvironment()
    {
        if (wasSet)
            setenv (name, previous.toRawUTF8(), 1);
        else
            unsetenv (name);
    }

    // Only the pointer is kept, so the name has to outlive the object; the destructor still uses
    // it.
    const char* name;
    const juce::String previous;
    const bool wasSet;
};
} // namespace

class CloudProjectsComponentTest final : public juce::UnitTest
{
public:
    CloudProjectsComponentTest() : juce::UnitTest ("Cloud projects page", "ondara") {}

    void runTest() override
    {
        if (juce::JUCEApplicationBase::getInstance() != nullptr)
        {
            logMessage ("Skipped inside the running program: these tests build main windows of their own.");
            return;
        }

        // Has a fixture of its own, which is gone before the one for the window tests is made.
        testLayout();

        ShellTestFixture fixture;
        // Only written here. It takes effect once the download test puts its folder at the front
        // of PATH.
        writeFakeOpener (fixture.folder.getChildFile ("opener"));
        // The second account is the recipient in testSending() and the user who signs in for
        // testReceiving(), so it has to exist before either.
        brvn::standin::accounts::addAccount (fixture.service, brvn::standin::accounts::secondAccount());
        // The address is part of the failure messages that both tests compare word for word.
        // Declared before the window, it stays set until the window is gone.
        const ScopedEnvironment supportAddress (brvn::ServiceSettings::supportEmailVariable, "help@studio.test");

        SignedInMainWindow ui (fixture);
        expect (ui.signedIn, "signed in");

        // The order matters: the second test looks for the transfers the first one stored and
        // signs in from the login screen the first one leaves.
        testSending (fixture, ui, ui.dialogs);
        testReceiving (fixture, ui, ui.dialogs);
        closeAlerts();
    }

    /** An "xdg-open" in folder/bin that writes its arguments, one a line, to
        folder/arguments.txt. Its line ends are "\n": with "\r\n" the system looks for a
        "/bin/sh\r" to run it with. */
    static void writeFakeOpener (const juce::File& folder)
    {
        const auto fake = folder.getChildFile ("bin").getChildFile ("xdg-open");
        fake.getParentDirectory().createDirectory();
        // The script appends with ">>", so the record grows with every start. A later comparison
        // with exactly one folder path therefore also shows a single start with a single argument.
        fake.replaceWithText ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \""
                                  + folder.getChildFile ("arguments.txt").getFullPathName() + "\"; done\n",
                              false,
                              false,
                              "\n");
        // Without the permission the search through PATH would not run the script.
        fake.setExecutePermission (true);
    }

    void testLayout()
    {
        beginTest ("the page opens on the send form; the menu and the shown view keep their sizes");

        ShellTestFixture fixture;
        CloudProjectsComponent page;
        page.setSize (1000, 700);
        // The constructor only triggers the click on "Send". It is delivered by the message loop,
        // so the viewport is still empty until the loop has run.
        expect (page.viewport.getViewedComponent() == nullptr);
        pumpFor (30);
        expect (page.viewport.getViewedComponent() == &page.sendProjects);
        expect (page.menu.sendButton.getToggleState());

        // Of the 1000 pixels the menu takes 240, which leaves 1000 - 240 = 760 for the viewport.
        expect (page.menu.getBounds() == juce::Rectangle<int> (0, 0, 240, 700));
        expect (page.viewport.getBounds() == juce::Rectangle<int> (240, 0, 760, 700));
        expect (page.menu.previouslySentButton.getBounds() == juce::Rectangle<int> (0, 75, 240, 50));
        expectEquals (page.sendProjects.getHeight(), 700, "a shorter view is stretched to the page");
        expectEquals (page.sendProjects.getWidth(), 760);

        // Narrower than the menu's 240 and lower than the form. The menu gets all 200 and the
        // viewport nothing, yet the form keeps its full height and its least width and is not
        // squeezed to fit.
        page.setSize (200, 300);
        expectEquals (page.menu.getWidth(), 200, "a narrow page gives its width to the menu");
        expectEquals (page.viewport.getWidth(), 0);
        expectEquals (page.sendProjects.getHeight(), page.sendProjects.getDesiredHeight());
        expectEquals (page.sendProjects.getWidth(),
                      500 - page.viewport.getScrollBarThickness(),
                      "a taller view is at least 500 wide, less the scroll bar");

        // No poll has brought news, so the dot is off and receivedClicked() goes straight to the
        // list: no callback is made and no file of seen ids is written.
        int seen = 0;
        page.onReceivedProjectsViewed = [&seen] { ++seen; };
        page.menu.receivedButton.triggerClick();
        pumpFor (30);
        expect (page.viewport.getViewedComponent() == &page.receivedDashboard);
        expectEquals (seen, 0, "without news the click only shows the list");
        expect (! page.receivedProjectNotifier.getReceivedProjectsFile().exists());
    }

    void testSending (ShellTestFixture& fixture, SignedInMainWindow& ui, brvn::FileDialogs::ScriptedAnswers& dialogs)
    {
        auto& service = fixture.service;
        auto& main = ui.main;
        auto& page = main.getCloudProjects();
        auto& form = page.sendProjects;
        const auto other = brvn::standin::accounts::secondAccount();

        beginTest ("\"Cloud Projects\" opens on \"Send\"");
        WindowInput::click (main.navigationBar->cloudProjectsButton);
        expect (pumpUntil ([&] { return main.getCurrentPage() == &page; }, 3000));
        expect (page.menu.sendButton.getToggleState());
        expect (page.viewport.getViewedComponent() == &form);
        expect (! form.sendButton.isEnabled());

        const auto folder = fixture.folder.getChildFile ("rins");
        folder.createDirectory();
        // The first two files name the same album "L", so their two recordings make a single row
        // in the album table. The third has no album and later adds a recording but no release.
        const auto fileA = writeRinFile (folder, "a.rin", { "T1", "A", "L", "A", "1", "", "", { "Bo Lee", "Cy" } });
        const auto fileB = writeRinFile (folder, "b.rin", { "T2", "A", "L", "A", "2", "", "", { "Di" } });
        const auto fileC = writeRinFile (folder, "c.rin", { "T3", "B", "", "", "", "", "", {} });
        // It has the right extension but the wrong content, so only reading it can tell that it is
        // no document.
        const auto notRin = folder.getChildFile ("notes.rin");
        notRin.replaceWithText ("These are my notes, not a RIN document.");

        beginTest ("\"SELECT RINS\": two recordings and one release of three files, one not a RIN document");
        {
            // The file that cannot be read comes second, which shows that the files after it are
            // still taken.
            dialogs.answerNext ({ fileA, notRin, fileB });
            WindowInput::click (form.fileSelector.selectButton);
            expect (pumpUntil ([&] { return form.fileSelector.recordingTable->rows.size() == 2; }, 3000));
            expectEquals (dialogs.requests.getLast().title, juce::String ("Select RIN File(s)"));
            expectEquals (form.fileSelector.recordingTable->rows[0]->text, juce::String ("T1"));
            expect (form.fileSelector.recordingTable->rows[0]->isShaded
                    && ! form.fileSelector.recordingTable->rows[1]->isShaded);
            expectEquals (form.fileSelector.albumTable->rows.size(), 1);
            expectEquals (form.fileSelector.albumTable->rows[0]->text, juce::String ("L"));
            expectEquals (form.getHeight(), juce::jmax (form.getDesiredHeight(), page.getHeight()));
            expect (! form.sendButton.isEnabled(), "no recipient yet");
        }

        beginTest ("an implausible recipient shows a red outline and keeps \"SEND\" disabled");
        {
            auto& editor = form.emailEditor.editor;
            // The address is typed in two parts: "rene@" is not yet plausible, and with
            // "mirola.test" it becomes the second account's address.
            WindowInput::type (editor, "rene@");
            expect (editor.findColour (juce::TextEditor::outlineColourId) == juce::Colours::red);
            expect (! form.sendButton.isEnabled());

            WindowInput::type (editor, "mirola.test");
            expect (editor.findColour (juce::TextEditor::outlineColourId) != juce::Colours::red);
            expect (form.sendButton.isEnabled());

            // Eleven presses take away the eleven characters of "mirola.test" and bring back
            // "rene@". The button then goes by the text in the field, while the state still holds
            // the whole address.
            pressKeys (editor, juce::KeyPress (juce::KeyPress::backspaceKey), 11);
            expect (! form.sendButton.isEnabled(), "the button follows the text shown");
            expectEquals (form.state.receivingEmail, str (other.email), "the last plausible text is kept");
            WindowInput::type (editor, "mirola.test");
            expect (form.sendButton.isEnabled());
            saveWindowShot (ui.window, "cloud-projects-send-form");
        }

        beginTest ("\"SEND\" posts one project per file, its members in order and the project as text");
        {
            // Only the requests of this one click are to be counted and compared below.
            service.clearJournal();
            WindowInput::click (form.sendButton);
            expect (pumpUntil ([] { return openAlertTitles().contains ("Project Sent"); }, 8000));
            expectEquals (newestAlertMessage(), juce::String ("The project was sent successfully."));
            saveWindowShot (ui.window, "cloud-projects-sent");

            const auto journal = service.journal();
            juce::Array<brvn::standin::RecordedRequest> sends;
            for (auto& request : journal)
                if (request.method == "POST" && str (request.path).endsWith ("/corvina/ondara/send"))
                    sends.add (request);

            expectEquals (sends.size(), 2);
            const juce::File files[] = { fileA, fileB };

            // A failed expect() does not stop the test, so the smaller number keeps the loop
            // inside both lists when fewer requests were sent.
            for (int i = 0; i < juce::jmin (2, sends.size()); ++i)
            {
                const auto body = brvn::json::parse (str (sends[i].body));
                expect (
                    propertyNames (body)
                    == juce::StringArray ({ "receiving_email", "title", "artist_name", "album_title", "recording" }));
                expectEquals (body["receiving_email"].toString(), str (other.email));
                expect (body["recording"].isString(), "the project travels as JSON text");

                // The expected project is made anew from the file on disk, so this shows that the
                // form sent each file's document unchanged and in the order chosen. The time
                // stamps differ between the two and are left out.
                const auto expected = brvn::CloudProjectJSON::fromRIN (brvn::RinXmlDecoder::decodeFile (files[i]).rin);
                expectEquals (withoutTimeStamps (brvn::json::parse (body["recording"].toString())),
                              withoutTimeStamps (expected));
                expectEquals (str (sends[i].header ("quillon-user-id")),
                              str (brvn::standin::accounts::demoAccount().id));
            }

            // testReceiving() takes the first and the last of these transfers as its two projects,
            // so there must be exactly two at the end of this test.
            expectEquals ((int) brvn::standin::projects::transfers (service).size(), 2, "stored for the recipient");
            closeAlerts();
            expect (form.fileSelector.recordingTable->rows.size() == 2, "the form keeps its files");
        }

        beginTest ("a 500, or a 200 that is no answer of the service's, on the second of three stops the sending");
        {
            // A new choice replaces the files of the one before: three rows, not two and three
            // together.
            dialogs.answerNext ({ fileA, fileB, fileC });
            WindowInput::click (form.fileSelector.selectButton);
            expect (pumpUntil ([&] { return form.fileSelector.recordingTable->rows.size() == 3; }, 3000));
            expectEquals (form.fileSelector.albumTable->rows.size(), 1, "one release, the third file has none");

            // What the service said when it said something, its trouble or an answer that could
            // not be read otherwise; the network's advice only when no answer came.
            const juce::String unreadable ("The project could not be sent. The service's answer could not be read. Try "
                                           "again later, or contact help@studio.test if the issue persists.");
            const std::pair<Reply, juce::String> cases[] = {
                { Reply::json (500, R"({"message":"Server Error"})"), "The project could not be sent. Server Error." },
                { Reply::json (503, "{}"),
                  "The project could not be sent. The service had a problem; try again later." },
                { Reply::text (503, "<html>Service Unavailable</html>", "text/html"),
                  "The project could not be sent. The service had a problem; try again later." },
                { Reply::text (200, "<html><body>Sign in to the network</body></html>", "text/html"), unreadable },
                { Reply::closedWithoutLength (200, R"({"message":"Proj)"), unreadable },
            };

            for (const auto& [second, message] : cases)
            {
                // In each round the first send is accepted and the second gets the reply under
                // test, so two requests in the journal mean that the third file was held back. The
                // accepted send is answered by the script and stores nothing, which leaves the
                // number of transfers at two.
                service.clearJournal();
                service.scriptNext (Reply::json (200, R"({"message":"Project sent."})"), "POST");
                service.scriptNext (second, "POST");
                WindowInput::click (form.sendButton);
                expect (pumpUntil ([] { return openAlertTitles().contains ("Operation Failed"); }, 8000), second.body);
                expectEquals (newestAlertMessage(), message, second.body);
                expectEquals (countOf (projectRequests (service), "POST send"), 2, "the third is not sent");
                closeAlerts();
            }
        }

        beginTest ("a send the service refuses in its own words says them instead of the network's advice");
        {
            service.clearJournal();
            // The very first send is refused here, so a single request is the proof that the
            // sending stopped.
            service.scriptNext (Reply::json (404, R"({"message":"No user found with that email."})"), "POST");
            WindowInput::click (form.sendButton);
            expect (pumpUntil ([] { return openAlertTitles().contains ("Operation Failed"); }, 8000));
            expectEquals (newestAlertMessage(),
                          juce::String ("The project could not be sent. No user found with that email."));
            expectEquals (countOf (projectRequests (service), "POST send"), 1, "the others are not sent");
            closeAlerts();
        }

        beginTest ("a cancelled chooser empties both tables and disables \"SEND\"");
        {
            // Cancelling counts as choosing no files and does not keep the earlier choice. With no
            // rows the album table takes up no height at all.
            dialogs.cancelNext();
            WindowInput::click (form.fileSelector.selectButton);
            expect (pumpUntil ([&] { return form.fileSelector.recordingTable->rows.isEmpty(); }, 3000));
            expect (form.fileSelector.albumTable->rows.isEmpty() && ! form.sendButton.isEnabled());
            expectEquals (form.fileSelector.albumTable->getDesiredHeight(), 0);
        }

        beginTest ("a 401 shows no alert and signs the user out 2000 ms later");
        {
            // One file is enough to enable the button again, because the recipient's address is
            // still in the form.
            dialogs.answerNext ({ fileA });
            WindowInput::click (form.fileSelector.selectButton);
            expect (pumpUntil ([&] { return form.sendButton.isEnabled(); }, 3000));

            service.scriptNext (Reply::json (401, R"({"message":"Unauthenticated."})"), "POST");
            // Taken before the click, so the time measured includes the request and cannot come
            // out shorter than the wait alone. The check against 1900 leaves some room below the
            // 2000 ms.
            const auto sentAt = juce::Time::getMillisecondCounter();
            WindowInput::click (form.sendButton);
            expect (pumpUntil ([] { return noProgressWindow(); }, 5000));
            // Long enough for an alert to appear if there were one, and well short of the 2000 ms
            // after which the user is signed out.
            pumpFor (300);
            expect (! openAlertTitles().contains ("Operation Failed") && ! openAlertTitles().contains ("Project Sent"));
            expect (! main.loginContainer->isVisible(), "not yet signed out");

            // The window is left on the login screen, from which testReceiving() signs in as the
            // other user.
            expect (pumpUntil ([&] { return main.loginContainer->isVisible(); }, 6000), "signed out");
            expect (juce::Time::getMillisecondCounter() - sentAt >= 1900);
            closeAlerts();
        }
    }

    void testReceiving (ShellTestFixture& fixture, SignedInMainWindow& ui, brvn::FileDialogs::ScriptedAnswers& dialogs)
    {
        auto& service = fixture.service;
        auto& main = ui.main;
        auto& page = main.getCloudProjects();
        auto& notifier = page.receivedProjectNotifier;
        auto& dashboard = page.receivedDashboard;
        auto& navigationEntry = main.navigationBar->cloudProjectsButton;
        const auto other = brvn::standin::accounts::secondAccount();
        const auto demo = brvn::standin::accounts::demoAccount();
        const auto transfers = brvn::standin::projects::transfers (service);
        // The ids are taken from the service in the order of sending. Joined with ":" they are
        // both what formatProjectIds() gives and what the file of seen ids holds; ids 1 and 2
        // would give "1:2".
        const auto firstId = (int) brvn::json::parse (str (transfers.front()))["id"];
        const auto secondId = (int) brvn::json::parse (str (transfers.back()))["id"];
        const auto seenIds = juce::String (firstId) + ":" + juce::String (secondId);

        // Scripts for the list name this path, because other parts of the window also send GET
        // requests and would otherwise use up the reply.
        const auto listPath = brvn::standin::accounts::apiPath (service) + "corvina/ondara/list";
        auto listRequests = [&] { return countOf (projectRequests (service), "GET list"); };
        // Makes one poll happen now: the notifier joins the polling thread with no delay, and the
        // wait ends once one more list request is in the journal. The 300 ms after that are for
        // the reply to arrive and be handled. The dashboards' list requests are counted as well,
        // so none should be under way.
        auto poll = [&]
        {
            const auto before = listRequests();
            main.pollingThread.addTimeSliceClient (&notifier, 0);
            expect (pumpUntil ([&] { return listRequests() > before; }, 5000), "polled");
            pumpFor (300);

            // No poll of its own in the middle of the steps below, which script list replies.
            main.pollingThread.removeTimeSliceClient (&notifier);
        };

        beginTest ("a poll for the second user sets the dots on \"Received\" and \"Cloud Projects\"");
        {
            // Signing in is enough to start the polling, so poll() is not needed here.
            expect (ShellTestFixture::signInThroughOverlay (main, str (other.email), str (other.password)),
                    "signed in as the second user");
            expect (pumpUntil ([&] { return page.menu.receivedButton.showNotificationDot; }, 5000));
            expect (navigationEntry.showNotificationDot);
            expectEquals (ReceivedProjectNotifier::formatProjectIds (notifier.getReceivedProjectIds()), seenIds);
            // Learning of a project is not the same as seeing it: the ids are known, but nothing
            // is stored until "Received" is clicked.
            expect (! notifier.getReceivedProjectsFile().exists());
            expect (notifier.getReceivedProjectsFile().isAChildOf (fixture.folder), "the test location");
            // From here on the notifier polls only when poll() is called, until the next sign-in
            // starts it again.
            main.pollingThread.removeTimeSliceClient (&notifier);
        }

        WindowInput::click (navigationEntry);
        expect (pumpUntil ([&] { return main.getCurrentPage() == &page; }, 3000));

        beginTest ("clicking \"Received\" clears both dots and stores exactly the ids seen");
        {
            WindowInput::click (page.menu.receivedButton);
            expect (! page.menu.receivedButton.showNotificationDot && ! navigationEntry.showNotificationDot);
            // The dots go out within the click itself, while the file may come a little later and
            // is waited for.
            expect (pumpUntil ([&] { return notifier.getReceivedProjectsFile().existsAsFile(); }, 2000));
            juce::MemoryBlock bytes;
            notifier.getReceivedProjectsFile().loadFileAsData (bytes);
            // The whole content is compared, so a line end or a space after the last id would
            // fail.
            expectEquals (bytes.toString(), seenIds);

            // The service still lists the same two projects, but their ids are now among those
            // seen.
            poll();
            expect (! page.menu.receivedButton.showNotificationDot, "the next poll brings no news");

            // A second page beside the window's own. Its notifier learns whose file to read only
            // in userChanged(), so before that call it has no ids.
            CloudProjectsComponent fresh;
            expect (fresh.receivedProjectNotifier.getSeenProjectIds().isEmpty(), "nobody's before a sign-in");
            fresh.userChanged();
            expectEquals (ReceivedProjectNotifier::formatProjectIds (fresh.receivedProjectNotifier.getSeenProjectIds()),
                          seenIds,
                          "a new page reads the signed-in user's ids back");
            // The user's id is part of the file name, which keeps the seen ids of different
            // accounts apart.
            expectEquals (notifier.getReceivedProjectsFile().getFileName(), "lastreceived-" + str (other.id) + ".brv");
        }

        beginTest ("the received list shows the newest first, with title, artist and date");
        {
            // The request was started by the click on "Received" in the block before. The progress
            // window has to be gone as well, so that the clicks below reach the page.
            expect (pumpUntil ([&] { return dashboard.table.getNumRows() == 2 && noProgressWindow(); }, 5000));
            // "T2" was sent second and is the newer one, so it stands in row 0 and "T1" in row 1.
            auto* newest = dashboard.table.getRowView (0);
            expectEquals (newest->project.title, juce::String ("T2"));
            expectEquals (newest->project.artistName, juce::String ("A"));
            expect (newest->project.createdAt.isNotEmpty());
            expectEquals (newest->project.sendingUserEmail, str (demo.email));
            expect (newest->backgroundColour == juce::Colours::whitesmoke
                    && dashboard.table.getRowView (1)->backgroundColour == juce::Colours::white);
            // Two rows of 50 and 230 for the rest of the dashboard make 330.
            expectEquals (dashboard.getDesiredHeight(), 2 * 50 + 230);
            saveWindowShot (ui.window, "cloud-projects-received");

            // Lower-case "t1" finds "T1", so the search ignores case. Two backspaces empty the
            // field again and bring both rows back.
            WindowInput::type (dashboard.searchField, "t1");
            expectEquals (dashboard.table.getNumRows(), 1, "the search filters by title");
            expectEquals (dashboard.table.getRowView (0)->project.title, juce::String ("T1"));
            pressKeys (dashboard.searchField, juce::KeyPress (juce::KeyPress::backspaceKey), 2);
            expectEquals (dashboard.table.getNumRows(), 2);
        }

        const auto downloads = fixture.folder.getChildFile ("downloads");
        downloads.createDirectory();

        // Picks an action in a row's box as a user would. The box reports a change through the
        // message loop, so the action has not begun until the loop has been pumped.
        auto choose = [&] (int row, int action)
        {
            dashboard.table.getRowView (row)->actionsBox.setSelectedId (action);
            pumpFor (30);
        };

        // The received list is fetched again by showing it again; the sent list is fetched on the way.
        auto showReceivedAgain = [&] (std::function<void()> beforeShowing = {})
        {
            WindowInput::click (page.menu.previouslySentButton);
            expect (pumpUntil ([&] { return noProgressWindow(); }, 5000));

            // Both lists are fetched from the same path. A reply scripted before the click on
            // "Previously Sent" would go to the sent list, so the script is set only after that
            // request has ended.
            if (beforeShowing != nullptr)
                beforeShowing();

            WindowInput::click (page.menu.receivedButton);
            expect (pumpUntil ([&] { return noProgressWindow(); }, 5000));
            pumpFor (100);
        };

        beginTest ("\"Download\" saves \"A - T.rin\" and offers the folder, opened without a shell");
        {
            const auto record = fixture.folder.getChildFile ("opener").getChildFile ("arguments.txt");
            // The fake's folder comes first and is found before a real opener; the rest of PATH
            // stays usable. The old value returns at the end of this block.
            const ScopedEnvironment path ("PATH",
                                          record.getSiblingFile ("bin").getFullPathName() + ":"
                                              + juce::SystemStats::getEnvironmentVariable ("PATH", {}));
            dialogs.answerNext ({ downloads });
            // The box appears only when the download has ended, so its answer has to be arranged
            // before the action is chosen.
            answerBox ("Project Downloaded", "Open containing folder");
            choose (1, CloudProjectsTableComponent::download);
            expect (pumpUntil ([&] { return record.existsAsFile() && record.loadFileAsString().isNotEmpty(); }, 5000),
                    "the opener was started");
            // The record holds the folder's path and nothing else, so the path arrived as one
            // whole argument.
            expectEquals (record.loadFileAsString().trim(), downloads.getFullPathName());
            expect (dialogs.requests.getLast().mode == brvn::FileDialogRequest::Mode::chooseFolder);
            expectEquals (dialogs.requests.getLast().title, juce::String ("Select destination folder"));
            expect (dashboard.table.getRowView (1)->actionsBox.getSelectedId() == 0, "the box shows no choice again");

            const auto decoded = brvn::RinXmlDecoder::decodeFile (downloads.getChildFile ("A - T1.rin"));
            expect (decoded.decoded);
            expectEquals (decoded.rin.recording.title.get(), juce::String ("T1"));
            expectEquals (decoded.rin.recording.artist_name.get(), juce::String ("A"));
            expectEquals (decoded.rin.participantList.size(), 2);
            // The second participant, which shows that the order of the names survives the
            // download.
            expectEquals (decoded.rin.participantList.getObjects().getReference (1).name.get(), juce::String ("Cy"));

            // "A - T1.rin" exists by now, so the second copy gets a number and the first is not
            // replaced.
            dialogs.answerNext ({ downloads });
            answerBox ("Project Downloaded", "Close");
            choose (1, CloudProjectsTableComponent::download);
            expect (pumpUntil ([&] { return downloads.getChildFile ("A - T1 (1).rin").existsAsFile(); }, 5000));
            expect (pumpUntil ([&] { return openAlerts().isEmpty(); }, 3000));
        }

        beginTest ("another user's artist \"../../x\" and title \"a/b\" save inside the chosen folder");
        {
            // Put straight into the service as a transfer from the demo user. Joined as they are,
            // the names would give the path "../../x - a/b.rin".
            auto crafted = makeDocument ({ "a/b", "../../x", "", "", "", "", "", {} });
            brvn::standin::projects::addTransfer (
                service,
                demo.id,
                other.email,
                "a/b",
                "../../x",
                "",
                juce::JSON::toString (brvn::CloudProjectJSON::fromRIN (crafted), true).toStdString());
            // The table does not learn of the new transfer by itself. Once fetched it is the
            // newest, takes row 0 and moves "T2" to row 1 and "T1" to row 2.
            showReceivedAgain();
            expectEquals (dashboard.table.getNumRows(), 3);
            expectEquals (dashboard.table.getRowView (0)->project.title, juce::String ("a/b"));

            // Counts files and folders at every depth of the test folder, so one more afterwards
            // leaves no room for a stray file or a folder made from the "/" in the names.
            const auto before = fixture.folder.findChildFiles (juce::File::findFilesAndDirectories, true).size();
            dialogs.answerNext ({ downloads });
            answerBox ("Project Downloaded", "Close");
            choose (0, CloudProjectsTableComponent::download);
            // Three files: the two copies of "T1" from the block before and this one.
            expect (pumpUntil ([&] { return rinFilesIn (downloads).size() == 3; }, 5000),
                    rinFilesIn (downloads).joinIntoString (", "));
            expectEquals (fixture.folder.findChildFiles (juce::File::findFilesAndDirectories, true).size(),
                          before + 1,
                          "one file more, inside the folder");
            expect (pumpUntil ([&] { return openAlerts().isEmpty(); }, 3000));
        }

        beginTest ("\"Open in Prepare Credits\" shows the editor with the downloaded file, and no alert");
        {
            dialogs.answerNext ({ downloads });
            // Row 1 is "T2" now that "a/b" has row 0.
            choose (1, CloudProjectsTableComponent::openInEditor);
            expect (pumpUntil ([&] { return main.getCurrentPage() == &main.getEditor(); }, 5000));
            expectEquals (main.getEditor().editorState.selectedRinFile.get(),
                          downloads.getChildFile ("A - T2.rin").getFullPathName());
            // Leaves time for an alert that comes late, so that finding none means something.
            pumpFor (200);
            expect (openAlertTitles().isEmpty(), openAlertTitles().joinIntoString (", "));
            saveWindowShot (ui.window, "cloud-projects-opened");
        }

        WindowInput::click (navigationEntry);
        expect (pumpUntil ([&] { return main.getCurrentPage() == &page && noProgressWindow(); }, 5000));
        pumpFor (100);

        beginTest ("a missing, empty or foreign file or a stored path with \"..\" fails the download, leaving nothing");
        {
            const auto list = brvn::json::parse (str (brvn::standin::projects::transfers (service).front()));
            // The first transfer is the oldest project and so the last row of the table, which is
            // why the cases below choose the last row. Scripting by its full path keeps the
            // replies for that download alone.
            const auto storedPath = "/files/" + list["path"].toString().toStdString();
            // None of the failures below may add, remove or rename a file; the check comes once,
            // after all of them.
            const auto before = rinFilesIn (downloads);

            // The service's words when it said why; otherwise that its answer could not be read.
            const juce::String unreadable ("The cloud project could not be downloaded. The service's answer could not "
                                           "be read. Try again later, or contact help@studio.test if the issue "
                                           "persists.");
            const std::tuple<const char*, Reply, juce::String> cases[] = {
                { "404",
                  Reply::json (404, R"({"message":"Not Found"})"),
                  "The cloud project could not be downloaded. Not Found." },
                { "503",
                  Reply::json (503, "{}"),
                  "The cloud project could not be downloaded. The service had a problem; try again later." },
                { "empty", Reply::text (200, ""), unreadable },
                { "not JSON", Reply::text (200, "<html>Access Denied</html>", "text/html"), unreadable },
            };

            for (auto& [caseName, reply, message] : cases)
            {
                service.scriptNext (reply, "GET", storedPath);
                dialogs.answerNext ({ downloads });
                choose (dashboard.table.getNumRows() - 1, CloudProjectsTableComponent::openInEditor);
                expect (pumpUntil ([] { return openAlertTitles().contains ("Download Failed"); }, 5000), caseName);
                expectEquals (newestAlertMessage(), message, caseName);
                expect (main.getCurrentPage() == &page, "nothing opened");
                closeAlerts();
            }

            // A project file that breaks off, or comes too slowly, says so.
            const std::tuple<const char*, Reply, juce::String> named[] = {
                { "cut off",
                  Reply::truncated (200, R"({"rin":)", 4000, "application/json"),
                  "The cloud project could not be downloaded. The downloaded file was damaged and was not kept. Try "
                  "again." },
                { "too slow",
                  Reply::delayed (4000, Reply::json (200, "{}")),
                  "The cloud project could not be downloaded. The service did not answer in time. Try again in a few "
                  "minutes." },
            };

            for (auto& [caseName, reply, message] : named)
            {
                service.scriptNext (reply, "GET", storedPath);
                dialogs.answerNext ({ downloads });
                choose (dashboard.table.getNumRows() - 1, CloudProjectsTableComponent::openInEditor);
                // The wait is longer than in the loop above, since the slow reply is held for 4000
                // ms.
                expect (pumpUntil ([] { return openAlertTitles().contains ("Download Failed"); }, 8000), caseName);
                expectEquals (newestAlertMessage(), message, caseName);
                expect (main.getCurrentPage() == &page, "nothing opened");
                closeAlerts();
            }

            // A list made by hand with a single project, a copy of a real one except for its path.
            // The ".." in it leads back to an ordinary stored path, so a request sent in spite of
            // it would reach the service and be journaled as "GET 1.json".
            auto reply = brvn::json::parse (R"({"sent":[],"received":[]})");
            auto item = brvn::json::parse (str (brvn::standin::projects::transfers (service).front()));
            item.getDynamicObject()->setProperty ("path", "projects/../projects/1.json");
            reply["received"].getArray()->add (item);
            showReceivedAgain (
                [&] {
                    service.scriptNext (Reply::json (200, juce::JSON::toString (reply).toStdString()), "GET", listPath);
                });
            expectEquals (dashboard.table.getNumRows(), 1);
            // The journal may hold earlier downloads of the same file, so the count before is
            // compared with the count after.
            const auto fileRequests = countOf (projectRequests (service), "GET 1.json");
            dialogs.answerNext ({ downloads });
            choose (0, CloudProjectsTableComponent::download);
            expect (pumpUntil ([] { return openAlertTitles().contains ("Download Failed"); }, 5000));
            expectEquals (countOf (projectRequests (service), "GET 1.json"), fileRequests, "nothing sent");
            closeAlerts();

            expect (rinFilesIn (downloads) == before, rinFilesIn (downloads).joinIntoString (", "));
            // Gets the service's real list back in place of the one made by hand, for the blocks
            // that follow.
            showReceivedAgain();
        }

        beginTest ("Delete asks first, naming the project; Cancel or Escape sends nothing and keeps the row");
        {
            const auto rowsBefore = dashboard.table.getNumRows();
            const auto target = dashboard.table.getRowView (0)->project;
            service.clearJournal();

            // The empty answer is the case of Escape, where no button is pressed.
            for (const auto* answer : { "Cancel", "" })
            {
                AnsweringBoxes boxes ({ answer });
                choose (0, CloudProjectsTableComponent::deleteProject);
                pumpUntil ([&] { return boxes.questions == 1; }, 3000);
                // Gives a request sent in spite of the answer time to reach the journal, which is
                // checked after both rounds.
                pumpFor (300);
                expectEquals (boxes.titles.joinIntoString ("|"), juce::String ("Delete Project"));
                expect (boxes.messages.joinIntoString ("|").contains ("Delete the project \"" + target.title.trim()
                                                                      + "\" from Mirola? This cannot be undone."),
                        boxes.messages.joinIntoString ("|"));
            }

            expect (projectRequests (service).isEmpty(), projectRequests (service).joinIntoString (", "));
            expectEquals (dashboard.table.getNumRows(), rowsBefore);
            expect (openAlertTitles().isEmpty());
        }

        beginTest ("deleting a received project: PUT \"delete-received\", the list again, the row gone");
        {
            const auto rowsBefore = dashboard.table.getNumRows();
            const auto target = dashboard.table.getRowView (0)->project;
            service.clearJournal();
            answerBox ("Delete Project", "Delete");
            choose (0, CloudProjectsTableComponent::deleteProject);
            expect (pumpUntil ([] { return openAlertTitles().contains ("Project Deleted"); }, 5000));
            expectEquals (newestAlertMessage(), juce::String ("The project was successfully deleted."));
            // The alert is already open at this point, so the list was fetched before the user was
            // told. That is why the table can be checked at once, without waiting.
            expect (projectRequests (service) == juce::StringArray ({ "PUT delete-received", "GET list" }),
                    projectRequests (service).joinIntoString (", "));
            for (auto& request : service.journal())
                if (request.method == "PUT")
                    expectEquals (str (request.param ("transfer_id")), juce::String (target.id));
            expectEquals (dashboard.table.getNumRows(), rowsBefore - 1);

            for (int row = 0; row < dashboard.table.getNumRows(); ++row)
                expect (dashboard.table.getProject (row).id != target.id);

            closeAlerts();
        }

        beginTest ("a delete that ends while a list request is under way follows that request's answer, once");
        {
            // The list is held while the delete answers, so the delete's refresh comes up while
            // the list's worker runs (the race run checks that nothing is written into it then).
            // It is held for less than a stall: its answer, not a time-out, is what the table shows.
            fixture.setDefaultLimits ({ 1000, 5000 });
            service.clearJournal();
            service.scriptNext (
                Reply::delayed (2000, Reply::json (200, R"({"sent":[],"received":[]})")), "GET", listPath);
            // Scripted, so the service itself deletes nothing and still has its two projects when
            // the list is next fetched. The later blocks count on those two rows.
            service.scriptNext (Reply::json (200, R"({"message":"Project deleted."})"), "PUT");
            dashboard.startGetProjectsThread ({});
            expect (pumpUntil ([&] { return listRequests() == 1; }, 5000), "the list is held");

            answerBox ("Delete Project", "Delete");
            choose (0, CloudProjectsTableComponent::deleteProject);
            expect (pumpUntil ([&] { return countOf (projectRequests (service), "PUT delete-received") == 1; }, 5000));
            // Makes sure the race really takes place: if the list had ended before the delete, the
            // block would pass without testing anything.
            expect (dashboard.getProjectsThread.isThreadRunning(), "the delete answered while the list was held");

            expect (pumpUntil ([] { return openAlertTitles().contains ("Project Deleted"); }, 8000));
            // The held answer is an empty list, while the service still has projects. A second
            // fetch after the delete would therefore show rows here and a further "GET list"
            // below.
            expectEquals (dashboard.table.getNumRows(), 0, "the table shows the held list's answer");
            pumpFor (300);
            expectEquals (openAlertTitles().joinIntoString ("|"), juce::String ("Project Deleted"));
            expect (projectRequests (service) == juce::StringArray ({ "GET list", "PUT delete-received" }),
                    projectRequests (service).joinIntoString (", "));
            closeAlerts();
            // Back to the shorter limit for the blocks that follow, and then to the service's real
            // list.
            fixture.setDefaultLimits ({ 1000, 1500 });
            showReceivedAgain();
        }

        beginTest ("a failed delete fetches the list again, then shows \"Operation Failed\"");
        {
            service.clearJournal();
            // Scripted as well, so the project stays on the service. The list is fetched after a
            // failure as after a success, and the alert comes last.
            service.scriptNext (Reply::json (500, R"({"message":"Server Error"})"), "PUT");
            answerBox ("Delete Project", "Delete");
            choose (0, CloudProjectsTableComponent::deleteProject);
            expect (pumpUntil ([] { return openAlertTitles().contains ("Operation Failed"); }, 5000));
            expect (newestAlertMessage().startsWith ("The project could not be deleted. Make sure"));
            expect (projectRequests (service) == juce::StringArray ({ "PUT delete-received", "GET list" }));
            closeAlerts();
        }

        beginTest ("a list that fails, or is not whole, keeps the rows shown before and says why");
        {
            // The first case fails by its status, the next four by a body that is not the role's
            // list, and the last by size: 2 << 20 is 2097152 characters in a single title.
            const struct
            {
                const char* label;
                Reply reply;
                const char* message;
            } cases[] = {
                { "a 500", Reply::json (500, R"({"message":"Server Error"})"), "The service had a problem" },
                { "an HTML page",
                  Reply::text (200, "<html><body>Sign in to the network</body></html>", "text/html"),
                  "was not the list" },
                { "a list cut off",
                  Reply::closedWithoutLength (200, R"({"sent":[],"received":[{"id":1,)"),
                  "was not the list" },
                { "the role's list as text",
                  Reply::json (200, R"({"sent":[],"received":"none"})"),
                  "was not the list" },
                { "a list of values that are no projects",
                  Reply::json (200, R"({"sent":[],"received":[1,"x"]})"),
                  "was not the list" },
                { "a string of 2 MiB",
                  Reply::json (200, R"({"sent":[],"received":[{"title":")" + std::string (2 << 20, 'x') + "\"}]}"),
                  "larger than" },
            };

            for (const auto& c : cases)
            {
                showReceivedAgain ([&] { service.scriptNext (c.reply, "GET", listPath); });
                expect (
                    pumpUntil ([] { return openAlertTitles().contains ("Could not retrieve cloud projects"); }, 5000),
                    c.label);
                expect (newestAlertMessage().contains (c.message),
                        juce::String (c.label) + ": " + newestAlertMessage());
                // perform() empties the thread's own list at the start of each run, so these two
                // rows show that the table keeps its content apart from it and replaces it only
                // after a good reply.
                expectEquals (dashboard.table.getNumRows(), 2, c.label);
                closeAlerts();
            }

            // A good reply after all the failures shows the list without an alert, so no failure
            // is carried over into the next fetch.
            showReceivedAgain();
            expectEquals (dashboard.table.getNumRows(), 2);
            expect (openAlertTitles().isEmpty());
        }

        beginTest ("a poll whose session is refused is ignored, and a refused delete signs out");
        {
            brvn::standin::accounts::closeSession (service, other.id);
            poll();
            // Longer than the 2000 ms between a refusal and the sign-out, so a sign-out started by
            // the poll would have happened by now.
            pumpFor (2300);
            expect (! main.loginContainer->isVisible(), "the poll signs nobody out");
            expect (! page.menu.receivedButton.showNotificationDot);

            service.clearJournal();
            answerBox ("Delete Project", "Delete");
            // No reply is scripted here: the session was closed on the service, which refuses the
            // delete itself.
            choose (0, CloudProjectsTableComponent::deleteProject);
            expect (pumpUntil ([] { return noProgressWindow(); }, 5000));
            pumpFor (300);
            expect (projectRequests (service) == juce::StringArray ({ "PUT delete-received" }),
                    "no refresh after a 401");
            expect (openAlertTitles().isEmpty());
            expect (pumpUntil ([&] { return main.loginContainer->isVisible(); }, 6000), "signed out");
            closeAlerts();
        }

        beginTest ("signing out with a poll in flight completes without killing the polling thread");
        {
            // JUCE logs "killing thread by force" when a thread does not end within the time it
            // was given, so the captured log shows whether the polling thread stopped by itself.
            const brvn::testing::ScopedLogCapture log;
            // Held for 20 seconds, far beyond the 8 allowed for signing out, so the sign-out
            // cannot pass by simply waiting for the reply.
            service.scriptNext (
                Reply::delayed (20000, Reply::json (200, R"({"sent":[],"received":[]})")), "GET", listPath);
            const auto before = listRequests();
            expect (ShellTestFixture::signInThroughOverlay (main, str (other.email), str (other.password)));
            // The sign-out must begin while the request is under way, or nothing would be in
            // flight to interrupt.
            expect (pumpUntil ([&] { return listRequests() > before; }, 5000), "the poll is held");

            const auto started = juce::Time::getMillisecondCounter();
            expect (main.startSignOut (juce::Thread::Priority::normal));
            expect (pumpUntil ([&] { return main.loginContainer->isVisible(); }, 8000), "signed out");
            expect (juce::Time::getMillisecondCounter() - started < 8000);
            pumpFor (100);
            expect (! log.getLines().joinIntoString ("\n").contains ("killing thread by force"));
            // Leaves no scripted reply behind for requests the window may still make while it
            // closes.
            service.clearScript();
        }
    }
};

// Being constructed is what adds the test to JUCE's list of unit tests; nothing else refers to
// this object.
static CloudProjectsComponentTest cloudProjectsComponentTest;
} // namespace ondara::testing
