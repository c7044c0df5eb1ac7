/*
 * Drives the main window as a user would and checks that opening, viewing and saving a document
 * leaves its content alone. The lambdas in runTest are the user's steps: each queues the answer
 * for the file dialog, clicks, and pumps the message loop until the state shows the result. The
 * saved file is then compared line by line with the first one or with what the library writes
 * alone, after the values that differ in any save are taken out. The steps share one session, so
 * each document is closed before the next is opened.
 */
#include "EditorWindowUser.h"
#include "editor/ForeignRinFixture.h"
#include "participants/ParticipantEditorContainer.h"

#include <brvn_rin/testing/brvn_RinTestDocuments.h>

namespace ondara::testing
{
/** A document opened in the main window and saved again says what it said: nothing the editor
    shows is rewritten by showing it. Used through the window as a user does. */
class SavedAgainWindowTest final : public juce::UnitTest
{
public:
    SavedAgainWindowTest() : juce::UnitTest ("A document opened and saved again in the main window", "ondara") {}

    /** The file without what differs between any two saves: its id, time, name and writer. */
    static juce::String comparable (const juce::File& file)
    {
        auto text = brvn::rinXmlTest::withoutVaryingHeaderValues (file.loadFileAsString());
        const auto start = text.indexOf ("<FileName>");
        const auto end = text.indexOf ("</FileName>");

        // Cuts from the opening tag up to the closing one, which stays: "a<FileName>x</FileName>b"
        // becomes "a</FileName>b". Both sides of a comparison are cut alike, so the leftover tag
        // does no harm. A text without the element is left as it is.
        if (start >= 0 && end > start)
            text = text.substring (0, start) + text.substring (end);

        return text;
    }

    /** The file read and written again by the library alone, comparable: what the editor's save
        says when opening and showing the file changed nothing. */
    static juce::String savedByTheLibrary (const juce::File& file)
    {
        const auto read = brvn::RinXmlDecoder::decodeFile (file);
        // Written beside the file and deleted below, so the file itself is not touched. The copy
        // is made with the original's name in its text.
        const auto copy = file.getSiblingFile ("library copy.rin");
        copy.replaceWithText (
            brvn::RinXmlEncoder::createDocumentText (read.rin, file.getFileName()), false, false, nullptr);
        const auto text = comparable (copy);
        copy.deleteFile();
        return text;
    }

    /** The two flags of the party's Contributor in the sound recording, as "featured|credited"
        ("-" for a flag not written). */
    static juce::String flagsOf (const juce::File& file, const juce::String& partyName)
    {
        const auto xml = juce::parseXML (file);

        if (xml == nullptr)
            return "(not XML)";

        // Contributors point to parties by reference and not by name, so the name is first turned
        // into its reference through the party list. Should two parties have the same full name,
        // the later one counts.
        juce::String reference;

        if (auto* parties = xml->getChildByName ("PartyList"))
            for (auto* party : parties->getChildWithTagNameIterator ("Party"))
                if (auto* name = party->getChildByName ("PartyName"))
                    if (name->getChildElementAllSubText ("FullName", {}) == partyName)
                        reference = party->getChildElementAllSubText ("PartyReference", {});

        auto* resources = xml->getChildByName ("ResourceList");
        // Each step allows for a missing element, so a file without a sound recording ends in the
        // "no contributor" text and the comparison fails with a readable message.
        auto* recording = resources != nullptr ? resources->getChildByName ("SoundRecording") : nullptr;

        if (recording != nullptr)
        {
            for (auto* contributor : recording->getChildWithTagNameIterator ("Contributor"))
            {
                if (contributor->getChildElementAllSubText ("ContributorPartyReference", {}) != reference)
                    continue;

                // A missing flag gives "-", which keeps it apart from a flag written as false.
                auto flag = [contributor] (const char* tag)
                {
                    auto* element = contributor->getChildByName (tag);
                    return element != nullptr ? element->getAllSubText() : juce::String ("-");
                };
                return flag ("HasMadeFeaturedContribution") + "|" + flag ("IsCreditedArtist");
            }
        }

        return "(no contributor " + partyName + ")";
    }

