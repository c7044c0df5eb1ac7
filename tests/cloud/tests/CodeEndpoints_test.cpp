// The stand-in's "codes" set, driven through the desktop program's web client over real HTTP.

#include "web/WebTestFixture.h"

namespace brvn::standin
{
namespace
{
juce::var member (const juce::var& object, const juce::String& name) { return object.getProperty (name, {}); }

/** The element of an array value; void for anything else (the framework's [] asserts). */
juce::var element (const juce::var& array, int index)
{
    auto* elements = array.getArray();
    // An index past the end gives void as well, and member() of a void value is void again, so
    // lookups can be chained without checks in between.
    return elements != nullptr && juce::isPositiveAndBelow (index, elements->size()) ? (*elements)[index] : juce::var();
}
} // namespace

class CodeEndpointsTest final : public juce::UnitTest
{
public:
    CodeEndpointsTest() : juce::UnitTest ("Stand-in code endpoints", "standin") {}

    void runTest() override
    {
        ondara::testing::WebTestFixture fixture;
        fixture.signInDemoAccount();
        ApiWrapper api;
        int status = 0;

        // Sends a body and returns the parsed reply, leaving the HTTP status in the shared
        // variable. That is set to 0 first, so a status left over from an earlier request can't
        // satisfy a check.
        auto post = [&] (const char* path, const juce::String& body)
        {
            status = 0;
            const auto answer = api.sendJson (path, body);
            status = answer.status;
            return brvn::json::parse (answer.body);
        };

        beginTest ("an ISRC batch gives each new resource a well-formed ISRC and confirms an existing one");
        {
            // The object's keys are the caller's resource ids, and the reply uses the same ones.
            // "-5" has no identifier and gets a new ISRC; "7" brings one along and is only
            // confirmed.
            const auto reply = post ("codes/isrc/batch",
                                     R"({"-5":{"title":"Blue","main_artist":"Ann"},
                                         "7":{"title":"Red","identifier":"QZABC2400001"}})");
            expectEquals (status, 200);
            expectEquals ((int) member (reply, "response_code"), 200);
            const auto codes = member (reply, "codes");
            const auto isrc = member (member (codes, "-5"), "isrc").toString();
            expect (isrc.startsWith ("QZ") && brvn::IsrcValidator::isValid (isrc, false), isrc);
            expectEquals (member (member (codes, "7"), "isrc").toString(), juce::String ("confirmed"));

            // getDynamicObject gives null if codes is no object, hence the test before its first
            // property is read. "-5" was sent first and must come back first.
            auto* members = codes.getDynamicObject();
            expect (members != nullptr && members->getProperties().getName (0).toString() == "-5",
                    "the reply keeps the request's order");
        }

        beginTest ("a GRid request gives one GRid with a valid check character and ISRCs for its resources");
        {
            // Both resources sit in one group of a sequenced release, so "1" and "2" must carry
            // the same GRid.
            const auto reply = post ("codes/grid",
                                     R"({"title":"Sky","main_artist":"Ann","sequenced_release":"true",
                                         "sequenced_resources":{"resource_groups":[{"1":{"title":"Blue"},"2":{"title":"Red"}}]}})");
            expectEquals (status, 200);
            const auto codes = member (reply, "codes");
            const auto grid = member (member (codes, "1"), "grid").toString();
            expect (brvn::GridValidator::isValid (grid), grid);
            expectEquals (member (member (codes, "2"), "grid").toString(), grid);

            // In an unsequenced release the GRid belongs to the resource, so "3" must get a
            // different one from the release above.
            const auto unsequenced = post ("codes/grid",
                                           R"({"title":"Low","sequenced_release":"false",
                                               "unsequenced_resources":[{"3":{"title":"Green"}}]})");
            expectEquals (status, 200);
            expect (member (member (member (unsequenced, "codes"), "3"), "grid").toString() != grid);
        }

        beginTest ("requests without resources are refused with a response text");
        {
            // Four ways of having no resources: an empty object, text that isn't JSON, a sequenced
            // release without its groups, and an unsequenced one whose only group is empty. The
            // body doubles as the failure message.
            for (auto [path, body] : { std::pair { "codes/isrc/batch", "{}" },
                                       std::pair { "codes/isrc/batch", "not json" },
                                       std::pair { "codes/grid", R"({"title":"Sky","sequenced_release":"true"})" },
                                       std::pair { "codes/grid", R"({"title":"Sky","sequenced_release":"false",
                                                                  "unsequenced_resources":[{}]})" } })
            {
                const auto reply = post (path, body);
                expectEquals (status, 422, body);
                expect (member (reply, "response_text").toString().isNotEmpty());
            }
        }

        beginTest ("the lists give the user's codes, oldest first");
        {
            auto answer = api.getFromModel ("codes/isrc", "");
            status = answer.status;
            const auto isrcs = brvn::json::parse (answer.body);
            expectEquals (status, 200);
            // The four are "-5" from the batch, "1" and "2" from the sequenced release and "3"
            // from the unsequenced one. A further request for codes in an earlier block changes
            // this number.
            expectEquals (member (isrcs, "codes").size(), 4, "a confirmed ISRC is no new code");
            expectEquals (member (element (member (isrcs, "codes"), 0), "title").toString(), juce::String ("Blue"));

            answer = api.getFromModel ("codes/grid", "");
            status = answer.status;
            const auto grids = brvn::json::parse (answer.body);
            // One GRid for the release "Sky" and one for the unsequenced resource. "Sky" was
            // requested first and so leads the list.
            expectEquals (member (grids, "codes").size(), 2);
            expectEquals (member (element (member (grids, "codes"), 0), "title").toString(), juce::String ("Sky"));
            expect (
                brvn::GridValidator::isValid (member (element (member (grids, "codes"), 1), "identifier").toString()));
        }

        beginTest ("a refused session gets 401");
        {
            // The session is closed in the service, without a sign-out by the client. This has to
            // stay the last block, as nothing signs in again.
            accounts::closeSession (fixture.service, accounts::demoAccount().id);
            // The body is a valid one, so the refusal is due to the session and not to the
            // content.
            post ("codes/isrc/batch", R"({"1":{"title":"Blue"}})");
            expectEquals (status, 401);
            status = api.getFromModel ("codes/grid", "").status;
            expectEquals (status, 401);
        }
    }
};

// A static object, because JUCE lists a test when it is constructed.
static CodeEndpointsTest codeEndpointsTest;
} // namespace brvn::standin
