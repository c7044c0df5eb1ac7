// Every request the publishing pages, the cloud projects page and the participant list send, once with a signed-in
// session and once with a refused one, through the desktop program's web client: the stand-in answers each the way the
// pages rely on.

#include "StandInEntries.h"
#include "StandInProfiles.h"
#include "StandInProjects.h"
#include "StandInUploads.h"
#include "publishing/SendProjectsComponent.h"
#include "web/WebTestFixture.h"

#include <functional>

namespace brvn::standin
{
namespace
{
using ondara::testing::str;

// Tests presence only: a member that is null still counts. A value that is no object has no
// members, so an array or an empty reply gives false.
bool hasMembers (const juce::var& object, std::initializer_list<const char*> names)
{
    for (auto* name : names)
        if (! object.hasProperty (name))
            return false;

    return true;
}
} // namespace

// Runs one table of requests twice, first with a session and then with that session closed. Each
// row sends its request and returns the parsed reply; the loop at the end compares the status and,
// where 200 is expected, applies the row's check of the members the pages read. The setup writes
// entries, files and projects straight into the service, so the rows have something to find. A new
// request is covered by adding a row, provided it can be sent twice.
class ServiceTableTest final : public juce::UnitTest
{
public:
    ServiceTableTest() : juce::UnitTest ("Stand-in publishing requests", "standin") {}

