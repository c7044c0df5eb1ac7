#include "testing/EditorTestFixture.h"
#include "web/testing/PluginStandInFixture.h"

namespace
{
namespace ids = navigation::ids;
using brvn::standin::Reply;
} // namespace

class MenuComponentStandInTest final : public juce::UnitTest
{
public:
    MenuComponentStandInTest() : juce::UnitTest ("Plug-in menu sign-out", "corvina") {}

    void runTest() override
    {
        beginTest ("LOG OUT sends the stored login and forgets it, whatever the service answers");
        {
            // An empty reply leaves the service to answer by itself; the other rows script a
            // single reply for the sign-out request.
            const std::pair<const char*, std::optional<Reply>> outcomes[] = {
                { "signed out", std::nullopt },
                { "server error", Reply::json (500, "{}") },
                { "no connection", Reply::dropped() },
                // The answer is not read: signing out never waits on the service.
                { "an answer that cannot be read", Reply::text (200, "<html>OK</html>", "text/html") },
            };

            for (const auto& [label, reply] : outcomes)
            {
                // Built anew for each row, so that no stored login, scripted reply or recorded
                // request of one outcome reaches the next.
                brvn::pluginTests::EditorFixture fixture;
                brvn::pluginTests::StandInFixture cloud;
                const auto token = cloud.signIn ("demo@mirola.test");
                // Has to come before open(): the check that follows expects isLoggedIn to be set
                // without any click.
                fixture.storeLogin ("demo@mirola.test", token);
                fixture.open();
                expect (static_cast<bool> (fixture.root()[PluginStateIds::isLoggedIn]), label);

                auto& menu = fixture.childAs<MenuComponent> (ids::menu);
                // Puts the menu in place directly, so there is no slide to wait for before its
                // buttons can be clicked.
                menu.setTopLeftPosition (0, 0);
                menu.setVisible (true);
                expect (menu.signOutButton.isVisible() && ! menu.signInButton.isVisible(), label);

                // Scripted only after signing in and opening, so that a request made by either
                // could not use the reply up.
                if (reply)
                    cloud.service.scriptNext (*reply);

                fixture.click (menu.signOutButton);
                expect (brvn::testing::pumpUntil ([&] { return menu.signInButton.isVisible(); }), label);
                expect (fixture.requestWindowsClosed());

                const auto request = cloud.service.lastRequest();
                expect (request.has_value() && request->method == "PUT"
                            && request->path == "/api/account/corvina/token/clear",
                        label);
                expectEquals (
                    juce::String (request->header ("mirola-corvina-email")), juce::String ("demo@mirola.test"), label);
                expectEquals (juce::String (request->header ("mirola-corvina-token")), juce::String (token), label);
                expect (! fixture.hasStoredLogin(), label);
                expect (fixture.store.getStoredAccount().isEmpty(), label);
                expect (! static_cast<bool> (fixture.root()[PluginStateIds::isLoggedIn]), label);
                expect (menu.isVisible() && ! menu.signOutButton.isVisible(), label);

                // Checked for the unscripted row alone, as the test expects nothing of the session
                // when the reply was scripted.
                if (! reply)
                    expectEquals (cloud.service.getState ("corvina.session.demo@mirola.test"),
                                  std::string(),
                                  "the service ended the session");
            }
        }

        beginTest ("one click of each item of the menu does its work once");
        {
            brvn::pluginTests::EditorFixture fixture;
            brvn::pluginTests::StandInFixture cloud;
            fixture.storeLogin ("demo@mirola.test", cloud.signIn ("demo@mirola.test"));
            fixture.open();
            auto& menu = fixture.childAs<MenuComponent> (ids::menu);
            auto& popup = menu.loadConfirmation;

            struct Item
            {
                const char* name;
                juce::Button* button;
                // How many file dialogs and service requests the click has to add, not running
                // totals.
                int dialogs, requests;
                std::function<bool()> done;
                // The button that leads back to the menu; null where the next row starts from what
                // this click left.
                juce::Button* back;
            };

            auto& exportSend = fixture.childAs<ExportSendComponent> (ids::exportSend);
            auto& login = fixture.childAs<LoginComponent> (ids::login);
            // The order matters: LOAD opens the pop-up whose NO is clicked next, LOG OUT brings up
            // the LOG IN button, and closing comes last because it moves the menu out of the
            // window. NO counts one dialog because it goes on to ask for the file to load.
            const Item items[] = {
                { "EXPORT / SEND",
                  &menu.exportSendButton,
                  0,
                  0,
                  [&] { return exportSend.isVisible(); },
                  &exportSend.menuButton },
                { "ABOUT",
                  &menu.aboutButton,
                  0,
                  0,
                  [&] { return menu.aboutComponent.isVisible(); },
                  &menu.aboutComponent.cancelButton },
                { "LOAD", &menu.loadButton, 0, 0, [&] { return popup.isVisible(); }, nullptr },
                { "LOAD's NO", &popup.noButton, 1, 0, [&] { return ! popup.isVisible(); }, nullptr },
                { "LOG OUT", &menu.signOutButton, 0, 1, [&] { return menu.signInButton.isVisible(); }, nullptr },
                { "LOG IN", &menu.signInButton, 0, 0, [&] { return login.isVisible(); }, &login.cancelButton },
                { "close", &menu.closeButton, 0, 0, [&] { return menu.getX() < 0; }, nullptr },
            };

            menu.setTopLeftPosition (0, 0);
            menu.setVisible (true);

            for (const auto& item : items)
            {
                // Both lists grow throughout the loop, so each item is judged by the difference
                // from here.
                const auto dialogsBefore = fixture.dialogs.requests.size();
                const auto requestsBefore = cloud.service.journal().size();
                expect (item.button->isShowing(), item.name);
                fixture.click (*item.button);
                expect (brvn::testing::pumpUntil (item.done, 3000), item.name);
                expect (fixture.requestWindowsClosed(), item.name);
                // Keeps the message loop running for 300 ms after the item is done, so that a
                // second dialog or request from the same click would still be counted.
                brvn::testing::pumpFor (300);

                expectEquals (fixture.dialogs.requests.size() - dialogsBefore,
                              item.dialogs,
                              juce::String (item.name) + ": dialogs");
                expectEquals ((int) (cloud.service.journal().size() - requestsBefore),
                              item.requests,
                              juce::String (item.name) + ": requests");

                if (item.back != nullptr)
                    fixture.click (*item.back);
            }
        }
    }
};

// Constructing a juce::UnitTest adds it to the list of all tests, so this object is what makes the
// test run.
static MenuComponentStandInTest menuComponentStandInTest;
