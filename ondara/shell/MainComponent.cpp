#include "MainComponent.h"

#include <brvn_data_structures/brvn_data_structures.h>

#include "HelpContainer.h"
#include "SettingsContainer.h"
#include "codes/CodeGenerationContainer.h"
#include "editor/EditorContainer.h"
#include "exports/ReportGeneratorWizard.h"
#include "publishing/CloudProjectsComponent.h"
#include "publishing/IndieDashboardComponent.h"
#include "web/ApiWrapper.h"
#include "web/UserSession.h"

#include <brvn_data_structures/text/brvn_ShownText.h>

namespace
{
// Once per run of the program, whatever number of main components it builds.
std::atomic<bool> versionCheckStarted { false };
std::atomic<bool> maintenanceAlertShown { false };

struct ProfileFiles
{
    juce::File current, older;
};

/** The overrides in force, innermost last: they nest (the built-in test runner sets one
    around tests that set their own). */
std::vector<ProfileFiles>& profileFilesOverrides()
{
    static std::vector<ProfileFiles> files;
    return files;
}

const ProfileFiles* profileFilesOverride()
{
    const auto& files = profileFilesOverrides();
    return files.empty() ? nullptr : &files.back();
}

constexpr int firstTimerIntervalMs = 20;
constexpr int checkIntervalMs = 1800000;

/** The strip under the header: a shadow fading downwards, stretched to the strip. */
juce::Image createHeaderShadowImage()
{
    juce::Image image (juce::Image::ARGB, 29, 23, true);
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (
        juce::Colours::black.withAlpha (0.35f), 0.0f, 0.0f, juce::Colours::transparentBlack, 0.0f, 23.0f, false));
    g.fillAll();
    return image;
}
} // namespace

/** Tells the service that the user has signed in, so that it can give its first sign-in notice
    once; the answer does not matter here. */
class MainComponent::FirstTimeNoticeThread : public HttpRequestThread
{
public:
    // Nobody waits for the answer: it has no completion.
    FirstTimeNoticeThread()
        : HttpRequestThread (
            Options::background ("First Sign-in Notice").withSession (Session::none).withAnySuccessStatus())
    {
    }

private:
    int perform() override { return apiWrapper.getFromModel ("users", "first-time").status; }
};

//==============================================================================
MainComponent::MainComponent (juce::DocumentWindow& window, juce::ApplicationCommandManager& manager)
    : commandManager (manager), mainWindow (window)
{
    // Fonts are resolved through the default look-and-feel and then cached, so it must be in
    // place before the first child asks for one.
    juce::LookAndFeel::setDefaultLookAndFeel (&lightTheme);

    openLocalProfiles();
    overlayShown = false;

    loginContainer = std::make_unique<LoginContainer> (this, this, commandManager);
    header = std::make_unique<HeaderComponent> (commandManager);
    headerShadow = std::make_unique<juce::ImageButton>();
    navigationBar = std::make_unique<NavigationBar> (commandManager);

    editor = std::make_unique<EditorContainer> (commandManager, localProfiles);
    upload = std::make_unique<IndieDashboardComponent> (commandManager);
    cloudProjects = std::make_unique<CloudProjectsComponent>();
    codes = std::make_unique<CodeGenerationContainer>();
    exports = std::make_unique<ReportGeneratorWizard>();
    settings = std::make_unique<SettingsContainer> (localProfiles);
    help = std::make_unique<HelpContainer>();

    auto& bar = *navigationBar;
    pages = { { &bar.editorButton, editor.get() },
              { &bar.uploadButton, upload.get() },
              { &bar.cloudProjectsButton, cloudProjects.get() },
              { &bar.codesButton, codes.get() },
              { &bar.exportsButton, exports.get() },
              { &bar.settingsButton, settings.get() },
              { &bar.helpButton, help.get() } };

    contentViewport = std::make_unique<ModDetectionViewport> (*this);

    addKeyListener (commandManager.getKeyMappings());
    commandManager.registerAllCommandsForTarget (this);

    addAndMakeVisible (*contentViewport);
    addAndMakeVisible (*headerShadow);
    addAndMakeVisible (*header);
    addAndMakeVisible (*navigationBar);

    headerShadow->setInterceptsMouseClicks (false, false);
    const auto shadow = createHeaderShadowImage();
    headerShadow->setImages (false,
                             true,
                             false,
                             shadow,
                             1.0f,
                             juce::Colours::transparentBlack,
                             shadow,
                             1.0f,
                             juce::Colours::transparentBlack,
                             shadow,
                             1.0f,
                             juce::Colours::transparentBlack);

    wireCallbacks();

    addAndMakeVisible (*loginContainer);
    loginContainer->toFront (false);

    setBufferedToImage (true);

    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    const auto size = display != nullptr ? getInitialSize (display->userArea) : juce::Rectangle<int>();
    setSize (size.getWidth(), size.getHeight());

    startTimer (firstTimerIntervalMs);
}

