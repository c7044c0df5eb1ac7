/*
 * Drives the plug-in's editor over a stored project and counts what reaches the host. The first
 * test gives one answer per screen from a table, then wants that answer in the state, the send
 * flag set, and one pulse with one state change. The second wants no notice at all from moving
 * between screens, signing in and out, or restoring another project, and runs once for either
 * starting value of the flag. The first builds a new fixture for each case, so its counts cover
 * one answer; the second lets them run on through its steps.
 */
#include "bridge/BridgeTestFixtures.h"
#include "credits/AddCreditRolesComponent.h"
#include "credits/NotesComponent.h"
#include "credits/SongwriterComponent.h"
#include "credits/UnionComponent.h"
#include "credits/UnionInfoComponent.h"
#include "frame/testing/RestoredProjectFixture.h"
#include "recording/LyricsComponent.h"
#include "recording/RecordLabelComponent.h"
#include "recording/RecordingInfo1Component.h"
#include "recording/RecordingInfo3Component.h"
#include "recording/SamplesComponent.h"
#include "recording/SessionComponent.h"
#include "web/testing/PluginStandInFixture.h"

namespace
{
namespace stateIds = PluginStateIds;
namespace screenIds = navigation::ids;
using brvn::pluginTests::RestoredProject;

/** The full project restored with its window open on a screen. */
struct Watched : RestoredProject
{
    // The base's fourth argument, the send flag, is left at its default here. The first test needs
    // that to be off and checks it before giving an answer.
    explicit Watched (const juce::String& screen)
        : RestoredProject (bridgeFixtures::makeFullProject(), screen, "Ann Lee")
    {
    }

    // Clicks one fixed point with the screen's component as the target, so it works only on
    // screens that have their Next button there. The second test repeats the same point in its own
    // loop; change both together.
    void next (const juce::String& screen) { window.click (child (screen), { 344, 660 }); }
    // A property that was never set reads as false here, the same as a stored false.
    bool sendFlag() { return static_cast<bool> (root()[stateIds::updatedSinceLastSend]); }

    /** The host heard of one change exactly: one pulse of the parameter and one state change. */
    bool toldOnce() const { return pulses == 1 && stateChanges == 1; }
    bool toldNothing() const { return hostCalls == 0 && stateChanges == 0; }
    juce::String told() const { return juce::String (pulses) + " pulses, " + juce::String (stateChanges) + " changes"; }
};
} // namespace

// The tests go through real clicks and key presses and then read the processor's state tree, so
// they need a message loop; the pump calls let posted work run between a step and its check.
class ChangeNoticesTest final : public juce::UnitTest
{
public:
    ChangeNoticesTest() : juce::UnitTest ("Plug-in change notices to the host", "corvina") {}

