#include "Application.h"
#include "ProcessEnd.h"
#include "editor/EditorContainer.h"
#include "web/UserSession.h"

#include <brvn_gui/widgets/brvn_MissingDisplay.h>

#include <fcntl.h>
#include <iostream>
#include <unistd.h>

#if JUCE_LINUX
 #include <csignal>
 #include <sys/prctl.h>
#endif

//==============================================================================
juce::StringArray Application::MainMenuModel::getMenuBarNames() { return { "File", "Edit", "View", "Help" }; }

juce::PopupMenu Application::MainMenuModel::getMenuForIndex (int, const juce::String& menuName)
{
    if (commandManager != nullptr)
        return buildMenu (menuName, commandManager);

    auto* application = Application::getInstance();
    return buildMenu (menuName, application != nullptr ? application->getCommandManager() : nullptr);
}

juce::PopupMenu Application::MainMenuModel::buildMenu (const juce::String& menuName,
                                                       juce::ApplicationCommandManager* commandManager)
{
    juce::PopupMenu menu;

    if (commandManager == nullptr)
        return menu;

    using namespace EditorCommandIds;
    using namespace MainCommandIds;
    constexpr juce::CommandID separator = 0;

    std::vector<juce::CommandID> items;

    if (menuName == "File")
        items = { newRin, separator, saveRin, saveRinAs, separator, loadRin, separator, createAlbumFromRin };
    else if (menuName == "Edit")
        items = { showEditor };
    else if (menuName == "View")
        items = { showEditor, showUpload, showCloudProjects, showExports, showSettings, showHelp };
    else if (menuName == "Help")
        items = { showHelp };

    for (const auto id : items)
    {
        if (id == separator)
            menu.addSeparator();
        else
            menu.addCommandItem (commandManager, id);
    }

    return menu;
}

void Application::MainMenuModel::menuItemSelected (int, int)
{
    // Every item is a command item: the menu has invoked its command already, through the
    // command manager, as it does for a shortcut.
}

//==============================================================================
namespace
{
/** Every box, dialog and window the program shows besides the main window. */
juce::Array<juce::Component*> otherWindows (const juce::Component* mainWindow)
{
    juce::Array<juce::Component*> windows;
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i); window != mainWindow)
            windows.add (window);

    return windows;
}

/** Takes down what is open over the main window: the boxes' and dialogs' own loops return, a
    system file dialog's process ends, and no window stays on the screen while the quit goes on.
    The windows are hidden, not deleted: their owners delete them as the loops unwind. */
void dismissEverythingOpen (const juce::Component* mainWindow)
{
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    processEnd::endFileDialogProcesses();

    for (auto* window : otherWindows (mainWindow))
        window->setVisible (false);
}

/** The quit command's keys (Ctrl+Q) quit from every window the program shows. The command
    manager hears the keys of the main window only, so with a box or a dialog in front, which
    takes the keys, they did nothing. */
class QuitKeysInEveryWindow final : public juce::KeyListener, private juce::FocusChangeListener
{
public:
    explicit QuitKeysInEveryWindow (juce::ApplicationCommandManager& commandsToUse) : commands (commandsToUse)
    {
        juce::Desktop::getInstance().addFocusChangeListener (this);
    }

    ~QuitKeysInEveryWindow() override
    {
        juce::Desktop::getInstance().removeFocusChangeListener (this);

        for (auto* window : otherWindows (nullptr))
            window->removeKeyListener (this);
    }

    bool keyPressed (const juce::KeyPress& key, juce::Component*) override
    {
        const auto keys =
            commands.getKeyMappings()->getKeyPressesAssignedToCommand (juce::StandardApplicationCommandIDs::quit);

        if (! keys.contains (key))
            return false;

        // Not from inside the box's own key handling, which the quit takes down.
        juce::MessageManager::callAsync (
            []
            {
                if (auto* application = juce::JUCEApplicationBase::getInstance())
                    application->systemRequestedQuit();
            });
        return true;
    }

private:
    // A box or dialog takes the focus when it shows: that is when it gets the keys.
    void globalFocusChanged (juce::Component*) override
    {
        for (auto* window : otherWindows (nullptr))
        {
            if (! window->getProperties().contains (listening))
            {
                window->getProperties().set (listening, true);
                window->addKeyListener (this);
            }
        }
    }

    juce::ApplicationCommandManager& commands;
    const juce::Identifier listening { "brvnQuitKeys" };
};

std::unique_ptr<QuitKeysInEveryWindow> quitKeys;

/** How long the process may take to end once the quit is decided: a normal quit takes a
    fraction of a second, a stop of the built-in tests' process a few seconds. Everything that
    must stay is written by then (the documents saved or let go, the session stored); what
    still holds the process after it (a thread that does not stop) is not waited for. */
constexpr int quitGraceMilliseconds = 10000;
} // namespace

