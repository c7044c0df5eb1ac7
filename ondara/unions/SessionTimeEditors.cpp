/*
 * Builds the rows that edit a form's session blocks, each with a time range and a set of ticked
 * tracks. A row writes straight into its block: the time chooser through its SessionTimeInfo, the
 * tick boxes through a juce::Value bound to the block's ids. Add and remove clicks only go out
 * through callbacks; rows appear and disappear when the list's tree reports the change. Removal is
 * by index, so rows must stand in the same order as the list's children. Whenever rows or tracks
 * change, the container lays itself out and tells its owner.
 */
#include "SessionTimeEditors.h"

namespace
{
const juce::StringArray& periodStrings()
{
    static const juce::StringArray periods { "am", "pm" };
    return periods;
}

const juce::StringArray& hourStrings()
{
    // "12" leads because each half of the day begins with it, which puts the joined times in clock
    // order.
    static const juce::StringArray hours { "12", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11" };
    return hours;
}

const juce::StringArray& minuteStrings()
{
    static const juce::StringArray minutes { ":00", ":15", ":30", ":45" };
    return minutes;
}

// Ids 1 and 2 are the fixed time ranges, and 0 is what a JUCE combo box reports for no selection.
constexpr int presetOther = 3;

// Both union forms name their list of blocks so.
const juce::Identifier sessionTimeListType { "SESSION_TIME_LIST" };
} // namespace

//==============================================================================
SessionTrackSelector::SessionTrackSelector() : brvn::ViewportChild ("SessionTrackSelector")
{
    titleLabel.setJustificationType (juce::Justification::topLeft);
    addAndMakeVisible (titleLabel);
    value.addListener (&synchroniser);
    setLookAndFeel (&theme);
}

SessionTrackSelector::~SessionTrackSelector()
{
    value.removeListener (&synchroniser);
    // The theme is the last member and so the first destroyed. The toggles must be gone and the
    // look and feel unset while it still exists.
    trackToggles.clear();
    setLookAndFeel (nullptr);
}

void SessionTrackSelector::setTracksToDisplay (const juce::Array<SessionTrack>& tracks)
{
    // Deletes the old boxes, so this must not run from inside one of their clicks.
    trackToggles.clear();

    for (const auto& track : tracks)
    {
        auto* toggle = trackToggles.add (new juce::ToggleButton (track.text));
        // The ID carries the track's reference, which updateValue writes and the synchroniser
        // looks up.
        toggle->setComponentID (juce::String (track.reference));
        toggle->onClick = [this] { updateValue(); };
        // Silent, as a notification would run updateValue while the list is half built. The single
        // call at the end replaces whatever ids the block held; with no tracks that is an empty
        // string.
        toggle->setToggleState (true, juce::dontSendNotification);
        addAndMakeVisible (toggle);
    }

    resized();
    updateValue();
}

void SessionTrackSelector::updateValue()
{
    // Ids come out in the order of the boxes: with 0 and 2 ticked out of three, the text is "0,2".
    juce::StringArray ticked;

    for (auto* toggle : trackToggles)
        if (toggle->getToggleState())
            ticked.add (toggle->getComponentID());

    const auto text = ticked.joinIntoString (",");

    // An unset property reads as an empty string, so a selector without tracks does not write to
    // it.
    if (text != value.toString())
        value = text;
}

void SessionTrackSelector::Synchroniser::valueChanged (juce::Value& changed)
{
    juce::StringArray tokens;
    // An empty value gives no tokens, and a token that matches no box is ignored.
    tokens.addTokens (changed.toString(), ",", "\"");

    for (const auto& token : tokens)
    {
        for (auto* toggle : selector->trackToggles)
        {
            if (toggle->getComponentID() == token)
            {
                // Silent, so that ticking a box from the value does not write the value back.
                toggle->setToggleState (true, juce::dontSendNotification);
                break;
            }
        }
    }
}

void SessionTrackSelector::Theme::drawToggleButton (juce::Graphics& g,
                                                    juce::ToggleButton& button,
                                                    bool isHighlighted,
                                                    bool isDown)
{
    auto font = brvn::fonts::montserratRegular();
    font.setHeight (16.0f);
    drawToggleButtonInFont (g, button, font, isHighlighted, isDown);
}

void SessionTrackSelector::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::grey);
    g.drawRect (juce::Rectangle<int> (labelWidth, 0, juce::jmax (0, getWidth() - labelWidth), getHeight()), 1);
}

