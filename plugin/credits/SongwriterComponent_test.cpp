/*
 * Clicks and types through the songwriter step of an open editor, then compares what the screen
 * holds with what the state tree holds. SongwriterStep fills the tree first, opens the editor and
 * starts the edit; a test block then works the pop-up, the table or the buttons. tableRows reads
 * the screen, while storedPublishers and registeredPublishers read the tree. The tree outlives the
 * editor, so a block can close it, read the result and open it again.
 */
#include "CreditSubtree.h"
#include "frame/testing/EditorTestFixture.h"

namespace
{
namespace ids = navigation::ids;
namespace stateIds = PluginStateIds;
using Popup = SongwriterComponent::SongwriterPopup;

/** The editor with one songwriter being edited (Pat, two stored publishers), the songwriter
    step on show. */
struct SongwriterStep : brvn::pluginTests::EditorFixture
{
    // The credit is filled before open(), without an undo manager, so these writes leave nothing
    // to undo. One split is text and the other a number; the table has to show both alike, as 50%
    // and 25.5%.
    SongwriterStep()
    {
        pat = creditSubtree::addNewCredit (root());
        auto songwriter = songwriterOf (pat);
        songwriter.setProperty (stateIds::dateOfBirth, "1980-March-4", nullptr);
        addStored (songwriter, 0, "North Songs", "ASCAP", "50");
        addStored (songwriter, 1, "South Songs", "BMI", 25.5);
        open();
        edit();
    }

    static void addStored (juce::ValueTree songwriter,
                           int k,
                           const juce::String& name,
                           const juce::String& pro,
                           juce::var split)
    {
        juce::ValueTree entry (stateIds::publisherEntryPrefix + juce::String (k));
        entry.setProperty (stateIds::publisherName, name, nullptr);
        entry.setProperty (stateIds::pro, pro, nullptr);
        entry.setProperty (stateIds::split, split, nullptr);
        songwriter.appendChild (entry, nullptr);
    }

    static juce::ValueTree songwriterOf (const juce::ValueTree& credit)
    {
        return credit.getChildWithName (stateIds::SongWriterComponent);
    }

    // A new transaction keeps the edit apart from earlier undo steps. The credit is marked before
    // the navigation, and the pump lets pending messages run before a test looks at the step.
    void edit()
    {
        processor.getFirstUndoManager().beginNewTransaction();
        pat.setProperty (stateIds::isBeingModified, true, nullptr);
        step().navigateToNextComponent (ids::songwriter);
        brvn::widgetTests::pump (100);
    }

    // Name and split must not be empty, or the pop-up's own add button stays disabled and its
    // click adds no row.
    void addPublisher (const juce::String& name, const juce::String& pro, const juce::String& split)
    {
        window.click (step().addButton);
        auto& popup = step().publisherPopup;
        type (popup.nameField, name);
        type (popup.proField, pro);
        type (popup.splitField, split);
        window.click (popup.addButton);
    }

    // A row joins the name, the PRO, a slash and the split. Without a PRO the slash follows the
    // space directly: "East Music / 33.33%".
    juce::StringArray tableRows()
    {
        juce::StringArray rows;
        auto& table = step().publisherTable;
        for (int i = 0; i < table.getNumRows(); ++i)
            rows.add (table.getRow (i).nameLabel.getText() + " " + table.getRow (i).proSplitLabel.getText());
        return rows;
    }

    // The mark "(text)" shows up where the split is not a double, so the expected strings check
    // its type too. The setup's first entry would read "Publisher0:North Songs/ASCAP/50(text)";
    // once the step has rewritten it, it ends in 50.0.
    juce::StringArray storedPublishers()
    {
        juce::StringArray stored;
        for (const auto& entry : songwriterOf (pat))
            stored.add (entry.getType().toString() + ":" + entry[stateIds::publisherName].toString() + "/"
                        + entry[stateIds::pro].toString() + "/" + entry[stateIds::split].toString()
                        + (entry[stateIds::split].isDouble() ? "" : "(text)"));
        return stored;
    }

    juce::StringArray registeredPublishers()
    {
        juce::StringArray names;
        for (const auto& entry : root().getChildWithName (stateIds::PublisherGroup))
            names.add (entry[stateIds::name].toString());
        return names;
    }

    // Looks the step up again on each call, since a reference kept across close() and open() would
    // point to a destroyed component.
    SongwriterComponent& step() { return childAs<SongwriterComponent> (ids::songwriter); }
    juce::String current() { return root()[stateIds::currentComponent].toString(); }

    // A ValueTree is a handle on shared data, so this one shows what the step writes, even after
    // the editor is closed.
    juce::ValueTree pat;
};
} // namespace

class SongwriterComponentTest final : public juce::UnitTest
{
public:
    SongwriterComponentTest() : juce::UnitTest ("Plug-in songwriter step", "corvina") {}

