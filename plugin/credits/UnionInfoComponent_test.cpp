/*
 * Drives the union details step inside a running editor and checks both the fields and the tree
 * behind them. The fixture stores a credit for Pat before it opens the editor; the tests then
 * choose, type and click, and read the credit's UnionInfo back. They cover a new credit, the edit
 * of a stored one with Next and the exit pop-up, and closing, reopening and Cancel. Because box
 * changes are announced later, the helpers run the message loop before anything is checked.
 */
#include "CreditSubtree.h"
#include "frame/testing/EditorTestFixture.h"

namespace
{
namespace ids = navigation::ids;
namespace stateIds = PluginStateIds;

/** The editor with one stored union member (Pat, Canada), the union details step on show. */
struct UnionDetailsStep : brvn::pluginTests::EditorFixture
{
    UnionDetailsStep()
    {
        pat = creditSubtree::addNewCredit (root());
        auto details = detailsOf (pat);
        // A number stored beside a country other than the United States is the case in which the
        // screen hides what the credit holds.
        details.setProperty (stateIds::ssn, "1234", nullptr);
        details.setProperty (stateIds::address, "1 Main St", nullptr);
        details.setProperty (stateIds::country, "Canada", nullptr);
        pat.getChildWithName (stateIds::RolesComponent).setProperty (stateIds::nameToAppear, "Pat", nullptr);
        // Opened after the details are stored, so the step already finds them when it is
        // constructed.
        open();
    }

    static juce::ValueTree detailsOf (const juce::ValueTree& credit)
    {
        return credit.getChildWithName (stateIds::UnionInfo);
    }

    void edit (juce::ValueTree credit)
    {
        // The credit must be made current before its flag is set: the step reloads on
        // isBeingModified only if the flagged tree is the current credit.
        root()
            .getChildWithName (stateIds::CreditGroup)
            .setProperty (stateIds::currentCreditUUID, credit[stateIds::creditUUID], nullptr);
        // Starts a transaction of its own, so that the writes of this edit are not joined to
        // earlier ones.
        processor.getFirstUndoManager().beginNewTransaction();
        credit.setProperty (stateIds::isBeingModified, true, nullptr);
        show();
    }

    void show()
    {
        step().navigateToNextComponent (ids::unionInfo);
        brvn::widgetTests::pump (100);
    }

    // Looked up at each call, since closing and opening the editor replaces the component.
    UnionInfoComponent& step() { return childAs<UnionInfoComponent> (ids::unionInfo); }
    // The buttons are clicked by position, so a change of their layout needs new numbers here and
    // in clickCancel.
    void clickNext() { window.click (step(), { 344, 660 }); }
    void clickCancel() { window.click (step(), { 89, 659 }); }
    juce::String current() { return root()[stateIds::currentComponent].toString(); }

    juce::ValueTree pat;
};
} // namespace

class UnionInfoComponentTest final : public juce::UnitTest
{
public:
    UnionInfoComponentTest() : juce::UnitTest ("Plug-in union details step", "corvina") {}

