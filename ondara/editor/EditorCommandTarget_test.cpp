/*
 * Drives the editor's document operations and checks four outcomes: the boxes shown, the file
 * dialogs requested, the listed and shown documents, and the bytes on disk. Each block builds its
 * own EditorUnderTest, queues the file dialog's answers in t.dialogs, and keeps an AnsweringBoxes
 * alive around the calls that may show a box. The queueing has to come before the call, as the
 * operations ask during it. Alerts are read after pumping messages, so an expectation on titles
 * placed before the pump could miss one.
 */
#include "EditorTestFixture.h"

namespace
{
using editorTests::EditorUnderTest;
using editorTests::ScopedFileSizeLimit;
using ondara::testing::AnsweringBoxes;
using ondara::testing::pumpFor;

/** A RIN 1.0 file with a legacy instrument name, which the reader renames. */
juce::String rin10FileWithLegacyRole()
{
    // The contributor's reference P-00004 has to match the second Party, or the role would belong
    // to nobody listed. The instrument name is what the loading test relies on to get warning bit
    // 2, so changing it changes which alert appears there.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<rin:RecordingInformationNotification xmlns:rin=\"http://ddex.net/xml/f-rin/10\" SchemaVersionId=\"rin/10\" "
           "LanguageAndScriptCode=\"en\"><PartyList>"
           "<Party><PartyReference>P-00001</PartyReference><PartyName><FullName>The Band</FullName></PartyName></Party>"
           "<Party><PartyReference>P-00004</PartyReference><PartyName><FullName>Bo</FullName></PartyName></Party>"
           "</PartyList><ResourceList><SoundRecording><MainArtist>P-00001</MainArtist><Title><TitleText>Old "
           "Song</TitleText></Title>"
           "<ContributorReference><SoundRecordingContributorReference>P-00004</SoundRecordingContributorReference>"
           "<Role></Role><InstrumentType>Pandeiro</InstrumentType></ContributorReference>"
           "</SoundRecording></ResourceList></rin:RecordingInformationNotification>\n";
}
} // namespace

// The sections share no editor, so one can be added, moved or run alone without preparing state
// for the next.
class EditorCommandTargetTest final : public juce::UnitTest
{
public:
    // The second argument is the JUCE test category, by which a runner can select this test.
    EditorCommandTargetTest() : juce::UnitTest ("Editor document commands", "ondara") {}

    void runTest() override
    {
        testCommandTable();
        testNewDocuments();
        testLoading();
        testSaving();
        testSavePrompt();
        testAlbum();
    }

    void testCommandTable()
    {
        beginTest ("the five commands: names, descriptions, category and keys");
        EditorUnderTest t;

        struct Row
        {
            // Plain numbers, not the program's own constants, so a renumbered command fails here.
            juce::CommandID id;
            const char* name;
            const char* description;
            // A default-made KeyPress is invalid and means "no shortcut"; the loop then expects an
            // empty key list, as for command 772.
            juce::KeyPress key;
        };

        // This is Ctrl on Windows and Linux and Cmd on macOS, so the same table holds on each
        // platform.
        const auto ctrl = juce::ModifierKeys::commandModifier;
        const Row rows[] = {
            { 768, "New RIN", "Creates a new RIN file", juce::KeyPress ('n', ctrl, 0) },
            { 769, "Save RIN", "Saves the current RIN file", juce::KeyPress ('s', ctrl, 0) },
            { 770,
              "Save RIN As",
              "Saves the current RIN to a selected file",
              juce::KeyPress ('s', ctrl | juce::ModifierKeys::shiftModifier, 0) },
            { 771, "Load RIN", "Loads a RIN file", juce::KeyPress ('o', ctrl, 0) },
            { 772, "Create Album from RIN", "Create an album of RIN files from the currently selected RIN", {} },
        };

        juce::Array<juce::CommandID> ids;
        t.editor.getAllCommands (ids);
        // Array comparison looks at order as well as content, so the commands have to be reported
        // in ascending order.
        expect (ids == juce::Array<juce::CommandID> { 768, 769, 770, 771, 772 });

        for (const auto& row : rows)
        {
            juce::ApplicationCommandInfo info (row.id);
            t.editor.getCommandInfo (row.id, info);
            expectEquals (info.shortName, juce::String (row.name));
            expectEquals (info.description, juce::String (row.description));
            expectEquals (info.categoryName, juce::String ("Editing"));
            // In JUCE a set bit marks a command as disabled, ticked or otherwise special; zero
            // means it is reported as available even with no document loaded, as here.
            expectEquals (info.flags, 0);
            expectEquals (info.defaultKeypresses.size(), row.key.isValid() ? 1 : 0, row.name);
            if (row.key.isValid())
                expect (info.defaultKeypresses[0] == row.key, row.name);
            // Being listed by the target is not enough: without registration in the command
            // manager neither menus nor key presses would find the command.
            expect (t.commands.getCommandForID (row.id) != nullptr, "registered");
        }

        // 773 is the first number past the table. Returning false tells JUCE that this target did
        // not handle the command.
        expect (! t.editor.perform (juce::ApplicationCommandTarget::InvocationInfo (773)));
    }

