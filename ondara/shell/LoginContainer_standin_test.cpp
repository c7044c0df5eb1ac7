/*
 * Drives the sign-in page by typing into its form and pumping messages while a scripted service
 * answers. The tests then compare what the service recorded, what the session file holds, which
 * alerts are open and how often the listener was called. One fixture serves the whole run, so the
 * session file, the request journal and added accounts carry over from test to test, and a test
 * that depends on the stored session sets it up before it makes the page. The main component is
 * declared before the page, because the page keeps pointers to it.
 */
#include "LoginContainer.h"
#include "MainCommandIds.h"
#include "ShellTestHelpers.h"
#include "web/WebTestFixture.h"

namespace ondara::testing
{
/** Stands in for the main component: hears the sign-in and counts "Set Profile Image". */
struct FakeMainComponent : public juce::Component,
                           public LoginContainer::Listener,
                           public juce::ApplicationCommandTarget
{
    // maySignIn keeps its default of true here, so no sign-in is turned down by the listener.
    void login() override { ++logins; }

    // Null ends the chain of command targets at this object.
    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands (juce::Array<juce::CommandID>& ids) override { ids.add (MainCommandIds::setProfileImage); }
    void getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info) override
    {
        info.setInfo ("Set Profile Image", {}, "General", 0);
        juce::ignoreUnused (id);
    }
    // Returns true for any command, which tells JUCE that it was handled, but counts just the one
    // the tests look at.
    bool perform (const InvocationInfo& info) override
    {
        profileImageCommands += info.commandID == MainCommandIds::setProfileImage ? 1 : 0;
        return true;
    }

    int logins = 0;
    int profileImageCommands = 0;
};

class LoginContainerTest final : public juce::UnitTest
{
public:
    LoginContainerTest() : juce::UnitTest ("Login page", "ondara") {}

    // Hosts the page in a main component that serves as both its listener and its command target.
    // The main component has to outlive it.
    struct Page
    {
        // The command manager is declared before the container, so it exists when its reference is
        // handed over and is destroyed after the container.
        explicit Page (FakeMainComponent& main) : container (&main, &main, commands)
        {
            // The size comes first, because the page takes its bounds from it below.
            main.setSize (1000, 800);
            main.addAndMakeVisible (container);
            container.setBounds (main.getLocalBounds());
        }

        // Runs before the container is destroyed, and leaves no alert behind that the next case
        // could mistake for its own.
        ~Page() { closeAlerts(); }

        juce::ApplicationCommandManager commands;
        LoginContainer container;
    };

    /** Signs in with the texts typed into the form and waits for the reply's handling. */
    bool signIn (LoginContainer& page, const juce::String& email, const juce::String& password, bool staySignedIn)
    {
        // The result says only that a request went out and its thread ended, not that the sign-in
        // was accepted; refused sign-ins return true as well.
        auto& form = page.getForm();
        form.emailEditor.setText (email);
        form.passwordEditor.setText (password);
        form.staySignedInToggle.setToggleState (staySignedIn, juce::dontSendNotification);
        // Counted before the click, so that requests of earlier sign-ins can't satisfy the wait.
        const auto before = fixture->service.journal().size();
        // JUCE delivers this click later through the message queue, so nothing has been sent when
        // the call returns.
        form.signInButton.triggerClick();
        // This wait has to come first: before the click is handled the thread is not running, and
        // waiting for its end alone would succeed at once.
        const auto sent = pumpUntil ([&] { return fixture->service.journal().size() > before; });
        const auto ended = pumpUntil ([&] { return ! page.thread.isThreadRunning(); });
        // The end of the thread doesn't prove that its reply was handled on the message thread, so
        // messages run a little longer.
        pumpFor (150);
        return sent && ended;
    }

