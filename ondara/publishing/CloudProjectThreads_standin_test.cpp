#include "CloudProjectThreads.h"
#include "SendProjectsComponent.h"
#include "StandInProjects.h"
#include "UploadTestSupport.h"

#include <optional>

namespace
{
using brvn::standin::Reply;
using ondara::testing::str;

// The text a stored project file holds: the RIN document converted to project JSON, written on one
// line.
std::string projectJson (const ondara::testing::TrackSpec& spec)
{
    return juce::JSON::toString (brvn::CloudProjectJSON::fromRIN (ondara::testing::makeDocument (spec)), true)
        .toStdString();
}

// Names directly inside the folder, subfolders included but not searched. They are sorted because
// a directory search promises no order, and two snapshots taken at different times are compared
// with ==.
juce::StringArray fileNames (const juce::File& folder)
{
    juce::StringArray names;

    for (const auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, false))
        names.add (file.getFileName());

    names.sort (false);
    return names;
}
} // namespace

class CloudProjectThreadsTest final : public juce::UnitTest
{
public:
    CloudProjectThreadsTest() : juce::UnitTest ("Cloud project requests", "ondara") {}

    void runTest() override
    {
        ondara::testing::WebTestFixture fixture;
        auto& service = fixture.service;
        fixture.signInDemoAccount();
        juce::Component owner;

        beginTest ("the list keeps the items of the thread's role; a failed request leaves it empty");
        {
            GetCloudProjectsThread sent (brvn::ProjectTransferRole::sent, &owner);
            GetCloudProjectsThread received (brvn::ProjectTransferRole::received, &owner);
            // One reply carries both lists, so each thread has to pick by its role. The second id
            // is the text "4", which must come out as the number 4.
            const auto reply = R"({"sent":[{"id":3,"title":"P"},{"id":"4","title":"Q"}],"received":[]})";

            service.scriptNext (Reply::json (200, reply), "GET");
            expectEquals (sent.perform(), 200);
            expectEquals (sent.projects.size(), 2);
            expectEquals (sent.projects[1].id, 4);
            expectEquals (sent.projects[1].title, juce::String ("Q"));

            // The same body for the other role: a thread that read the wrong list would show two
            // rows here instead of none.
            service.scriptNext (Reply::json (200, reply), "GET");
            expectEquals (received.perform(), 200);
            expect (received.projects.isEmpty());

            // A refused request whose body still holds a proper list. perform() empties projects
            // first, so the two rows counted here were read from this body and are not left over.
            service.scriptNext (Reply::json (500, reply), "GET");
            expectEquals (sent.perform(), 500);
            expectEquals (sent.projects.size(), 2, "the body is read whatever the status");
            // This body is not JSON, so nothing replaces the list that perform() emptied at its
            // start, and the two rows of the run before are gone.
            service.scriptNext (Reply::text (500, "<html>Server Error</html>"), "GET");
            expectEquals (sent.perform(), 500);
            expect (sent.projects.isEmpty());
        }

        // A folder below the fixture's own, so that a file which climbed out of it would turn up
        // beside it.
        const auto folder = fixture.folder.getChildFile ("downloads");
        folder.createDirectory();
        DownloadCloudProjectThread download (&owner);

        // Sets the inputs afresh for each download and empties savedFile. perform() writes
        // savedFile only when a file was saved, so without the reset a failed run would still show
        // the path of the run before.
        auto runDownload = [&] (const juce::String& storedPath, const juce::File& destination)
        {
            download.project = {};
            download.project.path = storedPath;
            download.destinationFolder = destination.getFullPathName();
            download.savedFile = {};
            // The whole run, as the thread makes it, so that the outcome is set.
            download.run();
            return download.statusCode;
        };
        using Outcome = brvn::RequestOutcome;

        beginTest ("a download is saved as \"artist - title.rin\", then with a number; the file decodes");
        {
            // The title is "T" and the artist "A", from which fileNameFor() makes "A - T.rin".
            service.putFile ("projects/1.json", projectJson ({ "T", "A", "L", "A", "1", "", "", { "Bo Lee", "Cy" } }));

            expectEquals (runDownload ("projects/1.json", folder), 200);
            expect (download.outcome == Outcome::succeeded);
            expectEquals (download.savedFile, folder.getChildFile ("A - T.rin").getFullPathName());
            // The journal's last entry is the download just made; a request to the file store must
            // not carry the user's token.
            expect (service.journal().back().headers.count ("quillon-user-token") == 0, "no identification");

            // Reading the file back covers the whole way from the stored JSON through the document
            // to the XML on disk.
            const auto decoded = brvn::RinXmlDecoder::decodeFile (download.savedFile);
            expect (decoded.decoded);
            expectEquals (decoded.rin.recording.title.get(), juce::String ("T"));
            expectEquals (decoded.rin.recording.artist_name.get(), juce::String ("A"));
            expectEquals (decoded.rin.participantList.size(), 2);
            expectEquals (decoded.rin.participantList.getObjects().getReference (0).name.get(),
                          juce::String ("Bo Lee"));

            // The same project again: "A - T.rin" is taken, so the unique name becomes "A - T
            // (1).rin" and the first file is left as it was.
            expectEquals (runDownload ("projects/1.json", folder), 200);
            expectEquals (download.savedFile, folder.getChildFile ("A - T (1).rin").getFullPathName());
        }

        beginTest ("names from another user's project stay inside the chosen folder");
        {
            // Title "a/b" and artist "../../x" make the name "../../x - a/b.rin", which would lead
            // out of the folder if it were used as a path unchanged.
            service.putFile ("projects/2.json", projectJson ({ "a/b", "../../x", "", "", "", "", "", {} }));
            // The folder around the chosen one. The check of the saved file's parent below covers
            // places further away.
            const auto before = fileNames (fixture.folder);

            expectEquals (runDownload ("projects/2.json", folder), 200);
            expect (download.outcome == Outcome::succeeded);
            expect (juce::File (download.savedFile).getParentDirectory() == folder, download.savedFile);
            expect (fileNames (fixture.folder) == before, "nothing beside the chosen folder");
        }

        beginTest ("only status 200 with a JSON object counts: nothing else leaves a file");
        {
            // An empty body, a page and an array, none of which is a project object. The fourth
            // file is a whole project outside "projects/", so a path that reached it would leave a
            // file and be noticed.
            service.putFile ("projects/empty.json", "");
            service.putFile ("projects/page.json", "<html>Not Found</html>");
            service.putFile ("projects/list.json", "[1,2]");
            service.putFile ("secret.json", projectJson ({ "S", "X", "", "", "", "", "", {} }));
            const auto before = fileNames (folder);

            // Each fails with the outcome of what came, never a status of its own making.
            const std::pair<const char*, std::optional<Outcome>> cases[] = {
                { "projects/missing.json", Outcome::notFound }, { "projects/empty.json", Outcome::unreadable },
                { "projects/page.json", Outcome::unreadable },  { "projects/list.json", Outcome::unreadable },
                { "projects/../secret.json", std::nullopt },    { "/secret.json", std::nullopt },
            };

            // The two paths without an expected outcome only have to fail and save nothing; which
            // failure they report is left open.
            for (const auto& [path, outcome] : cases)
            {
                runDownload (path, folder);
                expect (download.outcome != Outcome::succeeded && download.savedFile.isEmpty(), path);

                if (outcome)
                    expect (download.outcome == *outcome, path);
            }

            // The body alone would do for a file named "R - E.rin"; only the status keeps it from
            // being saved.
            service.scriptNext (Reply::json (500, projectJson ({ "E", "R", "", "", "", "", "", {} })), "GET");
            expectEquals (runDownload ("projects/1.json", folder), 500, "an error status with a project body");
            expect (download.outcome == Outcome::serviceError);
            expect (fileNames (folder) == before, fileNames (folder).joinIntoString (", "));

            // The reply is good and the status stays 200, but "gone" was never created:
            // isDirectory() is false, the file stays empty and perform() reports fileError. The
            // status alone therefore does not tell whether a file was saved.
            expectEquals (runDownload ("projects/1.json", folder.getChildFile ("gone")), 200);
            expect (download.outcome == Outcome::fileError && download.savedFile.isEmpty(), "a folder that is gone");
        }

        beginTest ("a received project's roles outside the catalogue come in and go back with their category and text");
        {
            // From a newer version: roles this one's catalogue lacks, beside a known one.
            auto project = brvn::CloudProjectJSON::fromRIN (
                ondara::testing::makeDocument ({ "Roles", "Newer", "", "", "", "", "", { "Bo Lee" } }));
            const auto roles = juce::JSON::parse (
                R"([{"category": "Contributor", "detail": "Beat Poet", "studio": {"studioId": null, "sessionType": null}},
                    {"category": "Other Instrument", "detail": "Glass Harp", "studio": {"studioId": null, "sessionType": null}},
                    {"category": "Production", "detail": "Producer", "studio": {"studioId": null, "sessionType": null}}])");
            // The object behind the first participant is shared, not copied, so setting the
            // property here changes project itself.
            project["participants"][0].getDynamicObject()->setProperty ("roles", roles);

            const auto me = brvn::standin::accounts::demoAccount();
            // The demo account is both sender and recipient, so the signed-in user finds the
            // project in its own received list without a second sign-in.
            const auto id = brvn::standin::projects::addTransfer (
                service, me.id, me.email, "Roles", "Newer", "", juce::JSON::toString (project, true).toStdString());
            expect (id > 0);

            // Turns the roles into one text such as "Production|Producer", joined with "; ", so
            // that a single comparison covers number, order, category and detail. A participant
            // without a role list gives an empty text.
            auto describe = [] (const juce::var& participant)
            {
                juce::StringArray texts;

                if (auto* list = participant["roles"].getArray())
                    for (const auto& role : *list)
                        texts.add (role["category"].toString() + "|" + role["detail"].toString());

                return texts.joinIntoString ("; ");
            };
            const juce::String expected ("Contributor|Beat Poet; Other Instrument|Glass Harp; Production|Producer");

            GetCloudProjectsThread received (brvn::ProjectTransferRole::received, &owner);
            expectEquals (received.perform(), 200);
            expect (! received.projects.isEmpty());
            // A new transfer comes last in the reply. A failed expect() does not end the test, so
            // an empty list has to be coped with here as well.
            const auto listed =
                received.projects.isEmpty() ? brvn::CloudProjectMetadata() : received.projects.getLast();
            expectEquals (listed.id, id);

            expectEquals (runDownload (listed.path, folder), 200);
            expect (download.outcome == Outcome::succeeded);
            const auto decoded = brvn::RinXmlDecoder::decodeFile (download.savedFile);
            expect (decoded.decoded);
            const auto participants = decoded.rin.participantList.getObjects();
            expectEquals (participants.size(), 1);

            if (participants.size() == 1)
            {
                juce::StringArray kept;
                for (const auto& role : participants.getReference (0).roleList.getObjects())
                    kept.add (role.category.get() + "|" + role.detail.get());
                expectEquals (kept.joinIntoString ("; "), expected, "the downloaded file");
            }

            // The document decoded from the saved file is sent, not the original, so the roles
            // have passed from JSON to XML and back to JSON by the time they are compared.
            SendCloudProjectsThread send (&owner);
            send.state.rins.add (decoded.rin);
            send.state.receivingEmail = str (me.email);
            expectEquals (send.perform(), 200);

            // The last transfer is the one just sent; its "path" says where the service stored the
            // project.
            const auto transfers = brvn::standin::projects::transfers (service);
            const auto sentBack = brvn::json::parse (transfers.back());
            const auto stored = service.getFile (sentBack["path"].toString().toStdString());
            expect (stored.has_value(), "the project sent back is stored");

            if (stored)
                expectEquals (describe (brvn::json::parse (str (*stored))["participants"][0]), expected);
        }

