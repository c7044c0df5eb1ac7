// The plug-in's four requests: sign-in and sign-out of a plug-in session, the cloud profile
// look-up and sending a project to another user, answered as the cloud service answers them.
// Accounts are those of the account endpoints (the demo account among them).
//
// Shared state (CloudStandIn::getState / setState):
//   "corvina.session.<email>"   the plug-in session token of that account ("" = signed out)
//   "corvina.profile.<email>"   the JSON object a look-up of that address answers with
//   "corvina.sent.<email>"      how many projects were sent to that address
//   "corvina.last-recording"    the "recording" text of the newest project sent
// A project sent here also joins the transfers of the "projects" set (StandInProjects.h).

#include "StandInAccounts.h"
#include "StandInProjects.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>

namespace brvn::standin::corvina
{
namespace
{
using accounts::jsonString;

/** The string value of a top-level member of a one-line JSON object, decoded; nothing when
    the member is missing or is not a string. Enough for the bodies the plug-in sends. */
std::optional<std::string> stringMember (const std::string& body, const std::string& key)
{
    const auto quotedKey = "\"" + key + "\"";
    auto at = body.find (quotedKey);

    if (at == std::string::npos)
        return std::nullopt;

    at = body.find_first_not_of (" \t\r\n", at + quotedKey.size());

    if (at == std::string::npos || body[at] != ':')
        return std::nullopt;

    at = body.find_first_not_of (" \t\r\n", at + 1);

    if (at == std::string::npos || body[at] != '"')
        return std::nullopt;

    std::string value;

    for (++at; at < body.size(); ++at)
    {
        const char c = body[at];

        if (c == '"')
            return value;

        if (c != '\\' || at + 1 >= body.size())
        {
            value += c;
            continue;
        }

        const char escaped = body[++at];

        switch (escaped)
        {
            case 'n':
                value += '\n';
                break;
            case 'r':
                value += '\r';
                break;
            case 't':
                value += '\t';
                break;
            case 'b':
                value += '\b';
                break;
            case 'f':
                value += '\f';
                break;
            case 'u':
            {
                if (at + 4 >= body.size())
                    return std::nullopt;

                const auto code = std::strtoul (body.substr (at + 1, 4).c_str(), nullptr, 16);
                at += 4;

                // UTF-8 of one code unit; pairs of surrogates are kept as two units, which is
                // all a test of escaping needs.
                if (code < 0x80)
                    value += (char) code;
                else if (code < 0x800)
                    value += { (char) (0xc0 | (code >> 6)), (char) (0x80 | (code & 0x3f)) };
                else
                    value += { (char) (0xe0 | (code >> 12)),
                               (char) (0x80 | ((code >> 6) & 0x3f)),
                               (char) (0x80 | (code & 0x3f)) };
                break;
            }
            default:
                value += escaped;
                break;
        }
    }

    return std::nullopt;
}

std::string newToken()
{
    static std::mutex lock;
    static std::mt19937_64 generator { std::random_device {}() };
    const std::lock_guard<std::mutex> guard (lock);

    std::ostringstream text;
    text << "cp-" << std::hex << generator() << generator();
    return text.str();
}

Reply message (int status, const std::string& text)
{
    return Reply::json (status, "{\"message\":" + jsonString (text) + "}");
}

std::string sessionKey (const std::string& email) { return "corvina.session." + email; }

/** The e-mail of a request whose identification headers name a current plug-in session. */
std::string signedInEmail (const RecordedRequest& request, const CloudStandIn& service)
{
    const auto email = request.header ("mirola-corvina-email");
    const auto token = request.header ("mirola-corvina-token");

    if (email.empty() || token.empty() || service.getState (sessionKey (email)) != token)
        return {};

    return email;
}

Reply requestToken (const RecordedRequest& request, CloudStandIn& service)
{
    const auto email = stringMember (request.body, "email");
    const auto password = stringMember (request.body, "password");

    if (! email || ! password)
        return message (422, "The email and password fields are required.");

    const auto stored = service.getState ("account." + *email + ".password");

    if (stored.empty() || accounts::toBase64 (stored) != *password)
        return message (401, "Invalid credentials.");

    const auto token = newToken();
    service.setState (sessionKey (*email), token);
    return Reply::json (200, "{\"email\":" + jsonString (*email) + ",\"token\":" + jsonString (token) + "}");
}

Reply clearToken (const RecordedRequest& request, CloudStandIn& service)
{
    const auto email = signedInEmail (request, service);

    if (email.empty())
        return message (401, "Unauthenticated.");

    service.setState (sessionKey (email), {});
    return message (200, "Token cleared.");
}

Reply lookup (const RecordedRequest& request, CloudStandIn& service)
{
    if (signedInEmail (request, service).empty())
        return message (401, "Unauthenticated.");

    const auto address = stringMember (request.body, "lookup");

    if (! address)
        return message (422, "The lookup field is required.");

    const auto profile = service.getState ("corvina.profile." + *address);

    if (profile.empty())
        return message (404, "No profile found.");

    return Reply::json (200, profile);
}

Reply send (const RecordedRequest& request, CloudStandIn& service)
{
    const auto sender = signedInEmail (request, service);

    if (sender.empty())
        return message (401, "Unauthenticated.");

    const auto recipient = stringMember (request.body, "receiving_email");
    const auto recording = stringMember (request.body, "recording");

    if (! recipient || ! recording || ! stringMember (request.body, "title"))
        return message (422, "The receiving_email, title and recording fields are required.");

    if (service.getState ("account." + *recipient + ".password").empty())
        return message (404, "No user found with that email.");

    const auto countKey = "corvina.sent." + *recipient;
    service.setState (countKey, std::to_string (std::stoi (service.getState (countKey, "0")) + 1));
    service.setState ("corvina.last-recording", *recording);

    // The project reaches the recipient's list in the desktop program like one sent there.
    projects::addTransfer (service,
                           service.getState ("account." + sender + ".id"),
                           *recipient,
                           *stringMember (request.body, "title"),
                           stringMember (request.body, "artist_name").value_or (""),
                           stringMember (request.body, "album_title").value_or (""),
                           *recording);
    return message (200, "Project sent.");
}

void registerPluginEndpoints (CloudStandIn& service)
{
    const auto api = accounts::apiPath (service);
    service.route ("POST", api + "account/corvina/token/request", &requestToken);
    service.route ("PUT", api + "account/corvina/token/clear", &clearToken);
    service.route ("POST", api + "profile/corvina-lookup", &lookup);
    service.route ("POST", api + "corvina/send", &send);
}

const EndpointSet pluginEndpoints ("plugin", &registerPluginEndpoints);
} // namespace
} // namespace brvn::standin::corvina
