// Published entries: the signed-in user's recordings with their releases, searched, changed one
// flag at a time, deleted, and their RIN files and release archives served, answered as the
// cloud service answers them.
//
// The entries are those the "upload" set keeps (StandInUploads.h). A release's archive is
// served from the file store under entries::archivePath (hashid): one a test put there, or
// else one built on request from the release's RIN files (a ZIP archive, stored uncompressed).
//
// Every request needs a valid session (401 otherwise). Only the owner's entries are found:
// anyone else's id answers 404, as an unknown one does.

#include "StandInAccounts.h"
#include "StandInEntries.h"
#include "StandInJson.h"
#include "StandInUploads.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <utility>

namespace brvn::standin
{
namespace
{
using json::Value;

// Builds the plain {"message": ...} answers of these endpoints. jsonString supplies the quotes
// itself, so none are added around the text here.
Reply message (int status, const std::string& text)
{
    return Reply::json (status, "{\"message\":" + accounts::jsonString (text) + "}");
}

// Works byte by byte; the unsigned char parameter matters, as std::tolower is undefined for the
// negative values a plain char can hold.
std::string lowerCase (std::string text)
{
    std::transform (text.begin(), text.end(), text.begin(), [] (unsigned char c) { return (char) std::tolower (c); });
    return text;
}

// Letter case is ignored by lowering both sides, so "LOVE" is found in "My Lovely Song".
bool contains (const std::string& text, const std::string& part)
{
    return lowerCase (text).find (lowerCase (part)) != std::string::npos;
}

/** One recording as the entries list gives it: what was published, with its release's ids and
    flags in "albums"[0] beside the recording's own track and disc numbers. */
Value entryFor (const Value& recording, const Value* stored)
{
    // A copy, so that reshaping the entry for the list leaves the kept recording as it was.
    auto entry = recording;
    Value album = Value::object();

    // Without a usable first album in the posted data, the album stays an empty object, and the
    // stored release alone fills it.
    if (auto posted = recording.find ("albums");
        posted != recording.end() && posted->is_array() && ! posted->empty() && (*posted)[0].is_object())
        album = (*posted)[0];

    // The stored release's values win over the posted ones, since an update of a release changes
    // the stored one. A key it lacks keeps the posted value: posted track_number 3 and title "A"
    // with stored title "B" gives track 3, title "B".
    if (stored != nullptr)
        for (auto* key : { "id", "hashid", "album_title", "artist_name", "is_public", "is_locked", "is_searchable" })
            if (stored->contains (key))
                album[key] = (*stored)[key];

    // The list is replaced as a whole, so an entry shows one album even if several were posted.
    entry["albums"] = Value::array ({ album });
    // The place of the RIN file in the file store is not part of a list item; recordingFile hands
    // it out instead.
    entry.erase ("rin_file");
    return entry;
}

// Serves both the plain list and the search route. The two differ in the term alone: an empty term
// lets through all of the user's recordings.
Reply listEntries (const RecordedRequest& request, CloudStandIn& service)
{
    const auto userId = accounts::authenticatedUser (request, service);

    if (userId.empty())
        return message (401, "Unauthenticated.");

    // The user id stands in the path, so it is compared with the session's user before anything is
    // looked up. Another user's list is refused with 403, unlike another user's entry, which
    // answers 404.
    if (request.param ("user") != userId)
        return message (403, "Only your own entries can be listed.");

    const auto term = request.param ("term");
    // The first callback chooses the recordings, by owner and then by a match in title or artist;
    // entryFor gives each chosen one its list form.
    auto list = uploads::listRecordings (
        service,
        [&] (const std::string& owner, const std::string& title, const std::string& artist)
        { return owner == userId && (term.empty() || contains (title, term) || contains (artist, term)); },
        &entryFor);

    // Nothing to show is a 404 with a message, not a 200 with an empty list, and the text tells a
    // fruitless search from a user without entries.
    if (list.empty())
        return message (404, term.empty() ? "No entries found." : "No entries match the search.");

    Reply reply;
    reply.status = 200;
    reply.body = std::move (list);
    return reply;
}

/** The flags an entry has, as the key of an update names them. */
const std::set<std::string>& flagsOf (bool release)
{
    // Static, as the function returns a reference that must outlive the call.
    static const std::set<std::string> recordingFlags { "is_locked", "is_public", "is_searchable" };
    // A release has no is_searchable to change: updateEntry answers 422 for it on a release, but
    // takes it on a recording.
    static const std::set<std::string> releaseFlags { "is_locked", "is_public" };
    return release ? releaseFlags : recordingFlags;
}

/** The members of an update: a JSON object, or the fields of a form. */
std::vector<std::pair<std::string, std::string>> updateMembers (const RecordedRequest& request)
{
    std::vector<std::pair<std::string, std::string>> members;

    // A body that is a JSON object decides alone; form fields are looked at when it is not one. An
    // empty object therefore yields no members, which updateEntry refuses.
    if (auto body = json::parse (request.body); body && body->is_object())
    {
        // An array or object value is kept as a marker that can be neither "0" nor "1". It still
        // counts as a member, so updateEntry refuses it with a proper message.
        for (auto& [key, value] : body->items())
            members.emplace_back (key, value.is_structured() ? std::string ("<structured>") : json::text (*body, key));

        return members;
    }

    // The params also hold the route's own :id. Counted as a member, it would turn a form with one
    // flag into two members and a 422.
    for (auto& [key, value] : request.params)
        if (key != "id")
            members.emplace_back (key, value);

    return members;
}

// Checks run from the session through the shape of the update to the right to lock, all before the
// store is touched. The entry itself is looked for last, so a bad flag on an unknown id answers
// 422, not 404.
Reply updateEntry (const RecordedRequest& request, CloudStandIn& service, bool release)
{
    const auto userId = accounts::authenticatedUser (request, service);

    if (userId.empty())
        return message (401, "Unauthenticated.");

    const auto members = updateMembers (request);

    if (members.size() != 1)
        return message (422, "Send exactly one flag to change.");

    // Named, not a structured binding: C++17 lambdas cannot capture those (clang refuses it).
    const auto& key = members.front().first;
    // Both references point into members, which is const and lives to the end of the function,
    // past the callback that uses them.
    const auto& value = members.front().second;

    if (flagsOf (release).count (key) == 0)
        return message (422, "The field " + key + " cannot be changed.");

    if (value != "0" && value != "1")
        return message (422, "The field " + key + " must be 0 or 1.");

    // Setting the lock needs an authorised agent; value "0" skips this test, so an owner can
    // unlock without being one.
    if (key == "is_locked" && value == "1" && ! uploads::isAuthorizedAgent (service, userId))
        return message (403, "Only an authorised agent can lock an entry.");

    bool found = false;
    // The callback works on the stored arrays and returns true only if it changed something.
    uploads::modify (service,
                     [&] (Value& recordings, Value& albums)
                     {
                         // Both operands are references to the same type, so the choice is a
                         // reference too, and the assignment below reaches the stored entry, not a
                         // copy.
                         for (auto& entry : release ? albums : recordings)
                         {
                             // Id and owner must both match, which makes another user's entry look
                             // the same as one that does not exist.
                             if (json::text (entry, "id") == request.param ("id")
                                 && json::text (entry, "user_id") == userId)
                             {
                                 // The flag is stored as the text "0" or "1", not as a number or
                                 // boolean.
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

// Removes the entry under the same id and owner test as updateEntry. For a release it then makes a
// second pass over the recordings, which are tied to it by album_hashid.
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

                         // Must be a reference: erasing from a copy would leave the stored list
                         // unchanged.
                         auto& list = release ? albums : recordings;
                         std::string albumHashid;

                         for (auto it = list.begin(); it != list.end();)
                         {
                             if (isTheEntry (*it))
                             {
                                 // Read before the erase, which destroys the entry; the pass over
                                 // the recordings needs the hashid afterwards.
                                 albumHashid = json::text (*it, "hashid");
                                 // erase returns the iterator after the removed entry, so the loop
                                 // steps forward itself only when nothing was erased. Stepping in
                                 // both cases would skip an entry.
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

    // Deletion answers carry a "response" member beside the status, so the shared message helper
    // does not fit here.
    if (! found)
        return Reply::json (404, "{\"response\":404,\"message\":\"No such entry.\"}");

    return Reply::json (200, "{\"response\":200}");
}

// Answers with where the RIN file lies in the file store, not with its bytes.
Reply recordingFile (const RecordedRequest& request, CloudStandIn& service)
{
    const auto userId = accounts::authenticatedUser (request, service);

    if (userId.empty())
        return message (401, "Unauthenticated.");

    std::string path;
    // Used here just to read: the callback copies the path out and returns false, as nothing
    // changed.
    uploads::modify (service,
                     [&] (Value& recordings, Value&)
                     {
                         for (auto& recording : recordings)
                             if (json::text (recording, "id") == request.param ("id")
                                 && json::text (recording, "user_id") == userId)
                                 path = json::text (recording, "rin_file");

                         return false;
                     });

    // An unknown id, another user's recording and a recording without a RIN file all leave the
    // path empty and get the same 404.
    if (path.empty())
        return message (404, "No RIN file for this recording.");

    // The reply is an array holding one object, [{"file_path": "<root>/<path>"}], whereas
    // releaseArchive answers with a bare object.
    const Value reply = Value::array ({ { { "file_path", service.fileStoreRoot() + "/" + path } } });
    return Reply::json (200, reply.dump());
}

//==============================================================================
std::uint32_t crc32 (const std::string& bytes)
{
    std::uint32_t crc = 0xffffffffu;

    for (const auto c : bytes)
    {
        // Without the cast, a byte of 0x80 or more could be sign-extended and disturb the upper 24
        // bits as well.
        crc ^= (unsigned char) c;

        // 0u - (crc & 1u) is a mask: all ones if the lowest bit is set, else zero. So 2 becomes 1,
        // a mere shift, while 3 becomes 1 ^ 0xedb88320 = 0xedb88321.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }

    return ~crc;
}

// Writes the lowest byte first whatever the machine's own byte order: 0x0800 in 2 bytes gives 00
// 08. Bits above the given width are dropped.
void putLittleEndian (std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += (char) ((value >> (8 * i)) & 0xffu);
}

/** A ZIP archive of the files (name, bytes), stored without compression; with damaged, the
    first file's bytes change after its CRC-32 was taken, the directory intact. */
std::string zipArchive (const std::vector<std::pair<std::string, std::string>>& files, bool damaged = false)
{
    // Local headers with their data and the central directory grow side by side in one loop; the
    // directory must follow the last file, so it is appended afterwards.
    std::string archive, directory;

    // Name and bytes are copies, so damaging the bytes leaves the caller's files alone.
    for (auto [name, bytes] : files)
    {
        // Taken before the header is written, as the directory must point at the header's first
        // byte. A header has 30 bytes: after a 7-byte name and 100 bytes of data, the second file
        // starts at 137.
        const auto offset = (std::uint32_t) archive.size();
        const auto crc = crc32 (bytes);

        // exchange clears the flag on the first pass, so later files stay whole, and an empty
        // first file means no damage at all. Flipping one bit keeps the length, so sizes and
        // offsets still hold and just the checksum disagrees.
        if (std::exchange (damaged, false) && ! bytes.empty())
            bytes[bytes.size() / 2] ^= 0x20;

        const auto size = (std::uint32_t) bytes.size();
        const auto nameLength = (std::uint32_t) name.size();

        putLittleEndian (archive, 0x04034b50u, 4); // local file header
        putLittleEndian (archive, 20, 2); // version needed
        putLittleEndian (archive, 0x0800u, 2); // UTF-8 names
        putLittleEndian (archive, 0, 2); // stored
        putLittleEndian (archive, 0, 4); // time and date
        putLittleEndian (archive, crc, 4);
        // Compressed and uncompressed size, equal because the data is stored as it is.
        putLittleEndian (archive, size, 4);
        putLittleEndian (archive, size, 4);
        putLittleEndian (archive, nameLength, 2);
        putLittleEndian (archive, 0, 2);
        archive += name + bytes;

        // Repeats the values of the local header, which must agree with it, and adds the offset by
        // which a reader finds the file.
        putLittleEndian (directory, 0x02014b50u, 4); // central directory entry
        putLittleEndian (directory, 20, 2);
        putLittleEndian (directory, 20, 2);
        putLittleEndian (directory, 0x0800u, 2);
        putLittleEndian (directory, 0, 2);
        putLittleEndian (directory, 0, 4);
        putLittleEndian (directory, crc, 4);
        putLittleEndian (directory, size, 4);
        putLittleEndian (directory, size, 4);
        putLittleEndian (directory, nameLength, 2);
        putLittleEndian (directory, 0, 2); // extra
        putLittleEndian (directory, 0, 2); // comment
        putLittleEndian (directory, 0, 2); // disk
        putLittleEndian (directory, 0, 2); // internal attributes
        putLittleEndian (directory, 0, 4); // external attributes
        putLittleEndian (directory, offset, 4);
        directory += name;
    }

    // Must be taken before the directory is appended, while the archive's size is still the
    // directory's start.
    const auto directoryOffset = (std::uint32_t) archive.size();
    archive += directory;
    putLittleEndian (archive, 0x06054b50u, 4); // end of central directory
    putLittleEndian (archive, 0, 2);
    putLittleEndian (archive, 0, 2);
    // The number of entries on this disk, then in the whole archive; the same for an archive in
    // one piece.
    putLittleEndian (archive, (std::uint32_t) files.size(), 2);
    putLittleEndian (archive, (std::uint32_t) files.size(), 2);
    putLittleEndian (archive, (std::uint32_t) directory.size(), 4);
    putLittleEndian (archive, directoryOffset, 4);
    putLittleEndian (archive, 0, 2);
    return archive;
}

/** The release's RIN files as the service names them in its archives: "<track>-<title>.rin". */
std::vector<std::pair<std::string, std::string>>
    releaseFiles (const CloudStandIn& service, const Value& recordings, const std::string& albumHashid)
{
    std::vector<std::pair<std::string, std::string>> files;

    for (auto& recording : recordings)
    {
        // Recordings of other releases are passed over, and so are those that have no RIN file
        // yet.
        if (json::text (recording, "album_hashid") != albumHashid || json::text (recording, "rin_file").empty())
            continue;

        // Stays empty if no album was posted, which gives a name such as "-Title.rin".
        std::string track;

        if (auto posted = recording.find ("albums");
            posted != recording.end() && posted->is_array() && ! posted->empty())
            track = json::text ((*posted)[0], "track_number");

        std::string name = track + "-" + json::text (recording, "title") + ".rin";

        // A slash in a title would read as a folder inside the archive: "3-Left/Right.rin" becomes
        // "3-Left_Right.rin".
        for (auto& c : name)
            if (c == '/' || c == '\\')
                c = '_';

        // A recording whose file is not in the store is left out, so the result can be empty even
        // if recordings name RIN files.
        if (auto bytes = service.getFile (json::text (recording, "rin_file")))
            files.emplace_back (name, *bytes);
    }

    return files;
}

Reply releaseArchive (const RecordedRequest& request, CloudStandIn& service)
{
    const auto userId = accounts::authenticatedUser (request, service);

    if (userId.empty())
        return message (401, "Unauthenticated.");

    const auto hashid = request.param ("hashid");
    bool found = false;
    std::vector<std::pair<std::string, std::string>> files;
    uploads::modify (
        service,
        [&] (Value& recordings, Value& albums)
        {
            // Ownership is settled on the release itself; its recordings are then gathered by
            // hashid alone.
            for (auto& album : albums)
                found = found || (json::text (album, "hashid") == hashid && json::text (album, "user_id") == userId);

            if (found)
                files = releaseFiles (service, recordings, hashid);

            return false;
        });

    if (! found)
        return message (404, "No release with this id.");

    // An archive already in the store is served as it is, and the gathered files go unused. One
    // built here is stored as well, so later requests find it and do not build again.
    if (! service.getFile (entries::archivePath (hashid)))
    {
        // Asked only when there is no archive: a release without RIN files is still served if a
        // test put its archive there.
        if (files.empty())
            return message (404, "The release has no RIN files yet.");

        service.putFile (entries::archivePath (hashid), zipArchive (files));
    }

    const Value reply = { { "archive_link", service.fileStoreRoot() + "/" + entries::archivePath (hashid) } };
    return Reply::json (200, reply.dump());
}

void registerEntryEndpoints (CloudStandIn& service)
{
    const auto api = accounts::apiPath (service);
    service.route ("GET", api + "recordings/users/:user", &listEntries);
    service.route ("GET", api + "recordings/users/:user/search/:term", &listEntries);

    // Recordings and releases share their handlers. The lambdas capture release by value, as they
    // are called after this loop has ended.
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

// The one place that forms this path, so a test that puts an archive and releaseArchive that looks
// for it agree: hashid "abc" gives "archives/abc.zip".
std::string entries::archivePath (const std::string& albumHashid) { return "archives/" + albumHashid + ".zip"; }
// Gives tests the same archive builder the endpoint uses. Names go in as given; the replacing of
// slashes happens in releaseFiles, not here.
std::string entries::releaseArchive (const std::vector<std::pair<std::string, std::string>>& files, bool damaged)
{
    return zipArchive (files, damaged);
}
} // namespace brvn::standin
