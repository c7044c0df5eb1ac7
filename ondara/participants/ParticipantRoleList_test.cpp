/*
 * Exercises the rows in which a participant's studio and publisher references are chosen, on
 * value-tree documents built in place. A test block fills a Document, gives the list under test
 * one participant's subtree and the item manager's studio or publisher items, then works the combo
 * boxes and buttons. Results are read back both from the boxes and from the tree nodes, since the
 * two may rightly differ. Clicks and document changes take effect through the message queue, so
 * pump() stands between such a change and its checks.
 */
#include "ParticipantTestFixture.h"

namespace participantTests
{
class ParticipantRoleListTest final : public juce::UnitTest
{
public:
    ParticipantRoleListTest() : juce::UnitTest ("Participant role and publisher rows", "participants") {}

    void runTest() override
    {
        beginTest (
            "studio choices: never the participant itself, a studio once per studio role, the fixed item apart from every counter id");
        {
            Document doc;
            // Push the shared counter past the fixed ids of older versions.
            while (brvn::RoleReferenceItemManager::getNextItemID() < 1215)
            {
            }

            // Document numbers participants in the order they are added: Blue Room is 1, Eastside
            // (North) is 2 and Ada is 3. The order_index checks below rest on this.
            auto blueRoom = doc.add ("Blue Room", { { "Studio", "Mixing" }, { "Studio", "Tracking" } });
            auto eastside = doc.add ("Eastside (North)", { { "Studio", "Mastering" } });
            auto ada = doc.add ("Ada", { { "Engineer", "Recording Engineer" } });

            // Blue Room is itself a studio with two roles, so both of its own entries have to be
            // missing here, which leaves one studio after the fixed item.
            ParticipantRoleList ownList (blueRoom.roleList.tree, nullptr, doc.manager.studioItems);
            expectEquals (str (itemTexts (ownList.roleEditors[0]->studioField.component)),
                          str (juce::StringArray { "Create New Studio", "Eastside (North) (Mastering)" }));

            // Ada has no studio role, so nothing is held back from her: two entries for Blue Room
            // and one for Eastside (North).
            ParticipantRoleList list (ada.roleList.tree, nullptr, doc.manager.studioItems);
            auto& box = list.roleEditors[0]->studioField.component;
            expectEquals (str (itemTexts (box)),
                          str (juce::StringArray { "Create New Studio",
                                                   "Blue Room (Mixing)",
                                                   "Blue Room (Tracking)",
                                                   "Eastside (North) (Mastering)" }));
            expectEquals (box.getTextWhenNothingSelected(), juce::String ("Select Studio"));

            // Starts at 1 because index 0 is the fixed item. A studio whose id equalled the fixed
            // id or the reset id could not be told from those items by its id.
            for (int i = 1; i < box.getNumItems(); ++i)
                expect (box.getItemId (i) != participantComboIds::createNewStudio
                        && box.getItemId (i) != brvn::ResettableComboBox::resetItemId);

            int asked = 0;
            list.roleEditors[0]->onCreateNewStudio = [&] { ++asked; };

            expect (brvn::widgetTests::choose (box, "Blue Room (Tracking)"));
            // This wraps the role's own node, so the one object shows the outcome of each later
            // choice without being fetched again.
            auto reference = roleOf (ada, 0).studioRef;
            expectEquals (reference.name.get(), juce::String ("Blue Room"));
            expectEquals (reference.role.get(), juce::String ("Tracking"));
            expectEquals (reference.order_index.get(), juce::String ("1"));

            // The text holds two bracket groups. A split at the first would give the name
            // "Eastside"; only the last group is the role.
            expect (brvn::widgetTests::choose (box, "Eastside (North) (Mastering)"));
            expectEquals (reference.name.get(), juce::String ("Eastside (North)"), "split at the last bracket group");
            expectEquals (reference.role.get(), juce::String ("Mastering"));

            // New studios come and go while the choice stays; "Create New Studio" never selects one.
            doc.add ("Late Studio", { { "Studio", "Vocal" } });
            // The new studio changes the item list. The pending rebuild has to run first, or the
            // next check would only see the old items.
            pump();
            expectEquals (box.getText(), juce::String ("Eastside (North) (Mastering)"));
            expect (brvn::widgetTests::choose (box, "Create New Studio"));
            expectEquals (asked, 1);
            // The box goes blank while the reference still names Eastside (North), so an empty box
            // does not mean an empty reference.
            expectEquals (box.getText(), juce::String());
            expectEquals (
                reference.name.get(), juce::String ("Eastside (North)"), "asking for a studio changes no reference");
        }

        beginTest (
            "rows follow the role list: the plus appends, a trash removes its own role, the buttons stay as built");
        {
            Document doc;
            auto ada = doc.add (
                "Ada",
                { { "Contributor", "Songwriter" }, { "Vocals", "Lead Vocals" }, { "Engineer", "Mixing Engineer" } });
            ParticipantRoleList list (ada.roleList.tree, nullptr, doc.manager.studioItems);
            // Three rows of 73 px with two gaps of 5 px between them: 229 px.
            expectEquals (list.getDesiredHeight(), 3 * 73 + 2 * 5);

            int changes = 0;
            list.onRolesChanged = [&] { ++changes; };
            // The node is kept rather than its index. After the removal index 1 belongs to the
            // former third role, so only the node can show that the right one went.
            auto secondRole = ada.roleList.tree.getChild (1);

            // triggerClick() posts a message instead of clicking at once, so the tree is unchanged
            // until pump() has run.
            list.roleEditors[1]->addRemoveButton->triggerClick();
            pump();
            expectEquals (ada.roleList.tree.getNumChildren(), 2);
            expect (ada.roleList.tree.indexOf (secondRole) < 0);
            expectEquals (list.roleEditors.size(), 2);
            expectEquals (changes, 1);

            // The same member is the plus on the first row and the trash on the row after it, so
            // which row it is clicked on decides between adding and removing.
            list.roleEditors[0]->addRemoveButton->triggerClick();
            pump();
            expectEquals (ada.roleList.tree.getNumChildren(), 3);
            expectEquals (ada.roleList.tree.getChild (2)[brvn::RoleIds::category].toString(), juce::String());
            expectEquals (list.getDesiredHeight(), 3 * 73 + 2 * 5);

            // Without default entries there are no roles. The height has to be 0 here, where rows
            // plus gaps taken literally would give 0 * 73 - 1 * 5 = -5.
            ParticipantRoleList none (doc.add ("Nobody").roleList.tree, nullptr, doc.manager.studioItems);
            expectEquals (none.getDesiredHeight(), 0);
            expect (none.roleEditors.isEmpty());

            // The numbers below fit together: 10 px inset, a 24 px field, a 5 px gap, a second
            // field at 39, and 10 px below it make 73. The button is centred at (73 - 35) / 2 =
            // 19, and the next row starts at 73 + 5 = 78.
            list.setBounds (0, 0, 500, list.getDesiredHeight());
            auto& row = *list.roleEditors[0];
            expectEquals (str (row.getBounds()), str (juce::Rectangle<int> (0, 0, 500, 73)));
            expectEquals (str (row.roleField.getBounds()), str (juce::Rectangle<int> (10, 10, 480, 24)));
            expectEquals (str (row.studioField.getBounds()), str (juce::Rectangle<int> (10, 39, 480, 24)));
            expectEquals (str (row.addRemoveButton->getBounds()), str (juce::Rectangle<int> (73, 19, 35, 35)));
            expectEquals (list.roleEditors[1]->getY(), 78);
        }

        beginTest (
            "a stored studio that is not in the document shows as text until the next rebuild, and its reference stays");
        {
            Document doc;
            auto ada = doc.add ("Ada", { { "Engineer", "Mixing Engineer" } });
            auto reference = roleOf (ada, 0).studioRef;
            // Written before the list exists, so the row meets a reference that matches no
            // participant: the document holds only one.
            reference.order_index = "7";
            reference.name = "Gone Studio";
            reference.role = "Mixing";

            ParticipantRoleList list (ada.roleList.tree, nullptr, doc.manager.studioItems);
            auto& box = list.roleEditors[0]->studioField.component;
            expectEquals (box.getText(), juce::String ("Gone Studio (Mixing)"));
            // Id 0 is the combo box's value for no selection, so the text is shown without an item
            // behind it.
            expectEquals (box.getSelectedId(), 0);

            // This studio has nothing to do with the stored one; it is added to make the items
            // rebuild, which drops the text but must leave the stored name.
            doc.add ("New Studio", { { "Studio", "Vocal" } });
            pump();
            expectEquals (box.getText(), juce::String());
            expectEquals (reference.name.get(), juce::String ("Gone Studio"));
        }

        beginTest ("publisher rows: the participant is not its own publisher; choose, None, rename, move and remove");
        {
            Document doc;
            auto songs = doc.add ("Songs Ltd", { { "Organization", "Publishing Company" } });
            // Ada is a publishing company too, so she would be listed if her own entry were not
            // left out. The default entries supply the publisher reference that rows[0] needs.
            auto ada =
                doc.add ("Ada", { { "Contributor", "Songwriter" }, { "Organization", "Publishing Company" } }, true);
            auto other = doc.add ("Other Music", { { "Organization", "Publishing Company" } });

            ParticipantPublisherList list (ada.publisherRefList.tree, nullptr, doc.manager.publisherItems);
            auto& box = list.rows[0]->publisherBox;
            expectEquals (str (itemTexts (box)),
                          str (juce::StringArray { "None", "Create New Publisher", "Songs Ltd", "Other Music" }));
            expectEquals (box.getTextWhenNothingSelected(), juce::String ("Select Publisher"));
            expect (list.rows[0]->activeButton == list.rows[0]->addButton.get());

            auto reference = publisherRefOf (ada, 0);
            expect (brvn::widgetTests::choose (box, "Other Music"));
            expectEquals (reference.name.get(), juce::String ("Other Music"));
            expectEquals (reference.order_index.get(), juce::String ("3"));

            // The reference holds a copy of the name, so a rename has to be carried over to it as
            // well as to the box.
            other.name = "Other Songs";
            pump();
            expectEquals (reference.name.get(), juce::String ("Other Songs"));
            expectEquals (box.getText(), juce::String ("Other Songs"));

            doc.move (2, 0); // Other Songs 1, Songs Ltd 2, Ada 3
            pump();
            // The order index went from 3 to 1 with the move, although nothing was chosen again.
            expectEquals (reference.order_index.get(), juce::String ("1"));
            expectEquals (str (itemTexts (box)),
                          str (juce::StringArray { "None", "Create New Publisher", "Songs Ltd", "Other Songs" }),
                          "the items keep their own order; the moved participant's own item stays out");

            expect (brvn::widgetTests::choose (box, "None"));
            expectEquals (reference.name.get(), juce::String());
            expectEquals (reference.order_index.get(), juce::String());

            expect (brvn::widgetTests::choose (box, "Songs Ltd"));
            // Removing the chosen publisher empties the reference, unlike the stored studio above,
            // whose name outlives a rebuild.
            doc.rin.participantList.tree.removeChild (songs.tree, nullptr);
            pump();
            expectEquals (reference.name.get(), juce::String());
            expectEquals (box.getText(), juce::String());

            int asked = 0;
            list.rows[0]->onCreateNewPublisher = [&] { ++asked; };
            expect (brvn::widgetTests::choose (box, "Create New Publisher"));
            expectEquals (asked, 1);
            expectEquals (box.getText(), juce::String());
        }

        beginTest (
            "publisher rows follow the list: three rows, the second removed, the buttons kept; a name without an order index shows nothing");
        {
            Document doc;
            auto ada = doc.add ("Ada", {}, true);
            // Only the name is set. The box stays empty because a name alone does not identify a
            // publisher.
            publisherRefOf (ada, 0).name = "Stored Name";
            ParticipantPublisherList list (ada.publisherRefList.tree, nullptr, doc.manager.publisherItems);
            expectEquals (list.rows[0]->publisherBox.getText(), juce::String());

            int changes = 0;
            list.onPublishersChanged = [&] { ++changes; };
            list.rows[0]->addButton->triggerClick();
            pump();
            list.rows[0]->addButton->triggerClick();
            pump();
            expectEquals (list.rows.size(), 3);
            expectEquals (list.getDesiredHeight(), 3 * 24 + 2 * 15);
            // Held as a node so that the check after the removal can show it moved up from index 2
            // to index 1.
            auto third = ada.publisherRefList.tree.getChild (2);

            list.rows[1]->removeButton->triggerClick();
            pump();
            expectEquals (ada.publisherRefList.tree.getNumChildren(), 2);
            expect (ada.publisherRefList.tree.getChild (1) == third);
            expect (list.rows[0]->activeButton == list.rows[0]->addButton.get());
            expect (list.rows[1]->activeButton == list.rows[1]->removeButton.get());
            // Two rows added and one removed, with one call for each.
            expectEquals (changes, 3);

            list.setBounds (0, 0, 400, list.getDesiredHeight());
            // The split field ends at the right edge, 400 - 75 = 325. The box covers 120 to 320,
            // which leaves 5 px between them.
            expectEquals (str (list.rows[0]->splitField.getBounds()), str (juce::Rectangle<int> (325, 0, 75, 24)));
            expectEquals (str (list.rows[0]->publisherBox.getBounds()), str (juce::Rectangle<int> (120, 0, 200, 24)));

            ParticipantPublisherList empty (
                doc.add ("Nobody").publisherRefList.tree, nullptr, doc.manager.publisherItems);
            expect (empty.rows.isEmpty());
        }
    }
};

// The UnitTest constructor enters the object in JUCE's list of tests, so this static instance is
// what lets a runner find it.
static ParticipantRoleListTest participantRoleListTest;
} // namespace participantTests
