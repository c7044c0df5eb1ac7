/*
 * Checks the built-in test runner from inside a test of its own. Each part registers short-lived
 * tests under a private category, starts a TestRunnerThread for that category and pumps the
 * message loop until the thread has ended, then looks at what the tests recorded and at the
 * report. Pumping is essential: the runner posts its tests to the message thread, which is the
 * thread this code occupies, so a plain blocking wait would keep them from running.
 */
#include "ShellTestHelpers.h"
#include "TestRunnerThread.h"
#include <brvn_data_structures/testing/brvn_TestSupport.h>
#include <brvn_mirola_core/brvn_mirola_core.h>

namespace ondara::testing
{
class TestRunnerThreadTest final : public juce::UnitTest
{
public:
    TestRunnerThreadTest() : juce::UnitTest ("Built-in test runner", "ondara") {}

    /** A test of a category of its own, registered only while it exists, that does what a
        careless test could do to the process-wide state. */
    struct CarelessTest : public juce::UnitTest
    {
        // The counter is never reset, so names differ across all parts and depend on how many were
        // made before; expected reports therefore ask the object for its name.
        CarelessTest (const juce::String& testCategory, std::function<void (CarelessTest&)> body)
            : juce::UnitTest ("careless " + juce::String (++counter), testCategory), run (std::move (body))
        {
        }

        void runTest() override
        {
            beginTest ("changes what is process-wide");
            // Recorded before the body is called, because the body may read it.
            onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
            run (*this);
        }

        std::function<void (CarelessTest&)> run;
        bool onMessageThread = false;
        static inline int counter = 0;
    };

