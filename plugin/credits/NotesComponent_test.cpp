/*
 * Drives the notes panel in an editor window and checks both the widgets and the credit's stored
 * notes after typing, SAVE, CLOSE and closing the window. The Notes fixture builds the tree before
 * a window is opened, so open makes a panel that loads Pat's notes at once. Steps within a block
 * run in order and build on the tree left by the step before, while each block starts from a new
 * fixture.
 */
#include "CreditSubtree.h"
#include "frame/testing/EditorTestFixture.h"

namespace
{
namespace ids = navigation::ids;
namespace stateIds = PluginStateIds;

/** A project with two credits, Pat (notes "A") and Kim (no notes), and the notes panel of Pat
    named as the current screen, as a credit row's notes action leaves it. */
struct Notes : brvn::pluginTests::EditorFixture
{
    Notes()
    {
        pat = creditSubtree::addNewCredit (root());
        // Set with no undo manager, so "Pat" and "A" are not steps that CLOSE could undo.
        pat.getChildWithName (stateIds::RolesComponent).setProperty (stateIds::nameToAppear, "Pat", nullptr);
        pat.setProperty (stateIds::notes, "A", nullptr);
        kim = creditSubtree::addNewCredit (root());
        root()
            .getChildWithName (stateIds::CreditGroup)
            .setProperty (stateIds::currentCreditUUID, pat[stateIds::creditUUID], nullptr);
        root().setProperty (stateIds::currentComponent, ids::notes, nullptr);
    }

    // Looks the panel up on each call, because a reference taken before reopen must not be used
    // after it.
    NotesComponent& panel() { return childAs<NotesComponent> (ids::notes); }

    // Closing stages the typing through the panel's destructor, and the new panel loads it from
    // the same tree.
    void reopen()
    {
        close();
        open();
    }

    juce::ValueTree pat, kim;
};
} // namespace

class NotesComponentTest final : public juce::UnitTest
{
public:
    NotesComponentTest() : juce::UnitTest ("Plug-in credit notes", "corvina") {}

