#include "CodeTestSupport.h"
#include "editor/EditorTestFixture.h"

namespace ondara::testing
{
namespace
{
using brvn::standin::Reply;

// Looks through the titles of the boxes open now, so a box left from an earlier step would match
// too; generate() closes the old ones first for that reason.
bool hasBox (const juce::String& title) { return openAlertTitles().contains (title); }

// The key under which a file's entry normally travels in the request and the reply. Two paths can
// give the same key, which testCollidingPaths relies on.
juce::String key (const juce::File& file) { return CodeGenerationThread::resourceKey (file); }

// Decodes the file from disk, so a check sees what was really written and not what the panel holds
// in memory.
brvn::Recording readBack (const juce::File& file) { return brvn::RinXmlDecoder::decodeFile (file).rin.recording; }
} // namespace

class CodeGeneratorTest final : public juce::UnitTest
{
public:
    CodeGeneratorTest() : juce::UnitTest ("Code generator page", "codes") {}

    void runTest() override
    {
        // An application instance exists only when the tests run inside the program, whose own
        // main window would be there beside the ones built here.
        if (juce::JUCEApplicationBase::getInstance() != nullptr)
        {
            logMessage ("Skipped inside the running program: these tests build main windows of their own.");
            return;
        }

        // The fixture is declared before the window that uses it, so it is destroyed after it.
        ShellTestFixture fixture;
        CodesWindow ui (fixture);
        ui.showPage();
        const auto& folder = fixture.folder;

        beginTest ("\"Generate Codes\" shows its side menu on the codes view, without a badge");
        {
            expect (ui.signedIn);
            auto& page = ui.page();
            expectEquals (ui.main.header->titleLabel.getText(), juce::String ("Generate Codes"));
            expect (! ui.main.header->badgeLabel.isVisible());
            expect (page.viewCodesButton.getToggleState() && ! page.generateCodesButton.getToggleState());
            // Both buttons carry the same radio group id, so turning one on turns the other off;
            // the click below depends on this to clear the view button.
            expectEquals (page.viewCodesButton.getRadioGroupId(), 272532);
            expectEquals (page.generateCodesButton.getRadioGroupId(), 272532);
            expect (page.viewport.getViewedComponent() == &page.codeView);

            WindowInput::click (page.generateCodesButton);
            expect (page.viewport.getViewedComponent() == &ui.panel());
            expect (! page.viewCodesButton.getToggleState());
            // With no files selected and no certification ticked, GENERATE has to start disabled.
            expect (! ui.panel().generateButton.isEnabled());
        }

        // One artist, one album and track numbers 1 to 3 make a selection without problems, so a
        // later failure comes from what a test changes.
        tracks = { writeCodeFile (folder, "a.rin", CodeTrack ("Blue", "Ann", "Sky", "Ann", "1")),
                   writeCodeFile (folder, "b.rin", CodeTrack ("Green", "Ann", "Sky", "Ann", "2")),
                   writeCodeFile (folder, "c.rin", CodeTrack ("Red", "Ann", "Sky", "Ann", "3")) };

        // The bytes are kept at the same index as their file; restoreFiles() and filesUnchanged()
        // pair the two arrays by index.
        for (const auto& file : tracks)
            originals.add (bytesOf (file));

        // The order matters: testSelection leaves three files selected and the certifications
        // ticked for the requests that follow, testReset clears what the earlier tests set, and
        // testRefusedSession comes last because it ends signed out.
        testSelection (ui);
        testGridRequest (ui);
        testFaults (ui);
        testCollidingPaths (ui);
        testPartialOutcomes (ui);
        testValidation (ui);
        testIsrcOnly (ui);
        testReset (ui);
        testRefusedSession (ui);
        closeAlerts();
    }

private:
    // Puts the original bytes back on disk, undoing codes written by an earlier step. The panel's
    // selection is not touched, so the same three files stay selected.
    void restoreFiles()
    {
        for (int i = 0; i < tracks.size(); ++i)
            tracks[i].replaceWithData (originals[i].getData(), originals[i].getSize());
    }

    // Compares the files byte by byte with their originals, starting at the given index. Passing 1
    // leaves out tracks[0], for steps where that file is meant to change.
    bool filesUnchanged (int from = 0)
    {
        for (int i = from; i < tracks.size(); ++i)
            if (bytesOf (tracks[i]) != originals.getReference (i))
                return false;

        return true;
    }

    void select (CodesWindow& ui, const juce::Array<juce::File>& files)
    {
        // The answer is queued before the click because the click is what opens the chooser. Files
        // chosen this way join those already selected, so tests that need a fresh selection call
        // clearSelection() first.
        ui.dialogs.answerNext (files);
        WindowInput::click (ui.panel().fileSelector.selectRinsButton);
        pumpFor (30);
    }

    void clearSelection (CodesWindow& ui) { WindowInput::click (ui.panel().fileSelector.clearRinsButton); }

