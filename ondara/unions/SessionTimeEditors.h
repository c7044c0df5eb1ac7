#pragma once

#include "SessionEditorComponentBase.h"
#include "SessionTimeInfo.h"

/** A recording as the session-time rows offer it: its reference in the form and its caption
    ("track - title"). Each union form turns its own recording rows into these. */
struct SessionTrack
{
    int reference = 0;
    juce::String text;
};

/** The tracks of one session block, one tick box per loaded recording, bound to the block's
    comma-separated recording_ids. */
class SessionTrackSelector : public brvn::ViewportChild
{
public:
    SessionTrackSelector();
    ~SessionTrackSelector() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override;

    /** New boxes for the tracks, all ticked, then the value rewritten from them. */
    void setTracksToDisplay (const juce::Array<SessionTrack>& tracks);

    /** Writes the ticked references, joined by ",", when they differ from the value. */
    void updateValue();

    /** Ticks the boxes the value names; never unticks one. */
    class Synchroniser : public juce::Value::Listener
    {
    public:
        explicit Synchroniser (SessionTrackSelector& owner) : selector (&owner) {}
        void valueChanged (juce::Value& value) override;

    private:
        SessionTrackSelector* selector;
    };

    /** Tick boxes with their captions in Montserrat Regular 16. */
    class Theme : public brvn::LightTheme
    {
    public:
        void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isHighlighted, bool isDown) override;
    };

    juce::OwnedArray<juce::ToggleButton> trackToggles;
    int rowHeight = 25;
    brvn::Label titleLabel { "Session Tracks:", false, false };
    int labelWidth = 225;
    juce::Value value;
    Synchroniser synchroniser { *this };
    Theme theme;
};

/** The start and end of one block: two presets or "Other", which swaps in a free choice of
    start and end at every quarter hour. */
class TimeRangeEditor : public brvn::DynamicField
{
public:
    class CustomEditor : public juce::Component
    {
    public:
        CustomEditor();
        ~CustomEditor() override;

        void resized() override;

        /** Every quarter hour of a day from midnight: 12:00am, 12:15am ... 11:45pm. */
        static juce::StringArray getCustomTimeRangeValues();

        brvn::ComboBox startTimeBox { "Start Time" }, endTimeBox { "End Time" };
        brvn::SvgButton closeButton;
    };

    TimeRangeEditor (const SessionTimeInfo& block, bool removable);
    ~TimeRangeEditor() override;

    void setSubcomponentBounds (juce::Rectangle<int>& area) override;

    bool isCustomEditorShown() const { return customEditor != nullptr && customEditor->isVisible(); }

    /** Highlights the shown chooser (and the other one, for when it is shown). */
    void setHighlighted (bool shouldHighlight);

    std::function<void()> onCustomEditorShown, onPresetsShown;

    SessionTimeInfo sessionTime;
    brvn::Highlightable<brvn::ComboBox> presetBox;
    std::unique_ptr<brvn::Highlightable<CustomEditor>> customEditor;

private:
    void presetChosen();
    void createCustomTimeRangeEditor();
    void closeCustomEditor();
};

/** One session block: its time range on the left, its tracks on the right. */
class SessionTimeEditor : public brvn::ViewportChild
{
public:
    SessionTimeEditor (const SessionTimeInfo& block, bool removable);
    ~SessionTimeEditor() override;

    void resized() override;
    int getDesiredHeight() override;

    void setSessionTracks (const juce::Array<SessionTrack>& tracks);

    std::function<void()> onAddRequested;
    std::function<void (const SessionTimeInfo&)> onRemoveRequested;

    TimeRangeEditor timeRangeEditor;
    SessionTrackSelector trackSelector;
};

/** The session-time section: one row per block of the form's SESSION_TIME_LIST, which it
    follows as a listener (its owner registers it). Adding and removing blocks is left to the
    owner through the callbacks. */
class SessionTimeEditorContainer : public SessionEditorComponentBase, public juce::ValueTree::Listener
{
public:
    SessionTimeEditorContainer();
    ~SessionTimeEditorContainer() override;

    void addNewTimeEditor (const SessionTimeInfo& block);
    void setSessionTracks (const juce::Array<SessionTrack>& tracks);

    /** True when a block lacks its start or its end. */
    bool detectEmptyRequiredFields (bool keepHighlights) override;

    void resized() override;
    int getDesiredHeight() override;

    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    std::function<void()> onLayoutChanged;
    std::function<void()> onAddSessionTime;
    std::function<void (const SessionTimeInfo&)> onRemoveSessionTime;

    juce::OwnedArray<SessionTimeEditor> timeEditors;
    juce::Array<SessionTrack> sessionTracks;

private:
    void layOutAndTell();
};

using SagSessionTimeEditorContainer = SessionTimeEditorContainer;
using SagSessionTimeEditor = SessionTimeEditor;
using SagTimeRangeEditor = TimeRangeEditor;
using SagSessionTrackSelector = SessionTrackSelector;
