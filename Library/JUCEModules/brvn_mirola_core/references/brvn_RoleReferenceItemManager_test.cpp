/*
 * Checks the item type and then the manager that keeps the studio and publisher choices in step
 * with a participant list. The tests build plain participant nodes, change the tree as an editor
 * would and compare each list as one line of text, so content and order are checked together. Item
 * numbers are compared only with each other, since the counter is shared by the whole program and
 * its value depends on what ran before. The long scenario is cumulative: each step starts from the
 * lists the previous one left.
 */
namespace brvn
{
class RoleReferenceItemManagerTest final : public juce::UnitTest
{
public:
    RoleReferenceItemManagerTest() : juce::UnitTest ("Role-reference bookkeeping", "brvn_mirola_core") {}

    /** A participant node with a name, an order_index and roles of (category, detail). */
    static juce::ValueTree makeParticipant (const juce::String& name,
                                            const juce::String& orderIndex,
                                            std::initializer_list<std::pair<const char*, const char*>> roles)
    {
        Participant participant (nullptr);
        participant.name = name;
        participant.order_index = orderIndex;

        for (const auto& [category, detail] : roles)
            participant.roleList.tree.appendChild (ParticipantRole (category, detail).tree, nullptr);

        // The returned tree keeps the node alive after the local view is gone.
        return participant.tree;
    }

    /** "name/order_index/role" of every item, in list order. */
    static juce::String describe (const ValueTreeObjectArray<RoleReferenceItem>& list)
    {
        juce::StringArray lines;

        // Numbers are left out of the text, so lists made by two managers can be compared with it.
        for (const auto& item : list.getObjects())
            lines.add (item.name.get() + "/" + item.order_index.get() + "/" + item.role.get());

        return lines.joinIntoString (", ");
    }

    static int idAt (const ValueTreeObjectArray<RoleReferenceItem>& list, int index)
    {
        // An index past the end gives an invalid tree, whose id reads as the default 0; real items
        // start at 1, so a missing item fails the "greater than 0" check.
        return RoleReferenceItem (list.tree.getChild (index)).id.get();
    }

    static juce::ValueTree roleOf (const juce::ValueTree& participant, int index)
    {
        // This is a handle to the live role, so a change made through it reaches the manager's
        // callbacks.
        return participant.getChildWithName (ParticipantIds::ROLE_LIST).getChild (index);
    }

