/*
 * Clicks the header's profile picture and Logout on the navigation pages and a report type's page,
 * at two window sizes, then compares the browser-failure alert raised by the picture with the one
 * raised by a link. Clicks go through one shared input object, and messages are pumped after each
 * so that its effects arrive before they are checked. A script in place of the system's opener
 * notes the addresses and can be told to fail. Every Logout is followed by a new sign-in, because
 * the next step needs a signed-in window. The failing opener comes last, since nothing sets it
 * back to success.
 */
#include "RealInputTestSupport.h"
#include "ShellTestFixture.h"
#include "exports/ReportGeneratorWizard.h"
#include "exports/ReportTypeSelectionComponent.h"

#include <brvn_gui/testing/brvn_WidgetTestSupport.h>

namespace ondara::testing
{
/** The header's Logout and profile picture clicked on every page, at the window's first and
    smallest sizes, as a user clicks them: under a window manager and through the X server's
    own input where the machine has them (openbox, xdotool), else through the window's peer. */
class HeaderClicksTest final : public juce::UnitTest
{
public:
    HeaderClicksTest() : juce::UnitTest ("Header clicks on every page", "ondara") {}

    /** The system's opener replaced by a script first on PATH that notes the address it was
        given and ends with the status asked for. */
    struct ScriptedOpener
    {
        // Members are set up in the order they are declared, so by now the old PATH has been read
        // and the folder and both file paths exist.
        ScriptedOpener()
        {
            auto script = bin.getChildFile ("xdg-open");
            // Without a status file, `cat` fails and the script ends with 0, which is success. The
            // "\n" line ending matters: a carriage return after "#!/bin/sh" would become part of
            // the interpreter's name and the script would not start.
            script.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened.getFullPathName()
                                        + "'\nexit $(cat '" + status.getFullPathName() + "' 2>/dev/null || echo 0)\n",
                                    false,
                                    false,
                                    "\n");
            script.setExecutePermission (true);
            ::setenv ("PATH", (bin.getFolder().getFullPathName() + ":" + previousPath).toRawUTF8(), 1);
        }

        // PATH belongs to the whole process, so it is put back for whatever runs after this test.
        ~ScriptedOpener() { ::setenv ("PATH", previousPath.toRawUTF8(), 1); }

        void failWith (int exitCode) { status.replaceWithText (juce::String (exitCode)); }
        // A missing file reads as empty text and gives an empty list. The trim drops the last
        // newline, which would otherwise add an empty entry and make one opened page count as two.
        juce::StringArray addresses() const { return juce::StringArray::fromLines (opened.loadFileAsString().trim()); }
        // Only the noted addresses go; a status set by failWith() stays in force.
        void forget() { opened.deleteFile(); }

        const juce::String previousPath = juce::SystemStats::getEnvironmentVariable ("PATH", "/usr/bin:/bin");
        brvn::testing::TemporaryFolder bin { "opener" };
        const juce::File opened = bin.getChildFile ("opened.txt"), status = bin.getChildFile ("status.txt");
    };

    void clickOn (juce::Component& target) { clickOn (target, target.getLocalBounds().getCentre()); }

    // The position is in the target's own coordinates. The input must have been created first,
    // which runTest() does before it opens the window.
    void clickOn (juce::Component& target, juce::Point<int> position)
    {
        // Scrolled into view first, as a user scrolls to what they click.
        if (auto* viewport = target.findParentComponentOfClass<juce::Viewport>())
        {
            if (auto* page = viewport->getViewedComponent())
            {
                // Converted to the page's coordinates, the ones getViewArea() uses, so that the
                // two rectangles can be compared.
                const auto area = page->getLocalArea (&target, target.getLocalBounds());

                // Centres the target in the view unless it is wholly visible already. A target
                // centred at y = 900 in a view 400 high scrolls to 900 - 200 = 700; one at y = 100
                // would give -100 and is held at 0.
                if (! viewport->getViewArea().contains (area))
                    viewport->setViewPosition (juce::jmax (0, area.getCentreX() - viewport->getViewWidth() / 2),
                                               juce::jmax (0, area.getCentreY() - viewport->getViewHeight() / 2));

                pumpFor (50);
            }
        }

        input->click (target, position);
        pumpFor (150);
    }

    /** The showing button with this caption, also where it shows it in a label of its own. */
    static juce::Button* findCaptioned (juce::Component& root, const juce::String& caption)
    {
        return dynamic_cast<juce::Button*> (
            brvn::widgetTests::findComponent (root,
                                              [&] (juce::Component& c)
                                              {
                                                  auto* button = dynamic_cast<juce::Button*> (&c);

                                                  // Buttons on hidden pages may carry the same
                                                  // caption, so only one that is really on screen
                                                  // counts.
                                                  if (button == nullptr || ! button->isShowing())
                                                      return false;

                                                  auto captioned = button->getButtonText() == caption;

                                                  for (auto* part : button->getChildren())
                                                      if (auto* label = dynamic_cast<juce::Label*> (part))
                                                          captioned = captioned || label->getText() == caption;

                                                  return captioned;
                                              }));
    }

