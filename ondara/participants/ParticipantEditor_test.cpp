/*
 * Runs one participant list through sections that build on each other: a profile saved from the
 * first row is overwritten, applied to two other rows and deleted, then a studio is added and a
 * participant removed. The sections share the window, its profile store and the document, so their
 * order matters and later expectations rest on names left by earlier ones. An AnsweringBoxes
 * object answers the dialogs and records their titles, and has to exist before the action that
 * opens one. Waits follow many of the actions because their work finishes in later messages.
 */
#include "ParticipantListTestFixture.h"
#include "shell/ShellTestHelpers.h"

namespace participantListTests
{
using ondara::testing::AnsweringBoxes;

/** One row of the participant list: the saved-profile actions of its form, the new studio and
    publisher it hands to the list, and its removal while the list is sorted. */
class ParticipantEditorTest final : public juce::UnitTest
{
public:
    ParticipantEditorTest() : juce::UnitTest ("Participant list rows", "participants") {}

    void runTest() override
    {
        // Declared before the window and so destroyed after it: the document and the profile file
        // stay on disk for as long as the window may use them.
        const brvn::testing::TemporaryFolder temporary ("participant_rows");
        ParticipantWindow w;
        // Points the store at the temporary folder, so saving and deleting profiles here leaves
        // the user's own file alone.
        w.profiles.profileFile = temporary.getFolder().getChildFile ("LocalProfiles.brv");
        const auto file = writeDocument (makeDocument ({ { "Ann", { { "Voice", "Lead Vocals" } } },
                                                         { "Bo", { { "Production", "Producer" } } },
                                                         { "Cy", { { "Engineer", "Mixing Engineer" } } },
                                                         { "Di", { { "Voice", "Lead Vocals" } } } }),
                                         temporary.getFolder().getChildFile ("rows.rin"));
        w.editor.loadRinFileWithWarnings (file, true, false);
        pumpFor (30);
        auto& list = w.list();

        beginTest ("rows alternate by their place when they are built");
        // Places count from 1 and are stored as text, hence the conversion. Bo at 2 and Di at 4
        // are light purple, Ann at 1 and Cy at 3 are not.
        for (auto* editor : list.editors)
            expect ((editor->collapsedEditor->backgroundColour == brvn::theme_v2::lightPurpleBg)
                        == (editor->participant.order_index.get().getIntValue() % 2 == 0),
                    editor->participant.name.get());

        auto& ann = *list.editors[0];
        // The row is opened before its form is used, and it stays open because the next two
        // sections reach the header through this reference.
        ann.setCollapsed (false);
        pumpFor (30);

        beginTest ("Save As Profile proposes the name; an empty name leaves OK disabled; the profile is saved");
        {
            AnsweringBoxes boxes;
            ann.expandedEditor->header->saveProfileButton.onClick();
            pumpFor (30);
            expect (ann.profilePopover != nullptr && ann.profilePopover->isShowing());
            saveScreenshot (w.window, "participant_profile_popover");
            // Refers to the popover held by the row, which goes away once the profile is saved.
            // The check after the click therefore asks ann.profilePopover and not this reference.
            auto& prompt = *ann.profilePopover;
            expectEquals (prompt.editor->getText(), juce::String ("Ann"));
            prompt.editor->setText ({}, true);
            pumpFor (20);
            expect (! prompt.okButton->isEnabled());
            prompt.editor->setText ("Ann", true);
            pumpFor (20);
            // triggerClick only posts the click, so nothing is saved yet when it returns. The wait
            // ends when a box has reported its title.
            prompt.okButton->triggerClick();
            expect (pumpUntil ([&] { return boxes.titles.size() > 0; }, 3000));
            expectEquals (boxes.titles.joinIntoString ("|"), juce::String ("Profile saved"));
            expect (ann.profilePopover == nullptr);
            expectEquals (w.profiles.getProfileNames().joinIntoString ("|"), juce::String ("Ann"));
        }

        // Reads the first profile in the store, so it may only be called while the store holds
        // one.
        auto savedLegalName = [&]
        { return w.profiles.profiles.getObjects().getReference (0).getParticipant().legal_name.get(); };

        beginTest ("saving under an existing name asks first; Cancel saves nothing, Overwrite replaces it");
        {
            ann.participant.legal_name = "Ann Changed";

            // "Cancel" comes first, while the stored legal name is still empty, as the profile was
            // saved before "Ann Changed" was entered. In the other order the new name would
            // already be stored and "Cancel" would prove nothing.
            for (auto* answer : { "Cancel", "Overwrite" })
            {
                // A new object in each round, so titles[0] is the question asked in that round.
                AnsweringBoxes boxes ({ answer });
                ann.expandedEditor->header->saveProfileButton.onClick();
                pumpFor (30);
                ann.profilePopover->okButton->triggerClick();
                pumpUntil ([&] { return ann.profilePopover == nullptr; }, 3000);
                pumpFor (100);
                expectEquals (boxes.titles[0], juce::String ("Proile exists"));
                expectEquals (savedLegalName(), juce::String (juce::String (answer) == "Cancel" ? "" : "Ann Changed"));
            }
        }

        beginTest ("a saved profile chosen in another row fills every field but keeps the row's place");
        {
            auto& cy = *list.editors[2];
            cy.setCollapsed (false);
            pumpFor (30);
            expect (brvn::widgetTests::choose (cy.expandedEditor->header->profileBox, "Ann"));
            expectEquals (cy.participant.name.get() + "|" + cy.participant.legal_name.get(),
                          juce::String ("Ann|Ann Changed"));
            // The profile was saved from Ann at place 1. Taking its order index over as well would
            // give two rows the same place.
            expectEquals (cy.participant.order_index.get(), juce::String ("3"));
            expectEquals (cy.participant.roleList.tree.getChild (0)[brvn::RoleIds::detail].toString(),
                          juce::String ("Lead Vocals"));
            cy.setCollapsed (true);
        }

        beginTest ("Delete Selected Profile does nothing without a choice, and asks before deleting one");
        {
            auto& bo = *list.editors[1];
            bo.setCollapsed (false);
            pumpFor (30);
            AnsweringBoxes boxes ({ "Delete" });
            bo.expandedEditor->header->deleteProfileButton.onClick();
            // Waits although nothing should happen, to give a wrongly opened box time to appear.
            // The prepared answer is left for the second click.
            pumpFor (100);
            expectEquals (boxes.titles.size(), 0);

            // Choosing the profile also fills the row from it, as it does for a user.
            expect (brvn::widgetTests::choose (bo.expandedEditor->header->profileBox, "Ann"));
            bo.expandedEditor->header->deleteProfileButton.onClick();
            pumpFor (100);
            expectEquals (boxes.titles.joinIntoString ("|"), juce::String ("Delete profile"));
            expectEquals (w.profiles.getProfileNames().size(), 0);
            bo.setCollapsed (true);
        }

        beginTest ("a new studio made in a form becomes a participant that the role names, the roles kept in order");
        {
            // A second wrapper around the first participant's node, so the role appended through
            // it lands in the document. That role gets index 1 and is the one the new studio is
            // tied to.
            auto owner = brvn::Participant (w.participants().getChild (0), nullptr);
            owner.roleList.tree.appendChild (brvn::ParticipantRole ("Voice", "Background Vocals").tree, nullptr);
            pumpFor (20);

            // Not part of the document yet: addStudioFor has to bring it in and write the
            // reference into the given role.
            brvn::Participant studio (nullptr, false);
            studio.name = "New Room";
            studio.roleList.tree.appendChild (brvn::ParticipantRole ("Studio", "Mixing").tree, nullptr);
            list.addStudioFor (studio, brvn::ParticipantRole (owner.roleList.tree.getChild (1), nullptr));
            pumpFor (30);

            // Three rows are called Ann because Bo and Cy were filled from Ann's profile above.
            // The new studio goes to the end and takes the next place, 5.
            expectEquals (listed (w.participants()), juce::String ("Ann:1 Ann:2 Ann:3 Di:4 New Room:5"));
            // The reference holds the studio's name and place together with the detail of the
            // studio's own role, "Mixing", not that of the role it sits in, "Background Vocals".
            const auto reference = owner.roleList.tree.getChild (1).getChildWithName (brvn::StudioRefIds::STUDIO_REF);
            expectEquals (reference[brvn::StudioRefIds::name].toString() + "@"
                              + reference[brvn::StudioRefIds::order_index].toString() + "/"
                              + reference[brvn::StudioRefIds::role].toString(),
                          juce::String ("New Room@5/Mixing"));
            expectEquals (owner.roleList.tree.getChild (0)[brvn::RoleIds::detail].toString() + "|"
                              + owner.roleList.tree.getChild (1)[brvn::RoleIds::detail].toString(),
                          juce::String ("Lead Vocals|Background Vocals"));
        }

        beginTest ("removing a participant while the list is sorted by name removes exactly its row");
        {
            expect (brvn::widgetTests::choose (w.page->header.roleFilterBox->component, "Sort Z-A"));
            // After sorting, a row's position need not match its participant's place in the
            // document, so the row is looked up by name. "Di" is still unique at this point.
            ParticipantEditor* di = nullptr;

            for (auto* editor : list.editors)
                if (editor->participant.name.get() == "Di")
                    di = editor;

            AnsweringBoxes boxes ({ "Remove" });
            di->collapsedEditor->deleteButton->triggerClick();
            // Five participants were listed, so four editors mean the removal has gone through.
            // The row behind di may be gone from here on, so the checks compare names.
            pumpUntil ([&] { return list.editors.size() == 4; }, 3000);

            for (auto* editor : list.editors)
                expect (editor->participant.name.get() != "Di");

            expect (! listed (w.participants()).contains ("Di"));
            expectEquals (list.editors.size(), w.participants().getNumChildren());
        }
    }
};

static ParticipantEditorTest participantEditorTest;
} // namespace participantListTests
