#pragma once

#include "FormPageParts.h"
#include "SagFormSteps.h"
#include "SagParticipantEditor.h"
#include "SagSessionEditor.h"
#include "UnionFormLoading.h"

using SagFormNavigationMenu = FormNavigationMenu;
using SagFormLoadedRinsComponent = LoadedRinsComponent;

class SagFormOperationsMenu : public juce::Component
{
public:
    SagFormOperationsMenu();
    void resized() override;

    brvn::LightTextButton loadButton { "Load RIN(s)" }, exportButton { "Export Session Report" };
    int buttonHeight = 30;
};

/** The SAG-AFTRA session report page of the report wizard: it gathers the recordings, session
    times and vocalists from loaded RIN files and lets the report be requested once every step
    is complete. */
class SagFormGenerator : public brvn::ViewportChild, public juce::ValueTree::Listener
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

    /** Reads and checks the files, then replaces the form's recordings with them. A selection
        that fails the check is refused with its alert and changes nothing; true when the
        files were taken. */
    bool loadFiles (const juce::Array<juce::File>& files);

    /** Back to an empty form at the first step. */
    void clear();

    /** Rebuilds the vocalists and the producers offered for the chosen studio. */
    void addParticipantsForStudio (const juce::String& studioName);

    /** Takes the missing-information marks off what has been filled since the export click. */
    void updateHighlightedFields();

    /** "Load RIN(s)": the file dialog, then loadFiles. */
    void loadFromDialog();

    /** "Export Session Report": the submit callback on the final step, otherwise the marks on
        what is missing and an alert. */
    void exportReport();

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override { return 0; }

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    FormProgressManager* getProgressManager() const { return contentComponent->progressComponent.getProgressManager(); }

    /** What the report wizard fills: the request after an export click on the final step, and
        the files of a selection the page took. */
    std::function<void()> onSubmitCallback;
    std::function<void (const juce::Array<juce::File>&)> onFilesChanged;

    SagFormGeneratorState state;
    juce::Array<RinWithSagRecording> loadedRecordings;
    std::unique_ptr<SagFormNavigationMenu> navigationMenu;
    std::unique_ptr<SagFormOperationsMenu> operationsMenu;
    std::unique_ptr<SagFormLoadedRinsComponent> loadedRinsComponent;
    brvn::Viewport viewport { nullptr, 16 };
    std::unique_ptr<SagSessionEditorContainer> sessionEditor;
    std::unique_ptr<SagParticipantEditor> participantEditor;
    std::unique_ptr<ContentComponent> contentComponent;
    int menuWidth = 240;

private:
    void alert (const brvn::AlertWindow::AlertTextInfo& text);
    void refreshHelpText();

    JUCE_DECLARE_NON_COPYABLE (SagFormGenerator)
};
