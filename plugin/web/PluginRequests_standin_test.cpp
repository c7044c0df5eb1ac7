#include "PluginRequests.h"

#include "testing/PluginStandInFixture.h"

#include <brvn_gui/testing/brvn_WidgetTestSupport.h>

namespace
{
using brvn::pluginTests::StandInFixture;
using brvn::standin::Reply;

// Keeps the object's own order, which the send case relies on. A value that is no object gives an
// empty list, so a body that failed to parse shows up as a mismatch.
juce::StringArray keysOf (const juce::var& value)
{
    juce::StringArray keys;

    if (auto* object = value.getDynamicObject())
        for (const auto& property : object->getProperties())
            keys.add (property.name.toString());

    return keys;
}
} // namespace

// Has no data members: fixtures and requests are local to the blocks of runTest and are gone
// before the next block begins.
class PluginRequestsStandInTest final : public juce::UnitTest
{
public:
    PluginRequestsStandInTest() : juce::UnitTest ("Plug-in web requests", "corvina") {}

    void runTest() override
    {
        beginTest ("sign-in: request line, headers, body, and the login of the reply");
        {
            // Declared before the request, so that the request is destroyed first, while the
            // service still exists. The other blocks keep this order too.
            StandInFixture fixture;
            brvn::OwnedRequest<brvn::LoginThread> login;
            login.email = "demo@mirola.test";
            // The request does not encode by itself; the test does here what the sign-in screen
            // does.
            login.password = brvn::LoginThread::encodePassword ("demo-password");

            expect (fixture.run (login) >= 0);
            expectEquals (fixture.requestLine(), juce::String ("POST /api/account/corvina/token/request HTTP/1.1"));
            // Content-Type alone: a sign-in carries no identification headers.
            expectEquals (StandInFixture::sentHeaderLines().joinIntoString ("|"),
                          juce::String ("Content-Type: application/json"));
            // Compared as text rather than parsed, so the order of the keys, the spacing and the
            // bare true of is_kiosk all count.
            expectEquals (
                fixture.lastBody(),
                juce::String (
                    "{\"email\": \"demo@mirola.test\", \"password\": \"ZGNnlv8xUMOtu52hME==\", \"is_kiosk\": true}"));

            expectEquals (login.statusCode, 200);
            expect (login.wasSuccessful());
            const auto user = brvn::CorvinaUser::fromJSON (login.responseJson);
            expectEquals (user.email, juce::String ("demo@mirola.test"));
            // The token read from the reply must be the very one the service recorded for this
            // session.
            expectEquals (juce::String (fixture.service.getState ("corvina.session.demo@mirola.test")), user.token);
        }

        beginTest ("sign-in failures: refused, incomplete or broken replies, no connection");
        {
            struct Case
            {
                const char* label;
                std::optional<Reply> reply; // nothing: the server is down
                int status;
                // A reference bound to a temporary inside the braces of the array below keeps that
                // temporary alive as long as the array. This holds only while Case is an
                // aggregate: with a constructor taking the text, the references would dangle.
                const juce::String& shown;
            };

            // Four of the cases answer 200 and must still fail, because a sign-in needs a readable
            // login and not just a good status.
            const Case cases[] = {
                { "wrong password", std::nullopt, 401, brvn::requestTexts::wrongCredentials },
                { "no token",
                  Reply::json (200, "{\"email\": \"demo@mirola.test\"}"),
                  200,
                  brvn::requestTexts::unreadableReply() },
                { "empty e-mail",
                  Reply::json (200, "{\"email\": \"\", \"token\": \"t\"}"),
                  200,
                  brvn::requestTexts::unreadableReply() },
                { "not JSON",
                  Reply::text (200, "<html>ok</html>", "text/html"),
                  200,
                  brvn::requestTexts::unreadableReply() },
                { "server error", Reply::json (500, "{}"), 500, brvn::requestTexts::serviceTrouble() },
                // Deeper than a parser that recurses could take on the request thread's stack.
                { "200,000 nested brackets",
                  Reply::json (200, std::string (200000, '[')),
                  200,
                  brvn::requestTexts::unreadableReply() },
                { "a redirect is not followed",
                  []
                  {
                      // Built in a lambda because the Location header is added once the reply
                      // exists. The 302 stays the final status, and the text shown is the one for
                      // an answer sent elsewhere.
                      auto r = Reply::text (302, "");
                      r.headers["Location"] = "http://192.0.2.1/steal";
                      return r;
                  }(),
                  302,
                  brvn::requestTexts::sentElsewhere() },
            };

            for (const auto& c : cases)
            {
                // A new service for each case, so the journal starts empty and a scripted reply
                // cannot reach the next case.
                StandInFixture fixture;
                brvn::OwnedRequest<brvn::LoginThread> login;
                login.email = "demo@mirola.test";
                login.password = brvn::LoginThread::encodePassword (c.reply ? "demo-password" : "wrong");

                if (c.reply)
                    fixture.service.scriptNext (*c.reply);

                expect (fixture.run (login) >= 0, c.label);
                expectEquals (login.statusCode, c.status, c.label);
                expect (! login.wasSuccessful(), c.label);
                expectEquals (brvn::requestTexts::failureText (login), c.shown, c.label);
                // Exactly one entry means that no failure led to a second attempt.
                expectEquals ((int) fixture.service.journal().size(), 1, c.label);
            }

            StandInFixture fixture;
            // Stopped before the request starts, so no connection can be made. The login needs no
            // address or password, since nothing gets through.
            fixture.service.stop();
            brvn::OwnedRequest<brvn::LoginThread> login;
            expect (fixture.run (login) >= 0);
            expectEquals (login.statusCode, 0);
            expect (! login.wasCancelled, "a lost connection is no cancel");
            expect (login.responseJson.isVoid());
            // This is the overload that takes only a status: 0 lies outside 100 to 599, so it
            // gives the connection text.
            expectEquals (brvn::requestTexts::failureText (login.statusCode), brvn::requestTexts::noConnectionText());
        }

        beginTest ("sign-out: a PUT with the identification headers in order, no content type and no body");
        {
            StandInFixture fixture;
            // Opens a session at the service, which the sign-out then has to end.
            const auto token = fixture.signIn();
            brvn::OwnedRequest<brvn::LogoutThread> logout;
            logout.email = "demo@mirola.test";
            logout.token = token;

            expect (fixture.run (logout) >= 0);
            expectEquals (fixture.requestLine(), juce::String ("PUT /api/account/corvina/token/clear HTTP/1.1"));
            expectEquals (StandInFixture::sentHeaderLines().joinIntoString ("|"),
                          "Mirola-Corvina-Email: demo@mirola.test|Mirola-Corvina-Token: " + juce::String (token));
            // Looked up in the whole request head, because the lines compared above leave the
            // length out. It shows that the PUT states an empty body explicitly.
            expect (brvn::WebTransfer::getLastRequestHead().contains ("Content-Length: 0"));
            expectEquals (fixture.lastBody(), juce::String());
            expectEquals (logout.statusCode, 200);
            // The session is gone from the service, so the sign-out took effect and was not merely
            // answered.
            expectEquals (fixture.service.getState ("corvina.session.demo@mirola.test"), std::string());

            // Nobody signed in: both headers still go out, with empty values.
            brvn::OwnedRequest<brvn::LogoutThread> anonymous;
            expect (fixture.run (anonymous) >= 0);
            expectEquals (StandInFixture::sentHeaderLines().joinIntoString ("|"),
                          juce::String ("Mirola-Corvina-Email:|Mirola-Corvina-Token:"));
            // The refusal comes from the service: the request was really sent, not held back for
            // want of a login.
            expectEquals (anonymous.statusCode, 401);
        }

        beginTest ("profile look-up: the profile of a 200, no profile for 404, failures");
        {
            StandInFixture fixture;
            const auto token = fixture.signIn();
            // The alias "7" is quoted because a bare number would make the reply unreadable. The
            // two identifiers are texts as well, which keeps their leading zeros; the checks below
            // compare them in full.
            fixture.service.setState (
                "corvina.profile.pat@b.test",
                "{\"legal_name\": \"Pat Lee\", \"country\": \"US\", \"aliases\": [\"P\", \"7\"], "
                "\"isni\": \"0000000121032683\", \"ipi_cae\": \"00052210040\", \"class\": \"organization\"}");
            // The aliases are one text with a comma instead of an array, the only thing wrong with
            // this profile.
            fixture.service.setState ("corvina.profile.odd@b.test", "{\"legal_name\": \"Odd\", \"aliases\": \"P, Q\"}");

            // One object serves all the look-ups of this block, as a screen keeps its request for
            // later ones, so each run has to replace the status and reply of the run before.
            brvn::OwnedRequest<brvn::ProfileLookupThread> lookup;
            lookup.email = "demo@mirola.test";
            lookup.token = token;
            lookup.lookupValue = "pat@b.test";

            expect (fixture.run (lookup) >= 0);
            expectEquals (fixture.requestLine(), juce::String ("POST /api/profile/corvina-lookup HTTP/1.1"));
            expectEquals (StandInFixture::sentHeaderLines().joinIntoString ("|"),
                          "Content-Type: application/json|Mirola-Corvina-Email: demo@mirola.test|Mirola-Corvina-Token: "
                              + juce::String (token));
            expectEquals (fixture.lastBody(), juce::String ("{\"lookup\": \"pat@b.test\"}"));

            // The address expected in it is the lookupValue of this run, since the reply set up
            // above contains none.
            auto profile = lookup.getProfile();
            expect (profile.has_value());
            expectEquals (profile->email, juce::String ("pat@b.test"));
            expectEquals (profile->legalName, juce::String ("Pat Lee"));
            expectEquals (profile->country, juce::String ("US"));
            expectEquals (profile->aliases.joinIntoString ("|"), juce::String ("P|7"));
            expectEquals (profile->isni, juce::String ("0000000121032683"));
            expectEquals (profile->ipiCae, juce::String ("00052210040"));
            // Asked of the raw reply, because the profile has no member for the class.
            expect (brvn::CorvinaCloudProfile::isOrganisation (lookup.responseJson));

            lookup.lookupValue = "odd@b.test";
            fixture.run (lookup);
            // The status is still 200 here; only the shape of the body turns the look-up into a
            // failure.
            expect (lookup.hasUnreadableReply() && ! lookup.wasSuccessful(), "aliases that are no array");
            expect (! lookup.getProfile().has_value());
            expectEquals (brvn::requestTexts::failureText (lookup), brvn::requestTexts::unreadableReply());
            expect (! brvn::CorvinaCloudProfile::isOrganisation (lookup.responseJson));

            // The second address has a profile, so its 401 can only come from the token.
            const std::pair<const char*, int> outcomes[] = { { "nobody@b.test", 404 }, { "pat@b.test", 401 } };

            for (const auto& [address, status] : outcomes)
            {
                lookup.lookupValue = address;
                lookup.token = status == 401 ? "stale" : juce::String (token);
                fixture.run (lookup);
                expectEquals (lookup.statusCode, status);
                // Compares both ways: the 404 has to succeed and the 401 has to fail, and neither
                // may give a profile.
                expect (lookup.wasSuccessful() == (status == 404), address);
                expect (! lookup.getProfile().has_value(), address);
                expect (brvn::isSessionRefused (lookup.statusCode) == (status == 401));
            }
        }

        beginTest ("send: body keys in order, escaped texts, the project as a JSON string");
        {
            StandInFixture fixture;
            const auto token = fixture.signIn();
            // The var made from this pointer below takes shared ownership, so the object needs no
            // delete.
            auto* projectObject = new juce::DynamicObject();
            // This text is escaped twice on its way, once inside the project's own JSON and once
            // more when that JSON becomes a string member.
            projectObject->setProperty ("title", juce::String::fromUTF8 (u8"Caf\u00e9 \"Live\""));
            projectObject->setProperty ("id", 0);
            const juce::var project (projectObject);

            brvn::OwnedRequest<brvn::SendProjectThread> send;
            send.email = "demo@mirola.test";
            send.token = token;
            send.receivingEmail = "demo@mirola.test";
            // Holds an accented letter, quotes, a backslash and a tab, all of which have to come
            // back unchanged. albumTitle is left unset on purpose, for the check on empty texts
            // below.
            send.title = juce::String::fromUTF8 (u8"Caf\u00e9 \"Live\" \\ 1\t2");
            send.artistName = "The \"Band\"";
            send.project = project;

            expect (fixture.run (send) >= 0);
            expectEquals (fixture.requestLine(), juce::String ("POST /api/corvina/send HTTP/1.1"));
            expectEquals (StandInFixture::sentHeaderLines().joinIntoString ("|"),
                          "Content-Type: application/json|Mirola-Corvina-Email: demo@mirola.test|Mirola-Corvina-Token: "
                              + juce::String (token));
            expectEquals (send.statusCode, 200);
            expect (send.wasSuccessful());

            // Parsed rather than compared as text, so the test does not depend on which escapes
            // the writer chooses.
            const auto body = juce::JSON::parse (fixture.lastBody());
            expectEquals (keysOf (body).joinIntoString (","),
                          juce::String ("receiving_email,title,artist_name,album_title,recording"));
            expectEquals (body["title"].toString(), send.title);
            expectEquals (body["artist_name"].toString(), send.artistName);
            // An unset title is sent as an empty text; it is neither left out nor null.
            expect (body["album_title"].isString() && body["album_title"].toString().isEmpty());
            expect (body["recording"].isString(), "the project travels as a string");
            // Both sides go through the same writer, so only content and key order can differ, not
            // spacing.
            expectEquals (juce::JSON::toString (juce::JSON::parse (body["recording"].toString()), true),
                          juce::JSON::toString (project, true));
            expectEquals (juce::String (fixture.service.getState ("corvina.sent.demo@mirola.test")),
                          juce::String ("1"));

            send.receivingEmail = "nobody@b.test";
            fixture.run (send);
            // A 404 is a failure here, unlike in the look-up, which counts it as an answer without
            // a profile.
            expectEquals (send.statusCode, 404);
            expect (! send.wasSuccessful());
        }

        beginTest ("a stored e-mail address with a line break sends no header line of its own");
        {
            StandInFixture fixture;
            // The folder, the store and the location are set up before anything is written, so
            // that the login goes there and not into the user's own. The location comes last
            // because it uses the other two, and is therefore undone first.
            const brvn::testing::TemporaryFolder temporary ("corvinaheaders");
            brvn::InMemoryCredentialStore store;
            const brvn::SessionPersistenceFile::ScopedTestLocation location (temporary.getFolder(), store);

            // The address comes from a sign-in reply and is kept in the stored login, as the
            // sign-in screen keeps it.
            fixture.service.scriptNext (
                Reply::json (200, R"({"email": "demo@mirola.test\r\nX-Injected: yes", "token": "tok\nX-Other: 1"})"));
            brvn::OwnedRequest<brvn::LoginThread> login;
            login.email = "demo@mirola.test";
            login.password = brvn::LoginThread::encodePassword ("demo-password");
            expect (fixture.run (login) >= 0);
            brvn::SessionPersistenceFile (brvn::corvina::productName)
                .writeUserData (brvn::CorvinaUser::fromJSON (login.responseJson));
            brvn::testing::pumpFor (50);
            const auto stored = brvn::SessionPersistenceFile (brvn::corvina::productName).getUserData();
            // Guards the test itself: if storing had removed the line break, the checks below
            // would pass without proving anything.
            expect (stored.email.contains ("\n"), "the stored address still holds its line break");

            brvn::OwnedRequest<brvn::LogoutThread> logout;
            logout.email = stored.email;
            logout.token = stored.token;
            brvn::OwnedRequest<brvn::ProfileLookupThread> lookup;
            lookup.email = stored.email;
            lookup.token = stored.token;
            lookup.lookupValue = "pat@b.test";

            // Generic, because the two requests it is used with are of different types.
            const auto sendsNoExtraHeader = [&] (auto& request)
            {
                // The journal already holds the sign-in, so the count is taken relative to it.
                const auto before = fixture.service.journal().size();
                expect (fixture.run (request) >= 0);

                // What the stand-in read off the wire: the same headers, none of them injected.
                const auto journal = fixture.service.journal();
                expectEquals ((int) journal.size(), (int) before + 1);
                const auto& received = journal.back();
                juce::StringArray names;
                for (const auto& header : received.headers)
                    names.add (header.first);
                // A line break that reached the wire would have turned the rest of the value into
                // a header under one of these names.
                expect (! names.contains ("x-injected") && ! names.contains ("x-other"), names.joinIntoString (","));
                expectEquals (juce::String (received.header ("mirola-corvina-email")),
                              juce::String ("demo@mirola.testX-Injected: yes"));
                expectEquals (juce::String (received.header ("mirola-corvina-token")), juce::String ("tokX-Other: 1"));
                // Both beginnings are allowed because the look-up has a content type and the
                // sign-out has none.
                for (const auto& line : StandInFixture::sentHeaderLines())
                    expect (line.startsWith ("Mirola-Corvina-") || line.startsWith ("Content-Type:"), line);
            };

            // The two requests build their headers differently, one from an empty array and one
            // after the content type, so both are tried.
            sendsNoExtraHeader (logout);
            sendsNoExtraHeader (lookup);
        }

        beginTest ("a server that stays silent ends in the stall limit");
        {
            StandInFixture fixture;
            // The reply would come after 6000 ms and the bound below is 5000, so the case can pass
            // only if the request gives up before the answer arrives.
            fixture.service.scriptNext (Reply::delayed (6000, Reply::json (200, "{}")));
            brvn::OwnedRequest<brvn::ProfileLookupThread> lookup;

            const auto took = fixture.run (lookup);
            expect (took >= 0 && took < 5000, "took " + juce::String (took) + " ms");
            expectEquals (lookup.statusCode, 0);
            // Status 0 alone would also fit a cancelled request; this flag tells the two apart.
            expect (! lookup.wasCancelled);
            expect (! lookup.wasSuccessful());
        }

        beginTest ("cancelling breaks the transfer off; the thread ends by itself well within the wait");
        {
            StandInFixture fixture;
            // Far beyond the 3000 ms allowed below, so a pass cannot come from the reply arriving.
            fixture.service.scriptNext (Reply::delayed (8000, Reply::json (200, "{}")));
            brvn::OwnedRequest<brvn::SendProjectThread> send;
            // Longer than the fixture's default stall, so that only the cancel ends it.
            send.transferLimits = brvn::WebTransfer::Limits { 2000, 30000 };

            const auto took = fixture.run (send,
                                           [&]
                                           {
                                               // Waits until the service has the request, so that
                                               // the cancel breaks off a transfer under way and not
                                               // one that has yet to start.
                                               expect (fixture.service.waitForRequests (1, 3000));

                                               // The cancel button ends the window's modal state.
                                               if (auto* window = juce::Component::getCurrentlyModalComponent())
                                                   window->exitModalState (0);
                                           });

            expect (took >= 0 && took < 3000, "took " + juce::String (took) + " ms");
            expect (! send.isThreadRunning());
            expectEquals (send.statusCode, 0);
            expect (send.wasCancelled, "the owner can tell the cancel from a lost connection");
        }

        beginTest ("Cancel, and the window going (quitting), end the worker within a second during a reply that is "
                   "slow to come or long, and no thread is killed");
        {
            // One reply leaves the worker waiting for a first byte, the other keeps it busy
            // reading; it has to notice the end in both states.
            const std::pair<const char*, Reply> replies[] = {
                { "a reply held back", Reply::delayed (20000, Reply::json (200, "{}")) },
                { "a long reply arriving in pieces",
                  Reply::streamed (200, 6 * 1024 * 1024, 16 * 1024, 20, true, "application/json") },
            };

            for (const auto& [what, reply] : replies)
            {
                // True presses Cancel, false destroys the request, which makes four runs with the
                // two replies.
                for (const auto cancel : { true, false })
                {
                    StandInFixture fixture;
                    fixture.service.scriptNext (reply);
                    // Held by pointer so that the test can choose the moment of its destruction.
                    auto lookup = std::make_unique<brvn::OwnedRequest<brvn::ProfileLookupThread>>();
                    lookup->transferLimits = brvn::WebTransfer::Limits { 2000, 30000 };
                    lookup->lookupValue = "someone@mirola.test";
                    // Empty, as the test watches the thread itself instead of waiting to be told.
                    lookup->onComplete = [] {};
                    lookup->launch();
                    expect (fixture.service.waitForRequests (1, 3000), what);
                    brvn::testing::pumpFor (300);
                    // Makes sure the time measured next belongs to a worker that was still busy.
                    expect (lookup->isThreadRunning(), juce::String (what) + ": still under way");

                    // The counter is unsigned, so the difference taken below stays right even if
                    // it wraps round in between.
                    const auto before = juce::Time::getMillisecondCounter();

                    if (cancel)
                    {
                        // The window's Cancel ends its modal state; its timer then stops the thread.
                        if (auto* window = juce::Component::getCurrentlyModalComponent())
                            window->exitModalState (0);

                        // Waits well beyond the one second allowed, so that a slow end is measured
                        // and reported with its real time. The loop has to be pumped, or the
                        // window's timer could not run.
                        brvn::testing::pumpUntil ([&] { return ! lookup->isThreadRunning(); }, 5000);
                    }
                    else
                    {
                        // The destruction itself is what gets timed: how long it holds up the
                        // message thread until the worker has ended.
                        lookup.reset();
                    }

                    const auto took = (int) (juce::Time::getMillisecondCounter() - before);
                    const auto how = juce::String (what) + (cancel ? ", Cancel" : ", the window going");
                    logMessage (how + ": the worker ended in " + juce::String (took) + " ms");
                    expect (took < 1000, how + ": " + juce::String (took) + " ms");
                    // The null test comes first because the other branch has already destroyed the
                    // request.
                    expect (lookup == nullptr || ! lookup->isThreadRunning(), how);
                    // Does nothing after the destroying branch; after Cancel it removes the
                    // request before its fixture goes.
                    lookup.reset();
                    brvn::testing::pumpFor (50);
                }
            }
        }

        beginTest ("while a request window is up, the close button of a title bar the framework draws closes the "
                   "window as the window manager's close does, and the request then ends within a second");
        {
            StandInFixture fixture;
            fixture.service.scriptNext (Reply::delayed (20000, Reply::json (200, "{}")));

            // Stands for the program's main window. It only counts its closes and stays open, so
            // the same button can be clicked again later.
            struct PlainTitleBarWindow final : public juce::DocumentWindow
            {
                PlainTitleBarWindow()
                    : juce::DocumentWindow ("CorvinaPlus", juce::Colours::grey, juce::DocumentWindow::closeButton)
                {
                    // With a native title bar the system would draw the buttons, and
                    // getCloseButton would have none to give.
                    setUsingNativeTitleBar (false);
                    content.setSize (900, 600);
                    // Not owned, because the content is a member of this window and must not be
                    // deleted by it. True fits the window to the 900 by 600 content.
                    setContentNonOwned (&content, true);
                    setVisible (true);
                }

                void closeButtonPressed() override { ++closes; }

                juce::Component content;
                int closes = 0;
            } window;

            // The owner is the window's content, so the request window comes up over the very
            // window that is to be closed.
            auto lookup = std::make_unique<brvn::OwnedRequest<brvn::ProfileLookupThread>> (&window.content);
            lookup->transferLimits = brvn::WebTransfer::Limits { 2000, 30000 };
            lookup->lookupValue = "someone@mirola.test";
            lookup->onComplete = [] {};
            lookup->launch();
            expect (fixture.service.waitForRequests (1, 3000), "the request is under way");
            brvn::testing::pumpFor (100);
            // A precondition: with nothing modal in the way, the click below would show only what
            // a plain window does.
            expect (window.isCurrentlyBlockedByAnotherModalComponent(), "the request window is modal");

            auto* close = window.getCloseButton();
            expect (close != nullptr && close->isShowing(), "the title bar has its close button");

            if (close != nullptr)
                brvn::widgetTests::clickThroughPeer (window, *close, juce::Time::currentTimeMillis());

            // Polls instead of checking at once, as the close may arrive through the message loop.
            // Exactly one is then expected, so a click that counted twice fails as well.
            brvn::testing::pumpUntil ([&] { return window.closes > 0; }, 2000);
            expectEquals (window.closes, 1, "the close button closed the window");

            // What the Standalone's close does next: the window and its editor go.
            const auto before = juce::Time::getMillisecondCounter();
            // Closing only raised the count, so the test removes the request itself and times how
            // long that takes.
            lookup.reset();
            const auto took = (int) (juce::Time::getMillisecondCounter() - before);
            expect (took < 1000, "the request ended in " + juce::String (took) + " ms");
            brvn::testing::pumpFor (50);

            // Without a request window, the button is the window's own as before.
            window.closes = 0;
            // The count was set back to zero, so the one expected below belongs to this click
            // alone.
            brvn::widgetTests::clickThroughPeer (window, *window.getCloseButton(), juce::Time::currentTimeMillis());
            brvn::testing::pumpFor (100);
            expectEquals (window.closes, 1);
        }
    }
};

// The constructor of juce::UnitTest enters the object in the global list of tests, so this
// instance is what lets a runner find the cases.
static PluginRequestsStandInTest pluginRequestsStandInTest;
