#include "PublishingTestWindow.h"

#include <StandInUploads.h>

#if JUCE_LINUX
 #include <sys/inotify.h>
 #include <unistd.h>
#endif

namespace ondara::testing
{
namespace
{
using brvn::standin::Reply;

// Compares whole titles, case included, so a box whose title merely contains the text does not
// count. It serves as the condition of the waits after an upload and, negated, to show that a box
// stayed away.
bool hasBox (const juce::String& title) { return openAlertTitles().contains (title); }

/** The journal's upload requests only: other pages (a poller) may ask the service meanwhile. */
juce::StringArray uploadRequests (const brvn::standin::CloudStandIn& service)
{
    juce::StringArray lines;

    // The lines keep the journal's order, so comparing the joined result also checks the sequence
    // of the requests. No prefix here is the start of another, so a line is added at most once.
    for (auto& line : journalLines (service))
        for (auto* start : { "GET batch", "POST surge/recordings", "POST rin", "POST images", "POST log" })
            if (line.startsWith (start))
                lines.add (line);

    return lines;
}

/** Counts how often each file of a folder is opened, as the system reports it: every decoding
    of a file opens it, whoever does it (Linux only). */
class FileOpenCounter
{
public:
    explicit FileOpenCounter (const juce::File& folder)
    {
#if JUCE_LINUX
        // Non-blocking mode is what lets take() finish: with nothing queued, read() returns -1 at
        // once instead of waiting for the next event.
        fd = inotify_init1 (IN_NONBLOCK);

        if (fd >= 0 && inotify_add_watch (fd, folder.getFullPathName().toRawUTF8(), IN_OPEN) < 0)
        {
            // Without a watch the descriptor is of no use. Setting it back to -1 makes works()
            // report false and keeps the destructor from closing it a second time.
            close (fd);
            fd = -1;
        }
#endif
    }

    ~FileOpenCounter()
    {
#if JUCE_LINUX
        // Closing the inotify descriptor also removes its watch on the folder.
        if (fd >= 0)
            close (fd);
#endif
    }

    // On systems other than Linux the descriptor keeps its initial -1, so this is false there and
    // the caller skips the comparison instead of judging an empty map.
    bool works() const { return fd >= 0; }

    /** The openings since the last call, by file name. */
    std::map<juce::String, int> take()
    {
        // Reading consumes the queued events, so a call whose result is ignored acts as a reset.
        // testReadingOnce() uses that to forget the openings caused by its own rewriting of a
        // file.
        std::map<juce::String, int> counts;
#if JUCE_LINUX
        // The bytes are read in place as inotify_event, hence the alignment. A queue longer than
        // the buffer is fetched by further rounds of the loop below.
        alignas (inotify_event) char buffer[16384];

        // Ends on the first read that returns nothing or fails, which is how an emptied queue
        // shows in non-blocking mode. With no descriptor, read() is not called.
        for (ssize_t n; fd >= 0 && (n = ::read (fd, buffer, sizeof (buffer))) > 0;)
        {
            for (auto* p = buffer; p < buffer + n;)
            {
                const auto* event = reinterpret_cast<const inotify_event*> (p);

                // An event about the watched folder itself carries no name and has a length of 0;
                // it is not an opening of one of the files. The name is null-terminated, so its
                // padding does not get into the key.
                if (event->len > 0)
                    ++counts[juce::String::fromUTF8 (event->name)];

                // Events vary in size: len covers the name with its padding, so header plus len
                // leads exactly to the next header.
                p += sizeof (inotify_event) + event->len;
            }
        }
#endif
        return counts;
    }

private:
    // -1 stands for "no watch", both before the constructor has succeeded and on systems without
    // inotify.
    int fd = -1;
};

/** Repaints itself all the time and counts how often it was painted. */
struct PaintCounter : public juce::Component, private juce::Timer
{
    // The timer and the painting both run on the message thread, so the count stands still while
    // that thread is blocked. That makes it a probe for file reading that would hold up the
    // window.
    PaintCounter() { startTimer (15); }
    void paint (juce::Graphics&) override { ++paints; }
    // repaint() just marks the area as dirty and the drawing follows later from the message loop,
    // so several ticks may end in a single paint.
    void timerCallback() override { repaint(); }

    int paints = 0;
};
} // namespace

// Runs its scenarios as private steps of one runTest(), because they share a single window, one
// service and the page's contents. A failed expectation is recorded and the run goes on, which is
// why some steps guard an index or a size before using it.
class UploadContainerTest final : public juce::UnitTest
{
public:
    UploadContainerTest() : juce::UnitTest ("Upload wizard", "ondara") {}

