#include "HttpRequestThread.h"
#include "HttpRequestThread.h"
#include "shell/ShellTestFixture.h"
#include "shell/ShellTestHelpers.h"

namespace
{
using brvn::standin::Reply;
using ondara::testing::str;

// The tests find the box by this title and compare its text word for word, so both constants have
// to change together with showForceLogoutAlert().
const juce::String loggedOutTitle ("You have been logged out.");
const juce::String
    loggedOutMessage ("Your session has expired.\n\nThis can happen if you log in on another machine while the "
                      "Quillon is still running.\n\nNothing was closed: your open files are still there with their "
                      "changes. Enter your login credentials again to go on with them.");

/** How a probe reaches the stand-in: a JSON stream or a multipart post. */
enum class Transport
{
    stream,
    multipart
};

/** The request both bases run in these tests: one GET (or multipart POST) of "probe/x". */
juce::String sendProbe (ApiWrapper& api, Transport transport, int& status)
{
    // Both ways address the same resource: the multipart call takes the path whole, the model call
    // takes it in two parts. The replies scripted for "/api/probe/x" with "GET" are therefore
    // meant for the stream transport.
    const auto answer =
        transport == Transport::multipart
            ? api.postMultipartFormData ("probe/x", ApiWrapper::Identification::signedInUser, { { "field", "value" } })
            : api.getFromModel ("probe", "x");
    // The status leaves through the reference and the body as the result, so that perform() can
    // return the one and keep the other.
    status = answer.status;
    return answer.body;
}

// A request without a window whose session rule the test can choose. The default is the same as
// that of Options, so a probe made without a session argument signs the user out on a 401.
class WindowlessProbe : public HttpRequestThread
{
public:
    WindowlessProbe (juce::Component* owner, Transport t, Session session = Session::expiresOnRefusal)
        : HttpRequestThread (Options::background ("Probe", owner).withSession (session)), transport (t)
    {
    }

    // Runs on the worker. The value returned passes through performRequest(), which compares it
    // with 401 before it becomes statusCode.
    int perform() override
    {
        int status = 0;
        body = sendProbe (apiWrapper, transport, status);
        return status;
    }

    // Hides the base's start() and starts the thread directly at low priority, since there is no
    // window to launch with it.
    void start() { startThread (juce::Thread::Priority::low); }

    Transport transport;
    juce::String body;
};

// The same request behind a window. It sets no session, so it has the default one: a 401 drops its
// completion and schedules the sign-out.
class ModalProbe : public HttpRequestThread
{
public:
    ModalProbe (juce::Component* owner, Transport t)
        : HttpRequestThread (Options::window ("Probing", owner)), transport (t)
    {
    }

    int perform() override
    {
        setProgress (-1.0);
        int status = 0;
        body = sendProbe (apiWrapper, transport, status);
        return status;
    }

    // Goes through launchThread(), which is what brings up the window; startThread() is enough for
    // the windowless probe only.
    void start() { launchThread (juce::Thread::Priority::normal); }

    Transport transport;
    juce::String body;
};

/** One of the two bases behind one face, so that every case runs against both. */
struct Probe
{
    // Fills exactly one of the two pointers, and the other stays null; the methods below choose
    // their object by testing modalProbe.
    Probe (bool modal, juce::Component* owner, Transport transport = Transport::stream)
    {
        if (modal)
            modalProbe = std::make_unique<brvn::OwnedRequest<ModalProbe>> (owner, transport);
        else
            windowless = std::make_unique<brvn::OwnedRequest<WindowlessProbe>> (owner, transport);
    }

    // The cast gives both branches of the conditional the common type juce::Thread&; two unrelated
    // probe types would not compile there.
    juce::Thread& thread() { return modalProbe != nullptr ? static_cast<juce::Thread&> (*modalProbe) : *windowless; }
    int status() const { return modalProbe != nullptr ? modalProbe->statusCode : windowless->statusCode; }

