/*
 * Checks the version request in two ways. The table feeds reply bodies straight to takeReply
 * without a network; the later cases run the whole thread against the fixture's local service and
 * pump the message loop, because the completion arrives there. The service keeps its state from
 * case to case, so each of those cases sets the current version it depends on.
 */
#include "CheckVersionThread.h"
#include "WebTestFixture.h"
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace
{
using ondara::testing::str;

class CheckVersionThreadTest final : public juce::UnitTest
{
public:
    CheckVersionThreadTest() : juce::UnitTest ("Version check", "ondara") {}

    void runTest() override
    {
        beginTest ("only a 426 reply takes the text, link and update type");
        {
            // takeReply returns before it writes the fields unless "response" is 426. The row with
            // 200 therefore expects type 0 and no text, although its body holds both.
            const struct
            {
                const char* body;
                bool update;
                int type;
                const char* text;
            } cases[] = {
                { R"({"response":426,"update_type":"major","response_text":"New!","link":"https://x.test/dl"})",
                  true,
                  1,
                  "New!" },
                { R"({"response":"426","update_type":"minor"})", true, 2, "" },
                { R"({"response":426,"update_type":"patch"})", true, 3, "" },
                { R"({"response":426,"update_type":"Major","response_text":"T"})", true, 0, "T" },
                { R"({"response":200,"update_type":"major","response_text":"no"})", false, 0, "" },
                { R"({"update_type":"major"})", false, 0, "" },
                { "not json", false, 0, "" },
                { "", false, 0, "" },
            };

            for (auto& c : cases)
            {
                // A fresh thread for each row, because a refused reply leaves the fields of an
                // earlier one as they were.
                brvn::OwnedRequest<brvn::CheckVersionThread> thread ("quillon", "4.1.2");
                expect (thread.takeReply (200, c.body) == c.update, c.body);
                expectEquals (thread.updateType, c.type, c.body);
                expectEquals (thread.responseText, juce::String (c.text), c.body);
            }
        }

        ondara::testing::WebTestFixture fixture;
        auto& service = fixture.service;

        // Waits for the worker to end, then pumps 50 ms more: the completion is posted to the
        // message loop and may still be queued when the thread has stopped.
        auto runToEnd = [] (brvn::CheckVersionThread& thread)
        {
            thread.startThread();
            brvn::testing::pumpUntil ([&thread] { return ! thread.isThreadRunning(); }, 8000);
            brvn::testing::pumpFor (50);
        };

        beginTest ("an outdated version is told on the message thread, without identification or log");
        {
            service.setState ("version.current", "5.0.0");
            service.setState ("version.link", "https://mirola.test/download");
            // Signed in first, so that there is an identification that could be sent; without one
            // the check for absent headers would prove nothing.
            fixture.signInDemoAccount();
            // Read after the sign-in, so that a difference at the end can only come from the
            // version request.
            const auto logBefore = fixture.logText();

            brvn::OwnedRequest<brvn::CheckVersionThread> thread ("quillon", "4.1.2");
            expectEquals (thread.getThreadName(), juce::String ("CheckVersionThread"));
            expectEquals (thread.versionUrl.toString (true),
                          juce::String (service.baseUrl()) + "/api/version/quillon/macos/4.1.2");

            // A call on the message thread adds 1 and a call elsewhere adds 100, so the expected 1
            // proves both a single call and the right thread.
            int notified = 0;
            thread.onUpdateAvailable = [&]
            { notified += juce::MessageManager::getInstance()->isThisTheMessageThread() ? 1 : 100; };
            runToEnd (thread);

            expectEquals (notified, 1);
            expectEquals (thread.updateType, (int) brvn::CheckVersionThread::majorUpdate);
            expectEquals (thread.link, juce::String ("https://mirola.test/download"));
            expect (thread.responseText.isNotEmpty());

            const auto request = service.lastRequest().value_or (brvn::standin::RecordedRequest {});
            expectEquals (str (request.path), juce::String ("/api/version/quillon/macos/4.1.2"));
            expect (request.headers.count ("quillon-user-id") == 0
                    && request.headers.count ("quillon-user-token") == 0);
            expectEquals (fixture.logText(), logBefore);
        }

        beginTest ("an update told after the thread object has gone is dropped");
        {
            service.setState ("version.current", "5.0.0");
            // The listener holds its own share of the counter, so a call after the block would
            // still count in live memory.
            auto notified = std::make_shared<int> (0);
            {
                brvn::OwnedRequest<brvn::CheckVersionThread> thread ("quillon", "4.1.2");
                thread.onUpdateAvailable = [notified] { ++*notified; };
                thread.startThread();

                // The worker ends without the message loop running: the notice is still queued.
                while (thread.isThreadRunning())
                    juce::Thread::sleep (5);
            }

            // Gives a notice that was queued before the destruction its chance to run.
            brvn::testing::pumpFor (100);
            expectEquals (*notified, 0);
        }

        beginTest ("a minor update without a listener only fills the fields");
        {
            service.setState ("version.current", "4.2.0");
            // No listener is set here: the completion has to test onUpdateAvailable first, as
            // calling an empty std::function throws.
            brvn::OwnedRequest<brvn::CheckVersionThread> thread ("quillon", "4.1.2");
            runToEnd (thread);
            expectEquals (thread.updateType, (int) brvn::CheckVersionThread::minorUpdate);
        }

        beginTest ("a current version, an unknown program or no service tell nothing");
        {
            service.setState ("version.current", "4.1.2");
            const char* programs[] = { "quillon", "other" };

            for (auto* program : programs)
            {
                brvn::OwnedRequest<brvn::CheckVersionThread> thread (program, "4.1.2");
                bool notified = false;
                thread.onUpdateAvailable = [&notified] { notified = true; };
                runToEnd (thread);
                expect (! notified, program);
                expectEquals (thread.link + thread.responseText, juce::String());
            }

            // Set before the thread is made, since its constructor already builds versionUrl from
            // the service's address.
            const brvn::ServiceSettings::ScopedOverride unreachable (ondara::testing::WebTestFixture::unusedAddress(),
                                                                     service.fileStoreRoot() + "/",
                                                                     service.splitSheetRoot() + "/");
            // Version 1.0.0 is older than the service's 4.1.2, so the silence comes from the
            // missing service and not from a current version.
            brvn::OwnedRequest<brvn::CheckVersionThread> thread ("quillon", "1.0.0");
            bool notified = false;
            thread.onUpdateAvailable = [&notified] { notified = true; };
            runToEnd (thread);
            expect (! notified);
        }
    }
};

// Constructing the object adds it to JUCE's list of unit tests.
static CheckVersionThreadTest checkVersionThreadTest;
} // namespace