        beginTest ("a delete sends the transfer id to the list of the thread's role");
        {
            DeleteCloudProjectThread deleteReceived (brvn::ProjectTransferRole::received, &owner);
            DeleteCloudProjectThread deleteSent (brvn::ProjectTransferRole::sent, &owner);
            // Different ids for the two threads, so that a request with the other one's id or path
            // would not match below.
            deleteReceived.project.id = 7;
            deleteSent.project.id = 8;

            service.scriptNext (Reply::json (200, "{}"), "PUT");
            expectEquals (deleteReceived.perform(), 200);
            auto request = service.journal().back();
            expectEquals (str (request.path), juce::String ("/api/corvina/ondara/delete-received"));
            expectEquals (str (request.param ("transfer_id")), juce::String ("7"));

            // The status is handed back as it came, a failure too, and the request is the same
            // either way.
            service.scriptNext (Reply::json (500, "{}"), "PUT");
            expectEquals (deleteSent.perform(), 500);
            request = service.journal().back();
            expectEquals (str (request.path), juce::String ("/api/corvina/ondara/delete-sent"));
            expectEquals (str (request.param ("transfer_id")), juce::String ("8"));
        }
    }
};

// Constructing a juce::UnitTest puts it on the list the test runner goes through, so this object
// is all the registration there is.
static CloudProjectThreadsTest cloudProjectThreadsTest;
