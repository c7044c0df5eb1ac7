#pragma once

namespace brvn
{
/** Asks the thread to stop and waits until it has ended. A thread is never killed (a killed
    thread can hold a lock or leave a file half-written): its owner breaks its transfer off
    (the exit signal does, through AbortTransfersOnExit) and its loops look at
    threadShouldExit(), so it ends within expectedMs. One that has not ended by then is
    named in the log and still waited for. */
void stopThreadAndWait (juce::Thread& thread, int expectedMs);

/** While it exists, asking the thread to exit aborts the control's transfers at once. */
class AbortTransfersOnExit : private juce::Thread::Listener
{
public:
    AbortTransfersOnExit (juce::Thread& threadToWatch, WebTransfer::Control& controlToAbort)
        : thread (threadToWatch), control (controlToAbort)
    {
        thread.addListener (this);
    }

    ~AbortTransfersOnExit() override { thread.removeListener (this); }

private:
    void exitSignalSent() override { control.abort(); }

    juce::Thread& thread;
    WebTransfer::Control& control;

    JUCE_DECLARE_NON_COPYABLE (AbortTransfersOnExit)
};
} // namespace brvn
