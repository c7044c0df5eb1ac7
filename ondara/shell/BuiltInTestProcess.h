#pragma once

#include <juce_core/juce_core.h>

namespace ApplicationTests
{
/** "--enable-tests": the program's registered tests run in a second process of the same
    program ("--run-built-in-tests"), never in the one the user works with. The tests change
    what is process-wide (the service addresses, the web client's time limits, the current
    logger, the signed-in user): in a process of their own none of it can reach the user's
    requests or log, whatever a test does or forgets to put back.

    The test process gets a home of its own in a temporary folder (its HOME, XDG folders and
    runtime folder, and a session bus address that leads nowhere) and none of the service
    address variables, so it never sees the user's settings, files or keyring, nor this
    instance's channel: it runs the tests as the console test runner does. It writes its progress and report
    into a file there; this thread waits for it to end, reads the report and logs one entry
    (also printed on the standard output): the numbers of tests run, passed and failed
    expectations and tests left out, and each failure. A test process that has not ended
    within the time limit is killed and its last lines are logged; stop() kills it at once. */
class BuiltInTestProcess : private juce::Thread
{
public:
    static constexpr int defaultTimeLimitMs = 15 * 60 * 1000;

    /** The flag that makes the program a test process: "--run-built-in-tests OUTPUT CATEGORY". */
    static constexpr const char* childFlag = "--run-built-in-tests";

    /** The line of the test process's output after which its report follows. */
    static constexpr const char* reportHeading = "Built-in test results";

    explicit BuiltInTestProcess (const juce::String& category = "All Tests", int timeLimitMs = defaultTimeLimitMs);
    ~BuiltInTestProcess() override;

    /** Starts the test process (from this object's thread); false when a run is going on. */
    bool start();

    /** Kills the test process if it runs and waits for this object's thread to end. */
    void stop();

    bool isRunning() const { return isThreadRunning(); }

    /** The program started as the test process; this executable unless a test sets another. */
    juce::File program;

    /** The temporary folder of the run in progress (removed at its end), for tests. */
    juce::File getRunFolder() const;

    /** The arguments of a test process that runs the category with the folder as its home. */
    static juce::StringArray
        makeCommand (const juce::File& program, const juce::File& runFolder, const juce::String& category);

    /** The log entry's text of a run, from what the test process wrote (its output) and how
        it ended. */
    static juce::String describeRun (const juce::StringArray& output,
                                     bool started,
                                     bool timedOut,
                                     bool stopped,
                                     int exitCode,
                                     int seconds,
                                     int timeLimitSeconds);

    /** The file the test process writes its output to, inside the run's folder. */
    static juce::File getOutputFile (const juce::File& runFolder) { return runFolder.getChildFile ("output.txt"); }

private:
    void run() override;

    const juce::String category;
    const int timeLimitMs;
    juce::File runFolder;
    mutable juce::CriticalSection folderLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BuiltInTestProcess)
};
} // namespace ApplicationTests
