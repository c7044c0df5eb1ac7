#pragma once

#include "AfmParticipantEditor.h"
#include "AfmSessionEditor.h"
#include "FormPageParts.h"
#include "UnionFormLoading.h"
#include "UnionFormSteps.h"
#include "UnionRepProfileManager.h"
#include "exports/RinReportTypes.h"

using UnionFormNavigationMenu = FormNavigationMenu;
using UnionFormLoadedRinsComponent = LoadedRinsComponent;

/** "Load RIN(s)" and the two exports, whose texts name the report's kind (B4 or B9). */
class UnionFormOperationsMenu : public juce::Component
{
public:
    explicit UnionFormOperationsMenu (int reportTypeId);
    void resized() override;

    brvn::LightTextButton loadButton { "Load RIN(s)" }, exportButton, exportProducersButton;
    int buttonHeight = 30;
};

/** The AFM B4 or B9 report page of the report wizard, built for one report type: it gathers
    the recordings, session times, performers and producers from loaded RIN files, keeps the
    label-representative profiles, and lets either report ("regular" for the performers,
    "producer" for the producers) be requested once every step is complete. */
class UnionFormGenerator : public brvn::ViewportChild, public juce::ValueTree::Listener
{
public:
    /** The maximum number of files one load reads. */
    static constexpr int maximumFiles = 5;

    struct RinWithUnionRecording
    {
        brvn::Rin rin;
        UnionRecording recording;
    };

    using ContentComponent = FormContentComponent<UnionFormProgressComponent>;

    /** Builds the page for the report type id (18 B4, 19 B9) and loads the files when there are
        any. The profiles come from the program's profiles file, or from profilesFile. */
    UnionFormGenerator (int reportTypeId,
                        const juce::Array<juce::File>& files,
                        const juce::File& profilesFile = UnionRepProfileManager::defaultFile());
    /** The same, for the wizard's report type (its id is all the page keeps). */
    UnionFormGenerator (const RinReportType& type,
                        const juce::Array<juce::File>& files,
                        const juce::File& profilesFile = UnionRepProfileManager::defaultFile())
        : UnionFormGenerator (type.id, files, profilesFile)
    {
    }

    ~UnionFormGenerator() override;

    /** Reads and checks the files, then replaces the form's recordings with them. A selection
        that fails the check is refused with its alert and changes nothing; true when the
        files were taken. */
    bool loadFiles (const juce::Array<juce::File>& files);

    /** Back to an empty form at the first step; the saved profiles stay. */
    void clear();

    /** Rebuilds the employees for the chosen studio. */
    void addParticipantsForStudio (const juce::String& studioName);

    /** Takes the missing-information marks off what has been filled since the export click. */
    void updateHighlightedFields();

    /** "Load RIN(s)": the file dialog, then loadFiles. */
    void loadFromDialog();

    /** The export buttons: on the final step the form's form_type becomes kind ("regular" or
        "producer") and the submit callback runs; otherwise the marks on what is missing and an
        alert. */
    void invokeOnSubmitCallback (const juce::String& kind);

    /** The alert after each write of the profiles file. */
    void showProfileUpdateResult (bool succeeded);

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

    const int reportTypeId;
    UnionFormGeneratorState state;
    UnionRepProfileManager repProfileManager;
    juce::Array<RinWithUnionRecording> loadedRecordings;
    std::unique_ptr<UnionFormNavigationMenu> navigationMenu;
    std::unique_ptr<UnionFormOperationsMenu> operationsMenu;
    std::unique_ptr<UnionFormLoadedRinsComponent> loadedRinsComponent;
    brvn::Viewport viewport { nullptr, 16 };
    std::unique_ptr<SessionEditorContainer> sessionEditor;
    std::unique_ptr<UnionFormParticipantsContainer> participantEditor;
    std::unique_ptr<ContentComponent> contentComponent;
    brvn::ProfilePopover profilePopover;
    int menuWidth = 240;

private:
    void alert (const brvn::AlertWindow::AlertTextInfo& text);
    void refreshHelpText();
    void refreshProducers();
    void saveProfile();
    void applyProfile (const juce::String& profileName);
    void hidePopover();

    JUCE_DECLARE_NON_COPYABLE (UnionFormGenerator)
};
