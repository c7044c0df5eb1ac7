// Publishing: batches, recordings with their RIN files and pictures, album pictures and the
// problem log, answered as the cloud service answers them.
//
// The published recordings and albums are kept in a store attached to the service (a label's
// recordings as a real upload stores them run to a hundred megabytes, too much to be parsed
// again for every request): each recording as its JSON text with the few members the lists
// look it up by, and the form the entries list gives it, made once.
//
// Shared state (CloudStandIn::getState / setState):
//   "upload.next-batch"        the last batch number given
//   "upload.next-id"           the last recording / album number given
//   "upload.professionals"     JSON object: participant name in lower case -> hashid
//   "upload.agent.<user id>"   "yes" for an authorised agent, "no" otherwise
//   "upload.logs"              the number of problem logs received; each is in the file store
//                              under "logs/<n>.qxlog"
//
// Every request needs a valid session (401 otherwise). Read-modify-write of the store is
// guarded by one lock, as the server answers on several threads.

#include "StandInAccounts.h"
#include "StandInJson.h"
#include "StandInUploads.h"

#include <ctime>
#include <map>
#include <memory>
#include <mutex>

namespace brvn::standin
{
namespace
{
using json::Value;

// The mutex is created on first use and shared by all CloudStandIn objects, not one for each. It
// is not recursive: a helper that expects the lock to be held, such as storeRecording or
// nextNumber, must not take it again, or the thread would block on itself.
std::mutex& storeLock()
{
    static std::mutex lock;
    return lock;
}

/** One published recording: the stored object's text and what the lists look it up by. */
struct StoredRecording
{
    // The JSON text is the record itself; the other members are copies of values in it. Make
    // changes by parsing the text, editing the value and passing it through storedFrom, so that
    // the copies cannot drift from the text.
    std::string json, id, hashid, userId, title, artist, albumHashid;
    // storedFrom leaves this empty, so a recording rebuilt after a change is listed afresh. A
    // change to its album must clear it separately, as image does.
    std::string listed; // its entry in the entries list; "" until listed
};

// The albums and albumByName describe the same albums and must change together: storeRecording
// adds to both, and replaceAll rebuilds the index from the array.
struct Store
{
    std::vector<StoredRecording> recordings;
    Value albums = Value::array();
    std::map<std::string, std::string> albumByName; // user, artist and title -> hashid
};

/** The service's store; the caller holds the store's lock. */
Store& storeOf (const CloudStandIn& service)
{
    // The read-only functions take a const service, while attachment is called on a non-const one,
    // hence the cast. The local shared pointer ends with this function, so the returned reference
    // relies on the service holding on to the store.
    auto attached =
        const_cast<CloudStandIn&> (service).attachment ("upload.store", [] { return std::make_shared<Store>(); });
    // The type named here must be the one made by the lambda above.
    return *static_cast<Store*> (attached.get());
}

std::string albumKey (const std::string& userId, const std::string& artist, const std::string& title)
{
    // The control character between the parts keeps different names apart: without it, artist "ab"
    // with title "c" and artist "a" with title "bc" would give one key. Upper and lower case count
    // as different here, unlike in the participants' names.
    return userId + '\x1f' + artist + '\x1f' + title;
}

StoredRecording storedFrom (const Value& recording)
{
    // The values are matched to StoredRecording's members by position, so their order must be that
    // of the declaration. The last, empty one resets the cached list entry.
    return { recording.dump(),
             json::text (recording, "id"),
             json::text (recording, "hashid"),
             json::text (recording, "user_id"),
             json::text (recording, "title"),
             json::text (recording, "artist_name"),
             json::text (recording, "album_hashid"),
             {} };
}

Value parsed (const StoredRecording& recording)
{
    // A text that cannot be parsed becomes an empty object, so callers can always treat the result
    // as a value.
    auto value = json::parse (recording.json);
    return value ? *value : Value::object();
}

/** Puts the arrays back into the store, as modify's change left them. */
void replaceAll (Store& store, const Value& recordings, const Value& albums)
{
    // Rebuilding every recording through storedFrom also drops every cached list entry, which is
    // needed because the change may have touched any recording or album.
    store.recordings.clear();

    for (auto& recording : recordings)
        store.recordings.push_back (storedFrom (recording));

    store.albums = albums;
    // The index is made again from the albums' present names, so a renamed album is found under
    // its new title and a removed one no longer. If two albums share user, artist and title, the
    // later one in the array wins.
    store.albumByName.clear();

    for (auto& album : albums)
        store.albumByName[albumKey (
            json::text (album, "user_id"), json::text (album, "artist_name"), json::text (album, "album_title"))] =
            json::text (album, "hashid");
}

// Reading and writing the counter are two steps, so the caller must hold the store's lock, or two
// threads could get the same number. A counter not yet stored counts as 0, which makes the first
// number 1.
int nextNumber (CloudStandIn& service, const std::string& key)
{
    const auto next = std::stoi (service.getState (key, "0")) + 1;
    service.setState (key, std::to_string (next));
    return next;
}

/** An opaque identifier as the service gives them: letters and digits, not the number. */
std::string hashidFor (const char* prefix, int number)
{
    // The characters l, o, I, O, 0 and 1 are left out, which leaves 56. The array's size also
    // counts the closing null character, hence the "- 1" below.
    static const char alphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // The arithmetic is done in 64 bits because the product soon outgrows an int. The multiplier
    // shares no factor with 56, so different positive numbers still differ in the eight characters
    // kept.
    auto value = (unsigned long long) number * 2654435761ull + 97531ull;
    std::string text (prefix);

    // Writes the value in base 56, lowest digit first. Number 1 gives 2654533292; its remainder by
    // 56 is 12, the letter "n", and the next remainder is 4, "e", so with prefix "r" the text
    // starts "rne".
    for (int i = 0; i < 8; ++i, value /= (sizeof (alphabet) - 1))
        text += alphabet[value % (sizeof (alphabet) - 1)];

    return text;
}

Reply message (int status, const std::string& text)
{
    return Reply::json (status, "{\"message\":" + accounts::jsonString (text) + "}");
}

std::string field (const RecordedRequest& request, const std::string& name)
{
    // A multipart part takes precedence over a request parameter of the same name, so an empty
    // part hides a filled parameter.
    if (auto* part = request.part (name))
        return part->content;

    return request.param (name);
}

/** The moment in the service's text form, "2026-01-31 12:00:00" (UTC). */
std::string nowText()
{
    // gmtime_r fills the caller's own structure; gmtime would share one between the server's
    // threads. The text takes 19 characters and its closing null, well within the buffer.
    const auto now = std::time (nullptr);
    std::tm parts {};
    gmtime_r (&now, &parts);
    char text[32];
    std::strftime (text, sizeof (text), "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

bool isAgent (const CloudStandIn& service, const std::string& userId)
{
    // The default applies until setAuthorizedAgent has stored an answer: the demo account starts
    // as an agent, every other user does not.
    return service.getState ("upload.agent." + userId, userId == accounts::demoAccount().id ? "yes" : "no") == "yes";
}

//==============================================================================
Reply batch (const RecordedRequest& request, CloudStandIn& service)
{
    if (accounts::authenticatedUser (request, service).empty())
        return message (401, "Unauthenticated.");

    // The lock is held until the number has been taken, so two requests at once get different
    // batches.
    const std::lock_guard<std::mutex> guard (storeLock());
    return Reply::json (200, "{\"batch_id\":" + std::to_string (nextNumber (service, "upload.next-batch")) + "}");
}

/** Stores a published recording (under the store's lock) and returns the service's reply. */
Value storeRecording (CloudStandIn& service, const std::string& userId, const Value& body, const std::string& batchId)
{
    auto& store = storeOf (service);
    auto& albums = store.albums;
    // Loaded once and written back once after the loop over the participants, so new hashids last
    // only if that final setState is reached.
    auto professionals = json::parse (service.getState ("upload.professionals", "{}")).value_or (Value::object());

    // Members the service does not know are kept as sent. Those set below overwrite whatever the
    // sender put under the same names, so a request cannot choose its own id or owner.
    auto stored = body;
    const auto id = nextNumber (service, "upload.next-id");
    stored["id"] = id;
    stored["hashid"] = hashidFor ("r", id);
    stored["user_id"] = userId;
    stored["batch_id"] = batchId;
    stored["rin_file"] = "";
    stored["images"] = Value::array();
    stored["created_at"] = nowText();

    // Locking is the service's decision: the program's claim of a verification method is
    // not enough, only an account known as an authorised agent may lock.
    const auto lockAsked = json::text (body, "is_locked") == "1";
    stored["is_locked"] = lockAsked && isAgent (service, userId) ? "1" : "0";

    // The album: found again by user, artist and title, or made.
    Value album = Value::object();

    // Only the first album counts. Without a usable one the empty object stands in, so all such
    // recordings of one user end up under the same album.
    if (auto found = body.find ("albums");
        found != body.end() && found->is_array() && ! found->empty() && (*found)[0].is_object())
        album = (*found)[0];

    const auto artist = json::text (album, "artist_name");
    const auto title = json::text (album, "album_title");
    // The lookup adds an empty hashid when the key is new, and that emptiness marks an album still
    // to be made. The reference stays valid while the album is filled in, as map elements do not
    // move.
    auto& albumHashid = store.albumByName[albumKey (userId, artist, title)];

    if (albumHashid.empty())
    {
        auto newAlbum = album;
        const auto albumId = nextNumber (service, "upload.next-id");
        newAlbum["id"] = albumId;
        // One assignment fills both the album and, through the reference, the index. Leaving out
        // either would make the next recording of this album create a second one.
        newAlbum["hashid"] = albumHashid = hashidFor ("a", albumId);
        newAlbum["user_id"] = userId;
        // The lock state comes from the recording that creates the album; later recordings of the
        // same album do not change it.
        newAlbum["is_locked"] = stored["is_locked"];
        newAlbum["images"] = Value::array();
        albums.push_back (newAlbum);
    }

    // Must be set before storedFrom runs below, which copies it into the member that links a
    // recording to its album.
    stored["album_hashid"] = albumHashid;

    // Every credited person gets one cloud id, found again by name.
    Value replyProfessionals = Value::array();

    if (auto list = body.find ("professionals"); list != body.end() && list->is_array())
    {
        for (auto& professional : *list)
        {
            const auto name = json::text (professional, "name");

            // A participant without a name cannot be found again, so none is numbered or returned
            // in the reply.
            if (name.empty())
                continue;

            std::string key;
            // "Ana Lee" and "ANA LEE" share one key and so one hashid, whichever user sent them.
            // The cast matters because std::tolower is undefined for negative char values.
            for (auto c : name)
                key += (char) std::tolower ((unsigned char) c);

            if (! professionals.contains (key))
                professionals[key] = hashidFor ("p", nextNumber (service, "upload.next-id"));

            // The reply gives the name as it was sent, not the lower-case key. Someone listed
            // twice appears twice, with the same hashid.
            replyProfessionals.push_back ({ { "name", name }, { "hashid", professionals[key] } });
        }
    }

    // Appended at the end, which uploads::publish relies on to find the recording it has just
    // stored.
    store.recordings.push_back (storedFrom (stored));
    service.setState ("upload.professionals", professionals.dump());

    return { { "id", id },
             { "hashid", stored["hashid"] },
             { "title", json::text (body, "title") },
             { "artist_name", json::text (body, "artist_name") },
             { "is_locked", stored["is_locked"] },
             { "albums",
               Value::array ({ { { "album_title", title }, { "artist_name", artist }, { "hashid", albumHashid } } }) },
             { "professionals", replyProfessionals } };
}

Reply recording (const RecordedRequest& request, CloudStandIn& service)
{
    const auto userId = accounts::authenticatedUser (request, service);

    if (userId.empty())
        return message (401, "Unauthenticated.");

    // The body and its title are checked before the lock is taken, so a refused recording uses up
    // no number and leaves the store as it was.
    auto body = json::parse (request.body);

    if (! body || ! body->is_object())
        return message (400, "The recording must be sent as a JSON object.");

    if (json::text (*body, "title").empty())
        return message (422, "The title field is required.");

    const std::lock_guard<std::mutex> guard (storeLock());
    // The batch number comes from a header, not the body, and is stored as sent without being
    // compared with the numbers given out.
    return Reply::json (200, storeRecording (service, userId, *body, request.header ("quillon-batch-id")).dump());
}

/** The RIN file of a stored recording goes to the file store; the caller holds the lock. */
std::string storeRinFile (CloudStandIn& service, StoredRecording& stored, const std::string& bytes)
{
    // The path depends only on the hashid, so sending the file again for the same recording uses
    // the same path.
    const auto path = "rin/" + stored.hashid + ".rin";
    service.putFile (path, bytes);
    auto value = parsed (stored);
    value["rin_file"] = path;
    // Replaces the record in place. Going through storedFrom drops the cached list entry, so the
    // next list is built with the new file path.
    stored = storedFrom (value);
    return path;
}

Reply rinFile (const RecordedRequest& request, CloudStandIn& service)
{
    const auto userId = accounts::authenticatedUser (request, service);

    if (userId.empty())
        return message (401, "Unauthenticated.");

    const auto recordingId = request.param ("recording");
    const auto* part = request.part ("rin");

    const std::lock_guard<std::mutex> guard (storeLock());

    for (auto& stored : storeOf (service).recordings)
    {
        // Another user's recording is passed over like an unknown one and ends in the same 404.
        // The missing file is reported only after the recording has been found, so a wrong id
        // gives 404 even when no file was sent.
        if (stored.id != recordingId || stored.userId != userId)
            continue;

        if (part == nullptr || part->content.empty())
            return message (422, "The rin file is required.");

        const auto path = storeRinFile (service, stored, part->content);
        return Reply::json (200, "{\"file_path\":" + accounts::jsonString (path) + "}");
    }

    return message (404, "No recording with this id.");
}

Reply image (const RecordedRequest& request, CloudStandIn& service)
{
    const auto userId = accounts::authenticatedUser (request, service);

    if (userId.empty())
        return message (401, "Unauthenticated.");

    // A part named "album" decides the kind, even if "recording" is present too. An album sent as
    // a request parameter does not count, while a recording's hashid may come either way.
    const auto isAlbum = request.part ("album") != nullptr;
    const auto hashid = field (request, isAlbum ? "album" : "recording");
    const auto* picture = request.part ("image");

    const std::lock_guard<std::mutex> guard (storeLock());
    auto& store = storeOf (service);

    // Shared by both branches below. It reads the picture without checking it, so each branch must
    // refuse a missing one first.
    const auto addPicture = [&] (Value& stored)
    {
        // The number is one more than the pictures already held, which keeps two files of the same
        // name apart: the first "cover.png" is stored as "1-cover.png", the second as
        // "2-cover.png".
        const auto path = "images/" + hashid + "/" + std::to_string (stored["images"].size() + 1) + "-"
                          + (picture->filename.empty() ? std::string ("image") : picture->filename);
        service.putFile (path, picture->content);
        stored["images"].push_back ({ { "path", path },
                                      { "path_hash", field (request, "path_hash") },
                                      { "attribution", request.param ("attribution") },
                                      { "attribution_link", request.param ("attribution_link") } });
        return Reply::json (200, "{\"path\":" + accounts::jsonString (path) + "}");
    };

    if (isAlbum)
    {
        for (auto& stored : store.albums)
            if (json::text (stored, "hashid") == hashid && json::text (stored, "user_id") == userId)
            {
                if (picture == nullptr || picture->content.empty())
                    return message (422, "The image file is required.");

                // List entries are built from the album as well as the recording, so the cached
                // entries of all its recordings are out of date once it gets a picture.
                for (auto& recording : store.recordings)
                    if (recording.albumHashid == hashid)
                        recording.listed.clear();

                // Albums are kept as values, not text, so the picture is added to the stored album
                // directly.
                return addPicture (stored);
            }
    }
    else
    {
        for (auto& stored : store.recordings)
            if (stored.hashid == hashid && stored.userId == userId)
            {
                if (picture == nullptr || picture->content.empty())
                    return message (422, "The image file is required.");

                // A recording is kept as text, so the picture goes into a parsed copy. Without the
                // storedFrom step below, the file would be stored but the recording would not
                // mention it.
                auto value = parsed (stored);
                auto reply = addPicture (value);
                stored = storedFrom (value);
                return reply;
            }
    }

    return message (404, isAlbum ? "No album with this id." : "No recording with this id.");
}

Reply problemLog (const RecordedRequest& request, CloudStandIn& service)
{
    if (accounts::authenticatedUser (request, service).empty())
        return message (401, "Unauthenticated.");

    const auto* part = request.part ("log");

    // Only a missing part is refused; an empty log is accepted and numbered, unlike an empty RIN
    // file or picture.
    if (part == nullptr)
        return message (422, "The log file is required.");

    const std::lock_guard<std::mutex> guard (storeLock());
    // The counter is also what problemLogs counts up to, so each number taken here needs its file
    // stored under the same path pattern.
    const auto number = nextNumber (service, "upload.logs");
    service.putFile ("logs/" + std::to_string (number) + ".qxlog", part->content);
    return Reply::json (200, "{}");
}

void registerUploadEndpoints (CloudStandIn& service)
{
    // The handlers find the caller's session themselves, so a new route added here needs its own
    // authenticatedUser check.
    const auto api = accounts::apiPath (service);
    service.route ("GET", api + "batch", &batch);
    service.route ("POST", api + "surge/recordings", &recording);
    service.route ("POST", api + "rin", &rinFile);
    service.route ("POST", api + "images", &image);
    service.route ("POST", api + "log", &problemLog);
}

const EndpointSet uploadEndpoints ("upload", &registerUploadEndpoints);

std::vector<std::string> dumpEach (const Value& array)
{
    std::vector<std::string> texts;

    for (auto& item : array)
        texts.push_back (item.dump());

    return texts;
}
} // namespace

//==============================================================================
std::vector<std::string> uploads::recordings (const CloudStandIn& service)
{
    const std::lock_guard<std::mutex> guard (storeLock());
    std::vector<std::string> texts;

    // The texts are copied under the lock, so the caller's list does not change with later
    // uploads.
    for (auto& recording : storeOf (service).recordings)
        texts.push_back (recording.json);

    return texts;
}

std::vector<std::string> uploads::albums (const CloudStandIn& service)
{
    const std::lock_guard<std::mutex> guard (storeLock());
    return dumpEach (storeOf (service).albums);
}

// Stores a recording as the endpoint does, but for a given user, with no session or title check
// and batch "0". A text that is not a JSON object stores nothing and returns an empty object.
json::Value uploads::publish (CloudStandIn& service,
                              const std::string& userId,
                              const std::string& recordingJson,
                              const std::string& rinBytes)
{
    auto body = json::parse (recordingJson);

    if (! body || ! body->is_object())
        return Value::object();

    const std::lock_guard<std::mutex> guard (storeLock());
    auto reply = storeRecording (service, userId, *body, "0");

    // The lock has been held since storeRecording appended the recording, so the last one in the
    // store is still this one.
    if (! rinBytes.empty())
        storeRinFile (service, storeOf (service).recordings.back(), rinBytes);

    return reply;
}

// Makes numbered copies of one recording, ten to an album. With i = 12 the title gets " 13", the
// album title " 2" and the track number is 3. A count of zero or less stores nothing.
void uploads::publishMany (CloudStandIn& service,
                           const std::string& userId,
                           const std::string& recordingJson,
                           int count)
{
    auto body = json::parse (recordingJson);

    if (! body || ! body->is_object())
        return;

    const auto title = json::text (*body, "title");
    Value album = Value::object();

    if (auto found = body->find ("albums");
        found != body->end() && found->is_array() && ! found->empty() && (*found)[0].is_object())
        album = (*found)[0];

    const auto albumTitle = json::text (album, "album_title");
    // Held for the whole run, so the copies stand together in the store and other requests wait
    // until all are in.
    const std::lock_guard<std::mutex> guard (storeLock());

    for (int i = 0; i < count; ++i)
    {
        auto entry = *body;
        entry["title"] = title + " " + std::to_string (i + 1);
        auto entryAlbum = album;
        entryAlbum["album_title"] = albumTitle + " " + std::to_string (i / 10 + 1);
        entryAlbum["track_number"] = std::to_string (i % 10 + 1);
        entry["albums"] = Value::array ({ entryAlbum });
        // The first copy of each ten creates the album; the other nine find it again by its title.
        storeRecording (service, userId, entry, "0");
    }
}

std::string uploads::listRecordings (
    const CloudStandIn& service,
    const std::function<bool (const std::string& userId, const std::string& title, const std::string& artist)>& keep,
    const std::function<Value (const Value& recording, const Value* album)>& entryFor)
{
    // Both callbacks run under this lock, so they must not call functions that take it, such as
    // uploads::albums or uploads::modify.
    const std::lock_guard<std::mutex> guard (storeLock());
    auto& store = storeOf (service);
    // The pointers lead into the store's own array. They hold because nothing here adds or removes
    // albums while the lock is kept.
    std::map<std::string, const Value*> albums;

    for (auto& album : store.albums)
        albums[json::text (album, "hashid")] = &album;

    // The entries first, then the text in one block of its size: a label's list is large.
    std::vector<const std::string*> listed;
    // Starts with the two brackets; each entry then adds its length and a comma. Entries of 10 and
    // 20 characters give 34, one more than needed, as the last has no comma.
    size_t size = 2;

    for (auto& recording : store.recordings)
    {
        if (! keep (recording.userId, recording.title, recording.artist))
            continue;

        // entryFor runs only for a recording with no cached entry, so its result must depend on
        // nothing but the recording and album passed to it. Anything specific to one request would
        // be repeated in later lists.
        if (recording.listed.empty())
        {
            const auto album = albums.find (recording.albumHashid);
            recording.listed = entryFor (parsed (recording), album != albums.end() ? album->second : nullptr).dump();
        }

        listed.push_back (&recording.listed);
        size += recording.listed.size() + 1;
    }

    // With nothing to list the result is an empty string, not "[]", so the caller can tell this
    // case apart and choose its own answer.
    if (listed.empty())
        return {};

    std::string list;
    list.reserve (size);
    list += "[";

    // A length above 1 means that an entry already follows the bracket, so a comma is due.
    for (auto* entry : listed)
        list.append (list.size() > 1 ? "," : "").append (*entry);

    list += "]";
    return list;
}

// Hands the change copies of all recordings and albums. Returning false, or throwing, leaves the
// store untouched; returning true replaces everything. The change runs under the lock and must not
// call functions that take it. Each call parses every recording, which is slow for a large store.
void uploads::modify (CloudStandIn& service, const std::function<bool (Value&, Value&)>& change)
{
    const std::lock_guard<std::mutex> guard (storeLock());
    auto& store = storeOf (service);
    auto recordings = Value::array();

    for (auto& recording : store.recordings)
        recordings.push_back (parsed (recording));

    auto albums = store.albums;

    if (change (recordings, albums))
        replaceAll (store, recordings, albums);
}

bool uploads::isAuthorizedAgent (const CloudStandIn& service, const std::string& userId)
{
    // Takes no store lock, as isAgent reads only the service's state.
    return isAgent (service, userId);
}

void uploads::setAuthorizedAgent (CloudStandIn& service, const std::string& userId, bool agent)
{
    // Affects later uploads only: the lock state of recordings already stored stays as it was
    // decided then.
    service.setState ("upload.agent." + userId, agent ? "yes" : "no");
}

std::vector<std::string> uploads::problemLogs (const CloudStandIn& service)
{
    std::vector<std::string> logs;
    const auto count = std::stoi (service.getState ("upload.logs", "0"));

    // Logs are numbered from 1, so log n is at index n - 1. A file that is not found gives an
    // empty string, which keeps the later ones in position.
    for (int i = 1; i <= count; ++i)
        logs.push_back (service.getFile ("logs/" + std::to_string (i) + ".qxlog").value_or (std::string()));

    return logs;
}
} // namespace brvn::standin
