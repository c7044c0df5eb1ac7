#include "ReceivedProjectNotifier.h"

#include "constants/RuntimeFileLocation.h"
#include "web/WebTestFixture.h"

namespace
{
using brvn::standin::Reply;

// Lists are compared as text, so a failed check prints both of them readably.
juce::String idsText (const juce::Array<int>& ids) { return ReceivedProjectNotifier::formatProjectIds (ids); }

// Takes the items without their brackets, so an empty string makes an empty "received" list.
std::string listReply (const juce::String& receivedItems)
{
    return ("{\"sent\":[],\"received\":[" + receivedItems + "]}").toStdString();
}
} // namespace

class ReceivedProjectNotifierTest final : public juce::UnitTest
{
public:
    ReceivedProjectNotifierTest() : juce::UnitTest ("Received-project poller", "ondara") {}

    void runTest() override
    {
        beginTest ("the file's text: split at colons, each token read as atoi reads it");
        {
            // Each pair is a file's text and the ids it gives. In "7x:y" reading stops at the x,
            // giving 7, and finds no digit in y, giving 0. The quotes in "1:2" keep its colon from
            // splitting and stay in the token, which therefore reads as 0.
            const std::pair<const char*, const char*> cases[] = {
                { "", "" },          { "12:15", "12:15" }, { "12:", "12:0" },      { "\n", "0" },
                { " 7:-3", "7:-3" }, { "7x:y", "7:0" },    { "\"1:2\":3", "0:3" }, { "99999999999", "2147483647" },
            };

            for (auto& [text, expected] : cases)
                expectEquals (idsText (ReceivedProjectNotifier::parseProjectIds (text)), juce::String (expected), text);
        }

        beginTest ("news: an unseen received id, or received ids while none has been seen");
        {
            // Received ids, seen ids and whether that is news. In the third case a seen project is
            // no longer received, which is not news.
            const std::tuple<juce::Array<int>, juce::Array<int>, bool> cases[] = {
                { { 12, 15 }, { 12, 15 }, false },
                { { 12, 15, 16 }, { 12, 15 }, true },
                { { 12 }, { 12, 15 }, false },
                { { 7, 9 }, {}, true },
                { {}, {}, false },
                { {}, { 1 }, false },
            };

            for (auto& [received, seen, news] : cases)
                expect (ReceivedProjectNotifier::bringsNews (received, seen) == news,
                        idsText (received) + " / " + idsText (seen));

            // The item without an id is left out, the text "12" is converted, and "x" becomes 0
            // but is kept.
            expectEquals (idsText (ReceivedProjectNotifier::receivedIdsOf (brvn::json::parse (
                              R"({"received":[{"id":7},{"title":"no id"},{"id":"12"},{"id":"x"}]})"))),
                          juce::String ("7:12:0"));
            // An object in place of the array, or a reply that is no JSON at all, gives no ids.
            expect (ReceivedProjectNotifier::receivedIdsOf (brvn::json::parse (R"({"received":{}})")).isEmpty());
            expect (ReceivedProjectNotifier::receivedIdsOf (brvn::json::parse ("not json")).isEmpty());
        }

        ondara::testing::WebTestFixture fixture;
        const auto dataFolder = fixture.folder.getChildFile ("data");
        dataFolder.createDirectory();
        // Set before a notifier is made, because the constructor already works out and reads the
        // account's file.
        ondara::runtimeFiles::ScopedDataFolder dataFiles (dataFolder);
        const auto file = dataFolder.getChildFile ("lastreceived-1001.brv");
        // Runs the message loop for 50 ms; until then posted writes and news calls are only
        // waiting.
        auto pump = [] { juce::MessageManager::getInstance()->runDispatchLoopUntil (50); };

        beginTest ("each account's file lies in the data folder; seen ids are written whole, with nothing else");
        {
            ReceivedProjectNotifier fresh ("1001");
            expect (fresh.getReceivedProjectsFile() == file);
            expect (fresh.getSeenProjectIds().isEmpty());

            fresh.saveProjectIDs();
            pump();
            expect (! file.exists(), "nothing written without ids and without a file");

            fresh.setSeenProjectIds ({ 7, 9 });
            fresh.saveProjectIDs();
            // The message loop has not run since the save, so the file cannot be there yet.
            expect (! file.exists(), "the write is posted to the message thread");
            pump();
            juce::MemoryBlock bytes;
            file.loadFileAsData (bytes);
            expectEquals (bytes.toString(), juce::String ("7:9"));
            // The size is checked on the raw bytes: "7:9" is 3 of them, which leaves no room for a
            // byte order mark or a line break.
            expectEquals ((int) bytes.getSize(), 3);

            ReceivedProjectNotifier again ("1001");
            expectEquals (idsText (again.getSeenProjectIds()), juce::String ("7:9"), "read back by a new notifier");

            // Another account, or nobody, has seen none of them and writes nothing of theirs.
            for (const auto* other : { "2002", "" })
            {
                // The empty id stands for nobody signed in: the ids set next live in memory only,
                // as there is no file to save them to.
                ReceivedProjectNotifier notifier (other);
                expect (notifier.getSeenProjectIds().isEmpty(), other);
                notifier.setSeenProjectIds ({ 12 });
                notifier.saveProjectIDs();
                pump();
                // A new notifier reads from disk, so this shows what was really saved: 12 for the
                // other account, nothing for nobody.
                expectEquals (idsText (ReceivedProjectNotifier (other).getSeenProjectIds()),
                              juce::String (*other == 0 ? "" : "12"),
                              other);
            }

            expect (! dataFolder.getChildFile ("lastreceived.brv").exists(), "no file for everyone");
            expectEquals (idsText (again.getSeenProjectIds()), juce::String ("7:9"));
            // The slash is removed and the dots remain, so the name cannot lead out of the folder.
            expectEquals (ReceivedProjectNotifier::fileForAccount ("../x").getFileName(),
                          juce::String ("lastreceived-..x.brv"));
            expect (ReceivedProjectNotifier::fileForAccount ("../x").isAChildOf (dataFolder));

            // The same notifier across a change of user.
            again.setAccount ("2002");
            // These are the ids that the loop above saved for this account.
            expectEquals (idsText (again.getSeenProjectIds()), juce::String ("12"));
            again.setAccount ({});
            expect (again.getSeenProjectIds().isEmpty() && again.getReceivedProjectsFile() == juce::File());
            // Back to the first account, whose file still holds "7:9"; only over a file with
            // content is an empty list written.
            again.setAccount ("1001");

            again.setSeenProjectIds ({});
            again.saveProjectIDs();
            pump();
            expect (file.existsAsFile() && file.getSize() == 0, "no ids empty a file that held some");

            file.deleteFile();
            // A folder now takes the place of the file, which existsAsFile does not accept.
            file.createDirectory();
            ReceivedProjectNotifier overFolder ("1001");
            expect (overFolder.getSeenProjectIds().isEmpty(), "a folder at the path gives no ids");
            // The path must be free again, as the next part saves its seen ids there.
            file.deleteRecursively();
        }

        beginTest ("a poll asks for the list unlogged, and news comes on the message thread");
        {
            auto& service = fixture.service;
            fixture.signInDemoAccount();
            ReceivedProjectNotifier notifier (ondara::testing::str (brvn::standin::accounts::demoAccount().id));
            int news = 0;
            notifier.onNewProjectReceived = [&news] { ++news; };
            const auto logBefore = fixture.logText();

            // The reply is scripted before the poll asks for it. useTimeSlice returns only when
            // the request is over, and the news call follows while pump runs.
            auto poll = [&] (const juce::String& items)
            {
                service.scriptNext (Reply::json (200, listReply (items)), "GET");
                expectEquals (notifier.useTimeSlice(), 30000);
                pump();
            };

            // Nothing has been seen yet, so both ids are news.
            poll (R"({"id":7},{"id":9})");
            expectEquals (news, 1);
            expectEquals (idsText (notifier.getReceivedProjectIds()), juce::String ("7:9"));
            expect (ondara::testing::str (service.journal().back().path).endsWith ("/api/corvina/ondara/list"));
            expectEquals (fixture.logText(), logBefore, "the poll writes no request record");

            poll (R"({"id":7},{"id":9})");
            expectEquals (news, 2, "unseen news repeats at every poll");

            // 7 and 9 become the seen ids at once; the file follows with the next pump.
            notifier.markReceivedProjectsSeen();
            pump();
            expectEquals (file.loadFileAsString(), juce::String ("7:9"));

            // 9 is already seen, and the two replies after it yield no ids at all.
            poll (R"({"id":9})");
            poll (R"({"title":"no id"})");
            poll ({});
            expectEquals (news, 2, "seen ids, items without an id and an empty list bring nothing");

            // The first body is JSON without a "received" list and the second is no JSON, so both
            // polls end without ids.
            service.scriptNext (Reply::json (401, R"({"message":"Unauthenticated."})"), "GET");
            notifier.useTimeSlice();
            service.scriptNext (Reply::text (500, "<html>error</html>"), "GET");
            notifier.useTimeSlice();
            pump();
            expectEquals (news, 2, "a refused session or a server error is no news");

            // With the callback unset the posted call does nothing, but 12 was stored before it
            // was posted.
            notifier.onNewProjectReceived = nullptr;
            poll (R"({"id":12})");
            expectEquals (idsText (notifier.getReceivedProjectIds()), juce::String ("12"), "kept without a callback");
        }

        beginTest ("a poll held by the service is broken off when its thread is stopped, never killed");
        {
            auto& service = fixture.service;
            // JUCE logs a line when it kills a thread by force, and the last check looks for it
            // here.
            const brvn::testing::ScopedLogCapture log;
            ReceivedProjectNotifier notifier;
            juce::TimeSliceThread thread ("QuillonPollingThread");
            const auto requestsBefore = service.journal().size();
            // The reply is held for 20 seconds, far beyond the 2 seconds allowed below, so the
            // thread can end in time only if the request is broken off.
            service.scriptNext (Reply::delayed (20000, Reply::json (200, listReply (R"({"id":1})"))), "GET");
            thread.addTimeSliceClient (&notifier, 0);
            thread.startThread();
            // The abort has to meet a request under way, so the test waits until the service has
            // received it.
            expect (service.waitForRequests (requestsBefore + 1, 5000), "the poll is under way");

            const auto started = juce::Time::getMillisecondCounter();
            // The exit is signalled before the abort. The other way round, the thread could start
            // a new poll in between and allow transfers again.
            thread.signalThreadShouldExit();
            notifier.abortPoll();
            expect (thread.waitForThreadToExit (2000), "the thread ended by itself");
            brvn::stopThreadAndWait (thread, 2000);
            expect (juce::Time::getMillisecondCounter() - started < 2000);
            // The thread keeps a plain pointer to the notifier, so it is taken off the list before
            // either of them goes.
            thread.removeTimeSliceClient (&notifier);
            expect (! log.getLines().joinIntoString ("\n").contains ("killing thread by force"));
            service.clearScript();
        }
    }
};

// Constructing the object enters it in JUCE's list of unit tests.
static ReceivedProjectNotifierTest receivedProjectNotifierTest;
