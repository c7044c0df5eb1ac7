// The stand-in's "projects" set, driven through the desktop program's web client over real
// HTTP, with two accounts: a project one user sends arrives for the other.

#include "StandInProjects.h"
#include "web/WebTestFixture.h"

namespace brvn::standin
{
namespace
{
using ondara::testing::str;

// Gives empty text when the member is absent or the value is no object, so a check on it fails by
// comparison.
juce::String text (const juce::var& object, const char* name) { return object.getProperty (name, {}).toString(); }
} // namespace

// Follows projects from one account's sent list to the other's received list, through deletion on
// both sides, and then through refused requests. The blocks depend on each other: the first stores
// the projects "T" and "U" and leaves the second user signed in, the second deletes from those
// lists and ends as the demo user, and the last counts what is still stored. Who a request comes
// from is decided by the session last written to the fixture, since the same ApiWrapper is used
// throughout.
class ProjectEndpointsTest final : public juce::UnitTest
{
public:
    ProjectEndpointsTest() : juce::UnitTest ("Stand-in project endpoints", "standin") {}

    void runTest() override
    {
        ondara::testing::WebTestFixture fixture;
        auto& service = fixture.service;
        const auto demo = accounts::demoAccount();
        const auto other = accounts::secondAccount();
        accounts::addAccount (service, other);
        fixture.signInDemoAccount();
        ApiWrapper api;

        // The recording travels as a string that itself holds JSON, not as a nested object:
        // {"title":"T"} goes out as "recording":"{\"title\":\"T\"}".
        auto sendBody = [] (const juce::String& recipient, const juce::String& title, const juce::String& recording)
        {
            // No delete is needed: the object is reference counted, and the juce::var made in the
            // return statement takes it over and frees it.
            auto* object = new juce::DynamicObject();
            object->setProperty ("receiving_email", recipient);
            object->setProperty ("title", title);
            object->setProperty ("artist_name", "A");
            object->setProperty ("album_title", "L");
            object->setProperty ("recording", recording);
            return juce::JSON::toString (juce::var (object), true);
        };

        // Opens a new session in the service and stores it as the client's, so the next request
        // through the same ApiWrapper comes from this account.
        auto signInAs = [&] (const accounts::Account& account)
        { fixture.writeSession (str (account.id), str (accounts::openSession (service, account.id))); };

        beginTest ("a send stores the project and lists it as sent for one user and received for the other");
        {
            int status = 0;
            // The fixture signed in the demo user, who is therefore the sender of this project.
            status = api.sendCloudProjectJson (sendBody (str (other.email), "T", R"({"title":"T"})")).status;
            expectEquals (status, 200);

            const auto transfers = projects::transfers (service);
            expectEquals ((int) transfers.size(), 1);
            const auto item = brvn::json::parse (str (transfers.front()));
            // The transfer record holds only a path, and the recording lies in the file store
            // exactly as it was given, without the outer escaping. A missing file becomes empty
            // text and fails the comparison.
            expectEquals (str (service.getFile (text (item, "path").toStdString()).value_or ("")),
                          juce::String (R"({"title":"T"})"));

            auto answer = api.getCloudProjectsJson();
            status = answer.status;
            auto list = brvn::json::parse (answer.body);
            expectEquals (status, 200);
            expectEquals (list["sent"].size(), 1);
            expectEquals (list["received"].size(), 0);

            const auto sent = list["sent"][0];
            // Checks presence alone; a few of the values and types are checked below.
            for (auto* key : { "title",
                               "artist_name",
                               "album_title",
                               "path",
                               "id",
                               "created_at",
                               "updated_at",
                               "sending_user_id",
                               "sending_user_email",
                               "receiving_user_id",
                               "receiving_user_email",
                               "sending_user_deleted",
                               "receiving_user_deleted" })
                expect (sent.hasProperty (key), key);

            // The id has to be a JSON number and not a quoted one. JUCE's parser picks int or
            // int64 by size, so both are accepted.
            expect (sent["id"].isInt() || sent["id"].isInt64());
            expectEquals (text (sent, "sending_user_email"), str (demo.email));
            // Compared as text, so this holds whether the id is sent as a number or as a string.
            expectEquals (text (sent, "receiving_user_id"), str (other.id));
            expect (sent["receiving_user_deleted"].isBool());

            // This second send must come before the change of user, as it too has to come from the
            // demo account.
            status = api.sendCloudProjectJson (sendBody (str (other.email), "U", R"({"title":"U"})")).status;
            signInAs (other);
            answer = api.getCloudProjectsJson();
            status = answer.status;
            list = brvn::json::parse (answer.body);
            expectEquals (list["sent"].size(), 0);
            expectEquals (list["received"].size(), 2);
            // With "T" sent before "U", a larger id in second place also means that the older
            // project is listed first.
            expect ((int) list["received"][1]["id"] > (int) list["received"][0]["id"], "each send has a new id");
        }

        beginTest ("deleting removes the item from that user's list and flags it for the other side");
        {
            int status = 0;
            auto answer = api.getCloudProjectsJson();
            status = answer.status;
            auto list = brvn::json::parse (answer.body);
            // The second user is still signed in from the block before, and the first received
            // item is the older project, "T".
            const auto id = (int) list["received"][0]["id"];

            // The role decides which side of the transfer is looked at: the id exists, but this
            // user is not its sender, so the answer is 404 and the item stays for the next
            // request.
            status = api.deleteCloudProject (id, brvn::ProjectTransferRole::sent).status;
            expectEquals (status, 404, "the recipient did not send it");

            status = api.deleteCloudProject (id, brvn::ProjectTransferRole::received).status;
            expectEquals (status, 200);
            answer = api.getCloudProjectsJson();
            status = answer.status;
            list = brvn::json::parse (answer.body);
            expectEquals (list["received"].size(), 1);
            // A repeated delete is not accepted silently: once the item has left this user's list,
            // the same id gives 404.
            status = api.deleteCloudProject (id, brvn::ProjectTransferRole::received).status;
            expectEquals (status, 404, "already gone");

            // Back to the sender, whose list must still hold both projects, with the first one
            // flagged as deleted by its recipient.
            signInAs (demo);
            answer = api.getCloudProjectsJson();
            status = answer.status;
            list = brvn::json::parse (answer.body);
            expectEquals (list["sent"].size(), 2, "still in the sender's list");
            expect ((bool) list["sent"][0]["receiving_user_deleted"]);

            // The recipient's earlier delete does not stop the sender from removing the same id,
            // which takes the sent list from two items to one.
            status = api.deleteCloudProject (id, brvn::ProjectTransferRole::sent).status;
            expectEquals (status, 200);
            answer = api.getCloudProjectsJson();
            status = answer.status;
            list = brvn::json::parse (answer.body);
            expectEquals (list["sent"].size(), 1);
        }

        beginTest ("errors: a refused session, an unknown recipient, missing or malformed fields");
        {
            int status = 0;
            status = api.sendCloudProjectJson (sendBody ("nobody@mirola.test", "T", "{}")).status;
            expectEquals (status, 404);

            // In order: no recording, a recording sent as an object instead of a string, a string
            // that does not parse as JSON, and no recipient. The body is the failure message, so a
            // failing case names itself.
            for (auto* body : { R"({"receiving_email":"rene@mirola.test","title":"T"})",
                                R"({"receiving_email":"rene@mirola.test","title":"T","recording":{"title":"T"}})",
                                R"({"receiving_email":"rene@mirola.test","title":"T","recording":"not json"})",
                                R"({"title":"T","recording":"{}"})" })
            {
                status = api.sendCloudProjectJson (body).status;
                expectEquals (status, 422, body);
            }

            // A real user id with a token the service never gave out. The next three requests show
            // that listing, sending and deleting are all refused with it.
            fixture.writeSession (str (demo.id), "wrong-token");
            status = api.getCloudProjectsJson().status;
            expectEquals (status, 401);
            status = api.sendCloudProjectJson (sendBody (str (other.email), "T", "{}")).status;
            expectEquals (status, 401);
            status = api.deleteCloudProject (1, brvn::ProjectTransferRole::received).status;
            expectEquals (status, 401);
            // The two are "T" and "U". "T" was deleted by both users and is still counted, so a
            // delete hides a transfer from a list but keeps its record.
            expectEquals ((int) projects::transfers (service).size(), 2, "nothing stored after the refusals");
        }
    }
};

// Constructing the object registers the test with JUCE, so it has to exist before the runner
// starts.
static ProjectEndpointsTest projectEndpointsTest;
} // namespace brvn::standin
