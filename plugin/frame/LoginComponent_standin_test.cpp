#include "testing/EditorTestFixture.h"
#include "web/testing/PluginStandInFixture.h"

namespace
{
namespace ids = navigation::ids;
using brvn::standin::Reply;

/** The editor on the credit list with the sign-in screen shown, and the stand-in service. */
struct SignIn : brvn::pluginTests::EditorFixture
{
    SignIn()
    {
        open();
        screen().setVisible (true);
        brvn::widgetTests::pump (100);
    }

    LoginComponent& screen() { return childAs<LoginComponent> (ids::login); }

    void fill (const juce::String& email, const juce::String& password)
    {
        type (screen().emailField, email);
        type (screen().passwordField, password);
    }

    bool bubbleShows (const juce::String& text)
    {
        return brvn::testing::pumpUntil ([&] { return screen().bubbles.getShownTexts().contains (text); }, 5000);
    }

    bool loggedIn() { return static_cast<bool> (root()[PluginStateIds::isLoggedIn]); }

    brvn::pluginTests::StandInFixture cloud;
};
} // namespace

class LoginComponentStandInTest final : public juce::UnitTest
{
public:
    LoginComponentStandInTest() : juce::UnitTest ("Plug-in sign-in screen", "corvina") {}

    void runTest() override
    {
        beginTest ("a sign-in with typed address and password stores the login and leaves the screen");
        {
            SignIn fixture;
            auto& screen = fixture.screen();
            expect (! screen.signInButton.isEnabled());
            fixture.fill ("demo@mirola.test", "demo-password");
            expect (screen.signInButton.isEnabled());

            fixture.click (screen.signInButton);
            expect (brvn::testing::pumpUntil ([&] { return ! screen.isVisible(); }));
            expect (fixture.requestWindowsClosed());

            const auto request = fixture.cloud.service.lastRequest();
            expect (request.has_value() && request->method == "POST"
                    && request->path == "/api/account/corvina/token/request");
            expectEquals (
                juce::String (request->body),
                juce::String (
                    R"({"email": "demo@mirola.test", "password": "ZGVtby1wYXNzd29yZA==", "is_kiosk": true})"));

            brvn::testing::pumpFor (50);
            const auto stored = brvn::SessionPersistenceFile (brvn::corvina::productName).getUserData();
            expectEquals (stored.email, juce::String ("demo@mirola.test"));
            expectEquals (fixture.store.getStoredAccount(), juce::String ("demo@mirola.test"));
            expectEquals (stored.token,
                          juce::String (fixture.cloud.service.getState ("corvina.session.demo@mirola.test")));
            expect (! fixture.folder.getChildFile ("Mirola/CorvinaPlus/session.brv")
                          .loadFileAsString()
                          .contains (stored.token),
                    "the token is not in the file");
            expect (fixture.loggedIn());
            expect (fixture.childAs<MenuComponent> (ids::menu).signOutButton.isVisible());
            expectEquals (fixture.root()[PluginStateIds::currentComponent].toString(), ids::creditScreen);
            expectEquals (fixture.visibleChildren().joinIntoString (","), ids::creditScreen);
        }

        beginTest ("a refused sign-in forgets the stored login; no connection says so");
        {
            SignIn fixture;
            fixture.storeLogin ("old@mirola.test", "old-token");
            fixture.root().setProperty (PluginStateIds::isLoggedIn, true, nullptr);
            fixture.fill ("demo@mirola.test", "wrong-password");

            fixture.click (fixture.screen().signInButton);
            expect (fixture.bubbleShows ("No account found using that username and password."));
            expect (! fixture.hasStoredLogin());
            expect (fixture.store.getStoredAccount().isEmpty());
            expect (! fixture.loggedIn());
            expect (fixture.screen().isVisible());
            expectEquals (fixture.screen().emailField.getText(), juce::String ("demo@mirola.test"));

            expect (fixture.requestWindowsClosed());
            fixture.cloud.service.scriptNext (Reply::dropped());
            fixture.click (fixture.screen().signInButton);
            expect (fixture.bubbleShows ("Make sure the Internet connection is active, and try again."));

            // A redirect to another host and a service that does not answer in time say so.
            const std::pair<Reply, juce::String> failures[] = {
                { []
                  {
                      auto reply = Reply::json (302, "{}");
                      reply.headers["Location"] = "http://127.0.0.2:9/elsewhere";
                      return reply;
                  }(),
                  "The service sent the request to another address, which CorvinaPlus does not follow.\nTry again later, or contact "
                      + brvn::ServiceSettings::supportEmail() + " if the issue persists." },
                { Reply::delayed (6000, Reply::json (200, R"({"email": "x@y.test", "token": "t"})")),
                  "The service did not answer in time.\nTry again in a few minutes." },
            };

            for (auto& [reply, text] : failures)
            {
                expect (fixture.requestWindowsClosed());
                fixture.cloud.service.scriptNext (reply);
                fixture.click (fixture.screen().signInButton);
                expect (fixture.bubbleShows (text), text);
            }
        }

        beginTest ("a sign-in that cannot connect names a refused service address and why, never its password");
        {
            SignIn fixture;
            fixture.fill ("demo@mirola.test", "demo-password");
            const juce::String advice ("Make sure the Internet connection is active, and try again.");
            const auto builtIn = brvn::ServiceSettings::getDefault (brvn::ServiceSettings::Address::webRoot);

            for (const auto& [given, shown, why] : std::initializer_list<std::array<const char*, 3>> {
                     { "ftp://files.example.com/", "ftp://files.example.com/", "the scheme \"ftp\" is not https" },
                     { "http://www.example.com/", "http://www.example.com/", "only for this computer" },
                     { "https://me:secret@www.example.com/", "https://www.example.com/", "user name or password" } })
            {
                const brvn::testing::ScopedEnvironmentVariable address ("MIROLA_URL", given);
                expect (fixture.requestWindowsClosed());
                fixture.cloud.service.scriptNext (Reply::dropped());
                fixture.click (fixture.screen().signInButton);
                // The bubble of the click before may still show beside it.
                const auto refusal = [&]
                {
                    for (const auto& shownText : fixture.screen().bubbles.getShownTexts())
                        if (shownText.startsWith ("The service address"))
                            return shownText;

                    return juce::String();
                };
                expect (brvn::testing::pumpUntil ([&] { return refusal().isNotEmpty(); }), given);

                const auto text = refusal();
                fixture.screenshot ("sign-in-refused-address");
                expect (text.startsWith (juce::String ("The service address \"") + shown
                                         + "\" of the environment variable MIROLA_URL was refused: "),
                        text);
                expect (text.contains (why), text);
                expect (text.endsWith (". CorvinaPlus used its built-in " + builtIn + " instead.\n" + advice), text);
                expect (! text.contains ("secret"), text);

                // Only a failed connection is put down to the address: this bubble says no more.
                expect (fixture.requestWindowsClosed());
                fixture.cloud.service.scriptNext (Reply::json (500, "{}"));
                fixture.click (fixture.screen().signInButton);
                expect (fixture.bubbleShows ("The service had a problem; try again later."), given);
            }
        }

        beginTest ("a short password, a bad address or both are told at once and send nothing");
        {
            struct Case
            {
                const char* email;
                const char* password;
                juce::StringArray bubbles;
            };

            const Case cases[] = {
                { "demo@mirola.test", "12345", { "Incorrect Password" } },
                { "not-an-address", "demo-password", { "Incorrect Email" } },
                { "not-an-address", "12345", { "Incorrect Password", "Incorrect Email" } },
            };

            for (const auto& c : cases)
            {
                SignIn fixture;
                fixture.fill (c.email, c.password);
                fixture.click (fixture.screen().signInButton);
                brvn::testing::pumpFor (100);
                expectEquals (fixture.screen().bubbles.getShownTexts().joinIntoString ("|"),
                              c.bubbles.joinIntoString ("|"),
                              c.email);
                expect (fixture.cloud.service.journal().empty(), "no request");
            }

            // Six characters are enough.
            SignIn fixture;
            fixture.cloud.service.scriptNext (Reply::json (401, R"({"message": "Invalid credentials."})"));
            fixture.fill ("demo@mirola.test", "123456");
            fixture.click (fixture.screen().signInButton);
            expect (fixture.cloud.service.waitForRequests (1, 5000));
            expect (fixture.requestWindowsClosed());

            // Why it failed stays on show past the six seconds a bubble once had, until a click.
            expect (
                brvn::testing::pumpUntil ([&] { return ! fixture.screen().bubbles.getShownTexts().isEmpty(); }, 5000));
            const auto refusal = fixture.screen().bubbles.getShownTexts().joinIntoString ("|");
            brvn::testing::pumpFor (7000);
            expectEquals (fixture.screen().bubbles.getShownTexts().joinIntoString ("|"), refusal);
            fixture.click (fixture.screen().emailField);
            expect (
                brvn::testing::pumpUntil ([&] { return fixture.screen().bubbles.getShownTexts().isEmpty(); }, 3000));
        }

        beginTest ("a sign-in cancelled while the service is slow changes nothing and says nothing");
        {
            SignIn fixture;
            fixture.storeLogin ("demo@mirola.test", "kept-token");
            fixture.root().setProperty (PluginStateIds::isLoggedIn, true, nullptr);
            fixture.cloud.service.scriptNext (
                Reply::delayed (8000, Reply::json (200, R"({"email": "x@y.test", "token": "new"})")));
            fixture.cloud.setDefaultLimits ({ 2000, 30000 });
            fixture.fill ("demo@mirola.test", "demo-password");

            fixture.click (fixture.screen().signInButton);
            expect (fixture.cloud.service.waitForRequests (1, 5000));
            fixture.cancelRequestWindow();
            expect (fixture.requestWindowsClosed());
            brvn::testing::pumpFor (300);

            expect (fixture.screen().bubbles.getShownTexts().isEmpty());
            expect (fixture.screen().isVisible());
            expect (fixture.loggedIn());
            expectEquals (brvn::SessionPersistenceFile (brvn::corvina::productName).getUserData().token,
                          juce::String ("kept-token"));
        }

        beginTest ("Return in the password field signs in; CREATE ACCOUNT opens the page or gives its address");
        {
            SignIn fixture;
            fixture.fill ("demo@mirola.test", "demo-password");
            expect (fixture.window.pressKey (juce::KeyPress (juce::KeyPress::returnKey)));
            expect (brvn::testing::pumpUntil ([&] { return ! fixture.screen().isVisible(); }));
            expect (fixture.loggedIn());
            expect (fixture.requestWindowsClosed());

            fixture.screen().setVisible (true);
            juce::StringArray opened;
            fixture.screen().openWebPage = [&] (const juce::URL& page)
            {
                opened.add (page.toString (false));
                return opened.size() == 1;
            };

            fixture.click (fixture.screen().createAccountButton);
            expectEquals (opened.joinIntoString (","), brvn::urls::createAccountPage());
            expect (fixture.screen().bubbles.getShownTexts().isEmpty());

            fixture.click (fixture.screen().createAccountButton);
            expectEquals (fixture.screen().bubbles.getShownTexts().joinIntoString ("|"),
                          "No web browser could be opened.\nVisit " + brvn::urls::createAccountPage()
                              + " to create an account.");
        }
    }
};

static LoginComponentStandInTest loginComponentStandInTest;
