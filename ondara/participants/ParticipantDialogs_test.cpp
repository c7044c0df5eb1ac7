/*
 * Drives the publisher, studio, alias and association dialogs with clicks and keys, partly through
 * a window and partly by calling keyPressed directly, then reads back their callbacks, button
 * states, selections and layout. The sections that need a window declare the dialog first and the
 * Host after it, so the Host goes first and lets go of a dialog that still exists. Input is
 * followed by pump() before results that may arrive later are read. The last section checks layout
 * alone and needs no window.
 */
#include "ParticipantAliasChooser.h"
#include "ParticipantAssociationChooser.h"
#include "ParticipantTestFixture.h"

namespace participantTests
{
class ParticipantDialogsTest final : public juce::UnitTest
{
public:
    ParticipantDialogsTest() : juce::UnitTest ("Participant dialogs and choosers", "participants") {}

    /** A dialog shown over a window as its owner shows it. */
    struct Host
    {
        // The window only refers to the dialog; the caller keeps it and must declare it before the
        // Host.
        explicit Host (juce::Component& dialog, int w = 900, int h = 640) : window (w, h)
        {
            window.addAndMakeVisible (dialog);
            dialog.setBounds (window.getLocalBounds());
            // The panel is placed within the dialog's bounds, so these are set first. A dialog
            // that is not a popover skips this step.
            if (auto* popover = dynamic_cast<brvn::PopoverComponent*> (&dialog))
                popover->centrePanel();
            window.show();
        }

        // Detaches the dialog without deleting it, as it belongs to the test.
        ~Host() { window.removeAllChildren(); }

        // Members are destroyed in reverse order, so the look is in place before the window is
        // built and outlasts it.
        ScopedProgramLook look;
        brvn::widgetTests::TestWindow window;
    };