//==============================================================================
Application::Application() : logger (brvn::AppLogger::createForApplication ("Mirola Ondara"))
{
    juce::Logger::setCurrentLogger (logger.get());
}

Application::~Application() { juce::Logger::setCurrentLogger (nullptr); }

Application* Application::getInstance() { return dynamic_cast<Application*> (juce::JUCEApplication::getInstance()); }

bool Application::moreThanOneInstanceAllowed()
{
#if JUCE_MAC
    // A test process runs beside the instance that started it and must not hand over to it.
    return getCommandLineParameterArray().contains (ApplicationTests::BuiltInTestProcess::childFlag);
#else
    // The framework's guard cannot pass a command line on here; InstanceChannel keeps the
    // program to one instance per user instead.
    return true;
#endif
}

void Application::initialise (const juce::String& commandLine)
{
    // Ended by a signal, the program still quits as it does from its menu, without asking: its
    // windows and the web view's process go with it.
    processEnd::listenForQuitSignals ([] { quitWithNothingLeft(); });

    if (const auto arguments = getCommandLineParameterArray();
        arguments.contains (ApplicationTests::BuiltInTestProcess::childFlag))
    {
        const auto index = arguments.indexOf (ApplicationTests::BuiltInTestProcess::childFlag);
        runBuiltInTests (juce::File (arguments[index + 1]), arguments[index + 2]);
        return;
    }

    const auto absoluteCommandLine = InstanceChannel::makeCommandLineAbsolute (getCommandLineParameterArray());

#if ! JUCE_MAC
    instanceChannel = std::make_unique<InstanceChannel>();

    switch (instanceChannel->start (absoluteCommandLine))
    {
        case InstanceChannel::Role::handedOver:
            instanceChannel.reset();
            quit();
            return;

        case InstanceChannel::Role::unavailable:
            juce::Logger::writeToLog ("Instance check\n\tNo instance channel: later launches cannot hand files over.");
            break;

        case InstanceChannel::Role::primary:
            instanceChannel->onTextReceived = [this] (const juce::String& text) { anotherInstanceStarted (text); };
            break;
    }
#endif

    // Without a display there is nothing to show the window on: say so in one line rather than
    // fail inside the first window that measures the screen.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        std::cerr << brvn::describeMissingDisplay (getApplicationName()) << std::endl;
        setApplicationReturnValue (1);
        quit();
        return;
    }

    if (commandLine.contains ("--enable-tests"))
        builtInTests.start();

    queuedWindowEvents = std::make_unique<brvn::QueuedWindowEvents>();
    commandManager = std::make_unique<juce::ApplicationCommandManager>();
    commandManager->registerAllCommandsForTarget (this);

    mainWindow = std::make_unique<MainWindow> (getApplicationName(), *commandManager);

    mainWindow->restorePosition (UserSession().getLastWindowPosition());
    mainWindow->setVisible (true);

    quitKeys = std::make_unique<QuitKeysInEveryWindow> (*commandManager);

    menuModel = std::make_unique<MainMenuModel>();
    menuModel->setApplicationCommandManagerToWatch (commandManager.get());

    if (commandLine.isNotEmpty())
        loadRinIfPresent (absoluteCommandLine);

    triggerAsyncUpdate();
}

void Application::handleAsyncUpdate()
{
#if JUCE_MAC
    juce::MenuBarModel::setMacMainMenu (menuModel.get());
#else
    if (mainWindow != nullptr)
    {
        mainWindow->setMenuBar (menuModel.get());

        if (auto* bar = mainWindow->getMenuBarComponent())
        {
            bar->setColour (juce::TextButton::buttonColourId, brvn::theme::whiteBackground);
            bar->setColour (juce::TextButton::textColourOffId, brvn::theme::darkGreyText);
            bar->setColour (juce::TextButton::buttonOnColourId, brvn::theme::accentColour);
            bar->setColour (juce::TextButton::textColourOnId, juce::Colours::white);
        }
    }
#endif

    tooltipWindow.setMillisecondsBeforeTipAppears (2500);
}

void Application::shutdown()
{
    processEnd::stopListeningForQuitSignals();

#if JUCE_MAC
    juce::MenuBarModel::setMacMainMenu (nullptr);
#else
    if (mainWindow != nullptr)
        mainWindow->setMenuBar (nullptr);
#endif

    menuModel.reset();
    mainWindow.reset();
    quitKeys.reset();
    queuedWindowEvents.reset();

    // Created once per run: deleted only here, when nothing can sign in any more.
    brvn::SessionManager::deleteInstance();
    instanceChannel.reset();
    builtInTests.stop();

    if (testRunner != nullptr)
        brvn::stopThreadAndWait (*testRunner, 10000);
}