    void runTest() override
    {
        // The instance is null unless a JUCE application object exists, as is the case in a plain
        // console runner.
        if (juce::JUCEApplicationBase::getInstance() != nullptr)
        {
            logMessage ("Skipped inside the running program: these tests build main windows of their own.");
            return;
        }

        beginTest ("\"Indie Upload\" shows the wizard to a signed-in user");
        // The window is built on the fixture and hands it out as ui.fixture, so the fixture is
        // declared first and thus destroyed last.
        ShellTestFixture fixture;
        SignedInWindow ui (fixture);
        expect (ui.signedIn, "signed in");
        expect (ui.shownByClick, "\"Indie Upload\" shows the wizard");

        const auto folder = fixture.folder;
        // Both files name the album "Sky" by "Ann" with the same date, and carry the tracks 1 and
        // 2. They therefore share one release row and raise no conflict over dates or track
        // numbers.
        const auto fileA =
            writeRinFile (folder, "a.rin", { "Blue", "Ann", "Sky", "Ann", "1", "", "2020-01-01", { "Bo Lee" } });
        const auto fileB =
            writeRinFile (folder, "b.rin", { "Green", "Ann", "Sky", "Ann", "2", "", "2020-01-01", { "Cy" } });
        const auto picture = writePicture (folder, "front.png", juce::Colours::orange, 64);
        const auto cover1 = writePicture (folder, "cover1.png", juce::Colours::teal, 64);
        const auto cover2 = writePicture (folder, "cover2.png", juce::Colours::purple, 64);
        // Taken before the wizard has seen the files and compared after the scripted upload, so a
        // change to the user's own files on the way would show.
        const auto beforeA = bytesOf (fileA), beforeB = bytesOf (fileB);

        // The order matters. This scenario brings its own twenty files and ends with a successful
        // upload, which leaves the page empty for the scripted upload; that one counts rows and
        // credits from zero. testFailures() then starts from the page it has reset, and
        // testRefusals() clears what the failures have kept.
        testReadingOnce (ui);
        testScriptedUpload (ui, fileA, fileB, picture, cover1, cover2);
        expect (bytesOf (fileA) == beforeA && bytesOf (fileB) == beforeB,
                "both RIN files are byte-identical to before");

        testFailures (ui, fileA, fileB, picture);
        testRefusals (ui, fileA, fileB);
        closeAlerts();
    }

private:
    /** Ticks the agreements, presses "UPLOAD" and confirms the method, as a user would. */
    void upload (SignedInWindow& ui, const char* method = "authorizing_agent", bool tickTerms = true)
    {
        auto& wizard = ui.wizard();

        // A click flips a toggle, so this relies on the agreements being off. Ticks left from an
        // earlier run would be cleared here and UPLOAD would stay disabled, failing the check
        // below. The clicks go near the left edge, at half the toggle's height.
        if (tickTerms)
            for (auto* toggle : { &wizard.termsComponent.agreeToTermsToggle,
                                  &wizard.termsComponent.thirdPartyUseToggle,
                                  &wizard.termsComponent.consentToggle })
                WindowInput::click (*toggle, { 10, toggle->getHeight() / 2 });

        expect (wizard.uploadActionButton.isEnabled(), "the three agreements enable UPLOAD");
        WindowInput::click (wizard.uploadActionButton);

        // A file changed since it was chosen is read again first.
        waitForFilesRead (ui.files());

        // The overlay stays hidden when the wizard refuses the upload before asking for the
        // method. The method then returns with the refusal's box showing, and the caller checks
        // that box.
        if (! wizard.verificationComponent.isVisible())
            return;

        auto& verification = wizard.verificationComponent;
        // A text other than "authorizing_agent" selects the second toggle; testRefusals() passes
        // "published_details" for its last case.
        auto& toggle = juce::String (method) == "authorizing_agent" ? verification.authorizingAgentToggle
                                                                    : verification.publishedDetailsToggle;
        WindowInput::click (toggle, { 12, 15 });
        // Confirming issues the upload command and hides the overlay. The upload then goes on
        // after this method has returned, so callers wait for its outcome with pumpUntil().
        WindowInput::click (verification.okButton);
    }

    void selectFiles (SignedInWindow& ui, juce::Array<juce::File> files)
    {
        // The answer has to be queued before the click, because the click is what opens the file
        // dialog that takes it.
        ui.dialogs.answerNext (files);
        WindowInput::click (ui.files().selectButton);
        // Callers look at the recording and release rows right after this, so it must not return
        // while the reader is still at work.
        expect (waitForFilesRead (ui.files()), "the files are read");
    }

