/*
 * Checks the parts of the help page that need no service: how its address is formed, when a web
 * view is refused, and the button that opens the browser. For the button, a small shell script
 * stands in for the system's opener and writes down the address it was given, and its exit code
 * decides whether the launch counts as failed. PATH and the default look-and-feel belong to the
 * whole process, so the last block puts both back before it ends.
 */
#include "HelpContainer.h"
#include "ShellTestHelpers.h"

namespace ondara::testing
{
class HelpContainerTest final : public juce::UnitTest
{
public:
    HelpContainerTest() : juce::UnitTest ("Help page", "ondara") {}

    void runTest() override
    {
        beginTest ("the help address is the web root followed by \"help\"");
        {
            // The override must be a named object to last through the block. The root ends in a
            // slash because getHelpAddress adds "help" without one.
            const brvn::ServiceSettings::ScopedOverride settings (
                "http://127.0.0.1:9/", "http://127.0.0.1:9/files/", "http://127.0.0.1:9/split/");
            expectEquals (HelpContainer::getHelpAddress(), juce::String ("http://127.0.0.1:9/help"));
        }

        beginTest ("outside the program (here, in the test runner) the page starts no web view");
        {
            if (juce::JUCEApplicationBase::isStandaloneApp())
                logMessage ("Skipped inside the running program.");
            else
                expect (! HelpContainer::webViewCanStart());
        }

        beginTest ("without a web view the page offers the browser instead, and says so when that fails too");
        {
            brvn::LightTheme theme;
            juce::LookAndFeel::setDefaultLookAndFeel (&theme);
            juce::Component window;
            window.setSize (900, 700);
            HelpContainer page (false);
            window.addAndMakeVisible (page);
            page.setBounds (window.getLocalBounds());
            // The window gets a native peer but is never made visible, so the page is not showing,
            // stays in the state notAsked and sends no request. The browser button is visible from
            // the constructor alone.
            window.addToDesktop (0);
            pumpFor (30);

            expectEquals (page.getName(), juce::String ("Help"));
            expect (page.isOpaque());
            expect (! page.hasWebView());
            expect (page.openInBrowserButton.isVisible());

            // The system's opener is replaced by a script first on PATH, so what is opened is checked
            // the same way whether or not the machine has one installed.
            brvn::testing::TemporaryFolder bin ("help_opener");
            const auto opened = bin.getChildFile ("opened.txt");
            const auto previousPath = juce::SystemStats::getEnvironmentVariable ("PATH", "/usr/bin:/bin");
            // Puts the folder before the PATH saved above, not the current one, so a second call
            // does not add it twice.
            const auto useOpener = [&] (int exitCode)
            {
                auto script = bin.getChildFile ("xdg-open");
                // Written without a byte order mark and with plain line feeds, as the system needs
                // "#!" to be the very first bytes and a carriage return would become part of the
                // interpreter's name. The script's printf adds no newline, so the file holds
                // exactly the address.
                script.replaceWithText ("#!/bin/sh\nprintf '%s' \"$1\" > '" + opened.getFullPathName() + "'\nexit "
                                            + juce::String (exitCode) + "\n",
                                        false,
                                        false,
                                        "\n");
                script.setExecutePermission (true);
                ::setenv ("PATH", (bin.getFolder().getFullPathName() + ":" + previousPath).toRawUTF8(), 1);
            };

            // Set after the page was built, which is early enough: the address is read at the
            // click.
            const brvn::ServiceSettings::ScopedOverride settings (
                "http://127.0.0.1:9/", "http://127.0.0.1:9/files/", "http://127.0.0.1:9/split/");

            useOpener (0);
            // triggerClick posts a message, so nothing happens until messages are pumped.
            page.openInBrowserButton.triggerClick();
            expect (pumpUntil ([&] { return opened.existsAsFile(); }));
            expectEquals (opened.loadFileAsString(), juce::String ("http://127.0.0.1:9/help"));
            // Gives a late alert the chance to appear before its absence is checked.
            pumpFor (50);
            expect (openAlerts().isEmpty());

            // An opener that fails must be reported rather than look like nothing happened.
            opened.deleteFile();
            // Any exit code but 0 means failure to the caller; the page then shows an alert.
            useOpener (3);
            page.openInBrowserButton.triggerClick();
            expect (pumpUntil ([] { return ! openAlerts().isEmpty(); }));
            // Joined into one string, so a second alert would show up as an extra title and fail
            // the check.
            expectEquals (openAlertTitles().joinIntoString ("|"), juce::String ("Could not open Internet browser"));
            expect (newestAlertMessage().contains ("http://127.0.0.1:9/help"));
            closeAlerts();

            ::setenv ("PATH", previousPath.toRawUTF8(), 1);

            // Both steps come while the theme is still alive; the page and window are destroyed
            // before it, being declared later.
            window.removeFromDesktop();
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        }
    }
};

static HelpContainerTest helpContainerTest;
} // namespace ondara::testing
