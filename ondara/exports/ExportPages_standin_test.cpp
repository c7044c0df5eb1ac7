/*
 * Drives the social-media and split-sheet pages through simulated clicks and compares page state,
 * alerts, request bodies and written files with what is expected. File choosers are answered from
 * a queue, so an answer is queued before the click that opens the chooser. The service journal is
 * cleared before a request is inspected, and open boxes are waited out before the next step. The
 * sections run in order within one window and share the fixture folder, the wizard and the
 * recordings written along the way, so moving a section can change what a later one finds.
 */
#include "ExportsTestSupport.h"
#include "publishing/UploadTestSupport.h"

#include <brvn_gui/testing/brvn_WidgetTestSupport.h>

namespace ondara::testing
{
namespace
{
using brvn::standin::Reply;

// Both kinds of agreement are posted here; report_requested tells them apart, 1 for page type 101
// and 2 for 102.
const std::string splitSheetPath ("/splitsheet/split-sheet-agreement-generator");

/** A picture of three vertical bands (or horizontal ones when taller than wide): red, then
    blue over the centred square, then green. */
juce::Image bandedPicture (int width, int height)
{
    juce::Image picture (juce::Image::RGB, width, height, true);
    juce::Graphics g (picture);
    g.fillAll (juce::Colours::blue);
    // Width of each outer band, rounded down. For 600 x 400 it is 100, so blue covers columns 100
    // to 499. For 403 x 400 it is 1, and for 401 x 400 or a square it is 0, which leaves the
    // picture wholly blue.
    const auto d = (juce::jmax (width, height) - juce::jmin (width, height)) / 2;
    g.setColour (juce::Colours::red);
    g.fillRect (width > height ? juce::Rectangle<int> (0, 0, d, height) : juce::Rectangle<int> (0, 0, width, d));
    g.setColour (juce::Colours::green);
    g.fillRect (width > height ? juce::Rectangle<int> (width - d, 0, d, height)
                               : juce::Rectangle<int> (0, height - d, width, d));
    return picture;
}

juce::File writePng (const juce::File& file, const juce::Image& picture)
{
    // FileOutputStream appends to an existing file, so an old picture has to go first or its bytes
    // would stay in front of the new ones.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (picture, out);
    return file;
}

juce::Image decodeBase64Png (const juce::String& base64)
{
    juce::MemoryOutputStream decoded;
    juce::Base64::convertFromBase64 (decoded, base64);
    // The stream reads the decoded bytes in place without copying them, so decoded has to outlive
    // it.
    juce::MemoryInputStream in (decoded.getData(), decoded.getDataSize(), false);
    juce::PNGImageFormat png;
    // canUnderstand consumes the header bytes, hence the rewind before decoding. Data that is not
    // a PNG gives a null image, so a valid result also proves the format that was sent.
    return png.canUnderstand (in) ? (in.setPosition (0), png.decodeImage (in)) : juce::Image();
}

juce::StringArray temporaryFileNames()
{
    // Takes names only, as a snapshot to compare with later. The pattern matches the prefix that
    // JUCE's TemporaryFile gives its files by default.
    juce::StringArray names;

    for (auto& file : juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .findChildFiles (juce::File::findFilesAndDirectories, false, "temp_*"))
        names.add (file.getFileName());

    return names;
}

// The temporary files made since `before` that hold a picture. The folder is shared with every
// other process (test runners side by side included), so files of other kinds made meanwhile
// are not this page's.
juce::StringArray newTemporaryPictures (const juce::StringArray& before)
{
    juce::StringArray pictures;

    for (const auto& name : temporaryFileNames())
    {
        if (before.contains (name))
            continue;

        const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (name);
        juce::FileInputStream in (file);
        // The extension is tried first, so a picture file counts even when it can't be opened.
        // Otherwise the content decides, which finds pictures stored under a neutral extension.
        const bool isPicture = file.hasFileExtension ("png;jpg;jpeg")
                               || (in.openedOk() && juce::ImageFileFormat::findImageFormatForStream (in) != nullptr);

        if (isPicture)
            pictures.add (name);
    }

    return pictures;
}

struct Writer
{
    // The detail is the exact contributor role, such as "Songwriter". Each publisher is a pair of
    // name and split, where an empty split means that none was entered.
    juce::String name, detail, email;
    std::vector<std::pair<juce::String, juce::String>> publishers;
};

brvn::Participant writerParticipant (const Writer& writer, int orderIndex)
{
    // Leaves the publisher references out: their numbers depend on how many writers the recording
    // has, which only the caller knows.
    brvn::Participant p (nullptr, false);
    p.order_index = juce::String (orderIndex);
    p.name = writer.name;
    p.email = writer.email;
    p.roleList.addObject (brvn::ParticipantRole ("Contributor", writer.detail));
    return p;
}

/** A recording with the writers, and one publisher participant for every publisher they name,
    which their publisher references point at. */
juce::File writeSongRin (const juce::File& folder, const juce::String& fileName, const std::vector<Writer>& writers)
{
    brvn::Rin rin (nullptr);
    rin.recording.title = "Blue";
    rin.recording.artist_name = "Ann";
    // Collected before any participant is made, because the references written with the writers
    // need each publisher's final position. A publisher named twice is kept once and shared.
    juce::StringArray publishers;

    for (const auto& writer : writers)
        for (const auto& publisher : writer.publishers)
            publishers.addIfNotAlreadyThere (publisher.first);

    for (const auto& writer : writers)
    {
        auto p = writerParticipant (writer, rin.participantList.size() + 1);

        // Publishers are numbered after all writers. In a recording with four writers, the first
        // distinct publisher gets 4 + 0 + 1 = 5 and the next one 6.
        for (const auto& [publisher, split] : writer.publishers)
            p.publisherRefList.addObject (brvn::ParticipantPublisherRef (
                juce::String ((int) writers.size() + publishers.indexOf (publisher) + 1), publisher, split));

        rin.participantList.addObject (p);
    }

    for (const auto& name : publishers)
    {
        brvn::Participant publisher (nullptr, false);
        // Has to agree with the numbers already written into the references: with four writers in
        // the list, the first publisher gets 5 here too. Adding other participants in between
        // would break the links.
        publisher.order_index = juce::String (rin.participantList.size() + 1);
        publisher.name = name;
        publisher.roleList.addObject (brvn::ParticipantRole ("Organization", "Publishing Company"));
        rin.participantList.addObject (publisher);
    }

    const auto file = folder.getChildFile (fileName);
    brvn::RinXmlEncoder::writeToFile (rin, file);
    return file;
}
} // namespace

/** The social-media image and split-sheet pages reached through the exports page's type grid,
    driven as a user does, against the stand-in. */
class ExportPagesTest final : public ExportsPageTest
{
public:
    ExportPagesTest() : ExportsPageTest ("Social-media and split-sheet pages", "exports") {}