    void testNewDocuments()
    {
        beginTest (
            "new documents are named new song.rin, new song (1).rin, ... skipping listed names and files on disk");
        EditorUnderTest t;
        // The last check of this test expects getNewDocumentFolder() to be this very folder, so
        // the subfolder's name has to stay "new".
        const auto folder = t.folder.getChildFile ("new");
        folder.createDirectory();
        // Occupies the second candidate name on disk only, so the search has to look at the folder
        // as well as at the list.
        folder.getChildFile ("new song (1).rin").replaceWithText ("someone's file");
        // Starts from a tab other than 1, so the check below can see that creating a document
        // switches to it.
        t.state.selectedTab = 3;

        // The first call takes "new song.rin". The second finds that name listed and (1) on disk,
        // so it takes (2). The third finds (2) listed and takes (3).
        for (int i = 0; i < 3; ++i)
            t.editor.createNewRin();

        const auto base = folder.getFullPathName() + "/";
        expectEquals (t.listedPaths().joinIntoString ("|"),
                      base + "new song.rin|" + base + "new song (2).rin|" + base + "new song (3).rin");
        expectEquals (t.state.selectedRinFile.get(), base + "new song (3).rin");
        expectEquals (t.state.selectedTab.get(), 1);
        // As the first document exists only in the list, the second call could have skipped its
        // name only by consulting the list.
        expect (! folder.getChildFile ("new song.rin").exists(), "nothing is written");
        expectEquals (folder.getChildFile ("new song (1).rin").loadFileAsString(), juce::String ("someone's file"));
        expect (EditorCommandTarget::getNewDocumentFolder() == folder);
    }