    void tickCertifications (CodesWindow& ui)
    {
        auto& agreement = ui.panel().legalAgreement;

        // A click toggles, so a certification already ticked is skipped; clicking it would take
        // the agreement back. The point is 10 pixels in and half way down, which stays inside the
        // button however many lines its text wraps to.
        for (auto* toggle : { &agreement.firstButton, &agreement.secondButton, &agreement.thirdButton })
            if (! toggle->getToggleState())
                WindowInput::click (*toggle, { 10, toggle->getHeight() / 2 });
    }

    /** Presses "GENERATE" and waits for the box of that title. */
    bool generate (CodesWindow& ui, const juce::String& expectedTitle)
    {
        // Boxes of earlier steps go first, because several steps expect the same title and an old
        // box would end the wait at once.
        closeAlerts();
        WindowInput::click (ui.panel().generateButton);
        // Six seconds also cover the reply that is held back for four seconds in testFaults. The
        // result is false when the box has not shown by then.
        const auto shown = pumpUntil ([&] { return hasBox (expectedTitle); }, 6000);
        // The progress window has to be gone before the caller clicks or reads on.
        CodesWindow::waitForNoProgressWindow();
        return shown;
    }

    juce::var lastBody (ShellTestFixture& fixture)
    {
        // Each match overwrites the one before, so the newest POST to a code path stays in
        // lastPost. Callers read its path from there after using the parsed body returned here.
        for (auto& request : fixture.service.journal())
            if (request.method == "POST" && str (request.path).contains ("codes/"))
                lastPost = request;

        return brvn::json::parse (str (lastPost.body));
    }

    juce::StringArray rowTexts (CodesWindow& ui, const char* column)
    {
        // Reads the table's data by column name instead of its painted text, one entry per row
        // from top to bottom.
        juce::StringArray texts;
        auto& table = ui.panel().fileSelector.table;

        for (int row = 0; row < table.getNumRows(); ++row)
            texts.add (table.data.getCellData (column, row));

        return texts;
    }

    //==============================================================================
    void testSelection (CodesWindow& ui)
    {
        beginTest ("three files of one album fill the table and show the ready line");

        auto& panel = ui.panel();
        // Nothing is ticked yet, so the ready line shows that the selection alone is in order
        // while GENERATE still waits for the certifications.
        select (ui, tracks);
        expectEquals (ui.dialogs.requests.getLast().title, juce::String ("Select RIN files to generate codes"));
        expectEquals (panel.fileSelector.table.getNumRows(), 3);
        expectEquals (rowTexts (ui, "Selected RINs").joinIntoString (","), juce::String ("a.rin,b.rin,c.rin"));
        expectEquals (rowTexts (ui, "Missing Details")[0], juce::String ("No missing details"));
        expectEquals (rowTexts (ui, "GRid")[0], juce::String ("No GRid"));
        expectEquals (rowTexts (ui, "ISRC")[0], juce::String ("No ISRC"));
        expectEquals (panel.statusComponent.getLineTexts().joinIntoString (" | "), NoticeText::ready);
        expect (! panel.generateButton.isEnabled(), "no certifications yet");

        // The second choice is one of the three files already there. The count stays 3 instead of
        // growing to 4, so a file is held once however often it is chosen.
        select (ui, { tracks[1] });
        expectEquals (panel.fileSelector.table.getNumRows(), 3, "a file chosen again adds no row");

        auto& agreement = panel.legalAgreement;
        WindowInput::click (agreement.firstButton, { 10, 10 });
        WindowInput::click (agreement.secondButton, { 10, 10 });
        expect (! panel.generateButton.isEnabled(), "two certifications are not enough");
        WindowInput::click (agreement.thirdButton, { 10, 10 });
        expect (panel.generateButton.isEnabled(), "the three certifications and a code type enable GENERATE");
        saveWindowShot (ui.window, "ondara_codes_ready");

        // Clearing empties the files, the table and the status lines but not the certifications,
        // which is why choosing the files again below enables GENERATE without another tick.
        clearSelection (ui);
        expectEquals (panel.fileSelector.table.getNumRows(), 0);
        expect (panel.statusComponent.statusLines.isEmpty());
        expect (! panel.generateButton.isEnabled(), "an empty selection cannot be sent");
        expect (! panel.selectionsValid);

        select (ui, tracks);
        expect (panel.generateButton.isEnabled());
    }