    // The sections are blocks of one run, not separate tests: a return inside one of them also
    // skips those that follow.
    void runOnExportsPage (ShellTestFixture& fixture, ExportsWindow& ui) override
    {
        auto& service = fixture.service;
        auto& wizard = ui.wizard();
        const auto folder = fixture.folder;

        beginTest ("the cover picture: the largest centred square, scaled to 413 x 413");
        {
            // Wide, tall, nearly square and exact. The 403 x 400 case checks the rounding: the cut
            // has to start at column 1, as a start at 0 would bring the red column into the left
            // corners.
            for (const auto& [w, h] : { std::pair<int, int> { 600, 400 }, { 400, 600 }, { 403, 400 }, { 413, 413 } })
            {
                const auto prepared = prepareCoverPicture (bandedPicture (w, h));
                const auto what = juce::String (w) + " x " + juce::String (h);
                expect (prepared.getWidth() == 413 && prepared.getHeight() == 413, what);

                // Two opposite corners and the centre. Red and green have no blue part, so a band
                // left inside the cut fails clearly, while the limit of 200 leaves room for
                // blending in the scaling.
                for (const auto& corner : { juce::Point<int> (0, 0), { 412, 412 }, { 206, 206 } })
                    expect (prepared.getPixelAt (corner.x, corner.y).getBlue() > 200, what);
            }

            // One pixel of difference is no cut: the edge stays.
            auto edged = bandedPicture (401, 400);
            // The bands are empty at this size, so the red edge is painted by hand. Half of the
            // one spare column rounds down to 0, and the cut therefore starts at the red column.
            edged.clear ({ 0, 0, 1, 400 }, juce::Colours::red);
            expect (prepareCoverPicture (edged).getPixelAt (0, 200).getRed() > 100);
            expect (! prepareCoverPicture ({}).isValid());
        }

        const auto rinFile = writeRinFile (folder, "song.rin", { "Blue", "Ann", "Sky", "Ann", "1", "", "", {} });
        const auto otherRin = writeRinFile (folder, "other.rin", { "Red", "Ann", "Sky", "Ann", "2", "", "", {} });
        // Not square on purpose, so that the page has to cut it before it can send 413 x 413.
        const auto cover = writePng (folder.getChildFile ("cover.png"), bandedPicture (600, 400));
        const auto out = folder.getChildFile ("images");
        out.createDirectory();

        beginTest ("social media, type 25: a recording, a picture with its thumbnail, GENERATE sends them and the "
                   "image comes home");
        {
            // Without files in the report the page opens with an empty table, and the recording
            // has to come from the select button.
            wizard.report.files = {};
            ui.chooseType (25);
            auto* page = wizard.socialMediaImageGenerator.get();
            expect (page != nullptr && wizard.getCurrentPage() == page, "the social-media page is shown");
            expect (! page->generateButton.isEnabled());
            expectEquals (page->getDesiredHeight(), 460);
            // No rows: 40 for the table heading and 120 for the rest of the box.
            expectEquals (page->fileBox.getDesiredHeight(), 160);

            // Two recordings are picked one after the other; the single row and single selection
            // below show that the second replaces the first instead of joining it.
            ui.dialogs.answerNext ({ otherRin });
            WindowInput::click (page->fileBox.selectButton);
            ui.dialogs.answerNext ({ rinFile });
            WindowInput::click (page->fileBox.selectButton);
            expectEquals (ui.dialogs.requests.getLast().title, juce::String ("Select RIN File(s)"));
            expect (! ui.dialogs.requests.getLast().allowMultiple);
            expectEquals (page->fileBox.table.rows.size(), 1);
            expectEquals (page->state.selections.size(), 1);
            // Valid until the row is removed at the end of this section; choosing and removing
            // pictures keeps the same row.
            auto& row = *page->fileBox.table.rows[0];
            expectEquals (row.nameLabel.getText(), juce::String ("song.rin"));
            expect (row.shaded);
            // A recording alone is not enough: GENERATE also needs a picture.
            expect (! page->generateButton.isEnabled());

            // A file named like a picture that is none changes nothing, quietly.
            const auto fake = folder.getChildFile ("fake.png");
            fake.replaceWithText ("not a picture");
            ui.dialogs.answerNext ({ fake });
            // On this page button 0 chooses the picture, 1 takes it away again and 2 removes the
            // recording.
            WindowInput::click (row.actionButtons[0]->button);
            expect (! row.thumbnail.getImage().isValid() && openAlerts().isEmpty());

            ui.dialogs.answerNext ({ cover });
            WindowInput::click (row.actionButtons[0]->button);
            expectEquals (ui.dialogs.requests.getLast().title, juce::String ("Select Image"));
            expectEquals (ui.dialogs.requests.getLast().filePatterns, juce::String ("*.png;*.jpg;*.jpeg"));
            // The row is 50 high with a border of 1 on both sides, which leaves 48 for the
            // thumbnail. The picture to be sent is kept apart from it at full size, as the next
            // check shows.
            expect (row.thumbnail.getImage().getWidth() == 48 && row.thumbnail.getImage().getHeight() == 48);
            expectEquals (page->state.selections[0].image.getWidth(), 413);
            expect (page->generateButton.isEnabled());

            WindowInput::click (row.actionButtons[1]->button);
            expect (! row.thumbnail.getImage().isValid() && ! page->generateButton.isEnabled());
            ui.dialogs.answerNext ({ cover });
            WindowInput::click (row.actionButtons[0]->button);
            expect (page->generateButton.isEnabled());

            ui.dialogs.answerNext ({ out });
            WindowInput::click (page->folderSelector.changeButton);
            expect (page->outputFolder == out);
            saveWindowShot (ui.window, "exports-social-media");

            // Has to be taken before GENERATE, as names found in it are ignored in the later
            // comparison.
            const auto temporaryBefore = temporaryFileNames();
            service.clearJournal();
            // Held by pointer because it serves two runs and has to be gone before the third,
            // where the same box gets another answer.
            auto success = std::make_unique<BoxAnswerer> ("Report generated", "Close");
            WindowInput::click (page->generateButton);
            expect (pumpUntil ([&] { return out.getChildFile ("Report-25.png").existsAsFile(); }, 8000));
            // The file can arrive before the box is answered. Waiting here keeps this message from
            // being taken for the second run's, which counts up to 2.
            pumpUntil ([&] { return success->messages.size() == 1; }, 3000);

            const auto body = lastReportRequest (service, reportRequestPath);
            // Compares the whole list of keys, so an extra field in the request fails as well as
            // one left out.
            expectEquals (keysOf (body),
                          juce::String ("report_requested,album_cover_image,album_cover_mime_type,rins"));
            expectEquals ((int) body["report_requested"], 25);
            const auto sent = decodeBase64Png (body["album_cover_image"].toString());
            expect (sent.getWidth() == 413 && sent.getHeight() == 413, "a 413 x 413 PNG");
            expectEquals (body["album_cover_mime_type"].toString(), juce::String ("image/png"));
            expectEquals (body["rins"][0]["title"].toString(), juce::String ("Blue"));
            // Compared as joined text, so that a failure names the files left behind.
            expectEquals (newTemporaryPictures (temporaryBefore).joinIntoString (", "),
                          juce::String(),
                          "no temporary picture file");
            // Looking for the first 100 characters also catches a log entry that shortened the
            // data after them.
            expect (! fixture.logText().contains (body["album_cover_image"].toString().substring (0, 100)),
                    "the log holds no Base64");

            // "cover.PNG": written as PNG, sent without a mime type.
            const auto upper = cover.getSiblingFile ("cover.PNG");
            // Where file names ignore case, both names mean the same file and JUCE's copyFileTo
            // leaves it as it is; elsewhere this makes a second file.
            cover.copyFileTo (upper);
            ui.waitForNoBoxes();
            ui.dialogs.answerNext ({ upper });
            WindowInput::click (row.actionButtons[0]->button);
            WindowInput::click (page->generateButton);
            expect (pumpUntil ([&] { return success->messages.size() == 2; }, 8000));
            const auto second = lastReportRequest (service, reportRequestPath);
            expectEquals (second["album_cover_mime_type"].toString(), juce::String());
            expect (decodeBase64Png (second["album_cover_image"].toString()).isValid(), "still a PNG");

            // An archive comes home unpacked beside itself, and the folder can be shown.
            ui.waitForNoBoxes();
            // The next box has the same title but must be answered with the other button, so the
            // old answerer must not be there to take it.
            success.reset();
            const auto archive = zipArchiveBytes ({ { "post.png", "picture bytes" }, { "story/s.png", "story" } });
            service.putFile ("social/My Cover+Art.zip", archive);
            // This scripted reply points to the archive stored above, with the space in its name
            // escaped and a query added.
            service.scriptNext (Reply::json (200,
                                             "{\"report_download_link\":\"" + service.fileStoreRoot()
                                                 + "/social/My%20Cover+Art.zip?x=1\"}"),
                                "POST",
                                reportRequestPath);
            BoxAnswerer open ("Report generated", "Open containing folder");
            WindowInput::click (page->generateButton);
            // The folder name comes from the link: the query and .zip are dropped, and both %20
            // and the plus sign become spaces, so "My%20Cover+Art.zip?x=1" gives "My Cover Art".
            const auto unpacked = out.getChildFile ("My Cover Art");
            // The opener's record appears only after the box is answered, so by then the unpacking
            // can be checked without another wait.
            expect (pumpUntil ([&] { return reportEnvironment->record.existsAsFile(); }, 8000),
                    "the folder opener ran");
            expectEquals (unpacked.getChildFile ("story/s.png").loadFileAsString(), juce::String ("story"));
            expect (! out.getChildFile ("My Cover Art.zip").exists(), "the archive is gone");
            // Looks for the output folder's path anywhere in the record, so a path below that
            // folder matches too.
            expect (reportEnvironment->record.loadFileAsString().contains (out.getFullPathName()),
                    reportEnvironment->record.loadFileAsString());

            ui.waitForNoBoxes();
            // Removes the row from within its own button's click. It is destroyed on a later turn
            // of the message loop, which the pumping allows, so the reference must not be used
            // after this.
            WindowInput::click (row.actionButtons[2]->button);
            pumpFor (50);
            expectEquals (page->fileBox.table.rows.size(), 0);
            expect (page->state.selections.isEmpty() && ! page->generateButton.isEnabled());
        }

        beginTest ("who a split sheet lists: a songwriter by the exact role, with e-mail and a named publisher "
                   "with a split");
        {
            struct Case
            {
                Writer writer;
                bool qualifies;
            };

            // Each refused case differs from the accepted first one in role, e-mail or publisher.
            // The second shows that one publisher with a name and a split is enough, even after
            // one without a split; the third shows that the role's case counts.
            for (const auto& c : { Case { { "A", "Songwriter", "a@x", { { "P", "50" } } }, true },
                                   Case { { "A", "Lyricist", "a@x", { { "P", "" }, { "Q", "5" } } }, true },
                                   Case { { "A", "songwriter", "a@x", { { "P", "50" } } }, false },
                                   Case { { "A", "Producer", "a@x", { { "P", "50" } } }, false },
                                   Case { { "A", "Composer", "", { { "P", "50" } } }, false },
                                   Case { { "A", "Composer", "a@x", { { "P", "" } } }, false },
                                   Case { { "A", "Composer", "a@x", { { "", "50" } } }, false },
                                   Case { { "A", "Composer", "a@x", {} }, false } })
            {
                auto p = writerParticipant (c.writer, 1);

                // No participant stands behind number 2 here, so the result rests on the name and
                // split held in the reference itself.
                for (const auto& [publisher, split] : c.writer.publishers)
                    p.publisherRefList.addObject (brvn::ParticipantPublisherRef ("2", publisher, split));

                expect (isQualifyingSongwriter (p) == c.qualifies,
                        c.writer.detail + " " + c.writer.email + " " + publisherSummaryOf (p));

                // A writer without publishers gives an empty summary, not a placeholder text.
                if (c.writer.publishers.empty())
                    expectEquals (publisherSummaryOf (p), juce::String());
            }
        }

        // Four writers, of whom three qualify: the last has no e-mail. Two share the name Bo Lee
        // but differ in e-mail and role, which tests whether they stay separate entries.
        const auto song =
            writeSongRin (folder,
                          "writers.rin",
                          { { "Ann Lee", "Songwriter", "ann@example.com", { { "Acme", "50" }, { "Beta", "" } } },
                            { "Bo Lee", "Composer", "bo@example.com", { { "Cee", "50" } } },
                            { "Bo Lee", "Lyricist", "bo2@example.com", { { "Dee", "10" } } },
                            { "No Mail", "Songwriter", "", { { "Eff", "10" } } } });
        const auto otherSong = writeSongRin (
            folder, "other-writers.rin", { { "Cy Row", "Songwriter", "cy@example.com", { { "Gee", "100" } } } });

        beginTest ("split sheets, 101: the recording's songwriters for review; a second recording replaces them; "
                   "refused files change nothing; GENERATE asks for the agreement");
        {
            // This time the report already holds a recording, so the page opens with its one
            // songwriter listed before anything is picked.
            wizard.report.files = { otherSong };
            ui.waitForNoBoxes();
            ui.showExportsAgain();
            ui.chooseType (101);
            auto* page = wizard.splitSheetGenerator.get();
            expect (page != nullptr && wizard.getCurrentPage() == page, "the split-sheet page is shown");
            expectEquals (page->splitSheetType, 101);
            // The choice of a controlling writer exists for type 102 only; here the pointer stays
            // null.
            expect (page->songwriterSelection == nullptr);
            expectEquals (page->reviewList.rows.size(), 1);

            ui.dialogs.answerNext ({ song });
            WindowInput::click (page->fileBox.selectButton);
            expectEquals (page->fileBox.table.rows.size(), 1);

            // The lines below dereference the first row, which would be null in an empty table.
            // Leaving here also skips the section for type 102.
            if (page->fileBox.table.rows.isEmpty())
                return;

            expectEquals (page->fileBox.table.rows[0]->nameLabel.getText(), juce::String ("writers.rin"));
            juce::StringArray listed;

            for (auto* row : page->reviewList.rows)
                listed.add (row->displayName + " <" + row->email + "> " + row->publisherSummary);

            // Ann's second publisher is listed although it has no split, because her first one
            // already qualifies her. The two blanks after the comma belong to the expected text.
            expectEquals (listed.joinIntoString ("|"),
                          juce::String ("Ann Lee <ann@example.com> Acme / 50%,  Beta / NO SPLIT ENTERED|"
                                        "Bo Lee <bo@example.com> Cee / 50%|Bo Lee <bo2@example.com> Dee / 10%"));
            expect (page->reviewList.isVisible() && page->generateButton.isEnabled());
            saveWindowShot (ui.window, "exports-split-sheet");

            const auto broken = folder.getChildFile ("broken.rin");
            // Ends inside the opening tag, so it can't be parsed as XML.
            broken.replaceWithText ("<RecordingInformationNotification");
            // Loads properly, but neither writer qualifies: one has no split and the other no
            // e-mail.
            const auto unqualified = writeSongRin (folder,
                                                   "unqualified.rin",
                                                   { { "No Split", "Songwriter", "n@example.com", { { "B", "" } } },
                                                     { "No Mail", "Composer", "", { { "C", "5" } } } });
            const auto capitals = song.getSiblingFile ("WRITERS.RIN");
            song.copyFileTo (capitals);

            // Pairs each file with the title of the alert it should raise; an empty title means
            // that it is refused without one.
            for (const auto& [file, title] : { std::pair<juce::File, juce::String> { broken, "Could not load file" },
                                               { unqualified, "Missing songwriter info" },
                                               { capitals, "" } })
            {
                ui.dialogs.answerNext ({ file });
                WindowInput::click (page->fileBox.selectButton);
                pumpFor (100);
                expectEquals (openAlertTitles().joinIntoString ("|"), title, file.getFileName());
                // An alert left open would be counted with the next file's and could block its
                // click.
                closeAlerts();
                // Checked after each file, so a refusal that clears or half replaces the selection
                // is traced to the file that caused it.
                expect (page->selectedFile == song && page->reviewList.rows.size() == 3, file.getFileName());
            }

            service.clearJournal();
            BoxAnswerer created ("Signature request created", "OK");
            WindowInput::click (page->generateButton);
            expect (pumpUntil ([&] { return created.messages.size() == 1; }, 8000), "the agreement was asked for");
            const auto body = lastReportRequest (service, splitSheetPath);
            expectEquals ((int) body["report_requested"], 1);
            // Type 101 has no controlling writer, but the field is still checked as empty text.
            expectEquals (body["lead_writer_name"].toString(), juce::String());
            expectEquals (body["rins"].size(), 1);
            expectEquals (body["rins"][0]["title"].toString(), juce::String ("Blue"));
        }

        beginTest ("split sheets, 102: GENERATE waits for the controlling writer, marked in the review; Remove "
                   "empties the page");
        {
            ui.waitForNoBoxes();
            wizard.report.files = { song };
            ui.showExportsAgain();
            ui.chooseType (102);
            auto* page = wizard.splitSheetGenerator.get();
            expect (page != nullptr && page->songwriterSelection != nullptr);
            // Stays valid when another recording is chosen: the page refills the same combo box,
            // which the later checks rely on.
            auto& box = page->songwriterSelection->comboBox;
            expectEquals (brvn::widgetTests::itemTexts (box).joinIntoString ("|"),
                          juce::String ("Ann Lee|Bo Lee|Bo Lee"));
            expectEquals (box.getTextWhenNothingSelected(), juce::String ("Select controlling songwriter"));
            // Having songwriters is not enough for type 102: until one is chosen, the list stays
            // hidden and GENERATE disabled.
            expect (! page->generateButton.isEnabled() && ! page->reviewList.isVisible());

            // Picks the first of the two Bo Lee entries. The synchronous notification runs the
            // page's handler before the call returns, so the results can be checked at once.
            box.setSelectedId (2, juce::sendNotificationSync);
            expectEquals (page->leadWriterName, juce::String ("Bo Lee"));
            expect (page->generateButton.isEnabled() && page->reviewList.isVisible());
            juce::StringArray shown;

            for (auto* row : page->reviewList.rows)
                shown.add (row->displayName);

            // The mark goes by name, not by entry, so both Bo Lee rows carry it although one was
            // picked.
            expectEquals (shown.joinIntoString ("|"), juce::String ("Ann Lee|Bo Lee (CONTROL)|Bo Lee (CONTROL)"));
            saveWindowShot (ui.window, "exports-split-sheet-control");

            service.clearJournal();
            BoxAnswerer created ("Signature request created", "OK");
            WindowInput::click (page->generateButton);
            expect (pumpUntil ([&] { return created.messages.size() == 1; }, 8000));
            const auto body = lastReportRequest (service, splitSheetPath);
            expectEquals ((int) body["report_requested"], 2);
            expectEquals (body["lead_writer_name"].toString(), juce::String ("Bo Lee"));
            // The journal was cleared just before the click, so this shows that one click sends
            // one request.
            expectEquals (countRequests (service, splitSheetPath), 1);

            // Another recording: its writers replace the choices, and none is chosen yet.
            ui.waitForNoBoxes();
            ui.dialogs.answerNext ({ otherSong });
            WindowInput::click (page->fileBox.selectButton);
            expectEquals (brvn::widgetTests::itemTexts (box).joinIntoString ("|"), juce::String ("Cy Row"));
            expect (page->leadWriterName.isEmpty() && ! page->generateButton.isEnabled());
            // The list is already filled with the new recording's writer but stays hidden, as the
            // earlier choice no longer holds.
            expect (page->fileBox.table.rows.size() == 1 && page->reviewList.rows.size() == 1);
            expect (! page->reviewList.isVisible());

            // Remove is the first button of a row on this page, whereas the social-media page has
            // it third.
            WindowInput::click (page->fileBox.table.rows[0]->actionButtons[0]->button);
            pumpFor (50);
            expect (! page->generateButton.isEnabled());
            // Removing the recording also resets the chosen file to a null File, so nothing of it
            // is left to be sent.
            expect (page->leadWriterName.isEmpty() && page->selectedFile == juce::File());
            expect (! page->reviewList.isVisible() && ! page->songwriterSelection->isVisible());
            expectEquals (page->fileBox.table.rows.size(), 0);
        }
    }
};

// JUCE's UnitTest adds itself to the global list of tests when it is constructed, so this object
// is all the registration needed.
static ExportPagesTest exportPagesTest;
} // namespace ondara::testing
