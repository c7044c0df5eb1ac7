#include "CreditSubtree.h"
#include "frame/testing/EditorTestFixture.h"
#include "web/testing/PluginStandInFixture.h"

#include <brvn_rin/testing/brvn_RinTestDocuments.h>

namespace
{
namespace ids = navigation::ids;
namespace stateIds = PluginStateIds;

// Names come in stored order, so a comparison with this text fails on a reordered property as well
// as on a missing or extra one.
juce::String propertyNames (const juce::ValueTree& node)
{
    juce::StringArray names;
    for (int i = 0; i < node.getNumProperties(); ++i)
        names.add (node.getPropertyName (i).toString());
    return names.joinIntoString (",");
}

// Looks at direct children only and keeps their order, like propertyNames does for properties.
juce::String childTypes (const juce::ValueTree& node)
{
    juce::StringArray types;
    for (const auto& child : node)
        types.add (child.getType().toString());
    return types.joinIntoString (",");
}

/** What a user entered for a credit, one line. */
juce::String summary (const juce::ValueTree& credit)
{
    // A section the credit lacks comes back as an invalid tree, whose properties read as empty, so
    // a missing section gives empty fields instead of a crash.
    const auto roles = credit.getChildWithName (stateIds::RolesComponent);
    const auto email = credit.getChildWithName (stateIds::EmailComponent);
    const auto details = credit.getChildWithName (stateIds::UnionInfo);
    const auto songwriter = credit.getChildWithName (stateIds::SongWriterComponent);
    // Nine fixed fields come first, empty ones included, so a field's position tells what it is.
    // The union flag passes through bool to int and prints 1 or 0 whether it is stored as a bool
    // or a number, and 0 when it is absent.
    juce::StringArray parts {
        roles[stateIds::nameToAppear].toString(),    email[stateIds::email].toString(),
        roles[stateIds::isFeatureArtist].toString(), juce::String ((int) static_cast<bool> (credit[stateIds::isUnion])),
        details[stateIds::ssn].toString(),           details[stateIds::address].toString(),
        details[stateIds::country].toString(),       songwriter[stateIds::dateOfBirth].toString(),
        credit[stateIds::notes].toString()
    };

    // Each publisher adds one more field after the fixed nine, such as North Songs/ASCAP/60. Going
    // through double makes a split held as text print like the same split held as a number.
    for (const auto& publisher : songwriter)
        parts.add (publisher[stateIds::publisherName].toString() + "/" + publisher[stateIds::pro].toString() + "/"
                   + juce::String ((double) publisher[stateIds::split]));

    return parts.joinIntoString ("|");
}

/** The editor on the credit list, signed in at the stand-in. */
struct Wizard : brvn::pluginTests::EditorFixture
{
    // The cloud member is already built when this body runs, although it is declared last. The
    // login is stored before open(), so the editor finds it when it starts.
    Wizard()
    {
        storeLogin ("demo@mirola.test", juce::String (cloud.signIn()));
        open();
    }

    template <typename Screen>
    Screen& screen (const juce::String& id)
    {
        return childAs<Screen> (id);
    }

    // Reads the step from the state tree and not from what is visible, so it checks what the
    // wizard recorded as its place.
    juce::String current() { return root()[stateIds::currentComponent].toString(); }
    // next and skip click a fixed point inside the step, not a button member, so moving those
    // buttons in the layout breaks every test stage that uses them.
    void next (const juce::String& id) { window.click (child (id), { 344, 660 }); }
    void skip (const juce::String& id) { window.click (child (id), { 233, 662 }); }
    juce::ValueTree group() { return root().getChildWithName (stateIds::CreditGroup); }

