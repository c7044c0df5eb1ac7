/*
 * Leads a user from the choice of a report type, through the pages that type needs, to a request
 * run on a worker thread, and shows how it ended. One RinReport carries type, files and
 * administrator from page to page, and currentPage names the page that is laid out and whose
 * height is reported. The fixed pages get their button callbacks in the constructor; the form
 * pages are made when their type is chosen and get theirs then. Each request has a slot: a new
 * start destroys the old thread first, and a completion checks that its slot still holds it before
 * it acts.
 */
#include "ReportGeneratorWizard.h"
#include "shell/AlertMessages.h"

namespace
{
const juce::String failureTitle ("Could not generate report");
} // namespace

ReportGeneratorWizard::ReportGeneratorWizard() : brvn::ViewportChild ("Exports")
{
    // The type and file pages work directly on report and downloadFolder, so a choice made there
    // is at once the wizard's. Both members are declared before the pages and are therefore
    // destroyed after them; keep that order.
    typeSelection = std::make_unique<ReportTypeSelectionComponent> (report.type);
    fileSelection = std::make_unique<ReportFileSelectionComponent> (report, downloadFolder);
    adminEntryPrompt = std::make_unique<ReportAdminEntryPrompt>();
    adminNotFoundPrompt = std::make_unique<AdminNotFoundPrompt>();
    additionalEntryPrompt = std::make_unique<AdditionalEntryRequiredPrompt>();

    // addChildComponent adds the pages hidden. The first one becomes visible through reset()
    // below, which sets currentPage as well.
    for (auto* page : std::initializer_list<juce::Component*> { typeSelection.get(),
                                                                fileSelection.get(),
                                                                adminEntryPrompt.get(),
                                                                adminNotFoundPrompt.get(),
                                                                additionalEntryPrompt.get() })
        addChildComponent (page);

    setComponentSequence();
    // Needs every fixed page to exist. No title is reported here, as onTitleChanged has no target
    // yet.
    reset();
}

ReportGeneratorWizard::~ReportGeneratorWizard()
{
    // Threads first: a running request must not outlive the pages it reports to.
    stopRequests();
}

void ReportGeneratorWizard::stopRequests()
{
    // Resetting a slot destroys its thread object, and that ends the request and drops a
    // completion still queued for it. An empty slot is left as it is, so this can be called at any
    // time.
    reportThread.reset();
    sagReportThread.reset();
    unionFormThread.reset();
    splitSheetThread.reset();
    socialMediaImageThread.reset();
    adminInviteThread.reset();
    adminLookupThread.reset();
}

// Wires the fixed pages only. The buttons belong to the wizard, so the captured this outlives the
// callbacks.
void ReportGeneratorWizard::setComponentSequence()
{
    typeSelection->nextButton.onClick = [this]
    {
        setVisibleComponentForCurrentReportType();
        scrollToTop();
    };

    adminEntryPrompt->actionButton.onClick = [this] { lookUpAdmin(); };

    // Both prompts simply lead on to the file page. The administrator's entry has to pass the
    // look-up first, and adminLookupFinished chooses the page after it.
    for (auto* prompt :
         std::initializer_list<ReportPromptComponent*> { adminNotFoundPrompt.get(), additionalEntryPrompt.get() })
        prompt->actionButton.onClick = [this]
        {
            setVisibleComponent (*fileSelection);
            scrollToTop();
        };

    fileSelection->generateButton.onClick = [this] { generateReport(); };
}

// Leaves report as it is: after a reset the grid shows no choice, yet report.type still holds the
// last one until another button is clicked.
void ReportGeneratorWizard::reset()
{
    typeSelection->reset();

    // The union pages exist only after a first visit, hence the null check. The social-media and
    // split-sheet pages are missing here because each visit replaces them.
    for (auto* page : std::initializer_list<FormGeneratorBase*> { unionFormGenerator.get(), sagFormGenerator.get() })
        if (page != nullptr)
            page->clear();

    // The synchronous notification runs the toggle's listeners now, so the prompt's button is
    // disabled together with the tick and not at some later message.
    additionalEntryPrompt->acknowledgeToggle.setToggleState (false, juce::sendNotificationSync);
    setVisibleComponent (*typeSelection);
    scrollToTop();

    if (onTitleChanged != nullptr)
        onTitleChanged ("Exports");
}

