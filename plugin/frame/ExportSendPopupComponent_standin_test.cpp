/*
 * Drives the send pop-up through the real editor against a test service that answers its requests.
 * Send builds the whole scene: login, full project, menu, export screen and the pop-up slid in;
 * each test then types an address, clicks, and pumps the message loop until a bubble or the login
 * screen appears. What was sent is read from the service's record of requests, and what was kept
 * from the root of the state tree. The order matters in most tests, because the wait for a bubble
 * is also the wait for the reply.
 */
#include "bridge/BridgeTestFixtures.h"
#include "testing/EditorTestFixture.h"
#include "web/testing/PluginStandInFixture.h"

namespace
{
namespace ids = navigation::ids;
using brvn::standin::Reply;

/** Records the order of writes of the two send properties on the root. */
struct SendWrites final : juce::ValueTree::Listener
{
    // JUCE registers a listener on this one ValueTree object, not on the data it shares with its
    // copies, so the same object must be used to remove it.
    explicit SendWrites (juce::ValueTree& t) : tree (t) { tree.addListener (this); }
    ~SendWrites() override { tree.removeListener (this); }

    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override
    {
        // A listener on the root also hears changes in its descendants; the comparison with tree
        // keeps those out. A true value is recorded as "hasBeenSent=1".
        if (node == tree
            && (property == PluginStateIds::hasBeenSent || property == PluginStateIds::updatedSinceLastSend))
            writes.add (property.toString() + "=" + node[property].toString());
    }

    juce::ValueTree& tree;
    juce::StringArray writes;
};

/** The export and send screen over the menu on a full project, the send pop-up slid in, and
    the stand-in service. */
struct Send : brvn::pluginTests::EditorFixture
{
    // The login, the project and the current screen are in place before open(), so the editor
    // starts with them.
    explicit Send (bool signedIn)
    {
        if (signedIn)
            storeLogin ("demo@mirola.test", cloud.signIn ("demo@mirola.test"));

        pluginState::replaceContent (root(), bridgeFixtures::makeFullProject());
        root().setProperty (PluginStateIds::currentComponent, ids::creditScreen, nullptr);
        open();
        // The menu is placed and shown directly, so that its export button can be clicked.
        child (ids::menu).setTopLeftPosition (0, 0);
        child (ids::menu).setVisible (true);
        click (childAs<MenuComponent> (ids::menu).exportSendButton);
        click (screen().sendButton);
        // The pop-up slides in by animation, so the loop is pumped until its top edge reaches 397,
        // for one second at most.
        brvn::testing::pumpUntil ([this] { return popup().getY() == 397; }, 1000);
    }

    ExportSendComponent& screen() { return childAs<ExportSendComponent> (ids::exportSend); }
    ExportSendPopupComponent& popup() { return screen().sendPopup; }

    // TextEditor reports a change through a posted message. The 50 ms of pumping let onTextChange
    // enable the button before it is clicked.
    void sendTo (const juce::String& address)
    {
        type (popup().emailField, address);
        brvn::widgetTests::pump (50);
        click (popup().sendButton);
    }

    // Compares whole texts, not parts of them, and returns as soon as the bubble is up or after
    // five seconds.
    bool bubbleShows (const juce::String& text)
    {
        return brvn::testing::pumpUntil ([&] { return popup().bubbles.getShownTexts().contains (text); }, 5000);
    }

    brvn::pluginTests::StandInFixture cloud;
};
} // namespace

class ExportSendPopupStandInTest final : public juce::UnitTest
{
public:
    ExportSendPopupStandInTest() : juce::UnitTest ("Plug-in send pop-up", "corvina") {}

