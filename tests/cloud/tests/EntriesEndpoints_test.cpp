// The stand-in's "entries" set, driven through the desktop program's web client over real HTTP.

#include "StandInEntries.h"
#include "StandInUploads.h"
#include "web/WebTestFixture.h"

namespace brvn::standin
{
namespace
{
using ondara::testing::str;

juce::String text (const juce::var& object, const char* name) { return object.getProperty (name, {}).toString(); }

// Looks an entry up by id among all users' recordings, or among the releases if album is true, and
// returns one field as text. A missing entry gives "<gone>", which can't be confused with the
// empty text of a missing field.
juce::String stored (const CloudStandIn& service, const juce::String& id, const char* name, bool album = false)
{
    for (auto& entry : album ? uploads::albums (service) : uploads::recordings (service))
    {
        const auto object = brvn::json::parse (str (entry));

        // Ids are compared as text, so it doesn't matter whether the JSON holds a number or a
        // string.
        if (text (object, "id") == id)
            return text (object, name);
    }

    return "<gone>";
}
} // namespace

class EntriesEndpointsTest final : public juce::UnitTest
{
public:
    EntriesEndpointsTest() : juce::UnitTest ("Stand-in entries endpoints", "standin") {}

    void runTest() override
    {
        ondara::testing::WebTestFixture fixture;
        auto& service = fixture.service;
        fixture.signInDemoAccount();
        const auto userId = accounts::demoAccount().id;
        ApiWrapper api;

        // Both of the user's recordings name the release "Sky" by Ann, as tracks 3 and 4, and must
        // end up sharing one release. Only this one has a RIN file, which the archive checks rely
        // on.
        const auto song = uploads::publish (
            service,
            userId,
            R"({"title":"My Song","artist_name":"Ann","is_public":"1","albums":[{"album_title":"Sky","artist_name":"Ann","track_number":"3"}]})",
            "<RIN>song</RIN>");
        const auto other = uploads::publish (
            service,
            userId,
            R"({"title":"Other","artist_name":"Bea","albums":[{"album_title":"Sky","artist_name":"Ann","track_number":"4"}]})",
            {});
        // Belongs to another user: it must stay out of the lists below but still counts in the
        // store's total.
        uploads::publish (service, "2002", R"({"title":"Not Mine","artist_name":"Ann"})", "<RIN/>");

        const auto songId = str (song["id"].dump());
        // A release has two keys: the hashid, used here to ask for its archive, and the id, used
        // to update it.
        const auto albumHashid = json::text (song["albums"][0], "hashid");

        beginTest ("the list holds the user's recordings with their release; a search filters by title or artist");
        {
            int status = 0;
            auto answer = api.getFromModel ("recordings", str (userId), ApiWrapper::ModelQuery().forUser());
            status = answer.status;
            const auto all = brvn::json::parse (answer.body);
            expectEquals (status, 200);
            expectEquals (all.size(), 2);
            expectEquals (text (all[0], "title"), juce::String ("My Song"));
            expect (text (all[0], "created_at").isNotEmpty());
            expectEquals (text (all[0]["albums"][0], "hashid"), str (albumHashid));
            expect (text (all[0]["albums"][0], "id").isNotEmpty());
            expectEquals (text (all[0]["albums"][0], "track_number"), juce::String ("3"));
            expectEquals (text (all[1]["albums"][0], "hashid"), str (albumHashid), "one album for both");

            // The terms are in lower case while the stored texts are not. "my song" matches a
            // title, "bea" an artist, and a search without a hit answers 404 instead of an empty
            // list.
            const struct
            {
                const char* term;
                int status, count;
            } searches[] = { { "my song", 200, 1 }, { "bea", 200, 1 }, { "nothing", 404, 0 } };

            for (auto& search : searches)
            {
                answer = api.getFromModel (
                    "recordings", str (userId), ApiWrapper::ModelQuery().forUser().withSearch (search.term));
                status = answer.status;
                const auto found = brvn::json::parse (answer.body);
                expectEquals (status, search.status, search.term);
                // The reply to a failed search need not be an array, and then counts as zero hits.
                expectEquals (found.isArray() ? found.size() : 0, search.count, search.term);
            }

            // User 2002 does have a recording, so 403 tells a refused list from an empty one.
            status = api.getFromModel ("recordings", "2002", ApiWrapper::ModelQuery().forUser()).status;
            expectEquals (status, 403, "another user's list");
        }

        beginTest ("an update changes one flag of a known entry; unknown ids, keys and values are refused");
        {
            // An update takes exactly one known flag with a yes-or-no value, as text or as a
            // number. "album flag" passes the release's hashid where the id belongs and therefore
            // gets 404.
            const struct
            {
                const char* what;
                juce::String path, body;
                int status;
            } cases[] = {
                { "recording flag", "recordings/" + songId, "{\"is_public\": \"0\"}", 200 },
                { "number value", "recordings/" + songId, "{\"is_searchable\": 1}", 200 },
                { "album flag",
                  "albums/" + text (brvn::json::parse (str (song.dump()))["albums"][0], "hashid"),
                  "{\"is_public\": \"0\"}",
                  404 },
                { "unknown id", "recordings/999999", "{\"is_public\": \"0\"}", 404 },
                { "unknown key", "recordings/" + songId, "{\"title\": \"x\"}", 422 },
                { "searchable release", "albums/1", "{\"is_searchable\": \"1\"}", 422 },
                { "two keys", "recordings/" + songId, "{\"is_public\": \"1\", \"is_locked\": \"1\"}", 422 },
                { "bad value", "recordings/" + songId, "{\"is_public\": \"yes\"}", 422 },
            };

            for (auto& c : cases)
            {
                int status = 0;
                status = api.sendJson (c.path, c.body, ApiWrapper::Method::put).status;
                expectEquals (status, c.status, c.what);
            }

            // Published as "1" and set to "0" by the first case. The later cases with two keys and
            // with a bad value also named this flag, so "0" shows that a refused update changes
            // nothing.
            expectEquals (stored (service, songId, "is_public"), juce::String ("0"));
            // Sent as the number 1 and stored as the text "1".
            expectEquals (stored (service, songId, "is_searchable"), juce::String ("1"));

            int status = 0;
            // Despite its name this is the release's hashid. The loop below finds the release that
            // has it and takes the id which the update path needs.
            const auto albumId = stored (service, songId, "album_hashid");
            juce::String releaseId;

            for (auto& album : uploads::albums (service))
                if (text (brvn::json::parse (str (album)), "hashid") == albumId)
                    releaseId = text (brvn::json::parse (str (album)), "id");

            status = api.sendJson ("albums/" + releaseId, "{\"is_locked\": \"1\"}", ApiWrapper::Method::put).status;
            expectEquals (status, 200);
            // The last argument makes stored() search the releases; an id alone doesn't say which
            // kind of entry is meant.
            expectEquals (stored (service, releaseId, "is_locked", true), juce::String ("1"));

            // The right to lock is taken away for one request and given back after it, so that the
            // following blocks run with the same rights as before.
            uploads::setAuthorizedAgent (service, userId, false);
            status = api.sendJson ("recordings/" + songId, "{\"is_locked\": \"1\"}", ApiWrapper::Method::put).status;
            expectEquals (status, 403, "only an authorised agent locks");
            uploads::setAuthorizedAgent (service, userId, true);
        }

        beginTest ("the RIN file's and the archive's addresses are in the file store");
        {
            int status = 0;
            auto answer = api.getFromModel ("rin/recording", songId);
            status = answer.status;
            const auto files = brvn::json::parse (answer.body);
            expectEquals (status, 200);
            const auto address = text (files[0], "file_path");
            expect (address.startsWith (str (service.fileStoreRoot()) + "/"), address);
            // Cuts the address after "/files/" to get the name the file store uses: an address
            // ending in "/files/a/b.rin" would give "a/b.rin".
            expectEquals (
                str (*service.getFile (address.fromFirstOccurrenceOf ("/files/", false, false).toStdString())),
                juce::String ("<RIN>song</RIN>"));

            status = api.getFromModel ("rin/recording", str (other["id"].dump())).status;
            expectEquals (status, 404, "no RIN file stored");

            answer = api.getFromModel ("rin/album", str (albumHashid));
            status = answer.status;
            const auto archive = brvn::json::parse (answer.body);
            expectEquals (status, 200);
            expectEquals (text (archive, "archive_link"),
                          str (service.fileStoreRoot() + "/" + entries::archivePath (albumHashid)));

            // Built from the release's stored RIN files when no archive was put there.
            const auto zipFile = fixture.folder.getChildFile ("release.zip");
            // The range 200 to 200 accepts no other status, so an error page saved as the zip file
            // would not pass.
            expect (api.fetchToFile (juce::URL (text (archive, "archive_link")), zipFile).succeeded (200, 200));
            juce::ZipFile zip (zipFile);
            // "Sky" has two recordings, but "Other" was published without a RIN file, so the
            // archive holds one entry.
            expectEquals (zip.getNumEntries(), 1);

            if (auto* entry = zip.getEntry (0))
            {
                // The name is made of the track number and the title: track 3 of "My Song" gives
                // "3-My Song.rin".
                expectEquals (entry->filename, juce::String ("3-My Song.rin"));
                // The caller owns the stream, which is null if the entry can't be opened. In that
                // case the comparison below fails on an empty string.
                std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (0));
                expectEquals (in != nullptr ? in->readEntireStreamAsString() : juce::String(),
                              juce::String ("<RIN>song</RIN>"));
            }

            // A release whose only recording has no RIN file: it exists, but there is nothing to
            // build an archive from. This also adds a fourth recording to the store, which the
            // count after the delete includes.
            const auto bare = uploads::publish (
                service, userId, R"({"title":"Bare","albums":[{"album_title":"Bare","artist_name":"Cy"}]})", {});
            status = api.getFromModel ("rin/album", str (json::text (bare["albums"][0], "hashid"))).status;
            expectEquals (status, 404, "no RIN files to archive");

            status = api.getFromModel ("rin/album", "nope").status;
            expectEquals (status, 404);
        }

