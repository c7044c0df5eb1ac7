/*
 * Opens the plug-in's window on a chosen screen of a restored project, closes it and checks what
 * the project tree and the host were left with. The cases run on a RestoredProject, built from a
 * project tree, a screen id and the name of a credit; bridgeFixtures supplies the filled project.
 * The three tests cover a window nobody touches, a step cancelled after the window was closed and
 * reopened, and an edit that has to survive the close. Each edit is followed by a pump and then
 * the close, and the tree is read after another pump, so that pending callbacks have had their
 * turn.
 */
#include "bridge/BridgeTestFixtures.h"
#include "credits/CreditSubtree.h"
#include "credits/SongwriterComponent.h"
#include "credits/UnionComponent.h"
#include "credits/UnionInfoComponent.h"
#include "frame/testing/RestoredProjectFixture.h"
#include "recording/LyricsComponent.h"
#include "recording/RecordLabelComponent.h"
#include "recording/RecordingInfo3Component.h"
#include "recording/SamplesComponent.h"
#include "recording/SessionComponent.h"

namespace
{
namespace stateIds = PluginStateIds;
namespace screenIds = navigation::ids;

using brvn::pluginTests::RestoredProject;

/** The project as importing its RIN file leaves it. */
juce::ValueTree importedForm (const juce::ValueTree& project)
{
    // The project goes through the document text and not only through the Rin objects, so the
    // values come back in the form a reader of the file produces. The decoded document is then
    // laid over a default state, as a new project would be.
    const auto text = brvn::RinXmlEncoder::createDocumentText (rinBridge::convertValueTreeToRin (project), "song.rin");
    return rinBridge::convertRinToValueTree (brvn::RinXmlDecoder::decodeText (text).rin,
                                             pluginState::createDefaultState());
}
} // namespace

// The cases are tables of lambdas: one makes the edit on the screen, another reads the answer back
// from the tree. A new case needs an edit whose result differs from what makeFullProject holds,
// otherwise its check would pass without the edit having worked.
class ScreensOnCloseTest final : public juce::UnitTest
{
public:
    ScreensOnCloseTest() : juce::UnitTest ("Plug-in screens on closing the window", "corvina") {}

