/*
 * Tests the radio row from outside: it finds the buttons as child components, clicks them and
 * compares the result with a tree property bound to the group's value. Clicks and value changes
 * both arrive through the message loop, so pump has to run between an action and its check. Layout
 * and drawing need no pump; the last block paints one button into an image and looks for ink in
 * chosen columns.
 */
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace brvn
{
class ToggleButtonGroupTest final : public juce::UnitTest
{
public:
    ToggleButtonGroupTest() : juce::UnitTest ("Toggle button group", "brvn_mirola_gui") {}

    // The group's own button list is private, so this counts the toggle buttons among its
    // children, in the order they were added. An index past the last one gives nullptr.
    static juce::ToggleButton* option (ToggleButtonGroup& group, int index)
    {
        int found = 0;
        for (auto* child : group.getChildren())
            if (auto* button = dynamic_cast<juce::ToggleButton*> (child))
                if (found++ == index)
                    return button;
        return nullptr;
    }

    static void pump() { brvn::testing::pumpFor (30); }

    void runTest() override
    {
        beginTest ("options are packed at the left, at most 75 pixels each");
        {
            ToggleButtonGroup group ({ "Yes", "No" });

            // A width of 100 shared by two gives 50 each. A width of 400 would give 200, so the
            // limit of 75 applies and the second button starts at x = 75.
            for (auto [width, expectedWidth] : { std::pair<int, int> { 100, 50 }, { 400, 75 } })
            {
                group.setSize (width, 30);
                expect (option (group, 0)->getBounds() == juce::Rectangle<int> (0, 0, expectedWidth, 30));
                expect (option (group, 1)->getBounds() == juce::Rectangle<int> (expectedWidth, 0, expectedWidth, 30));
            }

            ToggleButtonGroup none ({});
            none.setSize (200, 30); // lays out nothing, and does not divide by zero
            expectEquals (none.getNumChildComponents(), 0);
        }

        beginTest ("the value, bound to a tree property, moves the selection both ways");
        {
            ToggleButtonGroup group ({ "Yes", "No" });
            juce::ValueTree tree ("PARTICIPANT");
            group.value.referTo (tree.getPropertyAsValue ("is_featured", nullptr));
            int clicks = 0;
            option (group, 0)->onStateChange = [&clicks] { ++clicks; };

            tree.setProperty ("is_featured", "No", nullptr);
            // The tree already holds "No", but the group hears of it through its value's listener,
            // which is called from the message loop.
            pump();
            expect (option (group, 1)->getToggleState());
            expect (! option (group, 0)->getToggleState());

            option (group, 0)->triggerClick();
            pump();
            expectEquals (tree["is_featured"].toString(), juce::String ("Yes"));
            expect (option (group, 0)->getToggleState() && ! option (group, 1)->getToggleState());

            // "yes" differs from the option "Yes" only in case, which is enough to leave both
            // buttons off.
            for (auto unmatched : { "Maybe", "yes" })
            {
                group.value = unmatched;
                pump();
                expect (! option (group, 0)->getToggleState() && ! option (group, 1)->getToggleState(), unmatched);
            }
        }

        beginTest ("clicking the option that is already on leaves it on and the value unchanged");
        {
            ToggleButtonGroup group ({ "Yes", "No" });
            juce::ValueTree tree ("P");
            group.value.referTo (tree.getPropertyAsValue ("flag", nullptr));
            tree.setProperty ("flag", "Yes", nullptr);
            pump();

            struct Counter : public juce::ValueTree::Listener
            {
                void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
                int changes = 0;
            } counter;
            // Added after the property was set to "Yes", so the counter sees only what the click
            // does.
            tree.addListener (&counter);

            option (group, 0)->triggerClick();
            pump();
            expect (option (group, 0)->getToggleState());
            // The click assigns "Yes" over "Yes". A tree reports no change for an equal value, so
            // listeners such as an undo or save step are not woken.
            expectEquals (counter.changes, 0);
            tree.removeListener (&counter);
        }

        beginTest ("a short option's text is still drawn at 16 pixels beside a 9.9-pixel tick box");
        {
            ToggleButtonGroup group ({ "Yes" });
            group.setSize (75, 12);
            auto* button = option (group, 0);

            // Has the button's exact size, so the columns read below are the button's own x
            // coordinates.
            juce::Image image (juce::Image::ARGB, 75, 12, true);
            juce::Graphics g (image);
            button->setToggleState (true, juce::dontSendNotification);
            button->paintEntireComponent (g, false);

            // The round box spans x 4 to 13.9; the text starts at x = round (9.9) + 10 = 20.
            bool boxInk = false, textInk = false, gapInk = false;
            for (int y = 0; y < 12; ++y)
            {
                boxInk = boxInk || image.getPixelAt (4, y).getAlpha() > 0 || image.getPixelAt (5, y).getAlpha() > 0;
                // Column 16 lies between the box, which ends at 13.9, and the text at 20. The
                // threshold of 40 lets faint edge smoothing pass but not a real stroke.
                gapInk = gapInk || image.getPixelAt (16, y).getAlpha() > 40;
                for (int x = 20; x < 40; ++x)
                    textInk = textInk || image.getPixelAt (x, y).getAlpha() > 0;
            }

            expect (boxInk && textInk && ! gapInk);
            expectEquals (button->getRadioGroupId(), 512);
        }
    }
};

static ToggleButtonGroupTest toggleButtonGroupTest;
} // namespace brvn
