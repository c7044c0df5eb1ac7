#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ApplicationTests
{
/** Runs the registered unit tests in the background of a normal session ("--enable-tests").
    Nothing is shown; the log gets one line at the end of a run.

    The tests drive components and pump the message loop, so each one runs on the message
    thread, posted by this thread one at a time; in between the program goes on as usual.
    While a test runs, the places the program keeps the user's things (session file and
    credential store, local profiles, profile pictures, the signed-in user) point at a
    temporary folder, so no test can change the user's own. */
class TestRunnerThread : public juce::Thread
{
public:
    explicit TestRunnerThread (const juce::String& category = "All Tests");
    ~TestRunnerThread() override;

    void run() override;

    /** The tests a category selects: every registered test for "All Tests" or "", else those
        of exactly that category. */
    static juce::Array<juce::UnitTest*> selectTests (const juce::String& category);

    const juce::String category;

    /** How many tests have been run so far. */
    std::atomic<int> testsRun { 0 };

    /** How many registered tests the built-in runner lacks: those that need the stand-in
        service, which only the console test runner has. The end of a run logs this count
        with the number of tests run (the run's only trace). */
    static int getNumberOfTestsLeftOut();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TestRunnerThread)
};

/** The runner of one pass: it keeps no log and stops between tests once asked to. */
class TestRunner : public juce::UnitTestRunner
{
public:
    explicit TestRunner (std::shared_ptr<std::atomic<bool>> abortFlag);

    void logMessage (const juce::String&) override {}
    bool shouldAbortTests() override;

private:
    std::shared_ptr<std::atomic<bool>> abortFlag;
};
} // namespace ApplicationTests
