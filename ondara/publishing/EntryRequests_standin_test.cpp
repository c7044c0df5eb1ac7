/*
 * Runs the fetch, update, delete and download requests against the fixture's service, whose
 * replies are scripted beforehand and whose journal and log show what was really sent. Each
 * request works on its own thread, so a step launches it, pumps until a counter moves and only
 * then reads the results. runTest signs in, covers the page's three requests and hands the same
 * fixture to testDownloads. The script, the journal and the request objects carry over from step
 * to step, so the order of the steps matters.
 */
#include "EntryRequests.h"
#include "UploadTestSupport.h"
#include "shell/ShellTestHelpers.h"

#include <StandInEntries.h>
#include <StandInUploads.h>

namespace ondara::testing
{
namespace
{
using brvn::standin::Reply;

/** Stands for the page: counts the completions of the requests it is given. */
struct ResultTarget
{
    // Replaces the request's completion with one that counts. The callback holds this object's
    // address, so the target has to outlive the request: the tests declare it first, which
    // destroys it last.
    template <typename Request>
    void hear (Request& request)
    {
        request.onFinished = [this] { ++completions; };
    }

    int completions = 0;
};

// Counts endings, good or bad alike: downloadCompleted() carries no result, so the tests read the
// outcome from the thread afterwards.
struct DownloadListener : public EntryDownloadThread::Listener
{
    void downloadCompleted() override { ++calls; }
    int calls = 0;
};

// Builds a ZIP in memory, with each key as an entry's name and its value as the entry's UTF-8
// text.
std::string zipBytes (const juce::StringPairArray& files)
{
    juce::ZipFile::Builder builder;

    // The builder reads the streams only in writeToStream(), after these temporary blocks are
    // gone, so each stream is told to keep its own copy. Compression level 0 stores the text
    // uncompressed.
    for (auto& name : files.getAllKeys())
        builder.addEntry (new juce::MemoryInputStream (
                              juce::MemoryBlock (files[name].toRawUTF8(), files[name].getNumBytesAsUTF8()), true),
                          0,
                          name,
                          juce::Time::getCurrentTime());

    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    // The size is passed because ZIP data contains zero bytes, at which a plain C string would
    // end.
    return std::string (static_cast<const char*> (out.getData()), out.getDataSize());
}

// Lists directories as well as files, so that a leftover of either kind shows up. The names are
// sorted because the order of a directory search is not fixed.
juce::StringArray namesIn (const juce::File& folder)
{
    juce::StringArray names;

    for (auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, false))
        names.add (file.getFileName());

    names.sort (false);
    return names;
}
} // namespace

class EntryRequestsTest final : public juce::UnitTest
{
public:
    EntryRequestsTest() : juce::UnitTest ("Published-entry requests", "ondara") {}

