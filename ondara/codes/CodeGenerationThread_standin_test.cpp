#include "CodeGenerationThread.h"
#include "CodeTestSupport.h"

namespace ondara::testing
{
namespace
{
using brvn::standin::Reply;

juce::var parseJson (const juce::String& text) { return brvn::json::parse (text); }

// Names come in the order of the object's members, which lets the tests check the order as well as
// the presence of members. Anything that is not an object gives an empty list.
juce::StringArray memberNames (const juce::var& object)
{
    juce::StringArray names;

    if (auto* members = object.getDynamicObject())
        for (auto& member : members->getProperties())
            names.add (member.name.toString());

    return names;
}
} // namespace

class CodeGenerationThreadTest final : public juce::UnitTest
{
public:
    CodeGenerationThreadTest() : juce::UnitTest ("Code request", "codes") {}

    void runTest() override
    {
        beginTest ("a file's resource key is the signed 32-bit hash of its full path");
        {
            // '/' is 47 and 'a' is 97, so the hash is 47 * 31 + 97 = 1554. The longer path shows
            // the signed reading: its number is negative.
            expectEquals (CodeGenerationThread::resourceKey (juce::File ("/a")), juce::String ("1554"));
            expectEquals (CodeGenerationThread::resourceKey (juce::File ("/tmp/x.rin")), juce::String ("-1090681766"));
        }

        beginTest ("paths of one hash are sent under keys of their own, each as a number, none taking another's");
        {
            // "Aa" and "BB" hash alike; "Ab" hashes one above them.
            auto selected = [] (const juce::StringArray& paths)
            {
                juce::Array<CodeGenerationSelection> list;

                for (const auto& path : paths)
                    list.add (CodeGenerationSelection (juce::File (path)));

                return list;
            };

            // "Aa" adds 65 * 31 + 97 and "BB" adds 66 * 31 + 66, both 2112, so the paths hash
            // alike after the same folder.
            const auto own = CodeGenerationThread::resourceKey (juce::File ("/x/Aa")).getIntValue();
            expectEquals (CodeGenerationThread::resourceKey (juce::File ("/x/BB")).getIntValue(), own);

            // In the second case "BB" cannot take own + 1, because that is the own key of "Ab"
            // further on; it goes to own + 2 and "Ab" keeps its number. The last case has no clash
            // and leaves both keys alone.
            const std::pair<juce::StringArray, juce::StringArray> cases[] = {
                { { "/x/Aa", "/x/BB" }, { juce::String (own), juce::String (own + 1) } },
                { { "/x/Aa", "/x/BB", "/x/Ab" },
                  { juce::String (own),
                    juce::String (own + 2),
                    CodeGenerationThread::resourceKey (juce::File ("/x/Ab")) } },
                { { "/a", "/tmp/x.rin" }, { "1554", "-1090681766" } },
            };

            for (auto& [paths, keys] : cases)
                expectEquals (CodeGenerationThread::resourceKeys (selected (paths)).joinIntoString (","),
                              keys.joinIntoString (","),
                              paths.joinIntoString (","));
        }

        beginTest ("release dates of three parts get two-digit month and day; others stay as they are");
        {
            // Padding only lengthens: the empty month becomes "00", while "123" stays. Texts of
            // one, two or four parts and the empty text come back unchanged.
            const std::pair<const char*, const char*> cases[] = {
                { "2021-3-7", "2021-03-07" },    { "2021--7", "2021-00-07" },
                { "2021-03", "2021-03" },        { "2021", "2021" },
                { "2021-123-7", "2021-123-07" }, { "", "" },
                { "2021-1-2-3", "2021-1-2-3" },
            };

            for (auto& [date, expected] : cases)
                expectEquals (RecordingResource::normaliseDate (date), juce::String (expected), date);
        }

        // The request names the session's user as the authorizing user, so an account is signed in
        // before the first request is built.
        WebTestFixture fixture;
        fixture.signInDemoAccount();
        const auto userId = str (brvn::standin::accounts::demoAccount().id);
        const auto& folder = fixture.folder;

        // The two files differ where the request branches: the first has an album artist and no
        // ISRC, the second an ISRC and no album artist.
        const auto first = writeCodeFile (folder,
                                          "one.rin",
                                          CodeTrack ("Blue", "Ann", "Sky", "Ann Band", "1")
                                              .with (&CodeTrack::version, "Live")
                                              .with (&CodeTrack::releaseDate, "2021-3-7")
                                              .with (&CodeTrack::iswc, "T-034.524.680-1"));
        const auto second = writeCodeFile (
            folder, "two.rin", CodeTrack ("Green", "Ann", "Sky", "", "2").with (&CodeTrack::isrc, "QZABC2400001"));

        UpdateCounter counter;
        // One thread object serves all the blocks below, so what one block sets stays in force for
        // the next.
        brvn::OwnedRequest<CodeGenerationThread> thread (nullptr);
        thread.onFinished = counter.counting();
        thread.selections = { CodeGenerationSelection (first), CodeGenerationSelection (second) };

        beginTest ("an ISRC batch is the resource map itself, without sequence numbers");
        {
            thread.codeType = 1;
            // Set to true to show that a batch ignores it: the resources still get no sequence
            // numbers.
            thread.isSequencedRelease = true;
            const auto text = thread.getRequestJson();
            expect (text.containsChar ('\n'), "written over several lines");
            const auto request = parseJson (text);
            const auto keys = memberNames (request);
            expectEquals (keys.joinIntoString (","),
                          CodeGenerationThread::resourceKey (first) + "," + CodeGenerationThread::resourceKey (second));

            const auto one = request[juce::Identifier (keys[0])];
            // The first file has no ISRC, so "identifier" is absent from this list.
            expectEquals (
                memberNames (one).joinIntoString (","),
                juce::String ("title,version,main_artist,date,duration,medium,work_identifier,authorizing_user"));
            expectEquals (one["date"].toString(), juce::String ("2021-03-07"));
            expectEquals (one["version"].toString(), juce::String ("Live"));
            // The file holds the ISWC without its separators.
            expectEquals (one["work_identifier"].toString(), juce::String ("T0345246801"));
            expectEquals (one["medium"].toString(), juce::String ("SoundRecording"));
            expectEquals (one["authorizing_user"].toString(), userId);

            const auto two = request[juce::Identifier (keys[1])];
            expectEquals (two["identifier"].toString(), juce::String ("QZABC2400001"), "the existing ISRC is named");
            expect (! two.hasProperty ("sequence_number"));
        }

        beginTest ("a sequenced GRid request names the last selection's release and numbers its resources");
        {
            thread.codeType = 2;
            const auto request = parseJson (thread.getRequestJson());
            expectEquals (
                memberNames (request).joinIntoString (","),
                juce::String (
                    "title,main_artist,sequenced_release,issuer_name,version,authorizing_user,sequenced_resources"));
            expectEquals (request["title"].toString(), juce::String ("Sky"));
            expectEquals (request["main_artist"].toString(),
                          juce::String ("Ann"),
                          "the last album has no artist: its recording's artist");
            // The flag travels as text, not as a JSON boolean.
            expect (request["sequenced_release"].isString());
            expectEquals (request["sequenced_release"].toString(), juce::String ("true"));
            expectEquals (request["issuer_name"].toString(), juce::String ("Brevane, Inc."));
            expectEquals (request["authorizing_user"].toString(), userId);

            const auto map = at (request["sequenced_resources"]["resource_groups"], 0);
            expectEquals (
                map[juce::Identifier (CodeGenerationThread::resourceKey (first))]["sequence_number"].toString(),
                juce::String ("1"));
            expectEquals (
                map[juce::Identifier (CodeGenerationThread::resourceKey (second))]["sequence_number"].toString(),
                juce::String ("2"));
        }

        beginTest ("an unsequenced GRid request carries the map in an array, without sequence numbers");
        {
            thread.isSequencedRelease = false;
            const auto request = parseJson (thread.getRequestJson());
            expectEquals (request["sequenced_release"].toString(), juce::String ("false"));
            expect (! request.hasProperty ("sequenced_resources"));
            expectEquals (request["unsequenced_resources"].size(), 1);
            const auto one =
                at (request["unsequenced_resources"], 0)[juce::Identifier (CodeGenerationThread::resourceKey (first))];
            expectEquals (one["title"].toString(), juce::String ("Blue"));
            expect (! one.hasProperty ("sequence_number"));
            // Put back, so that the blocks below send the sequenced form again.
            thread.isSequencedRelease = true;
        }

        beginTest (
            "the reply is read into its response code, text and codes; the completion of any run notifies the panel");
        {
            struct Case
            {
                Reply reply;
                int status, responseCode;
                const char* responseText;
                int codes;
            };

            // The response code comes as a number, as text and as text with a blank and a word
            // around it, where " 217 codes" reads as 217. Then follow a "codes" member that is an
            // array, a body that is not JSON and a dropped connection; these three leave the
            // response code at 0 and the list of codes empty.
            const Case cases[] = {
                { Reply::json (
                      409,
                      R"({"response_code":215,"response_text":"exists","codes":{"1":{"isrc":"found:QZABC2400009"}}})"),
                  409,
                  215,
                  "exists",
                  1 },
                { Reply::json (409, R"({"response_code":"215","codes":{}})"), 409, 215, "", 0 },
                { Reply::json (500, R"({"response_code":" 217 codes"})"), 500, 217, "", 0 },
                { Reply::json (200, R"({"codes":[1,2]})"), 200, 0, "", 0 },
                { Reply::text (200, "<html>busy</html>", "text/html"), 200, 0, "", 0 },
                { Reply::dropped(), 0, 0, "", 0 },
            };

            int expectedUpdates = 0;

            for (const auto& c : cases)
            {
                fixture.service.scriptNext (c.reply, "POST");
                // Called directly on the test's own thread, so the reply members are ready on
                // return. The completion arrives later, which is why the messages are pumped
                // before the updates are counted.
                thread.run();
                expectEquals (thread.statusCode, c.status);
                expectEquals (thread.responseCode, c.responseCode);
                expectEquals (thread.responseText, juce::String (c.responseText));
                expectEquals (thread.generatedCodes.size(), c.codes);
                brvn::testing::pumpUntil ([&] { return counter.updates > expectedUpdates; }, 2000);
                // Each run has to bring exactly one more update, the dropped connection included.
                expectEquals (counter.updates, ++expectedUpdates);
            }

            // The code type is still 2 from the GRid blocks, so the last request went to the GRid
            // endpoint.
            expectEquals (str (fixture.service.lastRequest()->path).fromFirstOccurrenceOf ("/api/", false, false),
                          juce::String ("codes/grid"));
        }

        beginTest ("the stand-in's codes are read per resource key, in reply order");
        {
            expectEquals (thread.perform(), 200);
            expectEquals (thread.generatedCodes.size(), 2);

            if (thread.generatedCodes.size() == 2)
            {
                expectEquals (thread.generatedCodes[0].key, CodeGenerationThread::resourceKey (first));
                expect (brvn::IsrcValidator::isValid (thread.generatedCodes[0].isrc, false));
                expect (brvn::GridValidator::isValid (thread.generatedCodes[0].grid));
                // The second file already carries an ISRC, which the service lets stand instead of
                // sending a new one.
                expectEquals (thread.generatedCodes[1].isrc, juce::String ("confirmed"));
            }

            // Only the code type changes; the same selections now go to the batch endpoint.
            thread.codeType = 1;
            expectEquals (thread.perform(), 200);
            expect (str (fixture.service.lastRequest()->path).endsWith ("codes/isrc/batch"));
            expectEquals (str (fixture.service.lastRequest()->method), juce::String ("POST"));
            expect (str (fixture.service.lastRequest()->header ("quillon-batch-id")).isEmpty());
        }

        beginTest ("with nothing selected nothing is sent and the panel hears nothing");
        {
            // Lets updates still under way arrive before the count is taken, so that a late one is
            // not mistaken for a reaction to the empty run.
            brvn::testing::pumpFor (50);
            const auto updates = counter.updates;
            const auto requests = fixture.service.journal().size();
            thread.selections.clear();
            // perform() returns 0 before it builds or sends anything, so the service's journal
            // must not grow.
            expectEquals (thread.perform(), 0);
            brvn::testing::pumpFor (50);
            expectEquals (counter.updates, updates);
            expectEquals (fixture.service.journal().size(), requests);
        }
    }
};

// The UnitTest constructor enters the object in JUCE's global list of tests, where a test runner
// finds it.
static CodeGenerationThreadTest codeGenerationThreadTest;
} // namespace ondara::testing
