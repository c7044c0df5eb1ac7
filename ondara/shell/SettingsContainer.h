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
class DefaultFolderComponent : public juce::Component,
                               public juce::Button::Listener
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
    std::unique_ptr<juce::FileChooser> chooser;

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

    void exportProfiles();
    void importProfiles();
    void deleteProfiles();

    /** Imports the profiles of a file written by an export: a file that is not XML, or not a
        profile list, is refused and reported. */
    void importProfilesFrom (const juce::File& file);
    void exportProfilesTo (const juce::File& file);

    //==============================================================================
    /** How a page asks the user for a file or folder. The program shows the native chooser;
        tests answer in its place. The answer is handed over on the message thread. */
    struct ChooserRequest
    {
        juce::String title;
        juce::File initialLocation;
        juce::String patterns;
        int flags = 0;
    };

    using Chooser = std::function<void (const ChooserRequest&, std::function<void (const juce::File&)>)>;

    /** While one exists, every chooser of these pages is answered by the function instead. */
    class ScopedChooser
    {
    public:
        explicit ScopedChooser (Chooser);
        ~ScopedChooser();

    private:
        Chooser previous;
        JUCE_DECLARE_NON_COPYABLE (ScopedChooser)
    };

    /** Shows the chooser (or the test's stand-in); an empty file means nothing was chosen. */
    static void choose (const ChooserRequest& request, std::unique_ptr<juce::FileChooser>& holder,
                        std::function<void (const juce::File&)> onChosen);

    brvn::LocalProfileManager& localProfiles;
    ProfilesComponent profilesPanel;
    DefaultFolderComponent defaultFolderPanel;

private:
    void showNoProfilesAlert();

    std::function<void (bool)> importCallback, exportCallback, deleteCallback;
    std::unique_ptr<juce::FileChooser> chooser;
    SettingsTheme theme;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SettingsContainer)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsContainer)
};
