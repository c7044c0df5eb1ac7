#include "StandInMalformed.h"
#include "bridge/BridgeTestFixtures.h"
#include "credits/CreditSubtree.h"
#include "frame/testing/EditorTestFixture.h"
#include "testing/PluginStandInFixture.h"

namespace
{
namespace ids = navigation::ids;
namespace stateIds = PluginStateIds;

/** What an unreadable answer must leave as it was: the whole state tree and the stored login. */
struct Snapshot
{
    // The tree is kept as XML text because a copied juce::ValueTree shares its data with the
    // original and would follow later changes. The login is read from the persistence file, not
    // from the editor.
    explicit Snapshot (brvn::pluginTests::EditorFixture& fixture)
        : tree (fixture.root().toXmlString()),
          login (brvn::SessionPersistenceFile (brvn::corvina::productName).getUserData())
    {
    }

    bool operator== (const Snapshot& other) const
    {
        // Comparing the text catches a changed property or child anywhere in the tree, without a
        // list of the ones to watch.
        return tree == other.tree && login.email == other.login.email && login.token == other.login.token;
    }

    juce::String tree;
    brvn::CorvinaUser login;
};

/** Clicks a control that starts nothing, so that the bubbles on show fade, and waits until
    they are gone: the next answer's bubble is then told apart from the last one's. */
bool dismissBubbles (brvn::pluginTests::EditorFixture& fixture, BubbleMessages& bubbles, juce::Component& neutral)
{
    fixture.click (neutral);
    return brvn::testing::pumpUntil ([&] { return bubbles.getShownTexts().isEmpty(); }, 3000);
}

/** Waits for the bubble an answer brings: true when it is the unreadable answer's text. */
bool showsUnreadable (BubbleMessages& bubbles)
{
    juce::String shown;
    // The result of the wait is not used: after ten seconds without a bubble, shown is still empty
    // and is compared as it is.
    brvn::testing::pumpUntil (
        [&]
        {
            // Joining keeps a second bubble from going unnoticed: two texts give "first|second",
            // which does not equal the one expected text.
            shown = bubbles.getShownTexts().joinIntoString ("|");
            return shown.isNotEmpty();
        },
        10000);
    return shown == brvn::requestTexts::unreadableReply();
}

/** Waits for the bubble an answer brings and gives its text. */
juce::String shownText (BubbleMessages& bubbles)
{
    // Unlike showsUnreadable, this hands the text back, so that expectEquals can print what was
    // shown. An empty string means that no bubble came in time.
    juce::String shown;
    brvn::testing::pumpUntil (
        [&]
        {
            shown = bubbles.getShownTexts().joinIntoString ("|");
            return shown.isNotEmpty();
        },
        10000);
    return shown;
}

/** Answered refusals that say nothing of the address and password, and the text each shows. */
std::vector<std::pair<brvn::standin::Reply, juce::String>> answeredRefusals (bool withPortalPage)
{
    using brvn::standin::Reply;
    // An empty object leaves the plug-in to choose the text by status: 500 gives serviceTrouble
    // and 429 gives refused. The 503 carries a message, and that message itself is expected.
    std::vector<std::pair<Reply, juce::String>> cases {
        { Reply::json (500, "{}"), brvn::requestTexts::serviceTrouble() },
        { Reply::json (503, R"({"message": "Down for maintenance."})"), "Down for maintenance." },
        { Reply::json (429, "{}"), brvn::requestTexts::refused() },
    };

    // Sign-in and send ask for this HTML page as well; the profile look-up leaves it out.
    if (withPortalPage)
        cases.push_back (
            { Reply::text (404, "<html><body>Not here</body></html>", "text/html"), brvn::requestTexts::refused() });

    return cases;
}

/** The refused replies of an endpoint, and the hostile ones, which cost a careless parser its
    stack, its time or its memory. */
std::vector<brvn::standin::malformed::Case> refusedReplies (const std::string& wellFormedObject)
{
    auto cases = brvn::standin::malformed::repliesFor (wellFormedObject);

    // Each hostile reply is moved into a Case under its own label, so the callers run both kinds
    // through one loop with the same checks.
    for (auto& hostile : brvn::standin::malformed::hostileReplies())
        cases.push_back ({ hostile.label, std::move (hostile.reply) });

    return cases;
}

/** What one answer may add to the process: the stand-in's text of it and the client's copy. */
constexpr juce::int64 memoryAllowance = (juce::int64) 100 * 1024 * 1024;
} // namespace

