/*
 * Tests a request thread against a scripted service: how its completion is delivered, how fast it
 * stops, and what becomes of queued calls once their owner is gone. Each case scripts a reply,
 * starts a request on its own thread and then pumps messages, since completions arrive on the
 * message thread that runs the test. The service is started before the first case and stopped
 * after the last.
 */
#include "CloudStandIn.h"

#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace brvn
{
namespace
{
/** Fetches an address; with a count of loops it also spins through a long "parse". */
class FetchRequestClass : public RequestThreadBase<juce::Thread>
{
public:
    FetchRequestClass() : RequestThreadBase<juce::Thread> (500, "Test request") {}

    int performRequest() override
    {
        WebTransfer::Request request;
        request.address = address;
        // Passing the control lets another thread break the transfer off while this call blocks.
        const auto result = WebTransfer::perform (request, &getTransferControl());

        // Each turn sleeps at least 1 ms, so 100000 loops last 100 s or more unless the exit check
        // ends them.
        for (int i = 0; i < parseLoops && ! threadShouldExit(); ++i)
            juce::Thread::sleep (1);

        return result.status;
    }

    void complete() override
    {
        // With 401 the base's completion is skipped, so onFinished stays uncalled.
        if (statusCode != 401)
            RequestThreadBase<juce::Thread>::complete();
    }

    juce::String address;
    int parseLoops = 0;
};

using FetchRequest = OwnedRequest<FetchRequestClass>;

class RequestThreadBaseTest final : public juce::UnitTest
{
public:
    RequestThreadBaseTest() : juce::UnitTest ("Request thread base and hand-off", "brvn_web") {}

    void runTest() override
    {
        standin::CloudStandIn service;
        service.start();
        const auto root = juce::String (service.baseUrl());

        beginTest ("the completion runs on the message thread with the status; the rule can hold it back");
        {
            FetchRequest request;
            int completions = 0;
            request.onFinished = [&] { ++completions; };

            // Each pair is a reply status and the completions expected for it; 500 still
            // completes, only 401 does not.
            for (const auto& [status, posted] : { std::pair { 204, 1 }, { 401, 0 }, { 500, 1 } })
            {
                completions = 0;
                service.scriptNext (standin::Reply::json (status, "{}"));
                request.address = root + "/api/x";
                request.startThread();
                testing::pumpUntil ([&] { return ! request.isThreadRunning(); });
                // The thread may end before its completion is delivered; this also gives a wrongly
                // posted one for 401 time to show.
                testing::pumpFor (30);
                expectEquals (request.statusCode, status);
                expectEquals (completions, posted, juce::String (status));
                expect (! request.wasCancelled);
            }
        }

        beginTest ("asked to stop in a slow transfer or a long parse, the thread ends within its wait");
        {
            for (const auto parse : { false, true })
            {
                int completions = 0;
                juce::uint32 took = 0;
                {
                    FetchRequest request;
                    request.onFinished = [&] { ++completions; };
                    request.address = root + "/api/slow";
                    // Without parsing, the reply is held for 8000 ms, so the stop lands in the
                    // transfer; with parsing it comes at once and the stop lands in the loop.
                    service.scriptNext (standin::Reply::delayed (parse ? 0 : 8000, standin::Reply::json (200, "{}")));
                    request.parseLoops = parse ? 100000 : 0;
                    // Counted before the start, so that the wait below is for this request and not
                    // an earlier one.
                    const auto before = service.journal().size();
                    request.startThread();
                    service.waitForRequests (before + 1, 2000);
                    juce::Thread::sleep (100);

                    const auto started = juce::Time::getMillisecondCounter();
                    request.stopRequest();
                    took = juce::Time::getMillisecondCounter() - started;
                    expect (! request.isThreadRunning());
                    // In the parse round the transfer may already be over, so cancellation is not
                    // demanded there.
                    expect (request.wasCancelled || parse);
                }

                testing::pumpFor (30);
                expect (took < 500, "took " + juce::String ((int) took) + " ms");
                expectEquals (completions, 0, "a completion queued for a destroyed request is dropped");
            }
        }

        beginTest ("a hand-off that is cut off drops what is still queued");
        {
            int runs = 0;
            {
                MessageThreadHandOff handOff;
                handOff.post ([&] { ++runs; });
                testing::pumpFor (20);
                // Not pumped before the hand-off is destroyed, so only the first call counts and
                // runs stays 1.
                handOff.post ([&] { ++runs; });
            }
            testing::pumpFor (20);
            expectEquals (runs, 1);
        }

        service.stop();
    }
};

static RequestThreadBaseTest requestThreadBaseTest;
} // namespace
} // namespace brvn