    void testScriptedUpload (SignedInWindow& ui,
                             const juce::File& fileA,
                             const juce::File& fileB,
                             const juce::File& picture,
                             const juce::File& cover1,
                             const juce::File& cover2)
    {
        beginTest (
            "a user selects two RIN files of one album, adds pictures, a credit, notes and options, and uploads");

        auto& fixture = ui.fixture;
        auto& wizard = ui.wizard();
        auto& files = ui.files();

        // Relies on an empty page: the counts below are totals, not additions. Two recordings of
        // one album make two recording rows and one release row.
        selectFiles (ui, { fileA, fileB });
        expectEquals (files.recordingEntries.size(), 2);
        expectEquals (files.releaseEntries.size(), 1, "one album, one release row");
        expectEquals (ui.dialogs.requests.getLast().title, juce::String ("Select RIN Files..."));

        // A picture for the first recording, with a credit.
        ui.dialogs.answerNext ({ picture });
        // Both answers are prepared ahead of the click, which leads first to the file dialog and
        // then to the question about credits.
        answerBox ("Add Image Credits", "Add");
        WindowInput::click (files.recordingEntries[0]->attachImageButton.button);
        expect (pumpUntil ([&] { return wizard.attributionComponent.isVisible(); }, 3000), "the credit page opens");
        WindowInput::type (*wizard.attributionComponent.attributionEditor.editor, "Photo: Di");
        WindowInput::type (*wizard.attributionComponent.attributionLinkEditor.editor, "https://x.test/di");
        saveWindowShot (ui.window, "ondara_upload_credit");
        // The wizard has to take the texts before the page empties its editors on the same click;
        // the stored values compared below show that this order held.
        WindowInput::click (wizard.attributionComponent.okButton);
        expect (! wizard.attributionComponent.isVisible());
        expectEquals (wizard.imageAttributions.size(), 1);

        // A missing credit has already been recorded as a failure above; the guard keeps the run
        // from indexing an empty array.
        if (! wizard.imageAttributions.isEmpty())
        {
            expectEquals (wizard.imageAttributions[0].attribution, juce::String ("Photo: Di"));
            expectEquals (wizard.imageAttributions[0].attributionLink, juce::String ("https://x.test/di"));
        }

        // Two pictures for the release, without credit.
        ui.dialogs.answerNext ({ cover1, cover2 });
        answerBox ("Add Image Credits", "Skip");
        WindowInput::click (files.releaseEntries[0]->attachImageButton.button);
        // Waits for the question to close and for both pictures to arrive. The result is not
        // checked here, as the comparison of the count below reports a shortfall with its number.
        pumpUntil ([&] { return openAlerts().isEmpty() && files.releaseEntries[0]->images.size() == 2; }, 3000);
        // Lets queued messages run, so that the count below is the settled one.
        pumpFor (100);
        expectEquals (files.releaseEntries[0]->images.size(), 2);

        // Liner notes.
        WindowInput::click (files.releaseEntries[0]->addLinerNotesButton.button);
        expect (files.descriptionComponent.isVisible(), "the notes overlay opens");
        WindowInput::type (files.descriptionComponent.editor, "Recorded at dawn.");
        saveWindowShot (ui.window, "ondara_upload_notes");
        WindowInput::click (files.descriptionComponent.saveButton);
        expect (! files.descriptionComponent.isVisible());

        WindowInput::type (wizard.additionalEmailsComponent.emailEditor, " a@x.test, b@x.test");
        // The two options appear in the request as is_public "0" and is_locked "1". Locking needs
        // the authorizing agent as the method, which is what upload() chooses by default.
        WindowInput::click (wizard.optionsComponent.makePrivateOption.toggle);
        WindowInput::click (wizard.optionsComponent.lockEditingOption.toggle);

        // Scrolls to the top for the screenshot and gives the window 50 ms to draw itself there.
        ui.main.contentViewport->setViewPosition (0, 0);
        pumpFor (50);
        logMessage ("Screenshot of the upload page: "
                    + saveWindowShot (ui.window, "ondara_upload_page").getFullPathName());

        // Cleared after the page has been filled, so that the sequence compared below belongs to
        // this upload alone.
        fixture.service.clearJournal();
        upload (ui);
        expect (pumpUntil ([] { return hasBox ("Upload complete"); }, 15000), "Upload complete shows");
        expectEquals (newestAlertMessage(), juce::String ("The information was successfully uploaded"));
        logMessage ("Screenshot after the upload: "
                    + saveWindowShot (ui.window, "ondara_upload_complete").getFullPathName());

        const auto journal = fixture.service.journal();
        // One batch request comes first, then for each of the two files its recording, its RIN
        // file and one picture. The first picture is the recording's own; the second belongs to
        // the album, and a single one is expected although two covers were chosen.
        expectEquals (uploadRequests (fixture.service).joinIntoString (" | "),
                      juce::String ("GET batch/ | POST surge/recordings | POST rin | POST images | "
                                    "POST surge/recordings | POST rin | POST images"));

        // The details below address the journal by position, and unlike uploadRequests() the
        // journal itself is not filtered. A request from elsewhere would shift the positions, so
        // they are examined when it holds exactly the seven expected entries.
        if (journal.size() == 7)
        {
            // Counted from the end, because recordings uploaded earlier to the same service come
            // before these: of the two just published, the first is at size() - 2.
            const auto published = brvn::standin::uploads::recordings (fixture.service);
            const auto first = brvn::json::parse (str (published[published.size() - 2]));
            const auto post = brvn::json::parse (str (journal[1].body));

            expect (str (journal[1].header ("quillon-user-id")).isNotEmpty()
                        && str (journal[1].header ("quillon-user-token")).isNotEmpty(),
                    "identification headers");
            expect (str (journal[1].header ("quillon-batch-id")).getIntValue() > 0, "the batch id");
            // "verification" is a text that itself holds JSON, so it is parsed a second time after
            // the body. The emails below are packed in the same way, as an "emails" member inside
            // the text "emails".
            expectEquals (brvn::json::parse (post["verification"].toString())["authorizing_agent"].toString(),
                          juce::String ("1"));
            expectEquals (post["is_public"].toString(), juce::String ("0"));
            expectEquals (post["is_locked"].toString(), juce::String ("1"));
            expect (post["emails"].isString());
            expectEquals (brvn::json::parse (post["emails"].toString())["emails"].toString(),
                          juce::String ("a@x.test,b@x.test"));
            expectEquals (post["albums"][0]["notes"].toString(), juce::String ("Recorded at dawn."));
            expectEquals (post["user_id"].toString(), str (brvn::standin::accounts::demoAccount().id));
            // A new recording must not bring identifiers of its own; the service gives them, and
            // the next requests refer to them.
            expect (! post.hasProperty ("id") && ! post.hasProperty ("hashid"));

            // The later requests are tied to the recording by what the service stored for it: the
            // RIN file by "id", the picture by "hashid".
            expectEquals (str (journal[2].param ("recording")), first["id"].toString());
            expectEquals ((juce::int64) journal[2].part ("rin")->content.size(), fileA.getSize());
            expectEquals (partText (journal[3], "recording"), first["hashid"].toString());
            const auto pathHash = partText (journal[3], "path_hash");
            // Checks the form alone, 32 lowercase hexadecimal digits, since the value depends on
            // where the picture lies on this machine.
            expect (pathHash.length() == 32 && pathHash.containsOnly ("0123456789abcdef"), pathHash);
            expectEquals (str (journal[3].param ("attribution")), juce::String ("Photo: Di"));
            expectEquals (str (journal[3].param ("attribution_link")), juce::String ("https://x.test/di"));
            // The last picture hangs on the album instead of a recording: it carries an "album"
            // part holding the album_hashid that the service stored with the first recording.
            expect (journal[6].part ("album") != nullptr, "one album picture with \"album\"");
            expectEquals (partText (journal[6], "album"), first["album_hashid"].toString());
        }

        // The box is closed first; the checks below describe the page as the user finds it
        // afterwards.
        closeAlerts();
        expectEquals (files.recordingEntries.size(), 0, "the page is reset");
        expectEquals (wizard.additionalEmailsComponent.emailEditor.getText(), juce::String());
        expect (! wizard.optionsComponent.makePrivateOption.toggle.getToggleState());
        expect (! wizard.uploadActionButton.isEnabled());
        expectEquals (wizard.imageAttributions.size(), 1, "credits entered on the page stay");
        // The files' section of an empty wizard, the fixed sections with the button strip, and
        // the terms as tall as their agreements need at this width.
        expectEquals (wizard.getDesiredHeight(),
                      150 + 550 + wizard.termsComponent.getDesiredHeight (wizard.getWidth() - 100),
                      "an empty wizard");
    }

