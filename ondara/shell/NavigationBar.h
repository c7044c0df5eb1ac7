#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** The left column of the main window: one navigation entry per page. A click runs the
    entry's command, so a page shown by the menu and one shown by a click take the same road. */
class NavigationBar : public juce::Component
{
public:
    explicit NavigationBar (juce::ApplicationCommandManager& commandManager);
    ~NavigationBar() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::ApplicationCommandManager& commandManager;

    brvn::DarkNavigationButton editorButton { "Prepare Credits" };
    brvn::DarkNavigationButton uploadButton { "Indie Upload" };
    brvn::DarkNavigationButton cloudProjectsButton { "Cloud Projects" };
    brvn::DarkNavigationButton codesButton { "Generate Codes" };
    brvn::DarkNavigationButton exportsButton { "Exports", true, "Beta" };
    brvn::DarkNavigationButton settingsButton { "Settings" };
    brvn::DarkNavigationButton helpButton { "Help" };

    /** The entries in navigation order, each with the command it runs. */
    struct Entry
    {
        brvn::DarkNavigationButton* button;
        juce::CommandID commandId;
    };

    std::vector<Entry> getEntries();

    /** Runs the command as a click on its entry does. */
    void invokeCommand (juce::CommandID commandId);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NavigationBar)
};