MainComponent::~MainComponent()
{
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();

    // Asked to stop, not killed: a thread killed inside a transfer can leave the HTTP client's
    // locks taken. Each one's destructor waits for its request to end (bounded by the
    // client's time limits).
    signOutThread.signalThreadShouldExit();
    versionCheck.signalThreadShouldExit();
    maintenanceCheck.signalThreadShouldExit();

    if (firstTimeNoticeThread != nullptr)
        firstTimeNoticeThread->signalThreadShouldExit();

    stopPolling (2000);

    removeKeyListener (commandManager.getKeyMappings());
}

//==============================================================================
void MainComponent::openLocalProfiles()
{
    const auto current = getLocalProfilesFile();
    const auto older = getOlderProfilesFile();
    const auto migrationDue = older.existsAsFile() && ! current.existsAsFile();

    if (! current.existsAsFile() && current.create().wasOk())
    {
        juce::XmlElement emptyList ("LOCAL_PROFILE_LIST");
        brvn::atomicFile::replaceWithText (current, emptyList.toString());
    }

    localProfiles.profileFile = current;
    localProfiles.loadDocument (current);

    if (! migrationDue)
        return;

    juce::String whyNot;
    const auto oldRoot = brvn::safeXml::parseFile (older, whyNot);

    if (oldRoot == nullptr)
    {
        juce::Logger::writeToLog ("The older profiles file cannot be read: " + whyNot);
        return;
    }

    for (auto* profile : oldRoot->getChildIterator())
    {
        if (! profile->getTagName().equalsIgnoreCase ("Profile"))
            continue;

        const auto name = UserSession::getChildText (*profile, "ProfileName");
        brvn::Participant participant (nullptr);

        for (auto* field : profile->getChildIterator())
            if (! field->getTagName().equalsIgnoreCase ("ProfileName"))
                participant.tree.setProperty (field->getTagName(), field->getAllSubText(), nullptr);

        participant.roleList.tree.removeAllChildren (nullptr);
        const brvn::ParticipantRole role (UserSession::getChildText (*profile, "role_category"),
                                          UserSession::getChildText (*profile, "role"));
        participant.roleList.tree.appendChild (role.tree, nullptr);

        localProfiles.profiles.tree.appendChild (brvn::LocalProfile (name, participant).tree, nullptr);
    }

    localProfiles.triggerSave ({});
}