    void runTest() override
    {
        beginTest ("signed out, the pop-up slides in under the sign-in screen and stays open after a cancel");
        {
            Send fixture (false);
            expect (fixture.popup().getBounds() == juce::Rectangle<int> (38, 397, 375, 318));
            expectEquals (fixture.visibleChildren().joinIntoString (","),
                          ids::creditScreen + "," + ids::menu + "," + ids::exportSend + "," + ids::login);

            // Cancelling takes away only the login screen, the last entry in the list above; the
            // pop-up keeps its place.
            fixture.click (fixture.childAs<LoginComponent> (ids::login).cancelButton);
            expect (fixture.popup().isVisible() && fixture.popup().getY() == 397);
            expectEquals (fixture.visibleChildren().joinIntoString (","),
                          ids::creditScreen + "," + ids::menu + "," + ids::exportSend);
        }

        beginTest ("signed in, the project goes to the recipient and is marked as sent");
        {
            Send fixture (true);
            expect (! fixture.child (ids::login).isVisible());
            // Created after the fixture, so it misses the setup's writes and is destroyed, and
            // unregistered, while the root still exists.
            SendWrites writes (fixture.root());

            fixture.sendTo ("demo@mirola.test");
            // sendFinished() shows this bubble and writes both properties in the same call, so the
            // checks below need no wait of their own.
            expect (fixture.bubbleShows ("Project sent"));
            expect (fixture.requestWindowsClosed());

            const auto request = fixture.cloud.service.lastRequest();
            expect (request.has_value() && request->method == "POST" && request->path == "/api/corvina/send");
            // The header names the sender and the body the recipient; here both are the same
            // account.
            expectEquals (juce::String (request->header ("mirola-corvina-email")), juce::String ("demo@mirola.test"));

            const auto body = juce::JSON::parse (juce::String (request->body));
            juce::StringArray keys;
            for (const auto& property : body.getDynamicObject()->getProperties())
                keys.add (property.name.toString());
            // The properties keep the order in which they were parsed, so this fixes the order of
            // the keys as well as the absence of further ones.
            expectEquals (keys.joinIntoString (","),
                          juce::String ("receiving_email,title,artist_name,album_title,recording"));
            expectEquals (body["receiving_email"].toString(), juce::String ("demo@mirola.test"));
            expectEquals (body["title"].toString(), juce::String ("Night Drive"));
            expectEquals (body["artist_name"].toString(), juce::String ("The Vans"));
            // isString() is needed because a missing property would also turn into an empty text.
            expect (body["album_title"].isString() && body["album_title"].toString().isEmpty());
            expect (body["recording"].isString(), "the project travels as a JSON string");
            // The recording is JSON inside JSON: parsing the body yields a string, and parsing
            // that string yields the object.
            expect (juce::JSON::parse (body["recording"].toString()).isObject());

            // A ValueTree reports a write only if the value changes, so this shows two real
            // changes, with updatedSinceLastSend cleared last.
            expectEquals (writes.writes.joinIntoString (","), juce::String ("hasBeenSent=1,updatedSinceLastSend=0"));
            expect (static_cast<bool> (fixture.root()[PluginStateIds::hasBeenSent]));
            expect (! static_cast<bool> (fixture.root()[PluginStateIds::updatedSinceLastSend]));
            expectEquals (fixture.popup().emailField.getText(), juce::String ("demo@mirola.test"));
        }

        beginTest ("an unknown recipient, no connection and a malformed address are told; a refused login signs out");
        {
            Send fixture (true);
            // Starts as true, so that the reset after the failed send can be seen.
            fixture.root().setProperty (PluginStateIds::hasBeenSent, true, nullptr);

            fixture.sendTo ("nobody@b.test");
            expect (fixture.bubbleShows ("No user found with that email."));
            expect (! static_cast<bool> (fixture.root()[PluginStateIds::hasBeenSent]));
            expect (fixture.requestWindowsClosed());

            fixture.cloud.service.scriptNext (Reply::dropped());
            fixture.sendTo ("demo@mirola.test");
            expect (fixture.bubbleShows ("Make sure the Internet connection is active, and try again."));
            expect (fixture.requestWindowsClosed());

            // Counted just before the click, so that an equal count afterwards proves no request
            // went out. The text typed is not empty, so the button is enabled and send() itself
            // has to refuse it.
            const auto requestsBefore = fixture.cloud.service.journal().size();
            fixture.sendTo ("Not an email");
            expect (fixture.bubbleShows ("Not an email"));
            expectEquals (fixture.cloud.service.journal().size(), requestsBefore);

            // The service no longer knows the token: the login goes and the sign-in screen shows.
            fixture.cloud.service.setState ("corvina.session.demo@mirola.test", "");
            // The stored login is still there, so the check before launching passes and the
            // refusal comes from the service.
            fixture.sendTo ("demo@mirola.test");
            expect (brvn::testing::pumpUntil ([&] { return fixture.child (ids::login).isVisible(); }));
            expect (fixture.requestWindowsClosed());
            expect (! fixture.hasStoredLogin());
            expect (! static_cast<bool> (fixture.root()[PluginStateIds::isLoggedIn]));
            expect (fixture.popup().isVisible() && fixture.popup().getY() == 397, "the pop-up stays open under it");
            // sendFinished() returns after a refusal before it reaches the failure bubble.
            expect (! fixture.popup().bubbles.getShownTexts().contains (
                "No account found using that username and password."));
        }

        beginTest ("a cancelled send says nothing and keeps hasBeenSent; a stale isLoggedIn asks to sign in first");
        {
            Send fixture (true);
            fixture.root().setProperty (PluginStateIds::hasBeenSent, true, nullptr);
            // The reply is held back for eight seconds, so the cancel comes while the request is
            // still open.
            fixture.cloud.service.scriptNext (Reply::delayed (8000, Reply::json (200, "{}")));
            fixture.cloud.setDefaultLimits ({ 2000, 30000 });

            fixture.sendTo ("demo@mirola.test");
            // Waits until the service has the request, so that a request under way is cancelled
            // and not one yet to start.
            expect (fixture.cloud.service.waitForRequests (1, 5000));
            fixture.cancelRequestWindow();
            expect (fixture.requestWindowsClosed());
            // Gives a late bubble or write time to appear before its absence is checked.
            brvn::testing::pumpFor (300);
            expect (fixture.popup().bubbles.getShownTexts().isEmpty());
            expect (static_cast<bool> (fixture.root()[PluginStateIds::hasBeenSent]));

            // SEND clicked before the window has looked at the stored login again.
            brvn::SessionPersistenceFile (brvn::corvina::productName).clearUserData();
            const auto requestsBefore = fixture.cloud.service.journal().size();
            // The address is still in the field, so the button is enabled; the missing login is
            // found before anything is launched.
            fixture.click (fixture.popup().sendButton);
            expect (fixture.child (ids::login).isVisible());
            expectEquals (fixture.cloud.service.journal().size(), requestsBefore);
        }
    }
};

// The juce::UnitTest constructor adds the object to the list of tests, so this instance is all a
// runner needs to find it.
static ExportSendPopupStandInTest exportSendPopupStandInTest;
