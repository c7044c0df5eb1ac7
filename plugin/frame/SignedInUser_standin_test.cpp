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
    explicit HostSession (bool openNow = true)
    {
        brvn::standin::accounts::addAccount (cloud.service, brvn::standin::accounts::secondAccount());
        pluginState::replaceContent (root(), bridgeFixtures::makeFullProject());
        root().setProperty (PluginStateIds::currentComponent, ids::creditScreen, nullptr);

        if (openNow)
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

/** Two instances of the plug-in on two tracks of one host share the one stored login: a sign-in
    or sign-out through either is what both show, the recipient typed in the other is dropped
    with the user who typed it, and a send goes out only under the user its window shows, also
    when the login changed behind the process's back (a host running each instance in a process
    of its own). */
class TwoInstancesSignInTest final : public juce::UnitTest
{
public:
    TwoInstancesSignInTest() : juce::UnitTest ("Plug-in instances sharing the stored sign-in", "corvina") {}

    void runTest() override
    {
        const auto first = brvn::standin::accounts::demoAccount();
        const auto second = brvn::standin::accounts::secondAccount();

        for (const auto changedThroughSecond : { true, false })
        {
            const juce::String how (changedThroughSecond ? "through the other track" : "through the same track");
            beginTest ("a change of user " + how + " reaches both tracks, and a send goes as the user shown");

            // The later fixture's login folder and service are the ones both instances use, as
            // in one host; the windows open once both are in place.
            HostSession track1 (false), track2 (false);
            track2.window.setTopLeftPosition (460, 0);
            track1.open();
            track2.open();
            auto& service = track2.cloud.service;
            auto& other = changedThroughSecond ? track2 : track1;

            expect (track1.signIn (first), how + ": the first user signed in on track 1");
            brvn::widgetTests::pump (50);
            expect (static_cast<bool> (track2.root()[PluginStateIds::isLoggedIn]), how + ": track 2 shows it");
            track2.openMenu();
            expect (track2.menu().signOutButton.isVisible() && ! track2.menu().signInButton.isVisible(),
                    how + ": track 2 offers LOG OUT");

            track1.openSendPopup();
            track1.type (track1.popup().emailField, "agent@elsewhere.test");
            brvn::widgetTests::pump (50);

            expect (other.signOut(), how + ": the first user signed out");
            expect (! static_cast<bool> (track1.root()[PluginStateIds::isLoggedIn])
                        && ! static_cast<bool> (track2.root()[PluginStateIds::isLoggedIn]),
                    how + ": both tracks show the sign-out");
            if (other.login().isVisible())
                other.click (other.login().cancelButton);
            expect (other.signIn (second), how + ": the second user signed in");
            brvn::widgetTests::pump (50);

            expect (static_cast<bool> (track1.root()[PluginStateIds::isLoggedIn]), how + ": track 1 shows a user");
            expectEquals (track1.popup().emailField.getText(), juce::String(), how + ": the first user's recipient");
            service.clearJournal();

            track1.openSendPopup();
            track1.type (track1.popup().emailField, juce::String (first.email));
            brvn::widgetTests::pump (50);
            track1.click (track1.popup().sendButton);
            expect (brvn::testing::pumpUntil (
                        [&] { return track1.popup().bubbles.getShownTexts().contains ("Project sent"); }, 8000),
                    how + ": sent");
            expect (track1.requestWindowsClosed(), how);
            expectEquals (track2.sends().joinIntoString ("; "),
                          juce::String (second.email) + " to " + juce::String (first.email),
                          how + ": sent as the user track 1 shows");

            // The login changes behind the process's back, and SEND is clicked before the
            // stored login is looked at again: nothing goes under the login of a user not shown.
            service.clearJournal();
            track1.type (track1.popup().emailField, "agent@elsewhere.test");
            brvn::widgetTests::pump (50);
            track1.storeLogin (first.email, "token-of-another-process");
            track1.click (track1.popup().sendButton);
            brvn::testing::pumpFor (300);
            expectEquals (track2.sends().joinIntoString ("; "), juce::String(), how + ": nothing sent");
            expectEquals (track1.popup().emailField.getText(), juce::String(), how + ": the recipient is dropped");
            track1.screenshot ("corvina_two_instances_changed_"
                               + juce::String (changedThroughSecond ? "other" : "same"));

            // A sign-out stored by another process reaches both tracks within a moment.
            brvn::SessionPersistenceFile (brvn::corvina::productName).clearUserData();
            expect (brvn::testing::pumpUntil (
                        [&]
                        {
                            return ! static_cast<bool> (track1.root()[PluginStateIds::isLoggedIn])
                                   && ! static_cast<bool> (track2.root()[PluginStateIds::isLoggedIn]);
                        },
                        3000),
                    how + ": a sign-out elsewhere reaches both tracks");
            track2.openMenu();
            expect (track2.menu().signInButton.isVisible(), how + ": track 2 offers LOG IN");
        }
    }
};

static TwoInstancesSignInTest twoInstancesSignInTest;
