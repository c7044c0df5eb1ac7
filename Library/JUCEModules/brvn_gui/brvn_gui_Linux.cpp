// The display connection's own queue, which needs the framework's X11 declarations: compiled on
// its own, on Linux only.
// (Only the framework before it: X11's macros would clash with names of this module.)
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "windows/brvn_QueuedWindowEvents.h"
#include "windows/brvn_UncoveredAreaRepainter.h"

#include <juce_events/native/juce_linux_EventLoopInternal.h>

namespace brvn
{
bool QueuedWindowEvents::dispatchQueued()
{
    JUCE_ASSERT_MESSAGE_THREAD

    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    if (display == nullptr)
        return false;

    auto& x11 = *juce::X11Symbols::getInstance();
    int connection = -1;

    {
        juce::XWindowSystemUtilities::ScopedXLock lock;

        // Only what was read already: asking the connection would read, not hand on.
        if (x11.xEventsQueued (display, QueuedAlready) <= 0)
            return false;

        connection = x11.xConnectionNumber (display);
    }

    // The loop's own handler for the connection takes every event queued, as it does when
    // bytes arrive.
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (connection);
    return true;
}
} // namespace brvn

#if ! BRVN_CORVINA_BUILD
 #include <poll.h>
 #include <brvn_data_structures/testing/brvn_TestSupport.h>
 #include "windows/brvn_QueuedWindowEvents_test.cpp"
 #include "windows/brvn_UncoveredAreaRepainter_test.cpp"
#endif
