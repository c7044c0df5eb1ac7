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

/** The sections one under the other, 25 apart from y 25, 50 in from both sides. */
template <typename Sections>
void stackSections (juce::Component& page, const Sections& sections)
{
    auto y = 25;
    const auto width = juce::jmax (0, page.getWidth() - 100);

    for (auto* section : sections)
    {
        const auto height = section->getDesiredHeight();
        section->setBounds (50, y, width, height);
        y += height + 25;
    }
}

/** Lets the session-time section follow the form's blocks: one row for each block already
    there and for each added later, its add and remove buttons acting on the list, and its
    layout changes passed to layoutChanged. The caller stops the listening before either goes. */
void connectSessionTimes (SessionTimeEditorContainer& section,
                          brvn::ValueTreeObjectArray<SessionTimeInfo>& blocks,
                          std::function<void()> layoutChanged);
} // namespace sessionSections

/** A combo shows no item when nothing is chosen or its bound text names none of its items. */
bool showsNoItem (const juce::ComboBox& box);

/** What the studio sections of both forms share: the studio choice with the city, state and
    date of recording under it, and the heading with its help text. */
class StudioSectionBase : public SessionEditorComponentBase
{
public:
    explicit StudioSectionBase (const juce::String& componentName);

    void paint (juce::Graphics& g) override;
    bool detectEmptyRequiredFields (bool keepHighlights) override;

    /** The text shown while no studio is chosen; repaints when it changes. */
    void setNoStudioText (const juce::String& text);

    /** The files' studios as the choices, with the matching text for no selection. */
    void showStudios (const juce::StringArray& studios);

    /** No studios, city, state or date any more (the form's reset). */
    void reset();

    LabeledCombo studioBox { "Studio", 225, "Select files for studios to appear" };
    LabeledEditor cityField { "City", 225 }, stateField { "State", 225 };
    brvn::DateField dateField { "Date of Recording:", 225, false };

protected:
    /** The studio, city and state, and date rows from the top of the area. */
    void layOutStudioRows (juce::Rectangle<int>& area);
};

class SagSessionStudioEditor : public StudioSectionBase
{
public:
    explicit SagSessionStudioEditor (SagFormGeneratorState& state);

    void resized() override;
    int getDesiredHeight() override { return 230; }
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