void ReportGeneratorWizard::userChanged()
{
    // A report or a form still on its way was asked for by the last user, into their folder:
    // its download is broken off (nothing of it is left there) and nobody is told of it.
    stopRequests();

    // Assigning an empty report drops files and administrator in one step. The type is carried
    // over, as reset() also keeps it.
    const auto type = report.type;
    report = {};
    report.type = type;

    // Emptying report.files does not redraw the file page, so its table and button are brought in
    // line by hand.
    fileSelection->fileSelector.table.clearAllRows();
    fileSelection->generateButton.setEnabled (false);

    for (auto* editor :
         { &adminEntryPrompt->nameEditor, &adminEntryPrompt->emailEditor, &adminEntryPrompt->labelEditor })
        brvn::clearText (*editor);

    // Run once all three fields are empty, so that the prompt's button matches what is left in
    // them.
    adminEntryPrompt->checkEntry();

    downloadFolder = juce::File (brvn::filepaths::userDownloads);
    // The label shows downloadFolder, so it is updated after the folder has been set back.
    fileSelection->folderSelector.updateLabel();

    // The AFM, social-media and split-sheet pages are built anew for every visit; the kept
    // SAG-AFTRA page is cleared here. The header shows this page's title only while it is on
    // display.
    const auto titleChanged = std::exchange (onTitleChanged, nullptr);
    // With the title callback taken out, reset() changes the page without reporting a title; it is
    // put back straight afterwards.
    reset();
    onTitleChanged = titleChanged;

    if (isShowing() && onTitleChanged != nullptr)
        onTitleChanged ("Exports");

    resized();
}

