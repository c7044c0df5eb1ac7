/*
 * Drives the credit name step through a real editor window with clicks and key presses, then
 * checks the fields and the state tree. The fixture stores one credit, Pat, before the editor
 * opens; each case then adds a credit or selects Pat for editing. The cases cover which undo
 * manager receives a write, what Cancel restores and which credit gets the input when the window
 * closes.
 */
#include "CreditSubtree.h"
#include "frame/testing/EditorTestFixture.h"

namespace
{
namespace ids = navigation::ids;
namespace stateIds = PluginStateIds;

/** The editor with one listed credit (Pat), the roles step on show for a new credit. */
struct RolesStep : brvn::pluginTests::EditorFixture
{
    // Pat is written with a null undo manager, so the setup leaves nothing of its own to undo, and
    // before open(), so the editor starts with the credit in place.
    RolesStep()
    {
        pat = creditSubtree::addNewCredit (root());
        rolesOf (pat).setProperty (stateIds::nameToAppear, "Pat", nullptr);
        rolesOf (pat).setProperty (stateIds::nameLegal, "Pat Lee", nullptr);
        rolesOf (pat).setProperty (stateIds::isFeatureArtist, "No", nullptr);
        open();
    }

    static juce::ValueTree rolesOf (const juce::ValueTree& credit)
    {
        return credit.getChildWithName (stateIds::RolesComponent);
    }
    AddCreditRolesComponent& step() { return childAs<AddCreditRolesComponent> (ids::addCreditRoles); }
    // Navigation is asked of the step itself, which works even while another screen is on show.
    void show() { step().navigateToNextComponent (ids::addCreditRoles); }
    // The clicks use fixed positions within the step, so moving the base's buttons means changing
    // these numbers.
    void clickNext() { window.click (step(), { 344, 660 }); }
    void clickCancel() { window.click (step(), { 89, 659 }); }
    // The base's Next button, the fourth child of every wizard screen.
    bool nextEnabled() { return step().getChildComponent (3)->isEnabled(); }

    // A ValueTree is a handle to a shared node, so this one still reads the stored answers after
    // the window has closed.
    juce::ValueTree pat;
};
} // namespace

class AddCreditRolesComponentTest final : public juce::UnitTest
{
public:
    AddCreditRolesComponentTest() : juce::UnitTest ("Plug-in credit name step", "corvina") {}

