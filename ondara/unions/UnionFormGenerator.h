#pragma once

#include "AfmParticipantEditor.h"
#include "AfmSessionEditor.h"
#include "FormGeneratorBase.h"
#include "UnionFormLoading.h"
#include "UnionFormSteps.h"
#include "UnionRepProfileManager.h"
#include "exports/RinReportTypes.h"

using UnionFormNavigationMenu = FormNavigationMenu;
using UnionFormLoadedRinsComponent = LoadedRinsComponent;

/** "Load RIN(s)" and the two exports, whose texts name the report's kind (B4 or B9). */
class UnionFormOperationsMenu : public FormOperationsMenu
{
public:
    explicit UnionFormOperationsMenu (int reportTypeId);
    juce::Array<juce::Component*> getButtons() override
    {
        return { &loadButton, &exportButton, &exportProducersButton };
    }

    brvn::LightTextButton exportButton, exportProducersButton;
};

/** The AFM B4 or B9 report page of the report wizard, built for one report type: it gathers
    the recordings, session times, performers and producers from loaded RIN files, keeps the
    label-representative profiles, and lets either report ("regular" for the performers,
    "producer" for the producers) be requested once every step is complete. */
class UnionFormGenerator : public FormGeneratorBase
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

    /** Rebuilds the employees for the chosen studio. */
    void addParticipantsForStudio (const juce::String& studioName);

    /** The export buttons: on the final step the form's form_type becomes kind ("regular" or
        "producer") and the submit callback runs; otherwise the marks on what is missing and an
        alert. */
    void invokeOnSubmitCallback (const juce::String& kind);

    /** The alert after each write of the profiles file. */
    void showProfileUpdateResult (bool succeeded);

    /** The layout of the left column and content, with the profile popover over the page. */
    void resized() override;

    const int reportTypeId;
    UnionFormGeneratorState state;
    UnionRepProfileManager repProfileManager;
    juce::Array<RinWithUnionRecording> loadedRecordings;
    std::unique_ptr<UnionFormOperationsMenu> operationsMenu;
    std::unique_ptr<SessionEditorContainer> sessionEditor;
    std::unique_ptr<UnionFormParticipantsContainer> participantEditor;
    std::unique_ptr<ContentComponent> contentComponent;
    brvn::ProfilePopover profilePopover;

private:
    std::optional<brvn::AlertWindow::AlertTextInfo>
        findFormProblem (const juce::Array<unionFormLoading::DecodedFile>& files) override;
    void takeFiles (const juce::Array<unionFormLoading::DecodedFile>& files) override;
    void resetState() override;
    void resetWidgets() override;
    juce::Array<SessionEditorComponentBase*> getCheckedSections() override;
    bool detectEmptyParticipantFields (bool keepHighlights) override;
    void refreshHelpText() override;
    void studioChanged (const juce::String& studioName) override;
    void refreshProducers();
    void saveProfile();
    void applyProfile (const juce::String& profileName);
    void hidePopover();

    JUCE_DECLARE_NON_COPYABLE (UnionFormGenerator)
};
