/*
 * Works the session-time section inside a complete SAG form page and checks both the widgets and
 * the form's data behind them. Each test makes a fresh state and then a page on it, so the state
 * outlives the page. Triggered clicks are delivered through the message loop, which is why pump()
 * stands between a click and the check of its effect.
 */
#include "SagSessionEditor.h"

#include <brvn_gui/testing/brvn_WidgetTestSupport.h>

namespace
{
using namespace brvn::widgetTests;

// References count from 0 while the captions count from 1, so a mix-up of the two would show in
// the ids.
juce::Array<SessionTrack> threeTracks()
{
    juce::Array<SessionTrack> tracks;
    tracks.add ({ 0, "1 - One" });
    tracks.add ({ 1, "2 - Two" });
    tracks.add ({ 2, "3 - Three" });
    return tracks;
}

juce::String idsOf (const SagFormGeneratorState& state, int block)
{
    // Reads the form's tree, not the tick boxes. A block index out of range also gives an empty
    // string, because getChild then returns an invalid tree.
    return state.sessionTimeList.tree.getChild (block)[SessionTimeInfoIds::recording_ids].toString();
}
} // namespace

class SessionTimeEditorsTest final : public juce::UnitTest
{
public:
    SessionTimeEditorsTest() : juce::UnitTest ("Union form session-time editors", "union_forms") {}

