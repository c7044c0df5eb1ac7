/*
 * Drives the open participant form through simulated clicks and keys, then checks the value tree,
 * the widgets and, in the first case, the saved file. The first case follows one participant from
 * an empty role to references that track renames, moves and removals. The others cover the
 * question before a role clears fields, the one-dialog rule, and where the linked badge goes. Each
 * case builds its own document and page, so none depends on what another left behind.
 */
#include "ParticipantTestFixture.h"
#include "editor/EditorCommandTarget.h"
#include "shell/ShellTestHelpers.h"

#include <brvn_rin/testing/brvn_RinTestDocuments.h>

namespace participantTests
{
/** The editor's document operations without its page: the shown document is the working one. */
struct WorkingDocumentEditor : public EditorCommandTarget
{
    explicit WorkingDocumentEditor (juce::ApplicationCommandManager& commands)
        : EditorCommandTarget ("Prepare Credits", commands)
    {
    }

    void showNewAlbumWizard() override {}
    void hideNewAlbumWizard() override {}
};

class ExpandedParticipantEditorTest final : public juce::UnitTest
{
public:
    ExpandedParticipantEditorTest() : juce::UnitTest ("Expanded participant editor", "participants") {}

    /** Types over the text of a row's role picker and clicks the drop-down's row. */
    void pickRole (EditorPage& page, int rowIndex, const juce::String& typed, int dropDownRow)
    {
        auto& picker = page.roleRow (rowIndex).roleField.component;
        // The picker is told that the application is active, so the result does not hang on which
        // window has the focus while the tests run.
        picker.isApplicationActive = [] { return true; };
        expect (page.window.focus (*picker.editor));
        // Selecting the whole text first makes the typed text replace the role shown instead of
        // adding to it.
        page.window.pressKey (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));
        page.window.typeKeys (typed);
        expect (picker.isMenuVisible(), "the drop-down shows for " + typed);
        // Rows count as 22 high and the click lands in the middle of one: row 0 at y 11, row 1 at
        // y 33. A different row height in the list would need a change here.
        page.window.click (*picker.popup->listBox, { 50, 22 * dropDownRow + 11 });
        // Leaving the field is part of each pick, so whatever the picker does on losing the focus
        // has happened before the caller checks.
        page.window.moveFocusAway();
    }