    void runTest() override
    {
        beginTest ("a new credit starts empty; Next needs a name to appear and stores the three answers");
        {
            RolesStep fixture;
            // addNewCredit also makes the new credit the current one, which is why the answers
            // typed below land in it and not in Pat.
            auto credit = creditSubtree::addNewCredit (fixture.root());
            fixture.show();
            // The combo box and the text editors report changes through posted messages; pumping
            // the message loop delivers them before the checks.
            brvn::widgetTests::pump (100);
            auto& step = fixture.step();
            expect (step.nameField.isEmpty() && step.legalNameField.isEmpty() && step.featuredBox.getSelectedId() == 0);
            expect (! fixture.nextEnabled());

            fixture.type (step.legalNameField, "Kim Park");
            expect (! fixture.nextEnabled(), "the legal name is optional");
            fixture.type (step.nameField, "K");
            expect (fixture.nextEnabled());
            // Backspace removes the single "K", so the name is empty again and Next must go back
            // to disabled.
            fixture.window.pressKey (juce::KeyPress (juce::KeyPress::backspaceKey));
            expect (! fixture.nextEnabled());
            fixture.window.typeKeys ("Kim");

            fixture.clickNext();
            expectEquals (RolesStep::rolesOf (credit)[stateIds::nameToAppear].toString(), juce::String ("Kim"));
            expectEquals (RolesStep::rolesOf (credit)[stateIds::nameLegal].toString(), juce::String ("Kim Park"));
            expectEquals (RolesStep::rolesOf (credit)[stateIds::isFeatureArtist].toString(),
                          juce::String(),
                          "Select stays empty");
            expectEquals (fixture.root()[stateIds::currentComponent].toString(), ids::roleStudioDisplay);
            expect (! fixture.processor.getFirstUndoManager().canUndo(),
                    "a credit being added is written without undo manager");
        }

        beginTest (
            "an edited credit loads its answers, keeps an unmatched featured text, and writes through the first undo manager");
        {
            RolesStep fixture;
            auto& first = fixture.processor.getFirstUndoManager();
            // Lower case on purpose: "yes" matches neither item, so the box has to carry it as
            // free text with id 0.
            RolesStep::rolesOf (fixture.pat).setProperty (stateIds::isFeatureArtist, "yes", nullptr);
            fixture.root()
                .getChildWithName (stateIds::CreditGroup)
                .setProperty (stateIds::currentCreditUUID, fixture.pat[stateIds::creditUUID], nullptr);
            // Starts a fresh transaction, so the single undo below covers what Next writes and
            // nothing earlier.
            first.beginNewTransaction();
            // Pat has to be the current credit before this flag is set, because the step reacts to
            // the flag on the current credit alone.
            fixture.pat.setProperty (stateIds::isBeingModified, true, nullptr);
            fixture.show();
            brvn::widgetTests::pump (100);

            auto& step = fixture.step();
            expectEquals (step.nameField.getText(), juce::String ("Pat"));
            expectEquals (step.legalNameField.getText(), juce::String ("Pat Lee"));
            expectEquals (step.featuredBox.getText(), juce::String ("yes"));
            expectEquals (step.featuredBox.getSelectedId(), 0);

            // Typing replaces the loaded "Pat": the stored result is "Pat L.", not both texts
            // joined.
            fixture.type (step.nameField, "Pat L.");
            fixture.clickNext();
            expectEquals (RolesStep::rolesOf (fixture.pat)[stateIds::nameToAppear].toString(), juce::String ("Pat L."));
            expectEquals (RolesStep::rolesOf (fixture.pat)[stateIds::isFeatureArtist].toString(), juce::String ("yes"));
            expect (first.canUndo());
            // One undo must bring back "Pat", which shows that the name was written through the
            // first undo manager.
            first.undo();
            expectEquals (RolesStep::rolesOf (fixture.pat)[stateIds::nameToAppear].toString(), juce::String ("Pat"));
        }

        beginTest (
            "Cancel drops the typing and goes back to the search step; the search's names show before the step does");
        {
            RolesStep fixture;
            fixture.root()
                .getChildWithName (stateIds::CreditGroup)
                .setProperty (stateIds::currentCreditUUID, fixture.pat[stateIds::creditUUID], nullptr);
            fixture.pat.setProperty (stateIds::isBeingModified, true, nullptr);
            fixture.show();
            // The typing may or may not have been staged by the time of the click; Cancel has to
            // end at "Pat" either way.
            fixture.type (fixture.step().nameField, "typo");
            fixture.clickCancel();
            expectEquals (fixture.step().nameField.getText(), juce::String ("Pat"));
            expectEquals (fixture.root()[stateIds::currentComponent].toString(), ids::addCreditSearch);

            // The search step is on show now, so this checks that the hidden name step follows the
            // tree through its listener.
            RolesStep::rolesOf (fixture.pat).setProperty (stateIds::nameToAppear, "From Profile", nullptr);
            expectEquals (fixture.step().nameField.getText(), juce::String ("From Profile"));
        }

        beginTest ("closing the window stages the step's input into the credit it loaded, only while it is on show");
        {
            RolesStep fixture;
            auto group = fixture.root().getChildWithName (stateIds::CreditGroup);
            group.setProperty (stateIds::currentCreditUUID, fixture.pat[stateIds::creditUUID], nullptr);
            fixture.pat.setProperty (stateIds::isBeingModified, true, nullptr);
            fixture.show();
            fixture.type (fixture.step().nameField, "Pat Staged");
            // Closing destroys the step, and its destructor stages the text because it is the
            // screen on show.
            fixture.close();
            expectEquals (RolesStep::rolesOf (fixture.pat)[stateIds::nameToAppear].toString(),
                          juce::String ("Pat Staged"));
            // The staged write must sit in the second undo manager, since that is the one Cancel
            // undoes.
            expect (fixture.processor.getSecondUndoManager().canUndo());

            // The processor owns the undo managers, so the staged transaction outlives the window:
            // the reopened step shows "Pat Staged", and Cancel can still return the credit to
            // "Pat".
            fixture.open();
            expectEquals (fixture.step().nameField.getText(), juce::String ("Pat Staged"));
            fixture.clickCancel();
            expectEquals (RolesStep::rolesOf (fixture.pat)[stateIds::nameToAppear].toString(), juce::String ("Pat"));

            // Another credit's notes opened over the list: nothing of Pat reaches Kim.
            auto kim = creditSubtree::addNewCredit (fixture.root());
            fixture.show();
            fixture.type (fixture.step().nameField, "Kim");
            // Pat becomes current while the form still holds Kim's text. Staging by current credit
            // would write "Kim" into Pat; staging by the noted uuid cannot.
            group.setProperty (stateIds::currentCreditUUID, fixture.pat[stateIds::creditUUID], nullptr);
            // With the notes on show, the name step is no longer the current screen, so its
            // destructor must stage nothing.
            fixture.childAs<QXBaseComponent> (ids::addCreditRoles).navigateToNextComponent (ids::notes);
            fixture.close();

            // Kim holds what was typed for Kim when the window staged it before the switch (it
            // does a moment after input, which a loaded machine may reach while typing), else
            // nothing.
            const auto kimsName = RolesStep::rolesOf (kim)[stateIds::nameToAppear].toString();
            expect (kimsName.isEmpty() || kimsName == "Kim", kimsName);
            // This is the point of the case: Pat's name is untouched whether or not Kim's was
            // staged.
            expectEquals (RolesStep::rolesOf (fixture.pat)[stateIds::nameToAppear].toString(), juce::String ("Pat"));
        }
    }
};

static AddCreditRolesComponentTest addCreditRolesComponentTest;