void MainComponent::wireCallbacks()
{
    juce::Component::SafePointer<MainComponent> safeThis (this);

    header->logoutButton.onClick = [this] { startSignOut (juce::Thread::Priority::normal); };

    exports->onTitleChanged = [this] (const juce::String& title)
    {
        header->titleLabel.setText (title, juce::dontSendNotification);
        header->badgeLabel.setText ("Beta", juce::dontSendNotification);
        header->badgeLabel.setVisible (true);
        header->resized();
    };

    cloudProjects->onOpenProjectFile = [this] (const juce::File& file)
    {
        navigationBar->editorButton.triggerClick();
        editor->loadRinFileWithWarnings (file, true, true);
    };

    cloudProjects->onNewProjectReceived = [this]
    {
        navigationBar->cloudProjectsButton.showNotificationDot = true;
        navigationBar->cloudProjectsButton.repaint();
    };

    cloudProjects->onReceivedProjectsViewed = [this]
    {
        navigationBar->cloudProjectsButton.showNotificationDot = false;
        navigationBar->cloudProjectsButton.repaint();
    };

    // Both are posted from their threads: the component may be gone when they arrive.
    versionCheck.onUpdateAvailable = [safeThis]
    {
        if (safeThis != nullptr)
            safeThis->showUpdateNotifier();
    };

    signOutThread.onComplete = [safeThis]
    {
        if (safeThis != nullptr)
            safeThis->completeSignOut();
    };
}

//==============================================================================
juce::Rectangle<int> MainComponent::getInitialSize (juce::Rectangle<int> userArea)
{
    const auto width = juce::jlimit (0, 1700, userArea.getWidth() - (userArea.getWidth() < 1441 ? 100 : 200));
    const auto height = juce::jlimit (0, 1200, userArea.getHeight() - 100);
    return { width, height };
}

int MainComponent::getNavigationWidth (int width) { return juce::jlimit (180, 240, 15 * (width / 100)); }

juce::Rectangle<int> MainComponent::getPageSize (int vw, int vh, int t, int d, int minimumWidth)
{
    auto w = juce::jmax (minimumWidth, vw);
    auto h = juce::jmax (d, vh);

    if (vh < d)
        w -= t;

    if (w > vw)
        h -= t;

    return { w, h };
}

void MainComponent::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto n = getNavigationWidth (w);
    const auto k = juce::jmin (n, w);
    const auto headerHeight = juce::jmin (h, 65);

    navigationBar->setBounds (0, 0, k, h);
    header->setBounds (k, 0, w - k, headerHeight);

    const auto shadowHeight = juce::jmin (h, 21);
    headerShadow->setBounds (n - 1, juce::jmin (h, 85) - shadowHeight, w - n + 1, shadowHeight);

    contentViewport->setBounds (k, headerHeight, w - k, h - headerHeight);

    if (auto* page = dynamic_cast<brvn::ViewportChild*> (contentViewport->getViewedComponent()))
    {
        auto size = getPageSize (contentViewport->getWidth(),
                                 contentViewport->getHeight(),
                                 contentViewport->getScrollBarThickness(),
                                 page->getDesiredHeight(),
                                 juce::jmax (1000, page->getMinimumWidth()));

        // The help page's web view lays its text out to any width, and as a window of its own it
        // would lie over the viewport's scroll bar: it takes the viewport as it is.
        if (page == help.get())
            size = contentViewport->getLocalBounds();

        page->setSize (size.getWidth(), size.getHeight());
    }

    if (loginContainer->isVisible())
        loginContainer->setBounds (getLocalBounds());

    if (updateNotifier != nullptr)
        updateNotifier->setBounds (getLocalBounds());
}

void MainComponent::paintOverChildren (juce::Graphics& g)
{
    if (overlayShown)
        g.fillAll (juce::Colour (0xcc000000));
}

void MainComponent::showOverlay()
{
    overlayShown = true;
    repaint();
}

void MainComponent::hideOverlay()
{
    overlayShown = false;
    repaint();
}

