/*
 * Drives the exports wizard with simulated clicks and keys against a local test service, then
 * checks the pages, the requests received, the message boxes and the files left on disk. The first
 * two suites work on a signed-in exports page; the last runs a request without a wizard, and
 * destroys wizards while their requests are under way. Tests within a suite run in order and build
 * on earlier ones, for instance on the documents already downloaded. Scripted replies override the
 * service's own answers, and helper objects answer or close modal boxes so that the run can go on.
 */
#include "ExportsTestSupport.h"
#include "ReportRequestThreads.h"
#include "publishing/UploadTestSupport.h"
#include "shell/AlertMessages.h"

#include <StandInReports.h>

namespace ondara::testing
{
namespace
{
using brvn::standin::Reply;

// Repeats the wizard's title, which is local to its own source file. The boxes are matched by
// title, so the two texts must stay the same.
const juce::String failureTitle ("Could not generate report");
const std::string reportPath ("/api/report-generator/request");

/** The names of the folder's files (hidden ones included), or of what is of the kind given,
    sorted, joined by "|". */
juce::String fileNamesIn (const juce::File& folder, int whatToFind = juce::File::findFiles)
{
    // The search is not recursive. An empty folder gives an empty string, and a result without "|"
    // is at most one name.
    juce::StringArray names;

    for (auto& file : folder.findChildFiles (whatToFind, false, "*"))
        names.add (file.getFileName());

    // Sorted with regard to case, so the order is fixed whatever the file system returns. A space
    // sorts before a full stop, which puts "Report-4 (1).pdf" ahead of "Report-4.pdf".
    names.sort (false);
    return names.joinIntoString ("|");
}

juce::String cell (ReportFileSelector& selector, int column, int row)
{
    // Cells are read by column heading, so a renamed heading fails the tests. column must be 0 to
    // 3.
    static const char* names[] = { "Selected RINs", "Artist Name", "Song Title", "Album/EP Name" };
    return selector.table.data.getCellData (names[column], row);
}
} // namespace

//==============================================================================
class ReportWizardPagesTest final : public ExportsPageTest
{
public:
    ReportWizardPagesTest() : ExportsPageTest ("Report wizard pages", "exports") {}