    void runTest() override
    {
        beginTest (
            "a songwriter and engineer gets a new studio and a new publisher; references follow renames, moves and removals");
        {
            // The participants of a file the editor shows, edited as the editor page edits them.
            brvn::testing::TemporaryFolder folder;
            const auto file = folder.getChildFile ("song.rin");
            {
                // The full document is emptied of its participants, so that Ada is the first one
                // and the indexes and order numbers below can be counted from her.
                auto written = brvn::rinXmlTest::makeFullDocument();
                written.participantList.tree.removeAllChildren (nullptr);
                expect (brvn::RinXmlEncoder::writeToFile (written, file));
            }

            juce::ApplicationCommandManager commands;
            WorkingDocumentEditor editor (commands);
            editor.loadRinFileWithWarnings (file, true, false);
            // Shows that the file was loaded; the save further down writes to this same file.
            expectEquals (editor.editorState.selectedRinFile.get(), file.getFullPathName());

            // The test document stands on the editor's own working document, so what the page
            // changes is what saveRin() later writes.
            Document doc (editor.editorState.editorRin.rin);
            auto ada = doc.add ("Ada", {}, true);
            EditorPage page (doc, ada);

            const auto link = brvn::DateField::linkLineHeight; // the participation date's own line
            // 666 is 135 for the header, gap, menu and bottom margin, and 531 for the fields
            // before the link line.
            expectEquals (page.editor->getDesiredHeight(), 666 + link);

            pickRole (page, 0, "songwri", 0);
            expectEquals (roleOf (ada, 0).category.get(), juce::String ("Contributor"));
            expectEquals (roleOf (ada, 0).detail.get(), juce::String ("Songwriter"));

            int heightReports = 0, editorHeightWhenTold = 0;
            // Plays the part of the list that owns the editor. It notes the height still in force
            // before laying the page out, which is how the order of the report and the layout can
            // be checked.
            page.editor->onDesiredHeightChanged = [&]
            {
                ++heightReports;
                editorHeightWhenTold = page.editor->getHeight();
                page.layOut();
            };

            // On the last row this button adds a role. The single new row must give a single
            // report, and the form grows from 666 to 744, which is 78 more.
            page.window.click (*page.roleRow (0).addRemoveButton);
            expectEquals (page.editor->fields->roleList.roleEditors.size(), 2);
            expectEquals (heightReports, 1);
            expectEquals (editorHeightWhenTold, 666 + link, "the owner hears of the new height before the new layout");
            expectEquals (page.editor->getDesiredHeight(), 744 + link);

            pickRole (page, 1, "recording engineer", 0);
            expectEquals (roleOf (ada, 1).detail.get(), juce::String ("Recording Engineer"));

            // "Create New Studio": the dialog covers the page, "Create" needs a name and a session type.
            expect (brvn::widgetTests::choose (page.roleRow (1).studioField.component, "Create New Studio"));
            expect (page.editor->studioWizard != nullptr);
            // Valid only until Create closes the dialog, so the checks after that go through the
            // editor's slot instead.
            auto* studioWizard = page.editor->studioWizard.get();
            // The window is two levels above the page's viewport, which is where findDialogHost()
            // looks.
            expect (studioWizard->getParentComponent() == &page.window);
            // The entry that opens the dialog is a command and not a studio: neither the picker
            // nor the role's reference may keep its text while the dialog is open.
            expectEquals (page.roleRow (1).studioField.component.getText(), juce::String());
            expectEquals (roleOf (ada, 1).studioRef.name.get(), juce::String());

            expect (page.window.focus (studioWizard->nameEditor.component));
            page.window.typeKeys ("Blue Room");
            expect (! studioWizard->createButton.isEnabled());
            expect (brvn::widgetTests::choose (studioWizard->sessionTypeBox, "Mixing"));
            expect (studioWizard->createButton.isEnabled());
            saveScreenshot (page.window, "new_studio_wizard");
            page.window.click (studioWizard->createButton);
            pump (50);

            expect (page.editor->studioWizard == nullptr);
            // The studio is added after Ada. Order numbers count from 1, so the participant at
            // index 1 has the number 2, and the role's reference must carry that number together
            // with the name and session type.
            expectEquals (doc.rin.participantList.tree.getNumChildren(), 2);
            auto studio = doc.participant (1);
            expectEquals (studio.name.get(), juce::String ("Blue Room"));
            expectEquals (studio.order_index.get(), juce::String ("2"));
            expect (studio.isStudio());

            auto engineerRole = roleOf (ada, 1);
            expectEquals (engineerRole.studioRef.order_index.get(), juce::String ("2"));
            expectEquals (engineerRole.studioRef.name.get(), juce::String ("Blue Room"));
            expectEquals (engineerRole.studioRef.role.get(), juce::String ("Mixing"));
            expectEquals (page.roleRow (1).studioField.component.getText(), juce::String ("Blue Room (Mixing)"));
            // An id above 0 means that an item of the list is selected, and not merely that its
            // text is shown.
            expect (page.roleRow (1).studioField.component.getSelectedId() > 0);
            // The other role's picker stays empty: the studio goes only to the role that asked for
            // it.
            expectEquals (page.roleRow (0).studioField.component.getText(), juce::String());

            // "Create New Publisher", created with Return in the name field, and a split.
            expect (brvn::widgetTests::choose (page.publisherRow (0).publisherBox, "Create New Publisher"));
            auto* publisherWizard = page.editor->publisherWizard.get();
            expect (publisherWizard != nullptr);
            expect (page.window.focus (publisherWizard->nameEditor.component));
            page.window.typeKeys ("Songs Ltd");
            // A name is enough for a publisher, so Return creates it with no further choice.
            page.window.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
            pump (50);

            expect (page.editor->publisherWizard == nullptr);
            auto publisher = doc.participant (2);
            expectEquals (publisher.name.get(), juce::String ("Songs Ltd"));
            expect (publisher.isPublisher());
            // The reference row that was already there takes the new publisher; no second one is
            // added. As the third participant, the publisher has the number 3.
            expectEquals (ada.publisherRefList.tree.getNumChildren(), 1);
            auto reference = publisherRefOf (ada, 0);
            expectEquals (reference.name.get(), juce::String ("Songs Ltd"));
            expectEquals (reference.order_index.get(), juce::String ("3"));
            expectEquals (page.publisherRow (0).publisherBox.getText(), juce::String ("Songs Ltd"));

            expect (page.window.focus (page.publisherRow (0).splitField.editor));
            page.window.typeKeys ("50");
            page.window.moveFocusAway();
            // Only the start is compared, so decimals that the field may add do not matter.
            expect (reference.split.get().startsWith ("50"));
            saveScreenshot (page.window, "expanded_participant_editor");

            // Save and reopen: the same participants, roles, studio references and split.
            {
                // The edits made through the page must have marked the document as modified, and
                // saving must clear the mark.
                expect (editor.editorState.editorRin.hasBeenModified.get());
                expect (editor.saveRin (false), "the editor's Save writes the shown file");
                expect (! editor.editorState.editorRin.hasBeenModified.get());
                // Read back from the file, so the checks below see what was written and not what
                // is still in memory.
                auto decoded = brvn::RinXmlDecoder::decodeFile (file);
                expect (decoded.decoded);
                auto participants = decoded.rin.participantList.getObjects();
                expectEquals (participants.size(), 3);
                expectEquals (participants.getReference (1).name.get(), juce::String ("Blue Room"));
                expect (participants.getReference (2).isPublisher());
                auto roles = participants.getReference (0).roleList.getObjects();
                expectEquals (roles.size(), 2);
                expectEquals (roles.getReference (0).detail.get(), juce::String ("Songwriter"));
                expectEquals (roles.getReference (1).studioRef.name.get(), juce::String ("Blue Room"));
                expectEquals (roles.getReference (1).studioRef.role.get(), juce::String ("Mixing"));
                auto references = participants.getReference (0).publisherRefList.getObjects();
                expectEquals (references.size(), 1);
                expectEquals (references.getReference (0).name.get(), juce::String ("Songs Ltd"));
                // Compared with the live value, since the field decides how the 50 is written.
                expectEquals (references.getReference (0).split.get(), reference.split.get());
            }

            // The names are changed on the participants themselves, and the references must follow
            // without being touched.
            studio.name = "Red Room";
            publisher.name = "Tunes Ltd";
            pump (50);
            expectEquals (engineerRole.studioRef.name.get(), juce::String ("Red Room"));
            expectEquals (reference.name.get(), juce::String ("Tunes Ltd"));

            // References hold order numbers, so a move must renumber them. A studio reference left
            // at 2 would now point to Tunes Ltd, which is why the name is checked along with the
            // number.
            doc.move (0, 2); // Red Room 1, Tunes Ltd 2, Ada 3
            pump (50);
            expectEquals (engineerRole.studioRef.order_index.get(), juce::String ("1"));
            expectEquals (reference.order_index.get(), juce::String ("2"));
            expectEquals (engineerRole.studioRef.name.get(), juce::String ("Red Room"));

            // Removing a participant empties the name and number of the reference to it and leaves
            // the reference to the other one alone. The removed node can still be used here,
            // because the publisher variable holds on to it.
            doc.rin.participantList.tree.removeChild (publisher.tree, nullptr);
            pump (50);
            expectEquals (reference.name.get(), juce::String());
            expectEquals (reference.order_index.get(), juce::String());
            expectEquals (engineerRole.studioRef.name.get(), juce::String ("Red Room"), "the studio reference stays");

            doc.rin.participantList.tree.removeChild (studio.tree, nullptr);
            pump (50);
            expectEquals (engineerRole.studioRef.name.get(), juce::String());
        }

        beginTest ("choosing an organisation's role asks first, naming the filled fields it clears; Cancel keeps "
                   "the role and every field");
        {
            Document doc;
            auto ada = doc.add ("Ada", { { "Contributor", "Songwriter" } }, true);
            // The fields an organization cannot have are filled here, the city being the
            // exception: it is shared by both kinds and must survive the change.
            ada.legal_name = "Ada Lovelace";
            ada.birth_date = "1990-01-02";
            ada.ipn = "123";
            ada.is_featured = "Yes";
            ada.city = "London";
            publisherRefOf (ada, 0).name = "Songs Ltd";
            publisherRefOf (ada, 0).split = "50.00";
            EditorPage page (doc, ada);
            auto& fields = *page.editor->fields;
            auto& picker = page.roleRow (0).roleField.component;
            // A deep copy of the whole node, so that a change to any field, and not only to those
            // listed here, fails the comparison.
            const auto before = ada.tree.createCopy();
            const juce::String question ("Change to an Organization Role?");

            // The question is answered as the user would, once a picture of it is kept.
            juce::String asked;
            auto answerWith = [&] (const juce::String& button)
            {
                // Emptied for each use, so that a text found afterwards comes from a new question.
                // It also limits each use to one answer.
                asked = {};
                std::shared_ptr<std::function<void()>> watch = std::make_shared<std::function<void()>>();
                *watch = [&, button, weak = std::weak_ptr<std::function<void()>> (watch)]
                {
                    for (auto* box : ondara::testing::openAlerts())
                    {
                        if (box->getName() == question && asked.isEmpty())
                        {
                            // The message is read and the picture taken before the button is
                            // pressed, since pressing it closes the box.
                            asked = ondara::testing::newestAlertMessage();
                            ondara::testing::saveWindowShot (page.window, "ondara_organisation_question");
                            box->triggerButtonClick (button);
                            return;
                        }
                    }

                    // The watcher starts before the pick that brings up the question, so its first
                    // look finds nothing and it looks again every 10 ms.
                    if (auto next = weak.lock())
                        juce::Timer::callAfterDelay (10, [next] { (*next)(); });
                };
                (*watch)();
                return watch;
            };

            // Return answers the safe button: the role and every field stay.
            {
                // The key press is arranged before the pick, because the question does not exist
                // until the pick is made.
                ondara::testing::pressKeyInBox (question, juce::KeyPress (juce::KeyPress::returnKey));
                pickRole (page, 0, "publishing company", 0);
                pump (50);
            }

            // Without this check an unchanged participant could simply mean that the question was
            // still waiting for its answer.
            expect (ondara::testing::openAlerts().isEmpty(), "Return closed the question");
            expect (ada.tree.isEquivalentTo (before), "Return keeps the role and every field");

            {
                const auto watching = answerWith ("Cancel");
                pickRole (page, 0, "publishing company", 0);
                pump (50);
            }

            // Only filled fields are named, and the city is missing because it is not cleared. A
            // featured answer of "Yes" counts as filled.
            expectEquals (asked,
                          juce::String ("An organization has no person's details. Choosing this role clears:\n\n"
                                        "Legal Name, Birth Date, IPN, Featured Artist, Publisher\n\n"
                                        "Cancel keeps the current role and every field."));
            expect (ada.tree.isEquivalentTo (before), "Cancel keeps the role and every field");
            // The typed "publishing company" must not stay in the picker once the change is
            // cancelled.
            expectEquals (picker.editor->getText(),
                          brvn::SearchableRole::displayText ("Songwriter", "Contributor"),
                          "the picker shows the role kept");
            expect (fields.legalNameField.isEnabled() && fields.publisherList.isEnabled());

            // Leaving the field after Cancel still keeps the role.
            page.window.moveFocusAway();
            pump (20);
            expect (ada.tree.isEquivalentTo (before));

            {
                const auto watching = answerWith ("Clear and Change");
                pickRole (page, 0, "publishing company", 0);
                pump (50);
            }

            expect (asked.isNotEmpty(), "asked again");
            // Joined with a bar, so that one comparison covers both values and a failure shows
            // them together.
            expectEquals (roleOf (ada, 0).category.get() + "|" + roleOf (ada, 0).detail.get(),
                          juce::String ("Organization|Publishing Company"));
            // The joined text is empty only if all three fields are.
            expectEquals (ada.legal_name.get() + ada.ipn.get() + ada.birth_date.get(), juce::String());
            expectEquals (ada.is_featured.get(), juce::String ("No"), "a new participant's answer");
            expectEquals (publisherRefOf (ada, 0).name.get(), juce::String());
            expectEquals (ada.city.get(), juce::String ("London"), "shared fields stay");
            expect (! fields.legalNameField.isEnabled());

            // With nothing to clear, or a person's role, nothing is asked.
            Document other;
            auto bo = other.add ("Bo", { { "Contributor", "Songwriter" } }, true);
            EditorPage otherPage (other, bo);
            // Counts the questions and answers them with Escape, which has to work like Cancel.
            ondara::testing::AnsweringBoxes boxes;
            // A producer is a person, so no question comes. With the legal name then filled, the
            // studio's role brings the first one, and Escape leaves the role at Producer.
            pickRole (otherPage, 0, "producer", 0);
            bo.legal_name = "Bo Legal";
            pickRole (otherPage, 0, "transfers and safeties", 0);
            pump (50);
            expectEquals (boxes.questions, 1, "asked once: a studio's role, with the legal name filled");
            expectEquals (roleOf (bo, 0).detail.get() + "|" + bo.legal_name.get(),
                          juce::String ("Producer|Bo Legal"),
                          "Escape keeps both");
            // With the legal name empty again there is nothing to lose, so the organization's role
            // is taken at once and the count stays at 1.
            bo.legal_name = juce::String();
            pickRole (otherPage, 0, "publishing company", 0);
            pump (50);
            expectEquals (boxes.questions, 1, "nothing filled, nothing asked");
            expectEquals (roleOf (bo, 0).detail.get(), juce::String ("Publishing Company"));
        }

        beginTest ("one dialog of each kind; cancelling changes nothing; an editor outside a viewport shows none");
        {
            Document doc;
            auto ada = doc.add ("Ada", { { "Contributor", "Songwriter" } }, true);
            EditorPage page (doc, ada);
            const auto before = doc.rin.tree.createCopy();

            page.editor->createNewPublisherFor (ada);
            // The second request replaces the wizard in the slot. Destroying the first one takes
            // it off the window, so one dialog is counted and not two.
            page.editor->createNewPublisherFor (ada);
            int dialogs = 0;
            for (auto* child : page.window.getChildren())
                dialogs += dynamic_cast<NewPublisherWizard*> (child) != nullptr ? 1 : 0;
            expectEquals (dialogs, 1);

            page.window.click (page.editor->publisherWizard->cancelButton);
            expect (page.editor->publisherWizard == nullptr);
            expect (doc.rin.tree.isEquivalentTo (before));

            // This editor has no parent and so no viewport above it: the wizard is made and kept
            // in its slot but put on no component.
            ExpandedParticipantEditor loose (ada, doc.manager, doc.profiles);
            loose.createNewStudioFor (roleOf (ada, 0));
            expect (loose.studioWizard != nullptr && loose.studioWizard->getParentComponent() == nullptr);
        }

        beginTest ("a participant linked to a cloud profile shows the linked badge at once");
        {
            Document doc;
            auto ada = doc.add ("Ada", {}, true);
            // Set before the page is built, because the editor reads the flag in its constructor.
            ada.linked_to_cloud_profile = true;
            EditorPage page (doc, ada);
            expect (page.editor->badge != nullptr);
            expectEquals (page.editor->badge->titleLabel->getText(), juce::String ("Linked to cloud profile."));
            expect (! page.editor->isTimerRunning());
            // Where the buttons leave at least the corner's full width free, getBadgeArea()
            // returns the corner unchanged.
            expectEquals (
                str (page.editor->badge->getBounds()),
                str (ParticipantBadgeManager::getBadgeBounds (page.editor->getWidth(), page.editor->getHeight())),
                "in the corner beside the buttons when they leave it room");
        }

        beginTest ("at every width the linked badge shows whole and covers no button: a click reaches the button");
        {
            Document doc;
            auto ada = doc.add ("Ada", {}, true);
            ada.linked_to_cloud_profile = true;

            // The range runs from narrow to wide because the badge has two places, beside the
            // buttons or in the band above them. The checks hold for both, so no width is tied to
            // one of them.
            for (const auto width : { 460, 620, 800, 944, 960, 1400 })
            {
                EditorPage page (doc, ada, width);
                auto& editor = *page.editor;
                auto& menu = *editor.menu;
                const auto badge = editor.badge->getBounds();
                // Added to the messages so that a failure tells at which width it happened.
                const auto where = "editor " + juce::String (editor.getWidth()) + " wide";
                int clicks = 0;
                // Replaces the button's action with a counter, so the click is counted and changes
                // nothing in the document.
                menu.addToAllButton.onClick = [&clicks] { ++clicks; };

                expect (editor.getLocalBounds().contains (badge), where);
                expect (! badge.intersects (editor.fields->getBounds()), where);
                expect (badge.getWidth() >= editor.badge->getIdealWidth(), where + ": the text is not cut");

                // Button bounds are relative to the menu; adding the menu's position brings them
                // into the editor's coordinates, which the badge uses.
                for (auto* button : menu.getChildren())
                    expect (! badge.intersects (button->getBounds() + menu.getPosition()),
                            where + ": over " + button->getName());

                // A real click at the button's place: a badge lying over it would take the click
                // and leave the count at 0.
                page.window.click (menu.addToAllButton);
                expectEquals (clicks, 1, where);
                saveScreenshot (page.window, "participant_badge_" + juce::String (width));
            }
        }
    }
};

// Constructing the object is what enters the test in JUCE's list of unit tests.
static ExpandedParticipantEditorTest expandedParticipantEditorTest;
} // namespace participantTests