    /** The participants numbered from 1 in list order, with the references to them, as the
        editor's list numbers its rows once they are shown: the test documents leave gaps. */
    static void numberAsTheListDoes (brvn::Rin& document)
    {
        namespace ids = brvn::ParticipantIds;
        auto list = document.participantList.tree;
        // Maps the old name and number to the new number. Participants numbered 1 and 4 become 1
        // and 2, and a reference to the second changes from 4 to 2. The name is part of the key,
        // as references carry both.
        std::map<std::pair<juce::String, juce::String>, juce::String> renumbered;

        for (int i = 0; i < list.getNumChildren(); ++i)
        {
            auto node = list.getChild (i);
            // The old number has to be read into the key before the next line overwrites it.
            renumbered[{ node[ids::name].toString(), node[ids::order_index].toString() }] = juce::String (i + 1);
            node.setProperty (ids::order_index, juce::String (i + 1), nullptr);
        }

        auto follow = [&] (juce::ValueTree reference, const juce::Identifier& name, const juce::Identifier& index)
        {
            const auto found = renumbered.find ({ reference[name].toString(), reference[index].toString() });

            // A reference that matches no participant keeps its number, and an invalid tree, as
            // from a role without a studio, is passed over.
            if (reference.isValid() && found != renumbered.end())
                reference.setProperty (index, found->second, nullptr);
        };

        // A second pass, because a reference may point to a participant further down the list,
        // whose new number is known only when the first pass is done.
        for (const auto& participant : list)
        {
            for (const auto& reference : participant.getChildWithName (ids::PUBLISHER_REF_LIST))
                follow (reference, brvn::PublisherRefIds::name, brvn::PublisherRefIds::order_index);

            for (const auto& role : participant.getChildWithName (ids::ROLE_LIST))
                follow (role.getChildWithName (brvn::StudioRefIds::STUDIO_REF),
                        brvn::StudioRefIds::name,
                        brvn::StudioRefIds::order_index);
        }
    }

