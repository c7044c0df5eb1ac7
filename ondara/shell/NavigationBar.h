#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** Makes a click of the button run the command: the click leaves a radio entry on, the
    callback turns it off again and invokes the command synchronously; the command's handler
    decides which entry ends up lit. */
void setToggleButtonCommandId (juce::Button* button, int commandId, juce::ApplicationCommandManager& commandManager);

/** The dark column at the left of the main window: the logo, then one entry per page. An
    entry only invokes its page's command, so a page shown by the menu and one shown by a
    click take the same road. */
class NavigationBar : public juce::Component
{
public:
    explicit NavigationBar (juce::ApplicationCommandManager& commandManager);
    ~NavigationBar() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::ApplicationCommandManager& commandManager;

    brvn::DarkNavigationButton editorButton { "Prepare Credits", true };
    brvn::DarkNavigationButton uploadButton { "Indie Upload", true };
    brvn::DarkNavigationButton cloudProjectsButton { "Cloud Projects", true };
    brvn::DarkNavigationButton codesButton { "Generate Codes", true };
    brvn::DarkNavigationButton exportsButton { "Exports", true, "Beta" };
    brvn::DarkNavigationButton settingsButton { "Settings", true };
    brvn::DarkNavigationButton helpButton { "Help", true };

    /** The entries in navigation order, each with the command it runs. */
    struct Entry
    {
        brvn::DarkNavigationButton* button;
        juce::CommandID commandId;
    };

    std::vector<Entry> getEntries();

    /** Runs the command as a click on its entry does. */
    void invokeCommand (juce::CommandID commandId);

    /** Purely decorative: the framework's image button answers hit tests itself, whatever its
        click flags say, so this one declines them and clicks fall through to the entries. */
    class EdgeStrip : public juce::ImageButton
    {
    public:
        bool hitTest (int, int) override { return false; }
    };

    juce::Image logo;
    EdgeStrip edgeStrip;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NavigationBar)
};
