/*
 * Tests where the popover's panel lands and that the popover takes clicks meant for what lies
 * beneath it. The first part checks positions on bare components; the second uses a shown window,
 * a simulated click and an off-screen painting.
 */
namespace brvn
{
class PopoverComponentTest final : public juce::UnitTest
{
public:
    PopoverComponentTest() : juce::UnitTest ("Popover base", "brvn_gui") {}

    void runTest() override
    {
        beginTest ("the panel is centred on the parent, and may stick out of a small one");
        {
            struct Case
            {
                int parentWidth, parentHeight;
                juce::Point<int> panel;
            };

            // Each half is rounded before subtracting. For 1000 by 700: 500 - 225 = 275 and 350 -
            // 125 = 225. For 301 by 201: 150 - 225 = -75 and 100 - 125 = -25, so the panel starts
            // outside the parent.
            const Case cases[] = { { 1000, 700, { 275, 225 } }, { 301, 201, { -75, -25 } } };

            for (auto& c : cases)
            {
                juce::Component window;
                window.setSize (c.parentWidth, c.parentHeight);
                // Declared after the window, so it is destroyed first, while its parent still
                // exists.
                PopoverComponent popover (450, 250);
                popover.showOver (&window);

                expect (popover.getParentComponent() == &window);
                expect (popover.getBounds() == window.getLocalBounds());
                expect (popover.getPanelBounds().getPosition() == c.panel, popover.getPanelBounds().toString());
                expectEquals (popover.getPanelBounds().getWidth(), 450);
            }
        }

        beginTest ("shown from a nested component it covers the top-level one and blocks clicks under it");
        {
            widgetTests::TestWindow window (600, 400);
            juce::Component page;
            juce::TextButton underneath ("Save");
            window.addAndMakeVisible (page);
            page.addAndMakeVisible (underneath);
            page.setBounds (100, 100, 300, 200);
            underneath.setBounds (0, 0, 100, 40);

            int clicks = 0;
            underneath.onClick = [&] { ++clicks; };

            window.show();
            PopoverComponent popover (400, 250);
            // The button sits two levels down, so this passes only if the popover climbs past the
            // page to the window.
            popover.showOver (&underneath);
            expect (popover.getParentComponent() == &window);

            window.click (underneath, { 50, 20 });
            expectEquals (clicks, 0);

            // The dim layer and the panel.
            juce::Image image (juce::Image::ARGB, 600, 400, true);
            {
                juce::Graphics g (image);
                popover.paintEntireComponent (g, false);
            }
            // The panel covers x 100 to 500 and y 75 to 325, so (5, 5) shows the backdrop alone
            // and (300, 200) is the panel's centre.
            expectEquals ((int) image.getPixelAt (5, 5).getAlpha(), 0xd9);
            expect (image.getPixelAt (300, 200) == juce::Colours::white);
        }
    }
};

static PopoverComponentTest popoverComponentTest;
} // namespace brvn