    void testGridRequest (CodesWindow& ui)
    {
        beginTest ("a GRid and ISRC request writes the stand-in's codes into the files");

        auto& fixture = ui.fixture;
        expect (generate (ui, "Codes have been generated"), "A1 shows");
        expectEquals (newestAlertMessage(),
                      juce::String ("The codes were generated and written to all 3 selected RIN files."));
        saveWindowShot (ui.window, "ondara_codes_generated");

        const auto body = lastBody (fixture);
        expect (str (lastPost.path).endsWith ("codes/grid"));
        expectEquals (body["title"].toString(), juce::String ("Sky"));
        expectEquals (body["main_artist"].toString(), juce::String ("Ann"));
        expectEquals (body["sequenced_release"].toString(), juce::String ("true"));
        // The flag travels as the text "true"; this check tells it apart from a JSON boolean.
        expect (body["sequenced_release"].isString());
        expectEquals (body["issuer_name"].toString(), juce::String ("Brevane, Inc."));
        expect (body.hasProperty ("version"));
        expectEquals (body["authorizing_user"].toString(), str (brvn::standin::accounts::demoAccount().id));

        // The first resource group is an object with one member per file, named by the file's key,
        // so three files give three members.
        const auto map = at (body["sequenced_resources"]["resource_groups"], 0);
        auto* members = map.getDynamicObject();
        expect (members != nullptr && members->getProperties().size() == 3);

        for (int i = 0; i < tracks.size(); ++i)
        {
            const auto resource = map[juce::Identifier (key (tracks[i]))];
            // The files carry track numbers 1, 2 and 3 in array order, so the file at index i is
            // expected with sequence number i + 1.
            expectEquals (resource["sequence_number"].toString(), juce::String (i + 1));
            expectEquals (resource["medium"].toString(), juce::String ("SoundRecording"));
            expect (! resource.hasProperty ("identifier"), "no ISRC yet, so no identifier");
        }

        juce::String grid;

        for (const auto& file : tracks)
        {
            const auto recording = readBack (file);
            expect (recording.isrc.get().startsWith ("QZ") && brvn::IsrcValidator::isValid (recording.isrc, false),
                    recording.isrc.get());
            expect (brvn::GridValidator::isValid (recording.albumRef.album.grid), "the GRid is on the album");
            // The first file finds the variable empty and sets it; the second and third must then
            // hold the same GRid, since it belongs to the release and not to the track.
            expect (grid.isEmpty() || grid == recording.albumRef.album.grid.get(), "one GRid for the release");
            grid = recording.albumRef.album.grid.get();
        }

        // The ISRC, unlike the GRid, belongs to the recording, so two tracks must not share one.
        expect (readBack (tracks[0]).isrc.get() != readBack (tracks[1]).isrc.get());
        closeAlerts();
    }

    // Queues a reply to the next POST. The extra text goes in front of the codes and must end with
    // its own comma: "response_code":215, gives an object with response_code first and codes
    // second.
    void scriptCodes (CodesWindow& ui, int status, const juce::String& codes, const juce::String& extra = {})
    {
        ui.fixture.service.scriptNext (Reply::json (status, ("{" + extra + "\"codes\":{" + codes + "}}").toStdString()),
                                       "POST");
    }

    // Makes one member of the codes object, keyed as the panel keys the file. Without a third
    // argument the GRid is an empty text, which stands for no GRid in the reply.
    juce::String pair (const juce::File& file, const juce::String& isrc, const juce::String& grid = {})
    {
        return "\"" + key (file) + "\":{\"isrc\":\"" + isrc + "\",\"grid\":\"" + grid + "\"}";
    }

