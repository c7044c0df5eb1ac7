#pragma once

// Clicks as a user makes them: under a window manager of the test's own (openbox) and through
// the X server's input (xdotool), where the machine has them; else through the window's peer
// (tests only).

#include <brvn_data_structures/testing/brvn_TestSupport.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace brvn::testing
{
struct RealInput
{
    /** True when the command ran and ended with status 0 within the time. */
    static bool run (const juce::StringArray& command, int timeoutMs = 5000)
    {
        juce::ChildProcess process;
        return process.start (command, 0) && process.waitForProcessToFinish (timeoutMs) && process.getExitCode() == 0;
    }

    static bool onPath (const juce::String& program)
    {
        const auto path = juce::SystemStats::getEnvironmentVariable ("PATH", "/usr/bin:/bin");

        for (auto& folder : juce::StringArray::fromTokens (path, ":", {}))
            if (folder.isNotEmpty() && juce::File (folder).getChildFile (program).existsAsFile())
                return true;

        return false;
    }

    /** A window manager on this display for as long as it lives, where none runs yet. Each test
        category has a display of its own, so no other test meets it. */
    struct ScopedWindowManager
    {
        ScopedWindowManager()
        {
            if (! onPath ("openbox") || ! process.start (juce::StringArray { "openbox", "--sm-disable" }, 0))
                return;

            // One that finds another window manager at work ends at once.
            juce::Thread::sleep (700);
            running = process.isRunning();
        }

        ~ScopedWindowManager()
        {
            if (running)
                process.kill();
        }

        juce::ChildProcess process;
        bool running = false;
    };

    RealInput() : viaX (run ({ "xdotool", "version" })) {}

    /** One click of the left button at a point of the component, held as long as a hand holds
        it; the program's message loop runs meanwhile, as it does under a user's click. */
    void click (juce::Component& target, juce::Point<int> position) const
    {
        if (viaX)
        {
            const auto onScreen = target.localPointToGlobal (position);
            juce::ChildProcess process;

            if (process.start (juce::StringArray { "xdotool",
                                                   "mousemove",
                                                   juce::String (onScreen.x),
                                                   juce::String (onScreen.y),
                                                   "sleep",
                                                   "0.25",
                                                   "mousedown",
                                                   "1",
                                                   "sleep",
                                                   "0.12",
                                                   "mouseup",
                                                   "1" },
                               0))
                pumpUntil ([&] { return ! process.isRunning(); }, 5000);
        }
        else if (auto* peer = target.getPeer())
        {
            const auto inPeer = peer->getComponent().getLocalPoint (&target, position).toFloat();
            auto time = juce::Time::currentTimeMillis();

            for (const juce::ModifierKeys buttons : { 0, (int) juce::ModifierKeys::leftButtonModifier, 0 })
                peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                        inPeer,
                                        buttons,
                                        juce::MouseInputSource::defaultPressure,
                                        juce::MouseInputSource::defaultOrientation,
                                        time += 400);
        }
    }

    void click (juce::Component& target) const { click (target, target.getLocalBounds().getCentre()); }

    /** The open pop-up menu's item of this text, if a menu is open. */
    static juce::Component* findMenuItem (const juce::String& text)
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = desktop.getNumComponents(); --i >= 0;)
        {
            auto* window = desktop.getComponent (i);

            if (window == nullptr || ! isShown (*window) || ! isMenuWindow (*window))
                continue;

            for (auto* item : window->getChildren())
                if (auto* handler = item->getAccessibilityHandler();
                    handler != nullptr && handler->getTitle() == text && item->isVisible())
                    return item;
        }

        return nullptr;
    }

    /** Whether a window of the program is on screen, asked of the window alone: isShowing()
        waits for the display's answer, which reads the clicks that have arrived into the
        connection's own queue, where the test runner's loop leaves them until the next event. */
    static bool isShown (juce::Component& window) { return window.isVisible() && window.getPeer() != nullptr; }

    static int openMenuWindows()
    {
        int open = 0;
        auto& desktop = juce::Desktop::getInstance();

        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* window = desktop.getComponent (i); window != nullptr && isMenuWindow (*window))
                ++open;

        return open;
    }

    static bool isMenuWindow (juce::Component& window)
    {
        return juce::String (typeid (window).name()).contains ("MenuWindow");
    }

    const bool viaX;
};
} // namespace brvn::testing
