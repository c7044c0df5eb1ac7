#pragma once

#include <juce_core/juce_core.h>

namespace ApplicationTests
{
/** Runs the program's registered unit tests in the background ("--enable-tests"). */
class TestRunnerThread : public juce::Thread
{
public:
    TestRunnerThread() : juce::Thread ("Unit Tests") {}
    ~TestRunnerThread() override { stopThread (60000); }

    void run() override
    {
        Runner runner (*this);
        runner.setPassesAreLogged (false);
        runner.runAllTests();
    }

private:
    // Stops between tests when the program quits.
    struct Runner : juce::UnitTestRunner
    {
        explicit Runner (juce::Thread& t) : thread (t) {}
        bool shouldAbortTests() override { return thread.threadShouldExit(); }
        juce::Thread& thread;
    };
};
} // namespace ApplicationTests
