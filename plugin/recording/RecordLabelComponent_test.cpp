/*
 * Drives the label search and the label screen through simulated clicks and typing, then checks
 * the stored properties and the screen reached. The list reader and the bare search table are
 * tested first without an editor. The remaining tests open one through LabelScreen, whose helpers
 * pump the message loop, because search changes and the table's flags arrive as messages. The last
 * test loads stored answers the way an import does.
 */
#include "RecordLabelComponent.h"
#include "RecordLabelList.h"
#include "credits/CreditSubtree.h"
#include "frame/testing/EditorTestFixture.h"

namespace
{
namespace ids = navigation::ids;
namespace stateIds = PluginStateIds;

/** The editor open on the record label screen. */
struct LabelScreen : brvn::pluginTests::EditorFixture
{
    LabelScreen()
    {
        open();
        show();
    }

    // Tests call this again after Next has moved on; the same screen object is shown once more, so
    // references taken earlier stay usable.
    void show()
    {
        screen().navigateToNextComponent (ids::recordLabel);
        brvn::widgetTests::pump (60);
    }

    RecordLabelComponent& screen() { return childAs<RecordLabelComponent> (ids::recordLabel); }
    LabelNameSearchTable& table() { return screen().labelTable; }
    juce::ValueTree info() { return root().getChildWithName (stateIds::EditSongInfoGroup); }
    juce::String current() { return root()[stateIds::currentComponent].toString(); }
    // Finds Next by its position among the children, so a change in the order in which they are
    // added breaks this helper.
    juce::Component& next() { return *screen().getChildComponent (3); }
    // Clicks at a fixed point of the screen, so the real button path runs, including its enabled
    // state.
    void clickNext() { window.click (screen(), { 344, 660 }); }
    void clickCancel() { window.click (screen(), { 89, 659 }); }

    // The text editor reports its change through the message queue, so the rows are not rebuilt
    // until the pump.
    void search (const juce::String& text)
    {
        type (table().searchEditor, text);
        brvn::widgetTests::pump();
    }

    juce::StringArray rowNames()
    {
        juce::StringArray names;

        for (auto* row : table().rows)
            names.add (row->labelName);

        return names;
    }

    /** Stores a label answer and reloads the screen as an import does. */
    void store (const juce::var& isLabel, const juce::String& name)
    {
        info().setProperty (stateIds::isLabel, isLabel, nullptr);
        info().setProperty (stateIds::recordLabelName, name, nullptr);
        // Flipping the value guarantees a change: setting a property to the value it already has
        // notifies no listener. It comes last, so the reload finds both properties in place.
        root().setProperty (stateIds::loadFromRINRefreshToggle,
                            ! static_cast<bool> (root()[stateIds::loadFromRINRefreshToggle]),
                            nullptr);
        brvn::widgetTests::pump();
    }
};
} // namespace

// Each beginTest block builds its own fixture or table, so no block depends on what another
// stored.
class RecordLabelComponentTest final : public juce::UnitTest
{
public:
    RecordLabelComponentTest() : juce::UnitTest ("Plug-in record label screen", "corvina") {}