//==============================================================================
void MainComponent::setContentForButton (brvn::DarkNavigationButton* button)
{
    const ComponentButtonPair* pair = nullptr;

    for (const auto& candidate : pages)
        if (candidate.button == button)
            pair = &candidate;

    // Only leaving the editor for another page asks; choosing the editor again keeps it.
    const auto leavesEditor =
        contentViewport->getViewedComponent() == editor.get() && (pair == nullptr || pair->page != editor.get());

    if (leavesEditor && ! editor->promptToSaveIfNeeded())
    {
        if (button != nullptr)
            button->setToggleState (false, juce::dontSendNotification);

        if (currentButton != nullptr)
            currentButton->setToggleState (true, juce::dontSendNotification);

        return;
    }

    if (pair == nullptr)
        return;

    // The exports wizard starts again at its type grid whenever it is shown; chosen while
    // already on display, it keeps its parent and is not told so.
    if (contentViewport->getViewedComponent() == pair->page && pair->page == exports.get())
        exports->reset();

    contentViewport->setViewedComponent (pair->page, false);
    currentButton = pair->button;
    currentPage = pair->page;

    header->titleLabel.setText (pair->page->getName(), juce::dontSendNotification);
    header->badgeLabel.setText (pair->button == &navigationBar->exportsButton ? "Beta" : "",
                                juce::dontSendNotification);
    header->badgeLabel.setVisible (header->badgeLabel.getText().isNotEmpty());
    header->resized();

    pair->button->setToggleState (true, juce::dontSendNotification);

    pair->page->resized();
    resized();
}

//==============================================================================
void MainComponent::timerCallback()
{
    if (! versionCheckStarted.exchange (true))
        versionCheck.startThread();

    maintenanceCheck.startThread();

    stopTimer();
    startTimer (checkIntervalMs);
}

void MainComponent::toggleMaintenanceMode (bool isUndergoingMaintenance)
{
    if (! isUndergoingMaintenance)
    {
        maintenanceStatusLabel.setText ({}, juce::dontSendNotification);
        return;
    }

    maintenanceStatusLabel.setText ("Maintenance Mode is Active", juce::dontSendNotification);

    if (maintenanceAlertShown.exchange (true))
        return;

    brvn::AlertWindow::alert ({ "Service is temporarily unavailable",
                                "The Mirola server is in maintenance mode. Some features are temporarily unavailable.",
                                "OK",
                                {},
                                {} },
                              static_cast<brvn::AlertWindow::OverlayTarget*> (this),
                              this);
}

void MainComponent::showUpdateNotifier()
{
    const auto text = versionCheck.responseText.isNotEmpty() ? versionCheck.responseText
                                                             : juce::String ("An updated Ondara version is available");
    updateNotifier = std::make_unique<brvn::MajorUpdateNotifier> (text, juce::URL (versionCheck.link));
    addAndMakeVisible (*updateNotifier);
    updateNotifier->toFront (false);
    resized();
}

//==============================================================================
void MainComponent::login()
{
    // The problem report a user may send holds their own session only.
    brvn::AppLogger::startAfreshForNextUser();
    juce::Logger::writeToLog ("Login Event\nLogin process complete.");

    if (firstTimeNoticeThread == nullptr)
        firstTimeNoticeThread = std::make_unique<brvn::OwnedRequest<FirstTimeNoticeThread>>();

    firstTimeNoticeThread->startThread();

    const auto user = loginContainer->user;
    const auto keptFor = std::exchange (documentsKeptForUserId, {});
    const auto goesOn = keptFor.isNotEmpty() && keptFor == user.userId;

    loginContainer->setVisible (false);

    // The same user signing in again after the service ended the session goes on with the
    // page and the documents as they were; for anyone else maySignIn has closed them.
    if (! goesOn)
        perform (juce::ApplicationCommandTarget::InvocationInfo (MainCommandIds::showEditor));

    // The header's label shows a few dozen characters; a name from the service may be a megabyte.
    header->nameLabel.setText (brvn::shownText (user.firstName + " " + user.lastName, 256), juce::dontSendNotification);
    brvn::SessionManager::setActiveUser (user);
    tellPagesUserChanged();

    pollingWanted = true;
    startPolling();
}

void MainComponent::startPolling()
{
    if (! pollingWanted)
        return;

    if (pollingThread.isThreadRunning())
    {
        // The poll of the last sign-out is still ending; it has been asked to stop and will.
        juce::Component::SafePointer<MainComponent> safeThis (this);
        juce::Timer::callAfterDelay (20,
                                     [safeThis]
                                     {
                                         if (safeThis != nullptr)
                                             safeThis->startPolling();
                                     });
        return;
    }

    pollingThread.addTimeSliceClient (&cloudProjects->receivedProjectNotifier, 0);
    pollingThread.startThread();
}

