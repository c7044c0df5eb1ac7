#include "AccountActionThread.h"
#include "WebTestFixture.h"
#include "codes/CodeGenerationThread.h"
#include "codes/CodeTestSupport.h"
#include "codes/CodeView.h"
#include "exports/ReportRequestThreads.h"
#include "exports/SplitSheetGeneratorThread.h"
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

// All sections live in one runTest because they share the fixture, its session and the request
// objects. A new section must clear the script when it is done, or leave nothing scripted, since
// the last section depends on the service's own answers.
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
        // Signs in before any reply is scripted, so the session comes from a real answer. The
        // entries list in the last section still uses it.
        fixture.signInDemoAccount();
        // The three entries published here are the three rows expected at the end of the test.
        brvn::standin::uploads::publishMany (service, demo.id, ondara::testing::realUploadJson (demo.id), 3);

        // Each request meets each reply; what it says is the message its page shows.
        struct Request
        {
            // Goes into the test title and into the label of each expectation, so a failure names
            // both the request and the reply.
            const char* name;
            std::function<Outcome()> run; // performs the request, returns its outcome
            // May be left empty for a request that has no outcome to show; the first loop then
            // skips the outcome and message checks.
            std::function<juce::String (Outcome)> message;
        };

        // Whether a reply is one of which nothing is to be taken; some costly ones are lists.
        bool readsAnything = true;

        // These objects are built once and their run() is called directly, so each request is
        // finished, on the test's own thread, when the call returns. They are declared before the
        // table because its lambdas hold references to them.
        AccountActionThread signIn (nullptr, nullptr, AccountActionThread::login);
        GetEntriesThread entries (nullptr);
        ReceivedProjectNotifier poller;
        GetCloudProjectsThread projects (brvn::ProjectTransferRole::received, nullptr);
        GetCodesThread codes (nullptr);
        CodeGenerationThread generation (nullptr);
        // Generation works from a selected code file, so a real one is written to the fixture's
        // folder first. The split sheet below takes its rin from this same file.
        generation.selections = { CodeGenerationSelection (ondara::testing::writeCodeFile (
            fixture.folder, "one.rin", ondara::testing::CodeTrack ("Blue", "Ann", "Sky", "Ann Band", "1"))) };
        ARAdminLookupThread adminLookUp (nullptr);
        adminLookUp.email = "admin@label.test";
        GetParticipantFromURLThread publicProfile (nullptr);
        publicProfile.url = juce::URL (service.webRoot() + "professionals/public/abc");
        GetCloudProfileThread profileLookUp (nullptr);
        profileLookUp.lookupKey = "pat@label.test";
        SplitSheetGeneratorThread splitSheet (nullptr);
        splitSheet.splitSheetType = 101;
        splitSheet.rin = brvn::RinXmlDecoder::decodeFile (generation.selections.getReference (0).file).rin;

        const Request requests[] = {
            { "the sign-in",
              [&]
              {
                  // The inputs are set again on each run, and the password is handed over as
                  // Base64 text, not as plain text.
                  signIn.email = demo.email;
                  signIn.password = juce::Base64::toBase64 (demo.password);
                  // Cleared first, so that the check after the run sees only what this reply put
                  // there and not a user from an earlier one.
                  signIn.user = {};
                  signIn.run();
                  // While readsAnything is false the left side is true and the check passes
                  // whatever was read; while it is true, both the user id and the response code
                  // must still be empty or zero.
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
            { "the profile look-up",
              [&]
              {
                  // A linked profile left by an earlier reply would otherwise fail the check
                  // below.
                  profileLookUp.profile = {};
                  profileLookUp.run();
                  expect (! readsAnything || ! profileLookUp.profile.participant.linked_to_cloud_profile.get(),
                          "no profile comes of it");
                  // Not tied to readsAnything: neither a hostile nor a costly reply may pass for
                  // the service's statement that the address is unknown.
                  expect (! profileLookUp.wasRefusedByService(), "it is no answer that nobody has the address");
                  return profileLookUp.outcome;
              },
              [] (Outcome outcome)
              { return alertText::requests::outcomeMessage (alertText::requests::Request::profileLookUp, outcome); } },
            { "the split sheet",
              [&]
              {
                  // The failure text is held by the object itself, so its message lambda ignores
                  // the outcome it is given and is meaningful only after this run.
                  splitSheet.run();
                  return splitSheet.outcome;
              },
              [&] (Outcome) { return splitSheet.failureText(); } },
            { "the received-projects poller",
              [&]
              {
                  // Does one poll by a direct call. The poller hands back no outcome here, so the
                  // value returned below is a filler that no check looks at.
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

            // Every request gets the whole set of replies, one at a time, and the script is
            // cleared before the next request so that no leftover reply reaches it.
            for (const auto& c : brvn::standin::malformed::hostileReplies())
            {
                const auto label = juce::String (request.name) + ", " + c.label;
                // The reply has to be scripted before the request runs, or the request would get
                // the service's ordinary answer.
                service.scriptNext (c.reply);

                brvn::testing::PeakMemory memory;
                // Read after scripting, so memory already taken up by the prepared reply belongs
                // to the starting figure and not to the growth.
                const auto before = brvn::testing::residentBytes();
                const auto outcome = request.run();
                const auto peak = memory.stop();
                // Shifting by 20 divides bytes by 1048576 and drops the fraction: a growth of
                // 52953088 bytes, 50.5 MiB, is logged as 50 MiB. The check below compares the
                // exact bytes.
                logMessage (label + ": memory grew by " + juce::String ((peak - before) >> 20) + " MiB");

                expect (peak - before < memoryAllowance,
                        label + ": memory grew by " + juce::String ((peak - before) >> 20) + " MiB");

                // An empty std::function tests as false. The memory check and the checks inside
                // the run have already been made by this point.
                if (! request.message)
                    continue;

                // A reply past the bounds is one larger than this version reads; one that is no
                // JSON is no answer of the service's.
                expect (outcome == (c.pastBounds ? Outcome::tooLarge : Outcome::unreadable), label);

                // The wording is checked only for oversized replies: the user must be told that
                // the reply was too large, and must not be sent to look at the Internet
                // connection.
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

            // The lambdas captured the flag by reference, so they see false during this iteration.
            // The setter puts true back when the loop body ends, even on an early exit.
            const juce::ScopedValueSetter<bool> anything (readsAnything, false);

            for (const auto& c : brvn::standin::malformed::costlyReplies())
            {
                const auto label = juce::String (request.name) + ", " + c.label;
                service.scriptNext (c.reply);

                brvn::testing::PeakMemory memory;
                const auto before = brvn::testing::residentBytes();
                // The clock starts after scripting and the memory reading, and stops before the
                // peak is collected, so only the request is timed.
                const auto started = juce::Time::getMillisecondCounterHiRes();
                // The outcome is dropped on purpose: a costly reply may be a valid list, so
                // success and failure are both acceptable here.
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

        beginTest ("a sign-in answered 200 that names no user, no session or no response code signs nobody in");
        {
            // Each body is well-formed JSON with one thing wrong: in order, no response code, a
            // code that is text, a user that is text, a user inside an array, no token, no id, and
            // the whole answer inside an array. All arrive with HTTP status 200, so the status
            // alone must not sign anybody in.
            for (const auto* body : { R"({"user": {"id": 7, "token": "t"}})",
                                      R"({"response_code": "ok", "user": {"id": 7, "token": "t"}})",
                                      R"({"response_code": 200, "user": "demo"})",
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
                // The body serves as the failure message, which shows at once which variant got
                // through.
                expect (signIn.user.userId.isEmpty(), body);
                expect (signIn.outcome == Outcome::unreadable, body);
            }
        }

        beginTest ("the look-ups and the split sheet fail on a reply that is no answer of the service's or "
                   "on its trouble: never a success, never \"nobody has that\"");
        {
            using brvn::standin::Reply;
            auto redirected = Reply::redirect (302, "http://192.0.2.1/elsewhere");

            // The nested case is 300 opening and 300 closing brackets, balanced, so only its depth
            // is at issue. The 404 here carries an HTML page; the same status with a JSON message
            // is tested further down as a genuine refusal.
            const std::pair<const char*, Reply> failures[] = {
                { "503 with a message", Reply::json (503, R"({"message":"Down for maintenance."})") },
                { "503 without a body", Reply::text (503, "") },
                { "404 as a portal's page", Reply::text (404, "<html><body>Not here</body></html>", "text/html") },
                { "200 with a portal's page", Reply::text (200, "<html><body>OK</body></html>", "text/html") },
                { "200 with an empty body", Reply::json (200, "") },
                { "200 nested too deep", Reply::json (200, std::string (300, '[') + std::string (300, ']')) },
                { "200 cut off", Reply::truncated (200, R"({"admin": {"id": 4)", 400, "application/json") },
                { "a redirect elsewhere", redirected },
            };

            // A fresh object, because the one in the table has been through the costly replies and
            // its id may no longer be empty.
            ARAdminLookupThread admin (nullptr);
            admin.email = "admin@label.test";

            for (const auto& [label, reply] : failures)
            {
                // The reply is scripted again before each of the three requests, since one
                // scripting serves one request.
                service.scriptNext (reply);
                profileLookUp.run();
                // The table mixes several kinds of failure, so the check asks only that the
                // outcome is not success.
                expect (profileLookUp.outcome != Outcome::succeeded, juce::String ("profile: ") + label);
                expect (! profileLookUp.wasRefusedByService(), juce::String ("profile: ") + label);

                service.scriptNext (reply);
                admin.run();
                expect (admin.outcome != Outcome::succeeded && admin.outcome != Outcome::noConnection,
                        juce::String ("administrator: ") + label);
                // A refusal would tell the user that there is no such administrator, which none of
                // these replies establishes.
                expect (! admin.wasRefusedByService() && admin.id.isEmpty(), juce::String ("administrator: ") + label);

                service.scriptNext (reply);
                splitSheet.run();
                expect (splitSheet.outcome != Outcome::succeeded, juce::String ("split sheet: ") + label);
                expect (splitSheet.failureText().isNotEmpty(), juce::String ("split sheet: ") + label);
            }

            // What the service says itself: nobody has that address, or it refuses the request.
            for (const auto& reply :
                 { Reply::json (404, R"({"message":"No profile found."})"), Reply::json (400, R"({"message":"no"})") })
            {
                // The same test as in the table, turned round: a 404 or 400 with a JSON message
                // counts as the service's own refusal, while the 503 with a JSON message did not.
                service.scriptNext (reply);
                profileLookUp.run();
                expect (profileLookUp.wasRefusedByService(), juce::String (reply.status));
                service.scriptNext (reply);
                admin.run();
                expect (admin.wasRefusedByService(), juce::String (reply.status));
            }

            service.scriptNext (Reply::json (503, R"({"message":"Down for maintenance."})"));
            profileLookUp.run();
            // Although a 503 is no refusal, the text the service sent with it is kept for display.
            expectEquals (profileLookUp.serviceMessage, juce::String ("Down for maintenance."));

            // The HTTP status says 200 but the body says success is false. The body decides, and
            // its message becomes the failure text.
            service.scriptNext (Reply::json (200, R"({"success":false,"message":"The signature service is down."})"),
                                "POST");
            splitSheet.run();
            expect (splitSheet.outcome != Outcome::succeeded);
            expectEquals (splitSheet.failureText(), juce::String ("The signature service is down."));

            // This answer has no success member at all and still counts as success, so a missing
            // member must not be read as false.
            service.scriptNext (Reply::json (200, R"({"message":"The split sheet agreement was created."})"), "POST");
            splitSheet.run();
            expect (splitSheet.outcome == Outcome::succeeded);
            service.clearScript();
        }

        beginTest ("after the hostile replies the same requests read the service's real answers");
        {
            // Uses the object that met the hostile and costly replies, so stale rows or a stale
            // outcome would show here.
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

// Constructing a juce::UnitTest adds it to JUCE's list of tests, so this object is what makes the
// runner find the class.
static HostileRepliesStandInTest hostileRepliesStandInTest;