    void runTest() override
    {
        beginTest ("an item is a participant with one role, over a node without undo manager");
        {
            Participant participant (nullptr);
            participant.name = "Big Room";
            participant.order_index = "4";

            RoleReferenceItem item (participant, "Recording Studio", 0);
            expect (item.tree.hasType (RoleReferenceIds::ROLE_REF_ITEM));
            // Still the four properties of the default node: the assignments fill them and add
            // none.
            expectEquals (item.tree.getNumProperties(), 4);
            expect (item.tree.getPropertyName (0) == RoleReferenceIds::name);
            expect (item.tree.getPropertyName (3) == RoleReferenceIds::id);
            expect (item.tree[RoleReferenceIds::id].isString()); // id 0 leaves the default ""
            expectEquals (item.order_index.get(), juce::String ("4"));

            RoleReferenceItem numbered (participant, "Recording Studio", 12);
            // Any id other than 0 is written, here as the integer 12 in place of the text.
            expectEquals ((int) numbered.tree[RoleReferenceIds::id], 12);

            const RoleReferenceItem copy (numbered);
            // Same node, not merely equal contents.
            expect (copy.tree == numbered.tree);
        }

        beginTest ("roles give items only with a name, a category and a detail; publishers by detail");
        {
            ValueTreeObjectArray<Participant> participants (juce::ValueTree (RinIds::PARTICIPANT_LIST), nullptr);
            auto& list = participants.tree;
            list.appendChild (makeParticipant ("Big Room", "1", { { "Studio", "Recording Studio" } }), nullptr);
            list.appendChild (makeParticipant ("Pub Co", "2", { { "Organization", "Publishing Company" } }), nullptr);
            // The category says studio and the detail says publisher; the detail decides, so this
            // one is expected among the publishers.
            list.appendChild (makeParticipant ("Odd Pub", "3", { { "Studio", "Publishing Company" } }), nullptr);
            // Three ways to give no item: neither kind of role, an empty detail, and an empty
            // category.
            list.appendChild (
                makeParticipant (
                    "Eve", "4", { { "Engineer", "Mixing Engineer" }, { "Studio", "" }, { "", "Recording Studio" } }),
                nullptr);
            // The role would do, but there is no name.
            list.appendChild (makeParticipant ("", "5", { { "Studio", "Recording Studio" } }), nullptr);

            RoleReferenceItemManager manager (participants);
            expectEquals (describe (manager.studioItems), juce::String ("Big Room/1/Recording Studio"));
            expectEquals (describe (manager.publisherItems),
                          juce::String ("Pub Co/2/Publishing Company, Odd Pub/3/Publishing Company"));

            // Big Room is handled first, so its studio item has the lowest number of the three,
            // although the publishers are in another list.
            const auto ids = idAt (manager.studioItems, 0);
            expect (ids > 0);
            expect (idAt (manager.publisherItems, 0) > ids);
            expect (idAt (manager.publisherItems, 1) > idAt (manager.publisherItems, 0));

            // Asks for each of Eve's roles directly, since empty lists alone would not show which
            // rule refused it.
            const Participant eve (list.getChild (3), nullptr);
            for (const auto& role : eve.roleList.getObjects())
                expect (manager.getItemsForRole (role) == nullptr, role.category.get() + "/" + role.detail.get());
        }

        beginTest ("a scenario: add, rename, name late, re-notify, reorder, remove a role, remove a participant");
        {
            ValueTreeObjectArray<Participant> participants (juce::ValueTree (RinIds::PARTICIPANT_LIST), nullptr);
            auto& list = participants.tree;
            list.appendChild (makeParticipant ("Big Room", "1", { { "Studio", "Recording Studio" } }), nullptr);

            RoleReferenceItemManager manager (participants);
            // Kept to show later that renaming leaves an item in place and that a changed detail
            // makes a new one.
            const auto firstId = idAt (manager.studioItems, 0);

            // Added: a studio that also publishes, and an unnamed studio.
            list.appendChild (
                makeParticipant (
                    "Casa", "2", { { "Studio", "Mastering Studio" }, { "Organization", "Publishing Company" } }),
                nullptr);
            // Gives nothing yet, but its role is taken up once the name is set below.
            list.appendChild (makeParticipant ("", "3", { { "Studio", "Recording Studio" } }), nullptr);
            expectEquals (describe (manager.studioItems),
                          juce::String ("Big Room/1/Recording Studio, Casa/2/Mastering Studio"));
            expectEquals (describe (manager.publisherItems), juce::String ("Casa/2/Publishing Company"));

            // Renamed: the items follow; named late: the studio is offered now.
            Participant casa (list.getChild (1), nullptr);
            // One change of name has to reach items in both lists, as Casa is a studio and a
            // publisher.
            casa.name = "Casa Nova";
            Participant late (list.getChild (2), nullptr);
            late.name = "Late Room";
            expectEquals (describe (manager.studioItems),
                          juce::String ("Big Room/1/Recording Studio, Casa Nova/2/Mastering Studio, "
                                        "Late Room/3/Recording Studio"));
            expectEquals (describe (manager.publisherItems), juce::String ("Casa Nova/2/Publishing Company"));
            // The rename of another participant and the late addition leave the first item with
            // its number.
            expectEquals (idAt (manager.studioItems, 0), firstId);

            // Notifications that leave a role in its list add no second choice.
            roleOf (list.getChild (0), 0).sendPropertyChangeMessage (RoleIds::category);
            ParticipantRole casaPublisher (roleOf (list.getChild (1), 1), nullptr);
            // Publishers are known by their detail, so the new category keeps the role in the same
            // list, where its item is found and not made again.
            casaPublisher.category = "Contributor";
            expectEquals (manager.studioItems.tree.getNumChildren(), 3);
            expectEquals (manager.publisherItems.tree.getNumChildren(), 1);

            // A changed detail replaces the item: the old one goes, the new one is appended.
            ParticipantRole bigRoom (roleOf (list.getChild (0), 0), nullptr);
            // The items are still keyed to "Recording Studio" at this point, so the old one no
            // longer matches a role of Big Room.
            bigRoom.detail = "Mix Room";
            expectEquals (
                describe (manager.studioItems),
                juce::String ("Casa Nova/2/Mastering Studio, Late Room/3/Recording Studio, Big Room/1/Mix Room"));
            // A higher number than before shows that the item was made anew and not edited.
            expect (idAt (manager.studioItems, 2) > firstId);

            // Reordered: the renumbering reaches the items by name and role.
            list.moveChild (0, 1, nullptr);
            // Casa Nova is now first but still numbered "2". After this line both it and Big Room
            // have "1", so the next line works only because items are matched by name and role.
            Participant (list.getChild (0), nullptr).order_index = "1";
            Participant (list.getChild (1), nullptr).order_index = "2";
            // The indexes change but the items keep their order: moving a participant does not
            // sort the choices.
            expectEquals (
                describe (manager.studioItems),
                juce::String ("Casa Nova/1/Mastering Studio, Late Room/3/Recording Studio, Big Room/2/Mix Room"));
            expectEquals (describe (manager.publisherItems), juce::String ("Casa Nova/1/Publishing Company"));

            // A removed role takes only its own item.
            roleOf (list.getChild (0), 0).getParent().removeChild (0, nullptr);
            // The mastering studio is gone while the publisher item of the same participant, in
            // the other list, stays.
            expectEquals (describe (manager.studioItems),
                          juce::String ("Late Room/3/Recording Studio, Big Room/2/Mix Room"));
            expectEquals (describe (manager.publisherItems), juce::String ("Casa Nova/1/Publishing Company"));

            // A removed participant takes all of its items.
            list.removeChild (0, nullptr);
            expectEquals (describe (manager.publisherItems), juce::String());
            // Big Room has moved up to the first place, so index 0 now removes it and leaves only
            // Late Room.
            list.removeChild (0, nullptr);
            expectEquals (describe (manager.studioItems), juce::String ("Late Room/3/Recording Studio"));
        }

        beginTest ("order indexes compare as text");
        {
            ValueTreeObjectArray<Participant> participants (juce::ValueTree (RinIds::PARTICIPANT_LIST), nullptr);
            auto& list = participants.tree;
            list.appendChild (makeParticipant ("A", "3", { { "Studio", "Recording Studio" } }), nullptr);
            // As numbers "3" and "03" would be equal, and the second studio would be taken for a
            // repeat of the first.
            list.appendChild (makeParticipant ("B", "03", { { "Studio", "Recording Studio" } }), nullptr);

            RoleReferenceItemManager manager (participants);
            expectEquals (manager.studioItems.tree.getNumChildren(), 2);

            // Only the item with "03" may take the new name; a numeric comparison would rename A
            // as well.
            Participant (list.getChild (1), nullptr).name = "B2";
            expectEquals (describe (manager.studioItems),
                          juce::String ("A/3/Recording Studio, B2/03/Recording Studio"));

            // Likewise, removing A must leave the item of "03" alone.
            list.removeChild (0, nullptr);
            expectEquals (describe (manager.studioItems), juce::String ("B2/03/Recording Studio"));
        }

        beginTest ("a list replaced whole while not followed: one rebuild gives what a new manager gives");
        {
            ValueTreeObjectArray<Participant> participants (juce::ValueTree (RinIds::PARTICIPANT_LIST), nullptr);
            auto& list = participants.tree;
            list.appendChild (makeParticipant ("Old Room", "1", { { "Studio", "Recording Studio" } }), nullptr);
            list.appendChild (makeParticipant ("Old Pub", "2", { { "Organization", "Publishing Company" } }), nullptr);

            RoleReferenceItemManager manager (participants);
            const auto oldId = idAt (manager.studioItems, 0);
            // The second call finds the manager already stopped and returns at once.
            manager.stopFollowing();
            manager.stopFollowing();

            // Would empty both lists if the manager were still following.
            list.removeAllChildren (nullptr);
            // The same detail twice gives one choice; an unnamed studio none; a studio that
            // publishes is in both lists.
            list.appendChild (
                makeParticipant (
                    "Casa", "1", { { "Studio", "Mastering Studio" }, { "Organization", "Publishing Company" } }),
                nullptr);
            list.appendChild (
                makeParticipant ("Twice", "2", { { "Studio", "Recording Studio" }, { "Studio", "Recording Studio" } }),
                nullptr);
            list.appendChild (makeParticipant ("", "3", { { "Studio", "Recording Studio" } }), nullptr);
            list.appendChild (makeParticipant ("Eve", "4", { { "Engineer", "Mixing Engineer" } }), nullptr);

            // Unfollowed meanwhile: the old choices stay as they were.
            expectEquals (describe (manager.studioItems), juce::String ("Old Room/1/Recording Studio"));

            manager.rebuild();
            // The new manager checks for duplicates by searching its lists, the rebuild by its set
            // of keys. Comparing the two shows that both ways give the same items in the same
            // order.
            RoleReferenceItemManager fresh (participants);
            expectEquals (describe (manager.studioItems), describe (fresh.studioItems));
            expectEquals (describe (manager.publisherItems), describe (fresh.publisherItems));
            expectEquals (describe (manager.studioItems),
                          juce::String ("Casa/1/Mastering Studio, Twice/2/Recording Studio"));
            // The rebuilt items are new ones, so their numbers go on from the old.
            expect (idAt (manager.studioItems, 0) > oldId);

            // Followed again: a participant added, renamed and removed.
            list.appendChild (makeParticipant ("New Pub", "5", { { "Organization", "Publishing Company" } }), nullptr);
            Participant (list.getChild (0), nullptr).name = "Casa Nova";
            // The second participant is Twice, whose two equal roles had given a single item.
            list.removeChild (1, nullptr);
            expectEquals (describe (manager.studioItems), juce::String ("Casa Nova/1/Mastering Studio"));
            expectEquals (describe (manager.publisherItems),
                          juce::String ("Casa Nova/1/Publishing Company, New Pub/5/Publishing Company"));
        }

        beginTest ("the manager stops listening when it goes");
        {
            ValueTreeObjectArray<Participant> participants (juce::ValueTree (RinIds::PARTICIPANT_LIST), nullptr);

            {
                // The inner scope ends the manager's life while the participant list lives on.
                RoleReferenceItemManager manager (participants);
            }

            // A listener left behind would be called here on a destroyed object; the count below
            // only confirms that the list itself still works.
            participants.tree.appendChild (makeParticipant ("After", "1", { { "Studio", "Recording Studio" } }),
                                           nullptr);
            expectEquals (participants.tree.getNumChildren(), 1);
        }
    }
};

// The constructor enters the test in JUCE's list of all tests, so the object only has to exist.
static RoleReferenceItemManagerTest roleReferenceItemManagerTest;
} // namespace brvn
