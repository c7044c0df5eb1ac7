/*
 * Checks the collapsed row and its role list together, on participants built in a test document.
 * The first section covers the texts, heights and bounds of a fully filled row, the second how the
 * reference lists follow changes to the role nodes. The third looks at painted pixels, row colours
 * and the grip under a simulated pointer. Changes to the role nodes are checked at once, whereas a
 * changed name reaches its label only after the message loop has been pumped.
 */
#include "CollapsedParticipantEditor.h"
#include "ParticipantTestFixture.h"

namespace participantTests
{
class CollapsedParticipantEditorTest final : public juce::UnitTest
{
public:
    CollapsedParticipantEditorTest() : juce::UnitTest ("Collapsed participant editor", "participants") {}

    void runTest() override
    {
        beginTest ("the row: the name, one line per role, the Studios and Publishers summaries, and its geometry");
        {
            ScopedProgramLook look;
            Document doc;
            doc.add ("Blue Room", { { "Studio", "Mixing" } });
            auto ada = doc.add ("Ada",
                                { { "Contributor", "Songwriter" },
                                  { "Engineer", "Mixing Engineer" },
                                  { "Engineer", "Recording Engineer" } },
                                true);
            // Both engineer roles name the same studio and session, so the summary must show them
            // as one entry.
            roleOf (ada, 1).studioRef.name = "Blue Room";
            roleOf (ada, 1).studioRef.role = "Mixing";
            roleOf (ada, 2).studioRef.name = "Blue Room";
            roleOf (ada, 2).studioRef.role = "Mixing";
            // The publisher belongs to the songwriter role, which is what makes the row show a
            // publisher list.
            publisherRefOf (ada, 0).name = "Songs Ltd";

            CollapsedParticipantEditor row (ada);
            auto& roles = *row.roleList;
            expectEquals (row.nameLabel->getText(), juce::String ("Ada"));
            expectEquals (roles.roleLabels.size(), 3);
            expectEquals (roles.roleLabels[1]->getText(), juce::String ("Mixing Engineer"));
            expect (roles.publisherList != nullptr && roles.studioList != nullptr);
            expectEquals (str (roles.publisherList->referenceNames), juce::String ("Songs Ltd"));
            expectEquals (str (roles.studioList->referenceNames),
                          juce::String ("Blue Room (Mixing)"),
                          "the same studio and session once");

            // A different session at the same studio is an entry of its own. The list picks up the
            // change without a call to refresh it.
            roleOf (ada, 2).studioRef.role = "Tracking";
            expectEquals (str (roles.studioList->referenceNames),
                          juce::String ("Blue Room (Mixing)|Blue Room (Tracking)"));

            // 3 lines, the publisher list (20 + 30) and the studio list (40 + 30), each with its 10.
            expectEquals (roles.getDesiredHeight(), 60 + 60 + 80);
            // The role list's 200 plus 10 px above and 10 px below.
            expectEquals (row.getDesiredHeight(), 220);

            row.setBounds (0, 0, 1000, row.getDesiredHeight());
            // The buttons are placed from the right edge: 1000 - 78 = 922 and 1000 - 158 = 842.
            expectEquals (str (row.editButton->getBounds()), str ({ 922, 7, 46, 26 }));
            expectEquals (str (row.deleteButton->getBounds()), str ({ 842, 7, 46, 26 }));
            expectEquals (str (row.nameLabel->getBounds()), str ({ 30, 5, 270, 30 }));
            expectEquals (str (row.roleList->getBounds()), str ({ 300, 10, 380, 200 }));
            expectEquals (str (row.dragHandle->getBounds()), str ({ 5, 10, 20, 20 }));
            // Three role lines of 20 end at 60, and a gap of 10 follows.
            expectEquals (roles.publisherList->getY(), 70);
            // 70 plus the publisher list's 50. The studio list gets no gap of its own, so the last
            // 10 px of the desired 200 stay free.
            expectEquals (roles.studioList->getY(), 120, "directly under the publisher list");

            ada.name = "Ada Lovelace";
            // The label is told of the new value through the message loop, so the text is still
            // the old one before this pump.
            pump();
            expectEquals (row.nameLabel->getText(), juce::String ("Ada Lovelace"));

            brvn::widgetTests::TestWindow window (1000, 240);
            window.addAndMakeVisible (row);
            window.show();
            saveScreenshot (window, "collapsed_participant_row");
            window.removeChildComponent (&row);
        }

        beginTest (
            "reference lists come and go with the roles; a writer's empty publishers show the warning; case counts");
        {
            Document doc;
            auto p = doc.add ("Ada", { { "Contributor", "Songwriter" } }, true);
            CollapsedRoleList roles (p);
            expect (roles.publisherList != nullptr && roles.studioList == nullptr);
            expect (roles.publisherList->emptyListAlert->isVisible());
            expectEquals (roles.publisherList->emptyListAlert->text,
                          juce::String ("No publisher selected. Enter a publisher, then select it."));
            // The title's 20 plus 30, the same as with one publisher, so the warning takes up the
            // place of a single name.
            expectEquals (roles.publisherList->getDesiredHeight(), 50);
            // One role line of 20, then the list's 50 with its 10.
            expectEquals (roles.getDesiredHeight(), 80);

            roleOf (p, 0).setDetail ("songwriter");
            expect (roles.publisherList == nullptr, "another letter case is not a writer role");

            // The detail is still the lower-case "songwriter", which is not a writer role, so the
            // category decides and asks for studios.
            roleOf (p, 0).setCategory ("Engineer");
            expect (roles.studioList != nullptr);
            expect (roles.studioList->emptyListAlert->isVisible(), "an engineer without a studio name");
            expectEquals (roles.studioList->emptyListAlert->text,
                          juce::String ("No studio selected. Enter a studio, then select it."));

            // Going away from "Engineer" and back destroys the studio list and builds a new one.
            roleOf (p, 0).setCategory ("Vocals");
            expect (roles.studioList == nullptr);
            roleOf (p, 0).setCategory ("Engineer");
            expect (roles.studioList != nullptr);

            p.roleList.tree.appendChild (brvn::ParticipantRole ("Vocals", "Lead Vocals").tree, nullptr);
            expectEquals (roles.roleLabels.size(), 2);
            // Removes the engineer role, so its label must go and the singer's must stay. With no
            // engineer left, the studio list goes too.
            p.roleList.tree.removeChild (0, nullptr);
            expectEquals (roles.roleLabels.size(), 1);
            expectEquals (roles.roleLabels[0]->getText(), juce::String ("Lead Vocals"));
            expect (roles.studioList == nullptr);
        }

        beginTest (
            "red texts for an empty name and an empty first role; rows alternate by order index; the grip follows the pointer");
        {
            ScopedProgramLook look;
            Document doc;
            auto nobody = doc.add ("", { { "", "" }, { "Vocals", "Lead Vocals" } });

            struct Case
            {
                const char* orderIndex;
                juce::Colour colour;
            };

            for (auto c : { Case { "1", brvn::theme::whiteBackground },
                            Case { "2", brvn::theme_v2::lightPurpleBg },
                            Case { "", brvn::theme_v2::lightPurpleBg },
                            Case { "x7", brvn::theme_v2::lightPurpleBg } })
            {
                // Set before the row is built, because the colour is chosen in the constructor.
                // "x7" and "" have no leading number and count as even, like "2".
                nobody.order_index = c.orderIndex;
                CollapsedParticipantEditor row (nobody);
                expect (row.backgroundColour == c.colour, c.orderIndex);
            }

            nobody.order_index = "3";
            CollapsedParticipantEditor row (nobody);
            brvn::widgetTests::TestWindow window (700, 120);
            window.addAndMakeVisible (row);
            row.setBounds (10, 10, 680, row.getDesiredHeight());
            window.show();

            // Counts strongly red pixels in a snapshot of the row. The limit on green leaves out
            // the white background, which has full red as well.
            auto redPixels = [&row] (juce::Rectangle<int> area)
            {
                const auto image = row.createComponentSnapshot (area, true, 1.0f);
                int count = 0;
                for (int y = 0; y < image.getHeight(); ++y)
                    for (int x = 0; x < image.getWidth(); ++x)
                        count +=
                            image.getPixelAt (x, y).getRed() > 200 && image.getPixelAt (x, y).getGreen() < 80 ? 1 : 0;
                return count;
            };

            expect (redPixels (row.nameLabel->getBounds()) > 20, "No name entered");
            // Only the first role is empty. The text is still expected in the first 20 px, since
            // the warning depends on the first role alone.
            expect (redPixels (row.roleList->getBounds().withHeight (20)) > 20, "No role selected");
            saveScreenshot (window, "collapsed_participant_row_empty");

            nobody.name = "Named";
            // Lets the label take over the new name. The red text is drawn only while the label is
            // empty.
            pump();
            expectEquals (redPixels (row.nameLabel->getBounds()), 0);

            expect (! row.dragHandle->isVisible());
            window.moveMouse (row, { 400, 20 });
            expect (row.dragHandle->isVisible());
            // The pointer leaves the row component for its child but stays inside the row's
            // bounds, so the exit handler keeps the grip.
            window.moveMouse (*row.editButton, { 5, 5 });
            expect (row.dragHandle->isVisible(), "a child of the row keeps the grip");
            window.moveMouseAway();
            // The pointer was last over the edit button, not the row itself, so it is painting
            // that has to hide the grip.
            row.repaint();
            pump (50);
            expect (! row.dragHandle->isVisible(), "the next paint hides a grip the pointer has left");

            // With reordering switched off, entering the row must not bring the grip back.
            row.dragEnabled = false;
            window.moveMouse (row, { 400, 20 });
            expect (! row.dragHandle->isVisible());
            window.moveMouseAway();
            window.removeChildComponent (&row);

            CollapsedParticipantEditor bare (doc.add ("Bare"));
            // No roles give a role list height of 0, and the row falls back to its minimum.
            expectEquals (bare.getDesiredHeight(), 40);
            bare.setBounds (0, 0, 180, 40);
            // (180 - 190) / 3 is negative and is raised to 0. The role list's 180 - 350 is treated
            // the same way.
            expectEquals (bare.nameLabel->getWidth(), 0);
            expectEquals (bare.roleList->getWidth(), 0);
        }
    }
};

static CollapsedParticipantEditorTest collapsedParticipantEditorTest;
} // namespace participantTests