    void runTest() override
    {
        beginTest (
            "the panel shows the stored notes over the credit list; SAVE follows the typing; CLOSE drops what was not saved");
        {
            Notes fixture;
            fixture.open();
            auto& panel = fixture.panel();
            expectEquals (fixture.visibleChildren().joinIntoString (","), ids::creditScreen + "," + ids::notes);
            expectEquals (panel.notesBox.getText(), juce::String ("A"));
            expectEquals (panel.titleLabel.getText(), juce::String ("Pat Notes "));
            expect (! panel.saveButton.isEnabled());

            fixture.type (panel.notesBox, "Ab");
            expect (panel.saveButton.isEnabled());
            // The tree now holds the staged "Ab", but SAVE compares with the saved "A": one
            // backspace gives "A" and turns it off. A comparison with the tree would leave it on.
            fixture.editor->stageInput(); // the window's staging for a host's save, between two keys
            fixture.window.pressKey (juce::KeyPress (juce::KeyPress::backspaceKey));
            expect (! panel.saveButton.isEnabled(), "the stored text typed back");

            fixture.type (panel.notesBox, "Line one");
            expect (fixture.window.pressKey (juce::KeyPress (juce::KeyPress::returnKey)));
            fixture.window.typeKeys ("two");
            fixture.click (panel.saveButton);
            expectEquals (fixture.pat[stateIds::notes].toString(), juce::String ("Line one\ntwo"));
            expect (! panel.saveButton.isEnabled());

            fixture.click (panel.closeButton);
            expectEquals (fixture.pat[stateIds::notes].toString(), juce::String ("Line one\ntwo"));
            expectEquals (fixture.visibleChildren().joinIntoString (","), ids::creditScreen);
            expectEquals (fixture.root()[stateIds::currentComponent].toString(), ids::creditScreen);

            // Typing that is closed without SAVE goes.
            fixture.root().setProperty (stateIds::currentComponent, ids::notes, nullptr);
            panel.setVisible (true);
            fixture.type (panel.notesBox, "draft");
            fixture.click (panel.closeButton);
            expectEquals (panel.notesBox.getText(), juce::String ("Line one\ntwo"));
            expectEquals (fixture.pat[stateIds::notes].toString(), juce::String ("Line one\ntwo"));
        }

        beginTest ("typing staged at closing comes back; CLOSE undoes it, SAVE keeps what it saved");
        {
            Notes fixture;
            fixture.open();
            fixture.type (fixture.panel().notesBox, "B");
            fixture.reopen();
            expectEquals (fixture.panel().notesBox.getText(), juce::String ("B"));
            expect (fixture.panel().saveButton.isEnabled(), "staged input can be saved");
            fixture.click (fixture.panel().closeButton);
            // "B" was in the tree as a staged write, so the undo brings back "A" and the reload
            // puts it in the box.
            expectEquals (fixture.pat[stateIds::notes].toString(), juce::String ("A"));
            expectEquals (fixture.panel().notesBox.getText(), juce::String ("A"));

            fixture.root().setProperty (stateIds::currentComponent, ids::notes, nullptr);
            fixture.panel().setVisible (true);
            fixture.type (fixture.panel().notesBox, "B");
            // Three values are in play: "A" saved, "B" staged, "C" typed over it. SAVE writes "C"
            // and clears the history, so the following CLOSE cannot fall back to "A" or "B".
            fixture.reopen();
            fixture.type (fixture.panel().notesBox, "C");
            fixture.click (fixture.panel().saveButton);
            fixture.click (fixture.panel().closeButton);
            expectEquals (fixture.pat[stateIds::notes].toString(), juce::String ("C"));
            fixture.reopen();
            expectEquals (fixture.pat[stateIds::notes].toString(), juce::String ("C"));
        }

        beginTest ("at closing only the panel on show writes, and only into the credit it loaded");
        {
            Notes fixture;
            fixture.open();
            fixture.childAs<QXBaseComponent> (ids::creditScreen).navigateToNextComponent (ids::samples);
            // The box differs from its baseline here, so only the current-screen test in
            // stageInput keeps "typed" out of the tree.
            fixture.panel().notesBox.setText ("typed", false);
            brvn::widgetTests::pump (400);
            fixture.close();
            expectEquals (fixture.pat[stateIds::notes].toString(), juce::String ("A"), "a hidden panel writes nothing");

            fixture.root().setProperty (stateIds::currentComponent, ids::notes, nullptr);
            fixture.open();
            fixture.type (fixture.panel().notesBox, "for Pat");
            // An empty uuid does not reload the panel, so loadedCreditUuid still names Pat when
            // closing writes the text.
            fixture.root()
                .getChildWithName (stateIds::CreditGroup)
                .setProperty (stateIds::currentCreditUUID, "", nullptr);
            fixture.close();
            expectEquals (fixture.pat[stateIds::notes].toString(), juce::String ("for Pat"));
            expectEquals (fixture.kim[stateIds::notes].toString(), juce::String());

            // Another credit made current reloads the panel with its notes.
            fixture.root()
                .getChildWithName (stateIds::CreditGroup)
                .setProperty (stateIds::currentCreditUUID, fixture.kim[stateIds::creditUUID], nullptr);
            fixture.open();
            expectEquals (fixture.panel().notesBox.getText(), juce::String());
            // Kim has no nameToAppear set, so only the fixed part of the title is left.
            expectEquals (fixture.panel().titleLabel.getText(), juce::String (" Notes "));
            fixture.root()
                .getChildWithName (stateIds::CreditGroup)
                .setProperty (stateIds::currentCreditUUID, fixture.pat[stateIds::creditUUID], nullptr);
            // Changing the uuid with the window open reloads the same panel through its tree
            // listener.
            expectEquals (fixture.panel().notesBox.getText(), juce::String ("for Pat"));
        }
    }
};

// Constructing a juce::UnitTest adds it to the list that a UnitTestRunner works through, so this
// static object is what gets the test run.
static NotesComponentTest notesComponentTest;
