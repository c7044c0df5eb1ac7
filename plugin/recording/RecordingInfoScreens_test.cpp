/*
 * Drives the samples screen and the two information screens through an open editor: the tests
 * type, choose and click, then check the stored properties and the current screen. Each block
 * makes its own fixture, but the steps within a block build on each other, since later checks rely
 * on values stored by earlier clicks. The last block closes and reopens the editor to check that
 * input survives and can still be cancelled.
 */
#include "SamplesComponent.h"
#include "RecordingInfo1Component.h"
#include "RecordingInfo3Component.h"
#include "credits/CreditSubtree.h"
#include "frame/testing/EditorTestFixture.h"

namespace
{
namespace ids = navigation::ids;
namespace stateIds = PluginStateIds;

/** The editor open on one of the recording flow's screens. */
struct RecordingScreens : brvn::pluginTests::EditorFixture
{
    RecordingScreens() { open(); }

    // A ValueTree is a handle to shared data, so properties set on the returned tree reach the
    // project itself.
    juce::ValueTree info() { return root().getChildWithName (stateIds::EditSongInfoGroup); }
    juce::String current() { return root()[stateIds::currentComponent].toString(); }

    template <typename Screen>
    Screen& show (const juce::String& id)
    {
        // The screen is fetched by its id and then brought up under the same id. The tests keep
        // the returned reference over several show calls, but fetch the screen again once the
        // editor has been closed.
        auto& screen = childAs<Screen> (id);
        screen.navigateToNextComponent (id);
        brvn::widgetTests::pump (60);
        return screen;
    }

    // The click helpers aim at fixed points and not at button objects, so they have to be changed
    // along with the buttons' layout.
    void clickNext (juce::Component& screen) { window.click (screen, { 344, 660 }); }
    void clickCancel (juce::Component& screen) { window.click (screen, { 89, 659 }); }
    void clickHome (juce::Component& screen) { window.click (screen, { 75, 40 }); }
};
} // namespace

class RecordingInfoScreensTest final : public juce::UnitTest
{
public:
    RecordingInfoScreensTest() : juce::UnitTest ("Plug-in samples and recording information screens", "corvina") {}

