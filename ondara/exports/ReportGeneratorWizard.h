#pragma once

#include "ReportFileSelectionComponent.h"
#include "ReportPromptComponents.h"
#include "ReportRequestThreads.h"
#include "ReportTypeSelectionComponent.h"

/** The exports page: leads from the choice of a report type through the steps the type needs
    (the label's A&R administrator, the acknowledgement of an unfinished spreadsheet, the file
    selection) to the request, and shows its outcome.

    It owns the request, every page of the flow and every request thread. Being shown again
    (a new parent) returns it to the type grid; the request's files, the download folder and
    what was typed into the prompts stay. */
class ReportGeneratorWizard : public brvn::ViewportChild
{
public:
    ReportGeneratorWizard();
    ~ReportGeneratorWizard() override;

    void parentHierarchyChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override;

    /** Back to the type grid, with no type switched on. */
    void reset();

    /** The page of the chosen type, after the type's file rule (the type grid's "NEXT"). */
    void setVisibleComponentForCurrentReportType();

    /** Starts the ordinary report request ("GENERATE"). */
    void generateReport();

    /** The page's title changed with the step shown. */
    std::function<void (const juce::String&)> onTitleChanged;

    RinReport report;
    juce::File downloadFolder { brvn::filepaths::userDownloads };

    std::unique_ptr<ReportTypeSelectionComponent> typeSelection;
    std::unique_ptr<ReportFileSelectionComponent> fileSelection;
    std::unique_ptr<ReportAdminEntryPrompt> adminEntryPrompt;
    std::unique_ptr<AdminNotFoundPrompt> adminNotFoundPrompt;
    std::unique_ptr<AdditionalEntryRequiredPrompt> additionalEntryPrompt;

    brvn::ViewportChild* getCurrentPage() const noexcept { return currentPage; }

    std::unique_ptr<ARAdminLookupThread> adminLookupThread;
    std::unique_ptr<ARAdminInviteThread> adminInviteThread;
    std::unique_ptr<ReportGenerationThread> reportThread;

private:
    void setComponentSequence();
    void setVisibleComponent (brvn::ViewportChild& page);
    void scrollToTop();
    void lookUpAdmin();
    void adminLookupFinished (ARAdminLookupThread& thread);
    void showReportOutcome (ReportGenerationThread& thread);
    void showReportFailure (const juce::String& message);

    // The pages of the types with forms of their own. Until a type's page exists, its branch
    // shows the file selection.
    void showUnionFormGenerator();
    void showSagFormGenerator();
    void showSocialMediaImageGenerator();
    void showSplitSheetGenerator();

    brvn::ViewportChild* currentPage = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReportGeneratorWizard)
};