    void testFailures (SignedInWindow& ui, const juce::File& fileA, const juce::File& fileB, const juce::File& picture)
    {
        // The first block chooses two files and a picture. The later uploads in this method send
        // them again without choosing anything, which works because a failed upload keeps the
        // inputs.
        auto& fixture = ui.fixture;
        auto& wizard = ui.wizard();

        beginTest ("a refused recording shows the service's message; the inputs stay, the agreements go");
        {
            selectFiles (ui, { fileA, fileB });
            ui.dialogs.answerNext ({ picture });
            answerBox ("Add Image Credits", "Skip");
            WindowInput::click (ui.files().recordingEntries[0]->attachImageButton.button);
            pumpUntil ([&] { return openAlerts().isEmpty(); }, 3000);
            pumpFor (100);
            WindowInput::type (wizard.additionalEmailsComponent.emailEditor, "c@x.test");

            fixture.service.clearJournal();
            // The scripted reply takes the place of the service's normal one for the next POST to
            // this path. It must be set before the upload starts.
            fixture.service.scriptNext (
                Reply::json (422, R"({"message":"The title field is required."})"), "POST", "/api/surge/recordings");
            upload (ui);
            expect (pumpUntil ([] { return hasBox ("A problem has occurred"); }, 10000));
            expectEquals (newestAlertMessage(), juce::String ("The title field is required."));
            // The upload stops at the refused recording: neither its RIN file nor the second
            // recording follows.
            expectEquals (uploadRequests (fixture.service).joinIntoString (" | "),
                          juce::String ("GET batch/ | POST surge/recordings"));
            closeAlerts();

            expectEquals (ui.files().recordingEntries.size(), 2, "files kept");
            expectEquals (ui.files().recordingEntries[0]->images.size(), 1, "pictures kept");
            expectEquals (wizard.additionalEmailsComponent.emailEditor.getText(), juce::String ("c@x.test"));
            // The agreements have to be off again for the next upload() too, whose clicks flip
            // them on.
            expect (! wizard.termsComponent.agreeToTermsToggle.getToggleState()
                    && ! wizard.uploadActionButton.isEnabled());
        }

        beginTest ("a 500 offers to send the problem log: Send posts it, Don't Send shows the message");
        {
            fixture.service.clearJournal();
            fixture.service.scriptNext (
                Reply::json (500, R"({"message":"Server Error"})"), "POST", "/api/surge/recordings");
            // Unlike the 422 above, a 500 first brings up a question. Its answer is prepared
            // before the upload, because the box opens while the upload is under way.
            answerBox ("An unidentified problem occurred", "Send");
            upload (ui);
            expect (pumpUntil ([&] { return uploadRequests (fixture.service).contains ("POST log"); }, 10000),
                    "the log is posted");
            // Waits for the question to be gone, so that the check for a further box below looks
            // at the final state.
            pumpUntil ([] { return openAlerts().isEmpty(); }, 5000);
            brvn::standin::RecordedRequest log;

            // The loop keeps the last matching request. Without a match the record stays empty and
            // the count of its parts fails below.
            for (auto& request : fixture.service.journal())
                if (str (request.path).endsWith ("/log"))
                    log = request;

            expectEquals ((int) log.parts.size(), 1);
            const auto text = partText (log, "log");
            expect (text.contains ("API Request: POST") && text.contains ("\r\n"), "the program's log");
            // An empty token would be found in whatever text is searched and would fail this
            // check, so it passes only with a token present and absent from the log.
            expect (! text.contains (UserSession().getSessionToken()), "no token");
            expect (! text.contains (str (brvn::standin::accounts::demoAccount().password)), "no password");
            expect (! hasBox ("A problem has occurred"), "nothing more is shown");

            // The same failure with the other answer: declining leads to the service's own
            // message, and no log request may appear in the journal.
            fixture.service.clearJournal();
            fixture.service.scriptNext (
                Reply::json (500, R"({"message":"Server Error"})"), "POST", "/api/surge/recordings");
            answerBox ("An unidentified problem occurred", "Don't Send");
            upload (ui);
            expect (pumpUntil ([] { return hasBox ("A problem has occurred"); }, 10000));
            expectEquals (newestAlertMessage(), juce::String ("Server Error"));
            expect (! uploadRequests (fixture.service).contains ("POST log"));
            closeAlerts();
        }

        beginTest ("a dropped RIN post and a 401 are failures; the user stays signed in");
        {
            struct Case
            {
                Reply reply;
                const char* path;
                // The upload request expected to be the last one, which shows where the run
                // stopped.
                juce::String lastRequest;
                // Whether the question about sending the log is expected before the message. The
                // dropped connection brings it up, the 401 does not.
                bool offersLog;
            };

            for (auto& c : { Case { Reply::dropped(), "/api/rin", "POST rin", true },
                             Case { Reply::json (401, R"({"message":"Unauthenticated."})"),
                                    "/api/surge/recordings",
                                    "POST surge/recordings",
                                    false } })
            {
                fixture.service.clearJournal();
                fixture.service.scriptNext (c.reply, "POST", c.path);

                // A dropped connection is scripted twice because libcurl may repeat the request by
                // itself, and the repeat would then be answered normally. If it does not, the
                // spare reply stays scripted. The 401 case is not touched by it, as its run ends
                // before a RIN file is posted.
                if (c.reply.dropConnection)
                    fixture.service.scriptNext (c.reply, "POST", c.path);

                if (c.offersLog)
                    answerBox ("An unidentified problem occurred", "Don't Send");

                upload (ui);
                expect (pumpUntil ([] { return hasBox ("A problem has occurred"); }, 10000), c.lastRequest);
                expect (! hasBox ("Upload complete"));
                const auto lines = uploadRequests (fixture.service);
                // With no lines at all the index is -1, for which a StringArray returns an empty
                // string, so the comparison fails instead of reading out of bounds.
                expectEquals (lines[lines.size() - 1], c.lastRequest);
                closeAlerts();
                // Keeps the program running for 2.3 seconds before looking, so that a sign-out
                // which comes later than the box is still noticed.
                pumpFor (2300);
                expect (! ui.main.loginContainer->isVisible(), "still signed in");
            }
        }

        beginTest ("an upload that gets no answer says why: sent elsewhere or too slow, for the recording or its file");
        {
            const auto elsewhere = sentElsewhereMessage();
            const auto tooSlow = notInTimeMessage;
            // Two kinds of missing answer, a redirect to another host and a late reply, are each
            // tried on the recording and on its RIN file. The delay of 4000 ms has to be longer
            // than the program waits in this test; a shorter one would let the reply count as an
            // answer.
            const std::tuple<Reply, const char*, juce::String> cases[] = {
                { Reply::redirect (307, "http://127.0.0.2:9/api/surge/recordings"),
                  "/api/surge/recordings",
                  elsewhere },
                { Reply::delayed (4000, Reply::json (200, "{}")), "/api/surge/recordings", tooSlow },
                { Reply::redirect (307, "http://127.0.0.2:9/api/rin"), "/api/rin", elsewhere },
                { Reply::delayed (4000, Reply::json (200, "{}")), "/api/rin", tooSlow },
            };

            // Answers the offer to send the log, should it come, and remembers it did.
            struct LogOffer final : private juce::Timer
            {
                LogOffer() { startTimer (10); }
                ~LogOffer() override { stopTimer(); }

                void timerCallback() override
                {
                    // Should the question come up against expectation, it is answered as well as
                    // noted. The run then goes on to its final message, and the failed expectation
                    // names the cause instead of a wait that timed out.
                    for (auto* box : openAlerts())
                    {
                        if (box->getName() == "An unidentified problem occurred")
                        {
                            offered = true;
                            box->triggerButtonClick ("Don't Send");
                        }
                    }
                }

                bool offered = false;
            };

            for (auto& [reply, path, message] : cases)
            {
                // A dropped request may have left the spare reply scripted for libcurl's retry.
                fixture.service.clearScript();
                fixture.service.clearJournal();
                fixture.service.scriptNext (reply, "POST", path);
                const LogOffer offer;
                upload (ui);
                expect (pumpUntil ([] { return hasBox ("A problem has occurred"); }, 10000), path);
                expect (! offer.offered, "no log is offered for it");
                expectEquals (newestAlertMessage(), message, path);

                // The bindings refer to the array's own elements, so comparing addresses picks out
                // the second case. Comparing the texts would match the fourth case as well, which
                // expects the same message.
                if (&message == &std::get<2> (cases[1]))
                    logMessage ("Screenshot: "
                                + saveWindowShot (ui.window, "ondara_upload_too_slow").getFullPathName());
                closeAlerts();
                pumpFor (100);
            }
        }
    }