    void testLoading()
    {
        beginTest ("loading several files shows the first and one alert chosen by the highest warning bit");
        {
            EditorUnderTest t;
            const auto own = t.write ("own.rin", "Own");
            // A copy of a file the program wrote, with another party id in the Namespace
            // attribute. The rest stays equal, so the unknown origin, bit 1, is the only warning.
            const auto foreign = t.folder.getChildFile ("foreign.rin");
            foreign.replaceWithText (own.loadFileAsString().replace ("Namespace=\"" + brvn::programPartyId + "\"",
                                                                     "Namespace=\"PADPIDA0000000000X\""));
            const auto renamed = t.folder.getChildFile ("renamed.rin");
            renamed.replaceWithText (rin10FileWithLegacyRole());
            // Starts from a full valid document and adds one role the reader drops, which gives
            // bit 4 alone.
            auto withRemoved = brvn::rinXmlTest::makeFullDocument();
            // Index 3 needs at least four participants in the full document; getReference does not
            // add a missing one.
            withRemoved.participantList.getObjects().getReference (3).roleList.addObject (
                brvn::rinXmlTest::makeRole ("Synthesizer / Sequencer", "Moog Taurus Bass Pedals"));
            const auto removed = t.folder.getChildFile ("removed.rin");
            brvn::RinXmlEncoder::writeToFile (withRemoved, removed);

            // Checks the input files themselves first. If one of these fails, the alert checks
            // below fail because of the files and not because of how the alert is chosen.
            expectEquals (brvn::RinXmlDecoder::decodeFile (foreign).warningFlags, 1);
            // The mask 6 covers the two role bits, 2 and 4: a renamed role must be set and a
            // removed one must not. Bit 1, the origin, is left open for this file.
            expect ((brvn::RinXmlDecoder::decodeFile (renamed).warningFlags & 6) == 2);
            expectEquals (brvn::RinXmlDecoder::decodeFile (removed).warningFlags, 4);

            struct Case
            {
                // Given to the dialog in this order; the first one must end up as the shown
                // document.
                juce::Array<juce::File> files;
                const char* title;
                const char* message;
            };

            // The third case has bits 1 and 2, and 2 decides. The fourth has 1, 4 and 2, and 4
            // decides although the file with bit 2 is read last, so neither the first nor the last
            // file picks the alert. The two role titles differ only in the closing full stop,
            // which is why titles are compared exactly.
            const Case cases[] = {
                { { own }, "", "" },
                { { own, foreign },
                  "Warning: Origin unknown",
                  "The origin of this RIN file is unknown, and its structure and validity are not guaranteed.\n\n"
                  "Please verify that all of your data is present." },
                { { foreign, renamed, own },
                  "Participant roles have been updated",
                  "The RIN file contains participants whose roles have been updated.\n"
                  "Review all participants and their roles before proceeding." },
                { { own, foreign, removed, renamed },
                  "Participant roles have been updated.",
                  "The RIN file contains participants whose roles are no longer supported."
                  "Review all participants and re-select roles where necessary." },
            };

            for (const auto& c : cases)
            {
                // The cases share one editor. Emptying it without a prompt makes the listed count
                // below equal the number of files chosen in this case alone.
                t.editor.closeAllLoadedRins (false);
                t.dialogs.answerNext (c.files);
                AnsweringBoxes boxes;
                t.editor.perform (juce::ApplicationCommandTarget::InvocationInfo (771));
                pumpFor (60);

                // Joining all titles also catches a second alert: two boxes would give "a|b", and
                // no box gives an empty string, as the first case expects.
                expectEquals (boxes.titles.joinIntoString ("|"), juce::String (c.title));
                expectEquals (boxes.messages.joinIntoString ("|"), juce::String (c.message));
                expectEquals (t.listedPaths().size(), c.files.size());
                expectEquals (t.state.selectedRinFile.get(), c.files.getFirst().getFullPathName());
            }

            // The dialog's own settings are the same for each case, so looking at the last request
            // is enough.
            const auto& request = t.dialogs.requests.getLast();
            expectEquals (request.title, juce::String ("Select RIN(s) to Load"));
            expectEquals (request.filePatterns, juce::String ("*.rin"));
            expect (request.allowMultiple && request.mode == brvn::FileDialogRequest::Mode::openFiles);
            expect (request.initialLocation == juce::File(), "no default folder set");

            // Stored only after the check above, which needs that no default folder is set yet.
            UserSession settings;
            settings.setRinDirectory (t.folder.getFolder().getFullPathName());
            settings.write();
            t.editor.promptAndLoadRinFiles();
            expect (t.dialogs.requests.getLast().initialLocation == t.folder.getFolder(), "the default folder");
        }

        beginTest ("a file that cannot be read is reported, not listed, not shown, and never written over");
        {
            EditorUnderTest t;
            const auto good = t.write ("good.rin", "Good");
            const auto empty = t.folder.getChildFile ("empty.rin");
            empty.create();
            const auto notXml = t.folder.getChildFile ("notes.rin");
            notXml.replaceWithText ("these are my notes, not a RIN file");
            // A directory whose name looks like a RIN file: the path exists, so a test for mere
            // existence would let it through.
            const auto folderFile = t.folder.getChildFile ("folder.rin");
            folderFile.createDirectory();

            expectEquals (t.editor.loadRinFileWithWarnings (good, true, true), 0);
            // Leaves unsaved edits in the shown document, so that a failed load has something to
            // lose.
            t.edit();

            // Each says why it could not be read.
            const std::pair<juce::File, const char*> unreadable[] = {
                { empty, "empty.rin could not be read: the file is empty." },
                { notXml, "notes.rin could not be read: it is not well-formed XML at line 1 (" },
                { folderFile, "folder.rin could not be read: it is a folder." },
            };

            // The messages are compared by their beginnings, since what follows the bracket in the
            // XML case is the parser's own wording.
            for (const auto& [bad, message] : unreadable)
            {
                AnsweringBoxes boxes;
                // Zero is also what a file without warnings returns, so the result cannot tell
                // failure from success; the alert and the unchanged list do. No save prompt is
                // asked for here, so replacing the document before the read had succeeded would
                // lose the edits.
                expectEquals (t.editor.loadRinFileWithWarnings (bad, true, false), 0);
                pumpFor (40);
                expectEquals (boxes.titles.joinIntoString ("|"), juce::String ("Could not open file"));
                expect (boxes.messages[0].startsWith (message), boxes.messages[0]);
                expect (t.listedPaths() == juce::StringArray { good.getFullPathName() }, bad.getFileName());
                expectEquals (t.state.selectedRinFile.get(), good.getFullPathName());
                expectEquals (t.shownTitle(), juce::String ("Good (edited)"), "the shown document stays");
                expect (t.modified(), "and keeps its edits");
            }

            // Several unreadable files: one alert names them all, before the warning alert.
            const auto foreign = t.folder.getChildFile ("foreign.rin");
            // Made from the file on disk, which still holds the title "Good", as the edits were
            // never saved.
            foreign.replaceWithText (good.loadFileAsString().replace ("Namespace=\"" + brvn::programPartyId + "\"",
                                                                      "Namespace=\"PADPIDA0000000000X\""));
            // An unreadable file comes first on purpose: the shown document must be the first that
            // could be read, not the first chosen.
            t.dialogs.answerNext ({ empty, foreign, notXml });
            {
                // The answer is for the save prompt, which comes first because the document still
                // has its edits from above.
                AnsweringBoxes boxes ({ "Don't Save" });
                t.editor.promptAndLoadRinFiles();
                pumpFor (60);
                expectEquals (boxes.titles.joinIntoString ("|"),
                              juce::String ("Save changes|Could not open files|Warning: Origin unknown"));
                expect (boxes.messages[1].startsWith ("These files could not be read. They may be damaged or not RIN "
                                                      "files.\n\nempty.rin: the file is empty\nnotes.rin: it is not "
                                                      "well-formed XML at line 1 ("),
                        boxes.messages[1]);
            }
            expectEquals (t.state.selectedRinFile.get(), foreign.getFullPathName(), "the first readable file is shown");
            // The two are good.rin, listed before, and foreign.rin; neither unreadable file adds
            // an entry.
            expectEquals (t.listedPaths().size(), 2);

            const auto before = notXml.loadFileAsString();
            AnsweringBoxes boxes;
            // Saves after the mixed load, when foreign.rin is shown. The write must go to that
            // file and leave the unreadable ones alone.
            t.editor.perform (juce::ApplicationCommandTarget::InvocationInfo (769));
            pumpFor (40);
            expectEquals (notXml.loadFileAsString(), before);
            expect (empty.getSize() == 0 && folderFile.isDirectory());
        }

        beginTest ("loading a listed file reads it again from disk and shows it");
        {
            EditorUnderTest t;
            const auto file = t.write ("song.rin", "On Disk");
            t.editor.loadRinFileWithWarnings (file, true, false);
            t.edit();
            AnsweringBoxes boxes ({ "Don't Save" });
            // The edits are given up in the prompt, so the title has to come from the file again
            // and not from a copy kept in memory.
            t.editor.loadRinFileWithWarnings (file, true, true);
            expectEquals (t.shownTitle(), juce::String ("On Disk"));
            expect (! t.modified());
            // Loading by a path already listed reuses its entry.
            expectEquals (t.listedPaths().size(), 1);
        }
    }