    void runOnExportsPage (ShellTestFixture& fixture, ExportsWindow& ui) override
    {
        const auto folder = fixture.folder;
        // The values are given by position: the title comes first, then the artist and the album.
        // The three complete files share artist and album, so they can be chosen together for a
        // release.
        const auto one = writeRinFile (folder, "one.rin", { "Blue", "Ann", "Sky", "Ann", "1", "", "", {} });
        const auto two = writeRinFile (folder, "two.rin", { "Green", "Ann", "Sky", "Ann", "2", "", "", {} });
        const auto three = writeRinFile (folder, "three.rin", { "Red", "Ann", "Sky", "Ann", "3", "", "", {} });
        // Title and album are both blank, which gives two complaints for one file.
        const auto noAlbum = writeRinFile (folder, "noalbum.rin", { "", "Ann", "", "", "4", "", "", {} });
        // Differs from the other albums only in the case of one letter, which is enough to count
        // as a second album.
        const auto otherAlbum = writeRinFile (folder, "other.rin", { "Grey", "Ann", "sky", "Ann", "5", "", "", {} });

        beginTest ("the type page: three sections, NEXT only after a choice, its layout and height");
        {
            expect (ui.signedIn && ui.shown, "the exports page is on display");
            auto& types = ui.types();
            expect (ui.wizard().getCurrentPage() == &types);
            // 11 and 13 buttons in the two lists plus the two split sheets make 26.
            expectEquals (types.getAllTypeButtons().size(), 26);
            expect (types.findButton (101) != nullptr && types.findButton (102) != nullptr, "split sheets offered");
            expect (! types.nextButton.isEnabled());
            expectEquals (ui.main.header->titleLabel.getText(), juce::String ("Exports"));
            expectEquals (ui.main.header->badgeLabel.getText(), juce::String ("Beta"));

            // Computed for the two lists only, so the next check shows what the third section
            // adds: 1585 - 1355 = 230.
            expectEquals (ReportTypeSelectionComponent::desiredHeightFor ({ 11, 13 }), 1355, "two lists alone");
            expectEquals (types.getDesiredHeight(), 1585, "with the split-sheet section");
            expectEquals (types.getHeight(), 1585, "the page is sized by it");
            // Button 5 starts 60 below the bottom of button 21 (615 + 60 = 675), and the split
            // sheets start 60 below button 26 (1295 + 60 = 1355). The two split sheets stand side
            // by side. The NEXT button is 40 high, and the page ends 50 below it: 1535 + 50 =
            // 1585.
            expectEquals (types.findButton (8)->getY(), 85);
            expectEquals (types.findButton (21)->getBottom(), 615);
            expectEquals (types.findButton (5)->getY(), 675);
            expectEquals (types.findButton (26)->getBottom(), 1295);
            expectEquals (types.findButton (101)->getY(), 1355);
            expectEquals (types.findButton (102)->getY(), 1355);
            expect (types.findButton (102)->getX() > types.findButton (101)->getX());
            expectEquals (types.nextButton.getY(), 1495);
            expectEquals (types.nextButton.getBottom(), 1535);
            saveWindowShot (ui.window, "exports-type-page");

            // The NEXT button is disabled, so the key must not get past it.
            ui.pressReturn (types);
            expect (ui.wizard().getCurrentPage() == &types, "Return before a choice does nothing");

            WindowInput::click (*types.findButton (11), { 12, 40 });
            expect (types.nextButton.isEnabled());
            expectEquals (ui.wizard().report.type.id, 11);
            // A second choice has to switch the first button off and replace the type in the
            // request.
            WindowInput::click (*types.findButton (9), { 12, 40 });
            expect (! types.findButton (11)->getToggleState() && types.findButton (9)->getToggleState());
            expectEquals (ui.wizard().report.type.id, 9);
            expect (ui.wizard().report.type.releaseReport);

            // Showing the page again gives the wizard a new parent, which resets it. The grid
            // loses its choice while report.type keeps 9.
            ui.showExportsAgain();
            expect (ui.wizard().getCurrentPage() == &types, "shown again: the grid");
            expect (! types.findButton (9)->getToggleState() && ! types.nextButton.isEnabled());
            expectEquals (ui.wizard().report.type.id, 9, "the request keeps its type");
            expectEquals (ui.main.header->titleLabel.getText(), juce::String ("Exports"));
            expect (ui.main.header->badgeLabel.isVisible() && ui.main.header->badgeLabel.getText() == "Beta");

            // Return on a focused type button would normally press that button. Here it has to go
            // on to the next page and leave the choice switched on.
            WindowInput::click (*types.findButton (4), { 12, 40 });
            ui.pressReturn (*types.findButton (4));
            expect (ui.wizard().getCurrentPage() == &ui.filePage(), "Return on a type button clicks NEXT");
            expect (types.findButton (4)->getToggleState(), "and does not toggle the button");
            expectEquals (ui.main.header->titleLabel.getText(), juce::String ("Mirola Lyric Sheet"));
            expect (ui.main.header->badgeLabel.getText() == "Beta");
        }

        beginTest ("file selection: the table, the checks and their box, and the folder row");
        {
            auto& page = ui.filePage();
            auto& selector = ui.selector();
            // No files have been chosen yet, so nothing could be sent.
            expect (! page.generateButton.isEnabled());

            ui.selectFiles ({ one });
            // Type 4 covers one recording, so the chooser must not allow several files.
            const auto& request = ui.dialogs.requests.getLast();
            expectEquals (request.title, juce::String ("Select RIN file..."));
            expect (! request.allowMultiple && request.filePatterns == "*.rin"
                    && request.initialLocation == juce::File());
            expectEquals (selector.table.getNumRows(), 1);
            // The table puts three spaces before the file name; the other columns show the plain
            // value.
            expectEquals (cell (selector, 0, 0), juce::String ("   one.rin"));
            expectEquals (cell (selector, 1, 0), juce::String ("Ann"));
            expectEquals (cell (selector, 2, 0), juce::String ("Blue"));
            expectEquals (cell (selector, 3, 0), juce::String ("Sky"));
            // The button is read after the message loop has had time to run. Later checks of it
            // pause in the same way.
            pumpFor (50);
            expect (page.generateButton.isEnabled());
            // The expected height is that for a table with one row.
            expectEquals (page.getDesiredHeight(), selector.table.table.getHeaderHeight() + 40 + 450);

            const auto downloads = folder.getChildFile ("downloads");
            downloads.createDirectory();
            ui.changeFolder (downloads);
            expectEquals (page.folderSelector.label.getText(),
                          "Report will be saved to: " + downloads.getFullPathName());
            expect (ui.dialogs.requests.getLast().mode == brvn::FileDialogRequest::Mode::chooseFolder
                    && ui.dialogs.requests.getLast().title == "Select folder where report should be saved...");
            // The answer is set before the click, because the chooser is answered while the click
            // is being handled.
            ui.dialogs.cancelNext();
            WindowInput::click (page.folderSelector.changeButton);
            expect (ui.wizard().downloadFolder == downloads, "a cancelled chooser keeps the folder");
            saveWindowShot (ui.window, "exports-file-page");

            // The two choosers differ on purpose here: cancelling the folder chooser keeps the
            // folder, while cancelling the file chooser empties the selection.
            ui.dialogs.cancelNext();
            WindowInput::click (selector.selectButton);
            pumpFor (50);
            expect (ui.wizard().report.files.isEmpty() && selector.table.getNumRows() == 0);
            expect (! page.generateButton.isEnabled(), "a cancelled chooser empties the selection");
        }

        beginTest ("release and single types: how many files are kept, and the check's box");
        {
            ui.showExportsAgain();
            // Type 9 passes through the look-up. With the administrator known to the service, it
            // leads to the file page instead of an invitation.
            reportsAdmin (ui, 7);
            ui.chooseType (9);
            passAdminPrompt (ui, "ada@label.example");
            expect (ui.wizard().getCurrentPage() == &ui.filePage());

            ui.selectFiles ({ one, two, three });
            expectEquals (ui.dialogs.requests.getLast().title, juce::String ("Select RIN files..."));
            // A release type takes several files, so the chooser must allow them.
            expect (ui.dialogs.requests.getLast().allowMultiple);
            expectEquals (ui.selector().table.getNumRows(), 3, "a release keeps all three");
            expectEquals (ui.wizard().report.files.size(), 3);

            {
                // Answers each box of this title with "OK" and collects its text. The inner scope
                // ends it before the selections that follow.
                BoxAnswerer box ("Cannot generate report", "OK");
                // Only the second file is incomplete, so the box must list two lines for it and
                // none for the first.
                ui.selectFiles ({ one, noAlbum });
                expect (pumpUntil ([&] { return box.messages.size() == 1; }, 3000));
                expectEquals (box.messages[0],
                              juce::String ("The following files contain incomplete information:\n\n"
                                            "noalbum.rin  -  Missing Song Title\n"
                                            "noalbum.rin  -  Missing Album/EP Name\n"
                                            "\nThe missing information must be added before generating a report."));
                // The file rule empties the request itself, not just the table, so a rejected
                // selection cannot reach the service.
                pumpFor (50);
                expect (ui.wizard().report.files.isEmpty(), "a rejected selection is not kept");
                expectEquals (ui.selector().table.getNumRows(), 0);
                expect (! ui.filePage().generateButton.isEnabled(), "and cannot be sent");

                // This selection breaks both rules, differing albums and missing values. The box
                // about the albums is the one to appear.
                ui.selectFiles ({ one, otherAlbum, noAlbum });
                expect (pumpUntil ([&] { return box.messages.size() == 2; }, 3000));
                expect (box.messages[1].startsWith ("Multiple album/EP names were found in the selected RIN files."));
                expect (box.messages[1].contains ("\"Write to all loaded RINS\""));
            }

            // The rejected selections left nothing behind, so three files are chosen anew.
            // Changing to type 4 then has to cut them to the first.
            ui.selectFiles ({ one, two, three });
            ui.showExportsAgain();
            ui.chooseType (4);
            expectEquals (ui.wizard().report.files.size(), 1, "a single-recording type keeps the first file");
            expect (ui.wizard().report.files[0] == one);
            expectEquals (ui.selector().table.getNumRows(), 1);
        }

        beginTest ("the administrator prompt: NEXT > after a plausible entry; the outline; Return");
        {
            ui.showExportsAgain();
            ui.chooseType (8);
            auto& prompt = *ui.wizard().adminEntryPrompt;
            expect (ui.wizard().getCurrentPage() == &prompt);
            expectEquals (ui.main.header->titleLabel.getText(), juce::String ("Mirola (Single)"));

            // Starts with a blank address, so each following step changes only the email field.
            ui.enterAdmin ("A", "", "L");
            expect (! prompt.actionButton.isEnabled());
            WindowInput::type (prompt.emailEditor, "ada@label");
            expect (! prompt.actionButton.isEnabled(), "no dot after the at-sign");
            // The second argument sends the change notification. Without it the entry check would
            // not see the emptied field.
            prompt.emailEditor.setText ({}, true);
            WindowInput::type (prompt.emailEditor, "ada @label.example");
            expect (prompt.actionButton.isEnabled(), "the entry check does not look for spaces");
            // Clicking another field takes the focus from the email field, and that is when its
            // outline is judged. The outline is stricter than the button: a space turns it red
            // although the button is enabled.
            WindowInput::click (prompt.nameEditor);
            expect (prompt.emailEditor.findColour (juce::TextEditor::outlineColourId) == juce::Colours::red,
                    "but the outline does");
            // A field left blank is not marked as wrong; it goes back to the grey outline.
            prompt.emailEditor.setText ({}, true);
            WindowInput::click (prompt.emailEditor);
            WindowInput::click (prompt.nameEditor);
            expect (prompt.emailEditor.findColour (juce::TextEditor::outlineColourId) == brvn::theme::darkGreyText);
            // The address is blank here as well, so the button has two reasons to be disabled.
            prompt.labelEditor.setText ({}, true);
            expect (! prompt.actionButton.isEnabled());

            ui.pressReturn (prompt.labelEditor);
            expect (ui.wizard().getCurrentPage() == &prompt, "Return with an incomplete entry does nothing");
            saveWindowShot (ui.window, "exports-admin-prompt");

            // The page is already on display, so its own navigation button has to bring back the
            // grid and the plain title.
            WindowInput::click (ui.main.navigationBar->exportsButton);
            expect (ui.wizard().getCurrentPage() == &ui.types(), "\"Exports\" chosen while on display: the grid");
            expectEquals (ui.main.header->titleLabel.getText(), juce::String ("Exports"));
        }

        beginTest ("the acknowledgement: \"I Understand\" follows the tick");
        {
            ui.showExportsAgain();
            ui.chooseType (13);
            auto& prompt = *ui.wizard().additionalEntryPrompt;
            expect (ui.wizard().getCurrentPage() == &prompt);
            expect (! prompt.actionButton.isEnabled());
            // Ticked, unticked and ticked again, to show that the button follows the toggle both
            // ways. It is left ticked for the picture and for the step to the file page.
            WindowInput::click (prompt.acknowledgeToggle, { 10, 12 });
            expect (prompt.actionButton.isEnabled());
            WindowInput::click (prompt.acknowledgeToggle, { 10, 12 });
            expect (! prompt.actionButton.isEnabled());
            WindowInput::click (prompt.acknowledgeToggle, { 10, 12 });
            saveWindowShot (ui.window, "exports-acknowledgement");
            WindowInput::click (prompt.actionButton);
            expect (ui.wizard().getCurrentPage() == &ui.filePage());

            // The reset has to take the button along with the tick. If only the toggle changed,
            // the prompt could be passed without a new acknowledgement.
            ui.showExportsAgain();
            expect (! prompt.acknowledgeToggle.getToggleState() && ! prompt.actionButton.isEnabled(),
                    "showing the page again unticks it");
        }

        // Leaves no box open for the suite that runs next.
        closeAlerts();
    }

