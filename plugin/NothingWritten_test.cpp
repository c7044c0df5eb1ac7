/*
 * Takes restored projects through Next, Cancel, closing, host saves and a host's undo, comparing
 * the stored answers and the notice count before and after. Passing through without a change must
 * leave the answers equal and the count at 0, while a single change must alter its own value and
 * add one notice. Several projects hold values the widgets cannot fully show, such as a date
 * without a day, because a step that wrote back what it displays would damage those. Windows are
 * closed and reopened within a scenario, so components are looked up again after each opening.
 */
#include "bridge/BridgeTestFixtures.h"
#include "credits/AddCreditRolesComponent.h"
#include "credits/SongwriterComponent.h"
#include "credits/UnionInfoComponent.h"
#include "frame/testing/RestoredProjectFixture.h"
#include "recording/LyricsComponent.h"
#include "recording/RecordingInfo1Component.h"
#include "recording/RecordingInfo3Component.h"
#include "recording/RoleStudioDisplayComponent.h"

namespace
{
namespace stateIds = PluginStateIds;
namespace screenIds = navigation::ids;

using brvn::pluginTests::RestoredProject;

// Positions handed to window.click with the step's component. They follow the layout: if the
// buttons move, these have to move with them, or the clicks land elsewhere.
const juce::Point<int> nextButton { 344, 660 };
const juce::Point<int> cancelButton { 89, 659 };

// 'Y' and 'M' pick the year and month boxes; any other letter gives the day box.
juce::ComboBox& dateBox (DateEditor& editor, char box)
{
    // The casts give the branches one reference type, so the result is the editor's own box and
    // not a copy or a mismatch of types.
    return box == 'Y'   ? (juce::ComboBox&) editor.getYearBox()
           : box == 'M' ? (juce::ComboBox&) editor.getMonthBox()
                        : (juce::ComboBox&) editor.getDayBox();
}
} // namespace

/** Next through a step the user changed nothing on writes nothing and tells the host nothing; a
    change on it writes that change alone. */
class NothingWrittenTest final : public juce::UnitTest
{
public:
    NothingWrittenTest() : juce::UnitTest ("Plug-in steps passed through unchanged", "corvina") {}

