// The stand-in's "reports" set, driven through the desktop program's web client over real HTTP.

#include "StandInReports.h"
#include "web/WebTestFixture.h"

namespace brvn::standin
{
// Sends report requests and administrator look-ups through one signed-in client and compares the
// replies with what the service has stored. The order of the blocks matters: refused requests run
// first, while the document list must still be empty, then one accepted request adds a single
// document. The invitation recorded in the third block is counted again in the last, which closes
// the session and so must stay at the end.
class ReportEndpointsTest final : public juce::UnitTest
{
public:
    ReportEndpointsTest() : juce::UnitTest ("Stand-in report endpoints", "standin") {}

    void runTest() override
    {
        using ondara::testing::str;
        ondara::testing::WebTestFixture fixture;
        auto& service = fixture.service;
        fixture.signInDemoAccount();
        ApiWrapper api;

        // Hands the status back through the parameter, so each block keeps its own variable, and
        // returns the parsed body.
        auto request = [&] (const juce::String& body, int& status)
        {
            status = 0;
            const auto answer = api.sendReportGeneratorJson (body);
            status = answer.status;
            return brvn::json::parse (answer.body);
        };

        beginTest ("a report request needs a known type and, for ordinary reports, RIN objects");
        {
            // Text that is no JSON gives 400; JSON with unusable fields gives 422. Those are an
            // unknown type 17, a type sent as the string "4", an empty list, a missing list, and a
            // list whose entry is a number instead of an object.
            const std::pair<const char*, int> cases[] = {
                { "not json", 400 },
                { R"({"report_requested":17,"ar_admin_id":0,"rins":[{}]})", 422 },
                { R"({"report_requested":"4","ar_admin_id":0,"rins":[{}]})", 422 },
                { R"({"report_requested":4,"ar_admin_id":0,"rins":[]})", 422 },
                { R"({"report_requested":4,"ar_admin_id":0})", 422 },
                { R"({"report_requested":4,"ar_admin_id":0,"rins":[3]})", 422 },
            };

            for (auto& [body, expected] : cases)
            {
                int status = 0;
                const auto reply = request (body, status);
                expectEquals (status, expected, body);
                expect (reply["message"].toString().isNotEmpty(), body);
            }

            // Holds only while no accepted request has run before this block.
            expect (reports::documents (service).empty(), "nothing was made of a refused request");
        }

        beginTest ("an accepted request puts its document into the file store and answers its link");
        {
            int status = 0;
            // The title "Blue" is the marker that is looked for in the stored document and again
            // in the downloaded copy.
            const auto reply = request (R"({"report_requested":13,"ar_admin_id":0,"rins":[{"title":"Blue"}]})", status);
            expectEquals (status, 200);
            const auto link = reply["report_download_link"].toString();
            // The link must lie under the file store's root. The extension is searched for
            // anywhere in it, so text may follow it.
            expect (link.startsWith (str (service.fileStoreRoot()) + "/") && link.contains (".xlsx"), link);

            const auto documents = reports::documents (service);
            expectEquals ((int) documents.size(), 1);
            // The bytes are searched as plain text, so the title has to appear uncompressed in the
            // document.
            expect (str (service.getFile (documents.front()).value_or ("")).contains ("Blue"));

            const auto target = fixture.folder.getChildFile ("fetched.xlsx");
            // Follows the answered link through the client, which shows that it can be fetched and
            // not merely that it is well formed.
            expect (api.fetchToFile (juce::URL (link), target).succeeded (200, 200));
            expect (target.loadFileAsString().contains ("Blue"));
        }

        beginTest ("the administrator look-up knows administrators by e-mail; invitations are recorded");
        {
            // Registered with capitals and looked up below in lower case, so the address must be
            // matched without regard to case.
            reports::addLabelAdmin (service, "Ada@Label.example", 42);
            // Both paths get the same three form fields; only the path and the address change
            // between calls.
            auto post = [&] (const char* path, const juce::String& email, int& status)
            {
                status = 0;
                const auto answer =
                    api.postMultipartFormData (path,
                                               ApiWrapper::Identification::signedInUser,
                                               { { "name", "Ada" }, { "email", email }, { "label", "Blue Note" } });
                status = answer.status;
                return brvn::json::parse (answer.body);
            };

            int status = 0;
            // The call inside the argument has filled status by the time the next line checks it.
            // The id is compared as text, so 42 may be a number or a string.
            expectEquals (post ("label-admin/lookup", "ada@label.example", status)["admin"]["id"].toString(),
                          juce::String ("42"));
            expectEquals (status, 200);
            post ("label-admin/lookup", "bob@label.example", status);
            expectEquals (status, 404);

            // The address the look-up has just failed to find can still be invited. The count of
            // one below also shows that the two look-ups recorded no invitation.
            post ("label-admin/send-invite", "bob@label.example", status);
            expectEquals (status, 200);
            const auto invitations = reports::invitations (service);
            expectEquals ((int) invitations.size(), 1);
            const auto invitation = brvn::json::parse (str (invitations.front()));
            expectEquals (invitation["email"].toString(), juce::String ("bob@label.example"));
            expectEquals (invitation["label"].toString(), juce::String ("Blue Note"));
        }

        beginTest ("every request of the set needs a valid session");
        {
            // The client keeps sending as signedInUser, but the service no longer accepts its
            // session.
            accounts::closeSession (service, accounts::demoAccount().id);
            int status = 0;
            // This body has a type the service knows and one object in its list, unlike the bodies
            // refused above, so the answer has to be 401 and not 422.
            request (R"({"report_requested":4,"ar_admin_id":0,"rins":[{}]})", status);
            expectEquals (status, 401);

            for (auto* path : { "label-admin/lookup", "label-admin/send-invite" })
            {
                status = 0;
                status = api.postMultipartFormData (
                                path, ApiWrapper::Identification::signedInUser, { { "email", "ada@label.example" } })
                             .status;
                expectEquals (status, 401, path);
            }

            // The one invitation is from the block before; the refused send-invite has added none.
            expectEquals ((int) reports::invitations (service).size(), 1);
        }
    }
};

// The constructor puts the test into JUCE's list of tests.
static ReportEndpointsTest reportEndpointsTest;
} // namespace brvn::standin