    /** Makes the administrator known to the stand-in. */
    static void reportsAdmin (ExportsWindow& ui, int id)
    {
        brvn::standin::reports::addLabelAdmin (ui.fixture.service, "ada@label.example", id);
    }

    /** Enters the administrator and clicks NEXT >, waiting until the look-up has ended. */
    static void passAdminPromptWith (ExportsWindow& ui, const juce::String& email)
    {
        // Static, because the request suite uses it too. The label is the last field filled, so
        // Return there acts like the end of an entry.
        ui.enterAdmin ("Ada", email, "Blue Note");
        // Return in the last field clicks "NEXT >", as a user finishing the entry does.
        ui.pressReturn (ui.wizard().adminEntryPrompt->labelEditor);
        // The first wait lets the look-up's window open. Without it the next line could find no
        // window yet and end at once. The last wait gives the page change time to arrive.
        pumpFor (100);
        pumpUntil ([&] { return openAlerts().isEmpty(); }, 5000);
        pumpFor (50);
    }

    void passAdminPrompt (ExportsWindow& ui, const juce::String& email) { passAdminPromptWith (ui, email); }
};

static ReportWizardPagesTest reportWizardPagesTest;

//==============================================================================
class ReportRequestsTest final : public ExportsPageTest
{
public:
    ReportRequestsTest() : ExportsPageTest ("Report requests", "export_requests") {}