    void testRefusals (SignedInWindow& ui, const juce::File& fileA, const juce::File& fileB)
    {
        beginTest ("refusals before anything is sent: no file, an unreadable file, a nameless participant, dates, "
                   "tracks, the lock");

        auto& fixture = ui.fixture;
        auto& wizard = ui.wizard();
        const auto folder = fixture.folder;
        const auto broken = folder.getChildFile ("broken.rin");
        // The tag is never closed, so the text cannot be parsed as a document.
        broken.replaceWithText ("<RIN unfinished");

        // The second participant consists of a space and a tab. The case expects such a name to
        // count as missing, not just an empty one.
        const auto nameless =
            writeRinFile (folder, "nameless.rin", { "Three", "Ann", "", "", "", "", "", { "Bo", " \t" } });
        // The album titles differ in case alone, "blue" and "Blue", and the dates by a month. The
        // expected conflict therefore shows that albums are matched without regard to case.
        const auto blueA =
            writeRinFile (folder, "blue-a.rin", { "One", "Ann", "blue", "Ann", "1", "", "2020-01-01", {} });
        const auto blueB =
            writeRinFile (folder, "blue-b.rin", { "Two", "Ann", "Blue", "Ann", "2", "", "2020-02-01", {} });
        // "1" and "01" are different texts but the same number, and the expected message names
        // "Track #1" for the file that holds "01".
        const auto track1 =
            writeRinFile (folder, "t1.rin", { "First", "Ann", "Sky", "Ann", "1", "", "2020-01-01", {} });
        const auto track01 =
            writeRinFile (folder, "t01.rin", { "Second", "Ann", "Sky", "Ann", "01", "", "2020-01-01", {} });

        struct Case
        {
            juce::Array<juce::File> files;
            juce::String title;
            // Just a part of the message is compared, since the rest names things that may vary,
            // such as which spelling of an album is shown.
            juce::String messagePart;
            const char* method;
            bool lock;
        };

        const Case cases[] = {
            { {}, "No RIN files selected", "SELECT RINS", "authorizing_agent", false },
            { { fileA, broken }, "Some files could not be read", "broken.rin", "authorizing_agent", false },
            { { fileA, nameless },
              "Participant name missing",
              "without a name:\nnameless.rin\nOpen",
              "authorizing_agent",
              false },
            { { blueA, blueB },
              "Conflicting release dates found",
              "Conflicting release dates have been entered for: ",
              "authorizing_agent",
              false },
            { { track1, track01 }, "Conflicting track numbers found", "Second - Track #1", "authorizing_agent", false },
            { { fileA, fileB },
              "Editing cannot be locked",
              "Only authorized agents can lock an entry.",
              "published_details",
              true },
        };

        for (auto& c : cases)
        {
            // Removes the files of the previous case and, for the first case, those that
            // testFailures() has left; otherwise the refusal for an empty selection could not come
            // up. The agreements must be off as well, since upload() flips them.
            wizard.clear (true);
            fixture.service.clearJournal();

            if (! c.files.isEmpty())
                selectFiles (ui, c.files);

            // Locking alone is accepted, as the scripted upload shows; it is refused here in
            // combination with the method "published_details".
            if (c.lock)
                WindowInput::click (wizard.optionsComponent.lockEditingOption.toggle);

            upload (ui, c.method);
            expect (pumpUntil ([&] { return hasBox (c.title); }, 3000), c.title);
            expect (newestAlertMessage().contains (c.messagePart), newestAlertMessage());

            if (c.title == "Conflicting release dates found")
                expect (newestAlertMessage().contains ("Blue") || newestAlertMessage().contains ("blue"));

            if (c.title == "Participant name missing")
                logMessage ("Screenshot of a refusal: "
                            + saveWindowShot (ui.window, "ondara_upload_nameless").getFullPathName());

            if (c.title == "Conflicting track numbers found")
                logMessage ("Screenshot of a refusal: "
                            + saveWindowShot (ui.window, "ondara_upload_tracks").getFullPathName());

            closeAlerts();
            pumpFor (100);
            // The request for a batch is among those counted, so the refusal has to come before
            // even that one.
            expectEquals (uploadRequests (fixture.service).size(), 0, c.title + ": nothing was sent");
        }

        wizard.clear (true);
    }