    // Has to be called before start(), because the worker may finish at any moment after it. A
    // test that never calls it leaves onFinished empty.
    void setOnFinished (std::function<void()> f)
    {
        if (modalProbe != nullptr)
            modalProbe->onFinished = std::move (f);
        else
            windowless->onFinished = std::move (f);
    }

    void start()
    {
        if (modalProbe != nullptr)
            modalProbe->start();
        else
            windowless->start();
    }

    // Keeps the message loop running while it waits and returns false when 8000 ms pass first.
    // True means that the worker has ended, not that onFinished has run: the completion is a
    // message of its own, so callers that count completions go on pumping.
    bool waitUntilFinished()
    {
        return ondara::testing::pumpUntil ([this] { return ! thread().isThreadRunning(); }, 8000);
    }

    std::unique_ptr<WindowlessProbe> windowless;
    std::unique_ptr<ModalProbe> modalProbe;
};

const char* baseName (bool modal) { return modal ? "modal base" : "windowless base"; }

/** An owner that is a command target itself: it must not be the one asked to log out. */
class CommandTargetOwner final : public juce::Component, public juce::ApplicationCommandTarget
{
public:
    // Ends the chain at the owner, so that no further target can be reached through it.
    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands (juce::Array<juce::CommandID>& c) override
    {
        c.add (HttpRequestThreadHelpers::sessionExpiredCommandId);
    }
    void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo& info) override
    {
        // Flags of 0 leave the command enabled. performThroughChain() asks isCommandActive()
        // before it performs, so with a disabled command the count would stay 0 even if the owner
        // were wrongly asked.
        info.setInfo ("Session Expired", {}, "General", 0);
    }
    bool perform (const InvocationInfo&) override
    {
        ++performed;
        return true;
    }

    // Stays 0 as long as the search for a target starts at the owner's parent and not at the
    // owner.
    int performed = 0;
};

// Counts the journal's requests of one method whose path ends in pathEnd, so that callers need not
// know what precedes it. The size test comes first because the subtraction is unsigned and would
// wrap for a shorter path. With "/api/account/logout" (19 characters) and "account/logout" (14)
// the comparison starts at 5 and matches.
int countRequests (const brvn::standin::CloudStandIn& service, const std::string& method, const std::string& pathEnd)
{
    int n = 0;

    for (auto& r : service.journal())
        if (r.method == method && r.path.size() >= pathEnd.size()
            && r.path.compare (r.path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0)
            ++n;

    return n;
}
} // namespace

/** A main window of a test's own over the shell's fixture, shown, and the demo account. */
struct OwnMainWindow
{
    // The window is made hidden by its constructor's caller and shown here, once all members
    // exist.
    OwnMainWindow() { window.setVisible (true); }

    int logoutRequests() const { return countRequests (fixture.service, "POST", "account/logout"); }

    // The order of the members matters: the window takes a reference to commands, and main refers
    // into the window. Destruction runs the other way, so the window goes before the command
    // manager and the fixture whose service it talks to.
    ondara::testing::ShellTestFixture fixture;
    juce::ApplicationCommandManager commands;
    MainWindow window { "Mirola Ondara", commands };
    MainComponent& main = *window.mainComponent;
    const decltype (brvn::standin::accounts::demoAccount()) account = brvn::standin::accounts::demoAccount();
};

class HttpRequestThreadTest final : public juce::UnitTest
{
public:
    HttpRequestThreadTest() : juce::UnitTest ("Request-thread bases", "ondara") {}