    void runOnExportsPage (ShellTestFixture& fixture, ExportsWindow& ui) override
    {
        auto& service = fixture.service;
        const auto folder = fixture.folder;
        // The last value, a list of contributors, is filled here and in the next suite, unlike in
        // the page tests.
        const auto one = writeRinFile (folder, "one.rin", { "Blue", "Ann", "Sky", "Ann", "1", "", "", { "Bo Lee" } });
        const auto downloads = folder.getChildFile ("downloads");
        downloads.createDirectory();

        beginTest ("an ordinary report: the request, the download under the link's name, the outcome");
        {
            expect (ui.signedIn && ui.shown);
            ui.chooseType (4);
            ui.selectFiles ({ one });
            ui.changeFolder (downloads);
            // From here on the journal holds only this report's traffic, which the check of the
            // document request below relies on.
            service.clearJournal();

            // Must exist before the request starts, or the success box would wait for a click that
            // does not come.
            BoxAnswerer success ("Report generated", "Close");
            ui.generate();
            expect (pumpUntil ([&] { return success.messages.size() == 1; }, 8000), "the success box");
            expectEquals (success.messages[0], juce::String ("The report was successfully generated."));

            const auto body = lastReportRequest (service);
            auto* object = body.getDynamicObject();
            expect (object != nullptr);

            // A failed expect is recorded but does not stop the test, so the null case has to be
            // kept out.
            if (object != nullptr)
            {
                const auto& members = object->getProperties();
                // Number, order and type of the members are all checked. A type without an
                // administrator sends the number 0, not an empty string and not a missing member.
                expectEquals (members.size(), 3);
                expectEquals (members.getName (0).toString(), juce::String ("report_requested"));
                expectEquals (members.getName (1).toString(), juce::String ("ar_admin_id"));
                expectEquals (members.getName (2).toString(), juce::String ("rins"));
                expect (body["report_requested"].isInt() && (int) body["report_requested"] == 4);
                expect (body["ar_admin_id"].isInt() && (int) body["ar_admin_id"] == 0);
                expectEquals (body["rins"].size(), 1);
                expectEquals (body["rins"][0]["title"].toString(), juce::String ("Blue"));
            }

            // The document takes its name from the link in the reply, not from the wizard.
            expectEquals (fileNamesIn (downloads), juce::String ("Report-4.pdf"));
            expect (downloads.getChildFile ("Report-4.pdf").loadFileAsString().contains ("Blue"));

            // The link can lead to another host, so the user's id and token must not go along with
            // the document request.
            for (auto& request : service.journal())
                if (str (request.path).startsWith ("/files/"))
                    expect (request.header ("quillon-user-id").empty() && request.header ("quillon-user-token").empty(),
                            "the document is fetched without identification");

            // The log has to mention the download and must not contain the account's password.
            expect (fixture.logText().contains ("Finished report download."));
            expect (! fixture.logText().contains (str (brvn::standin::accounts::demoAccount().password)));
        }

        beginTest ("a second document of that name gets a counter; the folder opener shows the folder");
        {
            // The folder opener of the test environment writes what it was given into this file.
            const auto& record = reportEnvironment->record;
            BoxAnswerer success ("Report generated", "Open containing folder");
            ui.generate();
            expect (pumpUntil ([&] { return success.messages.size() == 1; }, 8000));
            // The opener runs on its own after the click, so the test waits for its record to be
            // written.
            pumpUntil ([&] { return record.loadFileAsString().isNotEmpty(); }, 5000);

            // The existing document must not be overwritten, so the new one gets " (1)". These two
            // files are also the state that the failure tests below compare with.
            expectEquals (fileNamesIn (downloads), juce::String ("Report-4 (1).pdf|Report-4.pdf"));
            expectEquals (record.loadFileAsString(), downloads.getFullPathName() + "\n", "one argument: the folder");
        }

        beginTest ("failures show the failure box with their texts and leave no file");
        {
            // Links are built on the address of the test service's file store, so that the
            // downloads stay on this computer.
            const auto store = str (service.fileStoreRoot());
            const auto linkTo = [] (const juce::String& link)
            { return Reply::json (200, "{\"report_download_link\":\"" + link.toStdString() + "\"}"); };

            struct FailureCase
            {
                const char* what;
                Reply reply;
                juce::String expected;
            };
            const juce::String generic (
                "The report could not be generated. Try again later, or contact help@support.example if the issue persists.");
            // Each case fails at another point: no reply, a refusal with or without a readable
            // message, a reply without a link, and links that cannot be downloaded. Only the first
            // has status 0 and gets the connection text. Where the service or the thread supplies
            // a message it is shown, and the rest end in the general one.
            const FailureCase cases[] = {
                { "no connection",
                  Reply::dropped(),
                  "No internet connection detected. Check the connection, and try again." },
                { "400 with a message",
                  Reply::json (400, R"({"message":"The rins field is required."})"),
                  "The rins field is required." },
                { "500 without JSON", Reply::text (500, "<html>down</html>"), generic },
                { "200 without a link",
                  Reply::json (200, "{}"),
                  "An unidentified error occurred. Contact support at help@support.example if this issue persists." },
                { "a link that answers 404", linkTo (store + "/missing/Report.pdf"), generic },
                { "a truncated download", linkTo (store + "/broken/Report.pdf"), generic },
                { "a file link", linkTo ("file://" + one.getFullPathName()), generic },
                { "http away from this computer", linkTo ("http://192.0.2.7/Report.pdf"), generic },
            };

            for (auto& c : cases)
            {
                service.scriptNext (c.reply, "POST", reportPath);

                // This case needs two replies, the link and then the broken document. Its body has
                // 13 characters against the 4000 given, so the transfer ends early.
                if (juce::String (c.what) == "a truncated download")
                    service.scriptNext (
                        Reply::truncated (200, "%PDF-1.4 half", 4000), "GET", "/files/broken/Report.pdf");

                // Made anew for each case, so one message always means this case's box.
                BoxAnswerer failure (failureTitle, "Close");
                ui.generate();
                expect (pumpUntil ([&] { return failure.messages.size() == 1; }, 8000), c.what);
                expectEquals (failure.messages[0], c.expected, c.what);
                pumpFor (50);
                // The folder must hold exactly the two earlier reports. A partial download under
                // any name, hidden files included, would show up here.
                expectEquals (fileNamesIn (downloads), juce::String ("Report-4 (1).pdf|Report-4.pdf"), c.what);
                expect (ui.wizard().getCurrentPage() == &ui.filePage(), c.what);
            }
        }

        beginTest ("a document that is not whole, or no document of its kind, is not kept and says so");
        {
            const auto store = str (service.fileStoreRoot());
            // The text contains zero bytes, so its length of 29 is passed along. Without it the
            // string would end at the first of them.
            const std::string png ("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0", 29);
            // Each of these arrives as a complete reply with status 200, so only a look at the
            // content can reject it. The first is closed without a length, which means that the
            // transfer itself does not show the cut.
            const std::pair<const char*, Reply> documents[] = {
                { "a PDF whose end was cut off",
                  Reply::closedWithoutLength (200, "%PDF-1.4\nReport 4\nBlue - Ann\n", "application/pdf") },
                { "a picture's data", Reply::text (200, png, "application/pdf") },
                { "a portal's page",
                  Reply::text (200, "<!DOCTYPE html><html><body>Sign in</body></html>", "text/html") },
                { "an empty file", Reply::text (200, "", "application/pdf") },
            };

            for (const auto& [what, document] : documents)
            {
                service.scriptNext (
                    Reply::json (200,
                                 "{\"report_download_link\":\"" + (store + "/odd/Report.pdf").toStdString() + "\"}"),
                    "POST",
                    reportPath);
                service.scriptNext (document, "GET", "/files/odd/Report.pdf");

                BoxAnswerer failure (failureTitle, "Close");
                ui.generate();
                expect (pumpUntil ([&] { return failure.messages.size() == 1; }, 8000), what);
                // All four share one message, whatever was wrong with the content.
                expectEquals (failure.messages[0],
                              juce::String ("The downloaded file was damaged and was not kept. Try again."),
                              what);
                pumpFor (50);
                // The rejected document must be gone again from the folder, not merely reported.
                expectEquals (fileNamesIn (downloads), juce::String ("Report-4 (1).pdf|Report-4.pdf"), what);
            }

            // No web page under any name; a workbook or an archive that is one reads whole.
            const auto page = folder.getChildFile ("page");
            // The sample files have no extension, because the check is given the report's file
            // name separately. The same content can then be tried under several names.
            page.replaceWithText ("<html><body>Sign in</body></html>");
            const auto text = folder.getChildFile ("text");
            text.replaceWithText ("Report 7\nBlue - Ann\n");
            const auto cutArchive = folder.getChildFile ("cut");
            cutArchive.replaceWithText ("PK\x03\x04 cut off");

            // The name decides how the content is judged. A web page fails under all four names,
            // and a cut archive fails as a workbook, while plain text passes both as a workbook
            // and as text.
            for (const auto& [file, fileName, whole] :
                 { std::tuple<juce::File, const char*, bool> { page, "Report.xlsx", false },
                   { page, "Report.png", false },
                   { page, "Report.zip", false },
                   { page, "Report.txt", false },
                   { cutArchive, "Report.xlsx", false },
                   { text, "Report.xlsx", true },
                   { text, "Report.txt", true } })
                expect (ReportGenerationThread::isWholeDocument (file, fileName, false) == whole, fileName);

            // With the last argument true even the cut archive passes. What is wrong with it is
            // left to the unpacking.
            expect (ReportGenerationThread::isWholeDocument (cutArchive, "Report.zip", true), "kept to be unpacked");
        }

        beginTest ("a missing download folder is made; one that cannot be made stops the request first");
        {
            // Two levels are missing, so the parent has to be made too.
            const auto made = folder.getChildFile ("new").getChildFile ("reports");
            ui.changeFolder (made);
            BoxAnswerer success ("Report generated", "Close");
            ui.generate();
            expect (pumpUntil ([&] { return success.messages.size() == 1; }, 8000));
            expect (pumpUntil ([&] { return fileNamesIn (made).isNotEmpty(); }, 3000));
            // No separator in a list that is not empty means exactly one file, with nothing
            // partial beside it.
            expect (! fileNamesIn (made).contains ("|"), fileNamesIn (made));

            // A plain file stands where the parent folder would have to be, so the folder cannot
            // be created on any platform.
            const auto blocker = folder.getChildFile ("blocker");
            blocker.replaceWithText ("a file, not a folder");
            ui.changeFolder (blocker.getChildFile ("reports"));
            // The count is compared before and after, because the journal still holds the earlier
            // requests.
            const auto before = countRequests (service, reportPath);
            BoxAnswerer failure (failureTitle, "Close");
            ui.generate();
            expect (pumpUntil ([&] { return failure.messages.size() == 1; }, 3000));
            expect (failure.messages[0].contains (blocker.getChildFile ("reports").getFullPathName()));
            expectEquals (countRequests (service, reportPath), before, "nothing was sent");
            // The tests that follow store their reports here again.
            ui.changeFolder (downloads);
        }

        beginTest ("a second report while the first one's download runs: only the second outcome shows");
        {
            const auto store = str (service.fileStoreRoot());
            service.putFile ("slow/Slow.pdf", "slow document");
            // The first POST gets a link to the slow document. The second POST has no script left
            // and gets the service's own answer.
            service.scriptNext (
                Reply::json (200, "{\"report_download_link\":\"" + (store + "/slow/Slow.pdf").toStdString() + "\"}"),
                "POST",
                reportPath);
            service.scriptNext (Reply::delayed (1500, Reply::text (200, "slow document", "application/pdf")),
                                "GET",
                                "/files/slow/Slow.pdf");

            BoxAnswerer success ("Report generated", "Close");
            BoxAnswerer failure (failureTitle, "Close");
            ui.generate();
            // Waits until the document request has arrived and the first report's window has
            // closed. The next start then meets a download that is really running.
            expect (pumpUntil (
                        [&] { return countRequests (service, "/files/slow/Slow.pdf") == 1 && openAlerts().isEmpty(); },
                        5000),
                    "the first download runs without a window");
            // Replaces the thread in the slot, which breaks off the first download.
            ui.generate();
            expect (pumpUntil ([&] { return success.messages.size() == 1; }, 8000));
            // Longer than the 1500 ms the first document is held back. If the old request were
            // still alive, its box would have appeared by now.
            pumpFor (2500);
            expectEquals (success.messages.size(), 1, "the first outcome is never shown");
            expect (failure.messages.isEmpty());
            expect (! downloads.getChildFile ("Slow.pdf").exists(), "the stopped download left nothing");
        }

        beginTest ("label reports: the look-up, its id in the request, the invitation, and other types after it");
        {
            // The id has to come back from the look-up and then go out with the report, so it
            // differs from the 7 used in the page tests.
            brvn::standin::reports::addLabelAdmin (service, "ada@label.example", 42);
            ui.showExportsAgain();
            ui.chooseType (8);
            ReportWizardPagesTest::passAdminPromptWith (ui, "ada@label.example");
            expect (ui.wizard().getCurrentPage() == &ui.filePage(), "a known administrator: the file selection");
            expectEquals (ui.wizard().report.arAdminId, juce::String ("42"));

            // Run on the spot, so that the list can be const. The journal may hold several
            // look-ups; only the last one is examined.
            const auto lookups = [&]
            {
                std::vector<brvn::standin::RecordedRequest> found;

                for (auto& request : service.journal())
                    if (request.path == "/api/label-admin/lookup")
                        found.push_back (request);

                return found;
            }();
            expect (! lookups.empty());

            if (! lookups.empty())
            {
                // Exactly the three fields of the prompt are sent.
                expectEquals ((int) lookups.back().parts.size(), 3);

                for (auto& [part, value] : { std::pair<const char*, const char*> { "name", "Ada" },
                                             { "email", "ada@label.example" },
                                             { "label", "Blue Note" } })
                    expectEquals (partText (lookups.back(), part), juce::String (value), part);
            }

            ui.selectFiles ({ one });
            BoxAnswerer success ("Report generated", "Close");
            ui.generate();
            expect (pumpUntil ([&] { return success.messages.size() == 1; }, 8000));
            expectEquals ((int) lastReportRequest (service)["ar_admin_id"], 42);

            ui.showExportsAgain();
            // The wizard still holds id 42 and the chosen file. The file may be used again, but
            // the id must not go out for a type that is no label report.
            ui.chooseType (4);
            ui.generate();
            expect (pumpUntil ([&] { return success.messages.size() == 2; }, 8000));
            expectEquals ((int) lastReportRequest (service)["ar_admin_id"], 0, "other types name no administrator");

            // In the first case the service itself does not know the address, so nothing is
            // scripted. In the second the connection is dropped. Both must lead to one invitation.
            for (auto* what : { "404", "no connection" })
            {
                const auto invitationsBefore = brvn::standin::reports::invitations (service).size();

                if (juce::String (what) == "no connection")
                    service.scriptNext (Reply::dropped(), "POST", "/api/label-admin/lookup");

                ui.showExportsAgain();
                ui.chooseType (8);
                ReportWizardPagesTest::passAdminPromptWith (ui, "bob@label.example");
                expect (ui.wizard().getCurrentPage() == ui.wizard().adminNotFoundPrompt.get(), what);
                // The id of the administrator found earlier must not survive a look-up that finds
                // nobody.
                expect (ui.wizard().report.arAdminId.isEmpty(), what);
                // The page changes before the invitation has been sent, so its arrival is waited
                // for separately.
                expect (pumpUntil (
                            [&]
                            { return brvn::standin::reports::invitations (service).size() == invitationsBefore + 1; },
                            5000),
                        what);
                const auto invitation = brvn::json::parse (str (brvn::standin::reports::invitations (service).back()));
                expectEquals (invitation["name"].toString() + "|" + invitation["email"].toString() + "|"
                                  + invitation["label"].toString(),
                              juce::String ("Ada|bob@label.example|Blue Note"),
                              what);
            }

            // A look-up that failed is no answer that the administrator has not signed up.
            const auto redirected = Reply::redirect (302, "http://192.0.2.1/elsewhere");
            // None of these is the service's word that it does not know the person. The 404 is a
            // web page rather than a readable answer, so it must not count as one either.
            const std::pair<const char*, Reply> failures[] = {
                { "503", Reply::json (503, R"({"message":"Down for maintenance."})") },
                { "a portal's 404 page", Reply::text (404, "<html><body>Not here</body></html>", "text/html") },
                { "cut off", Reply::truncated (200, R"({"admin": {"id": 4)", 400, "application/json") },
                { "redirected", redirected },
            };

            for (const auto& [what, reply] : failures)
            {
                const auto invitationsBefore = brvn::standin::reports::invitations (service).size();
                service.scriptNext (reply, "POST", "/api/label-admin/lookup");
                BoxAnswerer failure (failureTitle, "Close");
                ui.showExportsAgain();
                ui.chooseType (8);
                ReportWizardPagesTest::passAdminPromptWith (ui, "bob@label.example");
                expect (pumpUntil ([&] { return failure.messages.size() == 1; }, 8000), what);
                // The entry stays on display, so it can be sent again.
                expect (ui.wizard().getCurrentPage() == ui.wizard().adminEntryPrompt.get(), what);
                // Gives an invitation sent by mistake time to arrive before the count is compared.
                pumpFor (300);
                expectEquals (brvn::standin::reports::invitations (service).size(), invitationsBefore, what);

                // Only this reply carries a message that can be read; the others get a text made
                // from the outcome.
                if (juce::String (what) == "503")
                    expectEquals (failure.messages[0], juce::String ("Down for maintenance."));
            }

            ui.showExportsAgain();
            ui.chooseType (8);
            // No script is left, so this is a plain unknown address once more. It brings up the
            // prompt whose text and button are checked next.
            ReportWizardPagesTest::passAdminPromptWith (ui, "bob@label.example");
            expect (ui.wizard().getCurrentPage() == ui.wizard().adminNotFoundPrompt.get());

            expectEquals (ui.wizard().adminNotFoundPrompt->title,
                          juce::String ("The A&R Admin you entered has not yet signed up with Mirola."));
            saveWindowShot (ui.window, "exports-admin-not-found");
            WindowInput::click (ui.wizard().adminNotFoundPrompt->actionButton);
            expect (ui.wizard().getCurrentPage() == &ui.filePage());
        }

        beginTest ("a refused session: the look-up shows nothing, the report shows its failure; both sign out");
        {
            BoxAnswerer loggedOut ("You have been logged out.", "OK");
            // Ends the session on the service's side only. The program still believes itself
            // signed in until its next request is refused.
            brvn::standin::accounts::closeSession (service, brvn::standin::accounts::demoAccount().id);
            ui.showExportsAgain();
            ui.chooseType (8);
            BoxAnswerer failure (failureTitle, "Close");
            ReportWizardPagesTest::passAdminPromptWith (ui, "ada@label.example");
            // Nothing about the look-up is shown, since the sign-out box already tells the user
            // what happened.
            expect (ui.wizard().getCurrentPage() == ui.wizard().adminEntryPrompt.get(), "the look-up stays");
            expect (failure.messages.isEmpty());
            expect (pumpUntil ([&] { return ui.main.loginContainer->isVisible(); }, 5000), "signed out");
            expect (pumpUntil ([&] { return loggedOut.messages.size() == 1; }, 5000), "and told so");

            // The second half needs a valid session to start from. Boxes left over from the
            // sign-out would get in the way of the clicks.
            expect (ui.signIn());
            ui.waitForNoBoxes();
            ui.showExportsAgain();
            ui.chooseType (4);
            // The sign-out forgot the files chosen before it.
            expect (! ui.filePage().generateButton.isEnabled(), "no files after the sign-out");
            // The sign-out went through userChanged, which emptied the request, so the file has to
            // be chosen again.
            ui.selectFiles ({ one });
            brvn::standin::accounts::closeSession (service, brvn::standin::accounts::demoAccount().id);
            ui.generate();
            // Here the order counts: the failure box comes while the page is still on display, and
            // the login appears after it.
            expect (pumpUntil ([&] { return failure.messages.size() == 1; }, 8000), "the failure box");
            expect (! ui.main.loginContainer->isVisible());
            expect (pumpUntil ([&] { return ui.main.loginContainer->isVisible(); }, 5000), "then the sign-out");
            expect (pumpUntil ([&] { return loggedOut.messages.size() == 2; }, 5000));
        }

        closeAlerts();
    }
};

static ReportRequestsTest reportRequestsTest;

//==============================================================================
namespace
{
/** Closes every message box that opens (a progress window excepted) and keeps its title, so
    that a box nobody should see fails the test instead of holding it in a modal loop. */
struct BoxCloser : private juce::Timer
{
    // A timer also fires while a modal loop is running, so a box is closed even if the code that
    // opened it is waiting for an answer.
    BoxCloser() { startTimer (10); }
    ~BoxCloser() override { stopTimer(); }

