#include "ReportGeneratorWizard.h"

namespace
{
const juce::String failureTitle ("Could not generate report");
} // namespace

ReportGeneratorWizard::ReportGeneratorWizard() : brvn::ViewportChild ("Exports")
{
    typeSelection = std::make_unique<ReportTypeSelectionComponent> (report.type);
    fileSelection = std::make_unique<ReportFileSelectionComponent> (report, downloadFolder);
    adminEntryPrompt = std::make_unique<ReportAdminEntryPrompt>();
    adminNotFoundPrompt = std::make_unique<AdminNotFoundPrompt>();
    additionalEntryPrompt = std::make_unique<AdditionalEntryRequiredPrompt>();

    for (auto* page : std::initializer_list<juce::Component*> { typeSelection.get(),
                                                                fileSelection.get(),
                                                                adminEntryPrompt.get(),
                                                                adminNotFoundPrompt.get(),
                                                                additionalEntryPrompt.get() })
        addChildComponent (page);

    setComponentSequence();
    reset();
}

ReportGeneratorWizard::~ReportGeneratorWizard()
{
    // Threads first: a running request must not outlive the pages it reports to.
    reportThread.reset();
    sagReportThread.reset();
    unionFormThread.reset();
    splitSheetThread.reset();
    socialMediaImageThread.reset();
    adminInviteThread.reset();
    adminLookupThread.reset();
}

void ReportGeneratorWizard::setComponentSequence()
{
    typeSelection->nextButton.onClick = [this]
    {
        setVisibleComponentForCurrentReportType();
        scrollToTop();
    };

    adminEntryPrompt->actionButton.onClick = [this] { lookUpAdmin(); };

    for (auto* prompt :
         std::initializer_list<ReportPromptComponent*> { adminNotFoundPrompt.get(), additionalEntryPrompt.get() })
        prompt->actionButton.onClick = [this]
        {
            setVisibleComponent (*fileSelection);
            scrollToTop();
        };

    fileSelection->generateButton.onClick = [this] { generateReport(); };
}

void ReportGeneratorWizard::reset()
{
    typeSelection->reset();
    additionalEntryPrompt->acknowledgeToggle.setToggleState (false, juce::sendNotificationSync);

    if (sagFormGenerator != nullptr)
        sagFormGenerator->clear();

    setVisibleComponent (*typeSelection);
    scrollToTop();

    if (onTitleChanged != nullptr)
        onTitleChanged ("Exports");
}

void ReportGeneratorWizard::parentHierarchyChanged()
{
    brvn::ViewportChild::parentHierarchyChanged();

    if (getParentComponent() != nullptr)
        reset();
}

void ReportGeneratorWizard::paint (juce::Graphics& g) { g.fillAll (brvn::theme::offWhiteBackground); }

void ReportGeneratorWizard::resized()
{
    if (currentPage != nullptr)
        currentPage->setBounds (getLocalBounds());
}

int ReportGeneratorWizard::getDesiredHeight() { return currentPage != nullptr ? currentPage->getDesiredHeight() : 0; }

void ReportGeneratorWizard::setVisibleComponent (brvn::ViewportChild& page)
{
    for (auto* child : getChildren())
        child->setVisible (false);

    page.setVisible (true);
    currentPage = &page;

    if (auto* viewport = findParentComponentOfClass<juce::Viewport>())
        if (auto* holder = viewport->getParentComponent())
            holder->resized();

    page.setBounds (getLocalBounds());
}

void ReportGeneratorWizard::scrollToTop()
{
    if (auto* viewport = findParentComponentOfClass<juce::Viewport>())
        if (auto* viewed = viewport->getViewedComponent())
            viewed->setTopLeftPosition (0, 0);
}

void ReportGeneratorWizard::setVisibleComponentForCurrentReportType()
{
    const auto& type = report.type;

    if (type.coversOneRecording() && report.files.size() > 1)
    {
        report.files.removeRange (1, report.files.size() - 1);
        fileSelection->fileSelector.processFileSelection();
    }

    if (onTitleChanged != nullptr)
        onTitleChanged (type.name);

    using namespace rinReportTypes;

    if (isInGroup (type, getLabelReportTypes()))
        setVisibleComponent (*adminEntryPrompt);
    else if (isInGroup (type, getIncompleteReportTypes()))
        setVisibleComponent (*additionalEntryPrompt);
    else if (isInGroup (type, getSplitSheetTypes()))
        showSplitSheetGenerator();
    else if (isInGroup (type, getUnionReportTypes()))
        showUnionFormGenerator();
    else if (isInGroup (type, getSagReportTypes()))
        showSagFormGenerator();
    else if (isInGroup (type, getSocialMediaImageTypes()))
        showSocialMediaImageGenerator();
    else
        setVisibleComponent (*fileSelection);
}

