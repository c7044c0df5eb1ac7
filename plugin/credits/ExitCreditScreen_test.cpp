/*
 * Tests the answers to the exit and delete pop-ups in a real editor, comparing the state tree, the
 * visible screens and, for an abandoned new credit, the text of the host's saved state. Some
 * credits are built directly in the tree, others through the list's button, depending on whether
 * the wizard's own start matters to the case. Clicks at fixed points stand for the home and CANCEL
 * buttons, so they depend on the layout.
 */
#include "CreditSubtree.h"
#include "bridge/BridgeTestFixtures.h"
#include "frame/testing/RestoredProjectFixture.h"

namespace
{
namespace ids = navigation::ids;
namespace stateIds = PluginStateIds;
using brvn::pluginTests::EditorFixture;
using brvn::pluginTests::RestoredProject;

// The result shares its data with the credit, so setting a property on it changes the credit
// itself.
juce::ValueTree rolesOf (const juce::ValueTree& credit) { return credit.getChildWithName (stateIds::RolesComponent); }

// One entry per credit in group order. A credit without a name still gives an empty entry, so the
// joined text also shows how many credits there are.
juce::StringArray creditNames (juce::ValueTree& root)
{
    juce::StringArray names;
    for (const auto& credit : root.getChildWithName (stateIds::CreditGroup))
        names.add (rolesOf (credit)[stateIds::nameToAppear].toString());
    return names;
}
} // namespace

class CreditConfirmationsTest final : public juce::UnitTest
{
public:
    CreditConfirmationsTest() : juce::UnitTest ("Plug-in exit and delete credit pop-ups", "corvina") {}

