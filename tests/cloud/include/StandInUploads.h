#pragma once

// What the stand-in keeps of published credits (the "upload" endpoint set), for the sets that
// list, serve, change or delete them, and for tests.

#include "CloudStandIn.h"
#include "StandInJson.h"

#include <functional>
#include <string>
#include <vector>

namespace brvn::standin::uploads
{
/** The published recordings, oldest first, each as the JSON text of one object: the members
    the program posted, then "id" (a number), "hashid", "user_id", "batch_id", "is_locked" as
    the service granted it, "rin_file" (the RIN file's path in the file store, "" until it
    arrives), "images" (an array of {"path", "path_hash", "attribution", "attribution_link"})
    and "album_hashid". */
std::vector<std::string> recordings (const CloudStandIn&);

/** The published albums, oldest first, as JSON objects: the album members of the first
    recording that named it, "id", "hashid", "user_id" and "images" as above. An album is
    the same album when user, artist name and title are equal. */
std::vector<std::string> albums (const CloudStandIn&);

/** Publishes a recording as "surge/recordings" would, for the user, with its RIN file in the
    file store when rinBytes is not empty. Returns the service's reply (id, hashid, albums with
    the album's hashid); an empty object when the text is no JSON object. */
json::Value
    publish (CloudStandIn&, const std::string& userId, const std::string& recordingJson, const std::string& rinBytes);

/** Publishes count recordings as publish does, each the posted recording (a real upload's
    JSON, with its people, organisations and album) under its own title ("<title> <n>"),
    ten to an album ("<album title> <n>", track numbers 1 to 10), without RIN files: the
    account of a label, for tests and benchmarks of long lists. */
void publishMany (CloudStandIn&, const std::string& userId, const std::string& recordingJson, int count);

/** The entries list of the stored recordings that keep passes (by their user, title and artist
    name), oldest first: the JSON array text of what entryFor makes of each (the recording and
    its stored album, or null), each made once and kept until the store changes; "" when none
    passes. */
std::string listRecordings (
    const CloudStandIn&,
    const std::function<bool (const std::string& userId, const std::string& title, const std::string& artist)>& keep,
    const std::function<json::Value (const json::Value& recording, const json::Value* album)>& entryFor);

/** Runs change on the stored recordings and albums (the arrays above) under the store's lock,
    and keeps what it changed when it returns true. */
void modify (CloudStandIn&, const std::function<bool (json::Value& recordings, json::Value& albums)>& change);

/** Only an authorised agent may lock an entry against editing: the service decides, whatever
    the program claims in "verification". The demo account is one; other accounts are not
    unless set. */
void setAuthorizedAgent (CloudStandIn&, const std::string& userId, bool isAgent);
bool isAuthorizedAgent (const CloudStandIn&, const std::string& userId);

/** The problem logs received, oldest first: the bytes of each "log" part. */
std::vector<std::string> problemLogs (const CloudStandIn&);
} // namespace brvn::standin::uploads