class UnreadableRepliesStandInTest final : public juce::UnitTest
{
public:
    UnreadableRepliesStandInTest() : juce::UnitTest ("Plug-in unreadable replies", "corvina") {}

    void runTest() override
    {
        // Serves twice: as the good object handed to refusedReplies, and as the answer that signs
        // in at the end. Its token differs from "old-token", so the last check can tell that the
        // login was replaced.
        const std::string signInReply = R"({"email": "demo@mirola.test", "token": "tok-new"})";
        // The adjacent literals join into one JSON object. Its legal_name is the text the name
        // label must show once the look-up succeeds.
        const std::string profileReply = R"({"legal_name": "Pat Lee", "country": "US", "aliases": ["P"],)"
                                         R"( "isni": "0000000121032683", "ipi_cae": "00052210040",)"
                                         R"( "class": "person"})";

        beginTest ("sign-in: a 200 that is not a login, or costs a parse without bound, changes nothing and says so");
        {
            brvn::pluginTests::EditorFixture fixture;
            brvn::pluginTests::StandInFixture cloud;
            // An existing login and a true flag give a bad answer something to damage; with
            // neither, an unwanted sign-out would leave the snapshot equal.
            fixture.storeLogin ("old@mirola.test", "old-token");
            fixture.root().setProperty (stateIds::isLoggedIn, true, nullptr);
            fixture.open();
            auto& screen = fixture.childAs<LoginComponent> (ids::login);
            // The screen is shown by hand, as the state already says that someone is logged in.
            screen.setVisible (true);
            fixture.type (screen.emailField, "demo@mirola.test");
            fixture.type (screen.passwordField, "demo-password");
            // Taken after opening and typing, so that whatever these change in the tree is not
            // blamed on an answer.
            const Snapshot before (fixture);

            for (const auto& c : refusedReplies (signInReply))
            {
                expect (dismissBubbles (fixture, screen.bubbles, screen.emailField));
                cloud.service.scriptNext (c.reply);
                // The watch and the baseline start after the reply is scripted and before the
                // click, and the watch stops once the bubble is up. The peak thus covers the
                // transfer and the parse, even if the memory is freed again by then.
                brvn::testing::PeakMemory memory;
                const auto residentBefore = brvn::testing::residentBytes();
                fixture.click (screen.signInButton);
                expect (showsUnreadable (screen.bubbles), c.label);
                const auto grown = memory.stop() - residentBefore;
                // Shifting right by 20 bits turns bytes into MiB: the allowance of 104857600 bytes
                // would print as 100.
                expect (grown < memoryAllowance,
                        juce::String (c.label) + ": memory grew by " + juce::String (grown >> 20) + " MiB");
                expect (fixture.requestWindowsClosed());
                // All rounds are held against the same first snapshot, so a small change left by
                // an earlier reply also shows up here.
                expect (Snapshot (fixture) == before, c.label);
                expect (screen.isVisible(), c.label);
            }

            // Replies whose cost lies around the parse (the headers, the values) end it as soon.
            for (const auto& c : brvn::standin::malformed::costlyReplies())
            {
                expect (dismissBubbles (fixture, screen.bubbles, screen.emailField));
                cloud.service.scriptNext (c.reply);
                const auto started = juce::Time::getMillisecondCounterHiRes();
                fixture.click (screen.signInButton);
                // Any text will do here, since these replies are judged by how soon they end and
                // by what they leave unchanged. The ten seconds of this wait are the limit.
                expect (brvn::testing::pumpUntil ([&] { return ! screen.bubbles.getShownTexts().isEmpty(); }, 10000),
                        c.label);
                const auto elapsed = juce::Time::getMillisecondCounterHiRes() - started;
                // The time is only logged; no check depends on the figure.
                logMessage (juce::String (c.label) + ": " + juce::String (elapsed, 0) + " ms");
                expect (fixture.requestWindowsClosed());
                expect (Snapshot (fixture) == before, c.label);
            }

            // A refusal is the wrong address or password only when the service says so (401).
            for (const auto& [reply, expected] : answeredRefusals (true))
            {
                expect (dismissBubbles (fixture, screen.bubbles, screen.emailField));
                cloud.service.scriptNext (reply);
                fixture.click (screen.signInButton);
                expectEquals (shownText (screen.bubbles), expected, juce::String (reply.status));
                expect (fixture.requestWindowsClosed());
            }

            expect (dismissBubbles (fixture, screen.bubbles, screen.emailField));
            // This round stands after all the snapshot comparisons because a 401 removes the
            // stored login, after which no snapshot would equal the first. The expected text is
            // the plug-in's wrongCredentials, whereas the 503 above expects the message of the
            // reply.
            cloud.service.scriptNext (brvn::standin::Reply::json (401, R"({"message": "Invalid credentials."})"));
            fixture.click (screen.signInButton);
            expectEquals (shownText (screen.bubbles), brvn::requestTexts::wrongCredentials);
            expect (fixture.requestWindowsClosed());
            expect (! fixture.hasStoredLogin(), "the refusal forgot the stored login");

            // The same answer, well formed, signs in. No login is stored again first: an editor
            // takes a login another one stored as that person's sign-in and clears the address
            // and password typed here, so a click after it would find no one to sign in. The
            // watch looks twice a second: it has looked by the click.
            brvn::testing::pumpFor (700);
            cloud.service.scriptNext (brvn::standin::Reply::json (200, signInReply));
            fixture.click (screen.signInButton);
            // A bound for a loaded machine, not a figure.
            expect (brvn::testing::pumpUntil ([&] { return ! screen.isVisible(); }, 15000));
            expect (fixture.requestWindowsClosed());
            // A new file object reads the login back, so the token is seen to have reached the
            // store and not just the screen.
            expectEquals (brvn::SessionPersistenceFile (brvn::corvina::productName).getUserData().token,
                          juce::String ("tok-new"));
        }

        beginTest ("profile look-up: a 200 that is not a profile, or a hostile one, shows no card and changes nothing");
        {
            brvn::pluginTests::EditorFixture fixture;
            brvn::pluginTests::StandInFixture cloud;
            fixture.storeLogin ("demo@mirola.test", juce::String (cloud.signIn()));
            fixture.open();
            // The search screen is reached through the credit screen, with a new credit added to
            // the tree first.
            creditSubtree::addNewCredit (fixture.root());
            fixture.childAs<QXBaseComponent> (ids::creditScreen).navigateToNextComponent (ids::addCreditSearch);
            brvn::widgetTests::pump (100);
            auto& widget = fixture.childAs<AddCreditScreenSearchComponent> (ids::addCreditSearch).searchWidget;
            fixture.type (widget.emailField, "pat@b.test");
            // Adding the credit and navigating come before this point, so their changes to the
            // tree are part of the reference.
            const Snapshot before (fixture);

            const auto lookUp = [&]
            {
                // A key press goes to the component that has the focus, so the field is focused
                // anew before each Return.
                fixture.window.focus (widget.emailField);
                fixture.window.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
            };

            for (const auto& c : refusedReplies (profileReply))
            {
                expect (dismissBubbles (fixture, widget.bubbles, widget.emailField));
                cloud.service.scriptNext (c.reply);
                brvn::testing::PeakMemory memory;
                const auto residentBefore = brvn::testing::residentBytes();
                lookUp();
                expect (showsUnreadable (widget.bubbles), c.label);
                const auto grown = memory.stop() - residentBefore;
                expect (grown < memoryAllowance,
                        juce::String (c.label) + ": memory grew by " + juce::String (grown >> 20) + " MiB");
                expect (fixture.requestWindowsClosed());
                expect (! widget.isProfileCardShown(), c.label);
                // The label is checked apart from the card, since a hidden card could still hold a
                // name taken from a bad reply.
                expect (widget.nameLabel.getText().isEmpty(), c.label);
                expect (Snapshot (fixture) == before, c.label);
            }

            for (const auto& [reply, expected] : answeredRefusals (false))
            {
                expect (dismissBubbles (fixture, widget.bubbles, widget.emailField));
                cloud.service.scriptNext (reply);
                lookUp();
                expectEquals (shownText (widget.bubbles), expected, juce::String (reply.status));
                expect (fixture.requestWindowsClosed());
                expect (! widget.isProfileCardShown());
            }

            // Success is told by the card and not by a bubble, so no bubble has to be faded or
            // awaited in this round.
            cloud.service.scriptNext (brvn::standin::Reply::json (200, profileReply));
            lookUp();
            expect (fixture.requestWindowsClosed());
            brvn::widgetTests::pump (100);
            expect (widget.isProfileCardShown());
            expectEquals (widget.nameLabel.getText(), juce::String ("Pat Lee"));
        }

        beginTest ("send: a 200 that is no confirmation leaves the send state as it was");
        {
            brvn::pluginTests::EditorFixture fixture;
            brvn::pluginTests::StandInFixture cloud;
            fixture.storeLogin ("demo@mirola.test", cloud.signIn ("demo@mirola.test"));
            pluginState::replaceContent (fixture.root(), bridgeFixtures::makeFullProject());
            // These properties are set after the project's content is replaced, so they hold
            // whatever that content brings.
            fixture.root().setProperty (stateIds::currentComponent, ids::creditScreen, nullptr);
            fixture.root().setProperty (stateIds::hasBeenSent, true, nullptr);
            // Together with hasBeenSent this describes a project edited since it was last sent.
            // Taking a bad answer for a confirmation would clear this flag, as the real send at
            // the end does, and the snapshot would differ.
            fixture.root().setProperty (stateIds::updatedSinceLastSend, true, nullptr);
            fixture.open();
            // The menu is placed and shown directly, without going through the control that opens
            // it.
            fixture.child (ids::menu).setTopLeftPosition (0, 0);
            fixture.child (ids::menu).setVisible (true);
            fixture.click (fixture.childAs<MenuComponent> (ids::menu).exportSendButton);
            auto& screen = fixture.childAs<ExportSendComponent> (ids::exportSend);
            fixture.click (screen.sendButton);
            auto& popup = screen.sendPopup;
            // Waits up to a second for the popup's top edge to reach y = 397, its place at rest,
            // before anything in it is typed into or clicked.
            brvn::testing::pumpUntil ([&] { return popup.getY() == 397; }, 1000);
            fixture.type (popup.emailField, "demo@mirola.test");
            const Snapshot before (fixture);

            // The plug-in reads no member of the confirmation: only its form is checked.
            for (const auto& c : brvn::standin::malformed::repliesFor ("{}"))
            {
                expect (dismissBubbles (fixture, popup.bubbles, popup.emailField));
                cloud.service.scriptNext (c.reply);
                fixture.click (popup.sendButton);
                expect (showsUnreadable (popup.bubbles), c.label);
                expect (fixture.requestWindowsClosed());
                expect (Snapshot (fixture) == before, c.label);
            }

            for (const auto& [reply, expected] : answeredRefusals (true))
            {
                expect (dismissBubbles (fixture, popup.bubbles, popup.emailField));
                cloud.service.scriptNext (reply);
                fixture.click (popup.sendButton);
                expectEquals (shownText (popup.bubbles), expected, juce::String (reply.status));
                expect (fixture.requestWindowsClosed());
            }

            expect (dismissBubbles (fixture, popup.bubbles, popup.emailField));
            fixture.click (popup.sendButton);
            expect (brvn::testing::pumpUntil (
                [&] { return popup.bubbles.getShownTexts().contains (brvn::requestTexts::projectSent); }, 5000));
            expect (fixture.requestWindowsClosed());
            // The flag was true in every snapshot, so finding it false shows that a confirmation
            // does change it and that the comparisons above could have failed.
            expect (! static_cast<bool> (fixture.root()[stateIds::updatedSinceLastSend]));
        }
    }
};

// Constructing the object enters it in JUCE's list of tests, so a runner finds it without naming
// the class. It has to live as long as that list is used.
static UnreadableRepliesStandInTest unreadableRepliesStandInTest;
