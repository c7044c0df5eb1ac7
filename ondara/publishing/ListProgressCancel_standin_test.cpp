/*
 * Checks in a signed-in window that three lists, published entries, generated codes and cloud
 * projects, can be given up while their reply is still arriving. Each case first lets the list
 * load normally and reads the request's path from the service's journal. It then goes round twice,
 * once for Cancel and once for Escape: leave the page, script the slow reply for that path, return
 * to the page, and let cancel() end the window. The order matters, because the script has to be in
 * place before the page is shown again.
 */
#include "codes/CodeTestSupport.h"
#include "publishing/CloudProjectsComponent.h"
#include "publishing/PublishingTestWindow.h"

#include <brvn_gui/testing/brvn_WidgetTestSupport.h>

namespace ondara::testing
{
/** The lists' progress windows while a list trickles in (a byte every 20 s, as a proxy that
    holds a reply back): Cancel and Escape end the request, the window goes and nothing is said. */
class ListProgressCancelStandInTest final : public juce::UnitTest
{
public:
    ListProgressCancelStandInTest() : juce::UnitTest ("Cancel while a list arrives", "ondara") {}

    // Gives nullptr both before the window opens and after it has gone, so the same call serves
    // for waiting in either direction.
    static juce::AlertWindow* boxTitled (const juce::String& title)
    {
        for (auto* box : openAlerts())
            if (box->getName() == title)
                return box;

        return nullptr;
    }

    /** The newest GET whose path holds the text: the path the list's request takes. */
    static std::string pathOfLast (const brvn::standin::CloudStandIn& service, const std::string& part)
    {
        // Kept in a local so that both ends of the reverse walk belong to one snapshot of the
        // journal.
        const auto journal = service.journal();

        for (auto it = journal.rbegin(); it != journal.rend(); ++it)
            if (it->method == "GET" && it->path.find (part) != std::string::npos)
                return it->path;

        return {};
    }

    /** Waits for the progress window, leaves it up a moment, then ends it as the user does. */
    void cancel (juce::Component& window, const juce::String& title, bool withEscape)
    {
        const auto label = title + (withEscape ? ", Escape" : ", Cancel");
        expect (pumpUntil ([&] { return boxTitled (title) != nullptr; }, 5000), label + ": the window is up");
        pumpFor (500);
        // Looked up again after the pause, because the messages pumped meanwhile may have closed
        // the box that was found before.
        auto* box = boxTitled (title);

        if (box == nullptr || box->getPeer() == nullptr)
            return;

        // The last text button among the children is kept, and the check on its text then makes
        // sure that it is the Cancel.
        juce::TextButton* button = nullptr;

        for (auto* child : box->getChildren())
            if (auto* found = dynamic_cast<juce::TextButton*> (child))
                button = found;

        expect (button != nullptr && button->getButtonText() == "Cancel", label + ": the window has a Cancel");

        // Only the Cancel round takes a picture, so a list gives one file; "Fetching Codes..."
        // becomes "list_cancel_fetchingcodes".
        if (! withEscape)
            logMessage (
                "Screenshot: "
                + saveWindowShot (window,
                                  "list_cancel_" + title.toLowerCase().retainCharacters ("abcdefghijklmnopqrstuvwxyz"))
                      .getFullPathName());

        // Taken after the screenshot, so that saving the picture does not count in the time
        // logged.
        const auto started = juce::Time::getMillisecondCounterHiRes();

        if (withEscape)
            box->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
        else if (button != nullptr)
            brvn::widgetTests::clickThroughPeer (*box, *button, juce::Time::currentTimeMillis());

        // A bound, not a figure: without the Cancel the window stayed for the reply's whole limit.
        expect (pumpUntil ([&] { return boxTitled (title) == nullptr; }, 5000), label + ": the window has gone");
        logMessage (label + ": the window went " + juce::String (juce::Time::getMillisecondCounterHiRes() - started, 0)
                    + " ms after the key or click");
        // A message opened in answer to the ended request may come a little after the window has
        // gone; the pause gives it time to show up and fail the check.
        pumpFor (300);
        expect (openAlerts().isEmpty(), label + ": nothing is said: " + openAlertTitles().joinIntoString (", "));
    }