    void runTest() override
    {
        beginTest (
            "an answer changed on any screen marks the project as changed since the send and tells the host once");
        {
            // One row of the table: a screen, one change made on it, and a check of the state.
            // isKept runs after the window has been closed, so it must read the state tree and not
            // a component of the editor.
            struct Case
            {
                // Points at an id that lasts for the whole program, so a row can hold the address
                // without a copy.
                const juce::String* screen;
                std::function<void (Watched&)> answer;
                std::function<bool (Watched&)> isKept;
            };

            const Case cases[] = {
                { &screenIds::creditScreen,
                  [] (Watched& f)
                  {
                      auto& list = f.childAs<CreditScreenComponent> (screenIds::creditScreen);
                      f.click (list.songButton);
                      f.type (list.songField, "Day Drive");
                      // The title is entered with Return, not with Next as on several of the other
                      // screens.
                      f.window.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
                  },
                  [] (Watched& f)
                  { return f.group (stateIds::CreditGroup)[stateIds::song].toString() == "Day Drive"; } },
                { &screenIds::addCreditRoles,
                  [] (Watched& f)
                  {
                      f.type (f.childAs<AddCreditRolesComponent> (screenIds::addCreditRoles).nameField, "Ann B. Lee");
                      f.next (screenIds::addCreditRoles);
                  },
                  [] (Watched& f)
                  {
                      return f.currentCredit().getChildWithName (stateIds::RolesComponent)[stateIds::nameToAppear]
                             == juce::var ("Ann B. Lee");
                  } },
                { &screenIds::unionScreen,
                  [] (Watched& f)
                  {
                      // Choosing "No" must end as false in the state. A missing property would
                      // read as false too, so isKept alone can't prove the choice was made; the
                      // flag and the single notice checked after it show that something changed.
                      brvn::widgetTests::choose (f.childAs<UnionComponent> (screenIds::unionScreen).unionBox, "No");
                      f.next (screenIds::unionScreen);
                  },
                  [] (Watched& f) { return ! static_cast<bool> (f.currentCredit()[stateIds::isUnion]); } },
                { &screenIds::unionInfo,
                  [] (Watched& f)
                  {
                      f.type (f.childAs<UnionInfoComponent> (screenIds::unionInfo).cityField, "Austin");
                      // Closes with the city typed and no Next pressed, so this row covers an
                      // answer that is still in its field when the window goes. The loop below
                      // calls close() again, which therefore has to be harmless the second time.
                      f.close();
                  },
                  [] (Watched& f) {
                      return f.currentCredit().getChildWithName (stateIds::UnionInfo)[stateIds::city].toString()
                             == "Austin";
                  } },
                { &screenIds::songwriter,
                  [] (Watched& f)
                  {
                      auto& table = f.childAs<SongwriterComponent> (screenIds::songwriter).publisherTable;
                      // getRow gives read-only access, hence the cast to click the row's delete
                      // button. Deleting row 0 must leave exactly one child under
                      // SongWriterComponent, so the stored project has to start with one more than
                      // that.
                      f.window.click (const_cast<juce::ImageButton&> (table.getRow (0).deleteButton), { 34, 34 });
                      f.close();
                  },
                  [] (Watched& f) {
                      return f.currentCredit().getChildWithName (stateIds::SongWriterComponent).getNumChildren() == 1;
                  } },
                { &screenIds::recordLabel,
                  [] (Watched& f) { f.click (f.childAs<RecordLabelComponent> (screenIds::recordLabel).indieToggle); },
                  [] (Watched& f) { return f.songInfo()[stateIds::recordLabelName].toString().isEmpty(); } },
                { &screenIds::samples,
                  [] (Watched& f)
                  { brvn::widgetTests::choose (f.childAs<SamplesComponent> (screenIds::samples).samplesBox, "No"); },
                  [] (Watched& f) { return ! static_cast<bool> (f.songInfo()[stateIds::isUsingSamples]); } },
                { &screenIds::session,
                  [] (Watched& f)
                  { f.click (f.childAs<SessionComponent> (screenIds::session).table.rows[0]->deleteButton); },
                  [] (Watched& f)
                  { return f.songInfo().getChildWithName (stateIds::SessionComponent).getNumChildren() == 0; } },
                { &screenIds::recordingInfo1,
                  [] (Watched& f)
                  {
                      f.type (f.childAs<RecordingInfo1Component> (screenIds::recordingInfo1).genreEditor, "Jazz");
                      f.next (screenIds::recordingInfo1);
                  },
                  [] (Watched& f) { return f.songInfo()[stateIds::recordingGenre].toString() == "Jazz"; } },
                { &screenIds::recordingInfo3,
                  [] (Watched& f)
                  {
                      f.type (f.childAs<RecordingInfo3Component> (screenIds::recordingInfo3).tempoEditor, "121");
                      f.next (screenIds::recordingInfo3);
                  },
                  [] (Watched& f) { return f.songInfo()[stateIds::tempo].toString() == "121"; } },
                { &screenIds::lyrics,
                  [] (Watched& f) { f.click (f.childAs<LyricsComponent> (screenIds::lyrics).explicitToggle); },
                  [] (Watched& f)
                  { return ! static_cast<bool> (f.group (stateIds::LyricsGroup)[stateIds::isExplicit]); } },
                { &screenIds::notes,
                  [] (Watched& f)
                  {
                      auto& notes = f.childAs<NotesComponent> (screenIds::notes);
                      // Text in the box is followed by a click on Save, and both together must
                      // count as one change to the host.
                      f.type (notes.notesBox, "Plays left-handed");
                      f.click (notes.saveButton);
                  },
                  [] (Watched& f) { return f.currentCredit()[stateIds::notes].toString() == "Plays left-handed"; } },
            };

            for (const auto& c : cases)
            {
                Watched fixture (*c.screen);
                // Opening the window must not itself count as a change. With both counts at zero
                // here, the single notice wanted at the end can come only from the answer or from
                // the close after it.
                expect (! fixture.sendFlag() && fixture.toldNothing(), *c.screen + ": opened as stored");

                c.answer (fixture);
                // Time for notices that are posted rather than sent at once. The window is then
                // closed and pumped again before anything is checked, so a second notice caused by
                // closing would make the count two and fail toldOnce.
                brvn::widgetTests::pump (100);
                fixture.close();
                brvn::widgetTests::pump (50);

                expect (c.isKept (fixture), *c.screen + ": the answer is kept");
                expect (fixture.sendFlag(), *c.screen + ": changed since the send");
                // The message carries the real counts, for example "2 pulses, 1 changes", which
                // tells a doubled notice from a missing one.
                expect (fixture.toldOnce(), *c.screen + ": " + fixture.told());
            }
        }

        beginTest ("moving between the screens, signing in and out and a restore tell nothing and leave the send flag");
        {
            // Both values are needed: starting from false shows up code that sets the flag,
            // starting from true shows up code that clears it.
            for (const auto sentFlag : { false, true })
            {
                const auto what = juce::String ("updatedSinceLastSend ") + (sentFlag ? "1" : "0");
                RestoredProject fixture (
                    bridgeFixtures::makeFullProject(), screenIds::creditScreen, "Ann Lee", sentFlag);
                brvn::pluginTests::StandInFixture cloud;
                // Asks for root() at each call instead of keeping a tree, so the same lambda also
                // serves after the restore.
                const auto sendFlag = [&]
                { return static_cast<bool> (fixture.root()[stateIds::updatedSinceLastSend]); };
                expect (sendFlag() == sentFlag, what);

                // Through every screen; the steps that pass on with Next are passed with it,
                // their answers unchanged.
                for (const auto* screen : { &screenIds::recordLabel,
                                            &screenIds::samples,
                                            &screenIds::recordingInfo1,
                                            &screenIds::recordingInfo3,
                                            &screenIds::session,
                                            &screenIds::lyrics,
                                            &screenIds::addCreditRoles,
                                            &screenIds::roleStudioDisplay,
                                            &screenIds::unionScreen,
                                            &screenIds::unionInfo,
                                            &screenIds::songwriter,
                                            &screenIds::creditSession,
                                            &screenIds::notes,
                                            &screenIds::menu,
                                            &screenIds::exportSend,
                                            &screenIds::creditScreen })
                {
                    // Only shows the screen, with no click or typing, so any notice counted here
                    // comes from the screen being shown or left.
                    navigation::showScreen (fixture.editor.get(), fixture.root(), *screen);
                    brvn::widgetTests::pump (30);
                }

                for (const auto* screen : { &screenIds::recordLabel,
                                            &screenIds::samples,
                                            &screenIds::recordingInfo1,
                                            &screenIds::recordingInfo3,
                                            &screenIds::addCreditRoles })
                {
                    // Each screen is shown again before its click because Next may have moved the
                    // editor on from the one before.
                    navigation::showScreen (fixture.editor.get(), fixture.root(), *screen);
                    brvn::widgetTests::pump (30);
                    fixture.window.click (fixture.child (*screen), { 344, 660 });
                    brvn::widgetTests::pump (30);
                }

                // The two counts are added and never reset, so the sum is 0 only if neither has
                // moved since the fixture was made. A notice here would also fail the later checks
                // that use the same sum.
                expectEquals (fixture.hostCalls + fixture.stateChanges, 0, what + ", moving between screens");
                expect (sendFlag() == sentFlag, what + ", moving between screens");

                // Signing in on the sign-in screen, then out from the menu.
                auto& login = fixture.childAs<LoginComponent> (screenIds::login);
                navigation::showScreen (fixture.editor.get(), fixture.root(), screenIds::login);
                fixture.type (login.emailField, "demo@mirola.test");
                fixture.type (login.passwordField, "demo-password");
                fixture.click (login.signInButton);
                // The request's windows must be gone before the state is looked at; the login flag
                // is then waited for separately, as it may be set a little later on the message
                // loop.
                expect (fixture.requestWindowsClosed());
                expect (
                    brvn::testing::pumpUntil ([&] { return static_cast<bool> (fixture.root()[stateIds::isLoggedIn]); }),
                    what + ", signed in");

                auto& menu = fixture.childAs<MenuComponent> (screenIds::menu);
                // The menu is moved to the top left and made visible directly, without showScreen,
                // and pumped once before its button is clicked.
                menu.setTopLeftPosition (0, 0);
                menu.setVisible (true);
                brvn::widgetTests::pump (50);
                fixture.click (menu.signOutButton);
                expect (fixture.requestWindowsClosed());
                expect (brvn::testing::pumpUntil (
                            [&] { return ! static_cast<bool> (fixture.root()[stateIds::isLoggedIn]); }),
                        what + ", signed out");
                brvn::widgetTests::pump (50);

                expectEquals (fixture.hostCalls + fixture.stateChanges, 0, what + ", signing in and out");
                expect (sendFlag() == sentFlag, what + ", signing in and out");

                // A restore of another project, its flag the other way, while the window is open.
                MirolaAudioProcessor other;
                // Changes a second processor, whose own edits are not among the fixture's counts.
                // The song title "Other" serves as the mark that the restore arrived.
                other.getStateTree()
                    .getChildWithName (stateIds::CreditGroup)
                    .setProperty (stateIds::song, "Other", nullptr);
                // The opposite of the starting value, so a round that began with false must end
                // with true. With equal values, a restore that ignored the flag would pass unseen.
                other.getStateTree().setProperty (stateIds::updatedSinceLastSend, ! sentFlag, nullptr);
                juce::MemoryBlock chunk;
                other.getStateInformation (chunk);
                fixture.processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
                brvn::widgetTests::pump (100);

                // Checked first, because a restore that did nothing would also tell the host
                // nothing.
                expectEquals (fixture.group (stateIds::CreditGroup)[stateIds::song].toString(), juce::String ("Other"));
                expectEquals (fixture.hostCalls + fixture.stateChanges, 0, what + ", a restore");
                expect (sendFlag() == ! sentFlag, what + ", the restored flag");
            }
        }
    }
};

// Constructing a juce::UnitTest adds it to JUCE's list of tests, so this object is what makes the
// runner find it.
static ChangeNoticesTest changeNoticesTest;