bool MainComponent::maySignIn (const brvn::User& user)
{
    if (documentsKeptForUserId.isEmpty() || documentsKeptForUserId == user.userId)
        return true;

    // Another user: the kept work is saved or discarded first. Closing the prompt or a save
    // that did not happen keeps it for its owner, and nobody else signs in over it.
    if (! editor->saveOrDiscardBeforeAnotherUser())
        return false;

    editor->closeAllLoadedRins (false);
    documentsKeptForUserId = {};
    return true;
}

bool MainComponent::startSignOut (juce::Thread::Priority priority)
{
    if (! editor->promptToSaveIfNeeded())
        return false;

    signOutKeepsDocuments = false;
    signOutThread.launchThread (priority);
    return true;
}

void MainComponent::startSignOutKeepingDocuments()
{
    signOutKeepsDocuments = true;
    signOutThread.launchThread (juce::Thread::Priority::low);
}

void MainComponent::completeSignOut()
{
    const auto signedOutUserId = brvn::SessionManager::getActiveUser().userId;

    UserSession session;
    session.setUserId ({});
    session.setSessionToken ({});
    session.setSessionPersistence (false);
    session.write();

    brvn::SessionManager::clearActiveUser();
    brvn::AppLogger::startAfreshForNextUser();

    header->setProfileImage ({});
    header->nameLabel.setText ({}, juce::dontSendNotification);

    const auto keepsDocuments = std::exchange (signOutKeepsDocuments, false);

    if (keepsDocuments)
    {
        documentsKeptForUserId = signedOutUserId;
    }
    else
    {
        navigationBar->editorButton.triggerClick();

        // The sign-out asked before it started; the next user must not find this one's document.
        editor->closeAllLoadedRins (false);
    }

    tellPagesUserChanged();

    loginContainer->forgetSignedOutUser (keepsDocuments);
    loginContainer->setVisible (true);
    loginContainer->toFront (true);
    resized();

    // Not waited for: the window answers at once however long the poll takes to end.
    askPollingToStop();
}

void MainComponent::tellPagesUserChanged()
{
    for (const auto& pair : pages)
        pair.page->userChanged();

    // The news of received projects was the last user's.
    navigationBar->cloudProjectsButton.showNotificationDot = false;
    navigationBar->cloudProjectsButton.repaint();
    resized();
}

void MainComponent::askPollingToStop()
{
    pollingWanted = false;

    // The exit is asked for before the poll is broken off: a poll that starts in between sees
    // it and sends nothing.
    pollingThread.signalThreadShouldExit();
    cloudProjects->receivedProjectNotifier.abortPoll();
}

void MainComponent::stopPolling (int timeoutMs)
{
    askPollingToStop();
    brvn::stopThreadAndWait (pollingThread, timeoutMs);
}

//==============================================================================
juce::ApplicationCommandTarget* MainComponent::getNextCommandTarget() { return nullptr; }

void MainComponent::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    using namespace MainCommandIds;
    commands.addArray ({ setProfileImage,
                         logout,
                         sessionExpired,
                         showLoginScreen,
                         showEditor,
                         showUpload,
                         showCloudProjects,
                         showGenerateCodes,
                         showExports,
                         showSettings,
                         showHelp });

    // The editor's document commands work from every page (the File menu and their keys),
    // not only while the focus is inside the editor.
    editor->getAllCommands (commands);
}

