#include "web/testing/PluginStandInFixture.h"

#include <brvn_corvina_api/brvn_corvina_api.h>
#include <brvn_gui/testing/brvn_RealInput.h>
#include <brvn_gui/testing/brvn_WidgetTestSupport.h>
#include <brvn_gui/windows/brvn_QueuedWindowEvents.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace brvn::pluginTests
{
/** The Standalone's window as its application opens it, the Options menu in its title bar
    clicked as a user clicks it: under a window manager and through the X server's own input
    where the machine has them (openbox, xdotool), else through the window's peer. */
class StandaloneOptionsMenuTest final : public juce::UnitTest
{
public:
    StandaloneOptionsMenuTest() : juce::UnitTest ("Standalone's Options menu", "corvina") {}

    using RealInput = testing::RealInput;

    /** Counts each time the window's content is made again, as a reset makes the plug-in's
        window again (the old one goes before the new one comes). */
    struct ContentReplacements final : private juce::ComponentListener
    {
        explicit ContentReplacements (juce::ResizableWindow& w) : window (w) { window.addComponentListener (this); }
        ~ContentReplacements() override { window.removeComponentListener (this); }

        void componentChildrenChanged (juce::Component&) override
        {
            if (window.getContentComponent() == nullptr)
                emptied = true;
            else if (std::exchange (emptied, false))
                ++count;
        }

        juce::ResizableWindow& window;
        bool emptied = false;
        int count = 0;
    };

    /** The program's own windows on the desktop of this title that show. */
    static juce::Array<juce::Component*> ownWindowsNamed (const juce::String& title)
    {
        juce::Array<juce::Component*> found;
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* window = desktop.getComponent (i); window->getName() == title && window->isVisible())
                found.add (window);

        return found;
    }

    /** The X windows of other programs (the system's file chooser) of this title on screen. */
    static juce::StringArray otherWindowsNamed (const juce::String& title)
    {
        juce::ChildProcess search;

        if (! search.start (juce::StringArray { "xdotool", "search", "--onlyvisible", "--name", "^" + title + "$" }))
            return {};

        juce::StringArray ids;

        for (auto& line : juce::StringArray::fromLines (search.readAllProcessOutput()))
            if (line.trim().isNotEmpty())
                ids.add (line.trim());

        // The program's own windows carry the title too.
        for (auto* own : ownWindowsNamed (title))
            if (auto* peer = own->getPeer())
                ids.removeString (juce::String ((juce::pointer_sized_uint) peer->getNativeHandle()));

        return ids;
    }

    void runTest() override
    {
        beginTest ("one click of each item of the Options menu does its work once");

        testing::TemporaryFolder folder;
        InMemoryCredentialStore store;
        SessionPersistenceFile::ScopedTestLocation location { folder.getFolder(), store };
        StandInFixture cloud;
        const RealInput::ScopedWindowManager windowManager;
        const RealInput input;

        if (! input.viaX || ! windowManager.running)
        {
            logMessage ("Skipped: needs xdotool and a window manager of this test's own (openbox)");
            return;
        }

        juce::PropertiesFile::Options options;
        juce::PropertiesFile settings (folder.getChildFile ("CorvinaPlus.settings"), options);
        const auto wrapperBefore = juce::PluginHostType::jucePlugInClientCurrentWrapperType;

        {
            // As the Standalone's application has them: its watch on the window events already
            // read from the display, and its window.
            QueuedWindowEvents queuedWindowEvents;
            juce::StandaloneFilterWindow window ("CorvinaPlus", juce::Colours::black, &settings, false);
            window.setVisible (true);
            expect (testing::pumpUntil ([&] { return window.isVisible() && window.getPeer() != nullptr; }, 3000));
            testing::pumpFor (500);

            auto* optionsButton = widgetTests::findButton (window, "Options");
            expect (optionsButton != nullptr, "the title bar has Options");

            if (optionsButton == nullptr)
                return;

            ContentReplacements replacements (window);
            settings.setValue ("filterState", "kept until the reset");

            // The file choosers are the system's where it has one (zenity, kdialog), else the
            // framework's own window; either closes by Escape.
            const auto choosers = [] (const juce::String& title)
            { return ownWindowsNamed (title).size() + otherWindowsNamed (title).size(); };
            const auto pressEscapeIn = [] (const juce::String& title)
            {
                for (auto& id : otherWindowsNamed (title))
                    RealInput::run ({ "xdotool", "windowactivate", "--sync", id, "key", "Escape" });

                for (auto* own : ownWindowsNamed (title))
                    if (own->isCurrentlyModal())
                        own->exitModalState (0);
            };

            struct Item
            {
                juce::String text;
                std::function<int()> done;
                std::function<void()> close;
            };

            const Item items[] = {
                { "Audio/MIDI Settings...",
                  [] { return ownWindowsNamed ("Audio/MIDI Settings").size(); },
                  []
                  {
                      for (auto* dialog : ownWindowsNamed ("Audio/MIDI Settings"))
                          dialog->exitModalState (0);
                  } },
                { "Save current state...",
                  [&] { return choosers ("Save current state"); },
                  [&] { pressEscapeIn ("Save current state"); } },
                { "Load a saved state...",
                  [&] { return choosers ("Load a saved state"); },
                  [&] { pressEscapeIn ("Load a saved state"); } },
                { "Reset to default state", [&] { return replacements.count; }, [] {} },
            };

            for (const auto& item : items)
            {
                window.toFront (true);
                testing::pumpUntil ([] { return RealInput::openMenuWindows() == 0; }, 3000);
                input.click (*optionsButton);
                juce::Component* shown = nullptr;
                testing::pumpUntil ([&] { return (shown = RealInput::findMenuItem (item.text)) != nullptr; }, 3000);
                expect (shown != nullptr, "the menu shows " + item.text);

                if (shown == nullptr)
                    continue;

                testing::pumpFor (200);
                input.click (*shown);

                // What the item does, and time for a second one to come.
                testing::pumpUntil ([&] { return item.done() > 0; }, 10000);
                testing::pumpFor (1500);
                expectEquals (item.done(), 1, item.text);

                item.close();
                expect (testing::pumpUntil ([&] { return item.text.startsWith ("Reset") || item.done() == 0; }, 5000),
                        item.text + " closes");
                testing::pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }, 3000);
            }

            expect (! settings.containsKey ("filterState"), "the reset forgets the stored state");
            expect (window.getAudioProcessor() != nullptr && window.getContentComponent() != nullptr,
                    "the plug-in and its window are back");
        }

        juce::PluginHostType::jucePlugInClientCurrentWrapperType = wrapperBefore;
    }
};

static StandaloneOptionsMenuTest standaloneOptionsMenuTest;
} // namespace brvn::pluginTests
