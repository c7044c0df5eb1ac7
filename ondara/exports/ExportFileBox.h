#pragma once

#include "RinReportTypes.h"
#include "publishing/UploadTheme.h"

#include <brvn_fonts/brvn_fonts.h>
#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** Lays the component out again, then the page around the nearest enclosing viewport and the
    window, so that the viewport follows a new desired height. */
void relayOutWithViewport (juce::Component& component);

/** One row of an export page's file table: the file's icon (or a picture taken for it), its
    name, and the row's actions from the right, each an EntryButton. Shaded rows are filled. */
class ExportFileRow : public juce::Component
{
public:
    struct Action
    {
        juce::String text;
        const char* iconSvg = nullptr;
    };

    ExportFileRow (const juce::File& file, bool shaded, const char* placeholderSvg, const std::vector<Action>& actions);
    ~ExportFileRow() override;

    /** The picture shown in place of the icon; a null image shows the icon again. */
    void setPicture (const juce::Image& picture);

    void paint (juce::Graphics& g) override;
    void resized() override;

    const juce::File file;
    const bool shaded;
    std::unique_ptr<juce::Drawable> placeholder;
    juce::ImageComponent thumbnail { {} };
    juce::Label nameLabel;
    juce::OwnedArray<EntryButton> actionButtons;
    UploadTheme theme;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExportFileRow)
};

/** The table of an export page's file box: "Selected Recording" over the rows, 50 high each. */
class ExportFileTable : public brvn::ViewportChild
{
public:
    explicit ExportFileTable (float headingHeight);

    ExportFileRow& addRow (std::unique_ptr<ExportFileRow> row);
    void removeRow (ExportFileRow& row);
    void clearRows();

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override { return rows.size() * 50 + 40; }

    juce::OwnedArray<ExportFileRow> rows;

private:
    const float headingHeight;
};

/** The white box at the top of the social-media and split-sheet pages: "SELECT RECORDING", the
    report type's icon and name, and the table of the chosen recording. */
class ExportFileBox : public brvn::ViewportChild
{
public:
    ExportFileBox (const RinReportType& type, float tableHeadingHeight);
    ~ExportFileBox() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override { return table.getDesiredHeight() + 120; }

    /** "SELECT RECORDING". */
    std::function<void()> onSelectRecording;

    const RinReportType type;
    brvn::PrimaryActionButton selectButton { "SELECT RECORDING" };
    std::unique_ptr<juce::Drawable> icon;
    ExportFileTable table;

private:
    void makeIcon();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExportFileBox)
};
