#include "TestRunnerThread.h"

#include <brvn_web/brvn_web.h>
#include <brvn_mirola_core/brvn_mirola_core.h>

#include <iostream>

// The number of registered tests only the console test runner has (counted by the build).
#ifndef BRVN_TESTS_LEFT_OUT
 #define BRVN_TESTS_LEFT_OUT 0
#endif

namespace ApplicationTests
{
namespace
{
/** Puts back after one test what the tests most often change of the process-wide state, so
    that one test's leftovers never meet the next. The user's own things are out of reach
    already: the process runs in a home of its own (see BuiltInTestProcess). */
class StateAfterTest
{
public:
    StateAfterTest()
        : savedUser (brvn::SessionManager::getActiveUser()), savedLogger (juce::Logger::getCurrentLogger()),
          savedLookAndFeel (&juce::LookAndFeel::getDefaultLookAndFeel())
    {
    }

    ~StateAfterTest()
    {
        juce::Logger::setCurrentLogger (savedLogger);
        juce::LookAndFeel::setDefaultLookAndFeel (savedLookAndFeel);
        brvn::SessionManager::setActiveUser (savedUser);
    }

private:
    const brvn::User savedUser;
    juce::Logger* const savedLogger;
    juce::LookAndFeel* const savedLookAndFeel;
};

/** Opens the run's first result. The framework files an expectation made before a test's
    first beginTest() under the result before it, and has none to file it under at the start
    of a run: this comes first so that there always is one. */
class StartOfRun final : public juce::UnitTest
{
public:
    StartOfRun() : juce::UnitTest ("Start of the background test run", "Unit Tests") {}
    void runTest() override { beginTest ("start"); }
};

/** One test handed to the message thread: it runs only if the thread still waits for it. */
struct PostedTest
{
    enum State
    {
        queued,
        running,
        done,
        abandoned
    };

    std::atomic<int> state { queued };
    juce::WaitableEvent finished;
};
} // namespace

//==============================================================================
TestRunner::TestRunner (std::shared_ptr<std::atomic<bool>> flag, bool print)
    : abortFlag (std::move (flag)), printProgress (print)
{
    setAssertOnFailure (false);
    setPassesAreLogged (false);
}

void TestRunner::logMessage (const juce::String& message)
{
    if (printProgress)
        std::cout << message << std::endl;
}

bool TestRunner::shouldAbortTests() { return abortFlag->load(); }

//==============================================================================
TestRunnerThread::TestRunnerThread (const juce::String& categoryToRun, bool print)
    : juce::Thread ("Unit Tests"), category (categoryToRun), printProgress (print)
{
}

TestRunnerThread::~TestRunnerThread() { brvn::stopThreadAndWait (*this, 10000); }

juce::Array<juce::UnitTest*> TestRunnerThread::selectTests (const juce::String& categoryToRun)
{
    if (categoryToRun == "All Tests" || categoryToRun.isEmpty())
        return juce::UnitTest::getAllTests();

    auto tests = juce::UnitTest::getTestsInCategory (categoryToRun);

    if (tests.isEmpty())
        for (auto* test : juce::UnitTest::getAllTests())
            if (test->getName() == categoryToRun)
                tests.add (test);

    return tests;
}

void TestRunnerThread::run()
{
    if (threadShouldExit())
        return;

    auto abortFlag = std::make_shared<std::atomic<bool>> (false);
    auto runner = std::make_shared<TestRunner> (abortFlag, printProgress);
    auto first = true;

    for (auto* test : selectTests (category))
    {
        if (threadShouldExit())
            break;

        auto posted = std::make_shared<PostedTest>();
        const auto accepted = juce::MessageManager::callAsync (
            [posted, runner, test, first]
            {
                auto expected = (int) PostedTest::queued;

                if (! posted->state.compare_exchange_strong (expected, (int) PostedTest::running))
                    return;

                if (first)
                {
                    // Made and dropped here: the list of registered tests is the message thread's.
                    StartOfRun start;
                    start.performTest (runner.get());
                }

                {
                    const StateAfterTest restore;
                    test->performTest (runner.get());
                }

                posted->state = PostedTest::done;
                posted->finished.signal();
            });

        if (! accepted)
            break;

        first = false;

        // A quit may come while the test is queued or even from inside it (it pumps the
        // message loop): then this thread leaves at once; a running test finishes on its own.
        while (! posted->finished.wait (100))
        {
            if (threadShouldExit())
            {
                abortFlag->store (true);
                auto expected = (int) PostedTest::queued;
                posted->state.compare_exchange_strong (expected, (int) PostedTest::abandoned);
                break;
            }
        }

        if (posted->state != PostedTest::done)
            break;

        ++testsRun;
    }

    // Unless a stop left a test running, every test has finished: the message thread is done
    // with the results that are read here.
    juce::StringArray lines;
    int passes = 0, failed = 0;

    for (int i = 0; ! abortFlag->load() && i < runner->getNumResults(); ++i)
    {
        const auto* result = runner->getResult (i);

        if (result == nullptr)
            continue;

        passes += result->passes;
        failed += result->failures;

        if (result->failures > 0)
        {
            lines.add ("FAILED: " + result->unitTestName + " / " + result->subcategoryName);

            for (const auto& message : result->messages)
                lines.add ("    " + message);
        }
    }

    lines.add (getSummaryLine (testsRun.load(), passes, failed));

    {
        const juce::ScopedLock sl (reportLock);
        report = lines;
        failures = failed;
    }

    if (onFinished != nullptr)
        onFinished();
}

juce::StringArray TestRunnerThread::getReport() const
{
    const juce::ScopedLock sl (reportLock);
    return report;
}

juce::String TestRunnerThread::getSummaryLine (int tests, int passes, int failed)
{
    return juce::String (tests) + " tests run, " + juce::String (passes) + " passed, " + juce::String (failed)
           + " failed";
}

int TestRunnerThread::getNumberOfTestsLeftOut() { return BRVN_TESTS_LEFT_OUT; }
} // namespace ApplicationTests