    void runTest() override
    {
        beginTest ("the list reader keeps every line in file order, empty ones too");
        {
            const char text[] = "Zeta Records\n\nAlpha Records\nalpha records\n";
            // sizeof counts the closing null of the literal, which is not part of the list. The
            // four line feeds give four entries, with no extra one after the last.
            const auto lines = recordLabelList::readLines (text, sizeof (text) - 1);
            expectEquals (lines.joinIntoString ("|"), juce::String ("Zeta Records||Alpha Records|alpha records"));

            const auto data = recordLabelList::builtInData();
            const auto builtIn = recordLabelList::builtIn();
            // fromLines adds an empty entry after the final line feed, which readLines does not,
            // hence the minus one.
            expectEquals (builtIn.size(), juce::StringArray::fromLines (data.toString()).size() - 1);
            expect (! data.toString().containsChar ('\r'));
            expect (builtIn.contains ("Naïve Records") && builtIn.contains ("Sub Pop"));
            // The plug-in hands its list over when it starts.
            MirolaAudioProcessor processor;
            // Compares the complete lists, order included, after the processor has been
            // constructed.
            expect (brvn::recordLabels::getAll() == builtIn, "a send judges labels by the same list");
        }

        beginTest ("search: at most 20 rows in list order; an exact match anywhere is the only row");
        {
            juce::String list;

            // Writes "Label 00 Sound" to "Label 24 Sound". With the empty line and "sound" after
            // them, the list has 27 entries.
            for (int i = 0; i < 25; ++i)
                list << "Label " << juce::String (i).paddedLeft ('0', 2) << " Sound\n";

            list << "\nsound\n";
            const auto bytes = list.toStdString();
            LabelNameSearchTable table (bytes.data(), bytes.size());
            table.setBounds (0, 0, 345, 362);
            expectEquals (table.getLabels().size(), 27);

            // The trailing blank is part of the search text. The labels end right after the word,
            // so nothing contains it, which shows that the text is not trimmed.
            table.searchRoles ("SOUND ");
            expectEquals (table.rows.size(), 0);
            // All 25 numbered labels contain this text too, but the equal entry at the very end of
            // the list wins and stands alone.
            table.searchRoles ("sound");
            expectEquals (table.rows.size(), 1);
            expectEquals (table.rows[0]->labelName, juce::String ("sound"));
            // Of the 25 matches the first 20 are kept, 00 to 19, and 20 rows of 40 make a holder
            // 800 high.
            table.searchRoles ("Label");
            expectEquals (table.rows.size(), 20);
            expectEquals (table.rows.getLast()->labelName, juce::String ("Label 19 Sound"));
            expectEquals (table.rowHolder.getHeight(), 800);
            table.searchRoles ({});
            expectEquals (table.rows.size(), 0);
        }

        beginTest ("a label picked from the list is stored as registered; Next leads to the samples");
        {
            LabelScreen fixture;
            auto& screen = fixture.screen();
            // With no answer stored the table is hidden and Next is open; ticking Record Label
            // without choosing a name closes it.
            expect (! screen.labelTable.isVisible() && fixture.next().isEnabled());

            fixture.click (screen.recordLabelToggle);
            expect (screen.labelTable.isVisible() && ! fixture.next().isEnabled());

            fixture.search ("sub");
            expect (fixture.rowNames().contains ("Sub Pop"));
            expect (fixture.table().addToggle.isVisible());
            expectEquals (fixture.table().addLabel.getText(), juce::String ("Add \"sub\" as Label Name"));
            fixture.click (fixture.table().rows[fixture.rowNames().indexOf ("Sub Pop")]->toggle);
            // Lets the table's messages arrive; until then Next is still disabled.
            brvn::widgetTests::pump();
            expect (fixture.next().isEnabled());
            expectEquals (fixture.table().searchEditor.getText(), juce::String ("Sub Pop"));
            fixture.screenshot ("record-label");

            fixture.clickNext();
            // Checks the type as well as the value, since the text "1" would also convert to true.
            expect (fixture.info()[stateIds::isLabel].isBool()
                    && static_cast<bool> (fixture.info()[stateIds::isLabel]));
            expectEquals (fixture.info()[stateIds::recordLabelName].toString(), juce::String ("Sub Pop"));
            expect (fixture.info()[stateIds::hasUnregisteredRecordLabel].isBool()
                    && ! static_cast<bool> (fixture.info()[stateIds::hasUnregisteredRecordLabel]));
            expectEquals (fixture.current(), ids::samples);
        }

        beginTest ("a typed new name is unregistered; Indie and no answer clear the three properties");
        {
            LabelScreen fixture;
            // The union credit is what sends Next to the sessions instead of the samples.
            creditSubtree::addNewCredit (fixture.root()).setProperty (stateIds::isUnion, true, nullptr);
            auto& screen = fixture.screen();
            fixture.click (screen.recordLabelToggle);
            fixture.search ("Basement Tapes Collective");
            fixture.click (fixture.table().addToggle);
            brvn::widgetTests::pump();
            expect (fixture.next().isEnabled());
            fixture.clickNext();
            expectEquals (fixture.info()[stateIds::recordLabelName].toString(),
                          juce::String ("Basement Tapes Collective"));
            expect (static_cast<bool> (fixture.info()[stateIds::hasUnregisteredRecordLabel]));
            expectEquals (fixture.current(), ids::session, "a union credit leads to the sessions");

            fixture.show();
            fixture.click (screen.indieToggle);
            expect (! screen.recordLabelToggle.getToggleState() && ! screen.labelTable.isVisible());
            fixture.clickNext();
            expect (fixture.info()[stateIds::isLabel].isBool()
                    && ! static_cast<bool> (fixture.info()[stateIds::isLabel]));
            expectEquals (fixture.info()[stateIds::recordLabelName].toString(), juce::String());
            // The flag was true after the added name, so an empty value here proves that Indie
            // reset it.
            expectEquals (fixture.info()[stateIds::hasUnregisteredRecordLabel].toString(), juce::String());

            fixture.show();
            // Indie is already ticked from the previous pass, so this click clears it and leaves
            // no answer, which still allows Next.
            fixture.click (screen.indieToggle);
            expect (! screen.indieToggle.getToggleState() && fixture.next().isEnabled());
            fixture.clickNext();
            expectEquals (fixture.info()[stateIds::isLabel].toString(), juce::String());
        }

        beginTest ("stored labels load by the whole list, in any letter case; the clear button disables Next");
        {
            LabelScreen fixture;
            const auto& labels = fixture.table().getLabels();
            const auto lastRecords = labels[labels.size() - 1];

            // Each case holds the stored name, the single row expected (empty when the rows are
            // not checked) and whether the label counts as unregistered. The last list entry in
            // capitals shows that the whole list is searched and letter case ignored.
            const std::tuple<juce::String, juce::String, bool> cases[] = {
                { "r", "", true },
                { lastRecords.toUpperCase(), lastRecords, false },
                { "Sub Pop", "Sub Pop", false },
                { "Unheard Of Label", "", true },
            };

            for (auto [stored, rowShown, unregistered] : cases)
            {
                fixture.store (true, stored);
                const auto names = fixture.rowNames();
                expect (fixture.screen().recordLabelToggle.getToggleState());
                expect (fixture.table().isUnregisteredLabel == unregistered, stored);
                // The chosen name keeps the stored spelling, even where the row shows the list's
                // own.
                expectEquals (fixture.table().selectedLabelName, stored);
                expect (fixture.table().addToggle.getToggleState() == unregistered, stored);

                if (rowShown.isNotEmpty())
                {
                    expectEquals (names.joinIntoString ("|"), rowShown, stored);
                    expect (fixture.table().rows[0]->toggle.getToggleState());
                }

                expect (fixture.next().isEnabled());
            }

            fixture.click (fixture.table().clearButton);
            brvn::widgetTests::pump();
            expect (! fixture.next().isEnabled());
            expectEquals (fixture.table().selectedLabelName, juce::String());
            expect (! fixture.table().addToggle.isVisible());

            // Cancel brings the stored answer back.
            fixture.clickCancel();
            expectEquals (fixture.current(), ids::creditScreen);
            // The last case of the loop is what the project still holds, so that name returns
            // after the cleared field is cancelled.
            expectEquals (fixture.table().searchEditor.getText(), juce::String ("Unheard Of Label"));
        }
    }
};

// Constructing a UnitTest adds it to JUCE's global list, from which a runner picks it up.
static RecordLabelComponentTest recordLabelComponentTest;