    /** The roles-by-studio step: a role at a new studio through the studio roles step, then
        Next (which needs a row). */
    void addRolesAtStudio (const juce::String& role, const juce::String& studio)
    {
        auto& display = screen<RoleStudioDisplayComponent> (ids::roleStudioDisplay);
        window.click (display.addButton);
        brvn::widgetTests::pump (60);
        auto& studioStep = screen<AddStudioRolesComponent> (ids::addStudioRoles);
        // The role is typed into the list's search field and Return takes it. The studio is named
        // only after "Add new studio" has been chosen in the box.
        type (studioStep.rolesListBox.searchEditor, role);
        window.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
        brvn::widgetTests::pump();
        brvn::widgetTests::choose (studioStep.studioBox, "Add new studio");
        type (studioStep.studioNameEditor, studio);
        brvn::widgetTests::choose (studioStep.sessionEditor.sessionTypeBox, "Tracking");
        // The first Next leaves the studio roles step for the display. The pump lets the display
        // catch up before the second Next, which moves the wizard on to the union step.
        next (ids::addStudioRoles);
        brvn::widgetTests::pump (60);
        next (ids::roleStudioDisplay);
    }

    brvn::pluginTests::StandInFixture cloud;
};
} // namespace

class CreditWizardStandInTest final : public juce::UnitTest
{
public:
    CreditWizardStandInTest() : juce::UnitTest ("Plug-in credit wizard", "corvina") {}

