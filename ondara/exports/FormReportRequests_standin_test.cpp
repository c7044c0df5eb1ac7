#include "ExportsTestSupport.h"
#include "ZipTestSupport.h"
#include "publishing/UploadTestSupport.h"
#include "unions/LastNumberEditor.h"

#include <StandInReports.h>

namespace ondara::testing
{
namespace
{
using brvn::standin::Reply;

// The sections are present but empty, as the tests look at the keys and at form_type, which is
// "sag", "regular" or "producer". The returned var shares ownership of the object, so nobody has
// to delete it.
juce::var formObject (const juce::String& kind)
{
    auto* form = new juce::DynamicObject();
    form->setProperty ("form_type", kind);
    form->setProperty ("recordings", "");
    form->setProperty ("session_times", "");
    form->setProperty ("professionals", juce::Array<juce::var>());
    return juce::var (form);
}

/** Answers the box of this title with the button once it opens, from inside its modal loop,
    and keeps its message in `seen`. */
void answerBoxKeepingMessage (const juce::String& title,
                              const juce::String& button,
                              std::shared_ptr<juce::String> seen,
                              int attemptsLeft = 800)
{
    // Each round looks once and then books the next, so 800 attempts at 10 ms give about eight
    // seconds; after that it gives up and `seen` stays empty. Everything is captured by value, so
    // the shared string outlives the caller if the box opens late.
    juce::Timer::callAfterDelay (10,
                                 [=]
                                 {
                                     for (auto* box : openAlerts())
                                     {
                                         // A progress window has another title and is passed over.
                                         // The description reads as the title, a full stop and the
                                         // message, so cutting after "Report generated. " leaves
                                         // the message alone.
                                         if (box->getName() == title)
                                         {
                                             *seen = box->getDescription().fromFirstOccurrenceOf (
                                                 title + ". ", false, false);
                                             // The message is taken before the click, because the
                                             // click closes the box and the pointer may not be
                                             // used after it; for the same reason the walk through
                                             // the boxes ends here.
                                             box->triggerButtonClick (button);
                                             return;
                                         }
                                     }

                                     if (attemptsLeft > 0)
                                         answerBoxKeepingMessage (title, button, seen, attemptsLeft - 1);
                                 });
}

/** Waits for a box other than a request's progress window; true when one opened. */
bool waitForBox()
{
    return pumpUntil (
        []
        {
            const auto titles = openAlertTitles();
            // While the progress window and the outcome's box are both open there are two titles,
            // and the wait goes on. Once it succeeds, the caller can read the title and the newest
            // message knowing that they belong to the same box.
            return titles.size() == 1 && ! titles[0].startsWith ("Generating");
        },
        8000);
}

// The whole file as the number editors write it, line ends included. The number is put in as it
// stands, so one with special characters has to be passed with its XML escapes already in place.
juce::String fileText (const juce::String& root, const juce::String& number)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<" + root + " contract_number=\"" + number + "\"/>\r\n";
}
} // namespace

/** The SAG-AFTRA and AFM exports from a finished form object through the exports page of a
    signed-in main window to the stand-in, with the job number and RPNo they leave behind. */
class FormReportRequestsTest final : public ExportsPageTest
{
public:
    FormReportRequestsTest() : ExportsPageTest ("Union form report requests", "exports") {}

