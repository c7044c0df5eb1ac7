// The participant list's three profile requests, answered as the cloud service answers them:
//   POST profile/lookup            multipart field "lookup": 200 with the profile (an object or
//                                  an array holding one), 404 {"message"} when nobody is found
//   POST profile/invite            multipart fields "email", "artist_name": 200 for a plausible
//                                  address (recorded), 400 {"message"} otherwise
//   GET  professionals/public/:id  200 with "name", "isni", "ipi_cae", "ipn", "hashid", else 404
// Every request needs a valid session (401 {"message":"Unauthenticated."}).
//
// Shared state (CloudStandIn::getState / setState):
//   "profiles.lookup.<key>"   the JSON text a look-up of that key answers with
//   "profiles.public.<id>"    the JSON object of that public profile
//   "profiles.invitations"    JSON array of the accepted invitations: "user", "email", "artist_name"

#include "StandInAccounts.h"
#include "StandInJson.h"
#include "StandInProfiles.h"

#include <mutex>

namespace brvn::standin::profiles
{
namespace
{
// The mutex is created on first use, which C++ makes safe between threads, and is shared by all
// services in the process.
std::mutex& invitationLock()
{
    static std::mutex lock;
    return lock;
}

Reply message (int status, const std::string& text)
{
    return Reply::json (status, "{\"message\":" + accounts::jsonString (text) + "}");
}

// Reads multipart parts only, without falling back to request parameters. A missing part and an
// empty one look the same to the callers.
std::string field (const RecordedRequest& request, const std::string& name)
{
    const auto* part = request.part (name);
    return part != nullptr ? part->content : std::string();
}

// A rough check, not full address syntax: exactly one "@" with something before it, a dot further
// on and no white space.
bool isPlausibleEmail (const std::string& text)
{
    const auto at = text.find ('@');

    if (at == std::string::npos || at == 0 || text.find ('@', at + 1) != std::string::npos)
        return false;

    const auto dot = text.find ('.', at + 2);
    return dot != std::string::npos && dot + 1 < text.size() && text.find_first_of (" \t\r\n") == std::string::npos;
}

// The checks run in a fixed order: session first (401), then the field (422), then the profile
// (404). The key must match the one given to setLookupReply() character for character.
Reply lookup (const RecordedRequest& request, CloudStandIn& service)
{
    if (accounts::authenticatedUser (request, service).empty())
        return message (401, "Unauthenticated.");

    const auto key = field (request, "lookup");

    if (key.empty())
        return message (422, "The lookup field is required.");

    const auto profile = service.getState ("profiles.lookup." + key);

    if (profile.empty())
        return message (404, "No profile found.");

    // The stored text goes out unchanged and unchecked, so a test decides the reply's exact shape,
    // object or array.
    return Reply::json (200, profile);
}

Reply invite (const RecordedRequest& request, CloudStandIn& service)
{
    const auto user = accounts::authenticatedUser (request, service);

    if (user.empty())
        return message (401, "Unauthenticated.");

    const auto email = field (request, "email");

    if (! isPlausibleEmail (email))
        return message (400, "The email must be a valid email address.");

    // Reading the list, appending and storing it must be one step. Otherwise two invitations
    // arriving together could both start from the same list, and one would be lost.
    std::lock_guard<std::mutex> guard (invitationLock());
    // Text that cannot be parsed is replaced by a new, empty list.
    auto list = json::parse (service.getState ("profiles.invitations", "[]")).value_or (json::Value::array());
    // The user comes from the verified session, not from the form. A missing artist name does not
    // reject the invitation; it is recorded as empty.
    list.push_back ({ { "user", user }, { "email", email }, { "artist_name", field (request, "artist_name") } });
    service.setState ("profiles.invitations", list.dump());
    return message (200, "Invitation sent.");
}

Reply publicProfile (const RecordedRequest& request, CloudStandIn& service)
{
    if (accounts::authenticatedUser (request, service).empty())
        return message (401, "Unauthenticated.");

    const auto profile = service.getState ("profiles.public." + request.param ("id"));

    // An empty id is refused by itself, so an entry stored under the bare prefix
    // "profiles.public." is never served.
    if (request.param ("id").empty() || profile.empty())
        return message (404, "Profile not found.");

    return Reply::json (200, profile);
}

void registerProfileEndpoints (CloudStandIn& service)
{
    const auto api = accounts::apiPath (service);
    service.route ("POST", api + "profile/lookup", &lookup);
    service.route ("POST", api + "profile/invite", &invite);
    service.route ("GET", api + "professionals/public/:id", &publicProfile);

    // The demo card number answers with an array holding one profile and the demo e-mail below
    // with a bare object, so that clients meet both reply forms. The adjacent raw strings are
    // joined into one JSON text.
    setLookupReply (
        service,
        demoCardNumber,
        R"([{"class":"Professional","is_claimed":1,"legal_name":"Maria Okafor","country":"Norway",)"
        R"("email":"maria@mirola.example","isni":"0000000123456789","ipn":"1234567","ipi_cae":"00123456789",)"
        R"("aliases":["Mo Kay","Maria O"],"roles":[{"category":"Production","detail":"Producer"}],)"
        R"("address1":"1 Quay","address2":"","city":"Oslo","state":"","post_code":"0150","ssn_last_four":"",)"
        R"("associated_studio_name":"Harbour Studio","associated_studio_country":"Norway",)"
        R"("publishers":[{"name":"North Songs","ipi":"00987654321","pro":"TONO"}]}])");
    setLookupReply (service,
                    demoEmail,
                    R"({"class":"Professional","is_claimed":1,"legal_name":"Ann Profile","country":"Sweden",)"
                    R"("email":"ann.profile@mirola.example","isni":"","ipn":"","ipi_cae":"","aliases":["Ann P"],)"
                    R"("roles":[{"category":"Engineer","detail":"Mixing Engineer"}],"publishers":[]})");
    // Public profiles live under a prefix of their own, so this entry cannot be found through
    // profile/lookup.
    setPublicProfile (service,
                      demoPublicId,
                      R"({"name":"Public Person","isni":"0000000412345678","ipi_cae":"00456789123",)"
                      R"("ipn":"7654321","hashid":"pr0f1le"})");
}

const EndpointSet cloudProfileEndpoints ("cloud-profiles", &registerProfileEndpoints);
} // namespace

// A second call for the same key replaces the earlier reply, including the demo ones. Storing an
// empty text makes the look-up answer 404 again.
void setLookupReply (CloudStandIn& service, const std::string& key, const std::string& json)
{
    service.setState ("profiles.lookup." + key, json);
}

// The JSON is not checked here, so the caller must pass a complete object; publicProfile() sends
// it on as it stands.
void setPublicProfile (CloudStandIn& service, const std::string& id, const std::string& json)
{
    service.setState ("profiles.public." + id, json);
}

// Returns a copy of the accepted invitations, oldest first, since invite() appends. The list is
// fetched in a single read, so later invitations do not change the result.
std::vector<Invitation> invitations (const CloudStandIn& service)
{
    std::vector<Invitation> result;
    const auto list = json::parse (service.getState ("profiles.invitations", "[]"));

    // State that does not parse, or is not an array, gives an empty result rather than an error.
    if (list && list->is_array())
        for (auto& entry : *list)
            result.push_back (
                { json::text (entry, "user"), json::text (entry, "email"), json::text (entry, "artist_name") });

    return result;
}
} // namespace brvn::standin::profiles