    void runTest() override
    {
        if (juce::JUCEApplicationBase::getInstance() != nullptr)
        {
            logMessage ("Skipped inside the running program: these tests build main windows of their own.");
            return;
        }

        testStatusesReachTheCompletion();
        testForcedLogout();
        testSessionIsAPropertyOfTheRequest();
        testStoppingDuringATransfer();
        testResponseParser();
        testWindowOnlyWhileLaunched();
    }

private:
    /** The windows on the desktop that are progress or message boxes, shown or not. */
    static int desktopBoxes()
    {
        // Walks the desktop's own list of windows, which also holds hidden ones, so a box that was
        // created and merely hidden still counts.
        int boxes = 0;
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)) != nullptr)
                ++boxes;

        return boxes;
    }

    void testWindowOnlyWhileLaunched()
    {
        beginTest ("a request's window is on the desktop only while it runs, and shows again at each launch; a "
                   "signed-out main window holds no window of its requests");

        {
            // Each hidden window was one more the program looked at for every event of the
            // display's: a main window with twenty of them stalled for hundreds of ms at start.
            OwnMainWindow own;
            // Gives the main window time to put up boxes late before they are counted.
            ondara::testing::pumpFor (100);
            expectEquals (desktopBoxes(), 0, "boxes on the desktop beside the main window");
        }

        ondara::testing::WebTestFixture fixture;
        juce::Component owner;
        // One object serves both launches below, which shows that a request can be run again after
        // its window has gone.
        brvn::OwnedRequest<ModalProbe> probe (&owner, Transport::stream);
        // Building the request must not yet create its window.
        expectEquals (desktopBoxes(), 0, "before the launch");

        for (int launch = 1; launch <= 2; ++launch)
        {
            const auto what = "launch " + juce::String (launch);
            int completions = 0;
            probe.onFinished = [&] { ++completions; };
            // The delay of 400 ms keeps the worker busy while the lines after start() look at the
            // window; an immediate reply could end the run before they do.
            fixture.service.scriptNext (Reply::delayed (400, Reply::json (200, "{}")), "GET", "/api/probe/x");
            probe.start();

            // Read without pumping in between, so the window has to be up and modal by the time
            // start() returns.
            auto* window = probe.getAlertWindow();
            expect (window != nullptr && window->isShowing() && window->isCurrentlyModal(), what);
            expectEquals (desktopBoxes(), 1, what);
            expect (ondara::testing::openAlertTitles().contains ("Probing"), what);

            // The completion may come before the window's next look at the thread.
            ondara::testing::pumpUntil ([&] { return completions > 0 && probe.getAlertWindow() == nullptr; }, 8000);
            // One completion for each launch: the counter is new in every round, so a second call
            // from the first run would not be hidden in the total.
            expectEquals (completions, 1, what);
            expect (probe.getAlertWindow() == nullptr, what);
            expectEquals (desktopBoxes(), 0, what + ", ended");
            expect (ondara::testing::openAlerts().isEmpty(), what + ", ended");
        }
    }

    void testStatusesReachTheCompletion()
    {
        beginTest ("0, 404 and 500 reach onFinished unchanged; no completion when not asked for or after destruction");

        ondara::testing::WebTestFixture fixture;
        juce::Component owner;

        struct Case
        {
            Reply reply;
            int expectedStatus;
        };

        // A dropped connection has no HTTP status and is expected as 0. The others have to arrive
        // as the service sent them, since a failed status is still handed to onFinished.
        const Case cases[] = { { Reply::json (200, "{\"ok\":1}"), 200 },
                               { Reply::dropped(), 0 },
                               { Reply::json (404, "{}"), 404 },
                               { Reply::json (500, "{\"message\":\"x\"}"), 500 } };

        for (const bool modal : { false, true })
        {
            for (auto& c : cases)
            {
                Probe probe (modal, &owner);
                // Starts at -1 because 0 is a status that one of the cases expects; with 0 a
                // completion that never ran could pass for the dropped connection.
                int completions = 0, statusSeen = -1;
                probe.setOnFinished (
                    [&]
                    {
                        ++completions;
                        statusSeen = probe.status();
                    });
                fixture.service.scriptNext (c.reply, "GET", "/api/probe/x");
                probe.start();
                expect (probe.waitUntilFinished(), baseName (modal));
                // The worker has ended here, but its completion may still be queued. The 50 ms
                // after it would bring out a second one, which the count of exactly 1 then
                // rejects.
                ondara::testing::pumpUntil ([&] { return completions > 0; }, 2000);
                ondara::testing::pumpFor (50);

                const auto what = juce::String (baseName (modal)) + ", status " + juce::String (c.expectedStatus);
                expectEquals (completions, 1, what);
                expectEquals (statusSeen, c.expectedStatus, what);
            }
        }

        // Without a completion the run ends silently and the window still closes.
        {
            Probe probe (true, &owner, Transport::stream);
            fixture.service.scriptNext (Reply::json (200, "{}"), "GET", "/api/probe/x");
            probe.start();
            expect (probe.waitUntilFinished());
            // The window closes on the message loop some time after the worker's end, so this
            // waits for it; the further 100 ms show that no other box follows.
            ondara::testing::pumpUntil ([] { return ondara::testing::openAlerts().isEmpty(); }, 2000);
            ondara::testing::pumpFor (100);
            expect (ondara::testing::openAlerts().isEmpty(), "the progress window has closed");
        }

        // A completion still queued when the thread object goes is dropped.
        for (const bool modal : { false, true })
        {
            // Shared with the callback, so that a completion that was not dropped would still have
            // a counter to raise after the probe has gone.
            auto completions = std::make_shared<int> (0);
            {
                Probe probe (modal, &owner);
                probe.setOnFinished ([completions] { ++*completions; });
                fixture.service.scriptNext (Reply::json (200, "{}"), "GET", "/api/probe/x");
                probe.start();
                // Blocks the message thread instead of pumping it. The worker ends and posts its
                // completion, but nothing can deliver it before the probe is destroyed at the end
                // of this block, which is the situation under test.
                expect (probe.thread().waitForThreadToExit (5000), baseName (modal));
            }
            // Delivers whatever is still queued; the count stays 0 only if the completion checks
            // that its request still exists.
            ondara::testing::pumpFor (200);
            expectEquals (*completions, 0, juce::String (baseName (modal)) + ": queued completion dropped");
        }

        // Leaves no modal window to the next test. The dismissal is delivered by the message loop,
        // hence the short pumping after it.
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        ondara::testing::pumpFor (30);
    }

    void testSessionIsAPropertyOfTheRequest()
    {
        using Session = HttpRequestThread::Session;
        OwnMainWindow own;
        auto& fixture = own.fixture;
        auto& main = own.main;
        const auto& account = own.account;
        auto logoutRequests = [&] { return own.logoutRequests(); };

        struct Case
        {
            Session session;
            const char* what;
            // The two effects are independent: a request for the signed-in user reports its own
            // 401 but is still dropped after a change of user.
            bool signsOutOn401, droppedAfterUserChange;
        };

        // Only the first kind reacts to the 401 in performRequest(); the last is the only one for
        // which isCompletionStillWanted() does not look at the user.
        const Case cases[] = { { Session::expiresOnRefusal, "expires on refusal", true, true },
                               { Session::signedInUser, "for the signed-in user", false, true },
                               { Session::none, "nobody's", false, false } };

        beginTest ("what the session has to do with a request is its option: the 401 sign-out and the drop after a "
                   "change of user");
        for (auto& c : cases)
        {
            ondara::testing::closeAlerts();

            // The first case leaves the main window signed out, so the next one has to sign in
            // again before it can show that its own 401 does not sign out.
            if (main.loginContainer->isVisible())
            {
                main.loginContainer->signIn (str (account.email), str (account.password), false);
                expect (ondara::testing::pumpUntil ([&] { return ! main.loginContainer->isVisible(); }, 8000));
            }

            juce::Component owner;
            // The owner has to be inside the main component: the forced logout searches upwards
            // from it for a command target.
            main.addAndMakeVisible (owner);

            // A 401.
            {
                fixture.service.clearJournal();
                brvn::OwnedRequest<WindowlessProbe> probe (&owner, Transport::stream, c.session);
                int completions = 0;
                probe.onFinished = [&] { ++completions; };
                fixture.service.scriptNext (Reply::json (401, "{\"message\":\"expired\"}"), "GET", "/api/probe/x");
                probe.start();
                expect (ondara::testing::pumpUntil ([&] { return ! probe.isThreadRunning(); }, 8000));

                if (c.signsOutOn401)
                    expect (ondara::testing::pumpUntil ([&] { return logoutRequests() > 0; }, 15000), c.what);
                else
                    ondara::testing::pumpFor (2600);

                expectEquals (logoutRequests(), c.signsOutOn401 ? 1 : 0, c.what);
                // A request that signs out has its completion held back by complete(); the other
                // two kinds hand their 401 to the owner.
                expectEquals (completions, c.signsOutOn401 ? 0 : 1, c.what);
                expect (main.loginContainer->isVisible() == c.signsOutOn401, c.what);
            }

            // A change of user while the request runs.
            {
                // In the first case the 401 above has already signed the user out, so this is the
                // signed-out user. That does not matter to the check, which compares the count of
                // user changes and not who is signed in.
                const auto before = brvn::SessionManager::getActiveUser();
                brvn::OwnedRequest<WindowlessProbe> probe (&owner, Transport::stream, c.session);
                int completions = 0;
                probe.onFinished = [&] { ++completions; };
                // The change of user has to fall between the start of the worker, which notes the
                // count, and the end of the run. With the reply at 600 ms and the change after 150
                // ms it does.
                fixture.service.scriptNext (Reply::delayed (600, Reply::json (200, "{}")), "GET", "/api/probe/x");
                probe.start();
                ondara::testing::pumpFor (150);
                auto someoneElse = before;
                someoneElse.userId = "2002";
                brvn::SessionManager::setActiveUser (someoneElse);
                expect (ondara::testing::pumpUntil ([&] { return ! probe.isThreadRunning(); }, 8000));
                // Gives a completion time to arrive, so that a count of 0 means dropped and not
                // merely late.
                ondara::testing::pumpFor (200);
                expectEquals (completions, c.droppedAfterUserChange ? 0 : 1, c.what);
                // Puts the user back for the next case. This is one more change of user, but the
                // probe's result has been checked by then.
                brvn::SessionManager::setActiveUser (before);
            }

            main.removeChildComponent (&owner);
        }

        ondara::testing::closeAlerts();
    }

    void testForcedLogout()
    {
        OwnMainWindow own;
        auto& fixture = own.fixture;
        auto& window = own.window;
        auto& main = own.main;
        const auto& account = own.account;

        // Does nothing when somebody is signed in already. Otherwise the boxes left from the last
        // sign-out are closed first, and the result tells whether the sign-in page went away in
        // time.
        auto signIn = [&]
        {
            if (! main.loginContainer->isVisible())
                return true;

            ondara::testing::closeAlerts();
            main.loginContainer->signIn (str (account.email), str (account.password), false);
            return ondara::testing::pumpUntil ([&] { return ! main.loginContainer->isVisible(); }, 8000);
        };

        auto logoutRequests = [&] { return own.logoutRequests(); };

        beginTest ("a 401 posts no completion; 2000 ms later the main window signs the user out and says so");
        for (const bool modal : { false, true })
        {
            expect (signIn(), "signed in");
            juce::Component owner;
            main.addAndMakeVisible (owner);
            // The sign-outs of earlier rounds would otherwise satisfy the wait below at once.
            fixture.service.clearJournal();

            Probe probe (modal, &owner);
            int completions = 0;
            probe.setOnFinished ([&] { ++completions; });
            fixture.service.scriptNext (Reply::json (401, "{\"message\":\"expired\"}"), "GET", "/api/probe/x");
            // Timed from before the request: the 401 cannot come earlier. Timing from the moment
            // the test sees the thread gone starts late on a loaded machine, as the loop that
            // notices it may already have started the delay.
            const auto startedAt = juce::Time::getMillisecondCounter();
            probe.start();
            expect (probe.waitUntilFinished(), baseName (modal));

            // Only the lower bound is the rule; a loaded machine may be late by seconds.
            expect (ondara::testing::pumpUntil ([&] { return logoutRequests() > 0; }, 15000),
                    "the sign-out is asked for");
            const auto delay = (int) (juce::Time::getMillisecondCounter() - startedAt);
            logMessage (juce::String (baseName (modal)) + ": sign-out requested " + juce::String (delay)
                        + " ms after the request");
            expect (delay >= 2000, "not before 2000 ms: " + juce::String (delay));
            // Checked after the sign-out has been requested, so a completion that was only delayed
            // would have been counted.
            expectEquals (completions, 0, "no completion after a 401");

            expect (ondara::testing::pumpUntil ([&] { return main.loginContainer->isVisible(); }, 5000),
                    "the sign-in page shows");
            expect (ondara::testing::pumpUntil (
                [] { return ondara::testing::openAlertTitles().contains (loggedOutTitle); }, 3000));

            // The newest box is the last in the list, and its component name is its title.
            if (auto* box = ondara::testing::openAlerts().getLast(); box != nullptr && box->getName() == loggedOutTitle)
                expectEquals (ondara::testing::newestAlertMessage(), loggedOutMessage);
            else
                expect (false, "the logged-out box is the newest");

            // The forced logout has to forget the user on disk as well, in the session file and in
            // the credential store, not just in the running program.
            const auto xml = ondara::testing::ShellTestFixture::readSessionXml (fixture.sessionFile());
            expect (xml != nullptr && xml->getChildElementAllSubText ("Id", {}).isEmpty(), "no Id in the session file");
            expectEquals (fixture.store.getStoredAccount(), juce::String(), "the credential store is empty");

            if (! modal)
            {
                const auto shot = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                      .getChildFile ("ondara_forced_logout.png");
                // A FileOutputStream on an existing file writes at its end, so the picture of an
                // earlier run has to go first.
                shot.deleteFile();
                juce::FileOutputStream out (shot);
                juce::Image image (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
                {
                    // The Graphics lives in a block of its own, so that drawing is finished before
                    // the image is written out.
                    juce::Graphics g (image);
                    g.drawImageAt (window.createComponentSnapshot (window.getLocalBounds()), 0, 0);

                    // The box is a window of its own: draw it where it stands over the main window.
                    if (auto* box = ondara::testing::openAlerts().getLast())
                        g.drawImageAt (box->createComponentSnapshot (box->getLocalBounds()),
                                       box->getScreenX() - window.getScreenX(),
                                       box->getScreenY() - window.getScreenY());
                }
                juce::PNGImageFormat().writeImageToStream (image, out);
                logMessage ("Screenshot of the forced logout: " + shot.getFullPathName());
            }

            main.removeChildComponent (&owner);
            ondara::testing::closeAlerts();
        }

        beginTest ("an owner deleted within the 2000 ms, or without a command target above it, logs nobody out");
        for (const bool modal : { false, true })
        {
            expect (signIn(), "signed in");

            {
                fixture.service.clearJournal();
                auto owner = std::make_unique<juce::Component>();
                main.addAndMakeVisible (*owner);
                Probe probe (modal, owner.get());
                fixture.service.scriptNext (Reply::json (401, "{}"), "GET", "/api/probe/x");
                probe.start();
                expect (probe.waitUntilFinished());
                // The owner goes well inside the delay, about 500 ms after the 401. The 2200 ms
                // that follow bring the total to 2700 ms, past the moment at which the sign-out
                // would have run; it then finds its safe pointer null and returns.
                ondara::testing::pumpFor (500);
                owner.reset();
                ondara::testing::pumpFor (2200);
                expectEquals (logoutRequests(), 0, juce::String (baseName (modal)) + ": owner deleted");
                expect (! ondara::testing::openAlertTitles().contains (loggedOutTitle));
                expect (! main.loginContainer->isVisible());
            }

            {
                fixture.service.clearJournal();
                // The parent is no command target, but the owner is. The search starts at the
                // parent and finds nothing, so neither the command nor the alert may follow.
                juce::Component plainParent;
                CommandTargetOwner owner;
                plainParent.addAndMakeVisible (owner);
                Probe probe (modal, &owner);
                fixture.service.scriptNext (Reply::json (401, "{}"), "GET", "/api/probe/x");
                probe.start();
                expect (probe.waitUntilFinished());
                ondara::testing::pumpFor (2400);
                expectEquals (owner.performed, 0, "the owner itself is not asked");
                expectEquals (logoutRequests(), 0, juce::String (baseName (modal)) + ": no target above");
                expect (! ondara::testing::openAlertTitles().contains (loggedOutTitle));
                // Still signed in, which also leaves the main window ready for the next round.
                expect (brvn::SessionManager::getActiveUser().isSignedIn());
            }
        }

        beginTest ("with unsaved changes the forced logout asks nothing and keeps the document with its edits; the "
                   "same user signing in again goes on with it, another one is offered to save it first");
        for (const bool modal : { false, true })
        {
            expect (signIn(), "signed in");
            auto& editor = main.getEditor();
            const auto file =
                ondara::testing::ShellTestFixture::writeRinFile (fixture.folder.getChildFile ("kept.rin"), "Kept Song");
            editor.loadRinFileWithWarnings (file, true, false);
            ondara::testing::ShellTestFixture::makeEditorModified (main);
            // Remembered so that the signing in again can be shown to return to the same page.
            const auto pageBefore = main.getCurrentPage();

            juce::Component owner;
            main.addAndMakeVisible (owner);
            fixture.service.clearJournal();
            Probe probe (modal, &owner);
            fixture.service.scriptNext (Reply::json (401, "{}"), "GET", "/api/probe/x");
            probe.start();
            expect (probe.waitUntilFinished());

            // From here on: the probe's own window is not for the helper to answer.
            auto boxes = std::make_unique<ondara::testing::AnsweringBoxes>();

            expect (ondara::testing::pumpUntil ([&] { return main.loginContainer->isVisible(); }, 8000),
                    juce::String (baseName (modal)) + ": signed out");
            expect (ondara::testing::pumpUntil ([&] { return boxes->titles.contains (loggedOutTitle); }, 3000));
            // The titles go into the message, so that a failure names the box that asked.
            expectEquals (boxes->questions, 0, "no save prompt: " + boxes->titles.joinIntoString ("|"));
            expectEquals (logoutRequests(), 1);
            // The session is over while the document stays: the lines after it check the path, the
            // edited title and the modified mark.
            expect (! brvn::SessionManager::getActiveUser().isSignedIn());
            expectEquals (ondara::testing::ShellTestFixture::shownPath (main), file.getFullPathName());
            expectEquals (editor.editorState.editorRin.rin.recording.title.get(), juce::String ("Kept Song (edited)"));
            expect (editor.editorState.editorRin.hasBeenModified.get(), "the edits are kept");
            main.removeChildComponent (&owner);

            if (modal)
            {
                // Someone else: the kept document is offered for saving ("Don't Save") and closed.
                auto other = account;
                // A different id is what makes this another user. The account has to be known to
                // the service before the sign-in below.
                other.id = "2002";
                other.email = "rene@mirola.test";
                other.password = "rene-password";
                brvn::standin::accounts::addAccount (fixture.service, other);
                boxes.reset();
                ondara::testing::AnsweringBoxes dontSave ({ "Don't Save" });
                main.loginContainer->signIn (str (other.email), str (other.password), false);
                expect (ondara::testing::pumpUntil ([&] { return ! main.loginContainer->isVisible(); }, 8000));
                ondara::testing::pumpFor (100);
                expect (dontSave.titles.contains ("Save changes"), dontSave.titles.joinIntoString ("|"));
                expectEquals (dontSave.questions, 1);
                expect (! editor.hasLoadedRins(), "closed for the next user");
                expect (! editor.editorState.editorRin.hasBeenModified.get());
                // The click is handled later by the message loop, so the sign-in page has to be
                // waited for.
                main.header->logoutButton.triggerClick();
                expect (ondara::testing::pumpUntil ([&] { return main.loginContainer->isVisible(); }, 8000));
            }
            else
            {
                expect (signIn(), "signed in again");
                ondara::testing::pumpFor (100);
                expectEquals (boxes->questions, 0);
                expect (main.getCurrentPage() == pageBefore, "the page shown before");
                expectEquals (ondara::testing::ShellTestFixture::shownPath (main), file.getFullPathName());
                expectEquals (editor.editorState.editorRin.rin.recording.title.get(),
                              juce::String ("Kept Song (edited)"));
                expect (editor.editorState.editorRin.hasBeenModified.get());
                // The next round loads a document into the same editor and is to start from one
                // that does not count as modified.
                editor.editorState.editorRin.hasBeenModified = false;
            }

            ondara::testing::closeAlerts();
        }

        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        ondara::testing::pumpFor (30);
    }

    void testStoppingDuringATransfer()
    {
        beginTest ("destroying the owner during a held reply ends the thread within 3 s without killing it");

        ondara::testing::WebTestFixture fixture;
        fixture.setDefaultLimits ({ 10000, 60000 });
        juce::Component owner;

        for (const bool modal : { false, true })
        {
            for (const auto transport : { Transport::stream, Transport::multipart })
            {
                const auto what =
                    juce::String (baseName (modal)) + (transport == Transport::stream ? ", stream" : ", multipart");
                fixture.service.clearJournal();
                // Scripted without a method or a path, so that it serves the GET and the multipart
                // POST alike. At 20000 ms the reply cannot arrive within the 3000 ms allowed for
                // the stop, so a quick end can come only from breaking off the transfer.
                fixture.service.scriptNext (Reply::delayed (20000, Reply::json (200, "{}")));

                auto probe = std::make_unique<Probe> (modal, &owner, transport);
                probe->start();
                // The stop has to hit a request that is under way. Without this wait the probe
                // might be destroyed before its worker has sent anything, which would prove
                // nothing about transfers.
                expect (fixture.service.waitForRequests (1, 5000), what + ": the request arrived");
                ondara::testing::pumpFor (200);

                const auto before = juce::Time::getMillisecondCounter();
                // Destroys the request on this thread and returns only when the worker has ended,
                // so the time taken here is the time of the stop.
                probe.reset();
                const auto took = (int) (juce::Time::getMillisecondCounter() - before);
                logMessage (what + ": stopped in " + juce::String (took) + " ms");
                expect (took < 3000, what + ": " + juce::String (took) + " ms");
                // Removes whatever is left of the script, so that the next round's request gets
                // its own delayed reply.
                fixture.service.clearScript();
            }
        }

        // JUCE writes these words to the log when a thread outlasts the timeout of stopThread()
        // and is killed.
        expect (! fixture.logText().contains ("killing thread by force"), "no thread was killed");

        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        ondara::testing::pumpFor (30);
    }

    void testResponseParser()
    {
        beginTest ("getPropertyText: text, numbers and booleans as text; empty for anything else");

        // The value of "big" is beyond the range of a 32-bit integer (at most 2147483647), so it
        // shows that large ids keep all their digits.
        const auto object =
            brvn::json::parse (R"({"message":"x","id":42,"big":12345678901,"ratio":1.5,"ok":true,"no":false,
                                                   "none":null,"list":[1],"inner":{"a":1}})");
        // Booleans come out as "1" and "0", not as words. Null, a list, an inner object and a
        // missing key all give the same empty text, so a caller cannot tell them apart.
        const std::pair<const char*, const char*> cases[] = {
            { "message", "x" }, { "id", "42" }, { "big", "12345678901" }, { "ratio", "1.5" }, { "ok", "1" },
            { "no", "0" },      { "none", "" }, { "list", "" },           { "inner", "" },    { "missing", "" }
        };

        for (auto& [key, expected] : cases)
            expectEquals (ResponseParser::getPropertyText (object, key), juce::String (expected), key);

        // None of these yields an object at the top: no text, no JSON, a list whose element has
        // the key, and a plain string equal to the key. The list shows that the search does not go
        // into elements.
        for (auto* text : { "", "not json", "[{\"message\":\"x\"}]", "\"message\"" })
            expectEquals (ResponseParser::getPropertyText (brvn::json::parse (text), "message"), juce::String(), text);
    }
};

// The constructor of juce::UnitTest adds the object to the list of all tests, so this instance is
// all a test runner needs to find it.
static HttpRequestThreadTest httpRequestThreadTest;