    // The sections share the two number files and depend on their order: the first expects no job
    // number file yet, and the SAG-AFTRA one expects that no RPNo file has been written before the
    // AFM section runs.
    void runOnExportsPage (ShellTestFixture& fixture, ExportsWindow& ui) override
    {
        auto& service = fixture.service;
        auto& wizard = ui.wizard();

        auto& dialogs = ui.dialogs;
        const auto downloads = fixture.folder.getChildFile ("chosen");
        downloads.createDirectory();
        const auto dataFolder = fixture.folder.getChildFile ("Ondara");
        const auto jobFile = dataFolder.getChildFile ("jobno.brv");
        const auto rpnoFile = dataFolder.getChildFile ("rpno.brv");

        // These editors stand on no page; they are here to write real number files through the
        // callbacks below. The extra parentheses keep the two lines from being read as function
        // declarations.
        JobNumberEditor jobNumber ((juce::Value()));
        UnionContractIdentifierEditor rpno ((juce::Value()));
        // The wizard gets these as the step to run after an outcome, be it success or failure. A
        // cancelled folder prompt must not reach them.
        const auto rememberJob = [&] { jobNumber.rememberCurrentNumber(); };
        const auto rememberRpno = [&] { rpno.rememberCurrentNumber(); };
        // "Select report folder" answered with the folder, the success box closed, then the
        // form sent; waits until the number it remembers after the outcome is on disk.
        const auto sendForm = [&] (const std::function<void()>& send, const juce::File& numberFile)
        {
            dialogs.answerNext ({ downloads });
            answerBox ("Report generated", "Close", 800);
            send();
            // Existence alone ends the wait, so the number file must be absent before the call;
            // the AFM loop deletes it for this reason.
            return pumpUntil ([&] { return numberFile.existsAsFile(); }, 8000);
        };
        // The address is the one ScopedReportEnvironment puts in the environment before the window
        // is built.
        const juce::String unidentified (
            "An unidentified error occurred. Contact support at help@support.example if this issue persists.");

        beginTest ("\"Select report folder\" starts at Downloads; cancelling it sends and remembers nothing");
        {
            // A number is entered so that the missing file below proves the callback was not run,
            // rather than that it had nothing to write.
            jobNumber.numberField.component.setText ("JOB-1", false);
            service.clearJournal();
            dialogs.cancelNext();
            wizard.generateSagForm (formObject ("sag"), rememberJob);
            pumpFor (200);

            // An absolute count: signing in and reaching the exports page have opened no file
            // dialog before this one.
            expectEquals (dialogs.requests.size(), 1);
            expect (dialogs.requests[0].mode == brvn::FileDialogRequest::Mode::chooseFolder);
            expectEquals (dialogs.requests[0].title, juce::String ("Select report folder"));
            expect (dialogs.requests[0].initialLocation == juce::File (brvn::filepaths::userDownloads));
            expect (requestBodies (service).isEmpty());
            expect (! jobFile.exists());
            // The cancel ends the call before a worker thread is made, so no thread object is left
            // to wait for.
            expect (wizard.sagReportThread == nullptr);
        }

        beginTest ("SAG-AFTRA: type 21 with the form object, the report in the chosen folder, the job number kept");
        {
            // Quotes, angle brackets and an ampersand have to be escaped in the XML file, yet come
            // back unchanged in lastNumber.
            const juce::String number ("JOB-7 \"a\" <b> & c");
            jobNumber.numberField.component.setText (number, false);
            expect (sendForm ([&] { wizard.generateSagForm (formObject ("sag"), rememberJob); }, jobFile),
                    "the job number after the outcome");

            const auto bodies = requestBodies (service);
            expectEquals (bodies.size(), 1);
            // keysOf() keeps the order of the members, so this also requires the type to stand
            // before the form.
            expectEquals (keysOf (bodies[0]), juce::String ("report_requested,sag_form"));
            // The cast alone would accept the text "21" as well, since a var converts strings to
            // numbers; isInt() requires a JSON number.
            expect (bodies[0]["report_requested"].isInt() && (int) bodies[0]["report_requested"] == 21);
            expectEquals (keysOf (bodies[0]["sag_form"]), keysOf (formObject ("sag")));
            expect (downloads.getChildFile ("Report-21.pdf").existsAsFile());
            expectEquals (jobFile.loadFileAsString(),
                          fileText ("LastJobNumber", "JOB-7 &quot;a&quot; &lt;b&gt; &amp; c"));
            expectEquals (jobNumber.lastNumber, number);
            expect (jobNumber.addOneButton.isVisible());
            // The two kinds of number have a file each: a SAG-AFTRA export must leave the AFM one
            // alone.
            expect (! rpnoFile.exists());
        }

        beginTest ("AFM B4 and B9: the union form for the current type; the RPNo kept after success and failure");
        {
            for (const auto typeId : { 18, 19 })
            {
                // sendForm() waits for the file to exist, so the one left by type 18 would end the
                // wait for type 19 at once.
                rpnoFile.deleteFile();
                const auto number = "RP-" + juce::String (typeId);
                rpno.numberField.component.setText (number, false);
                // generateUnionForm() takes no type argument; the id sent is that of the wizard's
                // current report, which the type grid sets when a user chooses.
                wizard.report.type = rinReportTypes::getTypeWithID (typeId);
                service.clearJournal();
                expect (sendForm ([&] { wizard.generateUnionForm (formObject ("regular"), rememberRpno); }, rpnoFile));

                const auto bodies = requestBodies (service);
                expectEquals (bodies.size(), 1);
                expectEquals (keysOf (bodies[0]), juce::String ("report_requested,union_form"));
                expectEquals ((int) bodies[0]["report_requested"], typeId);
                expectEquals (bodies[0]["union_form"]["form_type"].toString(), juce::String ("regular"));
                expect (downloads.getChildFile ("Report-" + juce::String (typeId) + ".pdf").existsAsFile());
                expectEquals (rpnoFile.loadFileAsString(), fileText ("LastRPNO", number));
            }

            // With the file gone, its return can come from the failed request alone.
            rpnoFile.deleteFile();
            rpno.numberField.component.setText ("RP-FAIL", false);
            // A dropped connection gives no status and no body, and is reported as a missing
            // internet connection instead of the unidentified error that an empty reply gets.
            service.scriptNext (Reply::dropped(), "POST", reportRequestPath);
            dialogs.answerNext ({ downloads });
            wizard.generateUnionForm (formObject ("producer"), rememberRpno);
            expect (pumpUntil ([&] { return rpnoFile.existsAsFile(); }, 8000), "the RPNo after a failure");
            // The number can be on disk before the failure box is up, so the box needs a wait of
            // its own.
            waitForBox();
            expectEquals (openAlertTitles().joinIntoString ("|"), juce::String ("Could not generate report"));
            expectEquals (newestAlertMessage(),
                          juce::String ("No internet connection detected. Check the connection, and try again."));
            expectEquals (rpnoFile.loadFileAsString(), fileText ("LastRPNO", "RP-FAIL"));
            closeAlerts();
        }

        beginTest ("failures: a reply without a message names an unidentified error, also for a 400; an empty "
                   "number is not written");
        {
            // This text is not a number file, so any write would show. With the field empty, it
            // has to survive all four failures below.
            jobFile.replaceWithText ("kept");
            jobNumber.numberField.component.setText ({}, false);

            struct FailureCase
            {
                const char* what;
                Reply reply;
                juce::String expected;
            };
            // Just the last reply carries a message, which is shown as it came. The others fall
            // back to the unidentified error, and that includes a 200 whose body holds no link:
            // without one there is nothing to download.
            const FailureCase cases[] = {
                { "400 without a message", Reply::json (400, "{}"), unidentified },
                { "500 without JSON", Reply::text (500, "<html>down</html>"), unidentified },
                { "200 without a link", Reply::json (200, "{}"), unidentified },
                { "422 with a message",
                  Reply::json (422, R"({"message":"The sag form field is required."})"),
                  "The sag form field is required." },
            };

            for (auto& c : cases)
            {
                service.scriptNext (c.reply, "POST", reportRequestPath);
                dialogs.answerNext ({ downloads });
                wizard.generateSagForm (formObject ("sag"), rememberJob);
                expect (waitForBox(), c.what);
                expectEquals (newestAlertMessage(), c.expected, c.what);
                // Closed before the next pass, because waitForBox() would otherwise be satisfied
                // by this box and the old message would be compared with the next case.
                closeAlerts();
            }

            expectEquals (jobFile.loadFileAsString(), juce::String ("kept"));
        }

        beginTest ("the stand-in refuses a SAG-AFTRA request whose form is not an object");
        {
            service.clearJournal();
            dialogs.answerNext ({ downloads });
            wizard.generateSagForm (juce::var ("form"), rememberJob);
            expect (waitForBox());
            expectEquals (newestAlertMessage(), juce::String ("The sag form field is required."));
            closeAlerts();
        }

        beginTest ("a wizard that goes while its form report is under way ends the request at once; nothing of "
                   "it shows or stays");
        {
            // Counted before and after, so that a partly written download left behind by the
            // stopped request would show as one entry more.
            const auto before = downloads.findChildFiles (juce::File::findFilesAndDirectories, false).size();
            // A separate wizard outside the main window, so that it can be destroyed in the middle
            // of a request while the window's own stays whole.
            auto standalone = std::make_unique<ReportGeneratorWizard>();
            standalone->setSize (1000, 700);
            service.scriptNext (Reply::delayed (4000, Reply::json (200, "{}")), "POST", reportRequestPath);
            dialogs.answerNext ({ downloads });
            standalone->generateSagForm (formObject ("sag"), rememberJob);
            expect (pumpUntil (
                        [&] {
                            return standalone->sagReportThread != nullptr
                                   && standalone->sagReportThread->isThreadRunning();
                        },
                        3000),
                    "the request is on its way");
            // The worker is in its request, waiting for the delayed reply.
            pumpFor (300);

            // The reply is held back for 4000 ms, of which roughly 300 have gone by, so a
            // destructor that waited for it would need some 3700 ms and go well over the limit of
            // 2000.
            const auto started = juce::Time::getMillisecondCounter();
            standalone.reset();
            expect (juce::Time::getMillisecondCounter() - started < 2000, "the stop does not wait for the reply");
            // Gives callbacks that the worker queued before it stopped the time to run; none of
            // them may open a box for the wizard that has gone.
            pumpFor (300);
            expect (openAlertTitles().isEmpty(), openAlertTitles().joinIntoString ("|"));
            expectEquals (downloads.findChildFiles (juce::File::findFilesAndDirectories, false).size(), before);
        }
    }
};