    void timerCallback() override
    {
        for (auto* box : openAlerts())
        {
            // A box stays in the list until the message loop has finished closing it. The mark
            // keeps it from being counted again on the next tick.
            if (box->getName().endsWith ("...") || box->getProperties().contains ("closedInTest"))
                continue;

            box->getProperties().set ("closedInTest", true);
            titles.add (box->getName());
            // Differs from the 1 that the wizard takes as "open the folder", so no folder is
            // opened.
            box->exitModalState (0);
        }
    }

    juce::StringArray titles;
};

/** Waits up to timeoutMs for the condition without letting the message loop run, so that a
    completion a worker posts stays queued. */
bool waitWithoutPumping (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition())
    {
        // Checked once more at the end, in case the condition came true during the last sleep.
        if (juce::Time::getMillisecondCounter() > end)
            return condition();

        juce::Thread::sleep (5);
    }

    return true;
}

/** The names of everything in the folder, hidden files included. */
juce::String everythingIn (const juce::File& folder)
{
    // Folders are included, so a temporary directory left behind is noticed too.
    return fileNamesIn (folder, juce::File::findFilesAndDirectories);
}

int requestsTo (const brvn::standin::CloudStandIn& service, const std::string& method, const std::string& path)
{
    int count = 0;

    for (auto& request : service.journal())
        if (request.method == method && (path.empty() || request.path == path))
            ++count;

    return count;
}
} // namespace