    void testSaving()
    {
        beginTest ("Save writes the shown file without touching the flag through the writer's renumbering");
        {
            EditorUnderTest t;
            const auto file = t.write ("song.rin", "First");
            t.editor.loadRinFileWithWarnings (file, true, false);
            t.edit();

            AnsweringBoxes boxes;
            t.editor.perform (juce::ApplicationCommandTarget::InvocationInfo (769));
            pumpFor (40);
            expectEquals (boxes.titles.joinIntoString ("|"), juce::String ("File Saved"));
            expectEquals (boxes.messages[0], juce::String ("The file was successfully saved"));
            // The writer renumbers while it saves, which must not leave the document marked as
            // changed once it is written.
            expect (! t.modified());
            // Reads the file back, as the alert and the flag alone would not prove that the edit
            // reached the disk.
            expectEquals (brvn::RinXmlDecoder::decodeFile (file).rin.recording.title.get(),
                          juce::String ("First (edited)"));
            expect (t.dialogs.requests.isEmpty(), "no dialog for a file that exists");
        }

        beginTest ("Save of a new document runs Save As, which adds .rin, lists the file and drops the unsaved name");
        {
            EditorUnderTest t;
            t.editor.createNewRin();
            // Kept to check later that this provisional path, which never existed on disk, has
            // left the list.
            const auto newPath = t.state.selectedRinFile.get();
            // Both fields are needed: with either empty the recording check would stop the save
            // before the dialog.
            t.rin.recording.artist_name = "Artist";
            t.rin.recording.title = "Title";

            // Has no extension; the editor completes it to "saved.rin", which is the path written
            // and listed.
            const auto chosen = t.folder.getChildFile ("saved");
            t.dialogs.answerNext ({ chosen });
            {
                AnsweringBoxes boxes;
                expect (t.editor.saveRin (true));
                pumpFor (40);
                expectEquals (boxes.titles.joinIntoString ("|"), juce::String ("File Saved"));
            }

            const auto& request = t.dialogs.requests.getFirst();
            expectEquals (request.title, juce::String ("Select File to Save RIN As..."));
            // The dialog warns about overwriting the name as typed; a name the editor completes
            // afterwards needs its own question, tested further down.
            expect (request.mode == brvn::FileDialogRequest::Mode::saveFile && request.warnAboutOverwriting);
            expectEquals (request.filePatterns, juce::String ("*.rin"));

            const auto written = t.folder.getChildFile ("saved.rin");
            expect (written.existsAsFile());
            expect (t.listedPaths() == juce::StringArray { written.getFullPathName() },
                    t.listedPaths().joinIntoString ("|"));
            expectEquals (t.state.selectedRinFile.get(), written.getFullPathName());
            expect (! t.listedPaths().contains (newPath));
            expect (! t.modified());

            // Save As of a written file keeps both entries.
            t.dialogs.answerNext ({ t.folder.getChildFile ("copy.rin") });
            {
                AnsweringBoxes boxes;
                expect (t.editor.saveRinAs());
                pumpFor (40);
            }
            // saved.rin and copy.rin: only an entry that was never written is replaced by Save As.
            expectEquals (t.listedPaths().size(), 2);

            // A completed name that exists is asked about; Cancel writes nothing.
            const auto kept = t.write ("taken.rin", "Kept");
            const auto keptText = kept.loadFileAsString();
            // "taken" itself does not exist, so the dialog has nothing to warn about. Only after
            // .rin is added does the name meet taken.rin, so the editor has to ask again at that
            // point.
            t.dialogs.answerNext ({ t.folder.getChildFile ("taken") });
            {
                AnsweringBoxes cancel ({ "Cancel" });
                expect (! t.editor.saveRinAs());
                pumpFor (20);
                expectEquals (cancel.titles.joinIntoString ("|"), juce::String ("Replace existing file?"));
            }
            expectEquals (kept.loadFileAsString(), keptText);
            // Still the two from before: taken.rin was written to disk without being listed, and
            // the cancelled save did not add it.
            expectEquals (t.listedPaths().size(), 2);
        }

        beginTest ("a failed write says so and keeps the flag and the list");
        {
            EditorUnderTest t;
            const auto file = t.write ("song.rin");
            t.editor.loadRinFileWithWarnings (file, true, false);
            t.edit();
            // A path below an ordinary file has no folder that could hold it, so the write fails
            // on any platform without changing permissions.
            t.dialogs.answerNext ({ file.getChildFile ("below a file.rin") });
            AnsweringBoxes boxes;
            expect (! t.editor.saveRinAs());
            pumpFor (40);
            expectEquals (boxes.titles.joinIntoString ("|"), juce::String ("Could not save file"));
            expectEquals (boxes.messages[0],
                          juce::String ("The folder of \"below a file.rin\" does not exist.\n\n"
                                        "Make sure the file is not open in another program, and try again."));
            expect (t.modified());
            // The failed target must not be listed, or the list would name a file that does not
            // exist.
            expectEquals (t.listedPaths().size(), 1);
        }

        beginTest ("Save of a file its user made read-only says so and leaves the file as it was");
        {
            EditorUnderTest t;
            const auto file = t.write ("song.rin");
            const auto before = file.loadFileAsString();
            t.editor.loadRinFileWithWarnings (file, true, false);
            t.edit();
            // Save of an existing file opens no dialog, so the write itself has to notice the
            // attribute.
            expect (file.setReadOnly (true));
            AnsweringBoxes boxes;
            expect (! t.editor.saveRin (true));
            pumpFor (40);
            expectEquals (boxes.titles.joinIntoString ("|"), juce::String ("Could not save file"));
            expect (boxes.messages[0].startsWith ("\"song.rin\" is read-only: it was not replaced."),
                    boxes.messages[0]);
            expectEquals (file.loadFileAsString(), before);
            expect (t.modified());
            // Made writable again because Windows refuses to delete a read-only file.
            expect (file.setReadOnly (false));
        }

        beginTest ("the recording check stops Save before any dialog");
        {
            EditorUnderTest t;
            t.editor.createNewRin();
            // The title stays empty, so one missing field is enough to fail the check. As the
            // document is new, passing it would have opened Save As.
            t.rin.recording.artist_name = "Artist";
            AnsweringBoxes boxes;
            expect (! t.editor.saveRin (true));
            pumpFor (40);
            expectEquals (boxes.titles.joinIntoString ("|"), juce::String ("Main Artist and Song Name required"));
            expectEquals (boxes.messages[0], juce::String ("Enter Main Artist and Song Name in Recording Details."));
            expect (t.dialogs.requests.isEmpty(), "no dialog after a failed check");
        }
    }