void SessionTrackSelector::resized()
{
    const auto w = getWidth();
    const auto left = juce::jmin (labelWidth, w);
    titleLabel.setBounds (0, 2, left, juce::jmax (0, getHeight() - 2));

    // Starts one pixel down, inside the frame that paint draws.
    auto y = 1;

    for (auto* toggle : trackToggles)
    {
        toggle->setBounds (left + 1, y, juce::jmax (0, w - left - 2), rowHeight);
        y += rowHeight;
    }
}

// The 2 is the frame's top and bottom line: three tracks need 77, none need 2.
int SessionTrackSelector::getDesiredHeight() { return rowHeight * trackToggles.size() + 2; }

//==============================================================================
TimeRangeEditor::CustomEditor::CustomEditor()
    : closeButton (brvn::iconData::XDark_svg, brvn::iconData::XDarkOver_svg, brvn::iconData::XDarkDown_svg)
{
    startTimeBox.setName ("Start Time");
    endTimeBox.setName ("End Time");
    addAndMakeVisible (startTimeBox);
    addAndMakeVisible (endTimeBox);
    addAndMakeVisible (closeButton);
}

TimeRangeEditor::CustomEditor::~CustomEditor() = default;

juce::StringArray TimeRangeEditor::CustomEditor::getCustomTimeRangeValues()
{
    juce::StringArray values;

    // The period changes slowest and the minutes fastest, so an entry's index is 48 for pm plus 4
    // per hour plus the quarter: "1:15am" is at 5, "12:00pm" at 48.
    for (const auto& period : periodStrings())
        for (const auto& hour : hourStrings())
            for (const auto& minute : minuteStrings())
                values.add (hour + minute + period);

    return values;
}

void TimeRangeEditor::CustomEditor::resized()
{
    auto area = getLocalBounds();
    startTimeBox.setBounds (area.removeFromLeft (juce::jmin (150, area.getWidth())));
    area.removeFromLeft (juce::jmin (10, area.getWidth()));
    endTimeBox.setBounds (area.removeFromLeft (juce::jmin (150, area.getWidth())));
    area.removeFromLeft (juce::jmin (25, area.getWidth()));
    closeButton.setBounds (area.removeFromLeft (juce::jmin (getHeight(), area.getWidth())));
}

TimeRangeEditor::TimeRangeEditor (const SessionTimeInfo& block, bool removable)
    : brvn::DynamicField ("Start/End Time", removable, 225, false), sessionTime (block)
{
    presetBox.highlightColour = juce::Colours::red;
    presetBox.lineThickness = 1;
    // The item texts are data as well as captions: presetChosen splits them at the "-", so a
    // preset must read start-end.
    presetBox.addItem ("10:00am-1:00pm", 1);
    presetBox.addItem ("2:00pm-5:00pm", 2);
    presetBox.addItem ("Other", presetOther);
    presetBox.onChange = [this] { presetChosen(); };
    addAndMakeVisible (presetBox);
}

TimeRangeEditor::~TimeRangeEditor() = default;

void TimeRangeEditor::presetChosen()
{
    const auto id = presetBox.getSelectedId();

    if (id == 1 || id == 2)
    {
        juce::StringArray halves;
        // "2:00pm-5:00pm" gives "2:00pm" as the start and "5:00pm" as the end.
        halves.addTokens (presetBox.getText(), "-", "\"");
        sessionTime.start_time = halves[0];
        sessionTime.end_time = halves[1];
    }
    else if (id == presetOther)
    {
        sessionTime.start_time = juce::String();
        sessionTime.end_time = juce::String();
        // Clearing the selection lets "Other" count as a change when it is picked again. It is
        // silent because a notification would re-enter here with id 0 and hide the custom editor.
        presetBox.setSelectedId (0, juce::dontSendNotification);

        if (customEditor == nullptr)
            createCustomTimeRangeEditor();

        presetBox.setVisible (false);
        customEditor->setVisible (true);

        if (onCustomEditorShown)
            onCustomEditorShown();

        // The row's layout may leave this component's size as it was, and then setBounds does not
        // call resized; the newly shown editor still needs its bounds.
        resized();
        return;
    }

    // Reached for both fixed ranges and for an empty selection.
    presetBox.setVisible (true);

    if (customEditor != nullptr)
        customEditor->setVisible (false);

    if (onPresetsShown)
        onPresetsShown();

    resized();
}

