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
            const std::pair<const char*, std::optional<Reply>> outcomes[] = {
                { "signed out", std::nullopt },
                { "server error", Reply::json (500, "{}") },
                { "no connection", Reply::dropped() },
                // The answer is not read: signing out never waits on the service.
                { "an answer that cannot be read", Reply::text (200, "<html>OK</html>", "text/html") },
            };

            for (const auto& [label, reply] : outcomes)
            {
                brvn::pluginTests::EditorFixture fixture;
                brvn::pluginTests::StandInFixture cloud;
                const auto token = cloud.signIn ("demo@mirola.test");
                fixture.storeLogin ("demo@mirola.test", token);
                fixture.open();
                expect (static_cast<bool> (fixture.root()[PluginStateIds::isLoggedIn]), label);

                auto& menu = fixture.childAs<MenuComponent> (ids::menu);
                menu.setTopLeftPosition (0, 0);
                menu.setVisible (true);
                expect (menu.signOutButton.isVisible() && ! menu.signInButton.isVisible(), label);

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

                if (! reply)
                    expectEquals (cloud.service.getState ("corvina.session.demo@mirola.test"),
                                  std::string(),
                                  "the service ended the session");
            }
        }
    }
};

static MenuComponentStandInTest menuComponentStandInTest;
