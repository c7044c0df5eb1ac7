// Identifier codes: ISRC batches, GRids for releases and the lists of the codes a user made,
// answered as the cloud service answers them.
//
// Shared state (CloudStandIn::getState / setState):
//   "codes.next-isrc"          the last ISRC number given
//   "codes.next-grid"          the last GRid number given
//   "codes.isrc.<user id>"     JSON array of the user's ISRCs, oldest first: "created_at",
//                              "main_artist", "title", "version", "duration", "identifier"
//   "codes.grid.<user id>"     JSON array of the user's GRids, oldest first: "created_at",
//                              "main_artist", "title", "version", "identifier"
//
// A code request's reply: {"response_code": 200, "response_text": "", "codes": {"<key>":
// {"isrc": ..., "grid": ...}}}. A resource that already names its ISRC in "identifier" gets
// "confirmed" instead of a new ISRC. Partial outcomes (a status other than 200 with a response
// code from 201 to 299) are the tests' to script. Every request needs a valid session (401).

#include "StandInAccounts.h"
#include "StandInJson.h"

#include <ctime>
#include <mutex>
#include <optional>

namespace brvn::standin
{
namespace
{
// Objects keep their members' order: the reply names the resources in the request's order.
using Value = nlohmann::ordered_json;

std::optional<Value> parseOrdered (const std::string& text) { return json::parse<Value> (text); }

std::mutex& codesLock()
{
    static std::mutex lock;
    return lock;
}

Reply problem (int status, const std::string& text)
{
    Value body = Value::object();
    body["response_code"] = status;
    body["response_text"] = text;
    return Reply::json (status, body.dump());
}

Value readArray (const CloudStandIn& service, const std::string& key)
{
    auto value = parseOrdered (service.getState (key, "[]"));
    return value && value->is_array() ? *value : Value::array();
}

int nextNumber (CloudStandIn& service, const std::string& key)
{
    const auto next = std::stoi (service.getState (key, "0")) + 1;
    service.setState (key, std::to_string (next));
    return next;
}

std::string today()
{
    const auto now = std::time (nullptr);
    std::tm parts {};
    gmtime_r (&now, &parts);
    char text[32] = {};
    std::strftime (text, sizeof (text), "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

/** "QZ" (a prefix that needs no country), the registrant "BRV", the year 26 and five digits. */
std::string newIsrc (CloudStandIn& service)
{
    auto number = std::to_string (nextNumber (service, "codes.next-isrc") % 100000);
    return "QZBRV26" + std::string (5 - number.size(), '0') + number;
}

/** The ISO/IEC 7064 MOD 37,36 check character of the first seventeen characters of a GRid. */
char gridCheckCharacter (const std::string& body)
{
    static const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    int product = 36;

    for (auto c : body)
    {
        const auto value = (int) alphabet.find (c);
        auto sum = (product + value) % 36;
        product = (2 * (sum == 0 ? 36 : sum)) % 37;
    }

    // The check character brings the running sum to 1.
    for (char candidate : alphabet)
        if ((product + (int) alphabet.find (candidate)) % 36 == 1)
            return candidate;

    return '0';
}

/** "A1", the issuer "2425G", a ten-digit release number and the check character. */
std::string newGrid (CloudStandIn& service)
{
    auto number = std::to_string (nextNumber (service, "codes.next-grid"));
    const auto body = "A12425G" + std::string (10 - number.size(), '0') + number;
    return body + gridCheckCharacter (body);
}

bool isResourceMap (const Value& map)
{
    if (! map.is_object() || map.empty())
        return false;

    for (auto& [key, resource] : map.items())
        if (key.empty() || ! resource.is_object())
            return false;

    return true;
}

/** ISRCs for every resource of the map; the codes object of the reply, with the GRid given. */
Value codesFor (CloudStandIn& service, const std::string& userId, const Value& map, const std::string& grid)
{
    auto stored = readArray (service, "codes.isrc." + userId);
    Value codes = Value::object();

    for (auto& [key, resource] : map.items())
    {
        std::string isrc = "confirmed";

        if (json::text (resource, "identifier").empty())
        {
            isrc = newIsrc (service);
            stored.push_back ({ { "created_at", today() },
                                { "main_artist", json::text (resource, "main_artist") },
                                { "title", json::text (resource, "title") },
                                { "version", json::text (resource, "version") },
                                { "duration", json::text (resource, "duration") },
                                { "identifier", isrc } });
        }

        codes[key] = { { "isrc", isrc }, { "grid", grid } };
    }

    service.setState ("codes.isrc." + userId, stored.dump());
    return codes;
}

Reply answer (const Value& codes)
{
    Value body = Value::object();
    body["response_code"] = 200;
    body["response_text"] = "";
    body["codes"] = codes;
    return Reply::json (200, body.dump());
}

//==============================================================================
Reply isrcBatch (const RecordedRequest& request, CloudStandIn& service)
{
    const auto userId = accounts::authenticatedUser (request, service);

    if (userId.empty())
        return problem (401, "Unauthenticated.");

    const auto body = parseOrdered (request.body);

    if (! body || ! isResourceMap (*body))
        return problem (422, "The request must name at least one recording.");

    const std::lock_guard<std::mutex> guard (codesLock());
    return answer (codesFor (service, userId, *body, {}));
}

Reply grid (const RecordedRequest& request, CloudStandIn& service)
{
    const auto userId = accounts::authenticatedUser (request, service);

    if (userId.empty())
        return problem (401, "Unauthenticated.");

    const auto body = parseOrdered (request.body);

    if (! body || ! body->is_object())
        return problem (422, "The request must describe a release.");

    const auto sequenced = json::text (*body, "sequenced_release") == "true";
    Value map;

    if (sequenced)
    {
        const auto groups = body->value ("sequenced_resources", Value::object()).value ("resource_groups", Value());

        if (groups.is_array() && ! groups.empty())
            map = groups[0];
    }
    else if (auto found = body->value ("unsequenced_resources", Value()); found.is_array() && ! found.empty())
    {
        map = found[0];
    }

    if (! isResourceMap (map))
        return problem (422, "The release must hold at least one recording.");

    if (json::text (*body, "title").empty())
        return problem (422, "The release title is required.");

    const std::lock_guard<std::mutex> guard (codesLock());
    const auto code = newGrid (service);
    auto stored = readArray (service, "codes.grid." + userId);
    stored.push_back ({ { "created_at", today() },
                        { "main_artist", json::text (*body, "main_artist") },
                        { "title", json::text (*body, "title") },
                        { "version", json::text (*body, "version") },
                        { "identifier", code } });
    service.setState ("codes.grid." + userId, stored.dump());

    return answer (codesFor (service, userId, map, code));
}

Reply list (const RecordedRequest& request, CloudStandIn& service, const char* kind)
{
    const auto userId = accounts::authenticatedUser (request, service);

    if (userId.empty())
        return problem (401, "Unauthenticated.");

    const std::lock_guard<std::mutex> guard (codesLock());
    Value body = Value::object();
    body["codes"] = readArray (service, std::string ("codes.") + kind + "." + userId);
    return Reply::json (200, body.dump());
}

void registerCodeEndpoints (CloudStandIn& service)
{
    const auto api = accounts::apiPath (service);
    service.route ("POST", api + "codes/isrc/batch", &isrcBatch);
    service.route ("POST", api + "codes/grid", &grid);
    service.route ("GET",
                   api + "codes/isrc",
                   [] (const RecordedRequest& request, CloudStandIn& s) { return list (request, s, "isrc"); });
    service.route ("GET",
                   api + "codes/grid",
                   [] (const RecordedRequest& request, CloudStandIn& s) { return list (request, s, "grid"); });
}

const EndpointSet codeEndpoints ("codes", &registerCodeEndpoints);
} // namespace
} // namespace brvn::standin
