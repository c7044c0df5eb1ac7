/*
 * Starts seven kinds of request in turn against a service that holds back its reply, destroys each
 * one about half a second later and measures how long the destruction takes. A table of starter
 * functions hides the different thread types behind juce::Thread pointers, so one loop treats them
 * alike. The fixture, the window, the listener and the completion count are shared by the cases
 * and declared before the table, so they outlive every thread that uses them.
 */
#include "MaintenanceCheckThread.h"
#include "codes/CodeView.h"
#include "ProfileImageDownloadThread.h"
#include "web/AccountActionThread.h"
#include "web/CheckVersionThread.h"
#include "web/WebTestFixture.h"

namespace
{
using brvn::standin::Reply;

/** Every request thread of the program, destroyed by its owner while the service holds its
    reply: the thread must end quickly (its transfer broken off), never be killed, and use
    nothing of the destroyed object afterwards (the sanitizer run checks that). */
class RequestThreadStopTest final : public juce::UnitTest
{
public:
    RequestThreadStopTest() : juce::UnitTest ("Request threads outliving their owners", "ondara") {}

    // Gives the maintenance check a listener to hold; what it would be told does not matter here.
    struct NoListener final : public MaintenanceCheckThread::Listener
    {
        void toggleMaintenanceMode (bool) override {}
    };

    void runTest() override
    {
        beginTest ("an owner destroyed during a held reply stops its thread within 3 s without killing it");

        ondara::testing::WebTestFixture fixture;
        fixture.signInDemoAccount();
        fixture.setDefaultLimits ({ 10000, 60000 });
        const brvn::testing::TemporaryFolder pictures ("pictures");
        const ProfileImageManager::ScopedFolder pictureFolder (pictures.getFolder());
        juce::Component window;
        NoListener listener;
        int completions = 0;

        // Makes a starter for one account action. The window and the counter are captured by
        // reference, but the inner function copies the action, because it runs after this call's
        // parameter has gone.
        const auto accountAction = [&window, &completions] (AccountActionThread::Action action)
        {
            // The stated return type lets every starter fit the one std::function type of the
            // table. Destroying through the base pointer is fine because juce::Thread has a
            // virtual destructor.
            return [&window, &completions, action]() -> std::unique_ptr<juce::Thread>
            {
                auto thread = std::make_unique<brvn::OwnedRequest<AccountActionThread>> (nullptr, &window, action);
                thread->email = "demo@mirola.test";
                thread->password = "ZGVtbw==";
                thread->onComplete = [&completions] { ++completions; };
                thread->launchThread (juce::Thread::Priority::normal);
                return thread;
            };
        };

        const struct
        {
            const char* name;
            std::function<std::unique_ptr<juce::Thread>()> start;
        } cases[] = {
            { "sign-in", accountAction (AccountActionThread::login) },
            { "stored-session check", accountAction (AccountActionThread::check) },
            { "sign-out", accountAction (AccountActionThread::logout) },
            { "version check",
              []() -> std::unique_ptr<juce::Thread>
              {
                  auto thread = std::make_unique<brvn::OwnedRequest<brvn::CheckVersionThread>> ("ondara", "4.1.2");
                  thread->startThread();
                  return thread;
              } },
            { "maintenance check",
              [&listener]() -> std::unique_ptr<juce::Thread>
              {
                  auto thread = std::make_unique<brvn::OwnedRequest<MaintenanceCheckThread>> (&listener);
                  thread->startThread();
                  return thread;
              } },
            { "profile picture download",
              [&fixture, &pictures]() -> std::unique_ptr<juce::Thread>
              {
                  auto thread = std::make_unique<brvn::OwnedRequest<ProfileImageDownloadThread>>();
                  thread->imageUrl = juce::URL (juce::String (fixture.service.fileStoreRoot()) + "/pictures/me.png");
                  thread->targetFile = pictures.getFolder().getChildFile ("me.png");
                  thread->startThread();
                  return thread;
              } },
            { "code list",
              [&window]() -> std::unique_ptr<juce::Thread>
              {
                  auto thread = std::make_unique<brvn::OwnedRequest<GetCodesThread>> (&window);
                  thread->launchThread (juce::Thread::Priority::normal);
                  return thread;
              } },
        };

        for (const auto& c : cases)
        {
            // Emptied for each case, so that the wait below is met by this case's request and not
            // by an earlier one.
            fixture.service.clearJournal();
            // Held for 20 s, far beyond the 3 s limit, so a thread that simply waited for its
            // reply would fail the check.
            fixture.service.scriptNext (Reply::delayed (20000, Reply::json (200, "{}")));

            const auto started = juce::Time::getMillisecondCounter();
            auto thread = c.start();
            expect (fixture.service.waitForRequests (1, 5000), juce::String (c.name) + ": the request arrived");
            // Fills up the time since the start to 500 ms: a request that arrived after 120 ms
            // leaves 380 ms of pumping. If 500 ms have already passed, it still pumps for 1 ms.
            brvn::testing::pumpFor (juce::jmax (1, 500 - (int) (juce::Time::getMillisecondCounter() - started)));

            const auto before = juce::Time::getMillisecondCounter();
            // Runs the destructor on this thread, so the time around it is how long the owner is
            // held up.
            thread.reset();
            // The counter is unsigned, so the difference stays right even if it wraps round
            // between the two readings.
            const auto took = (int) (juce::Time::getMillisecondCounter() - before);
            logMessage (juce::String (c.name) + ": stopped in " + juce::String (took) + " ms");
            expect (took < 3000, juce::String (c.name) + ": " + juce::String (took) + " ms");

            // Whatever the stopped thread had posted must find nothing destroyed.
            brvn::testing::pumpFor (100);
            // Removes whatever is left of the script before the next case adds its own held reply.
            fixture.service.clearScript();
        }

        // juce::Thread writes this text to the log when it has to kill a thread, which the
        // measured time alone would not show.
        expect (! fixture.logText().contains ("killing thread by force"), "no thread was killed");
        // Checked after the loop, whose pumping has given each stopped action the time to deliver
        // a stray completion.
        expectEquals (completions, 0, "a stopped account action reports nothing");
        // Ends any modal component still open while the window exists; the cancelling is carried
        // out through the message loop, hence the short pump after it.
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        brvn::testing::pumpFor (30);
    }
};

static RequestThreadStopTest requestThreadStopTest;
} // namespace