    void resizeWindow (MainWindow& window, int width, int height)
    {
        window.setSize (width, height);
        // A window manager may apply the new size some time after the request, hence the wait for
        // both dimensions before the layout is given its own 200 ms.
        pumpUntil ([&] { return window.getWidth() == width && window.getHeight() == height; }, 3000);
        pumpFor (200);
    }

    /** On the page on display: the picture opens the account page in the browser, and Logout
        signs out; then the same user signs in again. */
    void clickPictureAndLogout (MainComponent& main, ScriptedOpener& opener, const juce::String& where)
    {
        auto& header = *main.header;
        // Addresses from the page before would satisfy the wait below at once, so they are removed
        // before the click.
        opener.forget();
        clickOn (header.profileImageButton);
        expect (pumpUntil ([&] { return opener.addresses().size() > 0; }, 5000), "the picture opens a page: " + where);
        // The joined text also catches a page opened twice: it would read "address|address" and
        // differ from the single one expected.
        expectEquals (opener.addresses().joinIntoString ("|"), HeaderComponent::getAccountPageUrl().toString (true));
        // The opener reported success here, so no failure alert may be open.
        expect (openAlerts().isEmpty(), where);

        clickOn (header.logoutButton);
        expect (pumpUntil ([&] { return main.loginContainer->isVisible(); }, 8000), "Logout signs out: " + where);
        expect (ShellTestFixture::signInThroughOverlay (main), "signed in again after " + where);
    }

