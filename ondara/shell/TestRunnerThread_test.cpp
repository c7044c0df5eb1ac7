#include "MainComponent.h"
#include "ProfileImageDownloadThread.h"
#include "ShellTestHelpers.h"
#include "TestRunnerThread.h"
#include "web/UserSession.h"
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace ondara::testing
{
class TestRunnerThreadTest final : public juce::UnitTest
{
public:
    TestRunnerThreadTest() : juce::UnitTest ("Built-in test runner", "ondara") {}

    /** A test of a category of its own, registered only while it exists, that does what a
        careless test could do to the user's things. */
    struct CarelessTest : public juce::UnitTest
    {
        CarelessTest (const juce::String& category, std::function<void (CarelessTest&)> body)
            : juce::UnitTest ("careless " + juce::String (++counter), category), run (std::move (body))
        {
        }

        void runTest() override
        {
            beginTest ("writes where the user's things are");
            onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
            run (*this);
        }

        std::function<void (CarelessTest&)> run;
        bool onMessageThread = false;
        static inline int counter = 0;
    };

    void runTest() override
    {
        beginTest ("\"All Tests\" and an empty category select every registered test, another name its category only");
        {
            const auto all = juce::UnitTest::getAllTests().size();
            expectEquals (ApplicationTests::TestRunnerThread::selectTests ("All Tests").size(), all);
            expectEquals (ApplicationTests::TestRunnerThread::selectTests ({}).size(), all);

            for (auto* test : ApplicationTests::TestRunnerThread::selectTests ("ondara"))
                expectEquals (test->getCategory(), juce::String ("ondara"));

            expect (ApplicationTests::TestRunnerThread::selectTests ("no such category").isEmpty());
        }

        // Where "the user's" things are for this test: a folder of its own, set up the way the
        // program's would be, which the tests run by the thread must leave alone.
        const brvn::testing::TemporaryFolder temporaryHome ("runner-home");
        const auto& home = temporaryHome.getFolder();
        InMemoryCredentialStore credentials;
        const UserSession::ScopedDefaultLocation userSession (home.getChildFile ("sessioncfg"), credentials);
        const MainComponent::ScopedProfileFiles userProfiles (home.getChildFile ("LocalProfiles.brv"),
                                                              home.getChildFile ("Profiles.brv"));
        const ProfileImageManager::ScopedFolder userPictures (home.getChildFile ("profile"));

        {
            UserSession session;
            session.setUserId ("42");
            session.setSessionToken ("users-token");
            session.write();
        }

        MainComponent::getLocalProfilesFile().replaceWithText ("<LOCAL_PROFILE_LIST/>");
        brvn::User user;
        user.userId = "42";
        user.firstName = "Real";
        brvn::SessionManager::setActiveUser (user);
        const auto sessionBytes = home.getChildFile ("sessioncfg").loadFileAsString();

        beginTest (
            "the tests run one by one on the message thread and cannot touch the user's session, profiles or sign-in");
        {
            juce::Array<bool> threads;
            auto careless = [&] (CarelessTest& t)
            {
                threads.add (t.onMessageThread);
                UserSession session;
                session.setUserId ("intruder");
                session.setSessionToken ("stolen");
                session.write();
                MainComponent::getLocalProfilesFile().replaceWithText ("overwritten");
                ProfileImageManager::getProfileImageFolder().getChildFile ("x.png").create();
                brvn::SessionManager::clearActiveUser();
            };

            CarelessTest first ("runner-probe", careless), second ("runner-probe", careless);
            const brvn::testing::ScopedLogCapture log;
            ApplicationTests::TestRunnerThread runner ("runner-probe");
            runner.startThread();
            expect (pumpUntil ([&] { return ! runner.isThreadRunning(); }, 20000));
            expect (log.getLines().contains (
                        "Built-in tests\n\t2 tests run; "
                        + juce::String (ApplicationTests::TestRunnerThread::getNumberOfTestsLeftOut())
                        + " tests were left out: they need the stand-in service and run in the console test runner"),
                    log.getLines().joinIntoString ("|"));
            expect (ApplicationTests::TestRunnerThread::getNumberOfTestsLeftOut() > 0);

            expectEquals (runner.testsRun.load(), 2);
            expectEquals (threads.size(), 2);
            expect (! threads.contains (false));

            expectEquals (home.getChildFile ("sessioncfg").loadFileAsString(), sessionBytes);
            expectEquals (credentials.getSessionToken(), juce::String ("users-token"));
            expectEquals (MainComponent::getLocalProfilesFile().loadFileAsString(),
                          juce::String ("<LOCAL_PROFILE_LIST/>"));
            expect (! home.getChildFile ("profile").exists());
            expectEquals (brvn::SessionManager::getActiveUser().firstName, juce::String ("Real"));
        }

        beginTest ("quitting during a run ends it after the test in progress");
        {
            ApplicationTests::TestRunnerThread* running = nullptr;
            int ran = 0;
            auto quitter = [&] (CarelessTest&)
            {
                ++ran;
                running->signalThreadShouldExit();
            };

            CarelessTest first ("runner-quit", quitter), second ("runner-quit", quitter),
                third ("runner-quit", quitter);
            ApplicationTests::TestRunnerThread runner ("runner-quit");
            running = &runner;
            runner.startThread();
            expect (pumpUntil ([&] { return ! runner.isThreadRunning(); }, 20000));
            pumpFor (100);
            expectEquals (ran, 1);
        }

        brvn::SessionManager::clearActiveUser();
    }
};

static TestRunnerThreadTest testRunnerThreadTest;
} // namespace ondara::testing
