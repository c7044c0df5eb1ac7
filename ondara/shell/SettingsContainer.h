#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** The "Role Profiles" panel: export, import and delete the saved participant profiles. */
class ProfilesComponent : public juce::Component
{
public:
    ProfilesComponent();
    ~ProfilesComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    brvn::ColouredButton exportButton, importButton, deleteButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProfilesComponent)
};

/** The "Default Folder" panel: records in the session file where file choosers should open. */
class DefaultFolderComponent : public juce::Component, public juce::Button::Listener
{
public:
    DefaultFolderComponent();
    ~DefaultFolderComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    juce::ToggleButton homeFolderToggle { "Open File Selection Boxes at User's Home Folder" };
    juce::ToggleButton chosenFolderToggle { "Open File Selection Boxes at this Folder:" };
    brvn::ColouredButton browseButton;
    juce::TextEditor folderEditor;

    static constexpr int radioGroup = 3567;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (DefaultFolderComponent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DefaultFolderComponent)
};

/** The settings page: the local profiles' export, import and deletion, and the default folder
    of the file choosers. */
class SettingsContainer : public brvn::ViewportChild
{
public:
    class SettingsTheme : public brvn::LightTheme
    {
    public:
        juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
    };

    explicit SettingsContainer (brvn::LocalProfileManager& profiles);
    ~SettingsContainer() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Both panels at their full heights with their gaps, and the about line's strip under
        them: a shorter window scrolls the page instead of squeezing the panels. */
    int getDesiredHeight() override;

    void exportProfiles();
    void importProfiles();
    void deleteProfiles();

    /** Imports the profiles of a file written by an export: a file that is not XML, or not a
        profile list, is refused and reported. */
    void importProfilesFrom (const juce::File& file);
    void exportProfilesTo (const juce::File& file);

    brvn::LocalProfileManager& localProfiles;
    ProfilesComponent profilesPanel;
    DefaultFolderComponent defaultFolderPanel;

private:
    void showNoProfilesAlert();

    std::function<void (bool)> importCallback, exportCallback, deleteCallback;
    SettingsTheme theme;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SettingsContainer)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsContainer)
};
