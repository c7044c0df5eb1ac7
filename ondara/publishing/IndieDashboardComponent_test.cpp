/*
 * Lays out one dashboard that is never put on screen and checks the result as plain numbers: the
 * page it opens on, and how menu column, viewport and page share the width and height. The cases
 * run in order on the same object, so each starts from the page and size the one before left
 * behind. Setting the size is enough to drive the layout.
 */
#include "IndieDashboardComponent.h"
#include "shell/ShellTestHelpers.h"

namespace ondara::testing
{
class IndieDashboardTest final : public juce::UnitTest
{
public:
    IndieDashboardTest() : juce::UnitTest ("Indie dashboard layout", "ondara") {}

    void runTest() override
    {
        juce::ApplicationCommandManager commands;
        IndieDashboardComponent dashboard (commands);
        auto& menu = dashboard.menu;

        beginTest ("it opens on the wizard, with its entry selected, once the message loop runs");
        {
            // The constructor's triggerClick() is delivered as a message, so the viewport is still
            // empty until the loop has been pumped.
            expect (pumpUntil ([&] { return dashboard.viewport.getViewedComponent() != nullptr; }, 2000));
            expect (dashboard.viewport.getViewedComponent() == &dashboard.uploadContainer);
            expect (menu.uploadButton.getToggleState() && ! menu.publishedButton.getToggleState());
            expectEquals (menu.uploadButton.getRadioGroupId(), 258);
            expectEquals (menu.publishedButton.getRadioGroupId(), 258);
        }

        beginTest ("a narrow dashboard gives the menu all of its width; a page is at least 500 wide");
        {
            dashboard.setSize (200, 600);
            expectEquals (menu.getWidth(), 200);
            expectEquals (dashboard.viewport.getWidth(), 0);
            expect (dashboard.uploadContainer.getWidth() >= 500 - dashboard.viewport.getScrollBarThickness());
        }

        beginTest ("a taller page keeps its height and leaves room for the scroll bar; a shorter one is stretched");
        {
            dashboard.setSize (1000, 600);
            const auto wanted = dashboard.uploadContainer.getDesiredHeight();
            expect (wanted > 600);
            expectEquals (dashboard.uploadContainer.getHeight(), wanted);
            // The menu takes 240 of the 1000, which leaves 760, and the scrolling page gives up
            // the bar's thickness from that.
            expectEquals (dashboard.uploadContainer.getWidth(), 760 - dashboard.viewport.getScrollBarThickness());

            dashboard.showPage (dashboard.entriesContainer);
            dashboard.setSize (1000, 900);
            expect (dashboard.entriesContainer.getDesiredHeight() < 900);
            expectEquals (dashboard.entriesContainer.getHeight(), 900);
            expectEquals (dashboard.entriesContainer.getWidth(), 760);
        }

        beginTest ("the menu's rows are 50 high below 25; a short menu shrinks the second row first");
        {
            const struct
            {
                // At 100 high, 75 remain under the top margin: 50 for the first row and 25 for the
                // second. At 10 the remainder would be negative and is held at 0.
                int height, first, second;
            } cases[] = { { 600, 50, 50 }, { 100, 50, 25 }, { 60, 35, 0 }, { 10, 0, 0 } };

            for (auto& c : cases)
            {
                dashboard.setSize (1000, c.height);
                expect (menu.uploadButton.getBounds() == juce::Rectangle<int> (0, 25, 240, c.first),
                        menu.uploadButton.getBounds().toString());
                expectEquals (menu.publishedButton.getHeight(), c.second);
            }
        }
    }
};

static IndieDashboardTest indieDashboardTest;
} // namespace ondara::testing