    void runTest() override
    {
        beginTest ("EXIT removes a credit being added and shows the credit list; CANCEL leaves the step as it was");
        {
            EditorFixture fixture;
            fixture.open();
            // The credit and its name are written without the wizard's history, so EXIT has to
            // remove the whole credit and cannot rely on undoing it.
            auto credit = creditSubtree::addNewCredit (fixture.root());
            rolesOf (credit).setProperty (stateIds::nameToAppear, "New Person", nullptr);
            fixture.childAs<QXBaseComponent> (ids::creditScreen).navigateToNextComponent (ids::addCreditRoles);

            fixture.window.click (fixture.child (ids::addCreditRoles), { 75, 40 }); // home
            auto& exit = fixture.childAs<ExitCreditScreen> (ids::exitCredit);
            expect (exit.isVisible());
            expectEquals (exit.titleLabel.getText(), juce::String ("EXIT CREDIT SCREEN"));
            fixture.window.click (exit, { 116, 663 }); // CANCEL
            // The visible screen and the recorded step are checked separately, since one could
            // change without the other.
            expectEquals (fixture.visibleChildren().joinIntoString (","), ids::addCreditRoles);
            expectEquals (fixture.root()[stateIds::currentComponent].toString(), ids::addCreditRoles);

            fixture.window.click (fixture.child (ids::addCreditRoles), { 75, 40 });
            fixture.click (exit.exitButton);
            expect (creditNames (fixture.root()).isEmpty());
            expectEquals (fixture.visibleChildren().joinIntoString (","), ids::creditScreen);
            expectEquals (fixture.root()[stateIds::currentComponent].toString(), ids::creditScreen);
        }

        beginTest ("+ CREDIT and then EXIT with nothing typed leave the project as the host stored it");
        {
            // Left by the home button or Cancel, with a save of the host between or the window
            // closed and opened again.
            struct Case
            {
                const char* what;
                juce::Point<int> leave;
                bool saveBetween, reopenBetween;
            };

            const Case cases[] = {
                { "home", { 75, 40 }, false, false },
                { "cancel", { 89, 659 }, false, false },
                { "home after a save", { 75, 40 }, true, false },
                { "cancel after a reopen", { 89, 659 }, false, true },
            };

            for (const auto& c : cases)
            {
                // Each case gets its own restored project, so the counters start fresh and the
                // comparison text belongs to that case alone.
                RestoredProject fixture (bridgeFixtures::makeFullProject(), ids::creditScreen, "Ann Lee");
                const auto credits = fixture.root().getChildWithName (stateIds::CreditGroup).getNumChildren();
                fixture.click (fixture.childAs<CreditScreenComponent> (ids::creditScreen).newCreditButton);
                brvn::widgetTests::pump (50);
                expectEquals (fixture.root()[stateIds::currentComponent].toString(), ids::addCreditSearch, c.what);

                if (c.saveBetween)
                    fixture.chunkText();

                if (c.reopenBetween)
                {
                    fixture.close();
                    brvn::widgetTests::pump (50);
                    fixture.open();
                    brvn::widgetTests::pump (100); // painted, so that the buttons take part in hit tests
                }

                // Home and Cancel lie at different points of the step, but both lead to the same
                // exit pop-up.
                fixture.window.click (fixture.child (ids::addCreditSearch), c.leave);
                fixture.click (fixture.childAs<ExitCreditScreen> (ids::exitCredit).exitButton);
                brvn::widgetTests::pump (50);

                expectEquals (
                    fixture.root().getChildWithName (stateIds::CreditGroup).getNumChildren(), credits, c.what);
                // The abandoned credit must leave no trace for the host either: no calls to it and
                // no state changes counted.
                expectEquals (fixture.hostCalls, 0, c.what);
                expectEquals (fixture.stateChanges, 0, c.what);
                expectEquals (fixture.root()[stateIds::updatedSinceLastSend].toString(), juce::String ("0"), c.what);
                // The strictest check comes last. Comparing the whole saved text also catches
                // leftovers that the counts miss, such as a changed current credit id.
                expect (fixture.chunkText() == fixture.restored, c.what);
            }
        }

        beginTest ("EXIT rolls an edited credit back to its state before the edit and hands it back");
        {
            EditorFixture fixture;
            fixture.open();
            // The first manager records the wizard's edit of the credit, and the second holds what
            // a step has staged.
            auto& first = fixture.processor.getFirstUndoManager();
            auto& second = fixture.processor.getSecondUndoManager();
            auto credit = creditSubtree::addNewCredit (fixture.root());
            rolesOf (credit).setProperty (stateIds::nameToAppear, "Pat", nullptr);
            // A second, unnamed credit that the roll-back must leave alone. It is also the reason
            // for the trailing comma in the expected names.
            creditSubtree::addNewCredit (fixture.root());
            // Makes Pat's credit the current one, since EXIT acts on whichever credit this id
            // names.
            fixture.root()
                .getChildWithName (stateIds::CreditGroup)
                .setProperty (stateIds::currentCreditUUID, credit[stateIds::creditUUID], nullptr);

            // The edit as the steps make it: the row action begins it, each step writes through the first manager.
            first.beginNewTransaction();
            // Written without an undo manager, so the roll-back does not reset this flag; lowering
            // it is left to the credit list.
            credit.setProperty (stateIds::isBeingModified, true, nullptr);
            rolesOf (credit).setProperty (
                stateIds::nameToAppear, "Pat Lee", creditSubtree::undoManagerForCreditWrite (credit, first));
            credit.setProperty (stateIds::isUnion, true, creditSubtree::undoManagerForCreditWrite (credit, first));
            credit.getChildWithName (stateIds::UnionInfo)
                .setProperty (stateIds::city, "Austin", creditSubtree::undoManagerForCreditWrite (credit, first));
            fixture.childAs<QXBaseComponent> (ids::creditScreen).navigateToNextComponent (ids::songwriter);
            // Goes straight into the second manager while the songwriter step is open, like input
            // the step has not yet handed over.
            credit.setProperty (stateIds::notes, "staged", &second);
            fixture.window.click (fixture.child (ids::songwriter), { 75, 40 });
            fixture.click (fixture.childAs<ExitCreditScreen> (ids::exitCredit).exitButton);

            expectEquals (creditNames (fixture.root()).joinIntoString (","), juce::String ("Pat,"));
            // The property did not exist before the edit, so undoing removes it and it reads as
            // empty text. A stored false would read as 0 and fail here.
            expectEquals (credit[stateIds::isUnion].toString(), juce::String());
            expectEquals (credit.getChildWithName (stateIds::UnionInfo)[stateIds::city].toString(), juce::String());
            expectEquals (credit[stateIds::notes].toString(), juce::String(), "the step's staged input goes too");
            // Redo is checked as well, because undoing alone would leave the edit ready to be
            // redone.
            expect (! first.canUndo() && ! first.canRedo());
            // EXIT itself raises isReadyToLoad, so finding it lowered shows that the list has
            // already reacted.
            expect (! static_cast<bool> (credit[stateIds::isReadyToLoad])
                        && ! static_cast<bool> (credit[stateIds::isBeingModified]),
                    "the credit list took it back");
            expectEquals (fixture.root()[stateIds::currentComponent].toString(), ids::creditScreen);
        }

        beginTest ("DELETE removes exactly the current credit; either answer leaves no current credit");
        {
            EditorFixture fixture;
            fixture.open();
            auto group = fixture.root().getChildWithName (stateIds::CreditGroup);
            juce::Array<juce::ValueTree> credits;
            for (auto* name : { "A", "B", "C" })
            {
                credits.add (creditSubtree::addNewCredit (fixture.root()));
                rolesOf (credits.getLast()).setProperty (stateIds::nameToAppear, name, nullptr);
            }

            auto& popup = fixture.childAs<DeleteCreditScreen> (ids::deleteCredit);
            // The middle credit is chosen so that removing the first or the last one by mistake
            // would show in the names.
            group.setProperty (stateIds::currentCreditUUID, credits[1][stateIds::creditUUID], nullptr);
            popup.setVisible (true);
            fixture.window.click (popup, { 116, 663 }); // CANCEL
            expectEquals (creditNames (fixture.root()).joinIntoString (","), juce::String ("A,B,C"));
            expectEquals (group[stateIds::currentCreditUUID].toString(), juce::String());
            expect (! popup.isVisible());

            // CANCEL cleared the id, so it has to be set again before the pop-up can delete
            // anything.
            group.setProperty (stateIds::currentCreditUUID, credits[1][stateIds::creditUUID], nullptr);
            popup.setVisible (true);
            expectEquals (popup.titleLabel.getText(), juce::String ("DELETE CREDIT"));
            fixture.click (popup.deleteButton);
            expectEquals (creditNames (fixture.root()).joinIntoString (","), juce::String ("A,C"));
            expectEquals (group[stateIds::currentCreditUUID].toString(), juce::String());
            expect (! popup.isVisible() && fixture.child (ids::creditScreen).isVisible());

            // With no current credit nothing goes.
            popup.setVisible (true);
            fixture.click (popup.deleteButton);
            expectEquals (creditNames (fixture.root()).joinIntoString (","), juce::String ("A,C"));
        }
    }
};

// Registers the test with JUCE simply by being constructed at start-up.
static CreditConfirmationsTest creditConfirmationsTest;
