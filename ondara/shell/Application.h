#pragma once

#include "BuiltInTestProcess.h"
#include "InstanceChannel.h"
#include "MainWindow.h"
#include "TestRunnerThread.h"

/** The desktop program: its log, command manager, main window and menu bar, the file named
    on the command line or handed over by a later launch, and the quit sequence that stores
    the window position and forgets a sign-in that was not meant to stay.

    Started with BuiltInTestProcess::childFlag it is the test process of a session with
    "--enable-tests" instead: no window, no instance channel; it runs the registered tests,
    writes their report and ends (status 1 when an expectation failed). */
class Application : public juce::JUCEApplication, private juce::AsyncUpdater
{
public:
    /** File, Edit, View and Help; every item is a command of the command manager, which the
        menu invokes itself when the item is chosen (once). */
    class MainMenuModel : public juce::MenuBarModel
    {
    public:
        /** Over the given command manager, or the running program's when there is none. */
        explicit MainMenuModel (juce::ApplicationCommandManager* commands = nullptr) : commandManager (commands) {}

        juce::StringArray getMenuBarNames() override;
        juce::PopupMenu getMenuForIndex (int topLevelMenuIndex, const juce::String& menuName) override;
        void menuItemSelected (int menuItemID, int topLevelMenuIndex) override;

        /** The menu of that name built over the command manager. */
        static juce::PopupMenu buildMenu (const juce::String& menuName,
                                          juce::ApplicationCommandManager* commandManager);

    private:
        juce::ApplicationCommandManager* commandManager = nullptr;
    };

    Application();
    ~Application() override;

    const juce::String getApplicationName() override { return "Mirola Ondara"; }
    const juce::String getApplicationVersion() override { return "4.1.2"; }
    bool moreThanOneInstanceAllowed() override;

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;
    void systemRequestedQuit() override;

    /** Opens the ".rin" file that the text names, in the editor. */
    void loadRinIfPresent (const juce::String& text) const;

    /** The file a command-line text names when it is a ".rin" file that exists (not a folder):
        quotes and backslashes are dropped, the extension is compared case-sensitively and
        only an absolute path counts. Otherwise no file. */
    static juce::File getRinFileNamedBy (const juce::String& text);

    /** Opens the ".rin" file that the text names in the window's editor (after its save
        prompt) and shows the editor; false when the text names no such file. */
    static bool openRinInMainWindow (MainWindow* window, const juce::String& text);

    /** The quit sequence short of stopping the loop: dismisses open boxes, asks the editor to
        save and stores the session. False when the user cancelled. */
    static bool runQuitSequence (MainWindow* window);

    /** Ends the program without asking (after the quit sequence, or for a signal): whatever box,
        dialog or window is open goes, the main window too, and the process ends within a moment
        even where something would hold it. */
    static void quitWithNothingLeft();

    /** Stores what a quit keeps in the session: the window state, and the sign-in only when
        the user chose to stay signed in. */
    static void storeSessionAtQuit (const juce::String& windowState);

    static Application* getInstance();

    juce::ApplicationCommandManager* getCommandManager() const noexcept { return commandManager.get(); }
    MainWindow* getMainWindow() const noexcept { return mainWindow.get(); }

private:
    void handleAsyncUpdate() override;
    void quitOnceBoxesHaveGone (int attempt);
    void runBuiltInTests (const juce::File& output, const juce::String& category);
    void finishBuiltInTests();

    // The menu watches the command manager: it goes first.
    std::unique_ptr<juce::ApplicationCommandManager> commandManager;
    std::unique_ptr<MainMenuModel> menuModel;
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<brvn::QueuedWindowEvents> queuedWindowEvents;
    juce::TooltipWindow tooltipWindow { nullptr, 700 };
    ApplicationTests::BuiltInTestProcess builtInTests;
    std::unique_ptr<ApplicationTests::TestRunnerThread> testRunner;
    std::unique_ptr<brvn::AppLogger> logger;
    std::unique_ptr<InstanceChannel> instanceChannel;
    bool quitting = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Application)
};
