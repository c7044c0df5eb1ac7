/*
 * Runs the participant form against the working document to tell opening from editing. Each
 * participant's form is shown in turn on its own node and must leave the modified flag unset; then
 * keys typed into the first one's name must set it exactly once. A listener on the editor's tree
 * counts the flag's changes throughout.
 */
#include "EditorState.h"
#include "participants/ParticipantTestFixture.h"

#include <brvn_rin/testing/brvn_RinTestDocuments.h>

/** The participant form bound to the working document, as the editor page will bind it:
    opening a participant is no edit, typing into it is. */
class EditorRinParticipantsTest final : public juce::UnitTest
{
public:
    EditorRinParticipantsTest() : juce::UnitTest ("Participant form on the working document", "participants") {}

    void runTest() override
    {
        beginTest ("opening a participant's form keeps the document unmodified; typing a name marks it once");

        EditorState state;
        state.setSelectedRin (brvn::rinXmlTest::makeFullDocument(), "/music/song.rin");
        auto& rin = state.editorRin.rin;
        int notifications = 0;

        struct Counter : juce::ValueTree::Listener
        {
            explicit Counter (int& n) : count (n) {}
            void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& id) override
            {
                if (id == EditorRinIds::has_been_modified)
                    ++count;
            }
            int& count;
        } counter (notifications);
        // Added after the document is shown, so the count leaves out what setSelectedRin itself
        // sets.
        state.editorRin.editorRinTree.addListener (&counter);

        participantTests::ScopedProgramLook look;
        brvn::RoleReferenceItemManager manager (rin.participantList);
        brvn::LocalProfileManager profiles;
        brvn::widgetTests::TestWindow window (1100, 760);

        for (int i = 0; i < rin.participantList.tree.getNumChildren(); ++i)
        {
            // Wraps the list's own node, so anything the form writes reaches the tree that
            // EditorRin follows.
            brvn::Participant participant (rin.participantList.tree.getChild (i), nullptr);
            ExpandedParticipantEditor editor (participant, manager, profiles);
            window.addAndMakeVisible (editor);
            editor.setBounds (0, 0, 1100, editor.getDesiredHeight());
            window.show();
            // Lets the form's delayed work run, so that a late write would be caught by the check.
            participantTests::pump (60);
            expect (! state.editorRin.hasBeenModified.get(), participant.name.get());
            window.removeChildComponent (&editor);
        }

        brvn::Participant first (rin.participantList.tree.getChild (0), nullptr);
        ExpandedParticipantEditor editor (first, manager, profiles);
        window.addAndMakeVisible (editor);
        editor.setBounds (0, 0, 1100, editor.getDesiredHeight());
        participantTests::pump (60);
        expect (! state.editorRin.hasBeenModified.get());

        // Keys go to the focused component, so typing tests nothing unless this succeeds.
        expect (window.focus (editor.fields->nameField.component));
        window.typeKeys (" Jr");
        participantTests::pump (60);
        expect (first.name.get().contains ("Jr"), first.name.get());
        expect (state.editorRin.hasBeenModified.get());
        // Three keys were typed; the first change sets the flag and the later ones find it set.
        expectEquals (notifications, 1);

        window.removeChildComponent (&editor);
        // The counter is destroyed before the state, so it must leave the tree's listeners first.
        state.editorRin.editorRinTree.removeListener (&counter);
    }
};

static EditorRinParticipantsTest editorRinParticipantsTest;
