#pragma once

#include "EditorState.h"
#include "NewRecordingWizard.h"
#include "RecordingController.h"
#include "RecordingEditorSections.h"

/** The "Recording Details" tab: six framed sections bound to the shown recording, or, while
    the shown file is new (not on disk), the new-recording wizard in their place. The record
    views the working document's recording node, which stays the same node when another file is
    shown, so the bindings hold for the page's life. */
class RecordingEditor : public brvn::ViewportChild, private juce::Value::Listener
{
public:
    explicit RecordingEditor (EditorState& state);
    ~RecordingEditor() override;

    void createChildComponents();
    /** Shows a new, empty wizard (an open one is replaced). */
    void showWizard();
    void hideWizard();
    /** An open wizard starts again empty; the sections stay when no wizard is open. */
    void userChanged() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override;

    brvn::Recording recording;
    juce::Value selectedFile, projectId;
    RecordingController controller;

    std::unique_ptr<BasicInfoSection> basicInfo;
    std::unique_ptr<ReleaseDetailSection> releaseDetails;
    std::unique_ptr<AdvancedInfoSection> advancedInfo;
    std::unique_ptr<DescriptionSection> description;
    std::unique_ptr<CodeSection> codes;
    std::unique_ptr<TechnicalInfoSection> technicalInfo;
    std::unique_ptr<NewRecordingWizard> wizard;

    const int margin = 50;
    const int gap = 25;

    juce::Array<RecordingEditorSection*> sections() const;

private:
    void valueChanged (juce::Value& value) override;
    /** An empty wizard stays as it is: only typed text is thrown away. */
    bool wizardHoldsText() const;
    void updateProjectIdButton();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecordingEditor)
};
