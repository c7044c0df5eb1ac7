/*
 * Runs the help page against a scripted local service, from the request to the words and buttons
 * the user sees. It first fetches the help address directly, then lets a page in a shown window
 * ask for it, then feeds fresh pages one bad answer after another, and last opens help in the
 * signed-in main window. The fixture and its service are shared by all the blocks, so requests add
 * up in one journal and the order of the blocks matters. A page asks as soon as it is showing, so
 * a reply must be scripted before the page is added to the window.
 */
#include "HelpContainer.h"
#include "ShellTestFixture.h"

#include <brvn_gui/testing/brvn_WidgetTestSupport.h>

namespace ondara::testing
{
/** The help page against the stand-in service: its help page is served and shown, and every
    answer that is not a help page is told in words, never shown as it came. */
class HelpContainerStandInTest final : public juce::UnitTest
{
public:
    HelpContainerStandInTest() : juce::UnitTest ("Help page under the stand-in", "ondara") {}

    void runTest() override
    {
        using brvn::standin::Reply;
        ShellTestFixture fixture;
        auto& service = fixture.service;

        beginTest ("the stand-in serves a help page about the program at the address the page asks for");
        {
            juce::URL address (HelpContainer::getHelpAddress());
            int status = 0;
            juce::StringPairArray headers;
            // A failed connection gives a null stream, which is read as an empty page, so the
            // checks below fail instead of crashing. This fetch also enters the journal that a
            // later block counts.
            auto stream =
                address.createInputStream (juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inAddress)
                                               .withStatusCode (&status)
                                               .withResponseHeaders (&headers));
            const auto page = stream != nullptr ? stream->readEntireStreamAsString() : juce::String();

            expectEquals (status, 200);
            expect (headers["Content-Type"].startsWith ("text/html"), headers["Content-Type"]);
            expect (page.contains ("<title>Mirola Ondara Help</title>"));

            for (auto* section : { "Prepare Credits", "Indie Upload", "Cloud Projects", "Exports", "Settings" })
                expect (page.contains ("<h2>" + juce::String (section) + "</h2>"), section);

            expect (page.contains (str (brvn::standin::accounts::demoAccount().email)), "names the account to use");
            // Ties the served page to the rule the program uses: an empty result means status 200
            // and an HTML opening within the first 1024 characters.
            expect (HelpContainer::describeUnusableAnswer (status, page, brvn::WebTransfer::Failure::none).isEmpty());

            // The codes page that the identifier fields' "?" opens in the browser.
            juce::URL codes (brvn::urls::getCodesPage());
            auto codesStream = codes.createInputStream (
                juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inAddress).withStatusCode (&status));
            const auto codesPage = codesStream != nullptr ? codesStream->readEntireStreamAsString() : juce::String();
            expectEquals (status, 200);
            expect (codesPage.contains ("<dt>ISRC</dt>") && codesPage.contains ("<dt>GRid</dt>"));
        }

        brvn::LightTheme theme;
        juce::LookAndFeel::setDefaultLookAndFeel (&theme);
        // Shown before the page is added, because askIfShown does nothing while the page is not on
        // screen.
        brvn::widgetTests::TestWindow window (900, 600);
        window.show();

        // The page as the test runner has it: no web view, so its browser button. A failure is
        // the same with a web view: the view is made only once the answer is a help page.
        HelpContainer page (false);
        // This sends the request: joining a shown window calls parentHierarchyChanged, which finds
        // the state notAsked and asks.
        window.addAndMakeVisible (page);
        page.setBounds (window.getLocalBounds());

        beginTest ("shown, the page asks for the help page once and offers it");
        {
            // The answer arrives from a request thread and is taken up while messages are pumped,
            // so the state has to be waited for.
            expect (pumpUntil ([&] { return page.getState() == HelpContainer::State::shown; }, 5000));
            expect (page.openInBrowserButton.isVisible());
            expect (! page.messageLabel.isVisible() && ! page.tryAgainButton.isVisible());

            int asked = 0;
            for (const auto& request : service.journal())
                asked += request.method == "GET" && request.path == "/help" ? 1 : 0;

            // One request is the direct fetch in the first block, the other the page's own. A page
            // that asked again on a later change of visibility or parent would make it 3.
            expectEquals (asked, 2, "the check and the test's own fetch");
        }