void ReportGeneratorWizard::showUnionFormGenerator() { setVisibleComponent (*fileSelection); }
void ReportGeneratorWizard::showSagFormGenerator()
{
    if (sagFormGenerator == nullptr)
    {
        // The page loads the files chosen so far itself; later visits show it as it was left.
        sagFormGenerator = std::make_unique<SagFormGenerator> (report.files);
        addChildComponent (*sagFormGenerator);

        sagFormGenerator->onSubmitCallback = [this]
        {
            auto& page = *sagFormGenerator;
            generateSagForm (page.state.toJSON(),
                             [this]
                             {
                                 if (sagFormGenerator != nullptr)
                                     sagFormGenerator->sessionEditor->jobNumberEditor.rememberCurrentNumber();
                             });
        };

        sagFormGenerator->onFilesChanged = [this] (const juce::Array<juce::File>& files)
        {
            report.files = files;
            fileSelection->fileSelector.processFileSelection();
        };
    }

    setVisibleComponent (*sagFormGenerator);
}

void ReportGeneratorWizard::showSocialMediaImageGenerator() { setVisibleComponent (*fileSelection); }
void ReportGeneratorWizard::showSplitSheetGenerator() { setVisibleComponent (*fileSelection); }

//==============================================================================
void ReportGeneratorWizard::lookUpAdmin()
{
    // A new look-up forgets the administrator found before.
    report.arAdminId = {};
    report.arAdminName = adminEntryPrompt->nameEditor.getText();
    report.arAdminEmail = adminEntryPrompt->emailEditor.getText();
    report.recordLabel = adminEntryPrompt->labelEditor.getText();

    adminLookupThread.reset();
    adminLookupThread = std::make_unique<ARAdminLookupThread> (this);
    auto& thread = *adminLookupThread;
    thread.id = report.arAdminId;
    thread.name = report.arAdminName;
    thread.email = report.arAdminEmail;
    thread.label = report.recordLabel;
    thread.onFinished = [this, &thread]
    {
        if (adminLookupThread.get() == &thread)
            adminLookupFinished (thread);
    };
    thread.launchThread (juce::Thread::Priority::low);
    scrollToTop();
}

void ReportGeneratorWizard::adminLookupFinished (ARAdminLookupThread& thread)
{
    report.arAdminId = thread.id;

    if (thread.statusCode == 200)
    {
        setVisibleComponent (*fileSelection);
        return;
    }

    // Unknown to the service, or not reachable: the administrator is invited without asking.
    adminInviteThread.reset();
    adminInviteThread = std::make_unique<ARAdminInviteThread> (this);
    adminInviteThread->id = report.arAdminId;
    adminInviteThread->name = report.arAdminName;
    adminInviteThread->email = report.arAdminEmail;
    adminInviteThread->label = report.recordLabel;
    adminInviteThread->startThread (juce::Thread::Priority::low);
    setVisibleComponent (*adminNotFoundPrompt);
}

//==============================================================================
void ReportGeneratorWizard::showReportFailure (const juce::String& message)
{
    brvn::AlertWindow::alert ({ failureTitle, message, "Close", {}, {} }, this, this);
}

void ReportGeneratorWizard::generateReport()
{
    if (! downloadFolder.isDirectory() && ! downloadFolder.createDirectory())
    {
        showReportFailure ("The folder " + downloadFolder.getFullPathName()
                           + " could not be created. Choose another folder with \"CHANGE\", and try again.");
        return;
    }

    reportThread.reset();
    reportThread = std::make_unique<ReportGenerationThread> (this);
    auto& thread = *reportThread;
    thread.reportTypeId = report.type.id;
    thread.downloadFolder = downloadFolder;
    // Only label reports are addressed to the administrator looked up for them.
    thread.arAdminId = rinReportTypes::isInGroup (report.type, rinReportTypes::getLabelReportTypes()) ? report.arAdminId
                                                                                                      : juce::String();
    thread.files = report.files;
    thread.onFinished = [this, &thread]
    {
        // A completion of a thread that has been replaced is not shown.
        if (reportThread.get() == &thread)
            showReportOutcome (thread);
    };
    thread.launchThread (juce::Thread::Priority::low);
}

bool ReportGeneratorWizard::showDownloadFolderSelectionPrompt (juce::File& folder)
{
    brvn::FileDialogRequest request;
    request.mode = brvn::FileDialogRequest::Mode::chooseFolder;
    request.title = "Select report folder";
    request.initialLocation = juce::File (brvn::filepaths::userDownloads);
    const auto chosen = brvn::FileDialogs::show (request);

    if (chosen.isEmpty())
        return false;

    folder = chosen.getFirst();
    return true;
}