    void runTest() override
    {
        beginTest (
            "a new union credit and an edited imported songwriter through the steps, then export and host state");
        {
            Wizard w;
            // Fills the project from the full test document, which brings the two credits counted
            // just below. Everything the test later calls imported comes from here.
            w.screen<MenuComponent> (ids::menu).convertRinToValueTreeAndReplace (brvn::rinXmlTest::makeFullDocument());
            brvn::widgetTests::pump (100);
            auto& list = w.screen<CreditScreenComponent> (ids::creditScreen);
            expectEquals (list.creditList.getNumRows(), 2);

            // A new credit: the search skipped, the name step, union Yes with details.
            w.window.click (list.newCreditButton);
            expectEquals (w.current(), ids::addCreditSearch);
            w.skip (ids::addCreditSearch);
            auto& names = w.screen<AddCreditRolesComponent> (ids::addCreditRoles);
            w.type (names.nameField, "Kim Park");
            brvn::widgetTests::choose (names.featuredBox, "Yes");
            w.next (ids::addCreditRoles);
            expectEquals (w.current(), ids::roleStudioDisplay);
            w.addRolesAtStudio ("Drums", "Kim's Room");
            expectEquals (w.current(), ids::unionScreen);

            auto& unionStep = w.screen<UnionComponent> (ids::unionScreen);
            brvn::widgetTests::choose (unionStep.unionBox, "Yes");
            w.next (ids::unionScreen);
            auto& details = w.screen<UnionInfoComponent> (ids::unionInfo);
            // The name typed two steps earlier has to reach this step through the state tree.
            expectEquals (details.creditNameLabel.getText(), juce::String ("Kim Park"));
            // The summary further down shows this choice stored as United States of America.
            brvn::widgetTests::choose (details.countryBox, UnionInfoComponent::ssnCountry);
            w.type (details.ssnField, "9876");
            w.type (details.addressField, "1 Main St");
            // The city is entered but is not part of summary(), so the text comparison below does
            // not cover it.
            w.type (details.cityField, "Austin");
            w.next (ids::unionInfo);
            expectEquals (w.current(), ids::creditSession);

            // Index 2 follows the two imported credits. The tree is a handle to shared data, so
            // kim keeps showing later changes to the same credit without another lookup.
            auto kim = w.group().getChild (2);
            // Read field by field: name, no email, featured Yes, union 1, number 9876, address,
            // country, then empty date of birth and empty notes. There are no publisher fields at
            // the end, as Kim has none.
            expectEquals (summary (kim), juce::String ("Kim Park||Yes|1|9876|1 Main St|United States of America||"));
            // Kim is no songwriter: the union sessions step ends the wizard.
            auto& sessions = w.screen<CreditSessionComponent> (ids::creditSession);
            brvn::widgetTests::pump();
            expect (sessions.doneButton.isVisible());
            w.window.click (sessions.doneButton);
            brvn::widgetTests::pump (60);
            expectEquals (w.current(), ids::creditScreen);
            // The role sits three levels below the roles section, each time in the first child,
            // under a property numbered from 0.
            expectEquals (kim.getChildWithName (stateIds::RolesComponent)
                              .getChild (0)
                              .getChild (0)
                              .getChild (0)["role0"]
                              .toString(),
                          juce::String ("Drums"));

            // The imported songwriter: edit, union No, date of birth and two new publishers.
            auto ana = w.group().getChild (0);
            // Confirms that this credit really came through the import, so that the edit below
            // covers imported data and not a credit built by the wizard.
            expectEquals (ana.getChildWithName (stateIds::RolesComponent)[stateIds::currentSessionType].toString(),
                          juce::String ("RINIMPORT"));
            auto* anaRow = list.creditList.getRow (0);
            w.window.click (anaRow->rowButton);
            w.window.click (anaRow->editButton);
            expect (w.requestWindowsClosed());
            brvn::widgetTests::pump (200);
            // The search step opens already filled with Ana's email, which shows that the edit
            // loaded the existing credit.
            expectEquals (
                w.screen<AddCreditScreenSearchComponent> (ids::addCreditSearch).searchWidget.emailField.getText(),
                juce::String ("ana@example.com"));
            w.skip (ids::addCreditSearch);
            w.next (ids::addCreditRoles);
            brvn::widgetTests::pump (60);
            // The child is picked by index, so the order in which the step adds its children
            // matters to this check.
            expect (w.child (ids::roleStudioDisplay).getChildComponent (3)->isEnabled(), "the imported roles are rows");
            w.next (ids::roleStudioDisplay);
            // The union step object is the one Kim's pass used. One component serves each credit
            // in turn, so it must follow the current credit.
            brvn::widgetTests::choose (unionStep.unionBox, "No");
            w.next (ids::unionScreen);
            // With No the wizard goes straight to the songwriter step. With Yes, as for Kim, it
            // went through the union details and the union sessions.
            expectEquals (w.current(), ids::songwriter);

            auto& songwriter = w.screen<SongwriterComponent> (ids::songwriter);
            brvn::widgetTests::choose (songwriter.dateField.getYearBox(), "1984");
            brvn::widgetTests::choose (songwriter.dateField.getMonthBox(), "07");
            brvn::widgetTests::choose (songwriter.dateField.getDayBox(), "21");

            // Removes the imported publishers, so that only the two added below remain. Row 0 is
            // fetched again on each pass because deleting changes the rows, and the loop ends only
            // if every click really removes one. The cast is there because the row is reached
            // through const access while a click needs a mutable button.
            while (songwriter.publisherTable.getNumRows() > 0)
            {
                w.window.click (const_cast<juce::ImageButton&> (songwriter.publisherTable.getRow (0).deleteButton));
                brvn::widgetTests::pump();
            }

            // The two splits add up to 100, and the order of the entries decides which publisher
            // becomes Publisher0.
            for (const auto& [publisher, pro, split] :
                 { std::tuple ("North Songs", "ASCAP", "60"), std::tuple ("South Songs", "BMI", "40") })
            {
                w.window.click (songwriter.addButton);
                auto& popup = songwriter.publisherPopup;
                w.type (popup.nameField, publisher);
                w.type (popup.proField, pro);
                w.type (popup.splitField, split);
                w.window.click (popup.addButton);
            }

            w.window.click (songwriter.doneButton);
            expectEquals (w.current(), ids::creditScreen);
            // Finishing the wizard must lower both flags, or the credit would still count as under
            // edit.
            expect (! static_cast<bool> (ana[stateIds::isBeingModified])
                    && ! static_cast<bool> (ana[stateIds::isReadyToLoad]));
            // Only the end is compared, since the fields before it come from the test document.
            // The date is joined from the three boxes, and Lead is the credit's notes, which this
            // edit never touched.
            expect (summary (ana).endsWith ("|1984-07-21|Lead|North Songs/ASCAP/60|South Songs/BMI/40"), summary (ana));
            // A missing property would also convert to false, so the type is checked to prove that
            // No was stored as a real bool.
            expect (! static_cast<bool> (ana[stateIds::isUnion]) && ana[stateIds::isUnion].isBool());

            // The layout of every credit, with what the file said of the party on the imported ones.
            for (const auto& credit : w.group())
            {
                // Comparing two trees with != asks whether they are the same node, not whether
                // their content differs, so exactly Kim's credit is left without the three extra
                // names.
                const juce::String imported (credit != kim ? ",isCredited,isOrganization,notInRecording" : "");
                expectEquals (
                    propertyNames (credit),
                    juce::String ("creditUUID,isReadyToLoad,isBeingModified,isUnion,notes,other_aliases,ipn,isni,"
                                  "address2,phone,ipi_cae,manager,attorney,apple_artist_id,linked_to_cloud_profile,"
                                  "cloud_profile_type,hashid,reference_id")
                        + imported);
                expectEquals (childTypes (credit),
                              juce::String ("EmailComponent,RolesComponent,UnionInfo,SongWriterComponent"));
            }

            // Numbering starts at 0 again after the imported publishers were deleted, with no gap
            // left by them.
            expectEquals (childTypes (ana.getChildWithName (stateIds::SongWriterComponent)),
                          juce::String ("Publisher0,Publisher1"));
            expectEquals (propertyNames (ana.getChildWithName (stateIds::SongWriterComponent).getChild (0)),
                          juce::String ("publisherName,pro,split"));

            // Notes of Kim, then the window closes with Ana's notes open: Ana gets nothing of Kim.
            const auto anaBefore = ana.createCopy();
            w.window.click (list.creditList.getRow (2)->rowButton);
            w.window.click (list.creditList.getRow (2)->notesButton);
            auto& notes = w.screen<NotesComponent> (ids::notes);
            w.type (notes.notesBox, "Kim's notes");
            w.window.click (notes.saveButton);
            w.window.click (list.creditList.getRow (0)->rowButton);
            w.window.click (list.creditList.getRow (0)->notesButton);
            // Ana's notes were opened without pressing Save, so whatever closing the editor writes
            // must not carry over Kim's text.
            w.close();
            expect (ana.isEquivalentTo (anaBefore), "closing on Ana's notes writes nothing of another credit into Ana");
            expectEquals (kim[stateIds::notes].toString(), juce::String ("Kim's notes"));
            w.open();
            // Looked up again after the reopen; the list reference taken at the start belongs to
            // the editor that was closed.
            auto& reopenedList = w.screen<CreditScreenComponent> (ids::creditScreen);

            // Export and import back: the same credits.
            juce::StringArray before;
            // Taken after Kim's notes were saved, so the notes are part of what has to survive the
            // file.
            for (const auto& credit : w.group())
                before.add (summary (credit));

            brvn::testing::TemporaryFolder folder;
            const auto file = folder.getFolder().getChildFile ("project.rin");
            auto& menu = w.screen<MenuComponent> (ids::menu);
            expect (menu.exportRinFile (file));
            expect (menu.importRinFile (file).imported);
            brvn::widgetTests::pump (100);

            juce::StringArray after;
            for (const auto& credit : w.group())
                after.add (summary (credit));
            // Joining in group order checks the order of the credits along with their content.
            expectEquals (after.joinIntoString ("\n"), before.joinIntoString ("\n"));
            // Three rows and not six: the import replaces the credits instead of adding to them.
            expectEquals (reopenedList.creditList.getNumRows(), 3);

            // The host keeps the state and gives it back: the same tree, the list shown again.
            juce::MemoryBlock chunk;
            w.processor.getStateInformation (chunk);
            // Without the deep copy, emptying the group on the next line would empty the saved
            // tree too, since handles share their data.
            const auto saved = w.root().createCopy();
            w.group().removeAllChildren (nullptr);
            // No pump comes before this check, so the list has to follow the tree at once.
            expectEquals (reopenedList.creditList.getNumRows(), 0);
            w.processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
            brvn::widgetTests::pump (200);
            // Only the credit group is compared, not the rest of the root.
            expect (w.root()
                        .getChildWithName (stateIds::CreditGroup)
                        .isEquivalentTo (saved.getChildWithName (stateIds::CreditGroup)));
            expectEquals (reopenedList.creditList.getNumRows(), 3);
            expectEquals (reopenedList.creditList.getRow (2)->nameLabel.getText(), juce::String ("Kim Park"));
        }
    }
};

// Constructing the object adds the test to JUCE's list of unit tests, which is how the runner
// finds it.
static CreditWizardStandInTest creditWizardStandInTest;