/** How a report request ends: its one completion with what the run came to, and its wizard
    destroyed at each step of it. */
class ReportRequestEndingTest final : public juce::UnitTest
{
public:
    ReportRequestEndingTest() : juce::UnitTest ("Report requests ending", "export_requests") {}

    void runTest() override
    {
        WebTestFixture fixture;
        fixture.signInDemoAccount();
        // Held replies outlast the short default limits of the web client's tests.
        fixture.setDefaultLimits ({ 10000, 60000 });
        // A folder of its own for the downloads, so that everything found in it comes from the
        // requests under test.
        const brvn::testing::TemporaryFolder downloads ("reports");
        const auto folder = downloads.getFolder();
        const auto rinFile =
            writeRinFile (fixture.folder, "one.rin", { "Blue", "Ann", "Sky", "Ann", "1", "", "", { "Bo Lee" } });

        testCompletion (fixture, rinFile, folder);
        testWizardDestroyed (fixture, rinFile, folder);

        // JUCE writes this when a thread does not stop in time and is killed. It is looked for at
        // the end, so it covers both tests.
        expect (! fixture.logText().contains ("killing thread by force"), "no thread was killed");
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        pumpFor (30);
    }

private:
    void testCompletion (WebTestFixture& fixture, const juce::File& rinFile, const juce::File& folder)
    {
        beginTest ("the report's completion comes once, after its download, with the run's outcome and results");

        using Outcome = brvn::RequestOutcome;
        auto& service = fixture.service;
        const auto linkTo = [] (const juce::String& link)
        { return Reply::json (200, "{\"report_download_link\":\"" + link.toStdString() + "\"}"); };
        const auto page = Reply::text (200, "<!DOCTYPE html><html><body>Sign in</body></html>", "text/html");

        // The expected status is that of the report request. It stays 200 when the document fails,
        // and it is 0 only where the request itself got no reply.
        struct Case
        {
            const char* what;
            std::optional<Reply> reply, document; // nothing: the stand-in's own answer
            Outcome outcome;
            int status;
            juce::String errorMessage;
        };
        // An empty errorMessage is expected wherever neither the service nor the thread has a text
        // of its own. The wizard then chooses the wording from the outcome or uses its general
        // one.
        const Case cases[] = {
            { "a document", {}, {}, Outcome::succeeded, 200, {} },
            { "refused with a message",
              Reply::json (422, R"({"message":"The rins field is required."})"),
              {},
              Outcome::refused,
              422,
              "The rins field is required." },
            { "no link",
              Reply::json (200, "{}"),
              {},
              Outcome::unreadable,
              200,
              ReportGenerationThread::unidentifiedErrorText() },
            { "no connection", Reply::dropped(), {}, Outcome::noConnection, 0, {} },
            // The download fails before it has begun, while the request's worker may still be
            // finishing its run.
            { "a link to a file",
              linkTo ("file://" + rinFile.getFullPathName()),
              {},
              Outcome::refusedAddress,
              200,
              {} },
            { "a link away from this computer",
              linkTo ("http://192.0.2.7/Report.pdf"),
              {},
              Outcome::refusedAddress,
              200,
              {} },
            { "a document answered 404", {}, Reply::json (404, R"({"message":"Gone."})"), Outcome::notFound, 200, {} },
            { "a page for a document", {}, page, Outcome::damaged, 200, alertText::requests::damagedDownloadMessage() },
            { "a document cut off", {}, Reply::truncated (200, "%PDF-1.4 half", 4000), Outcome::brokenOff, 200, {} },
        };

        // Takes the place of the wizard as the owner, so that the thread is tested without the
        // wizard's own check for replaced requests.
        juce::Component owner;

        for (const auto& c : cases)
        {
            // A download that fails before it has begun is the quickest: try it a few times.
            const auto runs = juce::String (c.what).startsWith ("a link") ? 10 : 1;

            for (int run = 0; run < runs; ++run)
            {
                if (c.reply)
                    service.scriptNext (*c.reply, "POST", reportPath);

                // No path is given, so the script applies to the document request whatever its
                // name.
                if (c.document)
                    service.scriptNext (*c.document, "GET");

                // A copy of everything as the completion found it, the folder's content included.
                // It is compared with the thread's members later.
                struct Seen
                {
                    Outcome outcome;
                    int status;
                    juce::String errorMessage;
                    juce::File file;
                    juce::String folder;
                };
                // Declared before the thread and so destroyed after it. The completion refers to
                // this list and must not outlive it.
                std::vector<Seen> seen;
                brvn::OwnedRequest<ReportGenerationThread> thread (&owner);
                thread.reportTypeId = 4;
                thread.files = { rinFile };
                thread.downloadFolder = folder;
                thread.onFinished = [&]
                {
                    seen.push_back ({ thread.outcome,
                                      thread.statusCode,
                                      thread.errorMessage,
                                      thread.targetFile,
                                      everythingIn (folder) });
                };
                thread.launchThread (juce::Thread::Priority::normal);
                expect (pumpUntil ([&] { return ! seen.empty(); }, 10000), c.what);
                // Whatever else the run might post has time to arrive.
                pumpFor (300);

                // A completion posted by the request and another by its download would make two
                // here.
                expectEquals ((int) seen.size(), 1, c.what);

                if (seen.empty())
                    continue;

                const auto& s = seen.front();
                expect (s.outcome == c.outcome, juce::String (c.what) + ": outcome " + juce::String ((int) s.outcome));
                expectEquals (s.status, c.status, c.what);
                expectEquals (s.errorMessage, c.errorMessage, c.what);
                // Nothing of the run changes after its completion: the owner reads it there.
                expect (thread.outcome == s.outcome && thread.statusCode == s.status
                            && thread.errorMessage == s.errorMessage && thread.targetFile == s.file,
                        juce::String (c.what) + ": the results stay as the completion read them");

                if (c.outcome == Outcome::succeeded)
                {
                    // The file named by the thread must be there when the completion runs, since
                    // the wizard offers to open its folder at that point.
                    expect (s.file.existsAsFile() && s.file.getParentDirectory() == folder, c.what);
                    expectEquals (s.folder, s.file.getFileName(), "only the document is in the folder");
                }
                else
                {
                    expect (s.file == juce::File(), c.what);
                    expectEquals (s.folder, juce::String(), juce::String (c.what) + ": nothing is left");
                }

                // Scripts that were not used up and files of this run would otherwise falsify the
                // next one.
                service.clearScript();
                folder.deleteRecursively();
                folder.createDirectory();
                closeAlerts();
            }
        }
    }

