// The Standalone plug-in's application: the framework's own, except that with no display to
// show its window on it says so in one line and ends with status 1 instead of failing inside
// the window it cannot place, and that window events already read from the display are handed
// on at once. Compiled into the Standalone program alone.
#include <juce_core/system/juce_TargetPlatform.h>
#include <juce_audio_plugin_client/utility/juce_CheckSettingMacros.h>
#include <juce_audio_plugin_client/utility/juce_IncludeSystemHeaders.h>
#include <juce_audio_plugin_client/utility/juce_IncludeModuleHeaders.h>

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include <brvn_gui/widgets/brvn_MissingDisplay.h>
#include <brvn_gui/windows/brvn_QueuedWindowEvents.h>

#include <iostream>

namespace
{
// Startup builds the settings, then the event watch, then the window, and shutdown takes the last
// two down in reverse before writing the settings to disk. The window borrows the settings file
// from appProperties, so appProperties has to outlive it. A quit request stores the plug-in's
// state first and then waits until no modal component is left.
class StandaloneApp final : public juce::JUCEApplication
{
public:
    StandaloneApp()
    {
        // These options must be in place before initialise() asks for the user settings, since
        // they decide where that file lives.
        juce::PropertiesFile::Options options;
        options.applicationName = getApplicationName();
        options.filenameSuffix = ".settings";
        options.osxLibrarySubFolder = "Application Support";
#if JUCE_LINUX || JUCE_BSD
        options.folderName = "~/.config";
#endif
        appProperties.setStorageParameters (options);
    }

    const juce::String getApplicationName() override { return juce::CharPointer_UTF8 (JucePlugin_Name); }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }
    // Instances run side by side, so a second launch has nothing to hand over here.
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String&) override
    {
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        {
            std::cerr << brvn::describeMissingDisplay (getApplicationName()) << std::endl;
            setApplicationReturnValue (1);
            // quit() only asks the message loop to stop, so the return is what keeps the window
            // from being built.
            quit();
            return;
        }

        queuedWindowEvents = std::make_unique<brvn::QueuedWindowEvents>();
        mainWindow = std::make_unique<juce::StandaloneFilterWindow> (
            getApplicationName(),
            juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
            appProperties.getUserSettings(),
            false);
        mainWindow->setVisible (true);
    }

    void shutdown() override
    {
        mainWindow = nullptr;
        queuedWindowEvents = nullptr;
        // Saved last, so that values the window stores while closing reach the file too.
        appProperties.saveIfNeeded();
    }

    void systemRequestedQuit() override
    {
        // Null when startup ended without a display.
        if (mainWindow != nullptr)
            mainWindow->pluginHolder->savePluginState();

        // True when something modal was open. Its callbacks need the message loop to unwind, so
        // the request is repeated 100 ms later, until a pass finds nothing to cancel and quits.
        if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
        {
            juce::Timer::callAfterDelay (100,
                                         []
                                         {
                                             // Looked up afresh, as the application may be gone
                                             // when the timer fires.
                                             if (auto* app = juce::JUCEApplicationBase::getInstance())
                                                 app->systemRequestedQuit();
                                         });
        }
        else
        {
            quit();
        }
    }

private:
    juce::ApplicationProperties appProperties;
    std::unique_ptr<brvn::QueuedWindowEvents> queuedWindowEvents;
    std::unique_ptr<juce::StandaloneFilterWindow> mainWindow;
};
} // namespace

juce::JUCEApplicationBase* juce_CreateApplication();
// The framework's entry point calls this and owns the object returned.
juce::JUCEApplicationBase* juce_CreateApplication() { return new StandaloneApp(); }