// The constructor of a JUCE unit test enters it in the global list of tests, so a static object is
// all the registration it needs. The two tests below do the same.
static FormReportRequestsTest formReportRequestsTest;

//==============================================================================
/** The split-sheet agreement requests through the exports page of a signed-in main window to
    the stand-in's split-sheet function. */
class SplitSheetRequestsTest final : public ExportsPageTest
{
public:
    SplitSheetRequestsTest() : ExportsPageTest ("Split-sheet requests", "exports") {}

    void runOnExportsPage (ShellTestFixture& fixture, ExportsWindow& ui) override
    {
        auto& service = fixture.service;
        auto& wizard = ui.wizard();

        const auto file = writeRinFile (fixture.folder, "song.rin", { "Blue", "Ann", "Sky", "Ann", "1", "", "", {} });
        const auto rin = brvn::RinXmlDecoder::decodeFile (file).rin;
        // Taken from memory before the session file is overwritten; the names, the address and the
        // headers of the requests are compared with this user.
        const auto user = brvn::SessionManager::getActiveUser();
        // The session file names someone else: the request must identify the signed-in user.
        fixture.writeSession ("someone-else", "not-the-token");
        const std::string path ("/splitsheet/split-sheet-agreement-generator");
        // Keeps the last match of the whole journal, so the newest request wins, and a default
        // record comes back when there is none. It returns the request itself, since the headers
        // are checked here as well as the body.
        const auto lastRequest = [&]
        {
            brvn::standin::RecordedRequest last;

            for (auto& request : service.journal())
                if (request.path == path)
                    last = request;

            return last;
        };
        const juce::String failureTitle ("Could not generate report");

        beginTest ("standard and single-writer agreements: one line, the keys in order, the signed-in user");
        {
            // The wizard's type ids differ from the numbers sent: 101 goes out as 1 and 102 as 2.
            // The standard agreement names no lead writer and sends an empty string for it, the
            // single-writer one names "Bo Lee".
            for (const auto& [type, writer, requested] :
                 { std::tuple<int, juce::String, int> { 101, "", 1 }, { 102, "Bo Lee", 2 } })
            {
                service.clearJournal();
                // No folder answer is queued: the agreement goes to the songwriters for signature,
                // and no report is saved here.
                wizard.generateSplitSheet (type, rin, writer);
                expect (waitForBox());
                expectEquals (openAlertTitles().joinIntoString ("|"), juce::String ("Signature request created"));
                expectEquals (newestAlertMessage(),
                              juce::String ("The split sheet agreement was created and an e-signature request has "
                                            "been sent to the listed songwriters."));
                closeAlerts();

                const auto request = lastRequest();
                const auto text = str (request.body);
                // The form reports write their JSON over several lines; this body must hold no
                // line break at all.
                expect (! text.containsAnyOf ("\r\n"), "the body is one line");
                const auto body = brvn::json::parse (text);
                expectEquals (keysOf (body),
                              juce::String ("report_requested,requester_name,requester_email,lead_writer_name,rins"));
                expectEquals ((int) body["report_requested"], requested);
                expectEquals (body["requester_name"].toString(), user.firstName + " " + user.lastName);
                expectEquals (body["requester_email"].toString(), user.email);
                expectEquals (body["lead_writer_name"].toString(), writer);
                expectEquals (body["rins"].size(), 1);
                expectEquals (body["rins"][0]["title"].toString(), juce::String ("Blue"));
                // The id and the token travel as headers. They must be those of the signed-in
                // user, not "someone-else" and "not-the-token" from the session file.
                expectEquals (str (request.header ("quillon-user-id")), user.userId);
                expectEquals (str (request.header ("quillon-user-token")), user.token);
            }

            // Checked after both agreements, so the log has had the chance to record each request.
            expect (! fixture.logText().contains (user.token), "the log never holds the token");
        }

        beginTest ("failures: no connection, the reply's message, the support text; a redirect is not followed");
        {
            brvn::standin::CloudStandIn elsewhere;
            elsewhere.start();
            auto redirect = Reply::text (302, "");
            redirect.headers["Location"] = elsewhere.baseUrl() + path;
            // The text for a refusal without a message of its own. Form reports show the
            // unidentified-error text in that place instead.
            const juce::String generic (
                "The report could not be generated. Try again later, or contact help@support.example if the issue persists.");

            struct FailureCase
            {
                const char* what;
                Reply reply;
                juce::String expected;
            };
            // Only a message found in a JSON reply is shown as it came. The 422 with an HTML body
            // has none, and a redirect that is not followed counts as a failure, so both end in
            // the generic text.
            const FailureCase cases[] = {
                { "no connection",
                  Reply::dropped(),
                  "No internet connection detected. Check the connection, and try again." },
                { "422 with a message",
                  Reply::json (422, R"({"message":"The rins field is required."})"),
                  "The rins field is required." },
                { "422 without JSON", Reply::text (422, "<html/>"), generic },
                { "a redirect", redirect, generic },
            };

            for (auto& c : cases)
            {
                service.scriptNext (c.reply, "POST", path);
                wizard.generateSplitSheet (101, rin, {});
                expect (waitForBox(), c.what);
                expectEquals (openAlertTitles().joinIntoString ("|"), failureTitle, c.what);
                expectEquals (newestAlertMessage(), c.expected, c.what);
                closeAlerts();
            }

            expect (elsewhere.journal().empty(), "the redirect's target heard nothing");
        }

        beginTest ("a refused session shows nothing and signs out");
        {
            // This has to be the last section: it signs the user out, and the requests above need
            // a signed-in session.
            service.scriptNext (Reply::json (401, R"({"message":"Unauthenticated."})"), "POST", path);
            wizard.generateSplitSheet (101, rin, {});
            // The sign-in overlay coming back is the sign of the refused session; a failure box
            // beside it would be one message too many.
            expect (pumpUntil ([&] { return ui.main.loginContainer->isVisible(); }, 8000), "signed out");
            expect (! openAlertTitles().contains ("Could not generate report"), openAlertTitles().joinIntoString ("|"));
        }
    }
};

