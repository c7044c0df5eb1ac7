/*
 * Walks the union step through an open editor: answers are chosen in the box, buttons are clicked,
 * and the tests read back the credit's isUnion, the button states and the current screen.
 * UnionStep puts a credit with one role into the tree and opens the editor; edit then makes a
 * credit current, flags it and brings the step on show. Closing and reopening the editor on the
 * same fixture keeps the tree and the undo managers, which is how a staged answer is followed from
 * one step instance to the next.
 */
#include "CreditSubtree.h"
#include "frame/testing/EditorTestFixture.h"

namespace
{
namespace ids = navigation::ids;
namespace stateIds = PluginStateIds;

/** The editor with one credit being edited (Pat, who plays guitar), the union step on show. */
struct UnionStep : brvn::pluginTests::EditorFixture
{
    UnionStep()
    {
        pat = creditSubtree::addNewCredit (root());
        addRole (pat, "Guitar");
        open();
    }

    /** Files a role as the studio roles step does: studio entry > RolesList > session > roleK. */
    static void addRole (juce::ValueTree credit, const juce::String& role)
    {
        // The branch is built whole and attached last, so listeners hear of one finished studio
        // entry. A second call adds another studio entry with its own role0 rather than a role1 in
        // the first.
        juce::ValueTree studio (stateIds::StudioRolesComponent);
        juce::ValueTree list (stateIds::RolesList);
        juce::ValueTree session ("Tracking");
        session.setProperty ("role0", role, nullptr);
        list.appendChild (session, nullptr);
        studio.appendChild (list, nullptr);
        credit.getChildWithName (stateIds::RolesComponent).appendChild (studio, nullptr);
    }

    void edit (juce::ValueTree credit)
    {
        // The credit must be current before the flag is set, because the step ignores
        // isBeingModified on other credits.
        root()
            .getChildWithName (stateIds::CreditGroup)
            .setProperty (stateIds::currentCreditUUID, credit[stateIds::creditUUID], nullptr);
        processor.getFirstUndoManager().beginNewTransaction();
        credit.setProperty (stateIds::isBeingModified, true, nullptr);
        step().navigateToNextComponent (ids::unionScreen);
        brvn::widgetTests::pump (100);
    }

    UnionComponent& step() { return childAs<UnionComponent> (ids::unionScreen); }
    void clickNext() { window.click (step(), { 344, 660 }); }
    void clickCancel() { window.click (step(), { 89, 659 }); }
    // The index rests on the order in which the step's children were added, so a child put in
    // before Next would shift it.
    juce::Component& next() { return *step().getChildComponent (3); }
    juce::String current() { return root()[stateIds::currentComponent].toString(); }

    juce::ValueTree pat;
};
} // namespace

class UnionComponentTest final : public juce::UnitTest
{
public:
    UnionComponentTest() : juce::UnitTest ("Plug-in union step", "corvina") {}