    std::optional<brvn::standin::RecordedRequest> lastRequestTo (const std::string& path) const
    {
        // A local copy keeps the iterators valid while the service goes on recording. It is
        // searched from the newest entry back, and no match gives an empty optional.
        const auto journal = fixture->service.journal();

        for (auto it = journal.rbegin(); it != journal.rend(); ++it)
            if (it->path == path)
                return *it;

        return {};
    }

    // Opens the session file anew on each call, so a check sees what was stored. A result kept
    // from before a sign-in does not show the later state.
    UserSession session() const { return UserSession (fixture->sessionFile(), fixture->store); }

    /** Shorter default limits for one case. */
    std::optional<brvn::WebTransfer::ScopedDefaultLimits> shorter;

    void runTest() override
    {
        brvn::LightTheme theme;
        juce::LookAndFeel::setDefaultLookAndFeel (&theme);
        // Made here rather than in the constructor, because the test object is static and would
        // otherwise start the service before main runs.
        fixture = std::make_unique<WebTestFixture>();
        const auto pictures = fixture->folder.getChildFile ("profile");
        // Needs a name: an unnamed temporary would end at this line, and the picture folder has to
        // stay in force for the whole run.
        const ProfileImageManager::ScopedFolder pictureFolder (pictures);
        const auto demo = brvn::standin::accounts::demoAccount();

        beginTest ("the form is centred on the page, and its fields sit where the layout puts them");
        {
            FakeMainComponent main;
            Page page (main);
            struct Case
            {
                int w, h, x, y;
            };

            // The form measures 450 by 500. On 1000 by 800 that gives (1000 - 450) / 2 = 275 and
            // (800 - 500) / 2 = 150. On 400 by 400 it gives -25 and -50: a page smaller than the
            // form still centres it and does not clamp it to the corner.
            for (auto c : { Case { 1000, 800, 275, 150 }, Case { 400, 400, -25, -50 } })
            {
                page.container.setSize (c.w, c.h);
                expectEquals (page.container.getForm().getPosition().toString(),
                              juce::Point<int> (c.x, c.y).toString());
            }

            // The positions below are relative to the form, so the page size left by the loop does
            // not affect them.
            auto& form = page.container.getForm();
            expectEquals (form.emailCaption.getY(), 190);
            expectEquals (form.emailEditor.getY(), 215);
            expectEquals (form.passwordCaption.getY(), 245);
            expectEquals (form.passwordEditor.getY(), 270);
            // The button ends at 330 + 100 = 430, which leaves 20 to the form's right edge, the
            // same margin as the toggle has on the left.
            expectEquals (form.signInButton.getBounds().toString(), juce::String ("330 325 100 50"));
            expectEquals (form.staySignedInToggle.getBounds().toString(), juce::String ("20 325 165 50"));
            expectEquals (form.accountCaption.getY(), 420);
            expectEquals (form.accountCaption.getHeight(), 30);
            // Equal gaps on both sides make the left edge and the right edge add up to the form's
            // width: a row starting at 100 would have to end at 350.
            expectEquals (
                form.accountCaption.getX() + form.accountLink->getRight(), 450, "the row is centred as a whole");
            expect (form.staySignedInToggle.getToggleState());
            expectEquals (form.passwordEditor.getPasswordCharacter(), (juce::juce_wchar) 0x2022);
        }

        beginTest ("an accepted sign-in stores the session, shows the picture and empties the password");
        {
            FakeMainComponent main;
            Page page (main);
            // Has to be in place before the first sign-in, which starts the download.
            fixture->service.putFile (demo.thumbnailPath, brvn::standin::accounts::demoProfileImage());

            // Both passes use the same page, so the second sign-in replaces the first one's
            // session and the login count runs to 1 and then 2.
            for (const auto staySignedIn : { true, false })
            {
                expect (signIn (page.container, demo.email, demo.password, staySignedIn));
                expect (pumpUntil ([&] { return main.logins == (staySignedIn ? 1 : 2); }));

                const auto request = lastRequestTo ("/api/account/login");
                expect (request.has_value() && request->part ("password") != nullptr);

                // A failed expect only records the failure and carries on, so the test is repeated
                // here to avoid reading an empty optional or a null part.
                if (request.has_value() && request->part ("password") != nullptr)
                    expectEquals (str (request->part ("password")->content),
                                  juce::Base64::toBase64 (demo.password.data(), demo.password.size()));

                // The user and the token are stored with the toggle off too; only the
                // ShouldPersist text differs between the passes.
                const auto stored = session();
                expectEquals (stored.getUserId(), juce::String (demo.id));
                expect (stored.getSessionToken().isNotEmpty());
                expectEquals (UserSession::getChildText (*stored.session, "ShouldPersist"),
                              juce::String (staySignedIn ? "true" : "false"));

                // Only the password goes after an accepted sign-in; the e-mail stays in the form.
                expectEquals (page.container.getForm().passwordEditor.getText(), juce::String());
                expectEquals (page.container.getForm().emailEditor.getText(), juce::String (demo.email));
                expectEquals (page.container.user.firstName, juce::String ("Dana"));
            }

            // Pictures are kept in one folder for each user id. The user's path is compared before
            // the wait for the download, so it must be set without waiting for the file.
            const auto picture = pictures.getChildFile (str (demo.id)).getChildFile ("avatar-thumb.png");
            expectEquals (page.container.user.localProfileImageFile, picture.getFullPathName());
            // Two accepted sign-ins ask for the picture command at least twice; the exact number
            // is left open.
            expect (pumpUntil ([&] { return main.profileImageCommands >= 2; }, 15000));
            expect (picture.existsAsFile());
            pictures.deleteRecursively();
        }

        beginTest ("a password outside ASCII is sent as the Base64 of its UTF-8 bytes");
        {
            FakeMainComponent main;
            Page page (main);
            auto account = demo;
            account.email = "umlaut@mirola.test";
            // The text has 11 characters but 15 UTF-8 bytes: two letters take two bytes each and
            // the euro sign takes three. Encoding it in a single-byte character set would give
            // different Base64.
            account.password =
                juce::String (juce::CharPointer_UTF8 ("p\xc3\xa4ss w\xc3\xb6rd \xe2\x82\xac")).toStdString();
            brvn::standin::accounts::addAccount (fixture->service, account);

            // fromUTF8 is needed because the plain juce::String constructor expects ASCII in a
            // char pointer.
            expect (signIn (page.container,
                            juce::String::fromUTF8 (account.email.c_str()),
                            juce::String::fromUTF8 (account.password.c_str()),
                            true));
            expect (pumpUntil ([&] { return main.logins == 1; }), "the service accepted the encoded password");
        }

        beginTest ("a refused sign-in erases the session, clears the fields and says why");
        {
            // arrange runs after the page is made and just before the sign-in, so a scripted reply
            // meets the request it is meant for.
            struct Case
            {
                const char* what;
                std::function<void()> arrange;
                juce::String expectedMessage;
            };

            const Case cases[] = {
                { "wrong password", [] {}, "These credentials do not match our records." },
                { "status 200 with response code 401",
                  [this]
                  {
                      // The HTTP status reports success, so the refusal must be read from the
                      // body, whose own message is then shown.
                      fixture->service.scriptNext (
                          brvn::standin::Reply::json (200, R"({"response_code":401,"response_message":"Nope."})"),
                          "POST",
                          "/api/account/login");
                  },
                  "Nope." },
                { "no reply",
                  [this]
                  { fixture->service.scriptNext (brvn::standin::Reply::dropped(), "POST", "/api/account/login"); },
                  "Make sure the Internet connection is active, and try again." },
                { "no answer in time",
                  [this]
                  {
                      // The case holds only while the client's time limit is shorter than this
                      // delay; otherwise the empty object would arrive and be judged as a reply.
                      fixture->service.scriptNext (
                          brvn::standin::Reply::delayed (4000, brvn::standin::Reply::json (200, "{}")),
                          "POST",
                          "/api/account/login");
                  },
                  "The service did not answer in time. Try again in a few minutes." },
                { "sent to another host",
                  [this]
                  {
                      // A 307 asks the client to repeat the same method and body at the new
                      // address, so following it would send the password to another host.
                      fixture->service.scriptNext (
                          brvn::standin::Reply::redirect (307, "http://127.0.0.2:9/api/account/login"),
                          "POST",
                          "/api/account/login");
                  },
                  "The service sent the request to another address, which Ondara does not follow. Try again later, "
                  "or contact "
                      + brvn::ServiceSettings::supportEmail() + " if the issue persists." },
                { "a reply past its cap",
                  [this]
                  {
                      // Starts from the current defaults, so only the body cap changes. The reply
                      // of 1 MiB is sixteen times the 64 KiB allowed.
                      auto limits = brvn::WebTransfer::getDefaultLimits();
                      limits.maxBodyBytes = 64 * 1024;
                      shorter.emplace (limits);
                      fixture->service.scriptNext (
                          brvn::standin::Reply::streamed (200, 1024 * 1024, 65536, 0, false, "application/json"),
                          "POST",
                          "/api/account/login");
                  },
                  "The service's answer was larger than expected. Try again later, or contact "
                      + brvn::ServiceSettings::supportEmail() + " if the issue persists." },
                { "answered 500",
                  [this]
                  {
                      // The body's own message is not shown here, unlike the refusal with status
                      // 200 above: a server error gets a fixed text.
                      fixture->service.scriptNext (
                          brvn::standin::Reply::json (500, R"({"message":"down"})"), "POST", "/api/account/login");
                  },
                  "The service had a problem; try again later." },
                { "a page answered 200",
                  [this]
                  {
                      // A success status with HTML in place of JSON must not pass as a sign-in.
                      fixture->service.scriptNext (
                          brvn::standin::Reply::text (
                              200, "<html><body>Sign in to the Wi-Fi</body></html>", "text/html"),
                          "POST",
                          "/api/account/login");
                  },
                  "The service's answer could not be read. Try again later, or contact "
                      + brvn::ServiceSettings::supportEmail() + " if the issue persists." },
            };

            for (auto& c : cases)
            {
                // Gives the refusal an old user and token to erase; with an empty file the checks
                // below would prove nothing.
                fixture->writeSession (demo.id, "old-token");
                {
                    auto s = session();
                    // Keeps the new page from checking the stored session by itself, which would
                    // add a request of its own to the journal.
                    s.setSessionPersistence (false);
                    s.write();
                }
                FakeMainComponent main;
                Page page (main);
                // Likewise makes the clearing of the active user visible.
                brvn::User previous;
                previous.userId = "someone";
                brvn::SessionManager::setActiveUser (previous);

                c.arrange();
                // The toggle is on, yet ShouldPersist is expected to be "false" below: a refused
                // sign-in must not store the choice.
                expect (signIn (page.container, demo.email, "wrong", true), c.what);
                expect (pumpUntil ([] { return ! openAlerts().isEmpty(); }), c.what);

                // Joining the titles also checks the count, since a second alert would add a "|"
                // and another title.
                expectEquals (
                    openAlertTitles().joinIntoString ("|"), juce::String ("A problem occurred during login"), c.what);
                expectEquals (newestAlertMessage(), c.expectedMessage, c.what);
                // Restores the usual limits before the next case; does nothing where none were
                // set.
                shorter.reset();
                expectEquals (main.logins, 0, c.what);

                const auto stored = session();
                expectEquals (stored.getUserId(), juce::String(), c.what);
                expectEquals (stored.getSessionToken(), juce::String(), c.what);
                expectEquals (
                    UserSession::getChildText (*stored.session, "ShouldPersist"), juce::String ("false"), c.what);
                expectEquals (brvn::SessionManager::getActiveUser().userId, juce::String(), c.what);
                // Unlike an accepted sign-in, a refused one empties the e-mail as well.
                expect (page.container.getForm().emailEditor.isEmpty()
                            && page.container.getForm().passwordEditor.isEmpty(),
                        c.what);
            }
        }

        beginTest ("a stored session is checked at start only for the exact text \"true\", and stays stored");
        {
            for (const auto* flag : { "True", "TRUE", "" })
            {
                fixture->writeSession (demo.id, "whatever");
                {
                    UserSession s (fixture->sessionFile(), fixture->store);
                    // Written as raw text, because setSessionPersistence takes a bool and can't
                    // produce these spellings.
                    UserSession::setChildText (*s.session, "ShouldPersist", flag);
                    s.write();
                }
                // Taken before the page exists, because a check would start with the page.
                const auto before = fixture->service.journal().size();
                FakeMainComponent main;
                Page page (main);
                // A request that must not happen can't be waited for, so the page gets a fixed
                // time in which it could have sent one.
                pumpFor (200);
                expectEquals ((int) fixture->service.journal().size(), (int) before, flag);
                expect (! page.container.isResumingStoredSession());
            }

            // Stores a session the service knows, so that the check can be accepted.
            fixture->signInDemoAccount();
            {
                auto s = session();
                s.setSessionPersistence (true);
                s.write();
            }
            FakeMainComponent main;
            Page page (main);
            // Set against the stored flag on purpose: the accepted check must leave "true" in the
            // file and not copy the toggle.
            page.container.getForm().staySignedInToggle.setToggleState (false, juce::dontSendNotification);
            expect (pumpUntil ([&] { return main.logins == 1; }));
            expect (lastRequestTo ("/api/account/check").has_value());
            expectEquals (UserSession::getChildText (*session().session, "ShouldPersist"), juce::String ("true"));
        }

        beginTest ("Return starts the sign-in from either field or the form; Return with a modifier is not taken");
        {
            {
                // The test before leaves a session marked to persist; without this the page would
                // resume it and add a login to the count.
                auto s = session();
                s.setSessionPersistence (false);
                s.write();
            }
            FakeMainComponent main;
            Page page (main);
            auto& form = page.container.getForm();
            // False means the form did not take the key, so JUCE can offer it to the parent
            // components.
            expect (
                ! form.keyPressed (juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier, 0)));
            expect (
                ! form.keyPressed (juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::commandModifier, 0)));
            expect (! form.keyPressed (juce::KeyPress ('a')));

