// The stand-in's "cloud-profiles" set, driven through the desktop program's web client over real HTTP.

#include "StandInProfiles.h"
#include "web/WebTestFixture.h"

namespace brvn::standin
{
// Drives look-ups, invitations and public profiles as one signed-in demo user, then repeats them
// without a session. One fixture, one ApiWrapper and one status variable serve all four blocks, so
// state carries over: the invitation made in the second block is still recorded in the fourth. The
// block that closes the session has to stay last, because requests after it are answered 401. The
// three lambdas return the parsed body and leave the HTTP status in the shared variable.
class ProfileEndpointsTest final : public juce::UnitTest
{
public:
    ProfileEndpointsTest() : juce::UnitTest ("Stand-in profile endpoints", "standin") {}

    void runTest() override
    {
        ondara::testing::WebTestFixture fixture;
        fixture.signInDemoAccount();
        ApiWrapper api;
        int status = 0;

        // The status belongs to the latest request only, so a test has to check it before it calls
        // any of the three lambdas again.
        auto lookup = [&] (const juce::String& key)
        {
            status = 0;
            const auto answer = api.postMultipartFormData (
                "profile/lookup", ApiWrapper::Identification::signedInUser, { { "lookup", key } });
            status = answer.status;
            return brvn::json::parse (answer.body);
        };

        auto invite = [&] (const juce::String& email)
        {
            status = 0;
            const auto answer = api.postMultipartFormData ("profile/invite",
                                                           ApiWrapper::Identification::signedInUser,
                                                           { { "email", email }, { "artist_name", "The Band" } });
            status = answer.status;
            return brvn::json::parse (answer.body);
        };

        auto publicProfile = [&] (const juce::String& id)
        {
            status = 0;
            const auto answer = api.getFromModel ("professionals/public", id);
            status = answer.status;
            return brvn::json::parse (answer.body);
        };

        beginTest ("a look-up finds a profile by card number (an array), e-mail address or name, and 404 otherwise");
        {
            // The registered legal name differs from the search key, so the check on "Sam Legal"
            // below shows that the stored JSON is answered and not the key echoed back.
            profiles::setLookupReply (fixture.service, "Sam Name", R"({"legal_name":"Sam Legal","aliases":["Sam"]})");

            const auto byCard = lookup (profiles::demoCardNumber);
            expectEquals (status, 200);
            // The card number gives an array even for a single match, while the e-mail and name
            // replies below are read directly as objects.
            expect (byCard.isArray() && byCard.size() == 1);
            expectEquals (byCard[0]["associated_studio_name"].toString(), juce::String ("Harbour Studio"));

            const auto byEmail = lookup (profiles::demoEmail);
            expectEquals (status, 200);
            expectEquals (byEmail["legal_name"].toString(), juce::String ("Ann Profile"));

            expectEquals (lookup ("Sam Name")["legal_name"].toString(), juce::String ("Sam Legal"));

            const auto nobody = lookup ("nobody@mirola.example");
            expectEquals (status, 404);
            expect (nobody["message"].toString().isNotEmpty());
        }

        beginTest ("an invitation to a plausible address is recorded; anything else gets 400");
        {
            invite ("new.person@mirola.example");
            expectEquals (status, 200);
            const auto sent = profiles::invitations (fixture.service);
            // The size test comes first so that && stops before sent[0] is read from an empty
            // list. The form carries no user id, so the recorded one must come from the session.
            expect (sent.size() == 1 && sent[0].email == "new.person@mirola.example" && sent[0].artistName == "The Band"
                    && sent[0].userId == accounts::demoAccount().id);

            // The four cases are an empty address, one without an @, one with two, and one whose
            // domain has no dot.
            for (auto* bad : { "", "no-at-sign", "two@@mirola.example", "a@b" })
            {
                expect (! invite (bad)["message"].isVoid(), bad);
                expectEquals (status, 400, bad);
            }

            // Still the one invitation from above: the four refusals have added nothing.
            expect (profiles::invitations (fixture.service).size() == 1);
        }

        beginTest ("a public profile gives its five members for a known id, 404 otherwise");
        {
            const auto found = publicProfile (profiles::demoPublicId);
            expectEquals (status, 200);

            // A missing member turns into empty text, so this one check covers both absent and
            // empty members.
            for (auto* member : { "name", "isni", "ipi_cae", "ipn", "hashid" })
                expect (found[member].toString().isNotEmpty(), member);

            publicProfile ("unknown");
            expectEquals (status, 404);
        }

        beginTest ("each of the three needs a valid session");
        {
            // Closes the session in the service while the client still sends its requests as
            // signedInUser.
            accounts::closeSession (fixture.service, accounts::demoAccount().id);
            const auto before = profiles::invitations (fixture.service).size();

            expectEquals (lookup (profiles::demoCardNumber)["message"].toString(), juce::String ("Unauthenticated."));
            expectEquals (status, 401);
            // The same address was accepted earlier, so it is the closed session that makes the
            // difference here.
            invite ("new.person@mirola.example");
            expectEquals (status, 401);
            publicProfile (profiles::demoPublicId);
            expectEquals (status, 401);
            expect (profiles::invitations (fixture.service).size() == before);
        }
    }
};

// The juce::UnitTest constructor adds the object to JUCE's global list, which is how a test runner
// finds it.
static ProfileEndpointsTest profileEndpointsTest;
} // namespace brvn::standin
