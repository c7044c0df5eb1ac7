#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fields
{
/** Gives the component the keyboard focus from a later message, trying again for a moment
    until it has it.

    A choice box announces its choice while its pop-up window is still closing; a focus request
    made then is dropped by the window system (on X11 for a window that is not yet focused
    again), so a field the choice reveals would miss the typing that follows. Nothing happens
    once the component is gone or hidden, or when it could not take the focus in time. */
void focusWhenShown (juce::Component& target);
} // namespace fields