    void runTest() override
    {
        beginTest ("\"All Tests\" and an empty category select every registered test, another name its category "
                   "or else the test of that name");
        {
            const auto all = juce::UnitTest::getAllTests().size();
            expectEquals (ApplicationTests::TestRunnerThread::selectTests ("All Tests").size(), all);
            expectEquals (ApplicationTests::TestRunnerThread::selectTests ({}).size(), all);

            for (auto* test : ApplicationTests::TestRunnerThread::selectTests ("ondara"))
                expectEquals (test->getCategory(), juce::String ("ondara"));

            expect (ApplicationTests::TestRunnerThread::selectTests ("no such category").isEmpty());
            // No category bears this test's name, so the selection falls through to the lookup by
            // name and yields just this object.
            expect (ApplicationTests::TestRunnerThread::selectTests (getName())
                    == juce::Array<juce::UnitTest*> { this });
        }

        // A recognisable user to compare against: a runner that failed to restore it would leave
        // an empty first name or another one.
        brvn::User user;
        user.userId = "42";
        user.firstName = "Real";
        brvn::SessionManager::setActiveUser (user);

        beginTest ("the tests run one by one on the message thread; the signed-in user, the logger and the "
                   "look-and-feel come back after each");
        {
            const brvn::testing::ScopedLogCapture log;
            auto* const logger = juce::Logger::getCurrentLogger();
            auto* const lookAndFeel = &juce::LookAndFeel::getDefaultLookAndFeel();
            juce::LookAndFeel_V3 otherLookAndFeel;
            // The current logger is a raw pointer and this object is local to the block, so the
            // runner must have put the old logger back before the block ends.
            struct SilentLogger final : juce::Logger
            {
                void logMessage (const juce::String&) override {}
            } otherLogger;

            struct Seen
            {
                bool onMessageThread, sameUser, sameLogger, sameLookAndFeel;
            };
            juce::Array<Seen> seen;

            auto careless = [&] (CarelessTest& t)
            {
                // The state is noted before it is spoilt, so the second test's entry shows whether
                // the runner repaired what the first one did.
                seen.add ({ t.onMessageThread,
                            brvn::SessionManager::getActiveUser().firstName == "Real",
                            juce::Logger::getCurrentLogger() == logger,
                            &juce::LookAndFeel::getDefaultLookAndFeel() == lookAndFeel });
                brvn::SessionManager::clearActiveUser();
                juce::Logger::setCurrentLogger (&otherLogger);
                juce::LookAndFeel::setDefaultLookAndFeel (&otherLookAndFeel);
            };

            CarelessTest first ("runner-probe", careless), second ("runner-probe", careless);
            ApplicationTests::TestRunnerThread probeRunner ("runner-probe");
            std::atomic<bool> finished { false };
            // Called on the runner's thread while this one polls, hence the atomic flag.
            probeRunner.onFinished = [&] { finished = true; };
            probeRunner.startThread();
            expect (pumpUntil ([&] { return ! probeRunner.isThreadRunning(); }, 20000));
            expect (finished.load());
            // The passes and failures count expectations, not tests: two tests ran, but neither
            // checks anything.
            expectEquals (probeRunner.getReport().joinIntoString ("|"),
                          juce::String ("2 tests run, 0 passed, 0 failed"));
            expect (ApplicationTests::TestRunnerThread::getNumberOfTestsLeftOut() > 0);

            expectEquals (probeRunner.testsRun.load(), 2);
            expectEquals (seen.size(), 2);

            for (const auto& s : seen)
                expect (s.onMessageThread && s.sameUser && s.sameLogger && s.sameLookAndFeel);

            // No further test follows the second one to notice its leftovers, so they are checked
            // here.
            expectEquals (brvn::SessionManager::getActiveUser().firstName, juce::String ("Real"));
            expect (juce::Logger::getCurrentLogger() == logger);
            expect (&juce::LookAndFeel::getDefaultLookAndFeel() == lookAndFeel);
        }

        beginTest ("the report names each part that failed with its messages and counts every expectation");
        {
            CarelessTest passing ("runner-report",
                                  [] (CarelessTest& t)
                                  {
                                      t.expect (true);
                                      t.expect (true);
                                  });
            CarelessTest failing ("runner-report",
                                  [] (CarelessTest& t)
                                  {
                                      t.expect (true);
                                      t.expect (false, "the first fault");
                                      t.expectEquals (1, 2, "the second fault");
                                  });
            ApplicationTests::TestRunnerThread reporting ("runner-report");
            reporting.startThread();
            expect (pumpUntil ([&] { return ! reporting.isThreadRunning(); }, 20000));
            // The passing test adds 2 passes and no line of its own; the failing one adds 1 pass
            // and 2 failures, giving 3 and 2. Expectations are numbered from 1 within a part, so
            // the failures are numbers 2 and 3.
            expectEquals (
                reporting.getReport().joinIntoString ("|"),
                juce::StringArray ("FAILED: " + failing.getName() + " / changes what is process-wide",
                                   "    !!! Test 2 failed: the first fault",
                                   "    !!! Test 3 failed: the second fault -- Expected value: 2, Actual value: 1",
                                   "2 tests run, 3 passed, 2 failed")
                    .joinIntoString ("|"));
            expectEquals (reporting.getNumberOfFailures(), 2);
        }

        beginTest ("quitting during a run ends it after the test in progress");
        {
            // The lambda is made before the runner exists and reaches it through this pointer,
            // which must be set before the thread starts.
            ApplicationTests::TestRunnerThread* running = nullptr;
            int ran = 0;
            auto quitter = [&] (CarelessTest&)
            {
                ++ran;
                running->signalThreadShouldExit();
            };

            CarelessTest first ("runner-quit", quitter), second ("runner-quit", quitter),
                third ("runner-quit", quitter);
            ApplicationTests::TestRunnerThread quitRunner ("runner-quit");
            running = &quitRunner;
            quitRunner.startThread();
            expect (pumpUntil ([&] { return ! quitRunner.isThreadRunning(); }, 20000));
            // A test still waiting in the message queue would run now and raise the count above 1.
            pumpFor (100);
            expectEquals (ran, 1);
        }

        brvn::SessionManager::clearActiveUser();
    }
};

static TestRunnerThreadTest testRunnerThreadTest;
} // namespace ondara::testing
