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
            const brvn::ServiceSettings::ScopedOverride settings (
                "http://127.0.0.1:9/", "http://127.0.0.1:9/files/", "http://127.0.0.1:9/split/");
            expectEquals (HelpContainer::getHelpAddress(), juce::String ("http://127.0.0.1:9/help"));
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
            window.addToDesktop (0);
            pumpFor (30);

            expectEquals (page.getName(), juce::String ("Help"));
            expect (page.isOpaque());
            expect (! page.hasWebView());
            expect (page.openInBrowserButton.isVisible());

            // This machine has no browser opener: the page must say so rather than do nothing.
            auto hasOpener = false;

            for (auto& dir :
                 juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), ":", {}))
                hasOpener = hasOpener || juce::File (dir).getChildFile ("xdg-open").existsAsFile();

            if (hasOpener)
            {
                logMessage ("A browser opener is installed; the failure message is not checked");
            }
            else
            {
                const brvn::ServiceSettings::ScopedOverride settings (
                    "http://127.0.0.1:9/", "http://127.0.0.1:9/files/", "http://127.0.0.1:9/split/");
                page.openInBrowserButton.triggerClick();
                expect (pumpUntil ([] { return ! openAlerts().isEmpty(); }));
                expectEquals (openAlertTitles().joinIntoString ("|"), juce::String ("Could not open Internet browser"));
                expect (newestAlertMessage().contains ("http://127.0.0.1:9/help"));
                closeAlerts();
            }

            window.removeFromDesktop();
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        }
    }
};

static HelpContainerTest helpContainerTest;
} // namespace ondara::testing