    void runTest() override
    {
        ondara::testing::WebTestFixture fixture;
        auto& service = fixture.service;
        fixture.signInDemoAccount();
        const auto userId = accounts::demoAccount().id;
        ApiWrapper api;

        // Serves as the upload for both the rin and the log rows, which need a real file on disk
        // but check nothing of its content in the reply.
        const auto rinFile = fixture.folder.getChildFile ("one.rin");
        rinFile.replaceWithText ("<RIN/>");
        const auto picture = fixture.folder.getChildFile ("cover.png");
        // Not a real picture, so the images row passes only as long as nothing on the way tries to
        // decode it.
        picture.replaceWithText ("png bytes");

        // The entries the rows change and delete, and the files they fetch.
        auto publish = [&]
        {
            // Goes straight to the service and not through the client, so it works in the second
            // pass too, when the session is closed. Calling it again makes a further entry for a
            // row to delete.
            return uploads::publish (
                service,
                userId,
                R"({"title":"Row","artist_name":"Ann","albums":[{"album_title":"Sky","artist_name":"Ann"}]})",
                "<RIN>row</RIN>");
        };
        // This entry is for the rows that read or change something. The delete rows make their
        // own, so the row order does not matter to it.
        const auto kept = publish();
        // dump() writes the id as JSON text; a number such as 7 becomes plain 7, ready to be put
        // into a request path.
        const auto recordingId = str (kept["id"].dump());
        const auto albumHashid = json::text (kept["albums"][0], "hashid");
        juce::String albumId;

        // The album's own id is taken from the service's list by matching its hashid. Both are
        // needed: the PUT row addresses the album by id, while the image and archive rows use the
        // hashid. If nothing matches, albumId stays empty and the PUT row has no album to name.
        for (auto& album : uploads::albums (service))
            if (auto object = brvn::json::parse (str (album)); object["hashid"].toString() == str (albumHashid))
                albumId = object["id"].toString();

        // The content is a marker that the last row expects back unchanged; it does not have to be
        // a valid archive.
        service.putFile (entries::archivePath (albumHashid), "PK archive");

        // The projects the user has sent and received; the deletes take fresh ones.
        accounts::Account other;
        // Transfers need a second party, so this account is the recipient of sent projects and the
        // sender of received ones.
        other.id = "2002";
        other.email = "rene@mirola.test";
        other.password = "rene-password";
        other.name = "Rene";
        accounts::addAccount (service, other);
        // Stores a transfer from the demo user directly and returns its id, again without needing
        // a session.
        const auto sendProject = [&]
        { return projects::addTransfer (service, userId, other.email, "Out", "Ann", "Sky", R"({"title":"Out"})"); };
        // The opposite direction: the other account sends and the demo user receives.
        const auto receiveProject = [&]
        {
            return projects::addTransfer (
                service, other.id, accounts::demoAccount().email, "In", "Rene", "Sea", R"({"title":"In"})");
        };
        // One project in each direction stays in place for the list row, which fails if either
        // list is empty. The id is kept because the file store row builds a path from it.
        const auto sentId = sendProject();
        receiveProject();
        // Input for the send row, which turns this project into a request body with the program's
        // own code.
        brvn::Rin project (nullptr);
        project.recording.title = "Out";
        project.recording.artist_name = "Ann";

        struct Row
        {
            const char* request;
            // Called once in each pass, so it must not depend on something that its first call
            // used up. It returns the parsed body and puts the HTTP status into the parameter.
            std::function<juce::var (int& status)> send;
            // May be left empty, written {} in the table, when the status is all that is checked.
            // The loop tests for that, because calling an empty std::function throws.
            std::function<bool (const juce::var& reply)> reliedOn;
            // True unless a row says otherwise. The two file store rows set it to false, as they
            // are expected to succeed without a session.
            bool identified = true;
        };

        // The lambdas capture the locals above by reference, so the table must not outlive this
        // method.
        const Row rows[] = {
            { "GET batch",
              [&] (int& status)
              {
                  const auto answer = api.getFromModel ("batch", "");
                  status = answer.status;
                  return brvn::json::parse (answer.body);
              },
              [] (const juce::var& reply) { return hasMembers (reply, { "batch_id" }); } },
            { "POST surge/recordings",
              [&] (int& status)
              {
                  // Sends an album and a professional because the reply has to contain both lists
                  // besides the new entry's id and hashid.
                  const auto answer = api.sendJson (
                      "surge/recordings",
                      R"({"title":"T","artist_name":"A","albums":[{"album_title":"Sky","artist_name":"Ann"}],"professionals":[{"name":"Bo"}]})",
                      ApiWrapper::Method::post,
                      1);
                  status = answer.status;
                  return brvn::json::parse (answer.body);
              },
              [] (const juce::var& reply) {
                  return hasMembers (reply, { "hashid", "id", "professionals", "artist_name", "albums" });
              } },
            { "POST rin",
              [&] (int& status)
              {
                  // The recording the file belongs to goes into the query string; the form itself
                  // carries nothing but the file.
                  juce::StringPairArray query;
                  query.set ("recording", recordingId);
                  const auto answer = api.postMultipartFormData (
                      "rin", ApiWrapper::Identification::signedInUser, {}, { { "rin", rinFile } }, query);
                  status = answer.status;
                  return brvn::json::parse (answer.body);
              },
              {} },
            { "POST images",
              [&] (int& status)
              {
                  // The picture is attached to the kept entry's album, which is named by its
                  // hashid here and not by its id.
                  const auto answer =
                      api.uploadImage (picture, "album", str (albumHashid), "0a1b", { {}, "Photo", "" });
                  status = answer.status;
                  return brvn::json::parse (answer.body);
              },
              {} },
            { "POST log",
              [&] (int& status)
              {
                  const auto answer = api.postMultipartFormData (
                      "log", ApiWrapper::Identification::signedInUser, {}, { { "log", rinFile } });
                  status = answer.status;
                  return brvn::json::parse (answer.body);
              },
              {} },
            { "GET recordings by user",
              [&] (int& status)
              {
                  // The id passed is the user's, and forUser() marks the query accordingly. The
                  // reply must be a non-empty array, which the kept entry provides.
                  const auto answer = api.getFromModel ("recordings", str (userId), ApiWrapper::ModelQuery().forUser());
                  status = answer.status;
                  return brvn::json::parse (answer.body);
              },
              [] (const juce::var& reply) { return reply.isArray() && reply.size() > 0; } },
            { "GET recordings by user, searched",
              [&] (int& status)
              {
                  // The search text is the title of the kept entry, so at least that one has to
                  // match.
                  const auto answer = api.getFromModel (
                      "recordings", str (userId), ApiWrapper::ModelQuery().forUser().withSearch ("Row"));
                  status = answer.status;
                  return brvn::json::parse (answer.body);
              },
              [] (const juce::var& reply) { return reply.isArray() && reply.size() > 0; } },
            { "PUT recordings",
              [&] (int& status)
              {
                  const auto answer =
                      api.sendJson ("recordings/" + recordingId, "{\"is_searchable\": \"0\"}", ApiWrapper::Method::put);
                  status = answer.status;
                  return brvn::json::parse (answer.body);
              },
              {} },
            { "PUT albums",
              [&] (int& status)
              {
                  const auto answer =
                      api.sendJson ("albums/" + albumId, "{\"is_public\": \"0\"}", ApiWrapper::Method::put);
                  status = answer.status;
                  return brvn::json::parse (answer.body);
              },
              {} },
            { "GET rin/recording",
              [&] (int& status)
              {
                  // The kept entry was published with RIN text, so there is a file to list. The
                  // check makes sure of an array before it looks at the first item.
                  const auto answer = api.getFromModel ("rin/recording", recordingId);
                  status = answer.status;
                  return brvn::json::parse (answer.body);
              },
              [] (const juce::var& reply) { return reply.isArray() && hasMembers (reply[0], { "file_path" }); } },
            { "GET rin/album",
              [&] (int& status)
              {
                  // Asks by hashid, the same key the archive was stored under during setup.
                  const auto answer = api.getFromModel ("rin/album", str (albumHashid));
                  status = answer.status;
                  return brvn::json::parse (answer.body);
              },
              [] (const juce::var& reply) { return hasMembers (reply, { "archive_link" }); } },
            { "DELETE recordings",
              [&] (int& status)
              {
                  // Publishes a fresh entry for each call, so the second pass also names a
                  // recording that exists and the 401 there cannot be mistaken for a missing one.
                  // The success reply repeats the status as a member of its body, and the check
                  // reads that member.
                  const auto answer = api.deleteFromModel ("recordings", str (publish()["id"].dump()));
                  status = answer.status;
                  return brvn::json::parse (answer.body);
              },
              [] (const juce::var& reply) { return (int) reply["response"] == 200; } },
            { "DELETE albums",
              [&] (int& status)
              {
                  // Makes an entry with its own album to delete, since removing the kept album
                  // would take it away from the rows that still use it in the second pass.
                  const auto gone = uploads::publish (
                      service, userId, R"({"title":"Gone","albums":[{"album_title":"Gone","artist_name":"Ann"}]})", {});
                  juce::String id;

                  // The publish reply is searched for the hashid and the service's album list for
                  // the id that goes with it, as in the setup, because the delete request takes
                  // the id.
                  for (auto& album : uploads::albums (service))
                      if (auto object = brvn::json::parse (str (album));
                          object["hashid"].toString() == str (json::text (gone["albums"][0], "hashid")))
                          id = object["id"].toString();

                  const auto answer = api.deleteFromModel ("albums", id);
                  status = answer.status;
                  return brvn::json::parse (answer.body);
              },
              [] (const juce::var& reply) { return (int) reply["response"] == 200; } },
            { "POST profile/lookup",
              [&] (int& status)
              {
                  // A look-up by card number answers an array, so the check reads the first
                  // profile in it.
                  const auto answer = api.postMultipartFormData ("profile/lookup",
                                                                 ApiWrapper::Identification::signedInUser,
                                                                 { { "lookup", profiles::demoCardNumber } });
                  status = answer.status;
                  return brvn::json::parse (answer.body);
              },
              [] (const juce::var& reply) {
                  return reply.isArray() && hasMembers (reply[0], { "aliases", "publishers" });
              } },
            { "POST profile/invite",
              [&] (int& status)
              {
                  const auto answer =
                      api.postMultipartFormData ("profile/invite",
                                                 ApiWrapper::Identification::signedInUser,
                                                 { { "email", "row@mirola.example" }, { "artist_name", "Ann" } });
                  status = answer.status;
                  return brvn::json::parse (answer.body);
              },
              {} },
            { "GET professionals/public",
              [&] (int& status)
              {
                  const auto answer = api.getFromModel ("professionals/public", profiles::demoPublicId);
                  status = answer.status;
                  return brvn::json::parse (answer.body);
              },
              [] (const juce::var& reply) {
                  return hasMembers (reply, { "name", "isni", "ipi_cae", "ipn", "hashid" });
              } },
            { "GET corvina/ondara/list",
              [&] (int& status)
              {
                  const auto answer = api.getCloudProjectsJson();
                  status = answer.status;
                  return brvn::json::parse (answer.body);
              },
              [] (const juce::var& reply)
              {
                  // The reply is read with the program's own parser, once for each role. Both
                  // lists must give a first item with a positive id and a path, which is why the
                  // setup left one project in each direction. Testing for an empty list first
                  // keeps a default item from being judged.
                  for (const auto role : { ProjectTransferRole::sent, ProjectTransferRole::received })
                  {
                      const auto items = CloudProjectMetadata::fromListReply (reply, role);

                      if (items.isEmpty() || items.getFirst().id <= 0 || items.getFirst().path.isEmpty())
                          return false;
                  }

                  return true;
              } },
            { "POST corvina/ondara/send",
              [&] (int& status)
              {
                  // The body comes from the code that the program itself uses for sending, so this
                  // row also shows that the service accepts its format. A reply without an id
                  // converts to 0 and fails the check.
                  const auto answer = api.sendCloudProjectJson (
                      SendCloudProjectsThread::createRequestBody (project, str (other.email)));
                  status = answer.status;
                  return brvn::json::parse (answer.body);
              },
              [] (const juce::var& reply) { return (int) reply["id"] > 0; } },
            { "PUT corvina/ondara/delete-sent",
              [&] (int& status)
              {
                  // The argument creates a new sent project first, so the request always has one
                  // to delete and the project from the setup remains for the list row.
                  const auto answer = api.deleteCloudProject (sendProject(), brvn::ProjectTransferRole::sent);
                  status = answer.status;
                  return brvn::json::parse (answer.body);
              },
              {} },
            { "PUT corvina/ondara/delete-received",
              [&] (int& status)
              {
                  // Deletes as the recipient, so the fresh project has to be one that the other
                  // account sent.
                  const auto answer = api.deleteCloudProject (receiveProject(), brvn::ProjectTransferRole::received);
                  status = answer.status;
                  return brvn::json::parse (answer.body);
              },
              {} },
            { "GET of the file store, a project",
              [&] (int& status)
              {
                  // Builds the stored file's path from the transfer id, for example
                  // projects/7.json for id 7, and expects the recording that was given to
                  // addTransfer.
                  const auto answer = api.getFullCloudProjectJson ("projects/" + juce::String (sentId) + ".json");
                  status = answer.status;
                  return brvn::json::parse (answer.body);
              },
              [] (const juce::var& reply) { return reply["title"].toString() == "Out"; },
              false },
            { "GET of the file store",
              [&] (int& status)
              {
                  // This request writes to a file and returns no body, so the file's text is
                  // wrapped in a juce::var to fit the common reply type.
                  const auto file = fixture.folder.getChildFile ("fetched.zip");
                  status =
                      api.fetchToFile (
                             juce::URL (str (service.fileStoreRoot() + "/" + entries::archivePath (albumHashid))), file)
                          .status;
                  return juce::var (file.loadFileAsString());
              },
              [] (const juce::var& reply) { return reply.toString() == "PK archive"; },
              false },
        };

        // The signed-in pass has to come first, because nothing in the loop opens the session
        // again once it is closed.
        for (const auto signedIn : { true, false })
        {
            beginTest (signedIn ? "every request answers a signed-in session as the pages rely on"
                                : "every identified request answers 401 to a refused session");

            if (! signedIn)
                accounts::closeSession (service, userId);

            for (auto& row : rows)
            {
                // Starts at 0, a value that no row expects.
                int status = 0;
                const auto reply = row.send (status);
                // The || binds tighter than the ?:, so an identified row expects 200 with a
                // session and 401 without. In the second pass "GET batch" gives false || false and
                // so 401, while a file store row gives false || true and so 200.
                const auto expected = signedIn || ! row.identified ? 200 : 401;
                expectEquals (status, expected, row.request);

                // A refusal does not carry the members the pages read, so the check is skipped for
                // a 401. The file store rows have theirs applied in both passes. On failure the
                // whole reply is printed next to the row's name.
                if (expected == 200 && row.reliedOn)
                    expect (row.reliedOn (reply),
                            juce::String (row.request) + ": " + juce::JSON::toString (reply, true));
            }
        }
    }
};

// Registers the test through the juce::UnitTest constructor before main starts running tests.
static ServiceTableTest serviceTableTest;
} // namespace brvn::standin