        beginTest ("an answer that is not a help page is told in words, and Try Again asks again");
        {
            // One row for each reason describeUnusableAnswer can give: 404, 500 and above, status
            // 200 without HTML, any other status, and status 0 for no answer. The dropped
            // connection must stay last, since the retry below runs on the last row.
            const struct
            {
                const char* name;
                Reply reply;
                // A fragment to look for, not the whole message, which also carries the address,
                // the error number or contact details.
                const char* words;
            } answers[] = {
                { "the stand-in's reply for an unknown address",
                  Reply::json (404, R"({"message":"No such endpoint on the stand-in service: GET /help"})"),
                  "The service has no help page at " },
                { "a server error", Reply::text (503, "Service Unavailable"), "could not send the help page just now" },
                { "an answer of the interface", Reply::json (200, R"({"message":"ok"})"), "something other than" },
                { "a refusal", Reply::json (403, R"({"detail":"forbidden"})"), "refused to send the help page" },
                { "no answer at all", Reply::dropped(), "Make sure the Internet connection is active" },
            };

            // The page that succeeded leaves the window, so that the failing one is alone in it
            // and in the picture saved below.
            window.removeChildComponent (&page);

            for (const auto& answer : answers)
            {
                service.scriptNext (answer.reply, "GET", "/help");
                // A new page for each row, as a page asks by itself only from the state notAsked.
                HelpContainer failing (false);
                window.addAndMakeVisible (failing);
                failing.setBounds (window.getLocalBounds());

                expect (pumpUntil ([&] { return failing.getState() == HelpContainer::State::unavailable; }, 5000),
                        answer.name);
                const auto text = failing.messageLabel.getText();
                expect (text.startsWith ("Help could not be loaded.\n"), text);
                expect (text.contains (answer.words), answer.name + juce::String (": ") + text);
                // The scripted JSON has braces, quotes and the word "endpoint", none of which the
                // page's own sentences use, so finding one means the reply leaked through.
                expect (! text.containsAnyOf ("{}\"") && ! text.contains ("endpoint"), "not the raw reply: " + text);
                expect (failing.messageLabel.isVisible() && failing.tryAgainButton.isShowing(), answer.name);
                expect (openAlerts().isEmpty(), "said on the page, not in a box");
                // The button starts out visible on a page without a web view. For a 503,
                // showUnavailable has to hide it; for the dropped connection the status is 0 and
                // it stays.
                expect (failing.openInBrowserButton.isVisible() == answer.reply.dropConnection,
                        "the browser offered only where no answer came: " + juce::String (answer.name));

                // Compares addresses, which works because the loop variable is a reference into
                // the array; with a copy no row would ever count as the last.
                if (&answer != &answers[std::size (answers) - 1])
                    continue;

                // Saved before the click, which replaces the failure text.
                saveWindowShot (window, "help-unavailable");

                // The service has its page again.
                brvn::widgetTests::clickInItsWindow (failing.tryAgainButton);
                // The scripted reply was used up by the first request, so the retry gets the real
                // page. Try Again calls ask directly and so works from the state unavailable.
                expect (pumpUntil ([&] { return failing.getState() == HelpContainer::State::shown; }, 5000));
                expect (! failing.messageLabel.isVisible() && ! failing.tryAgainButton.isVisible());
                expect (failing.openInBrowserButton.isShowing());
            }
        }

        // Cleared before the main window is built, so that the last block does not run under this
        // test's theme.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        window.removeFromDesktop();

        beginTest ("in the main window the help page takes the page area as it is, at the smallest size too");
        {
            SignedInMainWindow w (fixture);
            expect (w.signedIn);
            auto& help = *w.main.help;

            // The number merely selects a pass: 1 keeps the size the window opened with, 2 shrinks
            // it to the smallest its constrainer allows.
            for (const auto scale : { 1, 2 })
            {
                const auto* limits = w.window.getConstrainer();
                w.window.setSize (scale == 1 ? w.window.getWidth() : limits->getMinimumWidth(),
                                  scale == 1 ? w.window.getHeight() : limits->getMinimumHeight());
                w.main.perform (juce::ApplicationCommandTarget::InvocationInfo (MainCommandIds::showHelp));
                // On the second pass the state is already shown and the wait below ends at once,
                // so this is what gives the new size time to reach the page.
                pumpFor (100);

                expect (pumpUntil ([&] { return help.getState() == HelpContainer::State::shown; }, 5000));
                // Equal to the viewport's local bounds, the page sits at its origin and fills it
                // exactly, leaving nothing to scroll to.
                expect (help.getBounds() == w.main.contentViewport->getLocalBounds(),
                        "no scrolling under a web view: " + help.getBounds().toString());
                saveWindowShot (w.window, scale == 1 ? "help-first-size" : "help-smallest-size");
            }
        }
    }
};

static HelpContainerStandInTest helpContainerStandInTest;
} // namespace ondara::testing
