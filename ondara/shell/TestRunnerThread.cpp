#include "TestRunnerThread.h"
#include "MainComponent.h"
#include "ProfileImageDownloadThread.h"
#include "constants/RuntimeFileLocation.h"
#include "editor/EditorCommandTarget.h"
#include "web/UserSession.h"

// The number of registered tests only the console test runner has (counted by the build).
#ifndef BRVN_TESTS_LEFT_OUT
 #define BRVN_TESTS_LEFT_OUT 0
#endif

namespace ApplicationTests
{
namespace
{
/** Points the program's stores of the user's things at a temporary folder for one test, and
    puts back what the test may have changed of the process-wide state. */
class IsolatedRun
{
public:
    explicit IsolatedRun (const juce::File& folder)
        : savedUser (brvn::SessionManager::getActiveUser()), savedLogger (juce::Logger::getCurrentLogger()),
          savedLookAndFeel (&juce::LookAndFeel::getDefaultLookAndFeel()),
          session (folder.getChildFile ("sessioncfg"), credentials),
          profiles (folder.getChildFile ("LocalProfiles.brv"), folder.getChildFile ("Profiles.brv")),
          pictures (folder.getChildFile ("profile")), dataFiles (folder),
          newDocuments (folder.getChildFile ("new documents"))
    {
    }

    ~IsolatedRun()
    {
        juce::Logger::setCurrentLogger (savedLogger);
        juce::LookAndFeel::setDefaultLookAndFeel (savedLookAndFeel);
        brvn::SessionManager::setActiveUser (savedUser);
    }

private:
    const brvn::User savedUser;
    juce::Logger* const savedLogger;
    juce::LookAndFeel* const savedLookAndFeel;
    ondara::InMemoryCredentialStore credentials;
    UserSession::ScopedDefaultLocation session;
    MainComponent::ScopedProfileFiles profiles;
    ProfileImageManager::ScopedFolder pictures;
    ondara::runtimeFiles::ScopedDataFolder dataFiles;
    EditorCommandTarget::ScopedNewDocumentFolder newDocuments;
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
TestRunner::TestRunner (std::shared_ptr<std::atomic<bool>> flag) : abortFlag (std::move (flag))
{
    setAssertOnFailure (false);
}

bool TestRunner::shouldAbortTests() { return abortFlag->load(); }

//==============================================================================
TestRunnerThread::TestRunnerThread (const juce::String& categoryToRun)
    : juce::Thread ("Unit Tests"), category (categoryToRun)
{
}

TestRunnerThread::~TestRunnerThread() { stopThread (10000); }

juce::Array<juce::UnitTest*> TestRunnerThread::selectTests (const juce::String& categoryToRun)
{
    if (categoryToRun == "All Tests" || categoryToRun.isEmpty())
        return juce::UnitTest::getAllTests();

    return juce::UnitTest::getTestsInCategory (categoryToRun);
}

void TestRunnerThread::run()
{
    if (threadShouldExit())
        return;

    auto abortFlag = std::make_shared<std::atomic<bool>> (false);
    auto runner = std::make_shared<TestRunner> (abortFlag);
    const auto folder = juce::File::createTempFile ("ondara-tests");
    folder.createDirectory();

    auto first = true;

    for (auto* test : selectTests (category))
    {
        if (threadShouldExit())
            break;

        auto posted = std::make_shared<PostedTest>();
        const auto accepted = juce::MessageManager::callAsync (
            [posted, runner, test, folder, first]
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
                    const IsolatedRun isolation (folder);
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

    // A test still running keeps its own runner; the folder goes once nothing can use it.
    if (! abortFlag->load())
        folder.deleteRecursively();

    juce::Logger::writeToLog ("Built-in tests\n\t" + juce::String (testsRun.load()) + " tests run; "
                              + juce::String (getNumberOfTestsLeftOut())
                              + " tests were left out: they need the stand-in service and run in the console "
                                "test runner");
}

int TestRunnerThread::getNumberOfTestsLeftOut() { return BRVN_TESTS_LEFT_OUT; }
} // namespace ApplicationTests
