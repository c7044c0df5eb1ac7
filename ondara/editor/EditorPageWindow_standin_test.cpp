/*
 * Drives the editor page with simulated clicks and typing through one long scenario, from loading
 * and editing files to building an album and emptying the list, and compares the state, the
 * widgets and the files on disk. The steps build on one another: edits saved early are read back
 * only at the end, and a recording left unsaved is needed by a later step. File dialogs get their
 * answer queued before the click that opens them, and an AnsweringBoxes object is in place before
 * a click that may raise a message box.
 */
#include "EditorTestFixture.h"
#include "EditorWindowUser.h"
#include "shell/ShellTestFixture.h"

#include <unistd.h>

namespace ondara::testing
{
namespace
{
// Starts from a full document so that sections the test does not fill itself have content too.
// Empty lyrics leave that document's own in place. The file is returned so that a caller can
// create and name it in one statement.
juce::File writeTrack (const juce::File& file,
                       const juce::String& title,
                       const juce::String& track,
                       const juce::String& lyrics = {})
{
    file.getParentDirectory().createDirectory();
    auto document = brvn::rinXmlTest::makeFullDocument();
    document.recording.title = title;
    document.recording.albumRef.track_number = track;

    if (lyrics.isNotEmpty())
        document.recording.lyrics = lyrics;

    brvn::RinXmlEncoder::writeToFile (document, file);
    return file;
}

// Decodes from disk instead of asking the editor, so a check sees what was really written.
brvn::Rin readBack (const juce::File& file) { return brvn::RinXmlDecoder::decodeFile (file).rin; }
} // namespace

/** The editor page in a signed-in main window, used as a user uses it, against real files. */
class EditorPageWindowTest final : public juce::UnitTest
{
public:
    EditorPageWindowTest() : juce::UnitTest ("Editor page in the main window", "ondara") {}