    void testFaults (CodesWindow& ui)
    {
        beginTest ("replies that write nothing or cannot be written are reported, and no later file is written");

        // testGridRequest has written codes into the files; the originals are needed again so that
        // filesUnchanged() can show that a reply wrote nothing.
        restoreFiles();
        // A status of 200 is not enough for the success box: the reply carries no code, so the
        // general problem box is expected.
        scriptCodes (ui, 200, {});
        expect (generate (ui, "A problem occurred"), "200 with an empty codes object: A3, not A1");
        expectEquals (newestAlertMessage(), juce::String ("Please try again later."));
        expect (! hasBox ("Codes have been generated"));

        ui.fixture.service.scriptNext (Reply::text (200, "<html>maintenance</html>", "text/html"), "POST");
        expect (generate (ui, "A problem occurred"), "200 with a body that is not JSON: A3");
        expect (filesUnchanged());

        // One answer that is not a well-formed ISRC, with the other two files left out, means
        // nothing at all is written. That brings a different title from the partly written case
        // below.
        scriptCodes (ui, 200, pair (tracks[0], "NOT-AN-ISRC"));
        expect (generate (ui, "Could not add codes to selected files"), "an invalid code: A2");
        expect (filesUnchanged(), "the invalid code is not written");

        beginTest ("every file the reply answers is written; the message counts them and names each left out");
        // The reply answers the first and third file plus a key that was not sent. The first and
        // third are written, b.rin is named as left out, and the count is 2 of 3.
        scriptCodes (ui,
                     200,
                     pair (tracks[0], "QZABC2400001") + ",\"12345\":{\"isrc\":\"QZABC2400002\"},"
                         + pair (tracks[2], "QZABC2400003"));
        expect (generate (ui, "Not all codes could be added"), "b.rin is left out, the key 12345 was never sent");
        expectEquals (readBack (tracks[0]).isrc.get(), juce::String ("QZABC2400001"));
        expectEquals (readBack (tracks[2]).isrc.get(), juce::String ("QZABC2400003"), "a file after the gap too");
        expect (bytesOf (tracks[1]) == originals.getReference (1), "the answer to 12345 lands nowhere");
        expectEquals (newestAlertMessage(),
                      juce::String ("Codes were written to 2 of the 3 selected RIN files.\n\nThe service returned "
                                    "no codes for:\n- b.rin\n\nGenerate codes again for the files that got none."));
        saveWindowShot (ui.window, "ondara_codes_partly_written");

        {
            // The step before wrote to the first and third file, so they are put back before the
            // third is made larger.
            restoreFiles();
            // The superuser writes read-only files: a file-size limit stops the larger one.
            auto big = brvn::RinXmlDecoder::decodeFile (tracks[2]).rin;
            // The lyrics are 3 characters repeated 20000 times, 60000 bytes, which is more than
            // the limit of 40 * 1024 = 40960 bytes set below. The first file is small enough to be
            // written under the same limit.
            big.recording.lyrics = juce::String::repeatedString ("la ", 20000);
            brvn::RinXmlEncoder::writeToFile (big, tracks[2]);
            // The bytes are taken after enlarging the file, since its entry in originals no longer
            // describes it.
            const auto bigBytes = bytesOf (tracks[2]);
            tracks[2].setReadOnly (true);

            scriptCodes (ui, 200, pair (tracks[0], "QZABC2400001") + "," + pair (tracks[2], "QZABC2400003"));
            {
                // The limit is in force only for the superuser, whom the read-only flag does not
                // stop. The scope ends after the request, so later writes are not held back.
                const editorTests::ScopedFileSizeLimit limit (geteuid() == 0, 40 * 1024);
                expect (generate (ui, "Not all codes could be added"), "a read-only file and a file left out");
            }

            // The flag has to go before the next step, where restoreFiles() writes this file
            // again.
            tracks[2].setReadOnly (false);
            expectEquals (readBack (tracks[0]).isrc.get(), juce::String ("QZABC2400001"));
            expect (bytesOf (tracks[2]) == bigBytes, "the read-only file is as it was");
            const auto message = newestAlertMessage();
            // The three files end in three different ways: a.rin is written, b.rin gets no code
            // and c.rin gets one that cannot be saved. The message keeps the last two under
            // separate headings.
            expect (message.startsWith ("Codes were written to 1 of the 3 selected RIN files."), message);
            expect (message.contains ("no codes for:\n- b.rin\n"), message);
            expect (message.contains ("could not be added to:\n- c.rin\nAdd these codes manually"), message);
            closeAlerts();
        }

        beginTest ("\"found:\" writes the code after it; \"confirmed\" leaves the file byte-identical");
        restoreFiles();
        // "found:" is a prefix, so QZABC2400042 alone reaches the file. "confirmed" carries no
        // code to write, yet the file still counts as done, as the box for complete success shows.
        scriptCodes (ui,
                     200,
                     pair (tracks[0], "found:QZABC2400042") + "," + pair (tracks[1], "confirmed") + ","
                         + pair (tracks[2], "confirmed"));
        expect (generate (ui, "Codes have been generated"));
        expectEquals (readBack (tracks[0]).isrc.get(), juce::String ("QZABC2400042"));
        expect (filesUnchanged (1), "a confirmed code leaves the file as it was");

        beginTest ("a server error or no connection shows the problem with the service's text");
        restoreFiles();

        // The service's trouble says so when the service said nothing of it.
        for (const auto& trouble : { Reply::json (500, "{}"), Reply::text (503, "<html>Down</html>", "text/html") })
        {
            // Neither body holds a response_text, one being an empty object and the other HTML, so
            // the panel's own sentence about the service appears.
            ui.fixture.service.scriptNext (trouble, "POST");
            expect (generate (ui, "A problem occurred"), trouble.body);
            expectEquals (newestAlertMessage(), juce::String ("The service had a problem; try again later."));
        }

        // The status is a server error as before, but the body has a response_text, and that text
        // takes the place of the panel's own sentence.
        ui.fixture.service.scriptNext (Reply::json (503, R"({"response_code":503,"response_text":"Back at noon."})"),
                                       "POST");
        expect (generate (ui, "A problem occurred"));
        expectEquals (newestAlertMessage(), juce::String ("Back at noon."));

        ui.fixture.service.scriptNext (Reply::json (422, R"({"response_code":422,"response_text":"Title missing."})"),
                                       "POST");
        expect (generate (ui, "A problem occurred"));
        expectEquals (newestAlertMessage(), juce::String ("Title missing."));

        // With the connection dropped there is no status and no text to pass on, which leaves the
        // general advice to try again.
        ui.fixture.service.scriptNext (Reply::dropped(), "POST");
        expect (generate (ui, "A problem occurred"), "no connection: A3");
        expectEquals (newestAlertMessage(), juce::String ("Please try again later."));
        expect (filesUnchanged());
        closeAlerts();

        beginTest ("a request that gets no answer says why: sent elsewhere or too slow");
        {
            // Each scripted reply stands beside the full message it must lead to. The delayed
            // reply is a valid 200, so the message about time shows that the client gave up before
            // it arrived.
            const std::pair<Reply, juce::String> failures[] = {
                { Reply::redirect (302, "http://127.0.0.2:9/api/codes/grid"),
                  "The service sent the request to another address, which Ondara does not follow. Try again later, "
                  "or contact "
                      + brvn::ServiceSettings::supportEmail() + " if the issue persists." },
                { Reply::delayed (4000, Reply::json (200, "{}")),
                  "The service did not answer in time. Try again in a few minutes." },
            };

            for (auto& [reply, message] : failures)
            {
                ui.fixture.service.scriptNext (reply, "POST");
                expect (generate (ui, "A problem occurred"), message);
                expectEquals (newestAlertMessage(), message);
                closeAlerts();
            }

            expect (filesUnchanged());
        }
    }