    void runTest() override
    {
        WebTestFixture fixture;
        // Comes before any request: the delete is later checked for the user token, and the
        // download threads are set up to belong to the signed-in user's session.
        fixture.signInDemoAccount();
        auto& service = fixture.service;
        const auto userId = str (brvn::standin::accounts::demoAccount().id);
        const auto api = str (brvn::standin::accounts::apiPath (service));

        beginTest ("an update's body is the one flag, its value a string, in the multi-line layout");
        {
            // Never launched: setValues() builds the body at once on the calling thread, so no
            // service is needed here.
            brvn::OwnedRequest<UpdateThread> update (nullptr);
            update.setValues ("is_public", "0");
            expect (update.requestBody.containsChar ('\n'), update.requestBody);
            const auto parsed = brvn::json::parse (update.requestBody);
            // toString() gives "0" for the number 0 as well, so only this check tells a quoted
            // value from an unquoted one.
            expect (parsed.getProperty ("is_public", {}).isString());
            expectEquals (parsed.getProperty ("is_public", {}).toString(), juce::String ("0"));
            expectEquals (parsed.getDynamicObject()->getProperties().size(), 1);
        }

        beginTest ("the fetch makes a row per entry and per release an entry names first; it always reports");
        {
            ResultTarget target;
            brvn::OwnedRequest<GetEntriesThread> fetch (nullptr);
            target.hear (fetch);

            // Sets both inputs each time, since perform() empties them. It waits for the thread to
            // stop as well as for the completion, because the same object is launched again by the
            // next run.
            auto run = [&] (const juce::String& search)
            {
                target.completions = 0;
                fetch.userId = userId;
                fetch.searchTerm = search;
                fetch.launchThread (juce::Thread::Priority::low);
                expect (pumpUntil ([&] { return target.completions > 0 && ! fetch.isThreadRunning(); }, 8000));
                expectEquals (target.completions, 1);
            };

            // Entry 1 lists the release h1, entry 2 has an empty album title and adds none, entry
            // 4 names h1 again and is skipped, and entry 3 adds h2: four recordings, two releases.
            service.scriptNext (Reply::json (200,
                                             R"([{"id":1,"title":"A","albums":[{"album_title":"Sky","hashid":"h1"}]},
                                                 {"id":2,"title":"B","albums":[{"album_title":""}]},
                                                 {"id":4,"title":"D","albums":[{"album_title":"Sky","hashid":"h1"}]},
                                                 {"id":3,"title":"C","albums":[{"album_title":"Sea","hashid":"h2"}]}])"),
                                "GET");
            run ("My Song");
            expectEquals (fetch.statusCode, 200);
            expect (fetch.outcome == brvn::RequestOutcome::succeeded && fetch.rows.fresh);
            expectEquals (fetch.rows.recordings.size(), 4);
            // The ids arrive as 1, 2, 4, 3, so index 3 holds "C" only when reply order is kept;
            // sorted by id it would be "D".
            expectEquals (fetch.rows.recordings.getReference (3).getCellText ("title"), juce::String ("C"));
            expectEquals (fetch.rows.releases.size(), 2);
            expectEquals (fetch.rows.releases.getReference (1).getCellText ("album_title"), juce::String ("Sea"));
            expectEquals (fetch.rows.releases.getReference (1).name, juce::String ("h2"));
            expect (fetch.userId.isEmpty() && fetch.searchTerm.isEmpty(), "the inputs are emptied");
            // The space must arrive as %20, and the line break right after it shows that nothing
            // follows the term in the address.
            expect (fixture.logText().contains ("GET " + str (service.baseUrl()) + api + "recordings/users/" + userId
                                                + "/search/My%20Song\r\n"));

            service.scriptNext (Reply::json (500, R"({"message":"down"})"), "GET");
            run ({});
            expectEquals (fetch.statusCode, 500);
            expect (fetch.outcome == brvn::RequestOutcome::serviceError);
            // The four recordings of the run before are gone because perform() clears the rows
            // before it sends anything.
            expectEquals (fetch.rows.recordings.size(), 0);
            expect (! fetch.rows.fresh, "no rows for the page to take");

            // A list cut off, or one that is no JSON, is no list: the page keeps what it shows.
            service.scriptNext (Reply::json (200, R"([{"id":1,"title":"A"}, {"id":2,"title")"), "GET");
            run ({});
            // The first element is complete, but perform() gathers rows in a local and moves them
            // out only for a whole list, so that one row is not handed over.
            expect (fetch.outcome == brvn::RequestOutcome::unreadable);
            expect (! fetch.rows.fresh, "no rows for the page to take");
            // With the line ending straight after the user id, this cannot match the first run's
            // request, and it shows that no old search term was sent again.
            expect (fixture.logText().contains ("GET " + str (service.baseUrl()) + api + "recordings/users/" + userId
                                                + "\r\n"));
        }

        beginTest ("an update or a delete for an id the client refuses sends nothing and reports status 0");
        {
            ResultTarget target;
            brvn::OwnedRequest<UpdateThread> update (nullptr);
            brvn::OwnedRequest<DeleteEntriesThread> remove (nullptr);
            target.hear (update);
            target.hear (remove);
            // Makes the empty-journal check below speak only for the six launches of the loop.
            service.clearJournal();

            // The first two ids contain a slash and would alter the request's path; the empty one
            // is turned down before any encoding. In each case the status keeps its initial 0, and
            // the completion still has to come.
            for (auto* id : { "../1", "1/2", "" })
            {
                target.completions = 0;
                update.model = remove.model = "recordings";
                update.entryId = remove.entryId = id;
                update.setValues ("is_locked", "1");
                update.launchThread (juce::Thread::Priority::normal);
                expect (pumpUntil ([&] { return target.completions == 1 && ! update.isThreadRunning(); }, 8000));
                // Both requests count into the same target, so the delete starts only after the
                // update has ended, and its completion is the second.
                remove.launchThread (juce::Thread::Priority::normal);
                expect (pumpUntil ([&] { return target.completions == 2 && ! remove.isThreadRunning(); }, 8000));
                expectEquals (update.statusCode, 0);
                expectEquals (remove.statusCode, 0);
            }

            expect (service.journal().empty(), "nothing was sent");

            service.scriptNext (Reply::json (200, R"({"response":"gone"})"), "DELETE");
            target.completions = 0;
            // Only the id is set again: perform() empties it after each delete but leaves the
            // model, which is still "recordings" from the loop.
            remove.entryId = "5";
            remove.launchThread (juce::Thread::Priority::normal);
            expect (pumpUntil ([&] { return target.completions == 1 && ! remove.isThreadRunning(); }, 8000));
            expectEquals (remove.responseText, juce::String ("gone"));
            expect (remove.entryId.isEmpty());
            expectEquals (remove.model, juce::String ("recordings"));
            expect (service.lastRequest()->header ("quillon-user-token").size() > 0, "the token goes along");
        }