    void testWizardDestroyed (WebTestFixture& fixture, const juce::File& rinFile, const juce::File& folder)
    {
        beginTest ("a wizard destroyed in each step of each of its report requests stops it at once; nothing of it "
                   "shows, and nothing unfinished stays");

        auto& service = fixture.service;
        // The two union forms ask for a folder, and these answers spare the test a real dialog.
        brvn::FileDialogs::ScriptedAnswers dialogs;
        const auto rin = brvn::RinXmlDecoder::decodeFile (rinFile).rin;
        // A picture large enough that writing it into the request keeps the worker busy.
        juce::Image picture (juce::Image::RGB, 800, 800, true);
        // The fixed seed makes the same picture on each run. Random pixels compress badly, which
        // keeps the encoded image large. Setting the top byte makes the colours opaque.
        juce::Random random (7);

        for (int y = 0; y < picture.getHeight(); ++y)
            for (int x = 0; x < picture.getWidth(); ++x)
                picture.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt() | 0xff000000u));

        const auto form = [] (const juce::String& kind)
        {
            // Just enough of a form to be sent. The var takes shared ownership of the object, so
            // nothing has to delete it.
            auto* object = new juce::DynamicObject();
            object->setProperty ("form_type", kind);
            object->setProperty ("professionals", juce::Array<juce::var>());
            return juce::var (object);
        };

        // Describes a request by how it is started and where its thread is kept, so that one loop
        // can serve all five. downloads is false where the reply is the end of it and no document
        // follows.
        struct Owner
        {
            const char* name;
            std::string path;
            bool downloads;
            std::function<void (ReportGeneratorWizard&)> start;
            std::function<juce::Thread*(ReportGeneratorWizard&)> request;
        };
        const std::string splitSheetPath ("/splitsheet/split-sheet-agreement-generator");
        const Owner owners[] = {
            { "the report",
              reportPath,
              true,
              [&] (ReportGeneratorWizard& w)
              {
                  w.report.type = rinReportTypes::getTypeWithID (4);
                  w.report.files = { rinFile };
                  w.downloadFolder = folder;
                  w.generateReport();
              },
              [] (ReportGeneratorWizard& w) -> juce::Thread* { return w.reportThread.get(); } },
            { "the social-media image",
              reportPath,
              true,
              [&] (ReportGeneratorWizard& w)
              {
                  w.report.type = rinReportTypes::getTypeWithID (25);
                  w.generateSocialMediaImage (rinFile, folder.getSiblingFile ("cover.png"), picture, folder);
              },
              [] (ReportGeneratorWizard& w) -> juce::Thread* { return w.socialMediaImageThread.get(); } },
            { "the SAG-AFTRA form",
              reportPath,
              true,
              [&] (ReportGeneratorWizard& w)
              {
                  // The answer is queued first, because the folder prompt opens before the request
                  // is made. The empty function at the end stands for a form without a number to
                  // remember.
                  dialogs.answerNext ({ folder });
                  w.generateSagForm (form ("sag"), {});
              },
              [] (ReportGeneratorWizard& w) -> juce::Thread* { return w.sagReportThread.get(); } },
            { "the AFM form",
              reportPath,
              true,
              [&] (ReportGeneratorWizard& w)
              {
                  // This form takes its type from the report, so it has to be set. The other union
                  // form uses a fixed type.
                  w.report.type = rinReportTypes::getTypeWithID (18);
                  dialogs.answerNext ({ folder });
                  w.generateUnionForm (form ("regular"), {});
              },
              [] (ReportGeneratorWizard& w) -> juce::Thread* { return w.unionFormThread.get(); } },
            { "the split sheet",
              splitSheetPath,
              false,
              [&] (ReportGeneratorWizard& w) { w.generateSplitSheet (101, rin, {}); },
              [] (ReportGeneratorWizard& w) -> juce::Thread* { return w.splitSheetThread.get(); } },
        };

        // The order is relied on below: every step from documentHeld on belongs to the download.
        enum class Step
        {
            sending, // building the request and connecting
            replyHeld, // the request sent, its reply not yet begun
            replyArriving, // the reply coming slowly
            answered, // the answer read, its completion queued
            documentHeld, // the report's reply read, its document not yet begun
            documentArriving, // the document coming slowly
            documentIn // the document stored, its completion queued
        };
        // With seven steps for four of the requests and the first four for the split sheet, 4 * 7
        // + 4 = 32 wizards are destroyed.
        const std::pair<Step, const char*> steps[] = {
            { Step::sending, "sending" },
            { Step::replyHeld, "waiting for the reply" },
            { Step::replyArriving, "reading the reply" },
            { Step::answered, "answered, its completion queued" },
            { Step::documentHeld, "between the reply and the document" },
            { Step::documentArriving, "during the download" },
            { Step::documentIn, "the document stored, its completion queued" },
        };

        for (const auto& owner : owners)
        {
            for (const auto& stepAndName : steps)
            {
                // Plain names: clang-14 lets no lambda capture a structured binding.
                const auto step = stepAndName.first;
                const auto* const stepName = stepAndName.second;
                const auto downloadStep = step >= Step::documentHeld;

                // The split sheet has no document, so the download steps do not exist for it.
                if (downloadStep && ! owner.downloads)
                    continue;

                const auto what = juce::String (owner.name) + ", " + stepName;
                service.clearJournal();
                service.clearScript();
                // Held for 20000 ms, far beyond the 3000 ms allowed for stopping. A destructor
                // that waited for the reply would fail the test.
                const auto held = Reply::delayed (20000, Reply::json (200, "{}"));

                switch (step)
                {
                    // Both steps use the same held reply. They differ in when the wizard is
                    // destroyed: at once, or after the service has received the request.
                    case Step::sending:
                    case Step::replyHeld:
                        service.scriptNext (held, "POST", owner.path);
                        break;
                    case Step::replyArriving:
                        service.scriptNext (Reply::streamed (200, 4 * 1024 * 1024, 256, 20, true, "application/json"),
                                            "POST",
                                            owner.path);
                        break;
                    case Step::answered:
                        // A report's completion waits for its document; a refusal has none.
                        if (owner.downloads)
                            service.scriptNext (Reply::json (422, R"({"message":"No."})"), "POST", owner.path);
                        break;
                    case Step::documentHeld:
                        // The report request is answered as usual and only the document is held
                        // back.
                        service.scriptNext (Reply::delayed (20000, Reply::text (200, "%PDF-1.4\n%%EOF\n")), "GET");
                        break;
                    case Step::documentArriving:
                        service.scriptNext (Reply::streamed (200, 4 * 1024 * 1024, 1024, 20, true, "application/pdf"),
                                            "GET");
                        break;
                    // Nothing is scripted, so the service's own document arrives whole.
                    case Step::documentIn:
                        break;
                }

                // Made before the wizard, so it is watching from the first box on and is still
                // there after the wizard has gone.
                BoxCloser boxes;
                // Has no viewport or window around it, so the page changes skip the layout of the
                // holder.
                auto wizard = std::make_unique<ReportGeneratorWizard>();
                wizard->setSize (1000, 700);
                owner.start (*wizard);
                // Points into the wizard and is not used after the wizard has been destroyed.
                auto* request = owner.request (*wizard);
                // A reply given at once may have ended the request's own worker already.
                expect (request != nullptr, what + ": the request started");

                if (request == nullptr)
                    continue;

                // Brings the request to its step; true once it is there.
                const auto reached = [&]
                {
                    // Pumps messages while waiting, so the request goes on as it does in the
                    // running program.
                    const auto heard = [&] (const std::string& method, const std::string& path)
                    { return pumpUntil ([&] { return requestsTo (service, method, path) > 0; }, 8000); };

                    switch (step)
                    {
                        case Step::sending:
                            // Asked without pumping, straight after the start, to catch the
                            // request as early as possible.
                            return request->isThreadRunning();
                        case Step::replyHeld:
                        case Step::replyArriving:
                            // The comma runs the pause first and then asks whether the worker is
                            // still there. A request that had already ended would not be at this
                            // step.
                            return heard ("POST", owner.path) && (pumpFor (300), request->isThreadRunning());
                        case Step::answered:
                            // The loop must not run here, or the completion would be delivered
                            // before the wizard is destroyed. The count shows that the request was
                            // really sent.
                            return waitWithoutPumping ([&] { return ! request->isThreadRunning(); }, 8000)
                                   && requestsTo (service, "POST", owner.path) == 1;
                        case Step::documentHeld:
                        case Step::documentArriving:
                            // Whether the request's own worker is still running is not asked,
                            // because it may end while the document is on its way.
                            return heard ("GET", {}) && (pumpFor (300), true);
                        case Step::documentIn:
                            // Once the document is in place, its completion is posted: the
                            // message loop does not run until the wizard has gone.
                            return waitWithoutPumping (
                                       [&] {
                                           // The finished document bears this name, so finding it
                                           // means that the file is in place. The pause after it
                                           // leaves time for the completion to be posted.
                                           return folder.findChildFiles (juce::File::findFiles, false, "Report-*")
                                                      .size()
                                                  == 1;
                                       },
                                       8000)
                                   && (juce::Thread::sleep (300), true);
                    }

                    return false;
                }();
                expect (reached, what + ": the step was reached");

                const auto before = juce::Time::getMillisecondCounter();
                // The act under test: the destructor stops every request before the pages go.
                wizard.reset();
                const auto took = (int) (juce::Time::getMillisecondCounter() - before);
                // Measured around the destructor alone, so the time spent reaching the step does
                // not count.
                expect (took < 3000, what + ": stopped in " + juce::String (took) + " ms");

                // Whatever the request had posted must find nothing of the wizard, and show nothing.
                pumpFor (300);
                // The closer's list catches boxes that came and went. The next check finds windows
                // still open, including the progress windows the closer leaves alone.
                expectEquals (boxes.titles.joinIntoString ("|"), juce::String(), what + ": no box");
                expectEquals (openAlertTitles().joinIntoString ("|"), juce::String(), what + ": no window");

                // A document is only ever there whole.
                const auto left = everythingIn (folder);
                // A document that had arrived before the end stays, as exactly one file. In all
                // other steps even a partial file or a folder would be a failure.
                expect (step == Step::documentIn ? left.startsWith ("Report-") && ! left.contains ("|")
                                                 : left.isEmpty(),
                        what + ": the folder holds " + left.quoted());

                service.clearScript();
                // The next combination starts with an empty folder, since both its step and its
                // final check depend on what is found there.
                folder.deleteRecursively();
                folder.createDirectory();
            }
        }
    }
};

static ReportRequestEndingTest reportRequestEndingTest;
} // namespace ondara::testing