    void runTest() override
    {
        beginTest ("a new credit starts empty; the SSN takes four digits, only for the United States of America");
        {
            UnionDetailsStep fixture;
            auto credit = creditSubtree::addNewCredit (fixture.root());
            fixture.show();
            auto& step = fixture.step();
            expect (step.addressField.isEmpty() && step.countryBox.getText().isEmpty() && ! step.ssnField.isEnabled());
            expectEquals (step.creditNameLabel.getText(), juce::String());

            brvn::widgetTests::choose (step.countryBox, UnionInfoComponent::ssnCountry);
            expect (step.ssnField.isEnabled() && step.ssnField.isEmpty());
            // The letter is refused and the text stops at four characters, which leaves "1234".
            fixture.type (step.ssnField, "12a34567");
            expectEquals (step.ssnField.getText(), juce::String ("1234"));
            fixture.type (step.addressField, "9 Side Rd");
            fixture.type (step.postalField, "10001");

            fixture.clickNext();
            const auto details = UnionDetailsStep::detailsOf (credit);
            expectEquals (details[stateIds::ssn].toString(), juce::String ("1234"));
            expectEquals (details[stateIds::address].toString(), juce::String ("9 Side Rd"));
            expectEquals (details[stateIds::postal].toString(), juce::String ("10001"));
            // A field that was not touched is written as empty text.
            expectEquals (details[stateIds::city].toString(), juce::String());
            expectEquals (details[stateIds::country].toString(), UnionInfoComponent::ssnCountry);
            expectEquals (fixture.current(), ids::creditSession);

            fixture.show();
            brvn::widgetTests::choose (fixture.step().countryBox, "Canada");
            expect (! step.ssnField.isEnabled() && step.ssnField.isEmpty(), "another country drops the number");
        }

        beginTest (
            "an edited credit shows its name and details; Next keeps a stored SSN another country does not show, the exit "
            "undoes the writes");
        {
            UnionDetailsStep fixture;
            // The legal name takes precedence over nameToAppear, so "Pat Lee" is expected rather
            // than "Pat".
            fixture.pat.getChildWithName (stateIds::RolesComponent)
                .setProperty (stateIds::nameLegal, "Pat Lee", nullptr);
            creditSubtree::addNewCredit (fixture.root()); // the box shows no country now
            brvn::widgetTests::pump (100);
            fixture.edit (fixture.pat);
            auto& step = fixture.step();
            expectEquals (step.creditNameLabel.getText(), juce::String ("Pat Lee"));
            expectEquals (step.countryBox.getText(), juce::String ("Canada"));
            expectEquals (step.addressField.getText(), juce::String ("1 Main St"));
            // Loading took the box from empty to Canada, so the country rule ran and emptied the
            // number, although "1234" is still stored.
            expect (step.ssnField.isEmpty() && ! step.ssnField.isEnabled());

            // Nothing changed: the number stays as stored. A change of the address is written.
            fixture.type (step.addressField, "2 Side St");
            fixture.clickNext();
            // The field showed "" at load and shows "" now, so the stored "1234" is written back
            // instead of the empty text.
            expectEquals (UnionDetailsStep::detailsOf (fixture.pat)[stateIds::ssn].toString(), juce::String ("1234"));
            expectEquals (UnionDetailsStep::detailsOf (fixture.pat)[stateIds::address].toString(),
                          juce::String ("2 Side St"));
            // Next wrote through the first undo manager, which gives the exit pop-up below
            // something to undo.
            expect (fixture.processor.getFirstUndoManager().canUndo());

            fixture.show();
            fixture.window.click (fixture.step(), { 75, 40 }); // home: the exit pop-up
            fixture.window.click (fixture.child (ids::exitCredit), { 334, 663 });
            expectEquals (UnionDetailsStep::detailsOf (fixture.pat)[stateIds::ssn].toString(), juce::String ("1234"));
            expectEquals (UnionDetailsStep::detailsOf (fixture.pat)[stateIds::address].toString(),
                          juce::String ("1 Main St"));
        }

        beginTest ("Cancel drops the typing and goes back; closing stages the details into the credit it loaded");
        {
            UnionDetailsStep fixture;
            // With the United States stored, the rule leaves the loaded number on show and the
            // field enabled.
            UnionDetailsStep::detailsOf (fixture.pat)
                .setProperty (stateIds::country, UnionInfoComponent::ssnCountry, nullptr);
            fixture.edit (fixture.pat);
            auto& step = fixture.step();
            expectEquals (step.ssnField.getText(), juce::String ("1234"));
            expect (step.ssnField.isEnabled());

            fixture.type (step.cityField, "Austin");
            // No button was clicked: it is the step's destructor that stages the typed city.
            fixture.close();
            expectEquals (UnionDetailsStep::detailsOf (fixture.pat)[stateIds::city].toString(),
                          juce::String ("Austin"));

            fixture.open();
            // This is a new step that reads the staged city from the tree.
            expectEquals (fixture.step().cityField.getText(), juce::String ("Austin"));
            fixture.clickCancel();
            // The undo reaches input staged by the step that was destroyed, as the undo manager
            // outlived it. Pat had no city, so the text is empty again.
            expectEquals (UnionDetailsStep::detailsOf (fixture.pat)[stateIds::city].toString(), juce::String());
            expectEquals (fixture.step().cityField.getText(), juce::String());
            expectEquals (fixture.current(), ids::unionScreen);
        }
    }
};

// Constructing the object adds it to JUCE's list of unit tests, from which a runner picks it up.
static UnionInfoComponentTest unionInfoComponentTest;