// Called once, on the first "Other"; the editor is then kept and only shown or hidden.
void TimeRangeEditor::createCustomTimeRangeEditor()
{
    customEditor = std::make_unique<brvn::Highlightable<CustomEditor>>();
    customEditor->highlightColour = juce::Colours::red;
    customEditor->lineThickness = 1;

    const auto values = CustomEditor::getCustomTimeRangeValues();
    customEditor->startTimeBox.addItemList (values, 1);
    customEditor->endTimeBox.addItemList (values, 1);
    addChildComponent (*customEditor);
    // Takes over a highlight that was set before this editor existed.
    customEditor->setHighlighted (presetBox.isHighlighted());

    customEditor->closeButton.onClick = [this] { closeCustomEditor(); };
    customEditor->startTimeBox.onChange = [this]
    {
        auto& box = customEditor->startTimeBox;
        // No selection (id 0) stores an empty time, which is how closing the editor clears the
        // block.
        sessionTime.start_time = box.getSelectedId() != 0 ? box.getText() : juce::String();
    };
    customEditor->endTimeBox.onChange = [this]
    {
        auto& box = customEditor->endTimeBox;
        sessionTime.end_time = box.getSelectedId() != 0 ? box.getText() : juce::String();
    };
}

void TimeRangeEditor::closeCustomEditor()
{
    // The boxes report asynchronously, so the stored times are emptied after this method has
    // returned.
    customEditor->startTimeBox.setSelectedId (0, juce::sendNotificationAsync);
    customEditor->endTimeBox.setSelectedId (0, juce::sendNotificationAsync);
    presetBox.setVisible (true);
    // Hidden, not deleted: this runs inside the close button's own click, and the pending changes
    // still use the boxes.
    customEditor->setVisible (false);

    if (onPresetsShown)
        onPresetsShown();

    resized();
}

void TimeRangeEditor::setHighlighted (bool shouldHighlight)
{
    presetBox.setHighlighted (shouldHighlight);

    if (customEditor != nullptr)
        customEditor->setHighlighted (shouldHighlight);
}

void TimeRangeEditor::setSubcomponentBounds (juce::Rectangle<int>& area)
{
    // Places the visible chooser only, so each swap has to be followed by a layout.
    if (isCustomEditorShown())
        customEditor->setBounds (area);
    else
        presetBox.setBounds (area);
}

//==============================================================================
SessionTimeEditor::SessionTimeEditor (const SessionTimeInfo& block, bool removable)
    : brvn::ViewportChild ("SessionTimeEditor"), timeRangeEditor (block, removable)
{
    addAndMakeVisible (timeRangeEditor);
    addAndMakeVisible (trackSelector);

    // The chooser's width depends on which editor is shown, so both swaps lay the row out again.
    timeRangeEditor.onCustomEditorShown = [this] { resized(); };
    timeRangeEditor.onPresetsShown = [this] { resized(); };
    timeRangeEditor.onAddClicked = [this]
    {
        if (auto callback = onAddRequested)
            callback();
    };

    // The owner may delete this row from inside the call: nothing here is touched after it.
    timeRangeEditor.onRemoveClicked = [this]
    {
        if (auto callback = onRemoveRequested)
        {
            // The callback takes a reference, and the member it would refer to can go with the
            // row; the local copy outlives the call.
            const auto removed = timeRangeEditor.sessionTime;
            callback (removed);
        }
    };
}

SessionTimeEditor::~SessionTimeEditor() = default;

void SessionTimeEditor::setSessionTracks (const juce::Array<SessionTrack>& tracks)
{
    trackSelector.setTracksToDisplay (tracks);
    resized();
}

int SessionTimeEditor::getDesiredHeight() { return trackSelector.getDesiredHeight(); }

void SessionTimeEditor::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto customShown = timeRangeEditor.isCustomEditorShown();

    // The label, the two boxes, their gaps and the square close button.
    auto chooserWidth = customShown ? 560 + timeRangeEditor.customEditor->getHeight() : (w - 50) / 2;
    // A row 1000 wide showing presets gives the chooser (1000 - 50) / 2 = 475. The custom width of
    // 560 is 225 + 150 + 10 + 150 + 25. The limit catches narrow rows: 40 wide would give -5,
    // which becomes 0.
    chooserWidth = juce::jlimit (0, juce::jmax (0, w), chooserWidth);

    timeRangeEditor.setBounds (0, 0, chooserWidth, juce::jmin (h, 25));
    const auto rest = w - chooserWidth;

    if (customShown)
    {
        // The tracks need more than 450 beside the custom editor; otherwise they are hidden and
        // keep their old bounds.
        trackSelector.setVisible (rest > 450);

        if (rest <= 450)
            return;
    }
    else
    {
        // Undoes the hiding from a time when the custom editor was shown.
        trackSelector.setVisible (true);
    }

    const auto gap = juce::jmin (25, rest);
    trackSelector.setBounds (chooserWidth + gap, 0, juce::jmax (0, rest - gap), h);
}

