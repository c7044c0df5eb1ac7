// Accounts, sign-in sessions, the version check, the maintenance flag and the first sign-in
// notice, answered as the cloud service answers them.
//
// Shared state (CloudStandIn::getState / setState):
//   "account.<email>.<field>"  an account (fields id, password, name, first_name, last_name,
//                              image_path, thumbnail_path); "account-id.<id>" -> e-mail
//   "session.<user id>"        the user's current session token ("" = signed out)
//   "sessions.file"            where the sessions are kept across restarts ("" = in memory)
//   "sessions.users"           the user ids with a session, each followed by a blank
//   "first-time.<user id>"     "seen" once the first sign-in notice was given
//   "version.current"          the newest program version, "4.1.2" unless set
//   "version.link"             the download page given with an update
//   "maintenance"              "on" puts the service into maintenance mode

#include "StandInAccounts.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <sstream>
#include <vector>

#include <sys/stat.h>

namespace brvn::standin::accounts
{
namespace
{
// The order is a contract with addAccount(), which pairs these names by index with its own array
// of values. A field added or moved here must be added or moved there as well.
const char* const accountFields[] = { "id",        "password",   "name",          "first_name",
                                      "last_name", "image_path", "thumbnail_path" };

std::string accountKey (const std::string& email, const std::string& field) { return "account." + email + "." + field; }

// A multipart part wins over a request parameter of the same name, so the handlers below accept a
// form sent either way.
std::string field (const RecordedRequest& request, const std::string& name)
{
    if (auto* part = request.part (name))
        return part->content;

    return request.param (name);
}

// Tests presence, not content: a field sent empty still counts as present. That is why the
// handlers answer 400 for a field left out, while an empty one goes on to the 401 check.
bool hasField (const RecordedRequest& request, const std::string& name)
{
    return request.part (name) != nullptr || request.params.count (name) != 0;
}

std::string newToken()
{
    // One generator serves the whole process and is seeded once. Drawing from it changes its
    // state, so concurrent requests have to take turns.
    static std::mutex lock;
    static std::mt19937_64 generator { std::random_device {}() };
    const std::lock_guard<std::mutex> guard (lock);

    std::ostringstream text;
    // Two 64-bit draws in hex without padding, so a token has at most 32 digits but may be
    // shorter. It holds no blanks, which the session file's format depends on.
    text << std::hex << generator() << generator();
    return text.str();
}

/** A reply in the service's account form: its own code and message beside the HTTP status. */
Reply accountReply (int status, const std::string& message, const std::string& extraMembers = {})
{
    std::string body =
        "{\"response_code\":" + std::to_string (status) + ",\"response_message\":" + jsonString (message);

    // Failures carry the text twice, as "response_message" and as "message"; a 200 reply has only
    // the former.
    if (status != 200)
        body += ",\"message\":" + jsonString (message);

    // The extra members are ready-made JSON without a leading comma or outer braces, such as the
    // result of userObject().
    if (! extraMembers.empty())
        body += "," + extraMembers;

    return Reply::json (status, body + "}");
}

// The token is passed as finished JSON because its shape differs by caller: login() gives an
// object, {"key":"..."}, while check() gives a plain string. It is inserted without quoting, so
// the caller must have escaped it.
std::string userObject (const CloudStandIn& service, const std::string& email, const std::string& tokenJson)
{
    auto get = [&] (const char* name) { return jsonString (service.getState (accountKey (email, name))); };

    return "\"user\":{\"id\":" + get ("id") + ",\"name\":" + get ("name") + ",\"first_name\":" + get ("first_name")
           + ",\"last_name\":" + get ("last_name") + ",\"email\":" + jsonString (email) + ",\"image_path\":"
           + get ("image_path") + ",\"thumbnail_path\":" + get ("thumbnail_path") + ",\"token\":" + tokenJson + "}";
}

// The client sends the password in Base64, so the stored plain text is encoded before the
// comparison. An unknown address yields an empty stored password and gets the same 401 as a wrong
// password.
Reply login (const RecordedRequest& request, CloudStandIn& service)
{
    if (! hasField (request, "email") || ! hasField (request, "password"))
        return accountReply (400, "The email and password fields are required.");

    const auto email = field (request, "email");
    const auto password = service.getState (accountKey (email, "password"));

    if (email.empty() || password.empty() || toBase64 (password) != field (request, "password"))
        return accountReply (401, "These credentials do not match our records.");

    // Opening a session replaces the user's former token, so signing in a second time ends the
    // first session.
    const auto token = openSession (service, service.getState (accountKey (email, "id")));
    return accountReply (200, "Login successful.", userObject (service, email, "{\"key\":" + jsonString (token) + "}"));
}

// Confirms a session without renewing it: the reply repeats the token that was sent, and the
// stored one stays as it is.
Reply check (const RecordedRequest& request, CloudStandIn& service)
{
    if (! hasField (request, "user_id") || ! hasField (request, "token"))
        return accountReply (400, "The user_id and token fields are required.");

    const auto userId = field (request, "user_id");
    const auto token = field (request, "token");

    if (! isValidSession (service, userId, token))
        return accountReply (401, "Your session has expired. Please log in again.");

    // The request names the user by id, but account fields are filed by e-mail, so the reverse
    // entry written by addAccount() is needed here.
    const auto email = service.getState ("account-id." + userId);
    return accountReply (200, "Session is valid.", userObject (service, email, jsonString (token)));
}

Reply logout (const RecordedRequest& request, CloudStandIn& service)
{
    if (! hasField (request, "user_id") || ! hasField (request, "token"))
        return accountReply (400, "The user_id and token fields are required.");

    const auto userId = field (request, "user_id");

    // Only the current token may end the session. A client still holding a token from before a
    // newer sign-in gets 401 and leaves the newer session open.
    if (! isValidSession (service, userId, field (request, "token")))
        return accountReply (401, "Your session has expired. Please log in again.");

    closeSession (service, userId);
    return accountReply (200, "Logout successful.");
}

// Takes the user from the request headers rather than from form fields, and answers true once per
// user id; later calls give false. Signing out does not reset this.
Reply firstTime (const RecordedRequest& request, CloudStandIn& service)
{
    const auto userId = authenticatedUser (request, service);

    if (userId.empty())
        return Reply::json (401, "{\"message\":\"Unauthenticated.\"}");

    // Must be read before the next line marks the notice as seen, or the answer would be false
    // from the start.
    const bool first = service.getState ("first-time." + userId) != "seen";
    service.setState ("first-time." + userId, "seen");
    return Reply::json (200, std::string ("{\"first_time\":") + (first ? "true" : "false") + "}");
}

// Splits at the dots and yields exactly three numbers, so that versions compare as numbers and not
// as text: "4.10.0" is newer than "4.9.9". Missing parts become 0, as in "4.1", which gives 4, 1,
// 0; parts after the third are dropped.
std::vector<int> versionNumbers (const std::string& text)
{
    std::vector<int> numbers;
    std::istringstream in (text);
    std::string piece;

    while (std::getline (in, piece, '.'))
        numbers.push_back (std::atoi (piece.c_str()));

    numbers.resize (3, 0);
    return numbers;
}

Reply version (const RecordedRequest& request, CloudStandIn& service)
{
    const auto product = request.param ("product");
    const auto platform = request.param ("platform");

    if (product != "quillon" || (platform != "macos" && platform != "linux" && platform != "windows"))
        return Reply::json (404, "{\"response\":404,\"message\":\"Unknown product or platform.\"}");

    const auto requested = versionNumbers (request.param ("version"));
    const auto current = versionNumbers (service.getState ("version.current", "4.1.2"));

    // Vectors compare element by element from the left, so the major number decides first. A
    // version newer than the current one also counts as up to date.
    if (requested >= current)
        return Reply::json (200, "{\"response\":200,\"response_text\":\"Your version is up to date.\"}");

    // The first number that differs names the update. Against 4.1.2, version 3.9.9 gives "major",
    // 4.0.9 gives "minor" and 4.1.1 gives "patch". If the first two are equal the third must
    // differ, since equal versions have already returned.
    const char* updateType = requested[0] != current[0] ? "major" : requested[1] != current[1] ? "minor" : "patch";
    const auto link = service.getState ("version.link", service.baseUrl() + "/download");

    return Reply::json (426,
                        std::string ("{\"response\":426,\"update_type\":\"") + updateType
                            + "\",\"response_text\":\"A new version of Ondara is available.\",\"link\":"
                            + jsonString (link) + "}");
}

// Only the exact text "on" switches maintenance on, and only this route reports it; the other
// handlers here do not look at the flag.
Reply maintenance (const RecordedRequest&, CloudStandIn& service)
{
    if (service.getState ("maintenance") == "on")
        return Reply::json (500, "{\"message\":\"The service is undergoing maintenance.\"}");

    return Reply::json (200, "{\"maintenance\":false}");
}

void registerAccountEndpoints (CloudStandIn& service)
{
    addAccount (service, demoAccount());

    // The path is worked out once, at registration, so the service's web root must be settled
    // before this runs.
    const auto api = apiPath (service);
    service.route ("POST", api + "account/login", &login);
    service.route ("POST", api + "account/check", &check);
    service.route ("POST", api + "account/logout", &logout);
    service.route ("GET", api + "users/first-time", &firstTime);
    service.route ("GET", api + "version/:product/:platform/:version", &version);
    service.route ("GET", api + "maintenance", &maintenance);
}

const EndpointSet accountEndpoints ("accounts", &registerAccountEndpoints);
} // namespace

//==============================================================================
Account demoAccount()
{
    Account account;
    account.id = "1001";
    account.email = "demo@mirola.test";
    account.password = "demo-password";
    account.name = "Dana";
    account.firstName = "Dana";
    account.lastName = "Demo";
    account.imagePath = "profiles/1001/avatar.png";
    account.thumbnailPath = "profiles/1001/avatar-thumb.png";
    return account;
}

// Starts from the demo account and keeps its two image paths. Registration adds only the demo
// account, so a test that wants this one has to pass it to addAccount().
Account secondAccount()
{
    auto account = demoAccount();
    account.id = "2002";
    account.email = "rene@mirola.test";
    account.password = "rene-password";
    account.name = "Rene";
    account.firstName = "Rene";
    account.lastName = "Second";
    return account;
}

void addAccount (CloudStandIn& service, const Account& account)
{
    // Same order as accountFields; the loop below matches the two arrays by index.
    const std::string values[] = { account.id,       account.password,  account.name,         account.firstName,
                                   account.lastName, account.imagePath, account.thumbnailPath };

    for (size_t i = 0; i < std::size (accountFields); ++i)
        service.setState (accountKey (account.email, accountFields[i]), values[i]);

    service.setState ("account-id." + account.id, account.email);
}

namespace
{
// Shared by every service in the process, so two session files are never written at the same
// moment.
std::mutex sessionFileLock;

/** Writes every open session to the service's session file, when it has one: under a temporary
    name readable only by the user, then renamed, so that a restart never reads half a file. */
void writeSessionFile (const CloudStandIn& service)
{
    const auto file = service.getState ("sessions.file");

    if (file.empty())
        return;

    // Taken before the sessions are read, so a writer that had to wait saves the state as it is
    // when its turn comes, not an older copy.
    const std::lock_guard<std::mutex> guard (sessionFileLock);
    const auto temporary = file + ".tmp";
    // The mask has to be set before the file is created, because that is when it applies: the
    // usual 0666 becomes 0600. It belongs to the whole process, hence the restore afterwards.
    const auto previousMask = ::umask (077);
    {
        // The enclosing block closes the stream, and so flushes it, before the rename below puts
        // the file in place.
        std::ofstream out (temporary, std::ios::trunc);
        std::istringstream users (service.getState ("sessions.users"));

        for (std::string userId; users >> userId;)
            if (const auto token = service.getState ("session." + userId); ! token.empty())
                out << userId << " " << token << "\n";
    }
    ::umask (previousMask);
    std::rename (temporary.c_str(), file.c_str());
}

// Ids are separated by blanks here and in the session file, so an id must not contain one itself.
void noteSessionUser (CloudStandIn& service, const std::string& userId)
{
    const auto users = service.getState ("sessions.users");

    // The blanks on both sides make this a whole-id match: with "1001 " stored, the id "100" is
    // not taken for already listed.
    if ((" " + users).find (" " + userId + " ") == std::string::npos)
        service.setState ("sessions.users", users + userId + " ");
}
} // namespace

// Loads saved sessions before the service is used; a loaded token replaces one already held for
// that user. A file that does not exist yet simply loads nothing. The file is not written here but
// at the next openSession() or closeSession().
void keepSessionsIn (CloudStandIn& service, const std::string& file)
{
    std::ifstream in (file);

    for (std::string userId, token; in >> userId >> token;)
    {
        service.setState ("session." + userId, token);
        noteSessionUser (service, userId);
    }

    service.setState ("sessions.file", file);
}

std::string openSession (CloudStandIn& service, const std::string& userId)
{
    const auto token = newToken();
    service.setState ("session." + userId, token);
    noteSessionUser (service, userId);
    // Comes last because the file is built from the state: both the token and the user's entry in
    // the list must be there already.
    writeSessionFile (service);
    return token;
}

void closeSession (CloudStandIn& service, const std::string& userId)
{
    // The user stays in "sessions.users" with an empty token, which writeSessionFile() skips, so
    // the session also disappears from the file.
    service.setState ("session." + userId, {});
    writeSessionFile (service);
}

bool isValidSession (const CloudStandIn& service, const std::string& userId, const std::string& token)
{
    // The test for an empty token is essential: after closeSession() the stored token is empty
    // too, and an empty one sent by a client would otherwise match.
    return ! userId.empty() && ! token.empty() && service.getState ("session." + userId) == token;
}

// Returns the user id for a valid session and an empty string otherwise, so handlers need only
// test for empty before answering 401.
std::string authenticatedUser (const RecordedRequest& request, const CloudStandIn& service)
{
    const auto userId = request.header ("quillon-user-id");
    return isValidSession (service, userId, request.header ("quillon-user-token")) ? userId : std::string();
}

std::string apiPath (const CloudStandIn& service)
{
    // The path part of the web root ("http://127.0.0.1:1234/api" -> "/api/"), then "api/".
    auto root = service.webRoot();
    const auto scheme = root.find ("://");
    const auto slash = root.find ('/', scheme == std::string::npos ? 0 : scheme + 3);
    auto path = slash == std::string::npos ? std::string ("/") : root.substr (slash);

    if (path.empty() || path.back() != '/')
        path += '/';

    return path + "api/";
}

std::string toBase64 (const std::string& bytes)
{
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;

    // Written as i + 2 < size because size() - 2 would wrap around for inputs shorter than two
    // bytes. Afterwards zero, one or two bytes are left over.
    for (; i + 2 < bytes.size(); i += 3)
    {
        // The casts to unsigned char keep bytes from 0x80 up from being sign-extended and spoiling
        // the neighbouring bits. "Man" becomes "TWFu".
        const auto n = ((unsigned) (unsigned char) bytes[i] << 16) | ((unsigned) (unsigned char) bytes[i + 1] << 8)
                       | (unsigned char) bytes[i + 2];
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += alphabet[(n >> 6) & 63];
        out += alphabet[n & 63];
    }

    if (i + 1 == bytes.size())
    {
        // Eight bits fill two digits, the second padded with zero bits, and "==" completes the
        // group of four: "M" becomes "TQ==".
        const auto n = (unsigned) (unsigned char) bytes[i] << 16;
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += "==";
    }
    else if (i + 2 == bytes.size())
    {
        // Sixteen bits fill three digits and leave one place for "=": "Ma" becomes "TWE=".
        const auto n = ((unsigned) (unsigned char) bytes[i] << 16) | ((unsigned) (unsigned char) bytes[i + 1] << 8);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += alphabet[(n >> 6) & 63];
        out += '=';
    }

    return out;
}

// Returns the text with its surrounding quotes, so callers must not add their own.
std::string jsonString (const std::string& text)
{
    std::string out = "\"";

    for (const char c : text)
    {
        switch (c)
        {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is
                // signed, and would be escaped as control characters instead of passing through
                // unchanged.
                if ((unsigned char) c < 0x20)
                {
                    char escaped[8];
                    std::snprintf (escaped, sizeof (escaped), "\\u%04x", (unsigned) (unsigned char) c);
                    out += escaped;
                }
                else
                {
                    out += c;
                }
        }
    }

    return out + "\"";
}
} // namespace brvn::standin::accounts