template <typename Thread>
void ReportGeneratorWizard::launchFormReport (std::unique_ptr<Thread>& slot,
                                              int reportTypeId,
                                              const juce::var& form,
                                              std::function<void()> rememberNumber)
{
    juce::File folder;

    if (! showDownloadFolderSelectionPrompt (folder))
        return;

    slot.reset();
    slot = std::make_unique<Thread> (this);
    auto& thread = *slot;
    thread.reportTypeId = reportTypeId;
    thread.downloadFolder = folder;
    thread.formJson = form;
    thread.onFinished = [this, &slot, &thread, remember = std::move (rememberNumber)]
    {
        // A completion of a thread that has been replaced is not shown.
        if (slot.get() != &thread)
            return;

        showReportOutcome (thread);

        if (remember != nullptr)
            remember();
    };
    thread.launchThread (juce::Thread::Priority::low);
}

void ReportGeneratorWizard::generateSagForm (const juce::var& sagForm, std::function<void()> rememberNumber)
{
    launchFormReport (sagReportThread, SagReportGenerationThread::sagReportTypeId, sagForm, std::move (rememberNumber));
}

void ReportGeneratorWizard::generateUnionForm (const juce::var& unionForm, std::function<void()> rememberNumber)
{
    launchFormReport (unionFormThread, report.type.id, unionForm, std::move (rememberNumber));
}

void ReportGeneratorWizard::generateSocialMediaImage (const juce::File& rinFile,
                                                      const juce::File& imageFile,
                                                      const juce::Image& image,
                                                      const juce::File& outputFolder,
                                                      const archiveUnpacking::Limits& limits)
{
    if (! outputFolder.isDirectory() && ! outputFolder.createDirectory())
    {
        showReportFailure ("The folder " + outputFolder.getFullPathName()
                           + " could not be created. Choose another folder with \"CHANGE\", and try again.");
        return;
    }

    socialMediaImageThread.reset();
    socialMediaImageThread = std::make_unique<SocialMediaImageGeneratorThread> (this);
    auto& thread = *socialMediaImageThread;
    thread.reportTypeId = report.type.id;
    thread.downloadFolder = outputFolder;
    thread.rinFile = rinFile;
    thread.imageFile = imageFile;
    thread.image = image;
    thread.unpackingLimits = limits;
    thread.onFinished = [this, &thread]
    {
        if (socialMediaImageThread.get() != &thread)
            return;

        if (thread.reportStatus == 200 && thread.keptArchive != juce::File())
        {
            const auto archive = thread.keptArchive;
            const auto answer =
                brvn::AlertWindow::confirm ({ "Report generated",
                                              "The image was saved as the archive \"" + archive.getFileName()
                                                  + "\", but it could not be unpacked safely. Open it with care.",
                                              "Open containing folder",
                                              "Close",
                                              {} },
                                            this,
                                            this);

            if (answer == 1 && archive.existsAsFile())
                brvn::folderOpener::showContainingFolder (archive);

            return;
        }

        showReportOutcome (thread);
    };
    thread.launchThread (juce::Thread::Priority::low);
}

void ReportGeneratorWizard::generateSplitSheet (int splitSheetType,
                                                const brvn::Rin& rin,
                                                const juce::String& leadWriterName)
{
    splitSheetThread.reset();
    splitSheetThread = std::make_unique<SplitSheetGeneratorThread> (this);
    auto& thread = *splitSheetThread;
    thread.splitSheetType = splitSheetType;
    thread.rin = rin;
    thread.leadWriterName = leadWriterName;
    const auto user = brvn::SessionManager::getActiveUser();
    thread.requesterName = user.getFullName();
    thread.requesterEmail = user.email;
    thread.onFinished = [this, &thread]
    {
        if (splitSheetThread.get() != &thread)
            return;

        if (thread.statusCode == 200)
            brvn::AlertWindow::alert ({ "Signature request created",
                                        "The split sheet agreement was created and an e-signature request has "
                                        "been sent to the listed songwriters.",
                                        {},
                                        {},
                                        {} },
                                      this,
                                      this);
        else if (thread.statusCode == 0)
            showReportFailure ("No internet connection detected. Check the connection, and try again.");
        else
            showReportFailure (thread.message.isNotEmpty()
                                   ? thread.message
                                   : "The report could not be generated. Try again later, or contact "
                                         + brvn::ServiceSettings::supportEmail() + " if the issue persists.");
    };
    thread.launchThread (juce::Thread::Priority::low);
}

void ReportGeneratorWizard::showReportOutcome (ReportGenerationThread& thread)
{
    if (thread.reportStatus == 200)
    {
        const auto file = thread.targetFile;
        const auto answer = brvn::AlertWindow::confirm (
            { "Report generated", "The report was succesfully generated.", "Open containing folder", "Close", {} },
            this,
            this);

        if (answer == 1 && file != juce::File() && file.exists())
            brvn::folderOpener::showContainingFolder (file);

        return;
    }

    if (thread.reportStatus == 0)
    {
        showReportFailure ("No internet connection detected. Check the connection, and try again.");
        return;
    }

    showReportFailure (thread.errorMessage.isNotEmpty()
                           ? thread.errorMessage
                           : "The report could not be generated. Try again later, or contact "
                                 + brvn::ServiceSettings::supportEmail() + " if the issue persists.");
}