        testDownloads (fixture, userId);
    }

    // Publishes one recording and stores an archive for its release, then runs both download
    // threads through their successes and their failures. It relies on the sign-in done by
    // runTest().
    void testDownloads (WebTestFixture& fixture, const juce::String& userId)
    {
        auto& service = fixture.service;
        const auto api = str (brvn::standin::accounts::apiPath (service));
        const auto folder = fixture.folder.getChildFile ("downloads");
        folder.createDirectory();

        // What the upload posted, as the stand-in keeps it.
        const auto rinText = brvn::RinXmlEncoder::createDocumentText (
            makeDocument ({ "Song", "Ann", "Sky", "Ann", "3", "", "", {} }), "Song.rin");
        // The published entry supplies the ids for the look-ups: its own id for the recording and
        // its first album's hashid for the release.
        const auto published =
            brvn::standin::uploads::publish (service,
                                             userId.toStdString(),
                                             R"({"title":"Song","albums":[{"album_title":"Sky","artist_name":"Ann"}]})",
                                             rinText.toStdString());
        const auto recordingId = str (published["id"].dump());
        const auto hashid = brvn::standin::json::text (published["albums"][0], "hashid");
        juce::StringPairArray archived;
        archived.set ("1-Song.rin", rinText);
        const auto archive = zipBytes (archived);
        service.putFile (brvn::standin::entries::archivePath (hashid), archive);

        // Declared before the two threads, which keep a plain pointer to it, so that it is
        // destroyed after them.
        DownloadListener listener;
        brvn::OwnedRequest<DownloadThread> download (&listener);
        brvn::OwnedRequest<DownloadAllThread> downloadAll (&listener);

        // Takes the base class so that it serves both threads. They share a listener whose count
        // is never reset, hence the wait for one more than before. Success is read from the
        // outcome, as the status is the look-up's and can be 200 when the file itself failed.
        auto fetch = [&] (EntryDownloadThread& thread, const juce::String& id)
        {
            const auto before = listener.calls;
            thread.destinationFolder = folder.getFullPathName();
            thread.entryId = id;
            thread.startThread();
            expect (pumpUntil ([&] { return listener.calls == before + 1; }, 10000), "the listener hears every ending");
            return thread.outcome == brvn::RequestOutcome::succeeded;
        };

        beginTest ("a recording's RIN file is kept byte for byte as \"<track>-<title>.rin\", never over another");
        {
            // The name comes from the decoded body, track 3 and title "Song", and replaces the
            // "download.rin" the file was fetched under.
            expect (fetch (download, recordingId), download.failureReason);
            expectEquals (download.destinationFile.getFullPathName(),
                          folder.getChildFile ("3-Song.rin").getFullPathName());
            expectEquals (download.destinationFile.loadFileAsString(), rinText);
            // The same recording again finds its name taken and gets a number instead of
            // overwriting the first file.
            expect (fetch (download, recordingId));
            expectEquals (download.destinationFile.getFileName(), juce::String ("3-Song (1).rin"));

            // A download sends the look-up and then the file request, so the last journal entry is
            // the file's and the one before it the look-up's.
            const auto files = service.journal();
            const auto& fileRequest = files.back();
            expect (str (fileRequest.path).startsWith ("/files/rin/"), str (fileRequest.path));
            expect (fileRequest.header ("quillon-user-id").empty() && fileRequest.header ("quillon-user-token").empty(),
                    "no identification with the file");
            expect (files[files.size() - 2].header ("quillon-user-token").size() > 0, "the look-up is identified");

            // This title puts "../../x" into the name nameForBody() returns; the file must still
            // land directly in the chosen folder.
            const auto hostile = brvn::RinXmlEncoder::createDocumentText (
                makeDocument ({ "../../x", "Ann", "Sky", "Ann", "", "", "", {} }), "Song.rin");
            service.putFile ("dl/hostile.rin", hostile.toStdString());
            service.scriptNext (
                Reply::json (200, "[{\"file_path\":\"" + service.fileStoreRoot() + "/dl/hostile.rin\"}]"), "GET");
            expect (fetch (download, "9"));
            expect (download.destinationFile.getParentDirectory() == folder,
                    download.destinationFile.getFullPathName());

            // For a whole archive nameForBody() returns an empty string, and the file keeps its
            // initial name, which falls back to "Untitled" while releaseName is empty.
            expect (fetch (downloadAll, str (hashid)));
            expectEquals (downloadAll.destinationFile.getFullPathName(),
                          folder.getChildFile ("Untitled.zip").getFullPathName(),
                          "no release name given");
            juce::MemoryBlock saved;
            downloadAll.destinationFile.loadFileAsData (saved);
            expect (saved == juce::MemoryBlock (archive.data(), archive.size()), "the archive as served, not unpacked");

            downloadAll.releaseName = "Sky";
            expect (fetch (downloadAll, str (hashid)));
            expectEquals (downloadAll.destinationFile.getFileName(), juce::String ("Sky.zip"));
        }

        beginTest ("a download that cannot start or is not the file asked for fails and leaves nothing behind");
        {
            // Removes the files of the successful downloads, since every case below expects an
            // empty folder.
            for (auto& file : folder.findChildFiles (juce::File::findFiles, false))
                file.deleteFile();

            service.putFile ("dl/page.html", "<html>Not found</html>");
            service.putFile (
                "dl/damaged.zip",
                brvn::standin::entries::releaseArchive (
                    { { "1-Song.rin", rinText.toStdString() }, { "2-Other.rin", rinText.toStdString() } }, true));
            const auto store = service.fileStoreRoot();
            // Holds a valid RIN, so its content would be accepted; the case can fail only because
            // the address is a local file.
            const auto secret = fixture.folder.getChildFile ("secret.rin");
            secret.replaceWithText (rinText);

            // Each row needs a look-up reply, as the loop dereferences it unchecked. The flag
            // picks the archive thread, and a file reply is given only where the stored file
            // should not be what is served.
            const struct
            {
                const char* what;
                bool archive;
                std::optional<Reply> lookup, file;
            } cases[] = {
                { "no file_path", false, Reply::json (200, R"([{"path":"x"}])"), std::nullopt },
                { "an empty array", false, Reply::json (200, "[]"), std::nullopt },
                { "an object", false, Reply::json (200, R"({"file_path":"x"})"), std::nullopt },
                { "a look-up refused", false, Reply::json (500, R"({"message":"down"})"), std::nullopt },
                { "a file that is not there",
                  false,
                  Reply::json (200, "[{\"file_path\":\"" + store + "/dl/none.rin\"}]"),
                  std::nullopt },
                { "a body cut short",
                  false,
                  Reply::json (200, "[{\"file_path\":\"" + store + "/dl/page.html\"}]"),
                  Reply::truncated (200, rinText.substring (0, 40).toStdString(), 5000) },
                { "a local file",
                  false,
                  Reply::json (200, "[{\"file_path\":\"" + juce::URL (secret).toString (false).toStdString() + "\"}]"),
                  std::nullopt },
                { "a page that is no RIN",
                  false,
                  Reply::json (200, "[{\"file_path\":\"" + store + "/dl/page.html\"}]"),
                  std::nullopt },
                { "no archive_link", true, Reply::json (200, R"({"link":"x"})"), std::nullopt },
                { "an archive that is no ZIP",
                  true,
                  Reply::json (200, "{\"archive_link\":\"" + store + "/dl/page.html\"}"),
                  std::nullopt },
                { "an archive whose entry fails its CRC, its directory intact",
                  true,
                  Reply::json (200, "{\"archive_link\":\"" + store + "/dl/damaged.zip\"}"),
                  std::nullopt },
                { "an unreachable archive",
                  true,
                  Reply::json (200, "{\"archive_link\":\"" + fixture.unusedAddress().toStdString() + "a.zip\"}"),
                  std::nullopt },
            };

            for (auto& c : cases)
            {
                // Tied to the look-up's address, so the ids "h" and "7" here must match those
                // passed to fetch below.
                service.scriptNext (*c.lookup,
                                    "GET",
                                    c.archive ? api.toStdString() + "rin/album/h"
                                              : api.toStdString() + "rin/recording/7");

                if (c.file)
                    service.scriptNext (*c.file, "GET", "/files/dl/page.html");

                // The casts give both branches one type; the two thread classes are siblings and
                // do not convert to each other.
                auto& thread = c.archive ? static_cast<EntryDownloadThread&> (downloadAll)
                                         : static_cast<EntryDownloadThread&> (download);
                expect (! fetch (thread, c.archive ? "h" : "7"), c.what);
                // Checked after every case, so a partial file left behind is reported under the
                // case that left it.
                expectEquals (namesIn (folder).joinIntoString (", "), juce::String(), c.what);
            }

            // Keeps replies that a case did not use up from answering a later request.
            service.clearScript();

            service.clearJournal();
            // Although nothing is sent, fetch still waits for the listener, so a download refused
            // before its look-up has to report its ending too.
            expect (! fetch (download, "../7") && ! fetch (downloadAll, "a/b"), "an id the client refuses");
            expect (service.journal().empty(), "nothing was asked");
            expectEquals (namesIn (folder).joinIntoString (", "), juce::String());
        }
    }
};

// Constructing a juce::UnitTest adds it to the framework's list of tests, so this object only has
// to exist.
static EntryRequestsTest entryRequestsTest;
} // namespace ondara::testing