    void runTest() override
    {
        beginTest ("Next on the record label step with a label not on the list writes nothing");
        {
            // As an import leaves it: a label of the file's, no registered flag.
            auto project = bridgeFixtures::makeFullProject();
            // A handle to the project's own node: the properties set through it are in the project
            // when the fixture restores it.
            auto info = project.getChildWithName (stateIds::EditSongInfoGroup);
            info.setProperty (stateIds::recordLabelName, "Nowhere Tapes of Elsewhere", nullptr);
            info.setProperty (stateIds::hasUnregisteredRecordLabel, "", nullptr);
            RestoredProject fixture (project, screenIds::recordLabel, {});
            // Taken after restoring, so that anything the restore itself adjusts is not mistaken
            // for something Next wrote.
            const auto answers = pluginState::answersOf (fixture.root());

            fixture.window.click (fixture.child (screenIds::recordLabel), nextButton);
            brvn::widgetTests::pump (400);
            // Shows that the click took effect. A click that missed the button would leave the
            // answers unchanged too, and the checks below would prove nothing.
            expect (fixture.root()[stateIds::currentComponent].toString() != screenIds::recordLabel, "Next left");
            expect (pluginState::answersOf (fixture.root()) == answers);
            expectEquals (fixture.songInfo()[stateIds::hasUnregisteredRecordLabel].toString(), juce::String());
            // The mark for changes since the last send has to stay down as well: answers can be
            // equal while the project is still flagged as changed.
            expectEquals (fixture.root()[stateIds::updatedSinceLastSend].toString(), juce::String ("0"));
            expectEquals (fixture.pulses, 0);
        }

        beginTest ("Next on the union details keeps a stored number the country on show does not take");
        {
            // Runs the step once untouched and once with a city typed, as a real change makes the
            // step write and is the likelier moment to lose the hidden number.
            for (const auto* city : { "", "Austin" })
            {
                const juce::String what (juce::String (city).isEmpty() ? "nothing changed" : "the city changed");
                RestoredProject fixture (bridgeFixtures::makeFullProject(), screenIds::unionInfo, "Ann Lee");
                const auto answers = pluginState::answersOf (fixture.root());
                // Fetches the node at each call, so the checks after Next read what is stored by
                // then.
                const auto details = [&] { return fixture.currentCredit().getChildWithName (stateIds::UnionInfo); };
                expectEquals (details()[stateIds::ssn].toString(), juce::String ("union:ssn"), what);
                auto& step = fixture.childAs<UnionInfoComponent> (screenIds::unionInfo);
                // The field is blank although a number is stored. Writing the blank field back on
                // Next would erase "union:ssn".
                expectEquals (step.ssnField.getText(), juce::String(), what + ": not shown for this country");

                if (juce::String (city).isNotEmpty())
                    fixture.type (step.cityField, city);

                fixture.window.click (fixture.child (screenIds::unionInfo), nextButton);
                brvn::widgetTests::pump (400);
                expect (fixture.root()[stateIds::currentComponent].toString() != screenIds::unionInfo, what);
                // Holds for both passes: the number survives whether or not the step had something
                // to write.
                expectEquals (details()[stateIds::ssn].toString(), juce::String ("union:ssn"), what);

                if (juce::String (city).isEmpty())
                {
                    expect (pluginState::answersOf (fixture.root()) == answers, what);
                    expectEquals (fixture.pulses, 0, what);
                }
                else
                {
                    // The country is checked beside the city because it too is stored as a value
                    // of the project's own, "union:country", which must come through a write of
                    // the city as it was.
                    expectEquals (details()[stateIds::city].toString(), juce::String (city), what);
                    expectEquals (details()[stateIds::country].toString(), juce::String ("union:country"), what);
                    expectEquals (fixture.pulses, 1, what);
                }
            }
        }

        beginTest ("\"+ Add roles to a studio\" with nothing entered writes nothing, closed, saved or cancelled");
        {
            // The wording steers the run: a text starting with "closed" closes the window and one
            // ending in "cancelled" clicks Cancel. "closed and cancelled" does both, and "saved by
            // the host" does neither, leaving the save alone.
            for (const auto* way : { "closed", "saved by the host", "cancelled", "closed and cancelled" })
            {
                const juce::String what (way);
                RestoredProject fixture (bridgeFixtures::makeFullProject(), screenIds::roleStudioDisplay, "Ann Lee");
                const auto answers = pluginState::answersOf (fixture.root());
                const auto entries = [&]
                { return fixture.currentCredit().getChildWithName (stateIds::RolesComponent).getNumChildren(); };
                // Counted before the button is clicked, as opening the step is itself a moment at
                // which an empty entry could be added.
                const auto entriesBefore = entries();

                fixture.click (fixture.childAs<RoleStudioDisplayComponent> (screenIds::roleStudioDisplay).addButton);
                brvn::widgetTests::pump (400);
                // Makes sure the step really opened; otherwise an unchanged project would say
                // nothing about it.
                expectEquals (fixture.root()[stateIds::currentComponent].toString(), screenIds::addStudioRoles, what);

                if (what.startsWith ("closed"))
                {
                    fixture.close();
                    brvn::widgetTests::pump (400);
                }

                if (what.endsWith ("cancelled"))
                {
                    // After "closed and cancelled" has closed the window there is no editor to
                    // click in, so it is opened again first. For "cancelled" it is still open.
                    if (fixture.editor == nullptr)
                        fixture.open();
                    brvn::widgetTests::pump (100);
                    fixture.window.click (fixture.child (screenIds::addStudioRoles), cancelButton);
                    brvn::widgetTests::pump (400);
                }

                // Done for each way and before the checks, so that an entry written by the saving
                // itself would be caught as well. The join keeps the message thread blocked until
                // the chunk is there.
                juce::MemoryBlock chunk;
                std::thread host ([&] { fixture.processor.getStateInformation (chunk); });
                host.join();

                expectEquals (entries(), entriesBefore, what + ": no entry");
                expect (pluginState::answersOf (fixture.root()) == answers, what);
                expectEquals (fixture.pulses, 0, what + ": nothing told");
            }
        }

        beginTest ("a stored year and month, or year, stays a date when one of its boxes changes");
        {
            // The stored date, the box to change and the choice made in it, with the whole date
            // expected afterwards.
            struct Case
            {
                const juce::String* screen;
                const char* stored;
                // The letter dateBox takes: 'Y', 'M' or 'D'.
                char box;
                const char* choice;
                const char* kept;
            };
            // The parts not touched stay, and absent parts stay absent: "2021-05" with month 06
            // becomes "2021-06" with no day, "1992" with year 1991 becomes "1991" with no month,
            // and "1992-11" with day 03 becomes the full "1992-11-03".
            const Case cases[] = {
                { &screenIds::recordingInfo1, "2021-05", 'M', "06", "2021-06" },
                { &screenIds::recordingInfo1, "2021-05", 'Y', "2020", "2020-05" },
                { &screenIds::recordingInfo1, "2021", 'M', "11", "2021-11" },
                { &screenIds::songwriter, "1992-11", 'Y', "1993", "1993-11" },
                { &screenIds::songwriter, "1992-11", 'D', "03", "1992-11-03" },
                { &screenIds::songwriter, "1992", 'Y', "1991", "1991" },
            };

            for (const auto& c : cases)
            {
                const auto what = *c.screen + " " + c.stored + " " + c.box + " " + c.choice;
                auto project = bridgeFixtures::makeFullProject();
                // Both dates get the stored value, whichever step the case opens, so one setup
                // serves both; the lambda below reads the one that belongs to the step.
                project.getChildWithName (stateIds::EditSongInfoGroup)
                    .setProperty (stateIds::dateOfRecording, c.stored, nullptr);
                project.getChildWithName (stateIds::CreditGroup)
                    .getChild (0)
                    .getChildWithName (stateIds::SongWriterComponent)
                    .setProperty (stateIds::dateOfBirth, c.stored, nullptr);
                RestoredProject fixture (project, *c.screen, "Ann Lee");

                const auto stored = [&]
                {
                    return *c.screen == screenIds::songwriter
                               ? fixture.currentCredit()
                                     .getChildWithName (stateIds::SongWriterComponent)[stateIds::dateOfBirth]
                                     .toString()
                               : fixture.songInfo()[stateIds::dateOfRecording].toString();
                };

                // Shown and left as it is: nothing written.
                brvn::widgetTests::pump (400);
                // Closing is included because a step can write its fields then too. A partial date
                // shown in three boxes must not be rewritten or dropped by that.
                fixture.close();
                brvn::widgetTests::pump (100);
                expectEquals (stored(), juce::String (c.stored), what + ": shown");
                expectEquals (fixture.pulses, 0, what + ": shown");
                fixture.open();
                brvn::widgetTests::pump (100);

                // Picked after the reopening, so the reference is to the editor now on show. Both
                // branches name a DateEditor, which lets the rest of the case ignore the step.
                auto& shown = *c.screen == screenIds::songwriter
                                  ? fixture.childAs<SongwriterComponent> (screenIds::songwriter).dateField
                                  : fixture.childAs<RecordingInfo1Component> (screenIds::recordingInfo1).dateEditor;
                brvn::widgetTests::choose (dateBox (shown, c.box), c.choice);
                brvn::widgetTests::pump (400);
                // Checked while the window is open and again once it is closed, because the
                // closing could replace a correctly staged date with another one.
                expectEquals (stored(), juce::String (c.kept), what + ": staged");
                fixture.close();
                brvn::widgetTests::pump (100);
                expectEquals (stored(), juce::String (c.kept), what + ": closed");
                // Covers the whole case: staging the choice and closing afterwards make one notice
                // between them.
                expectEquals (fixture.pulses, 1, what);
            }
        }

        beginTest ("after a host's undo with the window open, what is entered next is kept at closing");
        {
            struct Case
            {
                // The step the user has moved on to when the undo arrives.
                const juce::String* shown;
                // The step held in the host's earlier state, which has to replace the one on show.
                // The last case uses one step for both, where the undo changes no screen but the
                // answers behind it.
                const juce::String* restored;
                std::function<void (RestoredProject&)> edit;
                // Reads the stored value from the tree and not from a widget, so it still works
                // once the window is closed.
                std::function<juce::String (RestoredProject&)> read;
                const char* entered;
            };
            const Case cases[] = {
                { &screenIds::recordingInfo1,
                  &screenIds::recordingInfo3,
                  [] (RestoredProject& f)
                  { f.type (f.childAs<RecordingInfo3Component> (screenIds::recordingInfo3).tempoEditor, "97"); },
                  [] (RestoredProject& f) { return f.songInfo()[stateIds::tempo].toString(); },
                  "97" },
                { &screenIds::lyrics,
                  &screenIds::recordingInfo1,
                  [] (RestoredProject& f)
                  { f.type (f.childAs<RecordingInfo1Component> (screenIds::recordingInfo1).genreEditor, "Zydeco"); },
                  [] (RestoredProject& f) { return f.songInfo()[stateIds::recordingGenre].toString(); },
                  "Zydeco" },
                { &screenIds::unionInfo,
                  &screenIds::addCreditRoles,
                  [] (RestoredProject& f)
                  { f.type (f.childAs<AddCreditRolesComponent> (screenIds::addCreditRoles).nameField, "Ann L."); },
                  [] (RestoredProject& f) {
                      return f.currentCredit()
                          .getChildWithName (stateIds::RolesComponent)[stateIds::nameToAppear]
                          .toString();
                  },
                  "Ann L." },
                { &screenIds::recordingInfo1,
                  &screenIds::recordingInfo1,
                  [] (RestoredProject& f)
                  { f.type (f.childAs<RecordingInfo1Component> (screenIds::recordingInfo1).genreEditor, "Polka"); },
                  [] (RestoredProject& f) { return f.songInfo()[stateIds::recordingGenre].toString(); },
                  "Polka" },
            };

            for (const auto& c : cases)
            {
                const auto what = *c.shown + " with " + *c.restored + " restored";
                // Opened on the step to be restored, because the chunk saved next has to name that
                // step as the current one.
                RestoredProject fixture (bridgeFixtures::makeFullProject(), *c.restored, "Ann Lee");

                // What the host keeps as the step to undo to, then the user moves on and edits.
                juce::MemoryBlock earlier;
                fixture.processor.getStateInformation (earlier);
                navigation::showScreen (fixture.editor.get(), fixture.root(), *c.shown);
                brvn::widgetTests::pump (100);
                // Gives the undo an answer to take back as well as a change of step.
                fixture.songInfo().setProperty (stateIds::notes, "moved on", nullptr);
                brvn::widgetTests::pump (400);
                // Moving on and the note may have told the host already, so the final check counts
                // from here.
                const auto pulsesBefore = fixture.pulses;

                fixture.processor.setStateInformation (earlier.getData(), (int) earlier.getSize());
                brvn::widgetTests::pump (100);
                expect (fixture.child (*c.restored).isVisible(), what + ": the restored step is on show");
                // Exactly the restored step may be visible. One left over from before the undo
                // could cover it or write its own old fields at closing.
                expectEquals (fixture.visibleChildren().joinIntoString (","), *c.restored, what);
                fixture.screenshot ("restored-" + *c.restored + "-over-" + *c.shown);

                c.edit (fixture);
                brvn::widgetTests::pump (100);
                fixture.close();
                brvn::widgetTests::pump (400);
                // Read after closing, when a step still tied to the tree from before the undo
                // would have lost the input.
                expectEquals (c.read (fixture), juce::String (c.entered), what);
                // The count covers the undo, the edit and the closing together, so a notice sent
                // for the restore itself would make it two.
                expectEquals (fixture.pulses, pulsesBefore + 1, what + ": told once");
            }
        }
    }
};

// Its construction registers the test with JUCE's runner; nothing else refers to it.
static NothingWrittenTest nothingWrittenTest;