    void runTest() override
    {
        beginTest ("load, switch, edit every section, save, write to all, album, new recording, remove");

        EditorWindowSession session (*this, "ondara_editor_page_");
        auto& editor = session.editor;
        auto& state = session.state;
        auto& user = session.user;
        // A reference into the state, so it shows whichever document is loaded at the moment, also
        // after a switch to another file.
        auto& rin = state.editorRin.rin;
        auto& content = editor.content;
        auto& files = editor.loadedRins;
        juce::StringArray shots;

        // Membership and order are compared in one string, read from the state and not from the
        // rows. An empty list gives an empty string.
        auto listed = [&]
        {
            juce::StringArray names;
            for (const auto& entry : state.loadedRinFiles)
                names.add (juce::File (entry[brvn::RinFileIds::path].toString()).getFileName());
            return names.joinIntoString ("|");
        };
        // Returned by rowOf when no row matches, so that a caller can still dereference the result
        // after the failed expectation. It has to outlive the lambda, which captures it by
        // reference.
        brvn::LoadedRinButton missingRow (juce::ValueTree (brvn::RinFileIds::RIN_FILE), true);
        auto rowOf = [&] (const juce::String& fileName) -> brvn::LoadedRinButton*
        {
            // Rows are matched by file name alone and the first match wins, so the files of this
            // test need distinct names.
            for (auto* row : files.buttonList.buttons)
                if (juce::File (row->rinFile.path.get()).getFileName() == fileName)
                    return row;

            expect (false, "no row for " + fileName);
            return &missingRow;
        };
        auto caption = [&] (const juce::String& fileName)
        {
            auto* row = rowOf (fileName);
            return row != nullptr ? row->label->getText() : juce::String ("(none)");
        };
        auto shownName = [&] { return juce::File (state.selectedRinFile.get()).getFileName(); };

        // A shown file's participant forms are built a second after its rows: under load, keys
        // typed while that runs went astray, so typing waits for it as a user's eyes would.
        auto waitForForms = [] { pumpFor (1500); };
        // The index follows the order of the entries in EditorOperationsMenu: 0 is New, 1 Load, 2
        // Save and 4 Create from Template.
        auto operation = [&] (int index) -> juce::Button&
        {
            // The document buttons follow their commands' availability, which the framework
            // looks up through the focused component: with no window manager here the window
            // is never active, so the user's first click into it gives it the focus.
            auto& button = *editor.operationsMenu.buttons[index];

            if (! button.isEnabled())
            {
                // Clicking the button of the section already selected gives the focus without
                // changing the page. The limit keeps the index valid for any tab value: tab 5
                // gives index 4, and tab 0 gives index 0.
                user.click (*editor.navigationMenu.buttons[juce::jlimit (0, 4, state.selectedTab.get() - 1)]);
                pumpUntil ([&] { return button.isEnabled(); }, 2000);
            }

            return button;
        };
        // Tabs count from 1 and buttons from 0, so section (3) is Equipment at index 2.
        auto section = [&] (int tab) -> juce::Component& { return *editor.navigationMenu.buttons[tab - 1]; };

        const auto songs = session.fixture.folder.getChildFile ("songs");
        // The files share one album and carry tracks 3, 1 and 2, so the sorted order two, three,
        // one differs both from the order of choosing and from the alphabetical one.
        const auto one = writeTrack (songs.getChildFile ("one.rin"), "One", "3");
        const auto two = writeTrack (songs.getChildFile ("two.rin"), "Two", "1");
        // Large enough that a file-size limit can stop its write alone (see below).
        const auto three = writeTrack (
            songs.getChildFile ("three.rin"), "Three", "2", juce::String::repeatedString ("la la la\n", 6000));

        shots.add (user.screenshot ("start").getFullPathName());

        //==========================================================================
        // "Load" with three files: sorted by album and track, the first chosen shown.
        session.w.dialogs.answerNext ({ one, two, three });
        {
            AnsweringBoxes boxes;
            user.click (operation (1));
            expect (pumpUntil ([&] { return state.loadedRinFiles.getNumChildren() == 3; }), listed());
            // The absence of a box cannot be waited for, so the messages run a little longer to
            // let a late one appear before the check.
            pumpFor (50);
            expect (boxes.titles.isEmpty(), boxes.titles.joinIntoString ("|"));
        }
        pumpFor (50);
        expectEquals (listed(), juce::String ("two.rin|three.rin|one.rin"));
        expectEquals (shownName(), juce::String ("one.rin"));
        expect (rowOf ("one.rin")->getToggleState());

        // Another file without edits: no question.
        {
            AnsweringBoxes boxes;
            user.click (*rowOf ("two.rin"));
            expectEquals (boxes.questions, 0);
        }
        expectEquals (shownName(), juce::String ("two.rin"));
        expectEquals (rin.recording.title.get(), juce::String ("Two"));
        waitForForms();
        // Checked only after the forms are built, because filling a field with reformatted text is
        // what could set the flag by mistake.
        expect (! state.editorRin.hasBeenModified.get(), "bare codes shown with separators are no edit");

        // An edit stars the row; switching then asks, and Cancel keeps the file and its row lit.
        auto& basic = *content.recordingEditor->basicInfo;
        // One typed edit has to arrive in two places: the document's title and the star in the
        // caption of the file's row.
        user.replaceText (*basic.songName.editor, "Two Remastered");
        expectEquals (rin.recording.title.get(), juce::String ("Two Remastered"));
        expectEquals (caption ("two.rin"), juce::String ("two.rin*"));
        {
            AnsweringBoxes boxes ({ "Cancel" });
            user.click (*rowOf ("three.rin"));
            expect (pumpUntil ([&] { return boxes.questions == 1; }));
        }
        // The question has been answered by now; this wait lets a wrongly continued switch take
        // effect, so that the checks below would notice it.
        pumpFor (30);
        expectEquals (shownName(), juce::String ("two.rin"));
        // Both rows are checked, since a click can light a row before the question is answered,
        // and Cancel then has to put the light back.
        expect (rowOf ("two.rin")->getToggleState() && ! rowOf ("three.rin")->getToggleState());
        expectEquals (caption ("two.rin"), juce::String ("two.rin*"));

        // The identifiers, an album field and the track number.
        auto& codes = *content.recordingEditor->codes;
        // Typed in lower case and without separators; the field regroups it as GB, ABC, 24 and
        // 00001. The new text may come after the typing, so it is waited for.
        user.replaceText (*codes.isrc.field->editor, "gbabc2400001");
        expect (pumpUntil ([&] { return codes.isrc.field->editor->getText() == "GB-ABC-24-00001"; }),
                codes.isrc.field->editor->getText());
        auto& release = *content.recordingEditor->releaseDetails;
        user.replaceText (*release.albumVersion.editor, "Anniversary");
        // Track 4 moves this file behind tracks 2 and 3, so the list has to sort itself again
        // while the edit is still unsaved.
        user.replaceText (*release.trackNumber.editor, "4");
        expect (pumpUntil ([&] { return listed() == "three.rin|one.rin|two.rin"; }), listed());
        shots.add (user.screenshot ("recording_details").getFullPathName());

        // Equipment: two added after the file's own, the first new one deleted.
        user.click (section (3));
        auto& header = *content.equipmentHeader;
        auto& equipment = *content.equipmentEditor;
        // The count before adding is also the index of the first new row: with two rows in the
        // file, the new ones are at 2 and 3, and deleting row 2 leaves three.
        const auto own = equipment.rows.size();
        juce::StringArray expectedEquipment;
        // The expected names are collected before anything is added, and only the name of the
        // surviving new row is appended. The list is compared with the saved file at the very end.
        for (const auto& item : rin.equipmentList.getObjects())
            expectedEquipment.add (item.name.get());
        expectedEquipment.add ("Neve 1073");
        user.click (header.addButton);
        user.click (header.addButton);
        expectEquals (equipment.rows.size(), own + 2);
        user.replaceText (*equipment.rows[own]->nameField.editor, "Old Desk");
        user.replaceText (*equipment.rows[own + 1]->nameField.editor, "Neve 1073");
        user.click (equipment.rows[own]->deleteButton);
        expectEquals (equipment.rows.size(), own + 1);
        shots.add (user.screenshot ("equipment").getFullPathName());

        // Lyrics and notes.
        user.click (section (4));
        user.replaceText (content.lyricsEditor->textBox.textEditor, "First line");
        // The line break is entered as a key press, and has to come back from the file as a single
        // newline between the two lines.
        user.press (juce::KeyPress (juce::KeyPress::returnKey));
        user.type ("second line");
        shots.add (user.screenshot ("lyrics").getFullPathName());
        user.click (section (5));
        user.replaceText (content.notesEditor->textBox.textEditor, "Use take 3");
        shots.add (user.screenshot ("notes").getFullPathName());

        // "Save" writes all of it; the ISRC goes to the file without separators.
        {
            AnsweringBoxes boxes;
            user.click (operation (2));
            expect (pumpUntil ([&] { return boxes.titles.contains ("File Saved"); }),
                    boxes.titles.joinIntoString ("|"));
        }
        // A successful save clears the modified flag, and the star goes from the caption with it.
        expect (! state.editorRin.hasBeenModified.get());
        expectEquals (caption ("two.rin"), juce::String ("two.rin"));
        // The raw text is searched because a decoded value would not tell whether the separators
        // were dropped on writing or on reading.
        expect (two.loadFileAsString().contains ("GBABC2400001"));
        expect (! two.loadFileAsString().contains ("GB-ABC-24-00001"));

        //==========================================================================
        // A new recording through its wizard, left unsaved in the list.
        user.click (operation (0));
        expect (pumpUntil ([&] { return content.recordingEditor->wizard != nullptr; }));
        // The test last stood on Notes, so Recording Details is brought up before anything is
        // typed into the wizard.
        user.click (section (1));
        // This plain pointer is good only until Next closes the wizard; after that the owner holds
        // null and the pointer must not be used.
        auto* wizard = content.recordingEditor->wizard.get();
        expect (! wizard->nextButton.isEnabled());
        // Next depends on both names, so it is checked with none, with one and with both filled
        // in.
        user.replaceText (*wizard->songNameField.editor, "Sketch");
        expect (! wizard->nextButton.isEnabled(), "Next waits for the main artist");
        user.replaceText (*wizard->mainArtistField.editor, "Nobody Yet");
        expect (wizard->nextButton.isEnabled());
        shots.add (user.screenshot ("new_recording").getFullPathName());
        user.click (wizard->nextButton);
        expect (pumpUntil ([&] { return content.recordingEditor->wizard == nullptr; }));
        expect (basic.isVisible());
        expectEquals (rin.recording.artist_name.get(), juce::String ("Nobody Yet"));
        // Only the start of the generated name is fixed, so the whole name is kept for finding it
        // in the alert further down.
        const auto sketchName = shownName();
        expect (sketchName.startsWith ("new song"), sketchName);

        {
            // "Don't Save" lets the switch go on but leaves the new recording in the list, where
            // the next step needs it as the entry without a saved file.
            AnsweringBoxes boxes ({ "Don't Save" });
            user.click (*rowOf ("two.rin"));
            expect (pumpUntil ([&] { return shownName() == "two.rin"; }));
        }
        waitForForms();

        // One file damaged on disk since it was loaded: "WRITE TO ALL LOADED RINS" leaves it and
        // the unsaved one, names both in one alert and writes the others.
        one.replaceWithText ("not a RIN file any more");
        // Kept for comparison after the run, to show that the damaged file was not overwritten.
        const auto damaged = one.loadFileAsString();
        {
            AnsweringBoxes boxes;
            user.click (*release.actionButton);
            expect (pumpUntil ([&] { return boxes.titles.size() == 1; }));
            // One alert has arrived; the extra wait would expose a second one, which the joined
            // titles below would then contain.
            pumpFor (50);
            expectEquals (boxes.titles.joinIntoString ("|"), juce::String ("Some files were left unchanged"));
            const auto message = boxes.messages[0];
            expect (message.contains ("one.rin") && message.contains (sketchName), message);
            expect (! message.contains ("three.rin"), message);
        }
        expectEquals (one.loadFileAsString(), damaged);
        const auto threeNow = readBack (three);
        // The version comes from two.rin, while the title and the track number stay the file's
        // own: two.rin has track 4 and this one keeps 2.
        expectEquals (threeNow.recording.albumRef.album.version.get(), juce::String ("Anniversary"));
        expectEquals (threeNow.recording.title.get(), juce::String ("Three"), "only the section is copied");
        expectEquals (threeNow.recording.albumRef.track_number.get(), juce::String ("2"));

        // A file that cannot be written stops the run with its alert.
        {
            // The lyrics alone take 6000 times 9 characters, 54,000 in all, which is above the
            // limit of 40 times 1024, or 40,960 bytes. The limit is switched on only for user id 0
            // and ends with this block.
            three.setReadOnly (true);
            // The superuser writes read-only files: a file-size limit stops this larger one instead.
            const editorTests::ScopedFileSizeLimit limit (geteuid() == 0, 40 * 1024);
            const auto before = three.loadFileAsString();
            // The second argument makes the editor announce the change, and the wait lets it
            // arrive before the button is clicked. This value is not saved to two.rin, which still
            // reads "Anniversary" at the end.
            release.albumVersion.editor->setText ("Second Pressing", true);
            pumpFor (30);
            AnsweringBoxes boxes;
            user.click (*release.actionButton);
            expect (pumpUntil ([&] { return boxes.titles.contains ("Details could not be written to loaded files"); }),
                    boxes.titles.joinIntoString ("|"));
            // The failed write must leave the former content whole, not cut short or emptied.
            expectEquals (three.loadFileAsString(), before);
            // Write access is given back before the later steps, which go on using the folder.
            three.setReadOnly (false);
        }

        //==========================================================================
        // "Create from Template...": refused without a main artist, then the wizard.
        user.click (section (1));
        user.replaceText (*basic.mainArtist.editor, {});
        {
            AnsweringBoxes boxes ({ "Don't Save" });
            user.click (operation (4));
            expect (pumpUntil ([&] { return boxes.titles.contains ("Main Artist and Song Name required"); }),
                    boxes.titles.joinIntoString ("|"));
        }
        expect (editor.newAlbumWizard == nullptr);
        user.replaceText (*basic.mainArtist.editor, "The Band");
        {
            AnsweringBoxes boxes ({ "Don't Save" });
            user.click (operation (4));
            expect (pumpUntil ([&] { return editor.newAlbumWizard != nullptr; }));
        }
        auto& album = *editor.newAlbumWizard;
        // The wizard is filled from the shown recording: its title, the artist just typed, the
        // album title of the full document, and the recording itself as the first track.
        expectEquals (album.titleLabel.getText(), juce::String ("Create Album from Two Remastered"));
        expectEquals (album.artistName.editor->getText(), juce::String ("The Band"));
        expectEquals (album.albumTitle.editor->getText(), juce::String ("Dawn"));
        expectEquals (album.trackList.getTrackNames().joinIntoString (","), juce::String ("Two Remastered"));
        // The added row has no name yet, so Create is refused and the wizard stays open until the
        // row is named.
        user.click (album.addTrackButton);
        {
            AnsweringBoxes boxes;
            user.click (album.createButton);
            expect (pumpUntil ([&] { return boxes.titles.contains ("Required information missing"); }));
        }
        expect (pumpUntil ([&] { return album.trackList.rows.size() == 2; }));
        pumpFor (50);
        user.replaceText (*album.trackList.rows[1]->nameField.editor, "Bonus");
        expectEquals (album.trackList.getTrackNames().joinIntoString (","), juce::String ("Two Remastered,Bonus"));
        shots.add (user.screenshot ("new_album").getFullPathName());
        const auto albumFolder = session.fixture.folder.getChildFile ("album");
        albumFolder.createDirectory();
        session.w.dialogs.answerNext ({ albumFolder });
        user.click (album.createButton);
        expect (pumpUntil ([&] { return editor.newAlbumWizard == nullptr; }), "the wizard closes once written");
        // File names consist of the position in the album, in two digits, and the track title. The
        // source recording becomes 01 here although its own track number is 4.
        const auto first = albumFolder.getChildFile ("01 - Two Remastered.rin");
        const auto second = albumFolder.getChildFile ("02 - Bonus.rin");
        expect (first.existsAsFile() && second.existsAsFile());
        // Both new files join the list, and the first of them is shown.
        expectEquals (state.selectedRinFile.get(), first.getFullPathName());
        expect (state.findLoadedFile (second.getFullPathName()).isValid());

        //==========================================================================
        // "New", then Save runs Save As; the sections stay after saving.
        user.click (operation (0));
        expect (pumpUntil ([&] { return content.recordingEditor->wizard != nullptr; }));
        // The artist is entered before the song name this time, the reverse of the first wizard
        // run.
        user.replaceText (*content.recordingEditor->wizard->mainArtistField.editor, "Fresh Artist");
        user.replaceText (*content.recordingEditor->wizard->songNameField.editor, "Fresh");
        user.click (content.recordingEditor->wizard->nextButton);
        expect (pumpUntil ([&] { return content.recordingEditor->wizard == nullptr; }));
        const auto fresh = songs.getChildFile ("fresh.rin");
        session.w.dialogs.answerNext ({ fresh });
        {
            AnsweringBoxes boxes;
            user.click (operation (2));
            expect (pumpUntil ([&] { return boxes.titles.contains ("File Saved"); }),
                    boxes.titles.joinIntoString ("|"));
        }
        // The title of the last dialog request proves that Save, having no file to write to, went
        // through Save As.
        expectEquals (session.w.dialogs.requests.getLast().title, juce::String ("Select File to Save RIN As..."));
        pumpFor (100);
        expectEquals (shownName(), juce::String ("fresh.rin"));
        expect (content.recordingEditor->wizard == nullptr && basic.isVisible(), "the sections stay after saving");

        //==========================================================================
        // Removing the shown file shows its neighbour; removing the only one empties the editor.
        {
            // The list still holds entries from the steps above, among them the unsaved recording.
            // It is emptied so that the exact lists expected below contain only a, b and c.
            AnsweringBoxes boxes ({ "Don't Save" });
            user.click (files.closeAllButton);
            expect (pumpUntil ([&] { return state.loadedRinFiles.getNumChildren() == 0; }));
        }
        const auto a = writeTrack (songs.getChildFile ("a.rin"), "A", "1");
        const auto b = writeTrack (songs.getChildFile ("b.rin"), "B", "2");
        const auto c = writeTrack (songs.getChildFile ("c.rin"), "C", "3");
        auto loadAll = [&]
        {
            // The second call finds a and b still in the list; the exact result shows that files
            // already loaded are not entered twice.
            session.w.dialogs.answerNext ({ a, b, c });
            AnsweringBoxes boxes;
            user.click (operation (1));
            expect (pumpUntil ([&] { return listed() == "a.rin|b.rin|c.rin"; }), listed());
        };
        auto removeShown = [&]
        {
            auto* row = rowOf (shownName());
            // The position matters: a click 5 pixels from the left edge removes the row, while the
            // plain click used elsewhere selects it.
            user.click (*row, { 5, row->getHeight() / 2 });
            pumpFor (50);
        };

        loadAll();
        user.click (*rowOf ("c.rin"));
        // The file that takes over the removed position is shown, or the last one if there is
        // none: removing c at index 2 shows b at index 1, and removing a at index 0 shows b, now
        // at 0.
        removeShown();
        expectEquals (listed(), juce::String ("a.rin|b.rin"));
        expectEquals (shownName(), juce::String ("b.rin"), "the last removed: the new last one");

        loadAll();
        user.click (*rowOf ("a.rin"));
        waitForForms();
        user.replaceText (*basic.songName.editor, "A, unsaved");
        {
            AnsweringBoxes boxes ({ "Don't Save" });
            removeShown();
            expect (pumpUntil ([&] { return shownName() == "b.rin"; }), shownName());
            // Removing the shown file also switches to another one, and a switch asks about
            // unsaved edits by itself, so a second question would be easy to cause.
            expectEquals (boxes.questions, 1, "the removal asks once");
        }
        expectEquals (listed(), juce::String ("b.rin|c.rin"));
        expectEquals (rin.recording.title.get(), juce::String ("B"), "the first removed: the one that followed");

        // The first removal takes b and shows c, the second takes c and leaves no file selected.
        removeShown();
        removeShown();
        expectEquals (listed(), juce::String());
        expectEquals (state.selectedRinFile.get(), juce::String());
        expect (content.recordingEditor->wizard != nullptr, "an empty editor asks for a new recording");

        //==========================================================================
        // Every file reads back as entered.
        const auto twoNow = readBack (two);
        expectEquals (twoNow.recording.title.get(), juce::String ("Two Remastered"));
        expectEquals (twoNow.recording.isrc.get(), juce::String ("GBABC2400001"));
        expectEquals (twoNow.recording.albumRef.album.version.get(), juce::String ("Anniversary"));
        expectEquals (twoNow.recording.albumRef.track_number.get(), juce::String ("4"));
        expectEquals (twoNow.recording.lyrics.get(), juce::String ("First line\nsecond line"));
        expectEquals (twoNow.recording.private_notes.get(), juce::String ("Use take 3"));
        juce::StringArray equipmentNames;
        for (const auto& item : twoNow.equipmentList.getObjects())
            equipmentNames.add (item.name.get());
        // Comparing the joined names also checks their order and that the deleted row is gone.
        expectEquals (equipmentNames.joinIntoString ("|"), expectedEquipment.joinIntoString ("|"));

        const auto firstTrack = readBack (first);
        // The artist was typed into the shown recording without a Save, so the album is built from
        // the editor's content and not from the file on disk.
        expectEquals (firstTrack.recording.artist_name.get(), juce::String ("The Band"));
        expectEquals (firstTrack.recording.albumRef.track_number.get(), juce::String ("1"));
        expectEquals (readBack (second).recording.title.get(), juce::String ("Bonus"));
        const auto freshNow = readBack (fresh);
        expectEquals (freshNow.recording.artist_name.get() + "/" + freshNow.recording.title.get(),
                      juce::String ("Fresh Artist/Fresh"));

        // The deliberately damaged file is left out, as it could not pass.
        for (const auto& file : { two, three, first, fresh })
        {
            const auto schema = brvn::rinXmlTest::checkAgainstRin11Schema (file);
            // Without the schema tools the check is logged as skipped and does not fail, so the
            // test also runs on machines that lack them.
            if (schema.available)
                expect (schema.valid, file.getFileName() + ": " + schema.output);
            else
                logMessage ("Schema check skipped: the RIN schema kit or xmllint is not available");
        }

        logMessage ("Screenshots: " + shots.joinIntoString (", "));
    }
};

// The constructor of juce::UnitTest enters the object in the global list of tests, so this
// instance is what makes the test available to a runner.
static EditorPageWindowTest editorPageWindowTest;
} // namespace ondara::testing