    void runTest() override
    {
        beginTest ("the window opens and signs in under the test's window manager");
        ShellTestFixture fixture;
        // Locals are destroyed in reverse order, so the fixture, the window manager and the
        // opener, all declared before the window, outlive it.
        const RealInput::ScopedWindowManager windowManager;
        ScriptedOpener opener;
        input.emplace();

        // Missing tools are only logged; the same clicks and checks run either way.
        if (! input->viaX)
            logMessage ("xdotool is missing: the clicks go through the window's peer");

        if (! windowManager.running)
            logMessage ("No window manager of this test's own (openbox missing, or another one runs)");

        SignedInMainWindow w (fixture);
        auto& main = w.main;
        auto& bar = *main.navigationBar;
        expect (w.signedIn);
        pumpFor (300);

        // Kept before any resizing, because the alert check at the end goes back to this size.
        const auto firstSize = w.window.getBounds();
        const auto* limits = w.window.getConstrainer();
        const std::pair<const char*, juce::Rectangle<int>> sizes[] = {
            { "first size", firstSize },
            { "smallest size", { limits->getMinimumWidth(), limits->getMinimumHeight() } },
        };

        for (const auto& [sizeName, size] : sizes)
        {
            beginTest (juce::String ("Logout and the picture on every page at the window's ") + sizeName);
            resizeWindow (w.window, size.getWidth(), size.getHeight());

            for (auto* button : { &bar.editorButton,
                                  &bar.uploadButton,
                                  &bar.cloudProjectsButton,
                                  &bar.codesButton,
                                  &bar.exportsButton,
                                  &bar.settingsButton,
                                  &bar.helpButton })
            {
                clickOn (*button);
                // The result is held back until the title has been read, so that the message names
                // the page that was reached.
                const auto shown = pumpUntil ([&] { return main.getCurrentButton() == button; }, 3000);
                const auto where = main.header->titleLabel.getText() + " at the " + sizeName;
                expect (shown, "shown: " + where);
                clickPictureAndLogout (main, opener, where);
            }

            // A report type chosen: the header shows its name with the badge.
            clickOn (bar.exportsButton);
            // The report types are chosen on the exports page, so it has to be on display before
            // the clicks below.
            pumpUntil ([&] { return main.getCurrentButton() == &bar.exportsButton; }, 3000);
            auto& types = *main.getExports().typeSelection;

            if (auto* type = types.findButton (7)) // the longest name
            {
                clickOn (*type, { 12, type->getHeight() / 2 });
                clickOn (types.nextButton);
            }

            // A changed title is the sign that the report type's page has replaced the list. If
            // button 7 was not found, nothing was clicked and this wait runs out.
            expect (pumpUntil ([&] { return main.header->titleLabel.getText() != "Exports"; }, 3000));
            saveWindowShot (w.window, juce::String ("header-report-type-") + sizeName);
            // This tests the visibility flag only. The header's layout may give the badge empty
            // bounds where the title leaves no room, and the flag stays set.
            expect (main.header->badgeLabel.isVisible());
            clickPictureAndLogout (main, opener, "a report type's page at the " + juce::String (sizeName));
        }

        beginTest ("the browser-failure alert from the header is whole, dimmed and closes with OK, as from a link");
        {
            resizeWindow (w.window, firstSize.getWidth(), firstSize.getHeight());
            // Any status but 0 stands for failure; this one applies to every launch from here on.
            opener.failWith (3);

            // The same alert raised from the lyrics page's guidelines link.
            clickOn (bar.editorButton);
            pumpUntil ([&] { return main.getCurrentButton() == &bar.editorButton; }, 3000);

            if (auto* lyrics = findCaptioned (main, "Lyrics"))
                clickOn (*lyrics);

            auto* link = brvn::widgetTests::findButton (main, "Review Apple lyrics guidelines.");
            expect (link != nullptr, "the lyrics page's link");

            // What is noted about one alert while it is open, so that two alerts can be compared
            // after both have closed.
            struct Shown
            {
                juce::Rectangle<int> bounds;
                juce::StringArray buttons;
                juce::Point<int> buttonInset; // from the box's lower right corner
                // The starting values matter when no alert appears: dimmed stays false and fails
                // its check, while buttonsInside starts true because each button is and-ed into
                // it.
                bool dimmed = false, buttonsInside = true;
            };

            // Clicks the component, records the alert that follows and closes it again. Waiting
            // for exactly one open alert means the one before must be gone, which the wait after
            // OK sees to.
            const auto showAlertFrom = [&] (juce::Component& clicked, const juce::String& shotName)
            {
                Shown shown;
                clickOn (clicked);
                expect (pumpUntil ([] { return openAlerts().size() == 1; }, 5000));
                pumpFor (200);

                if (auto* box = openAlerts().getLast())
                {
                    expectEquals (box->getName(), juce::String ("Could not open Internet browser"));
                    shown.bounds = box->getBounds();
                    shown.dimmed = main.overlayShown;

                    for (int i = 0; i < box->getNumChildComponents(); ++i)
                    {
                        if (auto* b = dynamic_cast<juce::TextButton*> (box->getChildComponent (i)); b != nullptr)
                        {
                            shown.buttons.add (b->getButtonText());
                            // Measured from the lower right corner, so the place can be compared
                            // between boxes of different sizes. In a box of 400 x 200, a button
                            // ending at (380, 185) gives (20, 15).
                            shown.buttonInset =
                                box->getLocalBounds().getBottomRight() - b->getBounds().getBottomRight();
                            // A margin of 10 pixels is asked for on every side: in a box of 400 x
                            // 200 the button must lie between 10 and 390 across and 10 and 190
                            // down.
                            shown.buttonsInside = shown.buttonsInside && b->isVisible()
                                                  && box->getLocalBounds().reduced (10).contains (b->getBounds());
                        }
                    }

                    // Taken before OK is clicked, while the box is still on screen.
                    saveWindowShot (w.window, "browser-failure-from-" + shotName);

                    // OK, clicked as a user does, closes it and undims the page.
                    if (auto* ok = brvn::widgetTests::findButton (*box, "OK"))
                        clickOn (*ok);

                    expect (pumpUntil ([] { return openAlerts().isEmpty(); }, 3000), "OK closes the box");
                    expect (! main.overlayShown, "the page is undimmed again");
                }

                return shown;
            };

            // Without the link an empty record takes its place: its button list is not "OK", so
            // the checks below fail instead of a null pointer being used.
            const auto fromLink = link != nullptr ? showAlertFrom (*link, "link") : Shown();
            const auto fromHeader = showAlertFrom (main.header->profileImageButton, "header");

            for (const auto* shown : { &fromLink, &fromHeader })
            {
                expectEquals (shown->buttons.joinIntoString ("|"), juce::String ("OK"));
                expect (shown->buttonsInside, "the button lies inside the box");
                expect (shown->dimmed, "the window is dimmed behind the box");
            }

            // Two records without a button would both hold (0, 0) and compare equal, so the origin
            // is ruled out as well.
            expect (fromHeader.buttonInset == fromLink.buttonInset && ! fromHeader.buttonInset.isOrigin(),
                    "OK in the same place: " + fromHeader.buttonInset.toString());
            logMessage ("browser-failure boxes: from the link " + fromLink.bounds.toString() + ", from the header "
                        + fromHeader.bounds.toString());
        }
    }

private:
    // Empty until runTest() fills it, because the test object itself is built at program start,
    // before there is a window manager or a window to click in.
    std::optional<RealInput> input;
};

// Constructing a juce::UnitTest adds it to the framework's list of tests, so this object is all
// the registration needed.
static HeaderClicksTest headerClicksTest;
} // namespace ondara::testing
