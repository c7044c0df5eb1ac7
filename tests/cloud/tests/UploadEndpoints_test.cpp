// The stand-in's "upload" set, driven through the desktop program's web client over real HTTP.

#include "StandInUploads.h"
#include "web/WebTestFixture.h"

namespace brvn::standin
{
namespace
{
// Turns a record the service keeps as JSON text into a var, so its fields can be read by name.
juce::var parse (const std::string& text) { return brvn::json::parse (ondara::testing::str (text)); }

// A property that is absent reads as empty text, so isNotEmpty also proves that the field is
// there. Numbers come out as text, which lets an id be compared or sent without knowing its JSON
// type.
juce::String text (const juce::var& object, const char* name) { return object.getProperty (name, {}).toString(); }
} // namespace

// Checks the upload endpoints from both ends: requests go out through the web client, and what was
// kept is then read from the service itself. The sections share one fixture, one sign-in and the
// growing list of recordings, so their order matters. The first stores the recordings and album
// that the nested section attaches files to, the next takes the agent's authorisation away and
// gives it back, and the last closes the session, after which requests are refused.
class UploadEndpointsTest final : public juce::UnitTest
{
public:
    UploadEndpointsTest() : juce::UnitTest ("Stand-in upload endpoints", "standin") {}

    void runTest() override
    {
        ondara::testing::WebTestFixture fixture;
        auto& service = fixture.service;
        const auto token = fixture.signInDemoAccount();
        const auto userId = ondara::testing::str (accounts::demoAccount().id);
        ApiWrapper api;

        const auto rinFile = fixture.folder.getChildFile ("one.rin");
        rinFile.replaceWithText ("<rin bytes/>");
        const auto picture = fixture.folder.getChildFile ("cover.png");
        picture.replaceWithText ("png bytes");

        // Posts one recording and gives back the parsed reply, with the HTTP status in the second
        // argument. The batch number is fixed at 7, which the check of the quillon-batch-id header
        // below relies on.
        auto postRecording = [&] (const juce::String& json, int& status)
        {
            status = 0;
            const auto answer = api.sendJson ("surge/recordings", json, ApiWrapper::Method::post, 7);
            status = answer.status;
            return brvn::json::parse (answer.body);
        };

        beginTest (
            "batches are numbered; a recording needs a title and gets ids, its album and the professionals' ids");
        {
            int status = 0;
            auto answer = api.getFromModel ("batch", "");
            status = answer.status;
            const auto first = brvn::json::parse (answer.body);
            expectEquals (status, 200);
            answer = api.getFromModel ("batch", "");
            status = answer.status;
            const auto second = brvn::json::parse (answer.body);
            // Only the step between two calls is checked, so the test does not depend on the
            // number the service starts from.
            expectEquals ((int) second["batch_id"], (int) first["batch_id"] + 1);

            const auto refused = postRecording (R"({"title":"","albums":[]})", status);
            expectEquals (status, 422);
            expect (text (refused, "message").isNotEmpty());

            const auto reply = postRecording (R"({"title":"Blue","artist_name":"Ann","is_locked":"1",
                "albums":[{"album_title":"Sky","artist_name":"Ann"}],
                "professionals":[{"name":"Bo Lee","role":"Producer"},{"name":"Cy","role":"Mixer"}]})",
                                              status);
            expectEquals (status, 200);
            expect (text (reply, "id").isNotEmpty() && text (reply, "hashid").isNotEmpty());
            expectEquals (text (reply["albums"][0], "album_title"), juce::String ("Sky"));
            expect (text (reply["albums"][0], "hashid").isNotEmpty());
            expectEquals (reply["professionals"].size(), 2);