    void testCollidingPaths (CodesWindow& ui)
    {
        beginTest ("two files whose paths hash alike are both sent, and each gets its own code");

        const auto folder = ui.fixture.folder.getChildFile ("collide");
        // The names differ but hash alike. In a hash that multiplies by 31, as
        // juce::String::hashCode does, "Aa" gives 65 * 31 + 97 = 2112 and "BB" gives 66 * 31 + 66
        // = 2112. The shared folder and the equal rest of the name keep the results equal.
        const juce::Array<juce::File> pair {
            writeCodeFile (folder, "Aa.rin", CodeTrack ("One", "Bo", "Low", "Bo", "1")),
            writeCodeFile (folder, "BB.rin", CodeTrack ("Two", "Bo", "Low", "Bo", "2"))
        };
        // Guards the premise of the test: if the keys no longer collided, the checks below would
        // pass without proving anything.
        expectEquals (key (pair[0]), key (pair[1]), "the paths collide");

        clearSelection (ui);
        select (ui, pair);
        tickCertifications (ui);
        expect (ui.panel().generateButton.isEnabled());
        expect (generate (ui, "Codes have been generated"));
        expectEquals (newestAlertMessage(),
                      juce::String ("The codes were generated and written to all 2 selected RIN files."));

        const auto map = at (lastBody (ui.fixture)["sequenced_resources"]["resource_groups"], 0);
        auto* members = map.getDynamicObject();
        // An object holds one value per name, so two members show that the second file was sent
        // under another key instead of replacing the first.
        expect (members != nullptr && members->getProperties().size() == 2, "both files are sent");
        // The file selected first keeps the plain key, and the second is the one that gets a
        // different key.
        expectEquals (map[juce::Identifier (key (pair[0]))]["title"].toString(), juce::String ("One"));

        const auto one = readBack (pair[0]), two = readBack (pair[1]);
        expect (brvn::IsrcValidator::isValid (one.isrc, false) && brvn::IsrcValidator::isValid (two.isrc, false));
        expect (one.isrc.get() != two.isrc.get(), "each file has its own ISRC");
        // The titles are joined in file order, so "OneTwo" also rules out one file's content
        // having been saved over the other.
        expectEquals (one.title.get() + two.title.get(), juce::String ("OneTwo"), "each file stays itself");
        closeAlerts();
        // The three album files are selected again because testPartialOutcomes sends its requests
        // with them.
        clearSelection (ui);
        select (ui, tracks);
    }

