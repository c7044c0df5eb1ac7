/*
 * Checks the whole credits document: which children it creates, what copies, moves and assignments
 * share, and which undo manager records each change. Equipment records and the identifier tables
 * are covered as well. Most blocks act through one view and look at the raw node or at a second
 * view of it, because sharing a node is what the records rely on. Where union sessions matter they
 * are added by hand, as they cannot be read from a node.
 */
#include <brvn_rin/testing/brvn_ModelTestSupport.h>

namespace brvn::tests
{
class RinDocumentTests final : public juce::UnitTest
{
public:
    RinDocumentTests() : juce::UnitTest ("RIN document and equipment", "brvn_rin") {}

    // The studio number only tells sessions apart; the times keep their defaults.
    static UnionSession makeSession (int studio)
    {
        UnionSession session;
        session.studio = studio;
        session.sessionType = "Tracking";
        return session;
    }

    void runTest() override
    {
        using namespace modelTest;

        beginTest ("a new document holds a default recording and two empty lists, in order");
        {
            Rin rin (nullptr);
            expect (rin.tree.hasType ("RIN") && rin.tree.getNumProperties() == 0);
            expectEquals (describeChildren (rin.tree), juce::String ("RECORDING,PARTICIPANT_LIST,EQUIPMENT_LIST"));
            // The == here means the same node, while isEquivalentTo() on the next line compares
            // content, as createDefault() builds a separate node.
            expect (rin.recording.tree == rin.tree.getChild (0));
            expect (rin.tree.getChild (0).isEquivalentTo (Recording::createDefault()));
            expect (rin.participantList.getObjects().isEmpty() && rin.equipmentList.getObjects().isEmpty());
        }

        beginTest ("binding a bare RIN node appends the missing parts in order, each undoable");
        {
            juce::UndoManager undo;
            juce::ValueTree node ("RIN");
            Rin rin (node, &undo);

            expectEquals (describeChildren (node), juce::String ("RECORDING,PARTICIPANT_LIST,EQUIPMENT_LIST"));
            expectEquals (describeChildren (node.getChild (0)), juce::String ("ALBUMREF"));
            expectEquals (rin.recording.title.get(), juce::String());
            expect (! rin.recording.is_indie.get());
            // Checks that the manager reached the views too, so that later edits through them can
            // be undone.
            expect (rin.participantList.undoManager == &undo && rin.recording.undoManager == &undo);

            // One undo removes all three children, because they were appended within the same
            // transaction.
            undo.undo();
            expectEquals (node.getNumChildren(), 0);

            juce::ValueTree onlyEquipment ("RIN");
            onlyEquipment.appendChild (juce::ValueTree ("EQUIPMENT_LIST"), nullptr);
            Rin partial (onlyEquipment, nullptr);
            // Missing children go to the end and existing ones are not moved, so the usual order
            // holds only for nodes that started bare or complete. Children have to be found by
            // type, not by index.
            expectEquals (describeChildren (onlyEquipment), juce::String ("EQUIPMENT_LIST,RECORDING,PARTICIPANT_LIST"));
            expect (partial.equipmentList.tree == onlyEquipment.getChild (0));
        }

        beginTest ("copies share the node and carry the union sessions; a new binding has none");
        {
            Rin rin (nullptr);
            rin.recording.unionSessions.add (makeSession (1));
            rin.recording.unionSessions.add (makeSession (2));

            Rin copy (rin);
            // The participant is added through the copy and counted through the original: the list
            // is in the shared node.
            copy.participantList.addObject (Participant (nullptr));
            expectEquals (rin.participantList.getObjects().size(), 1);
            expectEquals (copy.recording.unionSessions.size(), 2);

            Rin moved (std::move (copy));
            expectEquals (moved.recording.unionSessions.size(), 2);
            // The moved-from document must have let go of both the node and the sessions, while
            // the original, which shares the node, is unaffected.
            expect (copy.recording.unionSessions.isEmpty() && ! copy.tree.isValid());
            expect (moved.tree == rin.tree);

            // A document bound to the same node starts without sessions, although the original
            // still has 2.
            expect (Rin (rin.tree, nullptr).recording.unionSessions.isEmpty());

            // juce::Array stores a copy of the document, so this shows that the sessions survive
            // being kept in a container.
            juce::Array<Rin> documents;
            documents.add (rin);
            expectEquals (documents.getReference (0).recording.unionSessions.size(), 2);
        }

        beginTest ("assignment views the other document and appends nothing to either node");
        {
            juce::UndoManager first, second;
            Rin left (&first), right (&second);
            right.recording.unionSessions.add (makeSession (5));
            // A deep copy serves as the snapshot, while leftNode below is a second handle on the
            // live node, keeping it reachable once the left document views another.
            const auto leftBefore = left.tree.createCopy();
            const auto rightChildren = right.tree.getNumChildren();
            const auto leftNode = left.tree;

            left = right;
            expect (left.tree == right.tree && left.undoManager == &second);
            expect (left.recording.tree == right.recording.tree && left.recording.unionSessions.size() == 1);
            expect (left.participantList.tree == right.participantList.tree
                    && left.participantList.undoManager == &second);
            // The abandoned node must equal its snapshot, and the right one must have gained no
            // children.
            expect (leftNode.isEquivalentTo (leftBefore) && right.tree.getNumChildren() == rightChildren);

            // Same list nodes, another undo manager: the lists keep theirs.
            Rin sameNode (&first);
            // Both documents view one node but record their edits in different undo managers,
            // which separates the two things that assignment takes over.
            Rin view (sameNode.tree, &second);
            sameNode = view;
            expect (sameNode.undoManager == &second && sameNode.recording.undoManager == &second);
            expect (sameNode.participantList.undoManager == &first && sameNode.equipmentList.undoManager == &first);
        }

        beginTest ("reading the participant list completes bare participant nodes through the list's undo manager");
        {
            juce::UndoManager undo;
            Rin rin (&undo);
            juce::ValueTree bare ("PARTICIPANT");
            bare.setProperty ("name", "Read From File", nullptr);
            // Appended without the undo manager, so the only step in the history will be the
            // completion done by getObjects().
            rin.participantList.tree.appendChild (bare, nullptr);

            // Reading is not free of side effects: making a participant from each child appends
            // the lists it lacks, and that counts as an undoable change.
            const auto participants = rin.participantList.getObjects();
            expectEquals (participants.getReference (0).name.get(), juce::String ("Read From File"));
            expectEquals (describeChildren (bare), juce::String ("ROLE_LIST,PUBLISHER_REF_LIST"));
            // Only the two appended lists are undone; the participant node itself stays in the
            // document.
            undo.undo();
            expectEquals (bare.getNumChildren(), 0);
        }

        beginTest ("equipment: built from a name, shared views, and the list of a document");
        {
            Equipment named ("Neve 1073");
            expectEquals (describeProperties (named.tree), juce::String ("name:s"));
            expectEquals (named.tree["name"].toString(), juce::String ("Neve 1073"));
            // An empty name gives the same content as the default node.
            expect (Equipment (juce::String()).tree.isEquivalentTo (Equipment::createDefault()));

            // A second view of the same node: the name changed through it must show in the first.
            Equipment view (named.tree, nullptr);
            view.name = "Neve 1081";
            expectEquals (named.name.get(), juce::String ("Neve 1081"));

            Rin rin (nullptr);
            rin.equipmentList.addObject (named);
            rin.equipmentList.addObject (Equipment ("LA-2A"));
            const auto items = rin.equipmentList.getObjects();
            // Objects come back in the order they were added, so index 1 is the second item.
            expectEquals (items.getReference (1).name.get(), juce::String ("LA-2A"));
        }

        beginTest ("identifier texts are shared across tables and kept letter for letter");
        {
            juce::ValueTree node ("ALBUM");
            node.setProperty (AlbumIds::artist_name, "Artist", nullptr);
            // An identifier is equal to any other with the same text, so a property set through
            // one table can be found through another.
            expect (node.hasProperty (RecordingIds::artist_name));
            expect (AlbumIds::artist_name == RecordingIds::artist_name);

#if ! BRVN_CORVINA_BUILD
            // These tables are compared only when BRVN_CORVINA_BUILD is unset or 0.
            expect (SagFormGeneratorIds::artist_name == AlbumIds::artist_name);
            expectEquals (UnionFormGeneratorIds::record_co_address_1.toString(), juce::String ("record_co_address_1"));
            // The two form tables spell their minutes differently, and each spelling has to stay
            // as it is.
            expectEquals (UnionRecordingIds::no_of_minutes.toString() + " " + SagRecordingIds::num_minutes.toString(),
                          juce::String ("no_of_minutes num_minutes"));
#endif

            expectEquals (AlbumRefIds::ALBUMREF.toString() + " " + PublisherRefIds::PUBLISHER_REF.toString() + " "
                              + StudioRefIds::STUDIO_REF.toString() + " " + ParticipantIds::address1.toString(),
                          juce::String ("ALBUMREF PUBLISHER_REF STUDIO_REF address1"));

            juce::ValueTree profile (LocalProfileIds::LOCAL_PROFILE);
            profile.setProperty (LocalProfileIds::profile_name, "Default", nullptr);
            // Identifier texts become the element and attribute names in the XML, so changing a
            // letter in a table changes what is written and what can be read back.
            expectEquals (profile.toXmlString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
                          juce::String (R"(<LOCAL_PROFILE profile_name="Default"/>)"));
        }
    }
};

static RinDocumentTests rinDocumentTests;
} // namespace brvn::tests