    void runTest() override
    {
        beginTest ("samples: nothing chosen writes nothing; Yes and No are stored as bools; Cancel routes by union");
        {
            RecordingScreens fixture;
            auto& samples = fixture.show<SamplesComponent> (ids::samples);
            expectEquals (samples.samplesBox.getText(), juce::String());
            expectEquals (samples.samplesBox.getTextWhenNothingSelected(), juce::String ("Select"));
            fixture.clickNext (samples);
            // Either form counts as unanswered: no property at all, or one that reads as an empty
            // text.
            expect (! fixture.info().hasProperty (stateIds::isUsingSamples)
                    || fixture.info()[stateIds::isUsingSamples].toString().isEmpty());
            expectEquals (fixture.current(), ids::recordingInfo1);

            fixture.show<SamplesComponent> (ids::samples);
            brvn::widgetTests::choose (samples.samplesBox, "No");
            brvn::widgetTests::pump();
            fixture.screenshot ("samples");
            fixture.clickHome (samples);
            // The type is checked as well as the value, because a stored text "No" would also
            // convert to false and pass the next check.
            expect (fixture.info()[stateIds::isUsingSamples].isBool());
            expect (! static_cast<bool> (fixture.info()[stateIds::isUsingSamples]));
            expectEquals (fixture.current(), ids::creditScreen);

            fixture.show<SamplesComponent> (ids::samples);
            brvn::widgetTests::choose (samples.samplesBox, "Yes");
            brvn::widgetTests::pump();
            fixture.clickNext (samples);
            expect (static_cast<bool> (fixture.info()[stateIds::isUsingSamples]));

            // Cancel drops the unsaved choice and goes back to the label, or to the sessions
            // when a credit is a union member.
            fixture.show<SamplesComponent> (ids::samples);
            brvn::widgetTests::choose (samples.samplesBox, "No");
            brvn::widgetTests::pump();
            fixture.clickCancel (samples);
            // The box is filled again from the true that the last Next stored.
            expectEquals (samples.samplesBox.getText(), juce::String ("Yes"));
            expectEquals (fixture.current(), ids::recordLabel);

            // One credit marked as a union member is enough to change where Cancel leads. The mark
            // is written without an undo manager, so the undo that belongs to Cancel can't remove
            // it.
            creditSubtree::addNewCredit (fixture.root()).setProperty (stateIds::isUnion, true, nullptr);
            fixture.show<SamplesComponent> (ids::samples);
            fixture.clickCancel (samples);
            expectEquals (fixture.current(), ids::session);
        }

        beginTest ("stored samples texts read by the bool rule");
        {
            // Each pair is a stored text and what the box should show for it. Case and outer
            // spaces don't count, and "2" reads as yes just as "yes" does, while "maybe" falls to
            // no. The empty text is neither and leaves the box without a choice.
            const std::pair<const char*, const char*> cases[] = {
                { "yes", "Yes" }, { " TRUE ", "Yes" }, { "2", "Yes" }, { "maybe", "No" }, { "0", "No" }, { "", "" },
            };

            for (auto [stored, shown] : cases)
            {
                // Made anew for each pair, so that no case sees the value or the selection of the
                // one before.
                RecordingScreens fixture;
                fixture.info().setProperty (stateIds::isUsingSamples, stored, nullptr);
                // Flipping the toggle is how the test gets the screens to read the project again.
                // The opposite of the current value is written because a ValueTree tells its
                // listeners only about a real change.
                fixture.info().getParent().setProperty (
                    stateIds::loadFromRINRefreshToggle,
                    ! static_cast<bool> (fixture.root()[stateIds::loadFromRINRefreshToggle]),
                    nullptr);
                brvn::widgetTests::pump();
                // The stored text is passed as the failure message, so a failing run names the
                // pair at fault.
                expectEquals (fixture.childAs<SamplesComponent> (ids::samples).samplesBox.getText(),
                              juce::String (shown),
                              stored);
            }
        }

        beginTest ("information 1 and 3: typed, chosen and stored; Cancel reloads; Next leads on");
        {
            RecordingScreens fixture;
            auto& first = fixture.show<RecordingInfo1Component> (ids::recordingInfo1);
            expectEquals (first.genreEditor.getTextToShowWhenEmpty(), juce::String ("Optional"));
            fixture.type (first.genreEditor, "Dream Pop");
            fixture.type (first.versionEditor, "Radio Edit");
            brvn::widgetTests::choose (first.dateEditor.getYearBox(), "2023");
            brvn::widgetTests::choose (first.dateEditor.getMonthBox(), "05");
            brvn::widgetTests::choose (first.dateEditor.getDayBox(), "07");
            brvn::widgetTests::pump();
            fixture.screenshot ("recording-info-1");
            fixture.clickNext (first);
            expectEquals (fixture.info()[stateIds::recordingGenre].toString(), juce::String ("Dream Pop"));
            expectEquals (fixture.info()[stateIds::recordingVersion].toString(), juce::String ("Radio Edit"));
            // Month and day keep their leading zeros, unlike the parts of a duration.
            expectEquals (fixture.info()[stateIds::dateOfRecording].toString(), juce::String ("2023-05-07"));
            expectEquals (fixture.current(), ids::recordingInfo3);

            // Fetched without show: the click on Next has already led here, and the test goes on
            // along the user's own path.
            auto& third = fixture.childAs<RecordingInfo3Component> (ids::recordingInfo3);
            fixture.type (third.keyEditor, "A minor");
            fixture.type (third.timeSignatureEditor, "7/8");
            fixture.type (third.tempoEditor, "128");
            brvn::widgetTests::choose (third.durationEditor.minuteBox, "4 min");
            brvn::widgetTests::choose (third.durationEditor.secondBox, "5 sec");
            brvn::widgetTests::pump();
            fixture.screenshot ("recording-info-3");
            fixture.clickNext (third);
            expectEquals (fixture.info()[stateIds::keySignature].toString(), juce::String ("A minor"));
            expectEquals (fixture.info()[stateIds::timeSignature].toString(), juce::String ("7/8"));
            expectEquals (fixture.info()[stateIds::tempo].toString(), juce::String ("128"));
            // The hour box was left alone, so its place stays empty before the first colon, and
            // minutes and seconds are stored without zeros in front.
            expectEquals (fixture.info()[stateIds::duration].toString(), juce::String (":4:5"));
            expectEquals (fixture.current(), ids::creditScreen);

            // Unsaved input goes with Cancel; the stored values come back.
            fixture.show<RecordingInfo3Component> (ids::recordingInfo3);
            fixture.type (third.tempoEditor, "90");
            fixture.clickCancel (third);
            expectEquals (third.tempoEditor.getText(), juce::String ("128"));
            expectEquals (fixture.current(), ids::recordingInfo1);
            // Cancel on the later screen has led back to this one, so it can be edited without
            // another show.
            fixture.type (first.genreEditor, "");
            fixture.clickCancel (first);
            expectEquals (first.genreEditor.getText(), juce::String ("Dream Pop"));
            expectEquals (fixture.current(), ids::samples);

            // Empty fields are stored as empty texts.
            fixture.show<RecordingInfo1Component> (ids::recordingInfo1);
            first.versionEditor.clear();
            fixture.clickHome (first);
            // toString gives an empty text for a missing property too, so hasProperty is what
            // proves that the cleared field was written and not skipped.
            expect (fixture.info().hasProperty (stateIds::recordingVersion));
            expectEquals (fixture.info()[stateIds::recordingVersion].toString(), juce::String());
        }

        beginTest ("closing the window stages the input; the reopened screens show it and Cancel drops it");
        {
            RecordingScreens fixture;
            // A pointer, because closing the editor destroys this screen and the variable has to
            // be set to its successor.
            auto* third = &fixture.show<RecordingInfo3Component> (ids::recordingInfo3);
            fixture.type (third->keyEditor, "D major");
            // No button is clicked: the write comes from the screen's destructor, which stages its
            // input.
            fixture.close();
            expectEquals (fixture.info()[stateIds::keySignature].toString(), juce::String ("D major"));

            fixture.open();
            third = &fixture.childAs<RecordingInfo3Component> (ids::recordingInfo3);
            expectEquals (third->keyEditor.getText(), juce::String ("D major"));
            fixture.clickCancel (*third);
            // No key was stored before the close, so undoing the staged write leaves the property
            // reading as empty.
            expectEquals (fixture.info()[stateIds::keySignature].toString(), juce::String());
            expectEquals (third->keyEditor.getText(), juce::String());
        }
    }
};

// A juce::UnitTest adds itself to the list of tests when it is constructed, so this object is what
// lets a runner find the class.
static RecordingInfoScreensTest recordingInfoScreensTest;