static SplitSheetRequestsTest splitSheetRequestsTest;

//==============================================================================
/** The social-media image requests through the exports page of a signed-in main window to the
    stand-in, with the results and archives they bring home. */
class SocialMediaImageRequestsTest final : public ExportsPageTest
{
public:
    SocialMediaImageRequestsTest() : ExportsPageTest ("Social-media image requests", "exports") {}

    void runOnExportsPage (ShellTestFixture& fixture, ExportsWindow& ui) override
    {
        auto& service = fixture.service;
        auto& wizard = ui.wizard();
        // generateSocialMediaImage() takes no type argument, so the current report's type is set
        // once for all the sections below.
        wizard.report.type = rinReportTypes::getTypeWithID (25);

        const auto folder = fixture.folder;
        const auto rinFile = writeRinFile (folder, "song.rin", { "Blue", "Ann", "Sky", "Ann", "1", "", "", {} });
        const auto out = folder.getChildFile ("images");
        // The pixels come from this image in memory. The cover files named below are never written
        // to disk; their names serve to choose the format and the mime type.
        juce::Image picture (juce::Image::RGB, 413, 413, true);
        picture.clear (picture.getBounds(), juce::Colours::orange);
        // The smallest reply that counts as a success. The link goes into the JSON unescaped, so
        // it must hold no quotes or backslashes.
        const auto linkTo = [] (const std::string& link)
        { return Reply::json (200, "{\"report_download_link\":\"" + link + "\"}"); };

        beginTest ("type 25: the four keys in order, the picture as PNG in Base64, the image downloaded; the log "
                   "keeps no Base64");
        {
            service.clearJournal();
            answerBox ("Report generated", "Close", 800);
            // The target folder is passed in, so no folder prompt has to be answered. It does not
            // exist yet at this point and has to be created for the download.
            wizard.generateSocialMediaImage (rinFile, folder.getChildFile ("cover.png"), picture, out);
            expect (pumpUntil ([&] { return out.getChildFile ("Report-25.png").existsAsFile(); }, 8000));
            // The image is on disk before its box has been answered; the next section must not
            // start with this box still open.
            pumpUntil ([] { return openAlerts().isEmpty(); }, 3000);

            const auto bodies = requestBodies (service);
            expectEquals (bodies.size(), 1);
            const auto body = bodies.getLast();
            expectEquals (keysOf (body),
                          juce::String ("report_requested,album_cover_image,album_cover_mime_type,rins"));
            expectEquals ((int) body["report_requested"], 25);
            expectEquals (body["album_cover_mime_type"].toString(), juce::String ("image/png"));
            expectEquals (body["rins"].size(), 1);
            expectEquals (body["rins"][0]["title"].toString(), juce::String ("Blue"));

            // The picture is taken back through Base64 and the PNG decoder, so the check is on the
            // image that arrives and not on the exact bytes an encoder writes.
            juce::MemoryOutputStream decoded;
            const auto base64 = body["album_cover_image"].toString();
            expect (juce::Base64::convertFromBase64 (decoded, base64));
            juce::MemoryInputStream in (decoded.getData(), decoded.getDataSize(), false);
            juce::PNGImageFormat png;
            expect (png.canUnderstand (in));
            // canUnderstand() has read the signature and moved the stream on; the decoder needs it
            // from the start.
            in.setPosition (0);
            const auto sent = png.decodeImage (in);
            expect (sent.getWidth() == 413 && sent.getHeight() == 413);
            // A stretch of 200 characters finds a picture that was logged in part as well as one
            // logged whole. The log has to give its length instead, as the next check requires.
            expect (! fixture.logText().contains (base64.substring (0, 200)), "the log holds no Base64");
            expect (fixture.logText().contains (juce::String (base64.length()) + " characters of Base64"));
        }

        beginTest ("the mime type follows the extension exactly, the writer ignores case");
        {
            // "cover.PNG" shows the two rules apart: its extension does not match ".png" exactly,
            // so the mime type stays empty, yet the picture is still written as PNG. Both
            // spellings of the JPEG extension give "image/jpeg".
            for (const auto& [imageName, mime, isPng] :
                 { std::tuple<const char*, const char*, bool> { "cover.PNG", "", true },
                   { "cover.jpeg", "image/jpeg", false },
                   { "cover.jpg", "image/jpeg", false } })
            {
                const auto json = brvn::json::parse (SocialMediaImageGeneratorThread::buildRequestJson (
                    25, folder.getChildFile (imageName), picture, rinFile));
                expectEquals (json["album_cover_mime_type"].toString(), juce::String (mime), imageName);
                juce::MemoryOutputStream decoded;
                juce::Base64::convertFromBase64 (decoded, json["album_cover_image"].toString());
                juce::MemoryInputStream in (decoded.getData(), decoded.getDataSize(), false);
                expect (isPng ? juce::PNGImageFormat().canUnderstand (in) : juce::JPEGImageFormat().canUnderstand (in),
                        imageName);
            }

            // Neither input can be used: no picture is written for ".tiff", and the RIN file does
            // not exist. A body is built all the same, with an empty image text and no value under
            // "rins".
            const auto unknown = brvn::json::parse (SocialMediaImageGeneratorThread::buildRequestJson (
                25, folder.getChildFile ("cover.tiff"), picture, folder.getChildFile ("missing.rin")));
            expectEquals (unknown["album_cover_image"].toString(), juce::String());
            expect (unknown["rins"].isVoid());
        }

        beginTest ("result names: the link's last segment decoded, without its query or folders");
        {
            // In the first link the query goes and "My%20Cover+Art.zip" is decoded, where "%20"
            // and "+" both become spaces. In the third, decoding "..%2F..%2Fevil.png" brings out
            // slashes, so the folders have to be cut off after decoding; "evil.png" is left, and
            // the result stays in the chosen folder.
            for (const auto& [link, fileName] :
                 { std::pair<const char*, const char*> { "https://x.example/a/My%20Cover+Art.zip?x=1",
                                                         "My Cover Art.zip" },
                   { "https://x.example/a/image.png", "image.png" },
                   { "https://x.example/a/..%2F..%2Fevil.png?q", "evil.png" } })
                expectEquals (SocialMediaImageGeneratorThread::fileNameForResultLink (link), juce::String (fileName));
        }

        beginTest ("an archive is unpacked beside itself and deleted; other names are kept as they came");
        {
            // One file at the top, a folder entry and a file inside that folder, so that both
            // levels are unpacked. The same bytes are used again below under another name.
            const auto archive =
                zipArchiveBytes ({ { "post.png", "picture bytes" }, { "story/", "" }, { "story/s.png", "story" } });
            // The stored name keeps its plus sign, which is a plain character in a link's path.
            // Only the name for the disk turns it into a space, hence "My Cover Art.zip" below.
            service.putFile ("social/My Cover+Art.zip", archive);
            service.scriptNext (
                linkTo (service.fileStoreRoot() + "/social/My%20Cover+Art.zip?x=1"), "POST", reportRequestPath);
            answerBox ("Report generated", "Close", 800);
            wizard.generateSocialMediaImage (rinFile, folder.getChildFile ("cover.png"), picture, out);
            // The folder takes the archive's name without ".zip" and lies beside it.
            const auto unpacked = out.getChildFile ("My Cover Art");
            // Unpacked on a thread of its own: done when the last entry is there and the archive gone.
            expect (pumpUntil (
                [&] {
                    return unpacked.getChildFile ("story/s.png").existsAsFile()
                           && ! out.getChildFile ("My Cover Art.zip").exists();
                },
                8000));
            pumpUntil ([] { return openAlerts().isEmpty(); }, 3000);
            expectEquals (unpacked.getChildFile ("post.png").loadFileAsString(), juce::String ("picture bytes"));
            expectEquals (unpacked.getChildFile ("story/s.png").loadFileAsString(), juce::String ("story"));
            expect (! out.getChildFile ("My Cover Art.zip").exists());
            // After unpacking, the thread's target is the folder and no longer the archive it
            // downloaded, which has been deleted.
            expect (wizard.socialMediaImageThread->targetFile == unpacked);

            // The extension is matched with its case: the same archive as "IMAGE.ZIP" is not
            // unpacked and stays as a plain download, with no folder "IMAGE" beside it.
            service.putFile ("social/IMAGE.ZIP", archive);
            service.scriptNext (linkTo (service.fileStoreRoot() + "/social/IMAGE.ZIP"), "POST", reportRequestPath);
            answerBox ("Report generated", "Close", 800);
            wizard.generateSocialMediaImage (rinFile, folder.getChildFile ("cover.png"), picture, out);
            expect (pumpUntil ([&] { return out.getChildFile ("IMAGE.ZIP").existsAsFile(); }, 8000));
            pumpUntil ([] { return openAlerts().isEmpty(); }, 3000);
            expect (! out.getChildFile ("IMAGE").exists());
        }

        beginTest ("an archive that would write outside is kept, nothing is unpacked, one box says so");
        {
            // This is where "../marker/x" would land: from "images/evil" the entry climbs to
            // "images" and goes down into "marker". The folder is made beforehand so that such a
            // write would not fail merely for want of it.
            const auto marker = out.getChildFile ("marker");
            marker.createDirectory();
            // The harmless entry comes first, so unpacking until the bad one is met would leave
            // "ok.png" behind. The missing folder "evil" below shows that the names are checked
            // before anything is kept.
            service.putFile ("social/evil.zip", zipArchiveBytes ({ { "ok.png", "fine" }, { "../marker/x", "bad" } }));
            service.scriptNext (linkTo (service.fileStoreRoot() + "/social/evil.zip"), "POST", reportRequestPath);
            const auto seen = std::make_shared<juce::String>();
            // answerBox() would close the box without keeping its text, which is what matters
            // here. The title is still that of a success, because the download itself worked.
            answerBoxKeepingMessage ("Report generated", "Close", seen);
            wizard.generateSocialMediaImage (rinFile, folder.getChildFile ("cover.png"), picture, out);
            expect (pumpUntil ([&] { return seen->isNotEmpty(); }, 8000));
            pumpUntil ([] { return openAlerts().isEmpty(); }, 3000);
            expect (seen->contains ("\"evil.zip\"") && seen->contains ("unpacked safely"), *seen);
            expect (out.getChildFile ("evil.zip").existsAsFile());
            expect (! out.getChildFile ("evil").exists());
            expect (marker.getNumberOfChildFiles (juce::File::findFilesAndDirectories) == 0);
            expect (fixture.logText().contains ("\"..\""), "the log names the reason");
        }

        beginTest ("a damaged archive is kept, nothing of it is unpacked, and the box names the damaged file");
        {
            const auto whole = zipArchiveBytes ({ { "post.png", "picture bytes" }, { "story/s.png", "story" } });
            // Flipping the lowest bit always gives a CRC other than the true one, while the names
            // and contents stay as they were. The archive can therefore still be opened and
            // listed, and the damage shows when the content of "story/s.png" is checked. The sound
            // "post.png" stands before it and must not be left behind either.
            const auto damaged = withListedField (
                whole, "story/s.png", ListedField::crc, listedField (whole, "story/s.png", ListedField::crc) ^ 1u);
            service.putFile ("social/Damaged Art.zip", damaged);
            service.scriptNext (
                linkTo (service.fileStoreRoot() + "/social/Damaged%20Art.zip"), "POST", reportRequestPath);
            // findChildFiles() lists hidden entries too unless told otherwise, so a temporary
            // folder left from the attempt would raise the count.
            const auto before = out.findChildFiles (juce::File::findFilesAndDirectories, false).size();
            const auto seen = std::make_shared<juce::String>();
            answerBoxKeepingMessage ("Report generated", "Close", seen);
            wizard.generateSocialMediaImage (rinFile, folder.getChildFile ("cover.png"), picture, out);
            expect (pumpUntil ([&] { return seen->isNotEmpty(); }, 8000));
            pumpUntil ([] { return openAlerts().isEmpty(); }, 3000);
            expectEquals (*seen,
                          juce::String ("The image was saved as the archive \"Damaged Art.zip\", but its file "
                                        "\"story/s.png\" is damaged, so nothing was unpacked. Generate the image "
                                        "again, or open the archive with care."));
            const auto kept = out.getChildFile ("Damaged Art.zip");
            // The size is compared with the bytes served, so a shortened copy would not pass as
            // the kept archive.
            expect (kept.existsAsFile() && kept.getSize() == (juce::int64) damaged.size(), "the archive is kept");
            expect (! out.getChildFile ("Damaged Art").exists());
            expectEquals (out.findChildFiles (juce::File::findFilesAndDirectories, false).size(),
                          before + 1,
                          "the archive and nothing else, not even a hidden folder");
            expect (fixture.logText().contains ("story/s.png"), "the log names the file");
        }

        beginTest ("failures: the reply's message, the generic text, and the stand-in's check of the picture");
        {
            // An image request without a message in its reply gets the generic text, as a split
            // sheet does, and not the unidentified error of the form reports.
            service.scriptNext (Reply::json (500, "{}"), "POST", reportRequestPath);
            wizard.generateSocialMediaImage (rinFile, folder.getChildFile ("cover.png"), picture, out);
            expect (waitForBox());
            expectEquals (newestAlertMessage(),
                          juce::String ("The report could not be generated. Try again later, or contact "
                                        "help@support.example if the issue persists."));
            closeAlerts();

            wizard.generateSocialMediaImage (rinFile, folder.getChildFile ("cover.gif"), picture, out);
            expect (waitForBox());
            expectEquals (newestAlertMessage(),
                          juce::String ("The album cover image must be a PNG or JPEG picture in Base64."));
            closeAlerts();
        }
    }
};

static SocialMediaImageRequestsTest socialMediaImageRequestsTest;
} // namespace ondara::testing