            int logins = 0;

            // Way 0 presses the key on the form, 1 reports Return from the e-mail field and 2 from
            // the password field. The fields are refilled each time, because an accepted sign-in
            // empties the password.
            for (int way = 0; way < 3; ++way)
            {
                form.emailEditor.setText (demo.email);
                form.passwordEditor.setText (demo.password);
                const auto before = fixture->service.journal().size();

                if (way == 0)
                    expect (form.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
                else
                    page.container.textEditorReturnKeyPressed (way == 1 ? (juce::TextEditor&) form.emailEditor
                                                                        : form.passwordEditor);

                expect (pumpUntil ([&] { return main.logins == logins + 1; }), "way " + juce::String (way));
                ++logins;
                expect (fixture->service.journal().size() > before,
                        "way " + juce::String (way) + " " + juce::String ((int) before) + " logins "
                            + juce::String (main.logins));
            }
        }

        // The theme is local to this method, so JUCE has to let go of it before it is destroyed.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        // The active user is shared by the whole program and would otherwise be seen by tests that
        // run later.
        brvn::SessionManager::clearActiveUser();
        // Ends the fixture with the run; as a member of a static object it would otherwise live
        // until the program exits.
        fixture.reset();
    }

    // Null outside runTest, so signIn, lastRequestTo and session may be called only while it runs.
    std::unique_ptr<WebTestFixture> fixture;
};

// Constructing the object adds it to JUCE's list of unit tests, which is how a runner finds it;
// nothing refers to it by name.
static LoginContainerTest loginContainerTest;
} // namespace ondara::testing
