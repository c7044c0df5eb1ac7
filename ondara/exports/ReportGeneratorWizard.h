#pragma once

#include "FormReportRequestThreads.h"
#include "ReportFileSelectionComponent.h"
#include "ReportPromptComponents.h"
#include "ReportRequestThreads.h"
#include "ReportTypeSelectionComponent.h"
#include "SocialMediaImageGenerator.h"
#include "SocialMediaImageGeneratorThread.h"
#include "SplitSheetGenerator.h"
#include "SplitSheetGeneratorThread.h"
#include "unions/SagFormGenerator.h"
#include "unions/UnionFormGenerator.h"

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

    /** Back to the type grid, with no type switched on; the union form pages that exist are
        emptied (they stay). */
    void reset();
    /** reset(), and the chosen files, the administrator's entry and the download folder are
        forgotten, and every request still running (a report's download among them) is
        stopped: they were the last user's. */
    void userChanged() override;

    /** The page of the chosen type, after the type's file rule (the type grid's "NEXT"). */
    void setVisibleComponentForCurrentReportType();

    /** Starts the ordinary report request ("GENERATE"). */
    void generateReport();

    /** "Select report folder", starting in the user's Downloads folder: true, with the folder
        stored, when one was chosen; false, with the folder untouched, when cancelled. */
    static bool showDownloadFolderSelectionPrompt (juce::File& folder);

    /** The SAG-AFTRA form's export: asks for the folder, then sends the form's "sag_form"
        object (built by the caller now) for the report of type 21. After the outcome, whatever
        it was, rememberNumber runs (the form remembers its job number). A cancelled folder
        prompt sends and remembers nothing. */
    void generateSagForm (const juce::var& sagForm, std::function<void()> rememberNumber);

    /** The AFM form's export, the same with its "union_form" object for the current report
        type (B4 or B9); rememberNumber remembers the form's RPNo. */
    void generateUnionForm (const juce::var& unionForm, std::function<void()> rememberNumber);

    /** The social-media page's "GENERATE": the recording and its prepared picture go to the
        service for the current report type, and the image comes back into the folder. */
    void generateSocialMediaImage (const juce::File& rinFile,
                                   const juce::File& imageFile,
                                   const juce::Image& image,
                                   const juce::File& outputFolder,
                                   const archiveUnpacking::Limits& limits = {});

    /** The split-sheet page's "GENERATE": asks the split-sheet function for the agreement of the
        type (101 standard, 102 single-writer control) over the recording, with the controlling
        writer for 102, on behalf of the signed-in user; the outcome is shown in a box. */
    void generateSplitSheet (int splitSheetType, const brvn::Rin& rin, const juce::String& leadWriterName);

    /** The page's title changed with the step shown. */
    std::function<void (const juce::String&)> onTitleChanged;

    RinReport report;
    juce::File downloadFolder { brvn::filepaths::userDownloads };

    std::unique_ptr<ReportTypeSelectionComponent> typeSelection;
    std::unique_ptr<ReportFileSelectionComponent> fileSelection;
    std::unique_ptr<ReportAdminEntryPrompt> adminEntryPrompt;
    std::unique_ptr<AdminNotFoundPrompt> adminNotFoundPrompt;
    std::unique_ptr<AdditionalEntryRequiredPrompt> additionalEntryPrompt;

    /** The AFM, social-media and split-sheet pages, built anew for every visit; the SAG-AFTRA
        page, built on the first visit and kept. */
    std::unique_ptr<UnionFormGenerator> unionFormGenerator;
    std::unique_ptr<SagFormGenerator> sagFormGenerator;
    std::unique_ptr<SocialMediaImageGenerator> socialMediaImageGenerator;
    std::unique_ptr<SplitSheetGenerator> splitSheetGenerator;

    brvn::ViewportChild* getCurrentPage() const noexcept { return currentPage; }

    std::unique_ptr<ARAdminLookupThread> adminLookupThread;
    std::unique_ptr<ARAdminInviteThread> adminInviteThread;
    std::unique_ptr<ReportGenerationThread> reportThread;
    std::unique_ptr<SagReportGenerationThread> sagReportThread;
    std::unique_ptr<UnionFormGenerationThread> unionFormThread;
    std::unique_ptr<SplitSheetGeneratorThread> splitSheetThread;
    std::unique_ptr<SocialMediaImageGeneratorThread> socialMediaImageThread;

private:
    void stopRequests();
    void setComponentSequence();
    void setVisibleComponent (brvn::ViewportChild& page);
    void scrollToTop();
    void lookUpAdmin();
    void adminLookupFinished (ARAdminLookupThread& thread);
    void showReportOutcome (ReportGenerationThread& thread);
    void showReportFailure (const juce::String& message);

    template <typename Thread>
    void launchFormReport (std::unique_ptr<Thread>& slot,
                           int reportTypeId,
                           const juce::var& form,
                           std::function<void()> rememberNumber);

    /** A union form page took a selection: it becomes the request's, checked again by the
        file page. */
    void takeFormPageFiles (const juce::Array<juce::File>& files);

    /** Puts a new page for the current type in its slot, the previous one destroyed. */
    template <typename Page>
    Page& replacePage (std::unique_ptr<Page>& slot, std::unique_ptr<Page> page);

    // The pages of the types with forms of their own.
    void showUnionFormGenerator();
    void showSagFormGenerator();
    void showSocialMediaImageGenerator();
    void showSplitSheetGenerator();

    brvn::ViewportChild* currentPage = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReportGeneratorWizard)
};
