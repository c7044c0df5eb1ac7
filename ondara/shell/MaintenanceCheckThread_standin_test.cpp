/*
 * Runs the maintenance check against scripted replies and then against an address where nothing
 * answers, and after that tests the update banner's layout and buttons. The check's answers reach
 * Recorder through the message loop, so the test pumps that loop until the number of answers has
 * grown. One thread object serves the whole first part, which shows that a later answer replaces
 * an earlier one.
 */
#include "MaintenanceCheckThread.h"
#include "MajorUpdateNotifier.h"
#include "ShellTestHelpers.h"
#include "web/WebTestFixture.h"

namespace ondara::testing
{
class MaintenanceAndUpdateTest final : public juce::UnitTest
{
public:
    MaintenanceAndUpdateTest() : juce::UnitTest ("Maintenance check and update banner", "ondara") {}

    // Keeps the whole series of answers, not just the latest, so that a new answer can be told
    // from an old one of the same value: 200 and 503 both give false.
    struct Recorder : public MaintenanceCheckThread::Listener
    {
        void toggleMaintenanceMode (bool active) override { answers.add (active); }
        juce::Array<bool> answers;
    };

    void runTest() override
    {
        beginTest ("only a 500 reply means maintenance; no reply means none and is not logged");
        {
            WebTestFixture fixture;
            Recorder recorder;
            brvn::OwnedRequest<MaintenanceCheckThread> thread (&recorder);

            struct Case
            {
                const char* what;
                int status;
                bool expected;
            };
            // The order matters: true, false, false, true makes the flag change in both directions
            // on the same thread object.
            const Case cases[] = {
                { "500", 500, true }, { "200", 200, false }, { "503", 503, false }, { "500 again", 500, true }
            };

            for (auto& c : cases)
            {
                fixture.service.scriptNext (brvn::standin::Reply::json (c.status, "{}"), "GET", "/api/maintenance");
                const auto before = recorder.answers.size();
                // An answer can arrive while the previous run is still winding down, and a
                // juce::Thread that is still running is not started a second time.
                pumpUntil ([&] { return ! thread.isThreadRunning(); });
                thread.startThread();
                expect (pumpUntil ([&] { return recorder.answers.size() == before + 1; }), c.what);
                expect (recorder.answers.getLast() == c.expected, c.what);
                expect (thread.isUndergoingMaintenance.load() == c.expected, c.what);
            }

            expect (fixture.logText().contains ("api/maintenance"), "a reply is logged");
            expect (fixture.service.lastRequest()->header ("quillon-user-token").empty(), "no identification is sent");

            const auto logBefore = fixture.logText();
            const brvn::ServiceSettings::ScopedOverride nowhere (
                WebTestFixture::unusedAddress(), WebTestFixture::unusedAddress(), WebTestFixture::unusedAddress());
            pumpUntil ([&] { return ! thread.isThreadRunning(); });
            thread.startThread();
            // The four cases gave four answers, so this is the fifth. The last of them was true,
            // so the false expected next must come from the failed request and cannot be a
            // leftover.
            expect (pumpUntil ([&] { return recorder.answers.size() == 5; }));
            expect (! recorder.answers.getLast());
            expectEquals (fixture.logText(), logBefore);
        }

        beginTest ("the banner centres its panel, also in a window narrower than the panel");
        {
            struct Case
            {
                int w, h;
                const char* getNew;
                const char* close;
            };
            // For 1200 by 800 the centre is 600, 400: the buttons start at 600 - 175 = 425 and 600
            // + 55 = 655, both at 400 + 100 = 500. In a width of 400 the panel of 450 overhangs by
            // 25 on each side, yet the buttons, from 25 to 375, still fit.
            const Case cases[] = { { 1200, 800, "425 500 180 50", "655 500 120 50" },
                                   { 400, 600, "25 400 180 50", "255 400 120 50" } };

            for (auto& c : cases)
            {
                brvn::MajorUpdateNotifier banner ("Please update.", juce::URL ("https://example.invalid/download"));
                banner.setSize (c.w, c.h);
                expectEquals (banner.getNewVersionButton.getBounds().toString(), juce::String (c.getNew));
                expectEquals (banner.closeButton.getBounds().toString(), juce::String (c.close));
            }
        }

        beginTest ("\"Close\" hides the banner; a browser that cannot open says so and the banner stays");
        {
            brvn::LightTheme theme;
            juce::LookAndFeel::setDefaultLookAndFeel (&theme);
            juce::Component window;
            window.setSize (900, 700);
            brvn::MajorUpdateNotifier banner ("Please update.", juce::URL ("not a web address"));
            window.addAndMakeVisible (banner);
            banner.setBounds (window.getLocalBounds());
            window.addToDesktop (0);

            banner.getNewVersionButton.triggerClick();
            expect (pumpUntil ([] { return ! openAlerts().isEmpty(); }));
            expectEquals (openAlertTitles().joinIntoString ("|"), juce::String ("Could not open Internet browser"));
            expect (newestAlertMessage().contains ("download the latest version"));
            closeAlerts();
            expect (banner.isVisible());

            banner.closeButton.triggerClick();
            // triggerClick() only posts the click, so the message loop has to run before the
            // banner can have hidden itself.
            pumpFor (30);
            expect (! banner.isVisible());
            window.removeFromDesktop();
            // The theme is a local of this block, so it must stop being the default look before it
            // is destroyed.
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        }
    }
};

static MaintenanceAndUpdateTest maintenanceAndUpdateTest;
} // namespace ondara::testing