    void runTest() override
    {
        beginTest ("a restored project whose window opens and closes on any screen stays as it was stored");
        {
            // The project as the screens write it, the same project as an import leaves it (texts
            // such as "Yes", a label that is not on the list marked as registered) and a new one.
            // A RIN file gives its duration as "00:03:15", which the duration boxes show as 0:3:15.
            const auto full = bridgeFixtures::makeFullProject();
            // A juce::ValueTree is a handle on shared data, so a plain assignment would let the
            // changed duration show up in the "as written by the screens" project too. createCopy
            // separates them.
            auto timed = full.createCopy();
            timed.getChildWithName (stateIds::EditSongInfoGroup).setProperty (stateIds::duration, "0:3:15", nullptr);
            // Lyrics with the line breaks of another system (a restored "&#13;&#10;").
            auto crlf = full.createCopy();
            crlf.getChildWithName (stateIds::LyricsGroup).setProperty (stateIds::lyrics, "one\r\ntwo\r\n", nullptr);
            // The last member is the credit the fixture is asked to open. The new project has an
            // empty name here because the credits are only added by makeFullProject.
            const std::tuple<const char*, juce::ValueTree, juce::String> projects[] = {
                { "as written by the screens", full, "Ann Lee" },
                { "imported", importedForm (timed), "Ann Lee" },
                { "with CRLF lyrics", crlf, "Ann Lee" },
                { "new", pluginState::createDefaultState(), {} },
            };

            for (const auto& [form, project, creditName] : projects)
            {
                // The 22 screens run against all four projects, which makes 88 fixtures. The list
                // holds pointers to the id constants, which spares copying the strings.
                for (const auto* screen : { &screenIds::unionScreen,    &screenIds::recordLabel,
                                            &screenIds::session,        &screenIds::creditSession,
                                            &screenIds::samples,        &screenIds::recordingInfo1,
                                            &screenIds::creditScreen,   &screenIds::addCreditSearch,
                                            &screenIds::addCreditRoles, &screenIds::roleStudioDisplay,
                                            &screenIds::addStudioRoles, &screenIds::recordingStudio,
                                            &screenIds::unionInfo,      &screenIds::songwriter,
                                            &screenIds::exitCredit,     &screenIds::recordingInfo3,
                                            &screenIds::lyrics,         &screenIds::menu,
                                            &screenIds::exportSend,     &screenIds::login,
                                            &screenIds::deleteCredit,   &screenIds::notes })
                {
                    // The search step looks a stored address up again as it opens, which wants a
                    // sign-in; it is shown with the credit that has none.
                    const auto credit =
                        *screen == screenIds::addCreditSearch && creditName.isNotEmpty() ? "Bo Hart" : creditName;
                    // The fixture gets its own copy, since the same project tree serves the next
                    // screen as well. "Bo Hart" has an empty e-mail in makeFullProject, whereas
                    // "Ann Lee" has one stored.
                    RestoredProject fixture (project.createCopy(), *screen, credit);
                    const auto what = juce::String (form) + ", " + *screen;
                    // Without this check a project that opened on some other screen would pass the
                    // comparisons below and say nothing about the screen named in the message.
                    expectEquals (fixture.root()[stateIds::currentComponent].toString(), *screen, what);
                    // Only "as written by the screens" starts with an 'a', so its pictures are
                    // named "restored-" and the screen id, while the other forms put their own
                    // name in between, as in "restored-imported" and the id.
                    fixture.screenshot (juce::String ("restored-") + (form[0] == 'a' ? "" : form) + *screen);

                    fixture.close();
                    brvn::widgetTests::pump (50);
                    // Looking at a screen must not reach the host at all, so the count has to be
                    // exactly zero here, unlike in the edit test below.
                    expectEquals (fixture.hostCalls, 0, what);
                    // The flag is compared as text: a stored "0" and a bool false both read as
                    // "0", while a missing property reads as empty text and fails.
                    expectEquals (fixture.root()[stateIds::updatedSinceLastSend].toString(), juce::String ("0"), what);
                    // The strictest of the checks: the whole saved text is compared, so a property
                    // that a screen adds, drops or rewrites in another form while it opens or
                    // closes is found even if no answer changed its meaning.
                    expect (fixture.chunkText() == fixture.restored, what);
                }
            }
        }

        beginTest ("Cancel on a step brings back the answers the step started with, after one, two or three closes");
        {
            // Each edit differs from the restored answer; the window is closed and opened again
            // on the step as often as the case says (a VST 2 host's reopen is two editors).
            struct Case
            {
                const juce::String* screen;
                std::function<void (RestoredProject&)> edit;
                // Tells whether the edit has already been written to the tree although the step
                // has not been confirmed. That is what makes Cancel hard: it cannot simply discard
                // what is on the screen.
                std::function<bool (RestoredProject&)> isStaged;
                // Where Cancel is clicked, passed together with the screen's component. The lyrics
                // screen has its button at another place than the other three, so a change of
                // layout has to be followed here.
                juce::Point<int> cancel;
            };

            // The full project starts with isUnion true, the city "union:city" and isExplicit
            // true. So choosing "No" must give "0", typing must give "Austin", and one click on
            // the toggle must turn it to false.
            const Case cases[] = {
                { &screenIds::unionScreen,
                  [] (RestoredProject& f)
                  { brvn::widgetTests::choose (f.childAs<UnionComponent> (screenIds::unionScreen).unionBox, "No"); },
                  [] (RestoredProject& f) { return f.currentCredit()[stateIds::isUnion].toString() == "0"; },
                  { 89, 659 } },
                { &screenIds::unionInfo,
                  [] (RestoredProject& f)
                  { f.type (f.childAs<UnionInfoComponent> (screenIds::unionInfo).cityField, "Austin"); },
                  [] (RestoredProject& f) {
                      return f.currentCredit().getChildWithName (stateIds::UnionInfo)[stateIds::city].toString()
                             == "Austin";
                  },
                  { 89, 659 } },
                { &screenIds::recordingInfo3,
                  [] (RestoredProject& f)
                  { f.type (f.childAs<RecordingInfo3Component> (screenIds::recordingInfo3).tempoEditor, "96"); },
                  [] (RestoredProject& f) { return f.songInfo()[stateIds::tempo].toString() == "96"; },
                  { 89, 659 } },
                { &screenIds::lyrics,
                  [] (RestoredProject& f) { f.click (f.childAs<LyricsComponent> (screenIds::lyrics).explicitToggle); },
                  [] (RestoredProject& f)
                  { return ! static_cast<bool> (f.group (stateIds::LyricsGroup)[stateIds::isExplicit]); },
                  { 111, 663 } },
            };

            for (const auto& c : cases)
            {
                // Each number of closes gets a new fixture, 12 in all, so that a Cancel from the
                // previous round cannot have tidied up the state the next one starts from.
                for (int closes = 1; closes <= 3; ++closes)
                {
                    const auto what = *c.screen + ", closed " + juce::String (closes) + " times";
                    RestoredProject fixture (bridgeFixtures::makeFullProject(), *c.screen, "Ann Lee");
                    // The baseline is taken after the restore and before the edit. Taken any later
                    // it would include the staged answer, and the comparison at the end would
                    // demand the wrong thing.
                    const auto answers = pluginState::answersOf (fixture.root());
                    c.edit (fixture);
                    brvn::widgetTests::pump();

                    // Every round ends with the window open, which the click on Cancel after the
                    // loop needs. With closes at 3 the sequence is close, check, open, three times
                    // over.
                    for (int i = 0; i < closes; ++i)
                    {
                        fixture.close();
                        brvn::widgetTests::pump (50);
                        // Checked after every close, as a reopen could drop the staged edit or
                        // take it for the original answer. It also proves that there is something
                        // for Cancel to undo.
                        expect (c.isStaged (fixture), what + ": the edit is staged");
                        fixture.open();
                        brvn::widgetTests::pump (100);
                    }

                    fixture.window.click (fixture.child (*c.screen), c.cancel);
                    brvn::widgetTests::pump (50);
                    // Separates a click that missed the button from a Cancel that left the step
                    // but did not bring the answers back.
                    expect (*c.screen != fixture.root()[stateIds::currentComponent].toString(), what + ": Cancel left");
                    expect (pluginState::answersOf (fixture.root()) == answers, what);
                }
            }
        }

        beginTest ("an edit made on the screen of a restored project is kept at closing and marks it as modified");
        {
            struct Case
            {
                const juce::String* screen;
                std::function<void (RestoredProject&)> edit;
                std::function<bool (RestoredProject&)> isKept;
            };

            // All edits here are made on "Ann Lee" or on the project's song data, and each removes
            // or reverses something that makeFullProject filled in.
            const Case cases[] = {
                { &screenIds::recordLabel,
                  [] (RestoredProject& f)
                  { f.click (f.childAs<RecordLabelComponent> (screenIds::recordLabel).indieToggle); },
                  [] (RestoredProject& f)
                  {
                      // The type is checked as well as the value, because a missing property also
                      // converts to false. Choosing Indie has to clear the label's name, "Blue
                      // Harbour Records" before the click, and the mark for an unregistered label.
                      const auto info = f.songInfo();
                      return info[stateIds::isLabel].isBool() && ! static_cast<bool> (info[stateIds::isLabel])
                             && info[stateIds::recordLabelName].toString().isEmpty()
                             && info[stateIds::hasUnregisteredRecordLabel].toString().isEmpty();
                  } },
                { &screenIds::samples,
                  [] (RestoredProject& f)
                  { brvn::widgetTests::choose (f.childAs<SamplesComponent> (screenIds::samples).samplesBox, "No"); },
                  [] (RestoredProject& f)
                  {
                      // isBool is needed here for the same reason: an answer that was erased would
                      // convert to false and look like a "No".
                      const auto answer = f.songInfo()[stateIds::isUsingSamples];
                      return answer.isBool() && ! static_cast<bool> (answer);
                  } },
                { &screenIds::session,
                  [] (RestoredProject& f)
                  { f.click (f.childAs<SessionComponent> (screenIds::session).table.rows[0]->deleteButton); },
                  [] (RestoredProject& f)
                  { return f.songInfo().getChildWithName (stateIds::SessionComponent).getNumChildren() == 0; } },
                { &screenIds::lyrics,
                  [] (RestoredProject& f) { f.click (f.childAs<LyricsComponent> (screenIds::lyrics).explicitToggle); },
                  [] (RestoredProject& f)
                  {
                      const auto answer = f.group (stateIds::LyricsGroup)[stateIds::isExplicit];
                      return answer.isBool() && ! static_cast<bool> (answer);
                  } },
                { &screenIds::unionInfo,
                  [] (RestoredProject& f)
                  { f.type (f.childAs<UnionInfoComponent> (screenIds::unionInfo).cityField, "Austin"); },
                  [] (RestoredProject& f) {
                      return f.currentCredit().getChildWithName (stateIds::UnionInfo)[stateIds::city].toString()
                             == "Austin";
                  } },
                { &screenIds::songwriter,
                  [] (RestoredProject& f)
                  {
                      // getRow gives out a const row, but a click needs a component it may change,
                      // hence the const_cast.
                      auto& table = f.childAs<SongwriterComponent> (screenIds::songwriter).publisherTable;
                      f.window.click (const_cast<juce::ImageButton&> (table.getRow (0).deleteButton), { 34, 34 });
                  },
                  [] (RestoredProject& f)
                  {
                      // Ann starts with "North Star Music" and "Harbour Songs" in this order.
                      // Deleting row 0 must leave the second one, so the name is checked along
                      // with the count.
                      const auto entries = f.currentCredit().getChildWithName (stateIds::SongWriterComponent);
                      return entries.getNumChildren() == 1
                             && entries.getChild (0)[stateIds::publisherName].toString() == "Harbour Songs";
                  } },
            };

            for (const auto& c : cases)
            {
                RestoredProject fixture (bridgeFixtures::makeFullProject(), *c.screen, "Ann Lee");
                fixture.screenshot ("restored-" + *c.screen);
                c.edit (fixture);
                brvn::widgetTests::pump();
                fixture.close();
                brvn::widgetTests::pump (50);

                expect (c.isKept (fixture), *c.screen);
                // The calls to the host are expected in pairs: 2 or 4 pass, 0 or 3 fail. How many
                // pairs an edit causes is left open, since the screens differ in how many
                // properties they write.
                expect (fixture.hostCalls >= 2 && fixture.hostCalls % 2 == 0, *c.screen);
                // Converted to bool instead of compared as text, so that both true and a stored
                // "1" count as modified.
                expect (static_cast<bool> (fixture.root()[stateIds::updatedSinceLastSend]), *c.screen);
            }
        }
    }
};

// Constructing a juce::UnitTest adds it to JUCE's list of tests, so this object is what makes the
// runner find the class.
static ScreensOnCloseTest screensOnCloseTest;
