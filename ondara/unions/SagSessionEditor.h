#pragma once

#include "LastNumberEditor.h"
#include "SagFormGeneratorState.h"
#include "SessionTimeEditors.h"

using LabeledCombo = brvn::Labeled<brvn::Highlightable<brvn::ComboBox>, brvn::Label, juce::Component>;
using LabeledEditor = brvn::Labeled<brvn::MirolaTextEditor, brvn::Label, juce::Component>;

/** What the session sections of both union forms share. */
namespace sessionSections
{
/** The text a combo shows while nothing is chosen; repaints only when it changes. */
void setNoSelectionText (juce::ComboBox& box, const juce::String& text);

/** The next row of 25 from the top of the area, with the 15 below it taken off too. */
juce::Rectangle<int> nextRow (juce::Rectangle<int>& area);

/** The studio section's heading and help text at the top of the area. */
void paintStudioHeading (juce::Graphics& g, juce::Rectangle<int> area);

/** The producers' names as the box's items from id 1 (the box keeps its bound name when it
    is among them), with the matching text for no selection. */
void showProducers (brvn::ComboBox& box, const juce::Array<brvn::Participant>& producers);
} // namespace sessionSections

/** A combo shows no item when nothing is chosen or its bound text names none of its items. */
bool showsNoItem (const juce::ComboBox& box);

class SagSessionStudioEditor : public SessionEditorComponentBase
{
public:
    explicit SagSessionStudioEditor (SagFormGeneratorState& state);

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override { return 230; }
    bool detectEmptyRequiredFields (bool keepHighlights) override;

    /** The text shown while no studio is chosen; repaints when it changes. */
    void setNoStudioText (const juce::String& text);

    LabeledCombo studioBox { "Studio", 225, "Select files for studios to appear" };
    LabeledEditor cityField { "City", 225 }, stateField { "State", 225 };
    brvn::DateField dateField { "Date of Recording:", 225, false };
};

class SagProducerEditor : public SessionEditorComponentBase
{
public:
    explicit SagProducerEditor (SagFormGeneratorState& state);

    void resized() override;
    int getDesiredHeight() override { return 155; }
    bool detectEmptyRequiredFields (bool keepHighlights) override;

    void setSessionProducers (const juce::Array<brvn::Participant>& newProducers);

    juce::Array<brvn::Participant> producers;
    LabeledCombo producerBox { "Session Producer", 225, "Select a studio for producers to appear" };
    LabeledEditor addressField { "Record Co. Address", 225 }, phoneField { "Record Co. Rep. Phone", 225 };

private:
    void producerChosen();
};

class SagSessionTypeEditor : public SessionEditorComponentBase
{
public:
    explicit SagSessionTypeEditor (SagFormGeneratorState& state);

    void resized() override;
    int getDesiredHeight() override { return 75; }
    bool detectEmptyRequiredFields (bool keepHighlights) override;

    static void addRecordingTypeItems (juce::ComboBox& box);

    LabeledCombo typeBox { "Recording Type", 225 };
};

/** The "Session Details" page of the SAG-AFTRA form: studio, producer, job number, session
    times and recording type, each bound to the form's tree. */
class SagSessionEditorContainer : public brvn::ViewportChild
{
public:
    explicit SagSessionEditorContainer (SagFormGeneratorState& state);
    ~SagSessionEditorContainer() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override;

    void setSessionProducers (const juce::Array<brvn::Participant>& producers)
    {
        producerEditor.setSessionProducers (producers);
    }

    /** Called when the session times change the page's height. */
    std::function<void()> onLayoutChanged;

    SagSessionStudioEditor studioEditor;
    SagProducerEditor producerEditor;
    JobNumberEditor jobNumberEditor;
    SagSessionTimeEditorContainer sessionTimeEditor;
    SagSessionTypeEditor typeEditor;
    const std::array<SessionEditorComponentBase*, 5> sections;

private:
    SagFormGeneratorState& state;
};

/** The session-time captions of the SAG-AFTRA recordings. */
juce::Array<SessionTrack> sessionTracksOf (const juce::Array<SagRecording>& recordings);
