#include "ShellTestFixture.h"

#include "SettingsContainer.h"
#include "publishing/UploadTestSupport.h"

namespace ondara::testing
{
/** A page first shown in the smallest window has every control on screen, at its own size, once
    the window's page is scrolled to it: none is squeezed away because the page took the
    window's height. */
class SmallestWindowPagesTest final : public juce::UnitTest
{
public:
    SmallestWindowPagesTest() : juce::UnitTest ("Pages first shown at the smallest window", "ondara") {}

    void runTest() override
    {
        beginTest ("Settings first shown at 699 x 439: the Default Folder panel whole, every control reachable");

        ShellTestFixture fixture;
        SignedInMainWindow w (fixture);
        expect (w.signedIn, "signed in");

        // The window allows half its first size, which follows the screen: on a 1600 x 1000
        // screen with a panel that is 699 x 439.
        w.window.setSize (699, 439);
        pumpFor (100);

        auto& main = w.main;
        WindowInput::click (main.navigationBar->settingsButton);
        expect (pumpUntil (
                    [&] { return main.getCurrentPage() != nullptr && main.getCurrentPage()->getName() == "Settings"; },
                    3000),
                "Settings is shown");

        auto* settings = dynamic_cast<SettingsContainer*> (main.getCurrentPage());
        expect (settings != nullptr);

        if (settings == nullptr)
            return;

        auto& viewport = *main.contentViewport;
        auto scrollTo = [&] (juce::Component& control)
        {
            const auto area = settings->getLocalArea (&control, control.getLocalBounds());
            const auto view = viewport.getViewArea();
            viewport.setViewPosition (
                juce::jlimit (
                    0, juce::jmax (0, area.getX()), view.getX() + juce::jmax (0, area.getRight() - view.getRight())),
                juce::jlimit (
                    0, juce::jmax (0, area.getY()), view.getY() + juce::jmax (0, area.getBottom() - view.getBottom())));
            pumpFor (30);
        };
        auto& panel = settings->defaultFolderPanel;
        expectEquals (panel.getHeight(), 175, "the panel at its full height");
        expect (settings->getHeight() > viewport.getViewHeight(), "the page scrolls");
        expect (settings->getHeight() - 100 >= panel.getBottom(), "the about line lies under the panel");

        const std::pair<juce::Component*, const char*> controls[] = {
            { &panel.homeFolderToggle, "home folder tick" },
            { &panel.chosenFolderToggle, "chosen folder tick" },
            { &panel.folderEditor, "path field" },
            { &panel.browseButton, "\"...\"" },
            { &settings->profilesPanel.exportButton, "export" },
            { &settings->profilesPanel.deleteButton, "delete" },
        };

        for (const auto& [control, what] : controls)
        {
            expect (control->getHeight() >= 25 && control->getWidth() >= 25,
                    juce::String (what) + " at its size: " + control->getBounds().toString());
            expect (control->getParentComponent()->getLocalBounds().contains (control->getBounds()),
                    juce::String (what) + " inside its panel");

            // Scrolled to it as the scroll bars do (the page scrolls sideways below its width),
            // it lies inside the window's view.
            scrollTo (*control);
            // A tick wider than the view (its text runs on) shows its box and its text's start.
            const auto onScreen =
                control->getScreenBounds().withWidth (juce::jmin (control->getWidth(), viewport.getViewWidth()));
            expect (viewport.getScreenBounds().contains (onScreen),
                    juce::String (what) + " on screen: " + onScreen.toString() + " in "
                        + viewport.getScreenBounds().toString());
        }

        // A click on the home folder tick reaches it.
        scrollTo (panel.homeFolderToggle);
        WindowInput::click (panel.homeFolderToggle);
        expect (panel.homeFolderToggle.getToggleState(), "the tick is clicked");

        viewport.setViewPosition (0, 0);
        saveWindowShot (w.window, "ondara_settings_smallest_top");
        viewport.setViewPosition (0, settings->getHeight());
        saveWindowShot (w.window, "ondara_settings_smallest_bottom");
    }
};

static SmallestWindowPagesTest smallestWindowPagesTest;
} // namespace ondara::testing
