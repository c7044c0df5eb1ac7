#include "brvn_RealInput.h"

namespace brvn::widgetTests
{
class WidgetTestWindowTest final : public juce::UnitTest
{
public:
    WidgetTestWindowTest() : juce::UnitTest ("Widget test window", "brvn_gui") {}

    void runTest() override
    {
        beginTest ("keys reach the field they are typed into after another program took the display's focus");

        if (! testing::RealInput::run ({ "xdotool", "version" }, 3000))
        {
            logMessage ("Skipped: xdotool is needed to move the display's focus from another program.");
            return;
        }

        TestWindow window (400, 120);
        juce::TextEditor field;
        window.addAndMakeVisible (field);
        field.setBounds (20, 20, 200, 30);
        window.show();

        // Under a window manager left by another test, or one that keeps the focus elsewhere,
        // the display never hands this window the focus: there is nothing to take back then.
        if (! window.focus (field))
        {
            logMessage ("Skipped: the display gave the test window no focus.");
            return;
        }

        // Another program sets the display's focus to its (here: the root) window between two
        // keys. The window is told of the loss only once it has heard of the focus it had: a
        // loaded machine can leave a loss untold, and then the keys reach the field anyway.
        int lossesTold = 0;

        for (const auto* typed : { "ab", "cd", "ef" })
        {
            window.typeKeys (typed);
            pump (200);
            expect (
                testing::RealInput::run ({ "xdotool", "search", "--maxdepth", "0", ".*", "windowfocus", "--sync" }));

            if (testing::pumpUntil ([] { return juce::Component::getCurrentlyFocusedComponent() == nullptr; }, 2000))
                ++lossesTold;
        }

        if (lossesTold == 0)
            logMessage ("The display's focus never left the window here: only the keys' arrival is checked.");
        window.typeKeys ("g");
        expectEquals (field.getText(), juce::String ("abcdefg"));
        expect (field.hasKeyboardFocus (false));

        // Inside the program the focus stays where the program put it.
        juce::TextEditor other;
        window.addAndMakeVisible (other);
        other.setBounds (20, 60, 200, 30);
        other.grabKeyboardFocus();
        window.typeKeys ("f");
        expectEquals (field.getText(), juce::String ("abcdefg"));
        expectEquals (other.getText(), juce::String ("f"));
    }
};

static WidgetTestWindowTest widgetTestWindowTest;
} // namespace brvn::widgetTests
