#include "AccountActionThread.h"
#include "WebTestFixture.h"
#include "codes/CodeGenerationThread.h"
#include "codes/CodeTestSupport.h"
#include "codes/CodeView.h"
#include "exports/ReportRequestThreads.h"
#include "participants/CloudProfileThreads.h"
#include "publishing/CloudProjectThreads.h"
#include "publishing/EntryRequests.h"
#include "publishing/ReceivedProjectNotifier.h"
#include "publishing/UploadTestSupport.h"
#include "shell/AlertMessages.h"

#include <StandInMalformed.h>
#include <StandInUploads.h>

namespace
{
using Outcome = brvn::RequestOutcome;

/** What a reply may add to the process: the stand-in's text of it and the client's copy. */
constexpr juce::int64 memoryAllowance = (juce::int64) 100 * 1024 * 1024;
} // namespace

class HostileRepliesStandInTest final : public juce::UnitTest
{
public:
    HostileRepliesStandInTest() : juce::UnitTest ("Hostile replies", "ondara") {}

    void runTest() override
    {
        ondara::testing::WebTestFixture fixture;
        fixture.setDefaultLimits ({});
        auto& service = fixture.service;
        const auto demo = brvn::standin::accounts::demoAccount();
        fixture.signInDemoAccount();
        brvn::standin::uploads::publishMany (service, demo.id, ondara::testing::realUploadJson (demo.id), 3);

        // Each request meets each reply; what it says is the message its page shows.
        struct Request
        {
            const char* name;
            std::function<Outcome()> run; // performs the request, returns its outcome
            std::function<juce::String (Outcome)> message;
        };

        // Whether a reply is one of which nothing is to be taken; some costly ones are lists.
        bool readsAnything = true;

        AccountActionThread signIn (nullptr, nullptr, AccountActionThread::login);
        GetEntriesThread entries (nullptr);
        ReceivedProjectNotifier poller;
        GetCloudProjectsThread projects (brvn::ProjectTransferRole::received, nullptr);
        GetCodesThread codes (nullptr, nullptr);
        CodeGenerationThread generation (nullptr, nullptr);
        generation.selections = { CodeGenerationSelection (ondara::testing::writeCodeFile (
            fixture.folder, "one.rin", ondara::testing::CodeTrack ("Blue", "Ann", "Sky", "Ann Band", "1"))) };
        ARAdminLookupThread adminLookUp (nullptr);
        adminLookUp.email = "admin@label.test";
        GetParticipantFromURLThread publicProfile (nullptr);
        publicProfile.url = juce::URL (service.webRoot() + "professionals/public/abc");

        const Request requests[] = {
            { "the sign-in",
              [&]
              {
                  signIn.email = demo.email;
                  signIn.password = juce::Base64::toBase64 (demo.password);
                  signIn.user = {};
                  signIn.run();
                  expect (! readsAnything || (signIn.user.userId.isEmpty() && signIn.responseCode == 0),
                          "nobody is signed in");
                  return signIn.outcome;
              },
              [] (Outcome outcome)
              { return alertText::requests::outcomeMessage (alertText::requests::Request::signIn, outcome); } },
            { "the published entries",
              [&]
              {
                  entries.userId = demo.id;
                  entries.run();
                  expect (! readsAnything || entries.rows.recordings.isEmpty(), "no rows come of the reply");
                  return entries.outcome;
              },
              [] (Outcome outcome) { return alertText::entries::fetchFailedAlert (outcome).message; } },
            { "the cloud projects",
              [&]
              {
                  projects.run();
                  expect (! readsAnything || projects.projects.isEmpty(), "no projects come of the reply");
                  return projects.outcome;
              },
              [] (Outcome outcome) { return alertText::cloudProjects::listFailedAlert (outcome).message; } },
            { "the generated codes",
              [&]
              {
                  codes.run();
                  expect (! readsAnything || (codes.isrcCodes.isEmpty() && codes.gridCodes.isEmpty()),
                          "no codes come of the reply");
                  return codes.outcome;
              },
              [] (Outcome outcome)
              { return alertText::requests::outcomeMessage (alertText::requests::Request::codes, outcome); } },
            { "the code generation",
              [&]
              {
                  generation.run();
                  expect (! readsAnything || generation.generatedCodes.isEmpty(), "no codes come of the reply");
                  return generation.outcome;
              },
              [] (Outcome outcome)
              { return alertText::requests::outcomeMessage (alertText::requests::Request::codeGeneration, outcome); } },
            { "the public profile",
              [&]
              {
                  publicProfile.run();
                  return publicProfile.outcome;
              },
              [] (Outcome outcome)
              { return alertText::requests::outcomeMessage (alertText::requests::Request::profileLookUp, outcome); } },
            { "the label administrator's look-up",
              [&]
              {
                  adminLookUp.run();
                  expect (! readsAnything || adminLookUp.id.isEmpty(), "no administrator comes of the reply");
                  return adminLookUp.outcome;
              },
              [] (Outcome outcome)
              { return alertText::requests::outcomeMessage (alertText::requests::Request::profileLookUp, outcome); } },
            { "the received-projects poller",
              [&]
              {
                  poller.useTimeSlice();
                  expect (! readsAnything || poller.getReceivedProjectIds().isEmpty(), "no projects come of the reply");
                  return Outcome::succeeded;
              },
              {} },
        };

        for (const auto& request : requests)
        {
            beginTest (juce::String ("hostile replies to ") + request.name
                       + " end the request with its message, in bounded memory");

            for (const auto& c : brvn::standin::malformed::hostileReplies())
            {
                const auto label = juce::String (request.name) + ", " + c.label;
                service.scriptNext (c.reply);

                brvn::testing::PeakMemory memory;
                const auto before = brvn::testing::residentBytes();
                const auto outcome = request.run();
                const auto peak = memory.stop();
                logMessage (label + ": memory grew by " + juce::String ((peak - before) >> 20) + " MiB");

                expect (peak - before < memoryAllowance,
                        label + ": memory grew by " + juce::String ((peak - before) >> 20) + " MiB");

                if (! request.message)
                    continue;

                // A reply past the bounds is one larger than this version reads; one that is no
                // JSON is no answer of the service's.
                expect (outcome == (c.pastBounds ? Outcome::tooLarge : Outcome::unreadable), label);

                if (c.pastBounds)
                {
                    const auto message = request.message (outcome);
                    expect (message.contains ("larger than"), label + ": " + message);
                    expect (! message.contains ("Internet connection"), label + ": " + message);
                }
            }

            service.clearScript();
        }

        for (const auto& request : requests)
        {
            beginTest (juce::String ("replies costly around the parse end ") + request.name
                       + " soon, in bounded memory");

            const juce::ScopedValueSetter<bool> anything (readsAnything, false);

            for (const auto& c : brvn::standin::malformed::costlyReplies())
            {
                const auto label = juce::String (request.name) + ", " + c.label;
                service.scriptNext (c.reply);

                brvn::testing::PeakMemory memory;
                const auto before = brvn::testing::residentBytes();
                const auto started = juce::Time::getMillisecondCounterHiRes();
                request.run();
                const auto elapsed = juce::Time::getMillisecondCounterHiRes() - started;
                const auto peak = memory.stop();
                logMessage (label + ": " + juce::String (elapsed, 0) + " ms, memory grew by "
                            + juce::String ((peak - before) >> 20) + " MiB");

                // Minutes where the work grew with the square of the reply; the figures are
                // the list benchmark's.
                expect (elapsed < 5000.0, label + ": " + juce::String (elapsed, 0) + " ms");
                expect (peak - before < memoryAllowance,
                        label + ": memory grew by " + juce::String ((peak - before) >> 20) + " MiB");
            }

            service.clearScript();
        }

        beginTest ("a sign-in answered 200 that names no user or no session signs nobody in");
        {
            for (const auto* body : { R"({"response_code": 200, "user": "demo"})",
                                      R"({"response_code": 200, "user": [{"id": 7, "token": "t"}]})",
                                      R"({"response_code": 200, "user": {"id": 7}})",
                                      R"({"response_code": 200, "user": {"token": {"key": "t"}}})",
                                      R"([{"response_code": 200, "user": {"id": 7, "token": "t"}}])" })
            {
                service.scriptNext (brvn::standin::Reply::json (200, body));
                signIn.email = demo.email;
                signIn.password = juce::Base64::toBase64 (demo.password);
                signIn.user = {};
                signIn.run();
                expect (signIn.user.userId.isEmpty(), body);
                expect (signIn.outcome == Outcome::unreadable, body);
            }
        }

        beginTest ("after the hostile replies the same requests read the service's real answers");
        {
            entries.userId = demo.id;
            entries.run();
            expect (entries.outcome == Outcome::succeeded);
            expectEquals (entries.statusCode, 200);
            expectEquals (entries.rows.recordings.size(), 3);

            // Last: a sign-in opens a session of its own, which ends the one the list used.
            signIn.email = demo.email;
            signIn.password = juce::Base64::toBase64 (demo.password);
            signIn.run();
            expectEquals (signIn.user.userId, juce::String (demo.id));
            expect (signIn.outcome == Outcome::succeeded);
        }
    }
};

static HostileRepliesStandInTest hostileRepliesStandInTest;
