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

bool hasMembers (const juce::var& object, std::initializer_list<const char*> names)
{
    for (auto* name : names)
        if (! object.hasProperty (name))
            return false;

    return true;
}
} // namespace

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

        const auto rinFile = fixture.folder.getChildFile ("one.rin");
        rinFile.replaceWithText ("<RIN/>");
        const auto picture = fixture.folder.getChildFile ("cover.png");
        picture.replaceWithText ("png bytes");

        // The entries the rows change and delete, and the files they fetch.
        auto publish = [&]
        {
            return uploads::publish (
                service,
                userId,
                R"({"title":"Row","artist_name":"Ann","albums":[{"album_title":"Sky","artist_name":"Ann"}]})",
                "<RIN>row</RIN>");
        };
        const auto kept = publish();
        const auto recordingId = str (kept["id"].dump());
        const auto albumHashid = json::text (kept["albums"][0], "hashid");
        juce::String albumId;

        for (auto& album : uploads::albums (service))
            if (auto object = brvn::json::parse (str (album)); object["hashid"].toString() == str (albumHashid))
                albumId = object["id"].toString();

        service.putFile (entries::archivePath (albumHashid), "PK archive");

        // The projects the user has sent and received; the deletes take fresh ones.
        accounts::Account other;
        other.id = "2002";
        other.email = "rene@mirola.test";
        other.password = "rene-password";
        other.name = "Rene";
        accounts::addAccount (service, other);
        const auto sendProject = [&]
        { return projects::addTransfer (service, userId, other.email, "Out", "Ann", "Sky", R"({"title":"Out"})"); };
        const auto receiveProject = [&]
        {
            return projects::addTransfer (
                service, other.id, accounts::demoAccount().email, "In", "Rene", "Sea", R"({"title":"In"})");
        };
        const auto sentId = sendProject();
        receiveProject();
        brvn::Rin project (nullptr);
        project.recording.title = "Out";
        project.recording.artist_name = "Ann";

        struct Row
        {
            const char* request;
            std::function<juce::var (int& status)> send;
            std::function<bool (const juce::var& reply)> reliedOn;
            bool identified = true;
        };

        const Row rows[] = {
            { "GET batch",
              [&] (int& status) { return brvn::json::parse (api.getFromModel ("batch", "", false, {}, &status)); },
              [] (const juce::var& reply) { return hasMembers (reply, { "batch_id" }); } },
            { "POST surge/recordings",
              [&] (int& status)
              {
                  return brvn::json::parse (api.sendJson (
                      "surge/recordings",
                      R"({"title":"T","artist_name":"A","albums":[{"album_title":"Sky","artist_name":"Ann"}],"professionals":[{"name":"Bo"}]})",
                      false,
                      &status,
                      1));
              },
              [] (const juce::var& reply) {
                  return hasMembers (reply, { "hashid", "id", "professionals", "artist_name", "albums" });
              } },
            { "POST rin",
              [&] (int& status)
              {
                  juce::StringPairArray query;
                  query.set ("recording", recordingId);
                  return brvn::json::parse (
                      api.postMultipartFormData ("rin", true, {}, { { "rin", rinFile } }, query, &status));
              },
              {} },
            { "POST images",
              [&] (int& status)
              {
                  return brvn::json::parse (
                      api.uploadImage (picture, "album", str (albumHashid), "0a1b", { {}, "Photo", "" }, &status));
              },
              {} },
            { "POST log",
              [&] (int& status) {
                  return brvn::json::parse (
                      api.postMultipartFormData ("log", true, {}, { { "log", rinFile } }, {}, &status));
              },
              {} },
            { "GET recordings by user",
              [&] (int& status)
              { return brvn::json::parse (api.getFromModel ("recordings", str (userId), true, {}, &status)); },
              [] (const juce::var& reply) { return reply.isArray() && reply.size() > 0; } },
            { "GET recordings by user, searched",
              [&] (int& status)
              { return brvn::json::parse (api.getFromModel ("recordings", str (userId), true, "Row", &status)); },
              [] (const juce::var& reply) { return reply.isArray() && reply.size() > 0; } },
            { "PUT recordings",
              [&] (int& status) {
                  return brvn::json::parse (
                      api.sendJson ("recordings/" + recordingId, "{\"is_searchable\": \"0\"}", true, &status));
              },
              {} },
            { "PUT albums",
              [&] (int& status) {
                  return brvn::json::parse (
                      api.sendJson ("albums/" + albumId, "{\"is_public\": \"0\"}", true, &status));
              },
              {} },
            { "GET rin/recording",
              [&] (int& status)
              { return brvn::json::parse (api.getFromModel ("rin/recording", recordingId, false, {}, &status)); },
              [] (const juce::var& reply) { return reply.isArray() && hasMembers (reply[0], { "file_path" }); } },
            { "GET rin/album",
              [&] (int& status)
              { return brvn::json::parse (api.getFromModel ("rin/album", str (albumHashid), false, {}, &status)); },
              [] (const juce::var& reply) { return hasMembers (reply, { "archive_link" }); } },
            { "DELETE recordings",
              [&] (int& status)
              { return brvn::json::parse (api.deleteFromModel ("recordings", str (publish()["id"].dump()), &status)); },
              [] (const juce::var& reply) { return (int) reply["response"] == 200; } },
            { "DELETE albums",
              [&] (int& status)
              {
                  const auto gone = uploads::publish (
                      service, userId, R"({"title":"Gone","albums":[{"album_title":"Gone","artist_name":"Ann"}]})", {});
                  juce::String id;

                  for (auto& album : uploads::albums (service))
                      if (auto object = brvn::json::parse (str (album));
                          object["hashid"].toString() == str (json::text (gone["albums"][0], "hashid")))
                          id = object["id"].toString();

                  return brvn::json::parse (api.deleteFromModel ("albums", id, &status));
              },
              [] (const juce::var& reply) { return (int) reply["response"] == 200; } },
            { "POST profile/lookup",
              [&] (int& status)
              {
                  return brvn::json::parse (api.postMultipartFormData (
                      "profile/lookup", true, { { "lookup", profiles::demoCardNumber } }, {}, {}, &status));
              },
              [] (const juce::var& reply) {
                  return reply.isArray() && hasMembers (reply[0], { "aliases", "publishers" });
              } },
            { "POST profile/invite",
              [&] (int& status)
              {
                  return brvn::json::parse (
                      api.postMultipartFormData ("profile/invite",
                                                 true,
                                                 { { "email", "row@mirola.example" }, { "artist_name", "Ann" } },
                                                 {},
                                                 {},
                                                 &status));
              },
              {} },
            { "GET professionals/public",
              [&] (int& status) {
                  return brvn::json::parse (
                      api.getFromModel ("professionals/public", profiles::demoPublicId, false, {}, &status));
              },
              [] (const juce::var& reply) {
                  return hasMembers (reply, { "name", "isni", "ipi_cae", "ipn", "hashid" });
              } },
            { "GET corvina/ondara/list",
              [&] (int& status) { return brvn::json::parse (api.getCloudProjectsJson (&status)); },
              [] (const juce::var& reply)
              {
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
                  return brvn::json::parse (api.sendCloudProjectJson (
                      SendCloudProjectsThread::createRequestBody (project, str (other.email)), &status));
              },
              [] (const juce::var& reply) { return (int) reply["id"] > 0; } },
            { "PUT corvina/ondara/delete-sent",
              [&] (int& status) { return brvn::json::parse (api.deleteCloudProject (sendProject(), false, &status)); },
              {} },
            { "PUT corvina/ondara/delete-received",
              [&] (int& status)
              { return brvn::json::parse (api.deleteCloudProject (receiveProject(), true, &status)); },
              {} },
            { "GET of the file store, a project",
              [&] (int& status) {
                  return brvn::json::parse (
                      api.getFullCloudProjectJson ("projects/" + juce::String (sentId) + ".json", &status));
              },
              [] (const juce::var& reply) { return reply["title"].toString() == "Out"; },
              false },
            { "GET of the file store",
              [&] (int& status)
              {
                  const auto file = fixture.folder.getChildFile ("fetched.zip");
                  api.fetchToFile (juce::URL (str (service.fileStoreRoot() + "/" + entries::archivePath (albumHashid))),
                                   file,
                                   status);
                  return juce::var (file.loadFileAsString());
              },
              [] (const juce::var& reply) { return reply.toString() == "PK archive"; },
              false },
        };

        for (const auto signedIn : { true, false })
        {
            beginTest (signedIn ? "every request answers a signed-in session as the pages rely on"
                                : "every identified request answers 401 to a refused session");

            if (! signedIn)
                accounts::closeSession (service, userId);

            for (auto& row : rows)
            {
                int status = 0;
                const auto reply = row.send (status);
                const auto expected = signedIn || ! row.identified ? 200 : 401;
                expectEquals (status, expected, row.request);

                if (expected == 200 && row.reliedOn)
                    expect (row.reliedOn (reply),
                            juce::String (row.request) + ": " + juce::JSON::toString (reply, true));
            }
        }
    }
};

static ServiceTableTest serviceTableTest;
} // namespace brvn::standin