    void runTest() override
    {
        beginTest ("a new form: one row with the add button, no preset, an empty track frame; 75 high");
        {
            SagFormGeneratorState state;
            SagSessionEditorContainer page (state);
            auto& section = page.sessionTimeEditor;
            // A new form state already holds one block, and the page makes a row for it.
            expectEquals (section.timeEditors.size(), 1);
            auto* row = section.timeEditors[0];
            expect (row->timeRangeEditor.activeButton == row->timeRangeEditor.addButton.get());
            expectEquals (row->timeRangeEditor.presetBox.getSelectedId(), 0);
            expectEquals (itemTexts (row->timeRangeEditor.presetBox).joinIntoString ("|"),
                          juce::String ("10:00am-1:00pm|2:00pm-5:00pm|Other"));
            // The margins of 25 + 25 plus one row at its minimum of 25, since a selector without
            // tracks asks for just 2.
            expectEquals (section.getDesiredHeight(), 75);
            expectEquals (page.getDesiredHeight(), 230 + 155 + 75 + 75 + 75 + 175);
            // The order matters: the first call must leave the highlight off, and the second then
            // sets it. The && makes sure the highlight is read after the call.
            expect (section.detectEmptyRequiredFields (true) && ! row->timeRangeEditor.presetBox.isHighlighted());
            expect (section.detectEmptyRequiredFields (false) && row->timeRangeEditor.presetBox.isHighlighted());
        }

        beginTest ("tracks: all ticked and written; unticking rewrites the ids; a new load ticks every track again");
        {
            SagFormGeneratorState state;
            SagSessionEditorContainer page (state);
            auto& section = page.sessionTimeEditor;
            section.setSessionTracks (threeTracks());
            auto* row = section.timeEditors[0];
            expectEquals (row->trackSelector.trackToggles.size(), 3);
            expectEquals (row->trackSelector.trackToggles[2]->getButtonText(), juce::String ("3 - Three"));
            expectEquals (idsOf (state, 0), juce::String ("0,1,2"));
            // Three boxes of 25 plus the two frame lines.
            expectEquals (row->getDesiredHeight(), 77);

            row->trackSelector.trackToggles[1]->triggerClick();
            pump();
            expectEquals (idsOf (state, 0), juce::String ("0,2"));

            // Boxes 0 and 2 are still ticked here. The clicks are queued, so no state changes
            // during the loop.
            for (auto* toggle : row->trackSelector.trackToggles)
                if (toggle->getToggleState())
                    toggle->triggerClick();

            pump();
            expectEquals (idsOf (state, 0), juce::String());

            // The same tracks again: the boxes are rebuilt ticked, although the block had no ids
            // left.
            section.setSessionTracks (threeTracks());
            expectEquals (idsOf (state, 0), juce::String ("0,1,2"));
        }

        beginTest ("presets and \"Other\": times written, 96 quarter hours, the close button empties both");
        {
            SagFormGeneratorState state;
            SagSessionEditorContainer page (state);
            page.setSize (1200, 900);
            auto* row = page.sessionTimeEditor.timeEditors[0];
            auto& chooser = row->timeRangeEditor;
            // A separate wrapper around the form's block, so the checks below prove that the times
            // reach the form and not just the chooser's own member.
            const auto block = state.sessionTimeList.getObjects().getReference (0);

            choose (chooser.presetBox, "2:00pm-5:00pm");
            expectEquals (block.getTimeRangeString(), juce::String ("2:00pm-5:00pm"));

            // Set before the custom editor exists, to check that creating the editor carries the
            // highlight over.
            chooser.presetBox.setHighlighted (true);
            choose (chooser.presetBox, "Other");
            expect (block.start_time.get().isEmpty() && block.end_time.get().isEmpty());
            expect (chooser.isCustomEditorShown() && ! chooser.presetBox.isVisible());
            expect (chooser.customEditor->isHighlighted());
            auto& custom = *chooser.customEditor;
            const auto values = itemTexts (custom.startTimeBox);
            expectEquals (values.size(), 96);
            expectEquals (values[0], juce::String ("12:00am"));
            expectEquals (values[4], juce::String ("1:00am"));
            // Four entries an hour put noon at 12 * 4 = 48 and the last quarter hour at 95.
            expectEquals (values[48], juce::String ("12:00pm"));
            expectEquals (values[95], juce::String ("11:45pm"));

            choose (custom.startTimeBox, "11:45pm");
            choose (custom.endTimeBox, "12:00am");
            // The end may lie earlier in the list than the start, as in a session that runs to
            // midnight.
            expectEquals (block.getTimeRangeString(), juce::String ("11:45pm-12:00am"));
            // Both times are filled, so even the call that keeps highlights clears them on both
            // choosers.
            expect (! page.sessionTimeEditor.detectEmptyRequiredFields (true));
            expect (! custom.isHighlighted() && ! chooser.presetBox.isHighlighted());

            custom.closeButton.triggerClick();
            // The click has to arrive first, and then the asynchronous changes of the two boxes
            // that empty the times.
            pump (60);
            expect (block.start_time.get().isEmpty() && block.end_time.get().isEmpty());
            expect (chooser.presetBox.isVisible() && chooser.presetBox.getSelectedId() == 0 && ! custom.isVisible());
        }

        beginTest ("adding and removing blocks: rows follow the list, the section grows by the row and 15");
        {
            SagFormGeneratorState state;
            SagSessionEditorContainer page (state);
            auto& section = page.sessionTimeEditor;
            section.setSessionTracks (threeTracks());
            auto layouts = 0;
            page.onLayoutChanged = [&] { ++layouts; };
            // 50 for the margins plus one row of 77, so 127.
            const auto before = section.getDesiredHeight();

            for (int i = 0; i < 3; ++i)
                section.timeEditors[0]->timeRangeEditor.addButton->triggerClick();

            pump();
            expectEquals (state.sessionTimeList.size(), 4);
            expectEquals (section.timeEditors.size(), 4);
            // Each new row adds its 77 and a gap of 15: 127 + 3 * 92 = 403.
            expectEquals (section.getDesiredHeight(), before + 3 * (77 + 15));
            // A lower bound, so extra layout notices do not fail the test.
            expect (layouts >= 3);
            expect (section.timeEditors[3]->timeRangeEditor.activeButton
                    == section.timeEditors[3]->timeRangeEditor.removeButton.get());
            // New rows take their tracks from the section's stored list, without another
            // setSessionTracks call.
            expectEquals (idsOf (state, 3), juce::String ("0,1,2"));

            // These handles keep both nodes alive, so the removed one can still be searched for
            // afterwards.
            const auto third = state.sessionTimeList.tree.getChild (2);
            const auto fourth = state.sessionTimeList.tree.getChild (3);
            section.timeEditors[2]->timeRangeEditor.removeButton->triggerClick();
            pump();
            expectEquals (state.sessionTimeList.size(), 3);
            expect (state.sessionTimeList.tree.indexOf (third) < 0);
            // The fourth block's row has moved up to index 2, in step with the list.
            expect (section.timeEditors[2]->timeRangeEditor.sessionTime.tree == fourth);

            // A notice for a row the section does not have changes nothing.
            auto list = state.sessionTimeList.tree;
            auto stray = juce::ValueTree ("SESSION_TIME_INFO");
            // Three rows remain, so valid indices are 0 to 2.
            section.valueTreeChildRemoved (list, stray, 7);
            expectEquals (section.timeEditors.size(), 3);
        }

        beginTest ("with the custom editor shown, a narrow row hides its tracks");
        {
            SagFormGeneratorState state;
            SagSessionEditorContainer page (state);
            auto* row = page.sessionTimeEditor.timeEditors[0];
            row->setSessionTracks (threeTracks());
            row->setSize (1000, 77);
            // (1000 - 50) / 2 = 475, and the tracks follow after a gap of 25.
            expectEquals (row->timeRangeEditor.getWidth(), 475);
            expectEquals (row->trackSelector.getX(), 500);
            choose (row->timeRangeEditor.presetBox, "Other");
            // The custom chooser takes at least 560, leaving at most 440 of the 1000, which is not
            // above the 450 the tracks need.
            expect (! row->trackSelector.isVisible());
            // The wider row leaves more than 450 again, so the tracks must come back while the
            // custom editor stays shown.
            row->setSize (1200, 77);
            expect (row->trackSelector.isVisible());
        }
    }
};

// Constructing the object adds it to JUCE's list of unit tests.
static SessionTimeEditorsTest sessionTimeEditorsTest;
