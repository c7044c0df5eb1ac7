/*
 * Checks that a menu stays open when it is opened after the window has drawn nothing of its own
 * for several seconds. The test shows a window with the system's title bar while a
 * KeptWindowPictures and a QueuedWindowEvents run beside it, and clicks the menu bar through
 * xdotool. Those helpers work from timers, so the waits must keep the message loop turning.
 */
#include "../testing/brvn_RealInput.h"

namespace brvn
{
class KeptWindowPicturesTest final : public juce::UnitTest
{
public:
    KeptWindowPicturesTest() : juce::UnitTest ("A menu opened after the window was idle", "brvn_gui") {}

    struct Menus final : public juce::MenuBarModel
    {
        juce::StringArray getMenuBarNames() override { return { "File" }; }

        juce::PopupMenu getMenuForIndex (int, const juce::String&) override
        {
            juce::PopupMenu menu;
            menu.addItem (1, "Open");
            return menu;
        }

        void menuItemSelected (int, int) override {}
    };

    /** A window like the program's: the system's title bar and a menu bar. */
    struct Window final : public juce::DocumentWindow
    {
        Window() : juce::DocumentWindow ("idle", juce::Colours::lightgrey, juce::DocumentWindow::allButtons, true)
        {
            setUsingNativeTitleBar (true);
            setMenuBar (&menus);
            setBounds (100, 100, 600, 400);
            setVisible (true);
        }

        // The menu bar refers to the menus member, which is destroyed before the base class, so it
        // has to let go of the model first.
        ~Window() override { setMenuBar (nullptr); }

        Menus menus;
    };

    void runTest() override
    {
        beginTest ("a menu opened from the menu bar after idle seconds stays open");

        if (! testing::RealInput::run ({ "xdotool", "version" }, 3000))
        {
            logMessage ("Skipped: xdotool is needed to click the menu bar as a user does.");
            return;
        }

        const testing::RealInput::ScopedWindowManager windowManager;
        const QueuedWindowEvents queuedWindowEvents;
        const KeptWindowPictures keptPictures;
        Window window;
        testing::pumpFor (500);
        // The window has one menu, so child 0 is its title; xdotool takes the screen position.
        const auto fileMenu = window.getMenuBarComponent()->getChildComponent (0)->getScreenBounds().getCentre();

        // Idle well past the framework's three seconds, twice: the picture is kept as long as
        // the window lives.
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            // At one repaint a second, 3.5 s leaves room for about three, where the framework lets
            // go after 3 s without one.
            testing::pumpFor (3500);
            testing::RealInput::run (
                { "xdotool", "mousemove", juce::String (fileMenu.x), juce::String (fileMenu.y), "click", "1" }, 3000);

            // A menu that closes by itself goes within the turn that opened it.
            testing::pumpUntil ([] { return testing::RealInput::openMenuWindows() > 0; }, 3000);
            // The wait above ends as soon as a menu appears, so this pause is what exposes one
            // that closes again.
            testing::pumpFor (700);
            expect (testing::RealInput::openMenuWindows() > 0,
                    "idle " + juce::String (attempt + 1) + ": the menu is not open 0.7 s after the click");

            testing::RealInput::run ({ "xdotool", "key", "Escape" }, 3000);
            testing::pumpUntil ([] { return testing::RealInput::openMenuWindows() == 0; }, 3000);
        }
    }
};

static KeptWindowPicturesTest keptWindowPicturesTest;
} // namespace brvn