    void runTest() override
    {
        beginTest ("a new document with a publisher, saved, opened and saved under another name: the same file");

        EditorWindowSession session (*this, "ondara_saved_again_");
        auto& editor = session.editor;
        auto& state = session.state;
        auto& user = session.user;
        auto& content = editor.content;
        const auto ctrl = juce::ModifierKeys::commandModifier;

        // Tabs are counted from 1 and the buttons from 0.
        auto section = [&] (int tab) -> juce::Component& { return *editor.navigationMenu.buttons[tab - 1]; };
        // Gives the button by its index: 0 starts a new document, 1 opens, 2 saves and 3 saves
        // under another name.
        auto operation = [&] (int index) -> juce::Button&
        {
            // The buttons follow their commands, which the framework looks up through the
            // focused component: the first click into the window gives it the focus.
            auto& button = *editor.operationsMenu.buttons[index];

            if (! button.isEnabled())
            {
                // Clicks the section already selected, so that taking the focus does not change
                // the page. The limit turns a selection outside 1 to 5 into a tab that exists.
                user.click (section (juce::jlimit (1, 5, state.selectedTab.get())));
                pumpUntil ([&] { return button.isEnabled(); }, 2000);
            }

            return button;
        };
        // The answer for the file dialog is queued before the click, as the dialog asks for it
        // during the click. The save counts as done when its "File Saved" box has been seen.
        auto saveWith = [&] (int index, const juce::File& file)
        {
            session.w.dialogs.answerNext ({ file });
            AnsweringBoxes boxes;
            user.click (operation (index));
            expect (pumpUntil ([&] { return boxes.titles.contains ("File Saved"); }),
                    boxes.titles.joinIntoString ("|"));
            expectEquals (boxes.questions, 0, "no question before the save");
        };
        auto closeAll = [&]
        {
            // The answer is there for a document with unsaved changes, so that closing does not
            // wait for a user.
            AnsweringBoxes boxes ({ "Don't Save" });
            user.click (editor.loadedRins.closeAllButton);
            expect (pumpUntil ([&] { return state.loadedRinFiles.getNumChildren() == 0; }));
        };
        // Every page shown, and every participant's form open, as a user looks the file over.
        auto lookAtEveryPage = [&] (const juce::String& shotName)
        {
            for (int tab = 1; tab <= 5; ++tab)
            {
                // A real click on each section, so the pages are built and filled as in use;
                // anything they write back to the document by doing so would show in the later
                // comparison.
                user.click (section (tab));
                // The participant forms are built a second after the rows.
                pumpFor (tab == 2 ? 1500 : 100);

                if (tab == 2)
                {
                    // Opening all the forms matters, since a field that changes its value when
                    // shown does so only once its form exists. The cast gives null when another
                    // header is in place, and the click is left out.
                    if (auto* header = dynamic_cast<ParticipantEditorContainer::HeaderComponent*> (
                            content.participants.header.get()))
                        user.click (*header->expandAllButton);

                    pumpFor (500);
                    logMessage ("Screenshot: " + user.screenshot (shotName).getFullPathName());
                }
            }
        };
        auto open = [&] (const juce::File& file)
        {
            session.w.dialogs.answerNext ({ file });
            AnsweringBoxes boxes;
            user.click (operation (1));
            // Waits for the path to be selected rather than for a fixed time, as the read may take
            // a while. On failure the message shows the titles of the boxes that came up.
            expect (pumpUntil ([&] { return state.selectedRinFile.get() == file.getFullPathName(); }, 5000),
                    file.getFileName() + ": " + boxes.titles.joinIntoString ("|"));
            pumpFor (50);
        };

        {
            user.click (operation (0));
            // The wizard is made after the click has returned, so the loop must run before its
            // fields can be used.
            expect (pumpUntil ([&] { return content.recordingEditor->wizard != nullptr; }));
            user.click (section (1));
            auto* wizard = content.recordingEditor->wizard.get();
            user.replaceText (*wizard->mainArtistField.editor, "Harbour Lights");
            user.replaceText (*wizard->songNameField.editor, "Low Tide");
            user.click (wizard->nextButton);
            // The wizard is destroyed when it finishes, so the pointer taken above must not be
            // used from here on.
            expect (pumpUntil ([&] { return content.recordingEditor->wizard == nullptr; }));

            user.click (section (2));
            pumpFor (100);
            auto* list = dynamic_cast<ParticipantEditorContainer*> (content.participants.page.get());
            auto* header =
                dynamic_cast<ParticipantEditorContainer::HeaderComponent*> (content.participants.header.get());
            expect (list != nullptr && header != nullptr, "the participants page");

            // A failed expect is recorded but does not stop the test, so the pointers are checked
            // again before use. The return leaves the whole of runTest.
            if (list == nullptr || header == nullptr)
                return;

            user.click (*header->addParticipantButton);
            expect (pumpUntil ([&] { return list->newParticipantWizard != nullptr; }));
            user.click (*list->newParticipantWizard->enterManuallyButton);
            // Both the row and its expanded form must exist, as the fields used below belong to
            // the form.
            expect (
                pumpUntil ([&] { return list->editors.size() == 1 && list->editors[0]->expandedEditor != nullptr; }));
            pumpFor (100);

            if (list->editors.size() != 1 || list->editors[0]->expandedEditor == nullptr)
                return;

            auto& fields = *list->editors[0]->expandedEditor->fields;
            user.replaceText (*fields.nameField.editor, "Harbour Songs");

            // The role picked as the user picks it: typed, then chosen from the drop-down.
            auto& picker = fields.roleList.roleEditors[0]->roleField.component;
            // Tells the picker that the program is in front, so that its menu does not depend on
            // which window has the focus on the test machine.
            picker.isApplicationActive = [] { return true; };
            user.click (*picker.editor);
            // Selects the whole text, so that the typing replaces what the field holds.
            user.press (juce::KeyPress ('a', ctrl, 0));
            user.type ("publishing company");
            expect (pumpUntil ([&] { return picker.isMenuVisible(); }), "the drop-down shows");

            if (picker.isMenuVisible())
                user.click (*picker.popup->listBox, { 50, 11 });

            // Moves the focus out of the picker before the role is read from the document.
            user.click (*fields.nameField.editor);
            pumpFor (100);

            const auto roles = state.editorRin.rin.participantList.tree.getChild (0).getChildWithName (
                brvn::ParticipantIds::ROLE_LIST);
            const auto role = roles.getChild (0);
            // Only the detail was typed; the category must have come from the entry picked in the
            // drop-down.
            expectEquals (role[brvn::RoleIds::category].toString() + "|" + role[brvn::RoleIds::detail].toString(),
                          juce::String ("Organization|Publishing Company"));
            logMessage ("Screenshot: " + user.screenshot ("publisher").getFullPathName());

            const auto first = session.fixture.folder.getChildFile ("low tide.rin");
            // The document is new and has no file yet, so the plain save takes its path from the
            // queued dialog answer.
            saveWith (2, first);
            // The value to be kept: a publisher entered here is written as credited but not
            // featured. The same check on the second file shows that reading and showing it did
            // not change either flag.
            expectEquals (flagsOf (first, "Harbour Songs"), juce::String ("false|true"));

            closeAll();
            open (first);
            lookAtEveryPage ("publisher_opened");
            // Checked before saving, since a page that writes to the document while being shown
            // would mark it as modified.
            expect (! state.editorRin.hasBeenModified.get(), "showing the file is no edit");

            const auto second = session.fixture.folder.getChildFile ("low tide again.rin");
            saveWith (3, second);
            // An empty string means that no line differs. The two file names differ, but
            // comparable has taken them out.
            expectEquals (brvn::rinXmlTest::firstDifferentLine (comparable (first), comparable (second)),
                          juce::String());
            expectEquals (flagsOf (second, "Harbour Songs"), juce::String ("false|true"));
        }

        beginTest ("this program's own files, opened, looked over and saved under another name: the same files");
        {
            // Two folders let the copy have the same name as its original without overwriting the
            // file it is compared with.
            const auto own = session.fixture.folder.getChildFile ("own");
            const auto again = session.fixture.folder.getChildFile ("again");
            expect (own.createDirectory() && again.createDirectory());

            for (auto& [documentName, document, readsBackWhole] : brvn::rinXmlTest::makeOwnTestDocuments())
            {
                // The editor saves no document without its main artist and song name.
                if (document.recording.artist_name.get().isEmpty() || document.recording.title.get().isEmpty())
                    continue;

                // Done before the file is written. Otherwise the gaps in the test document's
                // numbers would be closed by the editor and show up as a difference.
                numberAsTheListDoes (document);
                const auto file = own.getChildFile (documentName);
                expect (file.replaceWithText (
                    brvn::RinXmlEncoder::createDocumentText (document, documentName), false, false, nullptr));

                // The document of the round before is closed first, so each file is opened into an
                // editor with no other file loaded.
                closeAll();
                open (file);
                lookAtEveryPage ("own_" + juce::File::createLegalFileName (documentName));
                expect (! state.editorRin.hasBeenModified.get(), documentName + ": showing the file is no edit");

                const auto saved = again.getChildFile (documentName);
                saveWith (3, saved);
                // Some documents do not come back whole even through the library alone. For those
                // the library's own save is the measure, so that only what the editor changes
                // counts as a difference.
                expectEquals (brvn::rinXmlTest::firstDifferentLine (
                                  readsBackWhole ? comparable (file) : savedByTheLibrary (file), comparable (saved)),
                              juce::String(),
                              documentName);
            }
        }

        beginTest ("another program's organisation that is not credited is saved as not credited");
        {
            // A distributor the file credits as no artist.
            auto text = foreignRinWithoutRoles();
            text = text.replace (
                "  </PartyList>",
                "    <Party><PartyId><ProprietaryId Namespace=\"OtherStudioSoftware\">dist</ProprietaryId></PartyId>"
                "<PartyReference>PDist</PartyReference><PartyName><FullName>Tideway Distribution</FullName>"
                "</PartyName><IsOrganization>true</IsOrganization></Party>\n  </PartyList>");
            // Adds the contributor for the new party just before the session reference, with both
            // flags false. The reference PDist ties it to the party added above.
            text = text.replace ("      <SoundRecordingSessionReference>O1",
                                 "      <Contributor><ContributorPartyReference>PDist</ContributorPartyReference>"
                                 "<Role>DistributionCompany</Role><HasMadeFeaturedContribution>false"
                                 "</HasMadeFeaturedContribution><IsCreditedArtist>false</IsCreditedArtist>"
                                 "</Contributor>\n"
                                 "      <SoundRecordingSessionReference>O1");
            const auto file = session.fixture.folder.getChildFile ("night bus.rin");
            expect (file.replaceWithText (text, false, false, nullptr));
            // Checks the prepared file itself: String::replace leaves the text as it is when
            // nothing matches, and this line would then report that there is no contributor.
            expectEquals (flagsOf (file, "Tideway Distribution"), juce::String ("false|false"));

            // Worked out before the editor saves, because Ctrl+S below writes over this same file.
            const auto expected = savedByTheLibrary (file);
            closeAll();
            open (file);
            lookAtEveryPage ("foreign_opened");
            expect (! state.editorRin.hasBeenModified.get(), "showing the file is no edit");

            {
                AnsweringBoxes boxes;
                // The document has a file, so no dialog answer is queued here; the shortcut saves
                // to the path it was opened from.
                expect (user.press (juce::KeyPress ('s', ctrl, 0)), "Ctrl+S is taken");
                expect (pumpUntil ([&] { return boxes.titles.contains ("File Saved"); }),
                        boxes.titles.joinIntoString ("|"));
            }

            expectEquals (flagsOf (file, "Tideway Distribution"), juce::String ("false|false"));
            // The library's save and not the original text is the measure, as another program's
            // file may be laid out differently from what the encoder writes.
            expectEquals (brvn::rinXmlTest::firstDifferentLine (expected, comparable (file)),
                          juce::String(),
                          "saved as the library alone saves it");
            const auto schema = brvn::rinXmlTest::checkAgainstRin11Schema (file);

            // The schema check needs tools from outside the program. Where they are not there, it
            // is noted in the log and does not count as a failure.
            if (schema.available)
                expect (schema.valid, schema.output);
            else
                logMessage ("Schema check skipped: the RIN schema kit or xmllint is not available");
        }

        // Closes the boxes still open, so that they are not counted by a test that runs later.
        closeAlerts();
    }
};

static SavedAgainWindowTest savedAgainWindowTest;
} // namespace ondara::testing
