/*
 * Runs downloads against the fixture's local file service and checks both the result and what is
 * left in the folder. One CheckedDownload serves the cases in turn, which works because each waits
 * for its completion before the next start. Broken, slow and oversized answers are scripted for
 * the next GET, and the limits are lowered for them so that they end within seconds.
 */
#include "CheckedDownload.h"
#include "WebTestFixture.h"
#include "shell/ShellTestHelpers.h"

namespace ondara::testing
{
class CheckedDownloadTest final : public juce::UnitTest
{
public:
    CheckedDownloadTest() : juce::UnitTest ("Checked download", "ondara") {}

    void runTest() override
    {
        WebTestFixture fixture;
        fixture.service.putFile ("dl/song.rin", "<RIN>complete</RIN>");
        const auto folder = fixture.folder.getChildFile ("downloads");
        folder.createDirectory();
        const auto base = str (fixture.service.fileStoreRoot()) + "/dl/";

        CheckedDownload download;

        // Turns the asynchronous start into a call that returns the result. It pumps the message
        // loop while it waits, since the completion could not arrive otherwise.
        auto fetch = [&] (const juce::String& address, CheckedDownload::NameForBody nameForBody = {})
        {
            CheckedDownload::Result result;
            bool done = false;
            download.start (address,
                            folder,
                            "song.rin",
                            std::move (nameForBody),
                            [&] (const CheckedDownload::Result& r)
                            {
                                result = r;
                                done = true;
                            });
            expect (pumpUntil ([&] { return done; }, 10000), "the result arrives on the message thread");
            return result;
        };

        // No flag excludes hidden files, so a forgotten ".song.rin.part" is counted as well.
        auto filesInFolder = [&]
        { return folder.findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no).size(); };

        beginTest (
            "a complete reply is stored; a taken name gives \"name (1).ext\"; the caller may name it after the body");
        {
            auto first = fetch (base + "song.rin");
            expect (first.succeeded(), first.error);
            expect (first.file == folder.getChildFile ("song.rin"), first.file.getFullPathName());
            expectEquals (first.file.loadFileAsString(), juce::String ("<RIN>complete</RIN>"));

            // The same name again: "song.rin" is taken by now, so the second file has to step
            // aside and leave the first one's content alone.
            auto second = fetch (base + "song.rin");
            expectEquals (second.file.getFileName(), juce::String ("song (1).rin"));
            expectEquals (folder.getChildFile ("song.rin").loadFileAsString(),
                          juce::String ("<RIN>complete</RIN>"),
                          "not overwritten");

            // The name depends on the partial file's content, so "Blue.rin" shows that the whole
            // body could be read when the name was asked for. An empty name would have kept
            // "song.rin" as the wish.
            auto named = fetch (base + "song.rin",
                                [] (const juce::File& partial)
                                { return partial.loadFileAsString().contains ("complete") ? "Blue.rin" : ""; });
            expectEquals (named.file.getFileName(), juce::String ("Blue.rin"));

            const auto request = fixture.service.lastRequest().value_or (brvn::standin::RecordedRequest {});
            expect (request.header ("quillon-user-id").empty() && request.header ("quillon-user-token").empty(),
                    "no identification");
            // These are song.rin, song (1).rin and Blue.rin; a partial file left behind would make
            // four.
            expectEquals (filesInFolder(), 3);
        }

        beginTest ("a file address, a 404 page, a body cut short and a silent server leave nothing behind");
        {
            struct Case
            {
                const char* what;
                juce::String address;
                // Without a reply the service answers as usual, as for the missing file, or is not
                // reached at all because the address is refused.
                std::optional<brvn::standin::Reply> reply;
            };

            const auto secret = fixture.folder.getChildFile ("secret.txt");
            secret.replaceWithText ("secret");

            const Case cases[] = {
                { "file://", juce::URL (secret).toString (false), std::nullopt },
                { "plain http elsewhere", "http://files.example.test/song.rin", std::nullopt },
                { "404", base + "missing.rin", std::nullopt },
                { "truncated", base + "song.rin", brvn::standin::Reply::truncated (200, "<RIN>cut", 4000) },
                { "stalled",
                  base + "song.rin",
                  brvn::standin::Reply::delayed (6000, brvn::standin::Reply::text (200, "late")) },
                { "dropped", base + "song.rin", brvn::standin::Reply::dropped() },
                { "ten times the download cap",
                  base + "song.rin",
                  brvn::standin::Reply::streamed (200, 10 * 1024 * 1024, 65536, 0, false) },
                { "a trickle", base + "song.rin", brvn::standin::Reply::streamed (200, 100, 1, 200, true) },
                { "a redirect to ftp",
                  base + "song.rin",
                  []
                  {
                      auto reply = brvn::standin::Reply::text (302, "");
                      reply.headers["Location"] = "ftp://127.0.0.1/song.rin";
                      return reply;
                  }() },
            };

            auto limits = brvn::WebTransfer::getDefaultLimits();
            // The cap is 1 MiB, against which the streamed row sends 10 * 1024 * 1024 bytes.
            limits.maxDownloadBytes = 1024 * 1024;
            // The stalled reply waits 6000 ms and the trickle sends 100 bytes singly at 200 ms
            // each, about 20 s, so both run into this limit of 2.5 s.
            limits.fileTotalMs = 2500;
            const brvn::WebTransfer::ScopedDefaultLimits shorter (limits);

            for (auto& c : cases)
            {
                if (c.reply.has_value())
                    fixture.service.scriptNext (*c.reply, "GET");

                // Counted anew for each row, because the files of the first case are still in the
                // folder.
                const auto before = filesInFolder();
                const auto result = fetch (c.address);
                expect (! result.succeeded(), c.what);
                expect (result.error.isNotEmpty(), c.what);
                expectEquals (filesInFolder(), before, juce::String (c.what) + ": no file, no partial file");
                // Drops a reply that was not used up, so that it cannot answer a later request.
                fixture.service.clearScript();
            }
        }

        beginTest ("a download can be cancelled");
        {
            // The reply is held back for 8 s, so the cancellation meets a request that is still
            // waiting.
            fixture.service.scriptNext (brvn::standin::Reply::delayed (8000, brvn::standin::Reply::text (200, "late")),
                                        "GET");
            fixture.setDefaultLimits ({ 5000, 20000 });
            bool done = false;
            CheckedDownload::Result result;
            download.start (base + "song.rin",
                            folder,
                            "late.rin",
                            {},
                            [&] (const CheckedDownload::Result& r)
                            {
                                result = r;
                                done = true;
                            });
            fixture.service.waitForRequests (fixture.service.journal().size() + 1, 3000);
            const auto before = juce::Time::getMillisecondCounter();
            download.cancel();
            // Well under the 8 s of the reply: cancel() has to break the wait off and may not sit
            // it out.
            expect (juce::Time::getMillisecondCounter() - before < 3000, "stopped at once");
            pumpUntil ([&] { return done; }, 3000);
            expect (done && ! result.succeeded());
            // Only this case uses the name "late.rin", so files of the earlier cases cannot
            // disturb the check.
            expect (! folder.getChildFile ("late.rin").exists() && ! folder.getChildFile (".late.rin.part").exists());
            fixture.service.clearScript();
        }
    }
};

// The constructor of juce::UnitTest registers the object, which is how the runner finds it.
static CheckedDownloadTest checkedDownloadTest;
} // namespace ondara::testing