void ReportGeneratorWizard::parentHierarchyChanged()
{
    brvn::ViewportChild::parentHierarchyChanged();

    // JUCE also calls this when the wizard is taken out of its parent, which must not reset it. A
    // change of parent further up the hierarchy arrives here too and does return the wizard to the
    // grid.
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

// Shows one page and hides all other children. The page must already be a child of the wizard.
void ReportGeneratorWizard::setVisibleComponent (brvn::ViewportChild& page)
{
    for (auto* child : getChildren())
        child->setVisible (false);

    page.setVisible (true);
    currentPage = &page;

    // The holder lays itself out again because the desired height may have changed, so currentPage
    // has to name the new page by now. A wizard outside a viewport skips this.
    if (auto* viewport = findParentComponentOfClass<juce::Viewport>())
        if (auto* holder = viewport->getParentComponent())
            holder->resized();

    // The layout above may leave the wizard's size as it was, and then resized() is not called;
    // the page still needs its bounds.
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

    // A selection made for a release type can be larger than this type takes. With three files,
    // removeRange (1, 2) leaves the first, and the file page then checks and lists what remains.
    // This comes before the form pages are built, since they are given report.files.
    if (type.coversOneRecording() && report.files.size() > 1)
    {
        report.files.removeRange (1, report.files.size() - 1);
        fileSelection->fileSelector.processFileSelection();
    }

    if (onTitleChanged != nullptr)
        onTitleChanged (type.name);

    using namespace rinReportTypes;

    // The first matching group decides, so the order matters for a type that is in more than one.
    // Type 8 goes to the administrator prompt and type 13 to the acknowledgement, while type 4 is
    // in no group here and falls through to the file selection.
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

void ReportGeneratorWizard::takeFormPageFiles (const juce::Array<juce::File>& files)
{
    report.files = files;
    fileSelection->fileSelector.processFileSelection();
}

template <typename Page>
Page& ReportGeneratorWizard::replacePage (std::unique_ptr<Page>& slot, std::unique_ptr<Page> page)
{
    if (slot != nullptr)
    {
        // The page is about to be destroyed, so currentPage must not keep pointing at it. The
        // caller sets it again through setVisibleComponent.
        if (currentPage == slot.get())
            currentPage = nullptr;

        removeChildComponent (slot.get());
    }

    // Destroys the previous page along with the callbacks stored in it, so this must not be
    // reached from inside one of those callbacks.
    slot = std::move (page);
    addChildComponent (*slot);
    return *slot;
}

void ReportGeneratorWizard::showUnionFormGenerator()
{
    // Every visit starts a new form for the chosen type: the previous page goes with its state.
    auto& page = replacePage (unionFormGenerator, std::make_unique<UnionFormGenerator> (report.type, report.files));

    // The callback is stored in the page it refers to, so the reference lasts as long as the
    // callback does.
    page.onSubmitCallback = [this, &page]
    {
        // The completion remembers the RPNo of the AFM page shown then, which may be a newer one.
        generateUnionForm (buildUnionFormObject (page.state, page.reportTypeId),
                           [this]
                           {
                               // The page can be replaced while the request runs. The completion
                               // therefore captures the wizard and looks the page up when it is
                               // called.
                               if (unionFormGenerator != nullptr)
                                   unionFormGenerator->sessionEditor->contractNumberEditor.rememberCurrentNumber();
                           });
    };
    page.onFilesChanged = [this] (const juce::Array<juce::File>& files) { takeFormPageFiles (files); };
    setVisibleComponent (page);
}

void ReportGeneratorWizard::showSagFormGenerator()
{
    // Callbacks are set only when the page is built; later visits show the same page with them in
    // place.
    if (sagFormGenerator == nullptr)
    {
        sagFormGenerator = std::make_unique<SagFormGenerator> (report.files);
        auto& page = *sagFormGenerator;
        addChildComponent (page);

        // This page is not replaced while the wizard lives, so the completion may refer to it
        // directly, unlike that of the other union form.
        page.onSubmitCallback = [this, &page] {
            generateSagForm (page.state.toJSON(),
                             [&page] { page.sessionEditor->jobNumberEditor.rememberCurrentNumber(); });
        };
        page.onFilesChanged = [this] (const juce::Array<juce::File>& files) { takeFormPageFiles (files); };
    }

    setVisibleComponent (*sagFormGenerator);
}

void ReportGeneratorWizard::showSocialMediaImageGenerator()
{
    auto& page = replacePage (socialMediaImageGenerator,
                              std::make_unique<SocialMediaImageGenerator> (report.type, report.files));
    page.onGenerate = [this, &page]
    {
        if (page.state.selections.isEmpty())
            return;

        // Only the first selection is sent. It is copied, so the values passed on do not depend on
        // the page's list.
        const auto selection = page.state.selections.getFirst();
        generateSocialMediaImage (selection.rinFile, selection.imageFile, selection.image, page.outputFolder);
    };
    setVisibleComponent (page);
}

void ReportGeneratorWizard::showSplitSheetGenerator()
{
    auto& page = replacePage (splitSheetGenerator, std::make_unique<SplitSheetGenerator> (report.type, report.files));
    page.onGenerate = [this, &page] { generateSplitSheet (page.splitSheetType, page.rin, page.leadWriterName); };
    setVisibleComponent (page);
}

//==============================================================================
void ReportGeneratorWizard::lookUpAdmin()
{
    // A new look-up forgets the administrator found before.
    report.arAdminId = {};
    // The entry is copied into report before the look-up starts. The invitation that may follow
    // reads it from there, so it names the same person even if the fields are edited meanwhile.
    report.arAdminName = adminEntryPrompt->nameEditor.getText();
    report.arAdminEmail = adminEntryPrompt->emailEditor.getText();
    report.recordLabel = adminEntryPrompt->labelEditor.getText();

    // Reset first, because assigning alone would build the new thread while the old one was still
    // alive. The other requests start in the same way.
    adminLookupThread.reset();
    adminLookupThread = std::make_unique<brvn::OwnedRequest<ARAdminLookupThread>> (this);
    auto& thread = *adminLookupThread;
    thread.id = report.arAdminId;
    thread.name = report.arAdminName;
    thread.email = report.arAdminEmail;
    thread.label = report.recordLabel;
    // The callback lives in the thread it refers to. Comparing addresses with the slot tells a
    // replaced thread from the present one.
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
    using Outcome = brvn::RequestOutcome;

    // Only the service's own answer that it knows nobody of that address, or no connection at
    // all, counts as an administrator who has not signed up: a look-up that failed otherwise
    // (a page for an answer, the service's trouble, a reply cut off or sent elsewhere) says so
    // and invites nobody.
    if (thread.outcome != Outcome::succeeded && thread.outcome != Outcome::noConnection
        && ! thread.wasRefusedByService())
    {
        // The service's own words come first; without any, the text follows from the outcome. The
        // administrator prompt stays on display, so the user can try again.
        showReportFailure (
            thread.serviceMessage.isNotEmpty()
                ? thread.serviceMessage
                : alertText::requests::outcomeMessage (alertText::requests::Request::profileLookUp, thread.outcome));
        return;
    }

    report.arAdminId = thread.id;

    if (thread.outcome == Outcome::succeeded)
    {
        setVisibleComponent (*fileSelection);
        return;
    }

    // Unknown to the service, or not reachable: the administrator is invited without asking.
    adminInviteThread.reset();
    // No completion is set, so the result of the invitation is not shown. The next page appears
    // without waiting for it.
    adminInviteThread = std::make_unique<brvn::OwnedRequest<ARAdminInviteThread>> (this);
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
    // Checked before anything is sent, so a report is not requested that could not be stored.
    // createDirectory makes missing parent folders as well and returns a Result, for which ! means
    // failure.
    if (! downloadFolder.isDirectory() && ! downloadFolder.createDirectory())
    {
        showReportFailure ("The folder " + downloadFolder.getFullPathName()
                           + " could not be created. Choose another folder with \"CHANGE\", and try again.");
        return;
    }

    reportThread.reset();
    reportThread = std::make_unique<brvn::OwnedRequest<ReportGenerationThread>> (this);
    auto& thread = *reportThread;
    // All settings are given before the launch, since the worker reads them once it runs.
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

    // An empty result means that the chooser was cancelled.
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

    // The prompt comes before the slot is touched, so cancelling it leaves an earlier request of
    // this kind running.
    if (! showDownloadFolderSelectionPrompt (folder))
        return;

    slot.reset();
    slot = std::make_unique<brvn::OwnedRequest<Thread>> (this);
    auto& thread = *slot;
    thread.reportTypeId = reportTypeId;
    thread.downloadFolder = folder;
    thread.formJson = form;
    // slot is a reference to a member of the wizard, not to a local of this function, so it is
    // still valid when the completion runs.
    thread.onFinished = [this, &slot, &thread, remember = std::move (rememberNumber)]
    {
        // A completion of a thread that has been replaced is not shown.
        if (slot.get() != &thread)
            return;

        showReportOutcome (thread);

        // Runs after success and failure alike, once the outcome box has been dealt with. Callers
        // may pass an empty function.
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
    // The type is read when the form is submitted, whereas the other union form passes a fixed
    // one.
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
    socialMediaImageThread = std::make_unique<brvn::OwnedRequest<SocialMediaImageGeneratorThread>> (this);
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

        // The request succeeded but its archive was kept packed. That is neither a failure nor the
        // plain success showReportOutcome would report, so it has a box of its own.
        if (thread.outcome == brvn::RequestOutcome::succeeded && thread.keptArchive != juce::File())
        {
            // Copied before the box opens, so that nothing after the box depends on the thread.
            const auto archive = thread.keptArchive;
            const auto why = thread.damagedEntry.isNotEmpty()
                                 ? "its file \"" + thread.damagedEntry
                                       + "\" is damaged, so nothing was unpacked. Generate the image again, or open "
                                         "the archive with care."
                                 : juce::String ("it could not be unpacked safely. Open it with care.");
            const auto answer = brvn::AlertWindow::confirm (
                { "Report generated",
                  "The image was saved as the archive \"" + archive.getFileName() + "\", but " + why,
                  "Open containing folder",
                  "Close",
                  {} },
                this,
                this);

            // 1 stands for the first button. The file is looked for again because it can be moved
            // or deleted while the box is open.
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
    splitSheetThread = std::make_unique<brvn::OwnedRequest<SplitSheetGeneratorThread>> (this);
    auto& thread = *splitSheetThread;
    thread.splitSheetType = splitSheetType;
    thread.rin = rin;
    thread.leadWriterName = leadWriterName;
    // The user is read once, so that name and address belong to the same account.
    const auto user = brvn::SessionManager::getActiveUser();
    thread.requesterName = user.getFullName();
    thread.requesterEmail = user.email;
    thread.onFinished = [this, &thread]
    {
        if (splitSheetThread.get() != &thread)
            return;

        if (thread.outcome == brvn::RequestOutcome::succeeded)
            brvn::AlertWindow::alert ({ "Signature request created",
                                        "The split sheet agreement was created and an e-signature request has "
                                        "been sent to the listed songwriters.",
                                        {},
                                        {},
                                        {} },
                                      this,
                                      this);
        else
            showReportFailure (thread.failureText());
    };
    thread.launchThread (juce::Thread::Priority::low);
}

void ReportGeneratorWizard::showReportOutcome (ReportGenerationThread& thread)
{
    if (thread.outcome == brvn::RequestOutcome::succeeded)
    {
        // Taken before the box opens, as the thread may be gone by the time it is answered.
        const auto file = thread.targetFile;
        const auto answer = brvn::AlertWindow::confirm (
            { "Report generated", "The report was successfully generated.", "Open containing folder", "Close", {} },
            this,
            this);

        if (answer == 1 && file != juce::File() && file.exists())
            brvn::folderOpener::showContainingFolder (file);

        return;
    }

    // The request itself got no reply (a download that failed so has the request's status).
    if (thread.statusCode == 0)
    {
        showReportFailure (alertText::requests::failureMessage (
            thread.failure, "No internet connection detected. Check the connection, and try again."));
        return;
    }

    // A 400 with a message shows that message. A document link that answers 404 leaves
    // errorMessage empty and gets the general text, as its status here is still the request's 200.
    showReportFailure (thread.errorMessage.isNotEmpty()
                           ? thread.errorMessage
                           : "The report could not be generated. Try again later, or contact "
                                 + brvn::ServiceSettings::supportEmail() + " if the issue persists.");
}