            // Repeats the album and, in lower case, the first professional of the recording before
            // it, so that both must be matched to existing entries instead of getting new ids.
            const auto again = postRecording (R"({"title":"Green","albums":[{"album_title":"Sky","artist_name":"Ann"}],
                "professionals":[{"name":"bo lee","role":"Producer"}]})",
                                              status);
            expectEquals (text (again["professionals"][0], "hashid"),
                          text (reply["professionals"][0], "hashid"),
                          "one cloud id per person, names compared ignoring case");
            expectEquals (text (again["albums"][0], "hashid"), text (reply["albums"][0], "hashid"), "the same album");

            // The last journal entry is the "Green" post only while no other request has been made
            // since, so this check has to stay directly after it.
            const auto stored = service.journal().back();
            expectEquals (ondara::testing::str (stored.header ("quillon-batch-id")), juce::String ("7"));

            const auto published = uploads::recordings (service);
            // Three recordings were posted, but the one without a title was refused with 422 and
            // must leave nothing behind. The first entry is "Blue", so the list runs in the order
            // of posting.
            expectEquals ((int) published.size(), 2);
            const auto blue = parse (published.front());
            expectEquals (text (blue, "user_id"), userId);
            expectEquals (text (blue, "is_locked"), juce::String ("1"), "the demo account is an authorised agent");
            // Both recordings name "Sky" by "Ann", which must give one album, not two.
            expectEquals ((int) uploads::albums (service).size(), 1);

            // Nested in the first section's block because it needs the ids in that section's
            // reply.
            beginTest ("the RIN file and pictures go to a known recording or album; unknown ids get 404");
            {
                const auto id = text (reply, "id");
                juce::StringPairArray query;
                query.set ("recording", "999999");
                status = 0;
                status = api.postMultipartFormData (
                                "rin", ApiWrapper::Identification::signedInUser, {}, { { "rin", rinFile } }, query)
                             .status;
                expectEquals (status, 404);

                // Setting the same key replaces the unknown id, so the second request differs from
                // the first only in the recording it names.
                query.set ("recording", id);
                status = api.postMultipartFormData (
                                "rin", ApiWrapper::Identification::signedInUser, {}, { { "rin", rinFile } }, query)
                             .status;
                expectEquals (status, 200);

                const auto path = text (parse (uploads::recordings (service).front()), "rin_file");
                // The recording holds only a path, and the service gives the file for it. A
                // missing file becomes empty text here and so fails the comparison.
                expectEquals (ondara::testing::str (service.getFile (path.toStdString()).value_or ("")),
                              juce::String ("<rin bytes/>"));

                status = api.uploadImage (picture, "recording", "nope", "abc", {}).status;
                expectEquals (status, 404);
                status = api.uploadImage (picture, "album", "nope", "abc", {}).status;
                expectEquals (status, 404);

                // The hash "0123" must come back as path_hash, and the second and third texts of
                // the list as attribution and attribution_link.
                status = api.uploadImage (picture,
                                          "recording",
                                          text (reply, "hashid"),
                                          "0123",
                                          { picture.getFullPathName(), "Photo: Di", "https://x.test/di" })
                             .status;
                expectEquals (status, 200);
                status = api.uploadImage (picture, "album", text (reply["albums"][0], "hashid"), "4567", {}).status;
                expectEquals (status, 200);

                const auto image = parse (uploads::recordings (service).front())["images"][0];
                expectEquals (text (image, "path_hash"), juce::String ("0123"));
                expectEquals (text (image, "attribution"), juce::String ("Photo: Di"));
                expectEquals (text (image, "attribution_link"), juce::String ("https://x.test/di"));
                expectEquals (ondara::testing::str (service.getFile (text (image, "path").toStdString()).value_or ("")),
                              juce::String ("png bytes"));
                // One image, not two: the upload to the album "nope" must not have landed on this
                // one.
                expectEquals (parse (uploads::albums (service).front())["images"].size(), 1);
            }
        }

        beginTest ("a lock is granted only to an authorised agent, whatever the program claims");
        {
            // The same is_locked value gave "1" for "Blue" while the account was authorised. Now
            // the post still succeeds with 200, but the lock comes back as "0", even though the
            // verification text claims an authorising agent.
            uploads::setAuthorizedAgent (service, accounts::demoAccount().id, false);
            int status = 0;
            const auto reply = postRecording (
                R"({"title":"Locked?","is_locked":"1","verification":"{\"authorizing_agent\":\"1\"}"})", status);
            expectEquals (status, 200);
            expectEquals (text (reply, "is_locked"), juce::String ("0"));
            // Restored so that the section after this one starts from the account's usual rights.
            uploads::setAuthorizedAgent (service, accounts::demoAccount().id, true);
        }

        beginTest ("the problem log is kept; every endpoint answers 401 to a refused session");
        {
            const auto log = fixture.folder.getChildFile ("problem.qxlog");
            log.replaceWithText ("line one\r\nline two\r\n");
            int status = 0;
            status = api.postMultipartFormData ("log", ApiWrapper::Identification::signedInUser, {}, { { "log", log } })
                         .status;
            expectEquals (status, 200);
            expectEquals (ondara::testing::str (uploads::problemLogs (service).back()),
                          juce::String ("line one\r\nline two\r\n"));

            // The session is ended at the service while the client's own sign-in is left alone, so
            // the requests below still go out and the refusal is the service's answer. Nothing
            // that needs a session can follow this.
            accounts::closeSession (service, accounts::demoAccount().id);
            const auto before = uploads::recordings (service).size();

            status = 0;
            status = api.getFromModel ("batch", "").status;
            expectEquals (status, 401, "batch");
            // The title is valid, so the answer can only be about the session: an empty one would
            // be refused with 422 while signed in.
            postRecording (R"({"title":"x"})", status);
            expectEquals (status, 401, "recording");
            status =
                api.postMultipartFormData ("rin", ApiWrapper::Identification::signedInUser, {}, { { "rin", rinFile } })
                    .status;
            expectEquals (status, 401, "rin");
            // No recording has the hash "x", yet the answer must be 401 and not 404, so the
            // session is checked before the id.
            status = api.uploadImage (picture, "recording", "x", {}, {}).status;
            expectEquals (status, 401, "images");
            status = api.postMultipartFormData ("log", ApiWrapper::Identification::signedInUser, {}, { { "log", log } })
                         .status;
            expectEquals (status, 401, "log");
            expectEquals (uploads::recordings (service).size(), before, "nothing was stored");
        }

        juce::ignoreUnused (token);
    }
};

// The base class's constructor adds the object to JUCE's list of tests, which is how a runner
// finds it.
static UploadEndpointsTest uploadEndpointsTest;
} // namespace brvn::standin