    void testReadingOnce (SignedInWindow& ui)
    {
        beginTest ("20 files are read once, on a worker behind a progress window while the window repaints; "
                   "a file changed since is read again");

        // The openings are counted in two stretches, while choosing and while uploading, and
        // take() marks the border between them. In between, one file is rewritten to show that it
        // alone is read again.
        auto& fixture = ui.fixture;
        auto& wizard = ui.wizard();
        auto& files = ui.files();
        // A folder of its own keeps the watch to these twenty files; the others of the fixture
        // would be counted too if they shared it.
        const auto folder = fixture.folder.getChildFile ("twenty");
        folder.createDirectory();
        juce::Array<juce::File> chosen;

        // Twenty tracks of one album with one date and distinct numbers: one release row, and no
        // conflict that would stop the upload.
        for (int i = 1; i <= 20; ++i)
            chosen.add (writeRinFile (folder,
                                      "track" + juce::String (i) + ".rin",
                                      { "Song " + juce::String (i),
                                        "Ann",
                                        "Twenty",
                                        "Ann",
                                        juce::String (i),
                                        "",
                                        "2021-03-04",
                                        { "Player " + juce::String (i) } }));

        // Created after the files were written, as writing a file opens it too and would be
        // counted.
        FileOpenCounter opens (folder);

        // The reading waits in the middle until the test has seen the window repaint.
        juce::WaitableEvent reachedMiddle, goOn;
        // The reader calls this before it reads a file, and it blocks the reader's thread at index
        // 10. The test can thus look at the window at a known point in the reading. After ten
        // seconds the reader goes on by itself, so a failed check does not leave it hanging.
        files.reader.beforeEachFile = [&] (int file)
        {
            if (file == 10)
            {
                reachedMiddle.signal();
                goOn.wait (10000);
            }
        };

        PaintCounter counter;
        ui.main.addAndMakeVisible (counter);
        counter.setBounds (0, 0, 8, 8);

        wizard.clear (true);
        fixture.service.clearJournal();
        ui.dialogs.answerNext (chosen);
        WindowInput::click (files.selectButton);
        // wait (0) asks without blocking, so the message loop keeps running between the questions.
        // The click must have returned by now, which it could not if it read the files itself.
        expect (pumpUntil ([&] { return reachedMiddle.wait (0); }, 5000), "the reading has begun");
        const auto paintsBefore = counter.paints;
        pumpFor (300);
        // The 15 ms timer fits about twenty ticks into 300 ms; three paints are enough here, so
        // slow drawing does not fail the check.
        expect (counter.paints >= paintsBefore + 3, "the window repaints while the files are read");
        expect (hasBox ("Reading RIN Files..."), openAlertTitles().joinIntoString (", "));
        logMessage ("Screenshot of the reading: "
                    + saveWindowShot (ui.window, "ondara_upload_reading").getFullPathName());
        goOn.signal();
        expect (waitForFilesRead (files));
        // The callback refers to local variables of this method, so it must not outlive them. It
        // is removed once the reading is over.
        files.reader.beforeEachFile = nullptr;
        ui.main.removeChildComponent (&counter);
        expectEquals (files.recordingEntries.size(), 20);
        expectEquals (files.releaseEntries.size(), 1);

        // Ends the first stretch: the openings since the counter was created, which covers the
        // choosing of the files.
        const auto whenChosen = opens.take();

        // Changed in the editor after it was chosen: the upload sends what the file holds now.
        const auto changed = chosen.getLast();
        writeRinFile (
            folder, changed.getFileName(), { "Song 20 (fixed)", "Ann", "Twenty", "Ann", "20", "", "2021-03-04", {} });
        // Both writes may fall within the resolution of the file system's clock. Ten seconds ahead
        // gives the file a time that clearly differs from the one it had when it was chosen.
        changed.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (10));
        // Drops the openings caused by the rewriting above, which would otherwise be added to
        // those of the upload.
        opens.take();