    void testPartialOutcomes (CodesWindow& ui)
    {
        beginTest ("partial outcomes: already existing codes are written silently, then the warning lines");

        restoreFiles();
        // The HTTP status is 409 while the body's response_code gives the outcome. 215 stands for
        // codes that already exist, so the code is written to the file, and a warning shows
        // instead of the success box.
        scriptCodes (ui, 409, pair (tracks[0], "found:QZABC2400077"), "\"response_code\":215,");
        expect (generate (ui, "Warning"));
        expectEquals (newestAlertMessage().trim(), ("- " + codeGenerationWarnings::alreadyExists).trim());
        expect (! hasBox ("Codes have been generated"));
        expectEquals (readBack (tracks[0]).isrc.get(), juce::String ("QZABC2400077"));

        restoreFiles();
        // Here the response_code is a text and not a number, and it is read all the same. 246 sets
        // the partial, existing and aborted outcomes together, so three lines are expected.
        scriptCodes (ui, 409, {}, "\"response_code\":\"246\",");
        expect (generate (ui, "Warning"));
        const auto message = newestAlertMessage();
        const auto p = message.indexOf (codeGenerationWarnings::partialFailure);
        const auto e = message.indexOf (codeGenerationWarnings::alreadyExists);
        const auto a = message.indexOf (codeGenerationWarnings::aborted);
        // indexOf gives -1 for a missing text. With the first position at 0 or more and each later
        // one greater, all three lines are present and in this order.
        expect (p >= 0 && e > p && a > e, message);

        // The code sent is well formed, but 217 is not an "already exists" outcome, so it must not
        // reach the file. The warning box still shows, with no line in it.
        scriptCodes (ui, 409, pair (tracks[0], "QZABC2400099"), "\"response_code\":217,");
        expect (generate (ui, "Warning"));
        expectEquals (newestAlertMessage().trim(), juce::String());
        expect (filesUnchanged(), "217 writes nothing");
        closeAlerts();

        beginTest ("the outcome values of the response codes 201 to 299");
        {
            // The letters stand for the four flags, N for noMessage, E for alreadyExists, P for
            // partialFailure and A for aborted. An empty text means that none is set.
            const std::pair<int, const char*> cases[] = {
                { 201, "A" }, { 205, "" },    { 213, "P" },   { 214, "PA" },  { 215, "E" },    { 218, "NA" },
                { 222, "E" }, { 229, "EPA" }, { 231, "NPA" }, { 233, "NEA" }, { 246, "NEPA" }, { 248, "NP" },
                { 255, "N" }, { 263, "NEP" }, { 270, "NE" },  { 299, "NEP" }
            };

            for (auto& [code, expected] : cases)
            {
                const auto outcomes = CodeGenerator::readOutcomes (code);
                juce::String found;
                // The letters are joined in the fixed order N, E, P, A, so an expected text has to
                // keep it: 246 sets all four flags and reads "NEPA".
                found << (outcomes.noMessage ? "N" : "") << (outcomes.alreadyExists ? "E" : "")
                      << (outcomes.partialFailure ? "P" : "") << (outcomes.aborted ? "A" : "");
                expectEquals (found, juce::String (expected), juce::String (code));
            }
        }
    }

