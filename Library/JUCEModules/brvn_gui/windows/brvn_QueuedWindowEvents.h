#pragma once

namespace brvn
{
/** Hands on the window events the display connection has already read.

    The framework's Linux loop takes the display's events when its connection has bytes to
    read. Any call that waits for the display's answer (a paint, a window closed, the pointer's
    position) reads what has arrived by then into the connection's own queue, and nothing makes
    the loop look at that queue until the next byte comes: a click, the close of the window
    manager's button or a repaint then waits for the pointer to move. While an object of this
    class exists, what such a call queued is handed on within a hundredth of a second.
    Message thread only; it does nothing where windows are not drawn through X11. */
class QueuedWindowEvents : private juce::Timer
{
public:
    QueuedWindowEvents();
    ~QueuedWindowEvents() override;

    /** Hands on what the display connection holds now; returns whether it held anything. */
    static bool dispatchQueued();

private:
    void timerCallback() override { dispatchQueued(); }
};
} // namespace brvn
