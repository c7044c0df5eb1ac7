namespace brvn
{
void stopThreadAndWait (juce::Thread& thread, int expectedMs)
{
    thread.signalThreadShouldExit();
    thread.notify();

    if (! thread.waitForThreadToExit (expectedMs))
        juce::Logger::writeToLog ("The thread \"" + thread.getThreadName() + "\" did not end within "
                                  + juce::String (expectedMs) + " ms of being asked to stop; waiting for it to end.");

    // A negative time-out waits for as long as it takes: the framework then never kills.
    thread.stopThread (-1);
}
} // namespace brvn
