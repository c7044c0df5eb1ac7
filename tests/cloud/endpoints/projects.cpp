// Projects that users of the service send each other from the desktop program: the list of
// a user's sent and received projects, sending, and removing a project from either list,
// answered as the cloud service answers them. The project itself lies in the file store.
//
// Shared state (CloudStandIn::getState / setState):
//   "projects.next-id"    the last transfer id given
//   "projects.transfers"  JSON array of every transfer, in the list item form (see
//                         StandInProjects.h); a side that deleted its item has its
//                         "*_deleted" flag set, and the item leaves that side's list
//
// Every request needs a valid session (401 otherwise). Read-modify-write of the array is
// guarded by one lock, as the server answers on several threads.

#include "StandInAccounts.h"
#include "StandInJson.h"
#include "StandInProjects.h"

#include <ctime>
#include <mutex>

namespace brvn::standin
{
namespace
{
using json::Value;

// One lock for all that touch the transfers. It is not recursive: addTransfer takes it itself, so
// send must not hold it when calling, and readTransfers leaves the locking to its callers.
std::mutex& storeLock()
{
    static std::mutex lock;
    return lock;
}

// Returns a parsed copy, so a change takes effect only once the caller writes the array back with
// setState. State that is unset, unreadable or not an array counts as no transfers.
Value readTransfers (const CloudStandIn& service)
{
    auto value = json::parse (service.getState ("projects.transfers", "[]"));
    return value && value->is_array() ? *value : Value::array();
}

Reply message (int status, const std::string& text)
{
    return Reply::json (status, "{\"message\":" + accounts::jsonString (text) + "}");
}

/** The service's time stamps: "2026-01-31 12:00:00", UTC. */
std::string now()
{
    const auto t = std::time (nullptr);
    std::tm parts {};
    // Fills the caller's own struct; std::gmtime would share one buffer between the server's
    // threads.
    gmtime_r (&t, &parts);
    char text[32] = {};
    // The stamp has 19 characters, well within the buffer with its closing zero.
    std::strftime (text, sizeof (text), "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// Goes from user id to e-mail address; addTransfer needs it for the sender, whom it knows by id,
// while the recipient comes by address.
std::string emailOf (const CloudStandIn& service, const std::string& userId)
{
    return service.getState ("account-id." + userId);
}

//==============================================================================
Reply list (const RecordedRequest& request, CloudStandIn& service)
{
    const auto userId = accounts::authenticatedUser (request, service);

    if (userId.empty())
        return message (401, "Unauthenticated.");

    Value sent = Value::array(), received = Value::array();

    const std::lock_guard<std::mutex> guard (storeLock());

    for (auto& item : readTransfers (service))
    {
        // Two separate tests, not an either-or: a project sent to oneself belongs in both lists. A
        // missing flag counts as not deleted.
        if (json::text (item, "sending_user_id") == userId && ! item.value ("sending_user_deleted", false))
            sent.push_back (item);

        if (json::text (item, "receiving_user_id") == userId && ! item.value ("receiving_user_deleted", false))
            received.push_back (item);
    }

    // Both members are present even when empty, so a user without projects gets
    // {"sent":[],"received":[]} and status 200.
    return Reply::json (200, Value { { "sent", sent }, { "received", received } }.dump());
}

Reply send (const RecordedRequest& request, CloudStandIn& service)
{
    const auto userId = accounts::authenticatedUser (request, service);

    if (userId.empty())
        return message (401, "Unauthenticated.");

    const auto body = json::parse (request.body);

    // A body that is no JSON object is a 400, while an object with missing fields is a 422. The
    // test also has to come before the member look-ups below.
    if (! body || ! body->is_object())
        return message (400, "The project must be sent as a JSON object.");

    const auto recipient = json::text (*body, "receiving_email");
    const auto title = json::text (*body, "title");
    const auto recording = body->find ("recording");

    // The recording must be a string, or the get<std::string>() calls below would throw.
    if (recipient.empty() || title.empty() || recording == body->end() || ! recording->is_string())
        return message (422, "The receiving_email, title and recording fields are required.");

    // The project travels as JSON text inside the JSON body. It is parsed just to check that it is
    // an object; the text itself is handed on, so the stored file matches what was sent.
    const auto project = json::parse (recording->get<std::string>());

    if (! project || ! project->is_object())
        return message (422, "The recording must hold the project as JSON text.");

    const auto id = projects::addTransfer (service,
                                           userId,
                                           recipient,
                                           title,
                                           json::text (*body, "artist_name"),
                                           json::text (*body, "album_title"),
                                           recording->get<std::string>());

    // addTransfer signals an unknown recipient with -1; real ids start at 1.
    if (id < 0)
        return message (404, "No user found with that email.");

    return Reply::json (200, "{\"message\":\"Project sent.\",\"id\":" + std::to_string (id) + "}");
}

// Deletes for one side: the item gets that side's flag and leaves that side's list, while the
// other side still sees it. The array keeps the item, and the project file is not touched.
Reply remove (const RecordedRequest& request, CloudStandIn& service, bool asSender)
{
    const auto userId = accounts::authenticatedUser (request, service);

    if (userId.empty())
        return message (401, "Unauthenticated.");

    const auto transferId = request.param ("transfer_id");

    if (transferId.empty())
        return message (422, "The transfer_id field is required.");

    // The owner key and the flag must be of the same side, or a user could hide the item from the
    // other party's list.
    const char* ownerKey = asSender ? "sending_user_id" : "receiving_user_id";
    const char* flagKey = asSender ? "sending_user_deleted" : "receiving_user_deleted";

    // Held from the read to the write, so a transfer added meanwhile on another thread is not
    // overwritten by the older array.
    const std::lock_guard<std::mutex> guard (storeLock());
    auto transfers = readTransfers (service);

    for (auto& item : transfers)
    {
        // An item this side has already deleted is skipped, so deleting it a second time answers
        // 404 like an unknown id.
        if (json::text (item, "id") != transferId || json::text (item, ownerKey) != userId
            || item.value (flagKey, false))
            continue;

        item[flagKey] = true;
        item["updated_at"] = now();
        // The changed copy is written back as a whole. The loop can end here, as ids are counted
        // up and not given twice.
        service.setState ("projects.transfers", transfers.dump());
        return message (200, "Project deleted.");
    }

    return message (404, "No project with this id.");
}

void registerProjectEndpoints (CloudStandIn& service)
{
    const auto api = accounts::apiPath (service) + "corvina/ondara/";
    service.route ("GET", api + "list", &list);
    service.route ("POST", api + "send", &send);
    service.route ("PUT",
                   api + "delete-sent",
                   [] (const RecordedRequest& request, CloudStandIn& s) { return remove (request, s, true); });
    service.route ("PUT",
                   api + "delete-received",
                   [] (const RecordedRequest& request, CloudStandIn& s) { return remove (request, s, false); });
}

// Nothing here calls registerProjectEndpoints directly; it is handed over under the set's name.
const EndpointSet projectEndpoints ("projects", &registerProjectEndpoints);
} // namespace

//==============================================================================
int projects::addTransfer (CloudStandIn& service,
                           const std::string& senderId,
                           const std::string& recipientEmail,
                           const std::string& title,
                           const std::string& artistName,
                           const std::string& albumTitle,
                           const std::string& projectJson)
{
    // Looked up before anything is written, so an unknown recipient uses up no id and leaves no
    // file behind.
    const auto recipientId = service.getState ("account." + recipientEmail + ".id");

    if (recipientId.empty())
        return -1;

    const std::lock_guard<std::mutex> guard (storeLock());
    // The state holds the last id given, despite its key, so one is added first: unset counts as
    // "0" and the first transfer gets id 1.
    const auto id = std::stoi (service.getState ("projects.next-id", "0")) + 1;
    service.setState ("projects.next-id", std::to_string (id));

    const auto path = "projects/" + std::to_string (id) + ".json";
    // The file is stored before the transfer is listed, so a listed path already has its project.
    // Id 7 lies at "projects/7.json".
    service.putFile (path, projectJson);

    // Taken once, so both times of a new transfer are equal; remove later moves updated_at alone.
    const auto stamp = now();
    auto transfers = readTransfers (service);
    // The list of key and value pairs becomes one JSON object at the end of the array. The id is
    // kept as a number, whereas the user ids are text.
    transfers.push_back ({ { "title", title },
                           { "artist_name", artistName },
                           { "album_title", albumTitle },
                           { "path", path },
                           { "id", id },
                           { "created_at", stamp },
                           { "updated_at", stamp },
                           { "sending_user_id", senderId },
                           { "sending_user_email", emailOf (service, senderId) },
                           { "receiving_user_id", recipientId },
                           { "receiving_user_email", recipientEmail },
                           { "sending_user_deleted", false },
                           { "receiving_user_deleted", false } });
    service.setState ("projects.transfers", transfers.dump());
    return id;
}

// Gives the transfers as JSON texts, oldest first, including those that one or both sides have
// deleted.
std::vector<std::string> projects::transfers (const CloudStandIn& service)
{
    std::vector<std::string> texts;
    const std::lock_guard<std::mutex> guard (storeLock());

    for (auto& item : readTransfers (service))
        texts.push_back (item.dump());

    return texts;
}
} // namespace brvn::standin