        // A failed run would otherwise wait in its question box; answered only while this run lasts.
        struct FailureAnswer : private juce::Timer
        {
            FailureAnswer() { startTimer (20); }
            ~FailureAnswer() override { stopTimer(); }

            void timerCallback() override
            {
                for (auto* box : openAlerts())
                    if (box->getName() == "An unidentified problem occurred")
                        box->triggerButtonClick ("Don't Send");
            }
        };

        {
            const FailureAnswer answer;
            upload (ui);
            // Waits for either ending, so that a failed upload is reported at once instead of
            // after the full minute.
            expect (pumpUntil ([] { return hasBox ("Upload complete") || hasBox ("A problem has occurred"); }, 60000));
        }

        expect (hasBox ("Upload complete"),
                wizard.uploadThread.errorMessage + " / " + uploadRequests (fixture.service).joinIntoString (" | "));
        const auto whileUploading = opens.take();
        const auto posts = fixture.service.journal();
        juce::StringArray titles;

        // The titles are gathered in the order they were posted, so index 19 is the twentieth
        // file, the one changed after it was chosen.
        for (const auto& request : posts)
            if (str (request.path).endsWith ("surge/recordings"))
                titles.add (brvn::json::parse (str (request.body))["title"].toString());

        expectEquals (titles.size(), 20);
        expectEquals (titles[19], juce::String ("Song 20 (fixed)"));

