#include "ProfileImageDownloadThread.h"
#include "ShellTestHelpers.h"
#include "web/WebTestFixture.h"

namespace ondara::testing
{
class ProfileImageDownloadTest final : public juce::UnitTest
{
public:
    ProfileImageDownloadTest() : juce::UnitTest ("Profile image download", "ondara") {}

    /** Counts the announcements of a stored picture. */
    struct CommandCounter
    {
        // The returned function points back at this counter, so the counter must outlive whoever
        // holds the function. The sections declare it before the manager, which is therefore
        // destroyed first.
        std::function<void()> announce()
        {
            return [this] { ++count; };
        }

        std::atomic<int> count { 0 };
    };

    void runTest() override
    {
        WebTestFixture fixture;
        const auto folder = fixture.folder.getChildFile ("pictures");
        // Declared after the fixture, so it is destroyed before the fixture whose folder it points
        // into.
        const ProfileImageManager::ScopedFolder pictures (folder);
        // Counts the GET requests for one path of the file store. The journal is not cleared in
        // this test, so the result is a running total: one download of people/9/kept.png gives 1,
        // a second one later gives 2.
        auto downloads = [&] (const std::string& path)
        {
            int n = 0;
            // The condition covers the whole && chain, so an entry adds 1 only when both the
            // method and the exact path match.
            for (auto& request : fixture.service.journal())
                n += request.method == "GET" && request.path == "/files/" + path ? 1 : 0;
            return n;
        };

        beginTest ("the picture file is the thumbnail's last segment, made legal, in the user's folder of the "
                   "profile image folder");
        {
            // A user id, a thumbnail path and the expected file relative to the picture folder; an
            // empty file means that no file may result.
            struct Case
            {
                const char* user;
                const char* thumbnail;
                const char* file;
            };
            // Making a name legal drops characters such as / ? and *, so user "../7" becomes the
            // folder "..7" and what?is*this.png becomes whatisthis.png. A name that is still ".."
            // afterwards is refused instead, and one bad half of the pair is enough for no file.
            const Case cases[] = {
                { "1001", "profiles/1001/avatar-thumb.png", "1001/avatar-thumb.png" },
                // Two users whose pictures end alike keep a file each.
                { "1001", "profiles/1001/thumb.png", "1001/thumb.png" },
                { "2002", "profiles/2002/thumb.png", "2002/thumb.png" },
                { "7", "a/b/c/d.jpeg", "7/d.jpeg" },
                { "7", "x/what?is*this.png", "7/whatisthis.png" },
                { "../7", "a/face.png", "..7/face.png" },
                { "", "a/face.png", "" },
                { "..", "a/face.png", "" },
                { "7", "x/..", "" },
                // Paths from a reply stay below the file store, on its host.
                { "7", "../outside/face.png", "" },
                { "7", "a/%2e%2e/face.png", "" },
                { "7", "a\\..\\face.png", "" },
                { "7", "x/.", "" },
                { "7", "x/", "" },
                { "7", "", "" },
            };

            for (auto& c : cases)
            {
                const auto file = ProfileImageManager::getProfileImageFile (c.user, c.thumbnail);
                // No file is a default juce::File, which is turned into the empty text that the
                // table expects.
                expectEquals (file == juce::File() ? juce::String() : file.getRelativePathFrom (folder),
                              juce::String (c.file),
                              juce::String (c.user) + " " + c.thumbnail);
            }
        }

        beginTest ("only a whole PNG or JPEG picture counts as one");
        {
            juce::Image square (juce::Image::RGB, 24, 24, true);
            square.clear (square.getBounds(), juce::Colours::purple);
            juce::MemoryOutputStream jpeg;
            juce::JPEGImageFormat().writeImageToStream (square, jpeg);
            // Built from pointer and length, since encoded picture data may hold zero bytes that
            // would end a plain C string early.
            const auto jpegBytes = std::string (static_cast<const char*> (jpeg.getData()), jpeg.getDataSize());
            const auto png = brvn::standin::accounts::demoProfileImage();

            // In a PNG that ends with its 12-byte IEND chunk, dropping 20 bytes also cuts 8 bytes
            // into the chunk before it, so data is missing and not just the end mark.
            const std::pair<std::string, bool> cases[] = {
                { png, true },
                { jpegBytes, true },
                { png.substr (0, png.size() - 20), false },
                { jpegBytes.substr (0, jpegBytes.size() / 2), false },
                { R"({"message":"Not found"})", false },
                { "<html><body>Error</body></html>", false },
                { "", false },
            };

            // The neutral extension means that only the content can decide the answer. The file
            // lies beside the picture folder, not in it.
            const auto file = folder.getSiblingFile ("probe.bin");

            for (auto& [bytes, picture] : cases)
            {
                // With no bytes, replaceWithData deletes the file, so the empty case checks that a
                // file which does not exist is no picture.
                file.replaceWithData (bytes.data(), bytes.size());
                // The byte count is the only label a failing case gets.
                expect (ProfileImageDownloadThread::isPicture (file) == picture, juce::String ((int) bytes.size()));
            }

            file.deleteFile();
        }

        beginTest ("a missing picture is downloaded once; later sign-ins use the file on disk at once");
        {
            CommandCounter target;
            ProfileImageManager manager;
            const auto picture = brvn::standin::accounts::demoProfileImage();
            fixture.service.putFile ("people/7/face.png", picture);

            brvn::User user;
            user.userId = "7";
            user.thumbnailPath = "people/7/face.png";
            manager.startProfileImageStep (user, target.announce());
            const auto file = folder.getChildFile ("7/face.png");
            // The path is set by the step itself, before the download has finished, so no messages
            // need pumping first.
            expectEquals (user.localProfileImageFile, file.getFullPathName());
            // The announcement comes only once the picture is stored, so after it the size and the
            // missing partial file can be checked without a further wait.
            expect (pumpUntil ([&] { return target.count == 1; }));
            expectEquals (file.getSize(), (juce::int64) picture.size());
            expect (! ProfileImageDownloadThread::getPartialFile (file).exists());

            // A different folder but the same last segment leads to 7/face.png again, which is now
            // on disk. Nothing is served under other/place, so only the stored file can bring the
            // second announcement.
            brvn::User again;
            again.userId = "7";
            again.thumbnailPath = "other/place/face.png";
            manager.startProfileImageStep (again, target.announce());
            // Even a picture already on disk is announced asynchronously, so the count has to be
            // waited for.
            expect (pumpUntil ([&] { return target.count == 2; }));
            expectEquals (downloads ("people/7/face.png"), 1);
            expectEquals (downloads ("other/place/face.png"), 0, "the same user's same file name shares the file");

            // Another user's picture of the same name is theirs, fetched for them.
            fixture.service.putFile ("people/8/face.png", picture);
            brvn::User other;
            other.userId = "8";
            other.thumbnailPath = "people/8/face.png";
            manager.startProfileImageStep (other, target.announce());
            expect (pumpUntil ([&] { return target.count == 3; }));
            expectEquals (downloads ("people/8/face.png"), 1, "another user's picture of that name");
            expectEquals (other.localProfileImageFile, folder.getChildFile ("8/face.png").getFullPathName());
        }

        beginTest ("a failed download leaves no picture and announces nothing; the next sign-in tries again");
        {
            CommandCounter target;
            ProfileImageManager manager;
            brvn::User user;
            user.userId = "8";
            user.thumbnailPath = "people/8/gone.png";
            const auto file = folder.getChildFile ("8/gone.png");

            // One way for a download to fail; arrange prepares the service for the next request
            // only or changes what it serves.
            struct Failure
            {
                const char* what;
                std::function<void()> arrange;
            };
            // The first entry needs the path to be absent from the store, so it has to stay ahead
            // of the last one, which puts a file there.
            const Failure failures[] = {
                { "not in the store", [] {} },
                { "an error page",
                  [&]
                  {
                      fixture.service.scriptNext (
                          brvn::standin::Reply::text (500, "<html>oops</html>"), "GET", "/files/people/8/gone.png");
                  } },
                { "cut off",
                  [&] {
                      fixture.service.scriptNext (brvn::standin::Reply::dropped(), "GET", "/files/people/8/gone.png");
                  } },
                // A complete reply with status 200 that is no picture.
                { "JSON with status 200",
                  [&]
                  {
                      fixture.service.scriptNext (brvn::standin::Reply::json (200, R"({"message":"Not found"})"),
                                                  "GET",
                                                  "/files/people/8/gone.png");
                  } },
                { "a truncated picture",
                  [&] {
                      fixture.service.putFile ("people/8/gone.png",
                                               brvn::standin::accounts::demoProfileImage().substr (0, 70));
                  } },
            };

            auto tries = 0;

            for (auto& failure : failures)
            {
                failure.arrange();
                manager.startProfileImageStep (user, target.announce());
                // A failure announces nothing, so the journal is the only sign that the attempt
                // took place. The total grows by one per attempt, from 1 for the first failure to
                // 5 for the last.
                expect (pumpUntil ([&] { return downloads (user.thumbnailPath.toStdString()) == tries + 1; }),
                        failure.what);
                ++tries;
                // The request is in the journal before its reply has been dealt with. The pause
                // gives the thread time to finish and tidy up, and a wrong announcement time to
                // arrive.
                pumpFor (200);
                expect (! file.exists(), failure.what);
                expect (! ProfileImageDownloadThread::getPartialFile (file).exists(), failure.what);
                expectEquals (target.count.load(), 0, failure.what);
            }

            const auto late = brvn::standin::accounts::demoProfileImage();
            // Replaces the cut-off picture served under the same path, so the next sign-in gets a
            // whole one.
            fixture.service.putFile ("people/8/gone.png", late);
            manager.startProfileImageStep (user, target.announce());
            expect (pumpUntil ([&] { return target.count == 1; }));
            expectEquals (file.getSize(), (juce::int64) late.size());
        }

        beginTest ("a file on disk that is no whole picture is fetched again and replaced by the picture");
        {
            const auto picture = brvn::standin::accounts::demoProfileImage();
            fixture.service.putFile ("people/9/kept.png", picture);
            const auto file = folder.getChildFile ("9/kept.png");

            // What earlier versions kept: a JSON answer, or a picture cut off.
            for (const auto& kept : { std::string (R"({"message":"Not found"})"), picture.substr (0, 70) })
            {
                CommandCounter target;
                ProfileImageManager manager;
                brvn::User user;
                user.userId = "9";
                user.thumbnailPath = "people/9/kept.png";
                // Nothing has made user 9's folder before the first turn, and the file could not
                // be written without it.
                file.getParentDirectory().createDirectory();
                file.replaceWithData (kept.data(), kept.size());
                // The second turn finds the first turn's download in the journal, so the check is
                // for one more than before: 0 to 1, then 1 to 2.
                const auto before = downloads ("people/9/kept.png");

                manager.startProfileImageStep (user, target.announce());
                expect (pumpUntil ([&] { return target.count == 1; }));
                expectEquals (downloads ("people/9/kept.png"), before + 1);
                expectEquals (file.getSize(), (juce::int64) picture.size());
                expect (ProfileImageDownloadThread::isPicture (file));
            }
        }

        beginTest ("a thumbnail that gives no file name gives no picture and no request");
        {
            CommandCounter target;
            ProfileImageManager manager;
            brvn::User user;
            user.userId = "7";
            user.thumbnailPath = "people/..";
            // A value left from before shows that the step clears the field and does not merely
            // leave it alone.
            user.localProfileImageFile = "/old/picture.png";
            // The size of the whole journal is compared, so a request to any path would be
            // noticed.
            const auto before = fixture.service.journal().size();
            manager.startProfileImageStep (user, target.announce());
            // Gives a wrongly posted announcement the chance to arrive before the count is
            // checked.
            pumpFor (100);
            expectEquals (user.localProfileImageFile, juce::String());
            expectEquals (fixture.service.journal().size(), before);
            expectEquals (target.count.load(), 0);
        }
    }
};

// The juce::UnitTest constructor adds the object to the list of tests that a runner goes through,
// so this instance is what makes the test run.
static ProfileImageDownloadTest profileImageDownloadTest;
} // namespace ondara::testing