        beginTest ("a delete answers its own response code; a release goes with its recordings");
        {
            int status = 0;
            auto answer = api.deleteFromModel ("recordings", str (other["id"].dump()));
            status = answer.status;
            const auto gone = brvn::json::parse (answer.body);
            expectEquals (status, 200);
            // The reply repeats the outcome in its body, and it has to agree with the HTTP status
            // both here and for the second delete.
            expectEquals ((int) gone["response"], 200);

            answer = api.deleteFromModel ("recordings", str (other["id"].dump()));
            status = answer.status;
            const auto again = brvn::json::parse (answer.body);
            expectEquals (status, 404);
            expectEquals ((int) again["response"], 404);
            // Four were published, "My Song", "Other", "Not Mine" and "Bare", and one was deleted.
            // The repeated delete must not remove another.
            expectEquals ((int) uploads::recordings (service).size(), 3);
        }

        beginTest ("every request is refused without a valid session");
        {
            // Has to stay in the last block, since the requests above need the session. The ids
            // used below belong to existing entries, so 401 can't stem from a wrong address.
            accounts::closeSession (service, userId);
            int status = 0;
            status = api.getFromModel ("recordings", str (userId), ApiWrapper::ModelQuery().forUser()).status;
            expectEquals (status, 401, "list");
            status = api.sendJson ("recordings/" + songId, "{\"is_public\": \"1\"}", ApiWrapper::Method::put).status;
            expectEquals (status, 401, "update");
            status = api.deleteFromModel ("recordings", songId).status;
            expectEquals (status, 401, "delete");
            status = api.getFromModel ("rin/recording", songId).status;
            expectEquals (status, 401, "RIN file");
            status = api.getFromModel ("rin/album", str (albumHashid)).status;
            expectEquals (status, 401, "archive");
            // The refused update asked for "1". "0" rules out that it took effect, and also that
            // the refused delete did, as that would give "<gone>".
            expectEquals (stored (service, songId, "is_public"), juce::String ("0"), "nothing changed");
        }
    }
};

// Its construction enters the test in JUCE's list, from which a runner takes it.
static EntriesEndpointsTest entriesEndpointsTest;
} // namespace brvn::standin
