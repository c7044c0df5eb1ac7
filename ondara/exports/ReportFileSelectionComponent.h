#pragma once

#include "RinReportTypes.h"

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** The selected RIN files: name, artist, song title and album/EP name, one row per file. */
class ReportFileSelectionTable : public brvn::TableComponent
{
public:
    ReportFileSelectionTable();

    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReportFileSelectionTable)
};

/** The upper box of the file page: "SELECT RINS", the type's icon and name, and the table. */
class ReportFileSelector : public brvn::ViewportChild
{
public:
    explicit ReportFileSelector (RinReport& report);

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override;

    /** Reads every file of the request and checks what every report needs (artist and song
        title; the album/EP name for release reports; one album/EP name for all files). A
        selection that passes fills the table; one that fails is reported in one box, and the
        request is left without files. Either way the page is told to update "GENERATE". */
    void processFileSelection();

    /** The icon of the request's type; an empty icon text keeps the icon shown before. */
    void updateReportTypeIcon();

    /** The chooser's title for the request's type. */
    juce::String getChooserTitle() const;

    /** The message of the box for a failed check; "" when the selection passes. */
    static juce::String describeProblems (const RinReportType& type, const juce::Array<juce::File>& files);

    brvn::PrimaryActionButton selectButton { "SELECT RINS" };
    ReportFileSelectionTable table;

private:
    void chooseFiles();

    RinReport& report;
    std::unique_ptr<juce::Drawable> icon;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReportFileSelector)
};

/** "Report will be saved to: <folder>" and "CHANGE", which picks another folder. */
class ReportDownloadFolderSelector : public juce::Component
{
public:
    explicit ReportDownloadFolderSelector (juce::File& downloadFolder);
    ~ReportDownloadFolderSelector() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    class Theme : public brvn::LightTheme
    {
    public:
        juce::Font getLabelFont (juce::Label& label) override;
    };

    /** Rebuilds the label from the folder. */
    void updateLabel();

    Theme theme;
    brvn::Label label;
    brvn::PrimaryActionButton changeButton { "CHANGE" };

private:
    void chooseFolder();

    juce::File& downloadFolder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReportDownloadFolderSelector)
};

/** The file step of the report wizard: the files, the download folder and "GENERATE", whose
    action the wizard installs. */
class ReportFileSelectionComponent : public brvn::ViewportChild
{
public:
    /** The command that enables "GENERATE" when the request holds a file (disables it else). */
    static constexpr int updateGenerateButtonCommand = 1;

    ReportFileSelectionComponent (RinReport& report, juce::File& downloadFolder);

    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void handleCommandMessage (int commandId) override;
    int getDesiredHeight() override;

    brvn::PrimaryActionButton generateButton { "GENERATE" };
    ReportFileSelector fileSelector;
    ReportDownloadFolderSelector folderSelector;

private:
    RinReport& report;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReportFileSelectionComponent)
};