    void testValidation (CodesWindow& ui)
    {
        beginTest ("each problem of a selection shows its line and keeps GENERATE disabled");

        restoreFiles();
        auto& panel = ui.panel();
        const auto& folder = ui.fixture.folder;

        struct Case
        {
            const char* name;
            std::vector<CodeTrack> files;
            juce::String line;
        };

        // Three tracks of one album that form a valid selection when their numbers follow on. They
        // are const, so with() leaves them as they are and each case differs from them in one
        // detail.
        const CodeTrack one ("One", "Bo", "Low", "Bo", "1"), two ("Two", "Bo", "Low", "Bo", "2"),
            three ("Three", "Bo", "Low", "Bo", "3");

        // Each case breaks one rule and names the status line it must bring. "out of sequence" has
        // tracks 1 and 3 without 2, and the invalid ISRC has a letter among its last five
        // characters, where the standard wants digits.
        const Case cases[] = {
            { "duplicate ISRC",
              { one.with (&CodeTrack::isrc, "QZABC2400005"), two.with (&CodeTrack::isrc, "QZABC2400005") },
              NoticeText::duplicateIsrc },
            { "existing GRid", { one, two.with (&CodeTrack::grid, "A12425G0000000001Z") }, NoticeText::existingGrid },
            { "out of sequence", { one, three }, NoticeText::nonSequentialTrackNumbers },
            { "duplicate track number",
              { one, two.with (&CodeTrack::trackNumber, "1") },
              NoticeText::duplicateTrackNumber },
            { "a missing track number",
              { one, two.with (&CodeTrack::trackNumber, "") },
              NoticeText::missingTrackDetails },
            { "mismatched album",
              { one, two.with (&CodeTrack::albumArtist, "Bo Band") },
              NoticeText::mismatchedAlbumInfo },
            { "invalid ISRC", { one.with (&CodeTrack::isrc, "QZABC24A0001"), two }, NoticeText::existingInvalidIsrc },
        };

        for (const auto& c : cases)
        {
            // The certifications are still ticked from the earlier tests, so a disabled GENERATE
            // below is due to the selection and not to a missing tick.
            clearSelection (ui);
            juce::Array<juce::File> files;

            // The folder carries the case's name, so t0.rin of one case is a different file from
            // t0.rin of the next.
            for (size_t i = 0; i < c.files.size(); ++i)
                files.add (
                    writeCodeFile (folder.getChildFile (c.name), "t" + juce::String ((int) i) + ".rin", c.files[i]));

            select (ui, files);
            // The line has to be among those shown, not the only one, since one problem may bring
            // further lines.
            expect (panel.statusComponent.getLineTexts().contains (c.line),
                    juce::String (c.name) + ": " + panel.statusComponent.getLineTexts().joinIntoString (" | "));
            expect (! panel.generateButton.isEnabled(), c.name);

            // The first file with the code keeps "Has ISRC" and the one after it is marked, so the
            // duplicate is reported on the later row.
            if (juce::String (c.name) == "duplicate ISRC")
                expectEquals (rowTexts (ui, "ISRC").joinIntoString (","), juce::String ("Has ISRC,Duplicate ISRC"));

            if (juce::String (c.name) == "existing GRid")
                saveWindowShot (ui.window, "ondara_codes_existing_grid");
        }

        beginTest ("files that all lack track numbers ask first; continuing makes an unsequenced release");
        {
            clearSelection (ui);
            const auto sub = folder.getChildFile ("unsequenced");
            const juce::Array<juce::File> files { writeCodeFile (sub, "x.rin", one.with (&CodeTrack::trackNumber, "")),
                                                  writeCodeFile (
                                                      sub, "y.rin", two.with (&CodeTrack::trackNumber, "")) };

            // The answer is arranged before the files are chosen, because the question opens while
            // the selection is being checked.
            answerBox ("Track Numbers Missing", "Go Back");
            select (ui, files);
            expectEquals (panel.statusComponent.getLineTexts().joinIntoString (" | "),
                          juce::StringArray { NoticeText::missingTrackDetails, NoticeText::noTrackNumbersSequenced }
                              .joinIntoString (" | "));
            expect (! panel.generateButton.isEnabled());

            // Escape and the window's close control go back too: neither is "Continue".
            for (auto goBack :
                 { std::function<void()> (
                       [] { pressKeyInBox ("Track Numbers Missing", juce::KeyPress (juce::KeyPress::escapeKey)); }),
                   std::function<void()> ([] { closeBoxWindow ("Track Numbers Missing"); }) })
            {
                clearSelection (ui);
                // Arranged ahead like the button answer: the key press or the closing of the
                // window must be waiting when select() makes the box appear.
                goBack();
                select (ui, files);
                expect (pumpUntil ([] { return ! hasBox ("Track Numbers Missing"); }, 3000));
                // Leaving the box without a choice must not turn the release into an unsequenced
                // one, so the flag and the two status lines are the same as after "Go Back".
                expect (panel.isSequencedRelease, "still a sequenced release");
                expectEquals (panel.statusComponent.getLineTexts().joinIntoString (" | "),
                              juce::StringArray { NoticeText::missingTrackDetails, NoticeText::noTrackNumbersSequenced }
                                  .joinIntoString (" | "));
                expect (! panel.generateButton.isEnabled());
            }

            clearSelection (ui);
            answerBox ("Track Numbers Missing", "Continue Without Track Numbers");
            select (ui, files);
            // Comparing the joined text fixes the order as well as the lines. The ready line now
            // stands among them, and GENERATE is enabled even though the last line is one that "Go
            // Back" shows too.
            expectEquals (panel.statusComponent.getLineTexts().joinIntoString (" | "),
                          juce::StringArray { NoticeText::noTrackNumbersUnsequenced,
                                              NoticeText::ready,
                                              NoticeText::noTrackNumbersSequenced }
                              .joinIntoString (" | "));
            expect (! panel.isSequencedRelease);
            expect (panel.generateButton.isEnabled(), "ready, and the certifications are still given");
            saveWindowShot (ui.window, "ondara_codes_unsequenced");

            // Earlier requests leave the journal, so lastBody() finds the one made here.
            ui.fixture.service.clearJournal();
            expect (generate (ui, "Codes have been generated"));
            const auto body = lastBody (ui.fixture);
            expectEquals (body["sequenced_release"].toString(), juce::String ("false"));
            // Both files travel together, so the array has one element although two files were
            // sent.
            expectEquals (body["unsequenced_resources"].size(), 1);
            closeAlerts();
        }

        beginTest ("a single file for a GRid asks whether the release has one track");
        {
            clearSelection (ui);
            // "Yes" accepts the file as the whole release, so the plain ready line follows without
            // any note about the count.
            answerBox ("Only one file selected", "Yes");
            select (ui, { writeCodeFile (folder.getChildFile ("single"), "s.rin", one) });
            expectEquals (panel.statusComponent.getLineTexts().joinIntoString (" | "), NoticeText::ready);

            clearSelection (ui);
            answerBox ("Only one file selected", "No");
            // Two chooser answers are needed here, so they are queued directly instead of through
            // select(): the first gives the file, and the second cancels the chooser that opens
            // after "No".
            ui.dialogs.answerNext ({ writeCodeFile (folder.getChildFile ("single"), "s.rin", one) });
            ui.dialogs.cancelNext();
            WindowInput::click (panel.fileSelector.selectRinsButton);
            expectEquals (ui.dialogs.requests.getLast().title,
                          juce::String ("Select all RIN files for the Album/EP/Single"));
            // The file chosen first is dropped as well, so the selection does not fall back to the
            // single file the user has just called incomplete.
            expectEquals (panel.selections.size(), 0, "cancelling the all-files chooser empties the selection");
            expect (! panel.generateButton.isEnabled());
        }
    }