    void testSavePrompt()
    {
        beginTest ("the save prompt: Save that does not happen keeps the caller out and the flag on");
        {
            struct Case
            {
                const char* what;
                // Changes the editor after the file is loaded and edited, just before the prompt;
                // it may be empty, which the loop tests before calling it.
                std::function<void (EditorUnderTest&)> prepare;
                juce::StringArray answers;
                // What promptToSaveIfNeeded() returns: whether the caller may replace the
                // document.
                bool proceeds;
                // Separate from proceeds because "Don't Save" gives true for both: the caller may
                // go on, yet the edits stay until something replaces the document.
                bool staysModified;
            };

            const Case cases[] = {
                { "Cancel", {}, { "Cancel" }, false, true },
                { "Escape", {}, { "" }, false, true },
                { "Don't Save keeps the edits and the flag", {}, { "Don't Save" }, true, true },
                { "Save writes", {}, { "Save" }, true, false },
#if JUCE_LINUX
                { "Save whose write fails",
                  [] (EditorUnderTest& t) { t.limitFileSizes = true; },
                  { "Save" },
                  false,
                  true },
#endif
                { "Save stopped by the check",
                  [] (EditorUnderTest& t) { t.rin.recording.artist_name = juce::String(); },
                  { "Save" },
                  false,
                  true },
                { "Save of a new document whose Save As is cancelled",
                  [] (EditorUnderTest& t)
                  {
                      // Points the selection at a path with no file, which makes Save behave as
                      // for a new document and open Save As.
                      t.state.selectedRinFile = t.folder.getChildFile ("never written.rin").getFullPathName();
                      t.dialogs.cancelNext();
                  },
                  { "Save" },
                  false,
                  true },
            };

            for (const auto& c : cases)
            {
                EditorUnderTest t;
                const auto file = t.write ("song.rin");
                t.editor.loadRinFileWithWarnings (file, true, false);
                t.edit();

                if (c.prepare)
                    c.prepare (t);

                bool proceeds = false;
                {
                    AnsweringBoxes boxes (c.answers);
                    // Made after prepare has run, since it reads the flag set there, and held in
                    // this inner block so the limit covers the prompt and its save but not the
                    // checks that follow.
                    const ScopedFileSizeLimit limit (t.limitFileSizes);
                    proceeds = t.editor.promptToSaveIfNeeded();
                    pumpFor (30);
                    // Only the first box is compared, as a save that fails or is stopped may add
                    // an alert of its own.
                    expectEquals (boxes.titles[0], juce::String ("Save changes"), c.what);
                    expectEquals (boxes.messages[0], juce::String ("Save changes to this file?"), c.what);
                }

                expect (proceeds == c.proceeds, c.what);
                expect (t.modified() == c.staysModified, c.what);
                // Holds for the failed write too: the earlier file has to survive it complete, not
                // cut short.
                expect (brvn::RinXmlDecoder::decodeFile (file).decoded, "the file is whole");
            }

            EditorUnderTest t;
            AnsweringBoxes boxes;
            expect (t.editor.promptToSaveIfNeeded(), "nothing to save: no prompt");
            pumpFor (20);
            expect (boxes.titles.isEmpty());
        }

        beginTest ("Don't Save and a cancelled load dialog keep the edits and the flag");
        {
            EditorUnderTest t;
            t.editor.loadRinFileWithWarnings (t.write ("song.rin", "Mine"), true, false);
            t.edit();
            t.dialogs.cancelNext();
            // One answer for each of the two commands. The second prompt appears only because the
            // first "Don't Save" left the flag on.
            AnsweringBoxes boxes ({ "Don't Save", "Don't Save" });
            t.editor.perform (juce::ApplicationCommandTarget::InvocationInfo (771));
            expectEquals (t.shownTitle(), juce::String ("Mine (edited)"));
            expect (t.modified());

            t.editor.perform (juce::ApplicationCommandTarget::InvocationInfo (768));
            pumpFor (20);
            expectEquals (boxes.titles.joinIntoString ("|"), juce::String ("Save changes|Save changes"));
            // Unlike the cancelled load, New really replaces the document, and that is the moment
            // the flag goes off.
            expect (! t.modified(), "a new document replaces it");
        }

        beginTest ("close all after an answered prompt asks nothing more and shows an empty document");
        {
            EditorUnderTest t;
            t.editor.loadRinFileWithWarnings (t.write ("a.rin"), true, false);
            // Listed but not shown, so the edit on the next line changes a.rin.
            t.editor.loadRinFileWithWarnings (t.write ("b.rin"), false, false);
            t.edit();
            AnsweringBoxes boxes;
            // With false the caller vouches that the user was asked, so the edits are dropped
            // without a box.
            t.editor.closeAllLoadedRins (false);
            pumpFor (20);
            expect (boxes.titles.isEmpty());
            expect (! t.editor.hasLoadedRins() && ! t.modified());
            expectEquals (t.state.selectedRinFile.get(), juce::String());
            // Looks into the document itself: clearing only the list and the selection would leave
            // the old participants in place.
            expectEquals (t.rin.participantList.tree.getNumChildren(), 0);
        }
    }

