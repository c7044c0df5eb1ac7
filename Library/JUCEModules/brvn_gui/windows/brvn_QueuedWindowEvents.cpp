/*
 * Runs the ten-millisecond timer; where X11 is not used, dispatchQueued() reports nothing held.
 */
namespace brvn
{
QueuedWindowEvents::QueuedWindowEvents()
{
    JUCE_ASSERT_MESSAGE_THREAD
    startTimer (10);
}

QueuedWindowEvents::~QueuedWindowEvents() { stopTimer(); }

#if ! (JUCE_LINUX || JUCE_BSD)
bool QueuedWindowEvents::dispatchQueued() { return false; }
#endif
} // namespace brvn