    void runTest() override
    {
        beginTest ("a new credit opens on Select with Next disabled; Yes leads to the details whatever the roles");
        {
            UnionStep fixture;
            auto credit = creditSubtree::addNewCredit (fixture.root());
            // This role would send No to the songwriter step, so reaching the union details below
            // shows that Yes does not depend on the roles.
            UnionStep::addRole (credit, "Songwriter");
            fixture.step().navigateToNextComponent (ids::unionScreen);
            brvn::widgetTests::pump (100);
            auto& step = fixture.step();
            // The "Select" prompt is painted by the box and is not part of its text.
            expectEquals (step.unionBox.getText(), juce::String());
            expect (fixture.next().isVisible() && ! fixture.next().isEnabled() && ! step.doneButton.isVisible());

            brvn::widgetTests::choose (step.unionBox, "Yes");
            expect (fixture.next().isEnabled());
            fixture.clickNext();
            expect (static_cast<bool> (credit[stateIds::isUnion]) && credit[stateIds::isUnion].isBool());
            expectEquals (fixture.current(), ids::unionInfo);
            expect (! fixture.processor.getFirstUndoManager().canUndo());
        }

        beginTest ("No routes by the whole role text in any letter case; otherwise DONE takes Next's place");
        {
            // The whole text has to match: "Composer/Lyricist" contains two matching words but
            // equals neither, so it goes to the credit screen.
            const std::pair<const char*, const char*> cases[] = {
                { "COMPOSER", "SongwriterComponent" }, { "songwriter", "SongwriterComponent" },
                { "Lyricist", "SongwriterComponent" }, { "Composer/Lyricist", "CreditScreenComponent" },
                { "Guitar", "CreditScreenComponent" },
            };

            for (const auto& [role, target] : cases)
            {
                UnionStep fixture;
                // The credit already has Guitar in its first studio entry, so the role under test
                // sits in a second one.
                UnionStep::addRole (fixture.pat, role);
                fixture.edit (fixture.pat);
                brvn::widgetTests::choose (fixture.step().unionBox, "No");
                expectEquals (fixture.step().getTarget(), juce::String (target), role);
                const auto finishing = juce::String (target) == ids::creditScreen;
                expect (fixture.step().doneButton.isVisible() == finishing, role);
                expect (fixture.next().isVisible() != finishing && fixture.next().isEnabled() != finishing, role);
            }
        }

        beginTest ("DONE stores No, hands the credit back and keeps the edit; switching to Yes brings Next back");
        {
            UnionStep fixture;
            fixture.edit (fixture.pat);
            auto& step = fixture.step();
            brvn::widgetTests::choose (step.unionBox, "No");
            expect (step.doneButton.isVisible());
            brvn::widgetTests::choose (step.unionBox, "Yes");
            expect (! step.doneButton.isVisible() && fixture.next().isVisible() && fixture.next().isEnabled());
            brvn::widgetTests::choose (step.unionBox, "No");

            // Puts an undoable change into the first undo manager, so that the check after DONE
            // has a history to find cleared.
            fixture.pat.getChildWithName (stateIds::RolesComponent)
                .setProperty (stateIds::nameToAppear, "Pat", &fixture.processor.getFirstUndoManager());
            fixture.window.click (step.doneButton);
            // A missing answer would also read as false; isBool shows that No was really written.
            expect (fixture.pat[stateIds::isUnion].isBool() && ! static_cast<bool> (fixture.pat[stateIds::isUnion]));
            expect (! fixture.processor.getFirstUndoManager().canUndo(), "the exit pop-up can no longer roll it back");
            expectEquals (fixture.current(), ids::creditScreen);
        }

        beginTest ("Cancel restores the stored answer; closing stages the answer only into the credit the step loaded");
        {
            UnionStep fixture;
            fixture.pat.setProperty (stateIds::isUnion, "1", nullptr); // as after a host restore
            fixture.edit (fixture.pat);
            auto& step = fixture.step();
            expectEquals (step.unionBox.getText(), juce::String ("Yes"));
            brvn::widgetTests::choose (step.unionBox, "No");
            fixture.clickCancel();
            expectEquals (step.unionBox.getText(), juce::String ("Yes"));
            expectEquals (fixture.current(), ids::roleStudioDisplay);

            // Cancel left the stored answer at "1", so the false read after closing comes from
            // staging.
            fixture.step().navigateToNextComponent (ids::unionScreen);
            brvn::widgetTests::choose (fixture.step().unionBox, "No");
            fixture.close();
            expect (! static_cast<bool> (fixture.pat[stateIds::isUnion]));
            expect (fixture.processor.getSecondUndoManager().canUndo());

            // Another credit made current under the notes: nothing reaches it.
            fixture.open();
            // The Yes chosen next belongs to Kim. Making Pat current does not refill the box, and
            // leaving for the notes means the step is off show when the window closes, so neither
            // credit may change.
            auto kim = creditSubtree::addNewCredit (fixture.root());
            brvn::widgetTests::choose (fixture.step().unionBox, "Yes");
            fixture.root()
                .getChildWithName (stateIds::CreditGroup)
                .setProperty (stateIds::currentCreditUUID, fixture.pat[stateIds::creditUUID], nullptr);
            fixture.step().navigateToNextComponent (ids::notes);
            fixture.close();
            expectEquals (kim[stateIds::isUnion].toString(), juce::String());
            expect (! static_cast<bool> (fixture.pat[stateIds::isUnion]));
        }

        beginTest ("Cancel after the window was closed on the step takes back the answer it staged");
        {
            // Both a stored answer and none: Cancel leaves the credit as the step found it.
            for (const auto* stored : { "1", "" })
            {
                UnionStep fixture;
                fixture.pat.setProperty (stateIds::isUnion, stored, nullptr);
                fixture.edit (fixture.pat);
                brvn::widgetTests::choose (fixture.step().unionBox, "No");
                fixture.close();
                // Staging stores a bool, whose text is "0"; after Cancel the original text must be
                // back, "1" or empty.
                expect (fixture.pat[stateIds::isUnion].toString() == "0", "the close staged No");

                // The reopened step loads the staged No. Cancel can still undo it, since the undo
                // managers belong to the processor and not to the editor.
                fixture.open();
                expectEquals (fixture.step().unionBox.getText(), juce::String ("No"));
                fixture.clickCancel();
                expectEquals (fixture.pat[stateIds::isUnion].toString(), juce::String (stored));
                expectEquals (fixture.step().unionBox.getText(),
                              juce::String (juce::String (stored).isEmpty() ? "" : "Yes"));
                expectEquals (fixture.current(), ids::roleStudioDisplay);
            }
        }
    }
};

// Constructing a juce::UnitTest enters it in JUCE's global list, where a test runner finds it.
static UnionComponentTest unionComponentTest;