    void testAlbum()
    {
        beginTest ("an album writes one file per track from the shown document and loads them");
        {
            EditorUnderTest t;
            t.editor.loadRinFileWithWarnings (t.write ("song.rin", "Template"), true, false);
            // Counted before the album is made, because loading its tracks replaces t.rin.
            const auto participants = t.rin.participantList.tree.getNumChildren();
            const auto albumFolder = t.folder.getChildFile ("album");
            albumFolder.createDirectory();
            t.dialogs.answerNext ({ albumFolder });

            t.editor.createAlbum ("New Artist", "New Album", { "A", "B: the \"best\"?" });

            const auto first = albumFolder.getChildFile ("01 - A.rin");
            // The file name loses the characters a file system may refuse, while the title inside
            // the file keeps them, as the loop below checks.
            const auto second =
                albumFolder.getChildFile ("02 - " + juce::File::createLegalFileName ("B: the \"best\"?") + ".rin");
            expect (first.existsAsFile() && second.existsAsFile());
            // Exactly one file per track, so no temporary file may stay behind either.
            expectEquals (albumFolder.getNumberOfChildFiles (juce::File::findFiles), 2);

            const juce::StringArray titles { "A", "B: the \"best\"?" };
            for (int i = 0; i < 2; ++i)
            {
                const auto read = brvn::RinXmlDecoder::decodeFile (i == 0 ? first : second);
                expect (read.decoded);
                expectEquals (read.rin.recording.title.get(), titles[i]);
                // The index counts from 0 and tracks from 1; the document holds "1", without the
                // zero padding of the file name's "01".
                expectEquals (read.rin.recording.albumRef.track_number.get(), juce::String (i + 1));
                expectEquals (read.rin.recording.artist_name.get(), juce::String ("New Artist"));
                expectEquals (read.rin.recording.albumRef.album.album_title.get(), juce::String ("New Album"));
                // Lyrics and duration belong to one song and must not carry over. Joined, they are
                // empty only when both are.
                expectEquals (read.rin.recording.lyrics.get() + read.rin.recording.duration.get(), juce::String());
                expectEquals (read.rin.participantList.tree.getNumChildren(), participants);
            }

            expectEquals (t.state.selectedRinFile.get(), first.getFullPathName());
            // The template song.rin stays listed next to the two tracks.
            expectEquals (t.listedPaths().size(), 3);
            expectEquals (t.dialogs.requests[0].title, juce::String ("Select a destination folder"));
            expect (t.dialogs.requests[0].mode == brvn::FileDialogRequest::Mode::chooseFolder);
        }

        beginTest ("an album never replaces a file without asking, and a failed write stops it");
        {
            EditorUnderTest t;
            t.editor.loadRinFileWithWarnings (t.write ("song.rin", "Template"), true, false);
            const auto albumFolder = t.folder.getChildFile ("album");
            const auto existing = albumFolder.getChildFile ("01 - A.rin");
            albumFolder.createDirectory();
            existing.replaceWithText ("keep me");

            t.dialogs.answerNext ({ albumFolder });
            {
                AnsweringBoxes cancel ({ "Cancel" });
                t.editor.createAlbum ("X", "Y", { "A", "B" });
                pumpFor (20);
                expectEquals (cancel.titles.joinIntoString ("|"), juce::String ("Replace existing files?"));
                // Only names already taken are listed in the question, so the user sees what would
                // be lost.
                expect (cancel.messages[0].contains ("01 - A.rin") && ! cancel.messages[0].contains ("02 - B.rin"));
            }
            expectEquals (existing.loadFileAsString(), juce::String ("keep me"));
            // Track B had no clash, yet it is not written: the question covers the whole album and
            // comes before the first write.
            expect (! albumFolder.getChildFile ("02 - B.rin").exists());

            // A folder where the second file should go: no write can replace it.
            const auto blocked = t.folder.getChildFile ("blocked");
            // Creates the parent folder "blocked" along with it, so the dialog's answer below
            // exists.
            blocked.getChildFile ("02 - B.rin").createDirectory();
            t.dialogs.answerNext ({ blocked });
            const auto listed = t.listedPaths();
            {
                // Fixes the service addresses while the album fails, as the alert's contact link
                // is built from them and is compared in full.
                const brvn::ServiceSettings::ScopedOverride addresses (
                    "http://127.0.0.1:4567/", "http://127.0.0.1:4568/", "http://127.0.0.1:4569/");
                // The directory at track B's path counts as an existing file, so the question
                // comes up here too; "Replace" lets the writing start.
                AnsweringBoxes boxes ({ "Replace" });
                t.editor.createAlbum ("X", "Y", { "A", "B", "C" });
                // Waits for the second box, for at most 3000 ms, instead of a fixed time.
                ondara::testing::pumpUntil ([&] { return boxes.titles.size() >= 2; }, 3000);
                expectEquals (boxes.titles.joinIntoString ("|"),
                              juce::String ("Replace existing files?|Album could not be created"));
                expectEquals (boxes.messages[1],
                              juce::String ("Please try again, or let us know you are experiencing this issue "
                                            "http://127.0.0.1:4567/contact"));
            }
            // Track A is written, B fails and C is never tried. What was already written is not
            // rolled back.
            expect (blocked.getChildFile ("01 - A.rin").existsAsFile(), "written files stay");
            expect (! blocked.getChildFile ("03 - C.rin").exists(), "the album stops at the failure");
            // The tracks are loaded only after all writes succeeded, so track A is missing from
            // the list although its file exists.
            expect (t.listedPaths() == listed, "nothing is loaded");

            const auto requests = t.dialogs.requests.size();
            // No answer is queued for this call: an empty track list has to return before it asks
            // for a folder.
            t.editor.createAlbum ("X", "Y", {});
            expectEquals (t.dialogs.requests.size(), requests, "no folder dialog for an empty track list");
        }
    }
};

// The JUCE base class adds each instance to a global list when it is constructed, so this object
// is what makes the runner find the test.
static EditorCommandTargetTest editorCommandTargetTest;
