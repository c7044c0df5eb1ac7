/*
 * Checks role, studio reference and publisher reference records against the value trees they view.
 * The blocks in runTest() build their own nodes and undo managers, so they share no state.
 * Expected trees are written as one string of property names with a type letter, so a changed type
 * or order fails as well as a missing name.
 */
#include <brvn_rin/testing/brvn_ModelTestSupport.h>

namespace brvn::tests
{
class ParticipantRoleTests final : public juce::UnitTest
{
public:
    ParticipantRoleTests() : juce::UnitTest ("Participant roles, studio and publisher references", "brvn_rin") {}

    void runTest() override
    {
        using namespace modelTest;

        beginTest ("default role, studio and publisher reference trees");
        {
            ParticipantRole role (nullptr);
            expect (role.tree.hasType ("ROLE"));
            expectEquals (describeProperties (role.tree), juce::String ("category:s,detail:s"));
            expectEquals (describeChildren (role.tree), juce::String ("STUDIO_REF"));
            // The letter after "id" stands for a 32-bit int here, although the bound `id` member
            // reads it as a 64-bit value.
            expectEquals (describeProperties (role.tree.getChild (0)),
                          juce::String ("id:i,order_index:s,name:s,role:s"));
            expectEquals ((int) role.tree.getChild (0)["id"], -1);
            expect (role.studioRef.tree == role.tree.getChild (0));
            expect (role.studioRef.id.get() == -1);

            ParticipantPublisherRef publisher (nullptr);
            expect (publisher.tree.hasType ("PUBLISHER_REF"));
            expectEquals (describeProperties (publisher.tree),
                          juce::String ("id:i,ref_id:s,order_index:s,name:s,role:s,split:s"));
            expectEquals (publisher.tree.getNumChildren(), 0);
        }

        beginTest (
            "binding a role without a studio reference appends an empty one, undoably; the first of two is used");
        {
            juce::UndoManager undo;
            juce::ValueTree node ("ROLE");
            ParticipantRole role (node, &undo);
            expectEquals (describeChildren (node), juce::String ("STUDIO_REF"));
            // The appended node is bare, not a createDefault() one: with no "id" property the
            // binding falls back to 0, whereas a default node would read -1.
            expect (role.studioRef.id.get() == 0 && role.studioRef.name.get().isEmpty());
            expectEquals (node.getChild (0).getNumProperties(), 0);
            // Binding wrote no property, so the append is the only recorded action and one undo
            // takes it back.
            undo.undo();
            expectEquals (node.getNumChildren(), 0);

            juce::ValueTree twoRefs ("ROLE");
            twoRefs.appendChild (ParticipantStudioRef ("1", "Studio One", "Mixing").tree, nullptr);
            twoRefs.appendChild (ParticipantStudioRef ("2", "Studio Two", "Tracking").tree, nullptr);
            // An existing "STUDIO_REF" satisfies the lookup, so nothing is appended and the second
            // child stays in the tree unused.
            ParticipantRole bound (twoRefs, nullptr);
            expectEquals (bound.studioRef.name.get(), juce::String ("Studio One"));
            expectEquals (twoRefs.getNumChildren(), 2);
        }

        beginTest ("the text constructors set only their texts and keep id -1, with no undo manager");
        {
            ParticipantRole role ("Engineer", "Mixing Engineer");
            expect (role.undoManager == nullptr);
            expectEquals (role.tree["category"].toString(), juce::String ("Engineer"));
            expectEquals (role.tree["detail"].toString(), juce::String ("Mixing Engineer"));
            expect (role.tree.getChild (0).isEquivalentTo (ParticipantStudioRef::createDefault()));
            // Both arguments equal the "" already stored, so the result must match an untouched
            // default node.
            expect (ParticipantRole ("", "").tree.isEquivalentTo (ParticipantRole::createDefault()));

            ParticipantStudioRef studio ("", "Blackbird", "Tracking");
            expectEquals (describeProperties (studio.tree), juce::String ("id:i,order_index:s,name:s,role:s"));
            expect (studio.tree["order_index"].toString().isEmpty() && studio.name.get() == "Blackbird"
                    && studio.role.get() == "Tracking" && studio.id.get() == -1);

            // The three texts go to order index, name and split. The trailing "|" in the expected
            // string shows that "role" stayed empty.
            ParticipantPublisherRef publisher ("3", "North Songs", "50");
            expectEquals (publisher.tree["order_index"].toString() + "|" + publisher.tree["name"].toString() + "|"
                              + publisher.tree["split"].toString() + "|" + publisher.tree["role"].toString(),
                          juce::String ("3|North Songs|50|"));
            // "ref_id" has no cached member, so its presence can be checked only on the tree.
            expect (publisher.tree.hasProperty ("ref_id") && publisher.id.get() == -1);
        }

        beginTest ("reference ids read any integer as 64-bit, 0 when missing, and are written as int64");
        {
            // 9876543210 is above the 32-bit maximum of 2147483647, so narrowing to int anywhere
            // on the read path would fail this row. The last row relies on juce::var converting
            // text to a number.
            const std::pair<juce::var, juce::int64> cases[] = { { juce::var(), 0 },
                                                                { juce::var (-1), -1 },
                                                                { juce::var ((juce::int64) -1), -1 },
                                                                { juce::var ((juce::int64) 9876543210LL),
                                                                  9876543210LL },
                                                                { juce::var ("42"), 42 } };
            for (const auto& [stored, expected] : cases)
            {
                juce::ValueTree node ("PUBLISHER_REF");
                // A void entry means that the property is left out altogether, which exercises the
                // fallback of 0.
                if (! stored.isVoid())
                    node.setProperty ("id", stored, nullptr);

                ParticipantPublisherRef publisher (node, nullptr);
                expect (publisher.id.get() == expected, stored.toString());
            }

            ParticipantStudioRef studio (nullptr);
            // The default node holds a 32-bit -1; assigning through the 64-bit cached value
            // replaces it with an int64 var, so the stored type changes too.
            studio.id = 7;
            expect (studio.tree["id"].isInt64() && (juce::int64) studio.tree["id"] == 7);
        }

        beginTest ("role copies share the node and its studio reference; moves leave no node behind");
        {
            ParticipantRole role (nullptr);
            ParticipantRole copy (role);
            // Both records listen to the same node, so writes made through the copy, including
            // those in the nested studio reference, must reach the original's cached values.
            copy.detail = "Producer";
            copy.studioRef.name = "Studio C";
            expectEquals (role.detail.get(), juce::String ("Producer"));
            expectEquals (role.studioRef.name.get(), juce::String ("Studio C"));

            ParticipantRole moved (std::move (copy));
            // The moved-from record is read on purpose: it must have let go of the node and read
            // its defaults.
            expect (moved.tree == role.tree && ! copy.tree.isValid());
            expectEquals (copy.detail.get(), juce::String());

            ParticipantPublisherRef publisher (nullptr);
            // Keeps a handle to the node, because the move below empties publisher.tree.
            const auto publisherNode = publisher.tree;
            ParticipantPublisherRef movedPublisher (std::move (publisher));
            expect (movedPublisher.tree == publisherNode && ! publisher.tree.isValid());
        }

        beginTest ("assigning another studio reference re-points the view and leaves the role's child alone");
        {
            ParticipantRole role (nullptr);
            const auto ownChild = role.tree.getChild (0);
            ParticipantStudioRef other ("9", "Elsewhere", "Mastering");

            // Only the view changes. From here role.studioRef edits the other node, which does not
            // become a child of the role.
            role.studioRef = other;
            expectEquals (role.studioRef.name.get(), juce::String ("Elsewhere"));
            expect (role.tree.getChild (0) == ownChild);
            expect (ownChild.isEquivalentTo (ParticipantStudioRef::createDefault()));
        }

        beginTest ("setCategory and setDetail write a new text or a missing property, and nothing else");
        {
            juce::UndoManager undo;
            ParticipantRole role (juce::ValueTree ("ROLE"), &undo);
            // Binding the bare node appended a "STUDIO_REF" through `undo`; without this clear,
            // canUndo() below would be true whatever the setter did.
            undo.clearUndoHistory();

            role.setCategory ("");
            // The member already reads "" by fallback, but the missing property still makes the
            // cached value write it.
            expect (role.tree.hasProperty ("category") && undo.canUndo());

            undo.clearUndoHistory();
            role.setCategory ("");
            // The property now exists with an equal text, so the same call records nothing.
            expect (! undo.canUndo());

            role.setDetail ("Publishing Company");
            expectEquals (role.tree["detail"].toString(), juce::String ("Publishing Company"));
        }
    }
};

// The juce::UnitTest constructor adds the object to the global test list, so this static instance
// is what makes the tests run.
static ParticipantRoleTests participantRoleTests;
} // namespace brvn::tests
