// Published entries: the signed-in user's recordings with their releases, searched, changed one
// flag at a time, deleted, and their RIN files and release archives served, answered as the
// cloud service answers them.
//
// The entries are those the "upload" set keeps (StandInUploads.h). A release's archive is
// served from the file store under entries::archivePath (hashid), where a test puts it.
//
// Every request needs a valid session (401 otherwise). Only the owner's entries are found:
// anyone else's id answers 404, as an unknown one does.

#include "StandInAccounts.h"
#include "StandInEntries.h"
#include "StandInJson.h"
#include "StandInUploads.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace brvn::standin
{
namespace
{
using json::Value;

Reply message (int status, const std::string& text)
{
    return Reply::json (status, "{\"message\":" + accounts::jsonString (text) + "}");
}

std::string lowerCase (std::string text)
{
    std::transform (text.begin(), text.end(), text.begin(), [] (unsigned char c) { return (char) std::tolower (c); });
    return text;
}

bool contains (const std::string& text, const std::string& part)
{
    return lowerCase (text).find (lowerCase (part)) != std::string::npos;
}

/** One recording as the entries list gives it: what was published, with its release's ids and
    flags in "albums"[0] beside the recording's own track and disc numbers. */
Value entryFor (const Value& recording, const Value& albums)
{
    auto entry = recording;
    Value album = Value::object();

    if (auto posted = recording.find ("albums");
        posted != recording.end() && posted->is_array() && ! posted->empty() && (*posted)[0].is_object())
        album = (*posted)[0];

    for (auto& stored : albums)
    {
        if (json::text (stored, "hashid") != json::text (recording, "album_hashid"))
            continue;

        for (auto* key : { "id", "hashid", "album_title", "artist_name", "is_public", "is_locked", "is_searchable" })
            if (stored.contains (key))
                album[key] = stored[key];
    }

    entry["albums"] = Value::array ({ album });
    entry.erase ("rin_file");
    return entry;
}

Reply listEntries (const RecordedRequest& request, CloudStandIn& service)
{
    const auto userId = accounts::authenticatedUser (request, service);

    if (userId.empty())
        return message (401, "Unauthenticated.");

    if (request.param ("user") != userId)
        return message (403, "Only your own entries can be listed.");

    const auto term = request.param ("term");
    Value list = Value::array();

    uploads::modify (service,
                     [&] (Value& recordings, Value& albums)
                     {
                         for (auto& recording : recordings)
                             if (json::text (recording, "user_id") == userId
                                 && (term.empty() || contains (json::text (recording, "title"), term)
                                     || contains (json::text (recording, "artist_name"), term)))
                                 list.push_back (entryFor (recording, albums));

                         return false;
                     });

    if (list.empty())
        return message (404, term.empty() ? "No entries found." : "No entries match the search.");

    return Reply::json (200, list.dump());
}

/** The flags an entry has, as the key of an update names them. */
const std::set<std::string>& flagsOf (bool release)
{
    static const std::set<std::string> recordingFlags { "is_locked", "is_public", "is_searchable" };
    static const std::set<std::string> releaseFlags { "is_locked", "is_public" };
    return release ? releaseFlags : recordingFlags;
}

/** The members of an update: a JSON object, or the fields of a form. */
std::vector<std::pair<std::string, std::string>> updateMembers (const RecordedRequest& request)
{
    std::vector<std::pair<std::string, std::string>> members;

    if (auto body = json::parse (request.body); body && body->is_object())
    {
        for (auto& [key, value] : body->items())
            members.emplace_back (key, value.is_structured() ? std::string ("<structured>") : json::text (*body, key));

        return members;
    }

    for (auto& [key, value] : request.params)
        if (key != "id")
            members.emplace_back (key, value);

    return members;
}

Reply updateEntry (const RecordedRequest& request, CloudStandIn& service, bool release)
{
    const auto userId = accounts::authenticatedUser (request, service);

    if (userId.empty())
        return message (401, "Unauthenticated.");

    const auto members = updateMembers (request);

    if (members.size() != 1)
        return message (422, "Send exactly one flag to change.");

    const auto& [key, value] = members.front();

    if (flagsOf (release).count (key) == 0)
        return message (422, "The field " + key + " cannot be changed.");

    if (value != "0" && value != "1")
        return message (422, "The field " + key + " must be 0 or 1.");

    if (key == "is_locked" && value == "1" && ! uploads::isAuthorizedAgent (service, userId))
        return message (403, "Only an authorised agent can lock an entry.");

    bool found = false;
    uploads::modify (service,
                     [&] (Value& recordings, Value& albums)
                     {
                         for (auto& entry : release ? albums : recordings)
                         {
                             if (json::text (entry, "id") == request.param ("id")
                                 && json::text (entry, "user_id") == userId)
                             {
                                 entry[key] = value;
                                 found = true;
                             }
                         }

                         return found;
                     });

    if (! found)
        return message (404, release ? "No release with this id." : "No recording with this id.");

    return Reply::json (200, "{\"response\":200,\"message\":\"Updated.\"}");
}

Reply deleteEntry (const RecordedRequest& request, CloudStandIn& service, bool release)
{
    const auto userId = accounts::authenticatedUser (request, service);

    if (userId.empty())
        return message (401, "Unauthenticated.");

    bool found = false;
    uploads::modify (service,
                     [&] (Value& recordings, Value& albums)
                     {
                         auto isTheEntry = [&] (const Value& entry) {
                             return json::text (entry, "id") == request.param ("id")
                                    && json::text (entry, "user_id") == userId;
                         };

                         auto& list = release ? albums : recordings;
                         std::string albumHashid;

                         for (auto it = list.begin(); it != list.end();)
                         {
                             if (isTheEntry (*it))
                             {
                                 albumHashid = json::text (*it, "hashid");
                                 it = list.erase (it);
                                 found = true;
                             }
                             else
                             {
                                 ++it;
                             }
                         }

                         // A release goes with its recordings.
                         if (release && found)
                             for (auto it = recordings.begin(); it != recordings.end();)
                                 it = json::text (*it, "album_hashid") == albumHashid ? recordings.erase (it) : it + 1;

                         return found;
                     });

    if (! found)
        return Reply::json (404, "{\"response\":404,\"message\":\"No such entry.\"}");

    return Reply::json (200, "{\"response\":200}");
}

Reply recordingFile (const RecordedRequest& request, CloudStandIn& service)
{
    const auto userId = accounts::authenticatedUser (request, service);

    if (userId.empty())
        return message (401, "Unauthenticated.");

    std::string path;
    uploads::modify (service,
                     [&] (Value& recordings, Value&)
                     {
                         for (auto& recording : recordings)
                             if (json::text (recording, "id") == request.param ("id")
                                 && json::text (recording, "user_id") == userId)
                                 path = json::text (recording, "rin_file");

                         return false;
                     });

    if (path.empty())
        return message (404, "No RIN file for this recording.");

    const Value reply = Value::array ({ { { "file_path", service.fileStoreRoot() + "/" + path } } });
    return Reply::json (200, reply.dump());
}

Reply releaseArchive (const RecordedRequest& request, CloudStandIn& service)
{
    const auto userId = accounts::authenticatedUser (request, service);

    if (userId.empty())
        return message (401, "Unauthenticated.");

    const auto hashid = request.param ("hashid");
    bool found = false;
    uploads::modify (
        service,
        [&] (Value&, Value& albums)
        {
            for (auto& album : albums)
                found = found || (json::text (album, "hashid") == hashid && json::text (album, "user_id") == userId);

            return false;
        });

    if (! found)
        return message (404, "No release with this id.");

    const Value reply = { { "archive_link", service.fileStoreRoot() + "/" + entries::archivePath (hashid) } };
    return Reply::json (200, reply.dump());
}

void registerEntryEndpoints (CloudStandIn& service)
{
    const auto api = accounts::apiPath (service);
    service.route ("GET", api + "recordings/users/:user", &listEntries);
    service.route ("GET", api + "recordings/users/:user/search/:term", &listEntries);

    for (const auto release : { false, true })
    {
        const auto path = api + (release ? "albums/:id" : "recordings/:id");
        service.route ("PUT",
                       path,
                       [release] (const RecordedRequest& request, CloudStandIn& s)
                       { return updateEntry (request, s, release); });
        service.route ("DELETE",
                       path,
                       [release] (const RecordedRequest& request, CloudStandIn& s)
                       { return deleteEntry (request, s, release); });
    }

    service.route ("GET", api + "rin/recording/:id", &recordingFile);
    service.route ("GET", api + "rin/album/:hashid", &releaseArchive);
}

const EndpointSet entryEndpoints ("entries", &registerEntryEndpoints);
} // namespace

std::string entries::archivePath (const std::string& albumHashid) { return "archives/" + albumHashid + ".zip"; }
} // namespace brvn::standin