    void runTest() override
    {
        ShellTestFixture fixture;
        fixture.setDefaultLimits ({ 5000, 60000 });
        auto& service = fixture.service;
        // One byte every 20,000 ms: the 5 s that cancel() grants the window to go is shorter than
        // a single gap between bytes.
        const auto trickle = brvn::standin::Reply::streamed (200, 100000, 1, 20000, true, "application/json");
        SignedInWindow ui (fixture);
        ui.window.setSize (1400, 900);

        beginTest ("the published entries: Cancel and Escape end a list that trickles in");
        {
            expect (ui.signedIn && ui.shownByClick);
            auto& published = ui.dashboard().menu.publishedButton;
            WindowInput::click (published);
            expect (pumpUntil ([&] { return boxTitled ("Fetching Entries...") == nullptr; }, 10000));
            // The path is taken from the request the page has just made, so the script below
            // matches what the program really asks for. An empty path would mean that no such
            // request was seen.
            const auto path = pathOfLast (service, "recordings/users");
            expect (! path.empty());

            for (const auto withEscape : { false, true })
            {
                // Going back to the wizard takes the entries page away; the list is fetched when
                // that page is shown, so without this step the second round would start no
                // request.
                WindowInput::click (ui.dashboard().menu.uploadButton);
                pumpFor (200);
                service.scriptNext (trickle, "GET", path);
                WindowInput::click (published);
                cancel (ui.window, "Fetching Entries...", withEscape);
            }

            // Drops whatever is left of the script, so that the next case begins with the
            // service's ordinary replies.
            service.clearScript();
        }

        beginTest ("the generated codes: Cancel and Escape end a list that trickles in");
        {
            CodesWindow::waitForNoProgressWindow();
            WindowInput::click (ui.main.navigationBar->codesButton);
            expect (pumpUntil ([&] { return ui.main.getCurrentPage() == ui.main.codes.get(); }, 3000));
            // The first load has to be over before its path is read and the rounds begin.
            CodesWindow::waitForNoProgressWindow();
            const auto path = pathOfLast (service, "codes/isrc");
            expect (! path.empty());

            for (const auto withEscape : { false, true })
            {
                // The codes are a page of the main window, so it is the navigation bar that leaves
                // them here, not a menu entry as in the case above.
                WindowInput::click (ui.main.navigationBar->uploadButton);
                pumpUntil ([&] { return ui.main.getCurrentPage() == ui.main.upload.get(); }, 3000);
                CodesWindow::waitForNoProgressWindow();
                pumpFor (300);
                service.scriptNext (trickle, "GET", path);
                WindowInput::click (ui.main.navigationBar->codesButton);
                cancel (ui.window, "Fetching Codes...", withEscape);
            }

            service.clearScript();
        }

        beginTest ("the cloud projects: Cancel and Escape end a list that trickles in");
        {
            WindowInput::click (ui.main.navigationBar->cloudProjectsButton);
            expect (pumpUntil ([&] { return ui.main.getCurrentPage() == ui.main.cloudProjects.get(); }, 5000));
            auto& received = ui.main.cloudProjects->menu.receivedButton;
            WindowInput::click (received);
            expect (pumpUntil ([&] { return boxTitled ("Fetching Cloud Projects...") == nullptr; }, 10000));
            const auto path = pathOfLast (service, "corvina/ondara/list");
            expect (! path.empty());

            for (const auto withEscape : { false, true })
            {
                // Switches to the other entry of the same page's menu, so that the click on the
                // received entry below shows its list afresh.
                WindowInput::click (ui.main.cloudProjects->menu.sendButton);
                pumpFor (200);
                service.scriptNext (trickle, "GET", path);
                WindowInput::click (received);
                cancel (ui.window, "Fetching Cloud Projects...", withEscape);
            }

            service.clearScript();
        }
    }
};

static ListProgressCancelStandInTest listProgressCancelStandInTest;
} // namespace ondara::testing
