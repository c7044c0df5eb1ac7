#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

#include "HeaderComponent.h"
#include "LoginContainer.h"
#include "MainCommandIds.h"
#include "MaintenanceCheckThread.h"
#include "MajorUpdateNotifier.h"
#include "NavigationBar.h"
#include "web/AccountActionThread.h"
#include "web/CheckVersionThread.h"

class EditorContainer;
class IndieDashboardComponent;
class CloudProjectsComponent;
class CodeGenerationContainer;
class ReportGeneratorWizard;
class SettingsContainer;
class HelpContainer;

/** The content of the main window: header, navigation bar, pages, the sign-in overlay and the
    background checks. It is the command target of the window (pages, sign-in overlay, sign-out,
    profile picture), switches pages after the editor's save prompt and dims itself while an
    alert is open. */
class MainComponent : public juce::Component,
                      public brvn::AlertWindow::OverlayTarget,
                      public LoginContainer::Listener,
                      public MaintenanceCheckThread::Listener,
                      public juce::ApplicationCommandTarget,
                      public juce::Timer
{
public:
    /** The scrolling area that shows the current page. */
    class ModDetectionViewport : public juce::Viewport
    {
    public:
        explicit ModDetectionViewport (MainComponent& owner) : mainComponent (owner) {}

        MainComponent& mainComponent;
    };

    /** A navigation entry and the page it shows. */
    struct ComponentButtonPair
    {
        brvn::DarkNavigationButton* button = nullptr;
        brvn::ViewportChild* page = nullptr;
    };

    MainComponent (juce::DocumentWindow& mainWindow, juce::ApplicationCommandManager& commandManager);
    ~MainComponent() override;

    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

    void showOverlay() override;
    void hideOverlay() override;
    bool isOverlayShown() const noexcept { return overlayShown; }

    void timerCallback() override;
    void login() override;
    bool maySignIn (const brvn::User& user) override;
    void toggleMaintenanceMode (bool isUndergoingMaintenance) override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform (const juce::ApplicationCommandTarget::InvocationInfo& info) override;

    /** Shows the page of the navigation entry, after the editor's save prompt when the editor
        is on display; a cancelled prompt keeps the current page and its entry lit. */
    void setContentForButton (brvn::DarkNavigationButton* button);

    /** Asks the editor to save, then signs out, closing the documents; a cancelled prompt keeps
        the user signed in and returns false. The header's button signs out at normal priority,
        the command at low priority. */
    bool startSignOut (juce::Thread::Priority priority);

    /** The sign-out after the service refused the session: nothing is asked and the documents
        stay open with their changes. When the same user signs in again the program goes on
        where it was; when someone else does, the kept documents must be saved or discarded
        before that session starts, and are closed (maySignIn). */
    void startSignOutKeepingDocuments();

    /** The initial size of the main window for a display's user area. */
    static juce::Rectangle<int> getInitialSize (juce::Rectangle<int> userArea);

    /** The width of the navigation column for a window width. */
    static int getNavigationWidth (int width);

    /** The size a page gets in a viewport of that size and scroll-bar thickness: at least
        1000 wide, or the page's own minimum where it is wider. */
    static juce::Rectangle<int> getPageSize (int viewportWidth,
                                             int viewportHeight,
                                             int scrollBarThickness,
                                             int desiredHeight,
                                             int minimumWidth = 1000);

    EditorContainer& getEditor() const noexcept { return *editor; }
    CloudProjectsComponent& getCloudProjects() const noexcept { return *cloudProjects; }
    ReportGeneratorWizard& getExports() const noexcept { return *exports; }
    brvn::ViewportChild* getCurrentPage() const noexcept { return currentPage; }
    brvn::DarkNavigationButton* getCurrentButton() const noexcept { return currentButton; }

    //==============================================================================
    /** The local profile files; the user's own unless a test has put them elsewhere. */
    static juce::File getLocalProfilesFile();
    static juce::File getOlderProfilesFile();

    class ScopedProfileFiles
    {
    public:
        ScopedProfileFiles (const juce::File& current, const juce::File& older);
        ~ScopedProfileFiles();

    private:
        JUCE_DECLARE_NON_COPYABLE (ScopedProfileFiles)
    };

    /** Forgets that this run started the version check and showed the maintenance alert. */
    static void resetRunStateForTests();

    //==============================================================================
    juce::ApplicationCommandManager& commandManager;
    juce::DocumentWindow& mainWindow;
    brvn::LocalProfileManager localProfiles;
    bool overlayShown = false;
    std::unique_ptr<LoginContainer> loginContainer;
    std::unique_ptr<HeaderComponent> header;
    std::unique_ptr<juce::ImageButton> headerShadow;
    std::unique_ptr<NavigationBar> navigationBar;
    std::unique_ptr<EditorContainer> editor;
    std::unique_ptr<IndieDashboardComponent> upload;
    std::unique_ptr<CloudProjectsComponent> cloudProjects;
    std::unique_ptr<CodeGenerationContainer> codes;
    std::unique_ptr<ReportGeneratorWizard> exports;
    std::unique_ptr<SettingsContainer> settings;
    std::unique_ptr<HelpContainer> help;
    std::vector<ComponentButtonPair> pages;
    brvn::DarkNavigationButton* currentButton = nullptr;
    brvn::ViewportChild* currentPage = nullptr;
    brvn::OwnedRequest<AccountActionThread> signOutThread { this, this, AccountActionThread::logout };
    brvn::LightTheme lightTheme;
    brvn::OwnedRequest<brvn::CheckVersionThread> versionCheck { "quillon", "4.1.2" };
    std::unique_ptr<brvn::MajorUpdateNotifier> updateNotifier;
    juce::TimeSliceThread pollingThread { "QuillonPollingThread" };
    brvn::OwnedRequest<MaintenanceCheckThread> maintenanceCheck { this };
    brvn::Label maintenanceStatusLabel;
    std::unique_ptr<ModDetectionViewport> contentViewport;

private:
    void openLocalProfiles();
    void wireCallbacks();
    void showUpdateNotifier();
    void completeSignOut();
    /** Every page drops what the last user chose or typed (sign-out, either way, and sign-in). */
    void tellPagesUserChanged();

    /** Set while a sign-out that keeps the documents is under way. */
    bool signOutKeepsDocuments = false;
    /** The user whose documents a sign-out kept, until the next sign-in. */
    juce::String documentsKeptForUserId;
    /** Stops the polling thread without killing it, a poll under way included, and waits
        for it to end (when the component goes). */
    void stopPolling (int timeoutMs);
    /** Asks the polling thread to stop and breaks its poll off without waiting for it (a
        sign-out): the poll ends on its own and what it found is dropped. */
    void askPollingToStop();
    /** Starts polling for the signed-in user, once a poll still ending from the last
        sign-out has ended; nothing when the user has signed out again by then. */
    void startPolling();
    /** Between a sign-in and the next sign-out. */
    bool pollingWanted = false;

    class FirstTimeNoticeThread;
    std::unique_ptr<juce::Thread> firstTimeNoticeThread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
