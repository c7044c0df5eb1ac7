#include "bridge/BridgeTestFixtures.h"
#include "testing/EditorTestFixture.h"
#include "web/testing/PluginStandInFixture.h"

#include "StandInAccounts.h"

namespace
{
namespace ids = navigation::ids;
using brvn::standin::Reply;
using brvn::standin::accounts::Account;

/** One host session: the plug-in's window on a full project, two accounts on the stand-in, and
    the screens reached through the menu as a user reaches them. */
struct HostSession : brvn::pluginTests::EditorFixture
{
    HostSession()
    {
        brvn::standin::accounts::addAccount (cloud.service, brvn::standin::accounts::secondAccount());
        pluginState::replaceContent (root(), bridgeFixtures::makeFullProject());
        root().setProperty (PluginStateIds::currentComponent, ids::creditScreen, nullptr);
        open();
    }

    MenuComponent& menu() { return childAs<MenuComponent> (ids::menu); }
    LoginComponent& login() { return childAs<LoginComponent> (ids::login); }
    ExportSendComponent& exportSend() { return childAs<ExportSendComponent> (ids::exportSend); }
    ExportSendPopupComponent& popup() { return exportSend().sendPopup; }

    void openMenu()
    {
        if (exportSend().isVisible())
            click (exportSend().menuButton);

        child (ids::menu).setTopLeftPosition (0, 0);
        child (ids::menu).setVisible (true);
        brvn::widgetTests::pump (50);
    }

    bool signIn (const Account& account)
    {
        openMenu();
        click (menu().signInButton);
        type (login().emailField, juce::String (account.email));
        type (login().passwordField, juce::String (account.password));
        click (login().signInButton);
        const auto in = brvn::testing::pumpUntil ([&] { return ! login().isVisible(); }, 8000);
        return requestWindowsClosed() && in && static_cast<bool> (root()[PluginStateIds::isLoggedIn]);
    }

    bool signOut()
    {
        openMenu();
        click (menu().signOutButton);
        const auto out = brvn::testing::pumpUntil ([&] { return menu().signInButton.isVisible(); }, 8000);
        return requestWindowsClosed() && out;
    }

    void openSendPopup()
    {
        openMenu();
        click (menu().exportSendButton);
        click (exportSend().sendButton);
        brvn::testing::pumpUntil ([this] { return popup().getY() == 397; }, 1000);
    }

    /** The sends of the journal: the sender's address and the recipient. */
    juce::StringArray sends() const
    {
        juce::StringArray found;

        for (const auto& request : cloud.service.journal())
            if (request.method == "POST" && juce::String (request.path).endsWith ("/corvina/send"))
                found.add (juce::String (request.header ("mirola-corvina-email")) + " to "
                           + juce::JSON::parse (juce::String (request.body))["receiving_email"].toString());

        return found;
    }

    brvn::pluginTests::StandInFixture cloud;
};
} // namespace

/** Two accounts signing in and out inside one host session: the second finds neither the first
    one's address and password on the sign-in screen nor the recipient they typed, and sends
    nothing for them, after LOG OUT and after the service refused the first one's login. */
class SignedInUserStandInTest final : public juce::UnitTest
{
public:
    SignedInUserStandInTest() : juce::UnitTest ("Plug-in at another user's sign-in", "corvina") {}

    void runTest() override
    {
        const auto first = brvn::standin::accounts::demoAccount();
        const auto second = brvn::standin::accounts::secondAccount();

        for (const auto refused : { false, true })
        {
            const juce::String how (refused ? "a refused login" : "LOG OUT");
            beginTest ("after " + how + ", the second user's sign-in screen and send pop-up are empty");

            HostSession session;
            expect (session.signIn (first), how + ": the first user signed in");

            // The first user types a recipient (and sends, when the service then refuses them).
            session.openSendPopup();
            session.type (session.popup().emailField, "agent@elsewhere.test");
            brvn::widgetTests::pump (50);
            expect (session.popup().sendButton.isEnabled(), how);
            session.cloud.service.clearJournal();

            if (refused)
            {
                session.cloud.service.setState ("corvina.session." + first.email, "");
                session.click (session.popup().sendButton);
                expect (brvn::testing::pumpUntil ([&] { return session.login().isVisible(); }, 8000), how);
                expect (session.requestWindowsClosed(), how);
                expect (! static_cast<bool> (session.root()[PluginStateIds::isLoggedIn]), how + ": signed out");
            }
            else
            {
                expect (session.signOut(), how + ": signed out");
                session.click (session.menu().signInButton);
                expect (session.login().isVisible(), how + ": the sign-in screen");
            }

            session.screenshot ("corvina_user_change_sign_in_" + juce::String (refused ? "refused" : "logout"));

            // What the first user sent (or tried to) is theirs: only what comes after counts.
            session.cloud.service.clearJournal();

            struct Field
            {
                const char* what;
                juce::TextEditor& field;
            };

            const Field fields[] = {
                { "the sign-in address", session.login().emailField },
                { "the sign-in password", session.login().passwordField },
                { "the send pop-up's recipient", session.popup().emailField },
            };

            for (const auto& f : fields)
                expectEquals (f.field.getText(), juce::String(), how + ": " + f.what);

            expect (! session.login().signInButton.isEnabled(), how + ": LOG IN waits for the new user's input");
            expect (! session.popup().sendButton.isEnabled(), how + ": SEND waits for a recipient");

            // The second user signs in and sends: only what they typed goes, under their login.
            if (session.login().isVisible())
                session.click (session.login().cancelButton);

            expect (session.signIn (second), how + ": the second user signed in");
            session.openSendPopup();
            expectEquals (session.popup().emailField.getText(), juce::String(), how + ": no recipient");
            session.click (session.popup().sendButton);
            brvn::testing::pumpFor (200);
            expectEquals (session.sends().joinIntoString ("; "), juce::String(), how + ": nothing sent");

            session.type (session.popup().emailField, juce::String (first.email));
            brvn::widgetTests::pump (50);
            session.click (session.popup().sendButton);
            expect (brvn::testing::pumpUntil (
                        [&] { return session.popup().bubbles.getShownTexts().contains ("Project sent"); }, 8000),
                    how + ": sent");
            expect (session.requestWindowsClosed(), how);
            expectEquals (session.sends().joinIntoString ("; "),
                          juce::String (second.email) + " to " + juce::String (first.email),
                          how + ": the second user's own send");
            session.screenshot ("corvina_user_change_second_sent_" + juce::String (refused ? "refused" : "logout"));
        }
    }
};

static SignedInUserStandInTest signedInUserStandInTest;