    void runTest() override
    {
        beginTest (
            "the publisher dialog: a name that is not blank, untrimmed; Return only while Create is on; the record it "
            "makes");
        {
            NewPublisherWizard wizard;
            Host host (wizard);
            int created = 0;
            wizard.onCreate = [&] { ++created; };

            expect (host.window.focus (wizard.nameEditor.component));
            // The name is still empty here, so Return must not reach onCreate.
            host.window.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
            pump();
            expectEquals (created, 0);

            // These two blanks stay in the field, which is why the finished name below begins with
            // them.
            host.window.typeKeys ("  ");
            expect (! wizard.createButton.isEnabled(), "blanks are no name");
            host.window.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
            pump();
            expectEquals (created, 0);

            host.window.typeKeys ("Songs ");
            expect (wizard.createButton.isEnabled());
            host.window.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
            pump();
            expectEquals (created, 1);

            auto publisher = wizard.createParticipant();
            // Two blanks, then "Songs" and the blank typed after it: the blank test decides only
            // whether Create is on and does not trim what is stored.
            expectEquals (publisher.name.get(), juce::String ("  Songs "));
            expectEquals (publisher.roleList.tree.getNumChildren(), 1);
            expectEquals (roleOf (publisher, 0).category.get(), juce::String ("Organization"));
            expectEquals (roleOf (publisher, 0).detail.get(), juce::String ("Publishing Company"));
            expectEquals (publisher.publisherRefList.tree.getNumChildren(), 0);
            // The new record has no parent, so it can be added to a list without first being taken
            // out of another.
            expect (! publisher.tree.getParent().isValid());
            expect (wizard.createParticipant().tree != publisher.tree, "each Create makes a participant of its own");

            const auto bubble = wizard.getPanelBounds();
            // The two buttons mirror each other: Cancel starts 85 from the left edge, and Create,
            // 110 wide and starting 195 from the right edge, ends 85 from it. Both end 25 above
            // the bottom.
            expectEquals (str (wizard.cancelButton.getBounds()),
                          str ({ bubble.getX() + 85, bubble.getBottom() - 65, 110, 40 }));
            expectEquals (str (wizard.createButton.getBounds()),
                          str ({ bubble.getRight() - 195, bubble.getBottom() - 65, 110, 40 }));
            expectEquals (str (wizard.nameEditor.getBounds()),
                          str ({ bubble.getX() + 50, bubble.getY() + 110, 500, 25 }));
        }

        beginTest ("the studio dialog needs a name and a session type");
        {
            NewStudioWizard wizard;
            Host host (wizard);
            expectEquals (wizard.sessionTypeBox.getNumItems(), 17);
            expectEquals (wizard.sessionTypeBox.getTextWhenNothingSelected(), juce::String ("Select session type"));

            expect (host.window.focus (wizard.nameEditor.component));
            host.window.typeKeys ("Blue Room");
            // A name alone is not enough; Create comes on only once a session type is chosen too.
            expect (! wizard.createButton.isEnabled());
            expect (brvn::widgetTests::choose (wizard.sessionTypeBox, "Tracking"));
            expect (wizard.createButton.isEnabled());
            // The session type stays chosen throughout, so the name alone decides here. A tab
            // followed by a control character counts as blank as well.
            for (const auto* blank : { "", " ", "\t\x01" })
            {
                wizard.nameEditor.component.setText (blank);
                pump();
                expect (! wizard.createButton.isEnabled(), juce::String (blank).quoted());
            }

            // Only the name is put back; the session type chosen earlier still supplies the role's
            // detail.
            wizard.nameEditor.component.setText ("Blue Room");

            auto studio = wizard.createParticipant();
            expectEquals (studio.roleList.tree.getNumChildren(), 1);
            expectEquals (roleOf (studio, 0).category.get(), juce::String ("Studio"));
            expectEquals (roleOf (studio, 0).detail.get(), juce::String ("Tracking"));
        }

        beginTest ("the alias chooser: names as given, Next only with a name, arrows, Return and Escape");
        {
            // The empty name and the one with a leading blank are there to show that the chooser
            // keeps each entry as a row and leaves its text alone.
            ParticipantAliasChooser chooser ({ "Ada", " Ada L", "", "A. Lovelace" });
            Host host (chooser);
            juce::StringArray chosen;
            int cancels = 0;
            chooser.onAliasChosen = [&] (const juce::String& alias) { chosen.add (alias); };
            chooser.onCancel = [&] { ++cancels; };

            auto& items = chooser.itemContainer->items;
            expectEquals (items.size(), 4);
            expectEquals (items[1]->label->getText(), juce::String (" Ada L"));
            expectEquals (items[2]->label->getText(), juce::String());
            expect (! chooser.nextButton->isEnabled());
            expectEquals (chooser.itemContainer->getWidth(), chooser.viewport->getWidth() - 12);
            expectEquals (chooser.viewport->getHeight(), 280);

            // Called on the chooser directly, so the result does not depend on which component has
            // the focus. With no name selected, Return chooses nothing.
            chooser.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
            pump();
            expect (chosen.isEmpty());

            // With four rows and no selection, Up lands on index 3. Down from there stays put, as
            // the selection does not wrap round.
            chooser.keyPressed (juce::KeyPress (juce::KeyPress::upKey));
            expect (chooser.itemContainer->selectedItem == items[3], "Up with nothing selected takes the last");
            chooser.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
            expect (chooser.itemContainer->selectedItem == items[3], "Down on the last keeps it");
            host.window.click (*items[0]);
            expect (chooser.itemContainer->selectedItem == items[0]);
            expect (items[0]->getToggleState() && ! items[3]->getToggleState());
            // The same holds at the other end: Up on the first row keeps it.
            chooser.keyPressed (juce::KeyPress (juce::KeyPress::upKey));
            expect (chooser.itemContainer->selectedItem == items[0]);

            int selections = 0;
            // Assigning the callback replaces any handler already set, so this one turns Next on
            // itself as well as counting.
            chooser.itemContainer->onSelectionChanged = [&]
            {
                ++selections;
                chooser.nextButton->setEnabled (true);
            };
            host.window.click (*items[0]);
            expect (items[0]->getToggleState(), "a second click keeps the name selected");
            // The first name was already selected when counting began, so the single count comes
            // from clicking it again: a repeated click still reports a selection.
            expectEquals (selections, 1);

            // Moves from the first row to the second, whose leading blank must come through to
            // onAliasChosen.
            chooser.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
            saveScreenshot (host.window, "alias_chooser");
            expect (chooser.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
            pump();
            // One entry in the list also shows that the earlier Return, pressed without a
            // selection, left nothing behind to be delivered later.
            expectEquals (str (chosen), juce::String (" Ada L"));

            expect (chooser.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
            pump();
            expectEquals (cancels, 1);
            // Escape with Shift is a different key press, so the chooser leaves it unhandled.
            expect (! chooser.keyPressed (
                juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
        }

        beginTest (
            "the association chooser: one publisher and one studio, with the split and session type they were ticked with");
        {
            juce::Array<brvn::CloudProfile::AssociatedPublisher> publishers;
            publishers.add ({ "Songs Ltd", "123", "PRS", {} });
            publishers.add ({ "Tunes Ltd", "456", "ASCAP", {} });
            ParticipantAssociationChooser chooser (publishers, { "Blue Room", "United Kingdom", {} });
            Host host (chooser);
            int nexts = 0;
            chooser.onNext = [&] { ++nexts; };

            const auto bubble = chooser.getPanelBounds();
            // With both sections shown, the publishers get half of the 415 that a lone section
            // gets: 415 / 2 is 207 in whole pixels. The studio section follows directly below.
            expectEquals (chooser.publisherWidget->getHeight(), 207);
            expectEquals (chooser.studioWidget->getY(), chooser.publisherWidget->getBottom());
            expectEquals (str (chooser.nextButton->getBounds()),
                          str ({ bubble.getRight() - 150, bubble.getBottom() - 60, 100, 35 }));
            expectEquals (chooser.cancelButton->getRight(), chooser.nextButton->getX() - 10);

            // Unlike the alias chooser, this one lets Next through with nothing ticked. Null
            // selections are therefore a normal outcome, and whoever handles onNext must allow for
            // them.
            chooser.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
            pump();
            expectEquals (nexts, 1, "Next with nothing ticked");
            expect (chooser.selectedPublisher == nullptr && chooser.selectedStudio == nullptr);

            auto& publisherItems = chooser.publisherWidget->itemContainer.items;
            // The container holds its rows by a base type, so the cast is needed to reach the
            // split field.
            auto* songs = dynamic_cast<PublisherListItem*> (publisherItems[0]);
            auto* tunes = dynamic_cast<PublisherListItem*> (publisherItems[1]);
            // The split field shows only while its publisher is ticked.
            expect (! songs->splitField.isVisible());
            host.window.click (*songs, { 30, 12 });
            expect (songs->splitField.isVisible());
            expectEquals (chooser.selectedPublisher->name, juce::String ("Songs Ltd"));

            expect (host.window.focus (songs->splitField.editor));
            host.window.typeKeys ("40");
            pump();
            // The selection follows the typing at once and holds the raw text, "40", not yet the
            // completed form.
            expectEquals (chooser.selectedPublisher->split, juce::String ("40"));
            expectEquals (chooser.selectedPublisher->pro, juce::String ("PRS"));

            // Ticking a second publisher replaces the first, and the selection takes the split
            // from its own row, which is still empty.
            host.window.click (*tunes, { 30, 12 });
            expectEquals (chooser.selectedPublisher->name, juce::String ("Tunes Ltd"));
            expectEquals (chooser.selectedPublisher->split, juce::String());
            expect (! songs->splitField.isVisible());
            // Only the start is compared, because the field may by now have completed "40" to
            // "40.00".
            expect (songs->splitField.editor.getText().startsWith ("40"), "the hidden split keeps its text");

            host.window.click (*songs, { 30, 12 });
            expectEquals (chooser.selectedPublisher->split,
                          juce::String ("40.00"),
                          "ticked again, with the split as the field completed it");
            // Leaves the second publisher ticked, so that the check after the studio steps can
            // show that its selection was not disturbed.
            host.window.click (*tunes, { 30, 12 });

            auto* studio = dynamic_cast<StudioListItem*> (chooser.studioWidget->itemContainer.items[0]);
            host.window.click (*studio, { 30, 12 });
            expectEquals (chooser.selectedStudio->name, juce::String ("Blue Room"));
            // A ticked studio is selected before it has a session type; the choice made next is
            // written into the selection already held.
            expectEquals (chooser.selectedStudio->sessionType, juce::String());
            expect (brvn::widgetTests::choose (studio->sessionTypeBox, "Mixing"));
            pump();
            expectEquals (chooser.selectedStudio->sessionType, juce::String ("Mixing"));
            expectEquals (chooser.selectedStudio->country, juce::String ("United Kingdom"));
            expectEquals (chooser.selectedPublisher->name, juce::String ("Tunes Ltd"), "the sections choose apart");
            saveScreenshot (host.window, "association_chooser");

            // Arrow keys do not move through these lists, so Down is left unhandled.
            expect (! chooser.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
        }

        beginTest ("the association chooser with one section gives it the whole height");
        {
            juce::Array<brvn::CloudProfile::AssociatedPublisher> publishers;
            publishers.add ({ "Songs Ltd", "", "", {} });
            // An empty studio record means no studio section: its widget is not created at all, so
            // code using either widget must check for null.
            ParticipantAssociationChooser onlyPublishers (publishers, {});
            onlyPublishers.setBounds (0, 0, 900, 640);
            // No Host is used here, so the bounds and the panel are set by hand in the order the
            // Host uses.
            onlyPublishers.centrePanel();
            expect (onlyPublishers.studioWidget == nullptr);
            expectEquals (onlyPublishers.publisherWidget->getHeight(), 415);

            ParticipantAssociationChooser onlyStudio ({}, { "Blue Room", "", {} });
            onlyStudio.setBounds (0, 0, 900, 640);
            onlyStudio.centrePanel();
            expect (onlyStudio.publisherWidget == nullptr);
            // Without publishers, the studio section moves up to the top of the content area, 25
            // below the panel's edge, and leaves no gap.
            expectEquals (onlyStudio.studioWidget->getY(), onlyStudio.getPanelBounds().getY() + 25);
        }
    }
};

// Constructing a juce::UnitTest adds it to JUCE's list of tests, so this object is what makes the
// sections above available to a runner.
static ParticipantDialogsTest participantDialogsTest;
} // namespace participantTests
