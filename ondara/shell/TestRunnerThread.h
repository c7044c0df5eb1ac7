#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ApplicationTests
{
/** Runs the registered unit tests, in the process that BuiltInTestProcess starts for a
    session with "--enable-tests" ("--run-built-in-tests"). The report of the run is ready
    when onFinished is called.

    The tests drive components and pump the message loop, so each one runs on the message
    thread, posted by this thread one at a time; in between the message loop goes on as usual.
    After each test the signed-in user, the logger and the look-and-feel are put back, so one
    test's leftovers never reach the next. The user's things are out of the tests' reach
    because the whole process runs in a home of its own. */
class TestRunnerThread : public juce::Thread
{
public:
    /** With printProgress, what the framework tells of the run (each test's start and every
        failed expectation) goes to the standard output as it happens. */
    explicit TestRunnerThread (const juce::String& category = "All Tests", bool printProgress = false);
    ~TestRunnerThread() override;

    void run() override;

    /** The tests a category selects: every registered test for "All Tests" or "", else those
        of exactly that category, or else the test of exactly that name. */
    static juce::Array<juce::UnitTest*> selectTests (const juce::String& category);

    const juce::String category;

    /** How many tests have been run so far. */
    std::atomic<int> testsRun { 0 };

    /** Called on this thread once the run has ended, the report complete. */
    std::function<void()> onFinished;

    /** The end of a run: "FAILED: test / part" with the messages of each part that failed, then
        the line that getSummaryLine() makes. Empty until the run has ended. */
    juce::StringArray getReport() const;

    /** How many expectations failed in the run; valid once it has ended. */
    int getNumberOfFailures() const noexcept { return failures; }

    /** "<tests> tests run, <passes> passed, <failures> failed" */
    static juce::String getSummaryLine (int tests, int passes, int failures);

    /** How many registered tests the built-in runner lacks: those that need the stand-in
        service, which only the console test runner has. The end of a run logs this count
        with the number of tests run (the run's only trace). */
    static int getNumberOfTestsLeftOut();

private:
    const bool printProgress;
    juce::StringArray report;
    std::atomic<int> failures { 0 };
    mutable juce::CriticalSection reportLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TestRunnerThread)
};

/** The runner of one pass: it stops between tests once asked to, and prints what the
    framework tells of the run only when asked to. */
class TestRunner : public juce::UnitTestRunner
{
public:
    explicit TestRunner (std::shared_ptr<std::atomic<bool>> abortFlag, bool printProgress = false);

    void logMessage (const juce::String&) override;
    bool shouldAbortTests() override;

private:
    std::shared_ptr<std::atomic<bool>> abortFlag;
    const bool printProgress;
};
} // namespace ApplicationTests