void MainComponent::getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    using namespace MainCommandIds;

    switch (commandID)
    {
        case logout:
            result.setInfo ("Logout", "Logs the current user out, displaying the login screen", "General", 0);
            break;
        case sessionExpired:
            result.setInfo ("Session Expired",
                            "Logs the user out after the service ended the session, keeping the open files",
                            "General",
                            0);
            break;
        case showLoginScreen:
            result.setInfo ("Show Login Screen", "Displays the login window", "View", 0);
            break;
        case showEditor:
            result.setInfo ("Show Editor", "Create and edit RIN files to upload", "View", 0);
            break;
        case showUpload:
            result.setInfo (
                "Show Upload", "Upload your credits to " + juce::URL (brvn::urls::mirolaUrl()).getDomain(), "View", 0);
            break;
        case showCloudProjects:
            result.setInfo ("Show Cloud Projects", "View and update your sent and received projects", "View", 0);
            break;
        case showGenerateCodes:
            result.setInfo ("Show Generate Codes", "Generate GRid and ISRC identifier codes", "View", 0);
            break;
        case showExports:
            result.setInfo ("Show Exports", "Create reports to display your credits", "View", 0);
            break;
        case showSettings:
            result.setInfo ("Show Settings", "Customize your Quillon settings", "View", 0);
            break;
        case showHelp:
            result.setInfo ("Show Help", "Helpful information and resources", "View", 0);
            break;
        case setProfileImage:
            result.setInfo ("Set Profile Image", "Sets the profile image for the current user", "General", 0);
            break;
        default:
            editor->getCommandInfo (commandID, result);
            break;
    }
}

bool MainComponent::perform (const juce::ApplicationCommandTarget::InvocationInfo& info)
{
    using namespace MainCommandIds;
    auto& bar = *navigationBar;

    switch (info.commandID)
    {
        // Performed only when the sign-out goes ahead (or is already under way): a cancelled
        // save prompt keeps the user signed in, and whoever asked is told so.
        case logout:
            return signOutThread.isThreadRunning() || startSignOut (juce::Thread::Priority::low);

        case sessionExpired:
            if (! signOutThread.isThreadRunning())
                startSignOutKeepingDocuments();

            return true;

        case showLoginScreen:
            loginContainer->setVisible (true);
            loginContainer->toFront (true);
            resized();
            return true;

        case showEditor:
            setContentForButton (&bar.editorButton);
            return true;
        case showUpload:
            setContentForButton (&bar.uploadButton);
            return true;
        case showCloudProjects:
            setContentForButton (&bar.cloudProjectsButton);
            return true;
        case showGenerateCodes:
            setContentForButton (&bar.codesButton);
            return true;
        case showExports:
            setContentForButton (&bar.exportsButton);
            return true;
        case showSettings:
            setContentForButton (&bar.settingsButton);
            return true;
        case showHelp:
            setContentForButton (&bar.helpButton);
            return true;

        case setProfileImage:
        {
            // The signed-in user's: a download begun for the last one that ends after their
            // sign-out shows nothing.
            const auto path = brvn::SessionManager::getActiveUser().localProfileImageFile;
            header->setProfileImage (juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File());
            return true;
        }

        case EditorCommandIds::newRin:
        case EditorCommandIds::loadRin:
        case EditorCommandIds::createAlbumFromRin:
            // What these make is shown in the editor, so they bring it up first.
            if (loginContainer->isVisible())
                return false;

            if (currentPage != editor.get())
                setContentForButton (&bar.editorButton);

            return currentPage == editor.get() && editor->perform (info);

        case EditorCommandIds::saveRin:
        case EditorCommandIds::saveRinAs:
            return ! loginContainer->isVisible() && editor->perform (info);

        default:
            return false;
    }
}

//==============================================================================
juce::File MainComponent::getLocalProfilesFile()
{
    if (const auto* files = profileFilesOverride())
        return files->current;

    return juce::File (brvn::filepaths::newProfileFilepath);
}

juce::File MainComponent::getOlderProfilesFile()
{
    if (const auto* files = profileFilesOverride())
        return files->older;

    return juce::File (brvn::filepaths::profileFilepath);
}

MainComponent::ScopedProfileFiles::ScopedProfileFiles (const juce::File& current, const juce::File& older)
{
    profileFilesOverrides().push_back ({ current, older });
}

MainComponent::ScopedProfileFiles::~ScopedProfileFiles() { profileFilesOverrides().pop_back(); }

void MainComponent::resetRunStateForTests()
{
    versionCheckStarted = false;
    maintenanceAlertShown = false;
}