        if (! opens.works())
        {
            logMessage ("Skipped counting the openings of files: no inotify on this system.");
        }
        else
        {
            // Gathers the files whose counts are off, with both numbers: a third track read once
            // and opened twice during the upload would appear as "track3.rin 1+2". The changed
            // file has to show 1+2 and the others 1+1.
            juce::StringArray wrong;

            for (const auto& file : chosen)
            {
                const auto fileName = file.getFileName();
                // A name missing from the map means the file was not opened, which counts as 0 and
                // is reported as wrong.
                const auto read = whenChosen.count (fileName) > 0 ? whenChosen.at (fileName) : 0;
                const auto sent = whileUploading.count (fileName) > 0 ? whileUploading.at (fileName) : 0;

                // Read once when chosen; then opened only to send its bytes, and the changed
                // file once more to be read again.
                if (read != 1 || sent != (file == changed ? 2 : 1))
                    wrong.add (fileName + " " + juce::String (read) + "+" + juce::String (sent));
            }

            expectEquals (wrong.joinIntoString (", "), juce::String(), "opened more often than read once and sent");
        }

        closeAlerts();
    }
};

// Constructing a juce::UnitTest adds it to JUCE's global list of tests, so this object is what
// makes the runner find the class.
static UploadContainerTest uploadContainerTest;
} // namespace ondara::testing
