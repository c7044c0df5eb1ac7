/*
 * Feeds scripted responses to the request base, with no network involved, and checks what it makes
 * of them. A test puts a response into next, launches the request and pumps the message loop; the
 * worker hands the response to the base, which works out the outcome, the JSON and who is told.
 * Completions are posted to the message thread, so the tests run there and keep its loop moving,
 * except where a completion has to stay queued. The header text helper is called directly.
 */
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace brvn
{
namespace
{
/** A request that answers with a given response, after waiting until released. */
class ScriptedRequestClass : public ApiRequestThreadWithProgressWindow
{
public:
    explicit ScriptedRequestClass (ForceLogoutListener* listener = nullptr)
        : ApiRequestThreadWithProgressWindow ({ "Testing...", nullptr, listener })
    {
    }

    // Runs on the worker and returns at once. It reads next without a lock, so a test sets next
    // before launch() and leaves it alone until the thread has ended.
    ApiResponse perform() override
    {
        setProgress (-1.0);
        return next;
    }

    ApiResponse next;
};

using ScriptedRequest = OwnedRequest<ScriptedRequestClass>;

struct CountingListener final : public ForceLogoutListener
{
    void handleForceLogout() override { ++calls; }
    int calls = 0;
};

/** Launches the request and runs the message loop until its window has closed. */
void runToEnd (ScriptedRequest& request)
{
    request.launch();

    // Sleeping here instead would leave the posted completion undelivered, since it needs this
    // thread's message loop.
    brvn::testing::pumpUntil ([&request] { return ! request.isThreadRunning(); });

    // The window's 100 ms timer closes it; the posted completion runs meanwhile.
    brvn::testing::pumpFor (250);
}
} // namespace

class ApiRequestThreadBaseTest final : public juce::UnitTest
{
public:
    ApiRequestThreadBaseTest() : juce::UnitTest ("Request thread base", "brvn_corvina_api") {}

    void runTest() override
    {
        beginTest ("2xx statuses are successes");
        {
            ScriptedRequest request;

            // 199, 200, 299 and 300 are the edges of the success range. The body stays empty in
            // these runs, so the status alone decides.
            for (const auto& [status, expected] : { std::pair { 0, false },
                                                    { 199, false },
                                                    { 200, true },
                                                    { 299, true },
                                                    { 300, false },
                                                    { 401, false } })
            {
                request.next = { status, {} };
                runToEnd (request);
                expect (request.wasSuccessful() == expected, juce::String (status));
            }
        }

        beginTest ("a success is one JSON object or an empty body; anything else is unreadable");
        {
            ScriptedRequest request;

            // The array and the quoted text are valid JSON but not objects, so they count as
            // unreadable like the HTML page and the cut-off object, although the status is 200.
            for (const auto& [body, expected] : std::initializer_list<std::pair<const char*, RequestOutcome>> {
                     { "", RequestOutcome::succeeded },
                     { "{\"a\": 1}", RequestOutcome::succeeded },
                     { "<html>OK</html>", RequestOutcome::unreadable },
                     { "[{\"a\": 1}]", RequestOutcome::unreadable },
                     { "\"ok\"", RequestOutcome::unreadable },
                     { "{\"a\": ", RequestOutcome::unreadable } })
            {
                request.next = { 200, body };
                runToEnd (request);
                expect (request.outcome == expected, body);
                expect (request.hasUnreadableReply() == (expected != RequestOutcome::succeeded), body);
            }

            // A refusal's body is read for what the service said.
            request.next = { 422, "{\"message\": \"The title is required.\"}" };
            runToEnd (request);
            expect (request.outcome == RequestOutcome::refused);
            expectEquals (request.serviceMessage, juce::String ("The title is required."));
            expect (request.wasRefusedByService());
        }

        beginTest ("header text: one line per pair in the order set");
        {
            expectEquals (ApiClientHelpers::getHeaderString ({}), juce::String());

            juce::StringPairArray headers (false);
            headers.set ("Content-Type", "application/json");
            headers.set ("A-Header", "");
            expectEquals (ApiClientHelpers::getHeaderString (headers),
                          juce::String ("Content-Type: application/json\nA-Header: \n"));

            // A stored e-mail address holding a line break stays inside its own header.
            juce::StringPairArray injected (false);
            injected.set ("Corvina-Email", "a@b.test\r\nX-Injected: 1");
            // Names are stripped as well: the line feed goes and the two halves join as
            // CorvinaName.
            injected.set ("Corvina\nName", "v");
            expectEquals (ApiClientHelpers::getHeaderString (injected),
                          juce::String ("Corvina-Email: a@b.testX-Injected: 1\nCorvinaName: v\n"));
        }

        beginTest ("the completion runs on the message thread with the kept results");
        {
            ScriptedRequest request;
            // No listener was given, so complete() passes this 401 on to onComplete.
            request.next = { 401, "{\"message\": \"no\"}" };
            int completions = 0;
            bool onMessageThread = false;
            request.onComplete = [&]
            {
                ++completions;
                onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
            };

            runToEnd (request);
            expectEquals (completions, 1);
            expect (onMessageThread);
            expectEquals (request.statusCode, 401);
            expectEquals (request.responseJson.getProperty ("message", {}).toString(), juce::String ("no"));
            expect (! request.wasSuccessful());

            // A default response has status 0 and an empty body. onComplete is not set again, yet
            // it runs for this launch too, and the JSON of the 401 must be gone.
            request.next = {};
            runToEnd (request);
            expectEquals (completions, 2, "the same object is launched again");
            expectEquals (request.statusCode, 0);
            expect (request.responseJson.isVoid(), "a second request replaces both results");
        }

        beginTest ("a listener hears of a 401 instead of the completion");
        {
            CountingListener listener;
            ScriptedRequest request (&listener);
            request.next = { 401, {} };
            int completions = 0;
            // Set although it must stay silent: a completion run beside the listener would show up
            // in the count.
            request.onComplete = [&] { ++completions; };

            runToEnd (request);
            expectEquals (listener.calls, 1);
            expectEquals (completions, 0);
        }

        beginTest ("without a completion nothing is posted and the results stay");
        {
            ScriptedRequest request;
            // The worker stores the status and the outcome itself, so both can be read with no
            // onComplete set.
            request.next = { 204, {} };
            runToEnd (request);
            expectEquals (request.statusCode, 204);
            expect (request.wasSuccessful());
        }

        beginTest ("a completion queued when its request is destroyed is dropped");
        {
            int completions = 0;

            {
                ScriptedRequest request;
                request.onComplete = [&] { ++completions; };
                request.launch();

                // Waits without pumping, unlike runToEnd(): the completion must still be queued
                // when the block ends and destroys the request.
                while (request.isThreadRunning())
                    juce::Thread::sleep (5);
            }

            // Gives a completion left in the queue the chance to run, which the count would
            // reveal.
            brvn::testing::pumpFor (50);
            expectEquals (completions, 0);
        }
    }
};

// Constructing the object enters it in JUCE's list of unit tests, where a runner finds it.
static ApiRequestThreadBaseTest apiRequestThreadBaseTest;
} // namespace brvn