void Application::runBuiltInTests (const juce::File& output, const juce::String& category)
{
    // The progress, the report and whatever else reaches the standard output or error (the
    // framework's assertions, a sanitizer's findings) go to the file the starting instance
    // reads.
    if (output != juce::File())
    {
        const auto handle =
            ::open (output.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);

        if (handle >= 0)
        {
            ::dup2 (handle, STDOUT_FILENO);
            ::dup2 (handle, STDERR_FILENO);
            ::close (handle);
        }
    }

#if JUCE_LINUX
    // Whatever way the starting instance ends, this process does not go on without it.
    ::prctl (PR_SET_PDEATHSIG, SIGKILL);
#endif

    testRunner = std::make_unique<ApplicationTests::TestRunnerThread> (
        category.isNotEmpty() ? category : juce::String ("All Tests"), true);
    testRunner->onFinished = []
    {
        juce::MessageManager::callAsync (
            []
            {
                if (auto* application = getInstance())
                    application->finishBuiltInTests();
            });
    };
    testRunner->startThread();
}

void Application::finishBuiltInTests()
{
    std::cout << ApplicationTests::BuiltInTestProcess::reportHeading << "\n";

    for (const auto& line : testRunner->getReport())
        std::cout << line << "\n";

    std::cout << std::flush;
    const auto status = testRunner->getNumberOfFailures() == 0 ? 0 : 1;
    setApplicationReturnValue (status);

    // The report is out. Now and then, after a complete run, the quit never got through the
    // message loop and the process stayed until the starting instance's time limit: it ends by
    // itself if it is still here a little later.
    std::thread (
        [status]
        {
            std::this_thread::sleep_for (std::chrono::seconds (10));
            std::_Exit (status);
        })
        .detach();

    quit();
}

void Application::anotherInstanceStarted (const juce::String& commandLine)
{
    if (commandLine.isNotEmpty())
        loadRinIfPresent (commandLine);
}

juce::File Application::getRinFileNamedBy (const juce::String& text)
{
    const auto path = text.removeCharacters ("\"\\");

    if (! path.endsWith (".rin") || ! juce::File::isAbsolutePath (path))
        return {};

    const juce::File file (path);
    return file.existsAsFile() ? file : juce::File();
}

void Application::loadRinIfPresent (const juce::String& text) const { openRinInMainWindow (mainWindow.get(), text); }

bool Application::openRinInMainWindow (MainWindow* window, const juce::String& text)
{
    if (text.isEmpty())
        return false;

    const auto file = getRinFileNamedBy (text);

    if (file == juce::File() || window == nullptr)
        return false;

    auto& mainComponent = *window->mainComponent;
    mainComponent.navigationBar->editorButton.triggerClick();
    mainComponent.getEditor().loadRinFileWithWarnings (file, true, true);
    return true;
}

void Application::storeSessionAtQuit (const juce::String& windowState)
{
    UserSession session;

    if (session.session != nullptr && UserSession::getChildText (*session.session, "ShouldPersist") != "true")
    {
        session.setUserId ({});
        session.setSessionToken ({});
    }

    session.setLastWindowPosition (windowState);
    session.write();
}

bool Application::runQuitSequence (MainWindow* window)
{
    dismissEverythingOpen (window);

    if (window != nullptr && ! window->mainComponent->getEditor().promptToSaveIfNeeded())
        return false;

    storeSessionAtQuit (window != nullptr ? window->getWindowStateAsString() : juce::String());
    return true;
}

void Application::quitWithNothingLeft()
{
    auto* application = getInstance();
    auto* window = application != nullptr ? application->getMainWindow() : nullptr;

    // The save prompt may have left a box or dialog behind it.
    dismissEverythingOpen (window);

    if (window != nullptr)
        window->setVisible (false);

    processEnd::endAfter (quitGraceMilliseconds, application != nullptr ? application->getApplicationReturnValue() : 0);
    quit();
}

void Application::systemRequestedQuit() { quitOnceBoxesHaveGone (0); }

void Application::quitOnceBoxesHaveGone (int attempt)
{
    // The save prompt runs a modal loop, in which a second request can arrive: ask once.
    if (quitting)
        return;

    // Asked while a box or dialog shows (its close, Ctrl+Q in it): the request arrives inside
    // the box's own loop, where the unsaved-document question cannot be asked (a question the
    // box itself is may be waiting for its answer). The box goes first; the quit goes on once
    // its loop has returned, or after a moment whatever else is still open.
    constexpr int stepMilliseconds = 50, lastAttempt = 20;

    if (juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0 && attempt < lastAttempt)
    {
        dismissEverythingOpen (mainWindow.get());
        juce::Timer::callAfterDelay (stepMilliseconds,
                                     [attempt]
                                     {
                                         if (auto* application = getInstance())
                                             application->quitOnceBoxesHaveGone (attempt + 1);
                                     });
        return;
    }

    const juce::ScopedValueSetter<bool> askingToQuit (quitting, true);

    if (runQuitSequence (mainWindow.get()))
        quitWithNothingLeft();
}
