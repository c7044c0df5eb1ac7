#include "LogSenderThread.h"
#include "UploadTestSupport.h"
#include "UploadThread.h"
#include "shell/ShellTestHelpers.h"

#include <StandInUploads.h>

#include <juce_cryptography/juce_cryptography.h>

#include <sys/stat.h>

namespace ondara::testing
{
namespace
{
using brvn::standin::Reply;

juce::var bodyOf (const brvn::standin::RecordedRequest& request) { return brvn::json::parse (str (request.body)); }

// Keeps the journal's order, so the first entry found is the request that arrived first. Matching
// the end of the path spares callers the prefix.
std::vector<brvn::standin::RecordedRequest> requestsTo (const brvn::standin::CloudStandIn& service,
                                                        const juce::String& pathEnd)
{
    std::vector<brvn::standin::RecordedRequest> found;

    for (auto& request : service.journal())
        if (str (request.path).endsWith (pathEnd))
            found.push_back (request);

    return found;
}
} // namespace

class UploadThreadTest final : public juce::UnitTest
{
public:
    UploadThreadTest() : juce::UnitTest ("Upload thread", "ondara") {}

    // The cases run in this order on purpose: the first starts from empty lists, and the check for
    // albums kept after failures relies on the runs just before it.
    void runTest() override
    {
        WebTestFixture fixture;
        fixture.signInDemoAccount();
        const auto userId = str (brvn::standin::accounts::demoAccount().id);
        const auto folder = fixture.folder;

        // Both recordings belong to Ann's "Sky", and their producers differ in case only, "Bo Lee"
        // and "bo lee". The checks of the shared album and of the reused cloud id rest on that.
        const auto fileA =
            writeRinFile (folder, "a.rin", { "Blue", "Ann", "Sky", "Ann", "1", "", "2020-01-01", { "Bo Lee", "Cy" } });
        const auto fileB =
            writeRinFile (folder, "b.rin", { "Green", "Ann", "Sky", "Ann", "2", "", "2020-01-01", { "bo lee" } });
        // Pictures of different colours have different keys, so path_hash shows which one was
        // sent.
        const auto pictureA = writePicture (folder, "a.png", juce::Colours::red);
        const auto cover1 = writePicture (folder, "cover1.png", juce::Colours::blue);
        const auto cover2 = writePicture (folder, "cover2.png", juce::Colours::green);
        // Taken before any run, to compare with the files afterwards.
        juce::MemoryBlock bytesA, bytesB;
        fileA.loadFileAsData (bytesA);
        fileB.loadFileAsData (bytesB);

        auto thread = std::make_unique<brvn::OwnedRequest<UploadThread>> (nullptr);
        int completions = 0;
        thread->onFinished = [&] { ++completions; };

        // The completion is posted, so messages have to be pumped for it to arrive. Waiting for
        // the thread to stop as well makes it fine to read its fields and to launch it again. The
        // counter is reset first, or an earlier run's completion would end the wait at once.
        auto runUpload = [&]
        {
            completions = 0;
            thread->launchThread (juce::Thread::Priority::normal);
            return pumpUntil ([&] { return completions > 0 && ! thread->isThreadRunning(); }, 15000);
        };

        // Sets the inputs anew for each run, since a success empties the lists and a failure
        // leaves them filled. The documents are left empty, so the run decodes the files itself.
        // createdAlbums and participantHashids are not touched and carry over from a failed run.
        auto fillInputs = [&] (juce::Array<juce::File> files)
        {
            thread->rinFiles = files;
            thread->recordingImages.clearQuick();
            thread->recordingImages.add ({ pictureA, ImageWithHash::fromFile (pictureA).hash, "a.rin" });
            UploadThread::AlbumImageInfo covers;
            // Two covers for one release, to show that the first alone is sent.
            covers.images.add (ImageWithHash::fromFile (cover1), ImageWithHash::fromFile (cover2));
            covers.albumTitle = "Sky";
            thread->albumImages.clearQuick();
            thread->albumImages.add (covers);
            thread->albumDescriptions.clearQuick();
            // Two notes for the same release and, below, two credits for the same picture: the
            // later of each must win.
            thread->albumDescriptions.add ({ "Ann", "Sky", "" });
            thread->albumDescriptions.add ({ "Ann", "Sky", "Notes on the sky" });
            thread->imageAttributions.clearQuick();
            thread->imageAttributions.add ({ pictureA.getFullPathName(), "Old credit", "" });
            thread->imageAttributions.add ({ pictureA.getFullPathName(), "Photo: Di", "https://x.test/di" });
            thread->verificationJson = "{\"authorizing_agent\": \"1\"}";
            // Empty flags exercise the defaults, public "1" and locked "0".
            thread->isPublicFlag = {};
            thread->isLockedFlag = {};
            thread->emailsJson = "{  \"emails\": \"a@x.test,b@x.test\"}";
            thread->userId = userId;
        };

        beginTest ("one run: batch, then per file recording, RIN file and picture, then one album picture");
        {
            // Sets the journal back to empty, so that index 0 is this run's first request.
            fixture.service.clearJournal();
            fillInputs ({ fileA, fileB });
            expect (runUpload(), "the run ended");
            expect (thread->outcome == brvn::RequestOutcome::succeeded, thread->errorMessage);

            // The picture names "a.rin", so the second file sends none and the last "POST images"
            // is the album's. The indexes used below follow from this order: 1 to 3 are the first
            // file's recording, RIN file and picture, 4 and 5 the second file's recording and RIN
            // file, 6 the album picture.
            expectEquals (journalLines (fixture.service).joinIntoString (" | "),
                          juce::String ("GET batch/ | POST surge/recordings | POST rin | POST images | "
                                        "POST surge/recordings | POST rin | POST images"));

            const auto journal = fixture.service.journal();
            const auto batch = brvn::json::parse (str (brvn::standin::uploads::recordings (fixture.service).back()));
            const auto firstPost = bodyOf (journal[1]);
            expectEquals (str (journal[1].header ("quillon-batch-id")), batch["batch_id"].toString());
            // Needed beside the comparison above, which two empty texts would also pass.
            expect (str (journal[1].header ("quillon-batch-id")).getIntValue() > 0);
            expectEquals (firstPost["is_public"].toString(), juce::String ("1"), "an empty flag publishes");
            expectEquals (firstPost["is_searchable"].toString(), juce::String ("1"));
            expectEquals (firstPost["is_locked"].toString(), juce::String ("0"));
            expectEquals (firstPost["albums"][0]["is_viewable"].toString(), juce::String ("1"));
            expectEquals (firstPost["albums"][0]["is_locked"].toString(), juce::String ("0"));
            expectEquals (firstPost["albums"][0]["notes"].toString(),
                          juce::String ("Notes on the sky"),
                          "the last matching notes");
            expectEquals (firstPost["user_id"].toString(), userId);
            expectEquals (firstPost["albums"][0]["user_id"].toString(), userId);
            expect (! firstPost.hasProperty ("id") && ! firstPost.hasProperty ("hashid")
                    && ! firstPost.hasProperty ("private_notes"));
            // The verification is JSON text inside the JSON body, so it is parsed a second time;
            // the emails below are the same.
            expectEquals (brvn::json::parse (firstPost["verification"].toString())["authorizing_agent"].toString(),
                          juce::String ("1"));
            expectEquals (brvn::json::parse (firstPost["emails"].toString())["emails"].toString(),
                          juce::String ("a@x.test,b@x.test"));

            // The first recording the service stored, whose ids the following requests must name:
            // "id" with the RIN file, "hashid" with the picture.
            const auto published = brvn::json::parse (str (brvn::standin::uploads::recordings (fixture.service)[0]));
            expectEquals (str (journal[2].param ("recording")), published["id"].toString());
            // The part must equal the file on disk, without the flags and notes that went into the
            // JSON.
            expectEquals (partText (journal[2], "rin"),
                          juce::String::fromUTF8 ((const char*) bytesA.getData(), (int) bytesA.getSize()));
            expectEquals (partText (journal[3], "recording"), published["hashid"].toString());
            expectEquals (partText (journal[3], "path_hash"), ImageWithHash::fromFile (pictureA).hash);
            expectEquals (
                str (journal[3].param ("attribution")), juce::String ("Photo: Di"), "the newest credit of the picture");
            expectEquals (str (journal[3].param ("attribution_link")), juce::String ("https://x.test/di"));

            // The second file's producer, named in another case, goes with the cloud id the
            // service gave the first.
            const auto secondPost = bodyOf (journal[4]);
            const auto cloudIds = brvn::json::parse (str (fixture.service.getState ("upload.professionals")));
            // Checked first, because a missing id on both sides would make the next comparison
            // pass.
            expect (cloudIds["bo lee"].toString().isNotEmpty());
            expectEquals (secondPost["professionals"][0]["hashid"].toString(), cloudIds["bo lee"].toString());
            // The first body was built before any reply had named an id.
            expect (! firstPost["professionals"][0].hasProperty ("hashid"), "the first file's producer had none yet");
            expectEquals (partText (journal[6], "album"), published["album_hashid"].toString());
            expectEquals (partText (journal[6], "path_hash"),
                          ImageWithHash::fromFile (cover1).hash,
                          "only the first album picture");

            juce::MemoryBlock afterA, afterB;
            fileA.loadFileAsData (afterA);
            fileB.loadFileAsData (afterB);
            expect (afterA == bytesA && afterB == bytesB, "the RIN files are unchanged");
            expect (thread->rinFiles.isEmpty() && thread->createdAlbums.isEmpty()
                        && thread->participantHashids.size() == 0,
                    "a successful run empties its lists");
        }

        beginTest ("a batch the service does not give leaves the upload as it goes: published, without a batch");
        {
            // None of these may yield a batch id, not even the two that contain a 9: one is a
            // refusal and the other a list, not an object.
            const std::pair<const char*, Reply> batches[] = {
                { "a page answered 200", Reply::text (200, "<html><body>Sign in</body></html>", "text/html") },
                { "an empty body", Reply::json (200, "") },
                { "a refusal naming a batch", Reply::json (500, R"({"batch_id": 9})") },
                { "a list", Reply::json (200, R"([{"batch_id": 9}])") },
            };

            for (const auto& [what, reply] : batches)
            {
                fixture.service.clearJournal();
                fixture.service.scriptNext (reply, "GET", "/api/batch/");
                fillInputs ({ fileA });
                expect (runUpload(), what);
                expect (thread->outcome == brvn::RequestOutcome::succeeded,
                        juce::String (what) + ": " + thread->errorMessage);
                const auto journal = fixture.service.journal();
                // The size is tested before journal[1] is read. A batch id of 0 has to leave the
                // header out altogether.
                expect (journal.size() > 1 && journal[1].header ("quillon-batch-id").empty(), what);
                // Drops a scripted reply the run did not use, so that the next round starts clean.
                fixture.service.clearScript();
            }
        }

        beginTest ("a failing step ends the run as the reply says, and nothing is sent after it");
        {
            // One failing reply and what the run must make of it. requests counts the whole run,
            // the batch request included; -1 leaves the number unchecked. An empty message means
            // that errorMessage must be empty too.
            struct Case
            {
                const char* what;
                Reply reply;
                const char* method;
                const char* path;
                bool serverError;
                juce::String message;
                int requests;
            };

            // The counts follow from the step that fails: 2 is the batch and the recording, 3 adds
            // the RIN file, 4 the picture. serverError is true for 400 and 500 alone, so 401 and
            // 422 expect false.
            const Case cases[] = {
                { "422 on the recording",
                  Reply::json (422, R"({"message":"The title field is required."})"),
                  "POST",
                  "/api/surge/recordings",
                  false,
                  "The title field is required.",
                  2 },
                { "500 on the recording",
                  Reply::json (500, R"({"message":"boom"})"),
                  "POST",
                  "/api/surge/recordings",
                  true,
                  "boom",
                  2 },
                { "401 on the recording",
                  Reply::json (401, R"({"message":"Unauthenticated."})"),
                  "POST",
                  "/api/surge/recordings",
                  false,
                  "Unauthenticated.",
                  2 },
                { "an empty reply to the recording",
                  Reply::json (200, ""),
                  "POST",
                  "/api/surge/recordings",
                  false,
                  "",
                  2 },
                { "a page answered 200 to the recording",
                  Reply::text (200, "<html><body>Sign in to the network</body></html>", "text/html"),
                  "POST",
                  "/api/surge/recordings",
                  false,
                  "",
                  2 },
                { "a recording reply cut off",
                  Reply::closedWithoutLength (200, R"({"hashid":"h","id":)"),
                  "POST",
                  "/api/surge/recordings",
                  false,
                  "",
                  2 },
                { "a dropped RIN post", Reply::dropped(), "POST", "/api/rin", false, "", -1 },
                { "a page answered 200 to the RIN post",
                  Reply::text (200, "<html><body>Sign in to the network</body></html>", "text/html"),
                  "POST",
                  "/api/rin",
                  false,
                  "",
                  3 },
                { "a bare value answered 200 to the picture",
                  Reply::json (200, "true"),
                  "POST",
                  "/api/images",
                  false,
                  "",
                  4 },
                { "400 on the picture",
                  Reply::json (400, R"({"message":"bad picture"})"),
                  "POST",
                  "/api/images",
                  true,
                  "bad picture",
                  4 },
            };

            for (auto& c : cases)
            {
                fixture.service.clearJournal();
                fixture.service.scriptNext (c.reply, c.method, c.path);

                // libcurl sends a request once more on a fresh connection when a kept-alive one
                // dies before any answer: a server that is gone drops that one too. (A client
                // that opens a connection per request sends it once: the spare reply is
                // cleared below, so that it meets no later case.)
                if (c.reply.dropConnection)
                    fixture.service.scriptNext (c.reply, c.method, c.path);

                // Two files are given, so a run that went on after the failure would show up as
                // further requests.
                fillInputs ({ fileA, fileB });
                expect (runUpload(), c.what);
                expect (thread->outcome != brvn::RequestOutcome::succeeded, c.what);
                expect (thread->isServerError() == c.serverError, c.what);
                expectEquals (thread->errorMessage, c.message, c.what);
                const auto lines = journalLines (fixture.service);
                // A dropped connection may be tried again, so the number of requests is not fixed
                // there.
                if (c.requests >= 0)
                    expectEquals (lines.size(), c.requests, c.what);

                // substring (5) cuts off "/api/": "/api/surge/recordings" becomes
                // "surge/recordings", the form the journal lines use. The size test keeps the
                // index from going below 0.
                expect (lines.size() > 0
                            && lines[lines.size() - 1]
                                   == juce::String (c.method) + " " + juce::String (c.path).substring (5),
                        juce::String (c.what) + ": the failing request is the last: " + lines.joinIntoString (" | "));
                expect (brvn::SessionManager::getActiveUser().isSignedIn() || UserSession().getUserId().isNotEmpty(),
                        "a 401 here signs nobody out");
                fixture.service.clearScript();
            }

            // The last two cases fail at the picture, after the album was noted, and a list is
            // emptied only by a run that succeeds.
            expect (! thread->createdAlbums.isEmpty(), "a failed run keeps the albums it created for the next run");
        }

        beginTest ("an unreadable file or no file at all: a message, and no request");
        {
            const auto broken = folder.getChildFile ("broken.rin");
            broken.replaceWithText ("<not a rin");

            // The readable file comes first, so the case shows that decoding is finished for the
            // whole list before anything is sent.
            for (auto files : { juce::Array<juce::File> { fileA, broken }, juce::Array<juce::File>() })
            {
                fixture.service.clearJournal();
                fillInputs (files);
                expect (runUpload());
                expect (thread->outcome != brvn::RequestOutcome::succeeded && ! thread->isServerError());
                // The message has to name the file that failed, or say that there was none.
                expect (files.isEmpty() ? thread->errorMessage.contains ("No RIN files")
                                        : thread->errorMessage.contains ("broken.rin"),
                        thread->errorMessage);
                // Not even the batch is asked for.
                expectEquals ((int) fixture.service.journal().size(), 0);
            }
        }

        beginTest ("a picture of the release is not also sent as the recording's; two pictures for one file send one");
        {
            fixture.service.clearJournal();
            fillInputs ({ fileA });
            // Both covers are listed for the release as well. The pass from the back removes
            // cover2, keeps pictureA and removes cover1, so pictureA is what remains for the
            // recording.
            thread->recordingImages.clearQuick();
            thread->recordingImages.add ({ cover1, ImageWithHash::fromFile (cover1).hash, "a.rin" });
            thread->recordingImages.add ({ pictureA, ImageWithHash::fromFile (pictureA).hash, "a.rin" });
            thread->recordingImages.add ({ cover2, ImageWithHash::fromFile (cover2).hash, "a.rin" });
            expect (runUpload());
            expect (thread->outcome == brvn::RequestOutcome::succeeded, thread->errorMessage);
            const auto images = requestsTo (fixture.service, "/images");
            // One picture for the recording and one for the album.
            expectEquals ((int) images.size(), 2);

            // expectEquals() does not stop the test, so the indexes need their own guard.
            if (images.size() == 2)
            {
                expectEquals (partText (images[0], "path_hash"), ImageWithHash::fromFile (pictureA).hash);
                expect (images[1].part ("album") != nullptr);
            }
        }

        beginTest ("the picture key: pixels for a picture, bytes otherwise, zeros when unreadable");
        {
            // Another file with the same pixels as a.png: the key must not depend on name or path.
            const auto again = writePicture (folder, "again.png", juce::Colours::red);
            const auto hash = ImageWithHash::fromFile (pictureA).hash;
            expect (hash.length() == 32 && hash.containsOnly ("0123456789abcdef"), hash);
            expectEquals (ImageWithHash::fromFile (again).hash, hash, "equal pictures give equal keys");
            expect (ImageWithHash::fromFile (cover1).hash != hash);

            // Named as a picture but holding text, so the key falls back to the MD5 of its 13
            // bytes.
            const auto text = folder.getChildFile ("notes.png");
            text.replaceWithText ("not a picture");
            expectEquals (ImageWithHash::fromFile (text).hash,
                          juce::MD5 (juce::MemoryBlock ("not a picture", 13)).toHexString());
            // A missing file still gives a key of the usual length, 32 zeros.
            expectEquals (ImageWithHash::fromFile (folder.getChildFile ("missing.png")).hash,
                          juce::String::repeatedString ("0", 32));
        }

        // The upload thread goes first, so that the log sender runs without it.
        thread.reset();
        testLogSender (fixture);
        // Cancelling modal components is completed through the message loop, hence the short
        // pumping after it.
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        pumpFor (30);
    }

private:
    // Puts a token and a password into the log, sends the log, and inspects both the posted text
    // and the temporary file behind it. The file is examined inside the route's handler, the
    // deletion after the sender is gone.
    void testLogSender (WebTestFixture& fixture)
    {
        beginTest (
            "the problem log: the run's log with CR LF, no token or password, a private file that is gone afterwards");

        const auto token = fixture.signInDemoAccount();
        // The two secrets that must be missing from what is sent; without them in the log the
        // checks below would prove nothing.
        juce::Logger::writeToLog ("Login Event\npassword=demo-password\nQuillon-User-Token: " + token);
        // Makes a request whose log line, "API Request: GET", is looked for in the text sent.
        ApiWrapper probe;
        probe.getFromModel ("batch", "");

        // -1 is no possible mode, so it shows that the file was not found during the post.
        int modeSeen = -1;
        juce::StringArray filesSeen;
        // Looked at while the post is under way, when the file must still be there: the part
        // names it, and other runs' files in the same folder are none of this test's business.
        fixture.service.route (
            "POST",
            "/api/log",
            [&] (const brvn::standin::RecordedRequest& request, brvn::standin::CloudStandIn&)
            {
                if (auto* part = request.part ("log"))
                {
                    const auto file =
                        juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (str (part->filename));
                    // The struct keyword is needed because stat is also the name of the function
                    // called below.
                    struct stat info
                    {
                    };

                    // The mask keeps the permission bits and drops the file type: a regular file's
                    // 0100600 becomes 0600.
                    if (::stat (file.getFullPathName().toRawUTF8(), &info) == 0)
                        modeSeen = (int) (info.st_mode & 0777);

                    filesSeen.add (file.getFullPathName());
                }

                return Reply::json (200, "{}");
            });

        // Once with the application's logger and once with none, where the post is still expected
        // but its text is empty.
        for (const bool withApplicationLog : { true, false })
        {
            fixture.service.clearJournal();
            filesSeen.clear();
            modeSeen = -1;
            // Remembered because the second round removes the logger, which is global to the
            // process.
            auto* previous = juce::Logger::getCurrentLogger();

            if (! withApplicationLog)
                juce::Logger::setCurrentLogger (nullptr);

            {
                // The scope destroys the sender before the checks, so that its file must be gone
                // by the time they look for it.
                brvn::OwnedRequest<LogSenderThread> sender;
                sender.launchThread (juce::Thread::Priority::normal);
                pumpUntil ([&] { return ! sender.isThreadRunning(); }, 8000);
            }

            // Put back before the checks, so that the early continue below cannot leave the
            // process without its logger.
            juce::Logger::setCurrentLogger (previous);

            const auto journal = fixture.service.journal();
            expectEquals ((int) journal.size(), 1);

            if (journal.empty())
                continue;

            expectEquals ((int) journal[0].parts.size(), 1, "one file part");
            const auto sent = partText (journal[0], "log");

            if (withApplicationLog)
            {
                expect (sent.contains ("API Request: GET"), "the log text");
                // With each CR LF pair taken out no line feed may remain: "a\r\nb\n" would leave
                // "ab\n" and fail.
                expect (sent.contains ("\r\n") && ! sent.replace ("\r\n", "").containsChar ('\n'), "CR LF line ends");
                expect (! sent.contains (token), "no token");
                expect (! sent.contains ("demo-password"), "no password");
            }
            else
            {
                expectEquals (sent, juce::String(), "empty without the application log");
            }

            // The literal is octal: read and write for the owner, nothing for group and others.
            expectEquals (modeSeen, 0600, "readable by the user only");
            expectEquals (filesSeen.size(), 1);
            expect (filesSeen[0].endsWith (".qxlog"), filesSeen[0]);

            for (auto& path : filesSeen)
                expect (! juce::File (path).exists(), "the temporary file is deleted: " + path);
        }
    }
};

// juce::UnitTest adds itself to the list of tests when constructed, so this object is all a runner
// needs to find it.
static UploadThreadTest uploadThreadTest;
} // namespace ondara::testing