//==============================================================================
SessionTimeEditorContainer::SessionTimeEditorContainer() : SessionEditorComponentBase ("SessionTimeEditorContainer") {}

SessionTimeEditorContainer::~SessionTimeEditorContainer() = default;

void SessionTimeEditorContainer::addNewTimeEditor (const SessionTimeInfo& block)
{
    // The first row cannot be removed, so it carries the add button; later rows can be.
    auto* row = new SessionTimeEditor (block, ! timeEditors.isEmpty());
    auto node = block.tree;
    // Must come before setSessionTracks, which writes the ticked ids: in the other order they
    // would go into a Value not yet tied to the block. The null undo manager keeps these writes
    // out of any undo history.
    row->trackSelector.value.referTo (node.getPropertyAsValue (SessionTimeInfoIds::recording_ids, nullptr));
    row->setSessionTracks (sessionTracks);

    row->onAddRequested = [this]
    {
        // The container's callback is looked up at the time of the click, so it can be set after
        // the rows exist.
        if (auto callback = onAddSessionTime)
            callback();
    };
    row->onRemoveRequested = [this] (const SessionTimeInfo& removed)
    {
        if (auto callback = onRemoveSessionTime)
            callback (removed);
    };

    timeEditors.add (row);
    addAndMakeVisible (row);
    layOutAndTell();
}

void SessionTimeEditorContainer::setSessionTracks (const juce::Array<SessionTrack>& tracks)
{
    // Lets a caller pass the section's own array to apply its tracks again.
    if (&tracks != &sessionTracks)
        sessionTracks = tracks;

    for (auto* row : timeEditors)
        row->setSessionTracks (sessionTracks);

    layOutAndTell();
}

bool SessionTimeEditorContainer::detectEmptyRequiredFields (bool keepHighlights)
{
    auto anyEmpty = false;

    // Visits every row even after finding an empty one, since each row's highlight has to be
    // updated.
    for (auto* row : timeEditors)
    {
        auto& chooser = row->timeRangeEditor;

        if (chooser.sessionTime.getTimeRangeString().isNotEmpty())
        {
            chooser.setHighlighted (false);
        }
        else
        {
            anyEmpty = true;

            if (! keepHighlights)
                chooser.setHighlighted (true);
        }
    }

    return anyEmpty;
}

int SessionTimeEditorContainer::getDesiredHeight()
{
    if (timeEditors.isEmpty())
        return 50;

    // 50 is the inner margin of 25 above and below, and 15 separates neighbours. One row of three
    // tracks gives 50 + 77 = 127, two give 219; a row without tracks counts as 25, giving 75.
    auto height = 50 + 15 * (timeEditors.size() - 1);

    for (auto* row : timeEditors)
        height += juce::jmax (25, row->getDesiredHeight());

    return height;
}

void SessionTimeEditorContainer::resized()
{
    auto area = getInnerArea();

    for (auto* row : timeEditors)
    {
        // The row height must follow the same rule as in getDesiredHeight, or the rows will not
        // fit the section.
        row->setBounds (area.removeFromTop (juce::jmax (25, row->getDesiredHeight())));
        area.removeFromTop (juce::jmin (15, area.getHeight()));
    }
}

void SessionTimeEditorContainer::layOutAndTell()
{
    // Called directly because a new set of rows needs placing even if the section's own size stays
    // the same.
    resized();

    if (auto callback = onLayoutChanged)
        callback();
}

void SessionTimeEditorContainer::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    // A tree listener also hears of children added deeper down, so other parents are filtered out.
    // The null undo manager is passed on to the block's wrapper.
    if (parent.hasType (sessionTimeListType))
        addNewTimeEditor (SessionTimeInfo (child, nullptr));
}

void SessionTimeEditorContainer::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int index)
{
    if (! parent.hasType (sessionTimeListType) || ! juce::isPositiveAndBelow (index, timeEditors.size()))
        return;

    // Deletes the row, possibly while its own remove click is still running; the row's
    // onRemoveClicked is written for that.
    timeEditors.remove (index);
    layOutAndTell();
}
