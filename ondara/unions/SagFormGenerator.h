#pragma once

#include "FormGeneratorBase.h"
#include "SagFormSteps.h"
#include "SagParticipantEditor.h"
#include "SagSessionEditor.h"
#include "UnionFormLoading.h"

using SagFormNavigationMenu = FormNavigationMenu;
using SagFormLoadedRinsComponent = LoadedRinsComponent;

class SagFormOperationsMenu : public FormOperationsMenu
{
public:
    SagFormOperationsMenu();
    juce::Array<juce::Component*> getButtons() override { return { &loadButton, &exportButton }; }

    brvn::LightTextButton exportButton { "Export Session Report" };
};

/** The SAG-AFTRA session report page of the report wizard: it gathers the recordings, session
    times and vocalists from loaded RIN files and lets the report be requested once every step
    is complete. */
class SagFormGenerator : public FormGeneratorBase
{
public:
    /** The maximum number of files one load reads. */
    static constexpr int maximumFiles = 8;

    struct RinWithSagRecording
    {
        brvn::Rin rin;
        SagRecording recording;
    };

    using ContentComponent = FormContentComponent<SagFormProgressComponent>;

    /** Loads the files when there are any. */
    explicit SagFormGenerator (const juce::Array<juce::File>& files);
    ~SagFormGenerator() override;

    /** Rebuilds the vocalists and the producers offered for the chosen studio. */
    void addParticipantsForStudio (const juce::String& studioName);

    /** "Export Session Report": the submit callback on the final step, otherwise the marks on
        what is missing and an alert. */
    void exportReport();

    SagFormGeneratorState state;
    juce::Array<RinWithSagRecording> loadedRecordings;
    std::unique_ptr<SagFormOperationsMenu> operationsMenu;
    std::unique_ptr<SagSessionEditorContainer> sessionEditor;
    std::unique_ptr<SagParticipantEditor> participantEditor;
    std::unique_ptr<ContentComponent> contentComponent;

private:
    std::optional<brvn::AlertWindow::AlertTextInfo>
        findFormProblem (const juce::Array<unionFormLoading::DecodedFile>& files) override;
    void takeFiles (const juce::Array<unionFormLoading::DecodedFile>& files) override;
    void resetState() override;
    void resetWidgets() override;
    juce::Array<SessionEditorComponentBase*> getCheckedSections() override;
    bool detectEmptyParticipantFields (bool keepHighlights) override;
    void refreshHelpText() override;
    void studioChanged (const juce::String& studioName) override { addParticipantsForStudio (studioName); }

    JUCE_DECLARE_NON_COPYABLE (SagFormGenerator)
};