    void runTest() override
    {
        beginTest (
            "an edited credit shows its date and publishers; the pop-up adds a row once name and split are given");
        {
            SongwriterStep fixture;
            auto& step = fixture.step();
            expectEquals (step.dateField.dateValue.toString(), juce::String ("1980-March-4"));
            expectEquals (fixture.tableRows().joinIntoString ("|"),
                          juce::String ("North Songs ASCAP/ 50%|South Songs BMI/ 25.5%"));

            fixture.window.click (step.addButton);
            auto& popup = step.publisherPopup;
            expect (popup.isVisible() && ! popup.addButton.isEnabled());
            fixture.type (popup.nameField, "East Music");
            expect (! popup.addButton.isEnabled(), "a split is needed");
            fixture.type (popup.splitField, "33.3333");
            // The field itself shortens the entry, and the new row takes over 33.33.
            expectEquals (popup.splitField.getText(), juce::String ("33.33"));
            expect (popup.addButton.isEnabled(), "the PRO may be empty");
            fixture.window.click (popup.addButton);
            expect (! popup.isVisible() && popup.nameField.isEmpty() && popup.splitField.isEmpty());
            expectEquals (fixture.tableRows()[2], juce::String ("East Music / 33.33%"));

            fixture.window.click (step.addButton);
            fixture.type (popup.nameField, "Kept");
            // Cancelling keeps the typed name for the next opening, whereas adding has emptied the
            // fields.
            fixture.window.click (popup, { 116, 663 }); // cancel
            fixture.window.click (step.addButton);
            expectEquals (popup.nameField.getText(), juce::String ("Kept"));
            fixture.window.click (popup, { 116, 663 });

            expectEquals (Popup::leadingNumber ("12.5.3"), 12.5f);
            expectEquals (Popup::leadingNumber ("."), 0.0f);
            expectEquals (Popup::leadingNumber ("100.5"), 100.5f);
        }

        beginTest ("DONE rewrites the publishers in table order, registers new names once and hands the credit back");
        {
            SongwriterStep fixture;
            auto publishers = fixture.root().getChildWithName (stateIds::PublisherGroup);
            // South Songs is registered beforehand, so DONE must not add it again. The match is by
            // exact letters: "south songs" counts as new, and West, entered twice, is added once.
            juce::ValueTree known (stateIds::PublisherDataComponent);
            known.setProperty (stateIds::name, "South Songs", nullptr);
            publishers.appendChild (known, nullptr);

            auto& table = fixture.step().publisherTable;
            fixture.window.click (const_cast<juce::ImageButton&> (table.getRow (0).deleteButton), { 34, 34 });
            brvn::widgetTests::pump();
            expectEquals (table.getNumRows(), 1);
            // South Songs was row 1; it must take index 0 and the top place, and DONE then stores
            // it as Publisher0.
            expectEquals (table.getRow (0).index, 0);
            expectEquals (table.getRow (0).getY(), 0);
            fixture.addPublisher ("south songs", "PRS", "10");
            fixture.addPublisher ("West", "", "5");
            fixture.addPublisher ("West", "GEMA", "5");

            fixture.window.click (fixture.step().doneButton);
            expectEquals (fixture.storedPublishers().joinIntoString ("|"),
                          juce::String ("Publisher0:South Songs/BMI/25.5|Publisher1:south songs/PRS/10.0|"
                                        "Publisher2:West//5.0|Publisher3:West/GEMA/5.0"));
            expectEquals (fixture.registeredPublishers().joinIntoString ("|"),
                          juce::String ("South Songs|south songs|West"));
            // Child 0 is the entry made above, so child 1 is the first one DONE registered.
            expectEquals (publishers.getChild (1).getNumProperties(), 22);
            expect (! publishers.getChild (1).hasProperty (stateIds::ssn));
            expectEquals (fixture.current(), ids::creditScreen);
            expect (! fixture.processor.getFirstUndoManager().canUndo());
            expectEquals (SongwriterStep::songwriterOf (fixture.pat)[stateIds::dateOfBirth].toString(),
                          juce::String ("1980-March-4"));
        }

        beginTest ("Cancel drops the rows added on this visit; a new credit empties the step; closing stages the rows");
        {
            SongwriterStep fixture;
            fixture.addPublisher ("Temp", "", "1");
            fixture.window.click (fixture.step(), { 89, 659 }); // cancel
            expectEquals (fixture.current(), ids::unionScreen);
            expectEquals (fixture.step().publisherTable.getNumRows(), 2);

            fixture.step().navigateToNextComponent (ids::songwriter);
            fixture.addPublisher ("Staged", "SESAC", "7");
            fixture.close();
            // Staging rewrites the loaded rows along with the new one, which turns the text "50"
            // into the number 50.0.
            expectEquals (fixture.storedPublishers().joinIntoString ("|"),
                          juce::String ("Publisher0:North Songs/ASCAP/50.0|Publisher1:South Songs/BMI/25.5|"
                                        "Publisher2:Staged/SESAC/7.0"));
            expect (fixture.processor.getSecondUndoManager().canUndo());
            expect (fixture.registeredPublishers().isEmpty(), "closing registers nothing");

            fixture.open();
            expectEquals (fixture.step().publisherTable.getNumRows(), 3);
            // Adding a credit while the step exists must clear both the rows and the date; ID 0
            // means that no year is selected.
            creditSubtree::addNewCredit (fixture.root());
            brvn::widgetTests::pump (100);
            expectEquals (fixture.step().publisherTable.getNumRows(), 0);
            expect (fixture.step().dateField.getYearBox().getSelectedId() == 0);
        }
    }
};

static SongwriterComponentTest songwriterComponentTest;