    void testIsrcOnly (CodesWindow& ui)
    {
        beginTest ("an ISRC-only request sends the resource map itself, without sequence numbers");

        restoreFiles();
        auto& panel = ui.panel();
        // Selecting three files keeps the single-file question from opening, so the change of code
        // type is the one thing tested here.
        clearSelection (ui);
        select (ui, tracks);
        // Choosing the second type turns the first off and checks the same selection again, so the
        // ready line must still stand and GENERATE stay enabled.
        WindowInput::click (panel.typeSelector.secondButton, { 10, 10 });
        expect (panel.type == CodeGenerationTypeSelector::isrcOnly);
        expect (! panel.typeSelector.firstButton.getToggleState());
        expectEquals (panel.statusComponent.getLineTexts().joinIntoString (" | "), NoticeText::ready);
        expect (panel.generateButton.isEnabled());

        ui.fixture.service.clearJournal();
        expect (generate (ui, "Codes have been generated"));
        const auto body = lastBody (ui.fixture);
        expect (str (lastPost.path).endsWith ("codes/isrc/batch"));
        expect (! body.hasProperty ("sequenced_release"));
        // The file's key is looked up directly in the body: this kind of request has no release
        // fields and no resource groups around the map.
        const auto resource = body[juce::Identifier (key (tracks[0]))];
        expectEquals (resource["title"].toString(), juce::String ("Blue"));
        expect (! resource.hasProperty ("sequence_number"));
        expect (readBack (tracks[0]).isrc.get().startsWith ("QZ"));
        // The album's GRid must stay empty, as the restored file had none and this type of request
        // asks for ISRCs alone.
        expect (readBack (tracks[0]).albumRef.album.grid.get().isEmpty(), "no GRid for an ISRC-only request");
        closeAlerts();
    }

    void testReset (CodesWindow& ui)
    {
        beginTest ("leaving the page and coming back resets the panel; the view shown stays");

        auto& panel = ui.panel();
        WindowInput::click (ui.main.navigationBar->helpButton);
        // Coming back makes sense only once another page is current, so the test waits for the
        // change before it opens the code page again.
        pumpUntil ([&] { return ui.main.getCurrentPage() != ui.main.codes.get(); }, 3000);
        ui.showPage();

        expect (ui.page().viewport.getViewedComponent() == &panel, "the panel is still the view shown");
        expectEquals (panel.selections.size(), 0);
        expectEquals (panel.fileSelector.table.getNumRows(), 0);
        expect (panel.statusComponent.statusLines.isEmpty());
        expectEquals (panel.legalAgreement.getSelectionStatus(), 0);
        // testIsrcOnly left the second type chosen, so finding the first one on again shows that
        // the panel was reset.
        expect (panel.typeSelector.firstButton.getToggleState() && ! panel.typeSelector.secondButton.getToggleState());
        expect (panel.type == CodeGenerationTypeSelector::gridAndIsrc && panel.isSequencedRelease);
        expect (! panel.generateButton.isEnabled());
    }

    void testRefusedSession (CodesWindow& ui)
    {
        beginTest ("a refused session shows the panel's alert, then signs the user out");

        restoreFiles();
        auto& panel = ui.panel();
        select (ui, tracks);
        // The reset took the ticks away, so they are given again before GENERATE can be pressed.
        tickCertifications (ui);
        expect (panel.generateButton.isEnabled());

        // The session is closed on the service's side alone; the program still counts as signed in
        // and learns of it from the refused request.
        brvn::standin::accounts::closeSession (ui.fixture.service, brvn::standin::accounts::demoAccount().id);
        expect (generate (ui, "A problem occurred"));
        // Checked before any further waiting, since the alert must come first; the sign-out
        // follows within the five seconds allowed below.
        expect (! ui.main.loginContainer->isVisible(), "not yet signed out");
        expect (pumpUntil ([&] { return ui.main.loginContainer->isVisible(); }, 5000), "signed out after the alert");
        expect (filesUnchanged());
    }

    // The three album files used throughout, in track order.
    juce::Array<juce::File> tracks;
    // The first bytes of each file in tracks, at the same index; filled once in runTest before any
    // code is written.
    juce::Array<juce::MemoryBlock> originals;
    // The newest code request lastBody() has found; the tests read its path after the call.
    brvn::standin::RecordedRequest lastPost;
};

// Constructing the object adds it to JUCE's list of unit tests, under the category given in its
// constructor.
static CodeGeneratorTest codeGeneratorTest;
} // namespace ondara::testing
