/*
 * Builds the page where the user picks RIN files and a download folder before generating a report.
 * The choice goes into the shared RinReport, each file is decoded and checked, and the outcome is
 * either a filled table or an alert with the file list emptied. The page then receives a posted
 * command and sets its button from that same list, so the list is the one state the parts agree
 * on. Row counts feed the height formulas, which is why a new selection triggers a layout of the
 * surrounding components as well.
 */
#include "ReportFileSelectionComponent.h"

#include "constants/OndaraConstants.h"

namespace
{
// The table's columns are created from these strings and addRow() names its cells by them, so both
// sides must keep using this array.
const juce::StringArray columnNames { "Selected RINs", "Artist Name", "Song Title", "Album/EP Name" };
// Shared by the table and both getDesiredHeight() methods; a separate value in one of them would
// make the reserved height disagree with the rows.
constexpr int tableRowHeight = 40;

// Does all its work in the constructor: one pass decodes the files and gathers problems and rows,
// and message() then turns the result into text.
struct SelectionCheck
{
    struct Problem
    {
        juce::String fileName, text;
    };

    juce::Array<Problem> problems;
    bool severalAlbumNames = false;
    // Keeps the decoded documents so that filling the table needs no second read of the files.
    // Rows are stored even for files with problems, so check message() before using them.
    std::vector<std::pair<juce::File, brvn::Rin>> rows;

    SelectionCheck (const RinReportType& type, const juce::Array<juce::File>& files)
    {
        juce::String firstAlbumTitle;

        for (const auto& file : files)
        {
            // A file that cannot be read gives an empty document, which fails the checks.
            auto document = brvn::RinXmlDecoder::decodeFile (file).rin;
            const auto& recording = document.recording;
            const auto albumTitle = recording.albumRef.album.album_title.get();

            if (recording.artist_name.get().isEmpty())
                problems.add ({ file.getFileName(), "Missing Artist Name" });

            if (recording.title.get().isEmpty())
                problems.add ({ file.getFileName(), "Missing Song Title" });

            if (type.releaseReport && albumTitle.isEmpty())
                problems.add ({ file.getFileName(), "Missing Album/EP Name" });

            // Empty titles take no part in the comparison. With "A", "", "A", "B" the first sets
            // the reference, the second is skipped and the fourth sets the flag. The match is
            // exact, so "Blue" and "blue" count as two names. This applies to every report type,
            // not just release reports.
            if (albumTitle.isNotEmpty())
            {
                if (firstAlbumTitle.isEmpty())
                    firstAlbumTitle = albumTitle;
                else if (albumTitle != firstAlbumTitle)
                    severalAlbumNames = true;
            }

            rows.emplace_back (file, document);
        }
    }

    juce::String message() const
    {
        // Differing album names take precedence: missing fields found in the same pass are not
        // listed until the names agree.
        if (severalAlbumNames)
            return "Multiple album/EP names were found in the selected RIN files.\n\nList the exact same "
                   "Album/EP/Release Name in every recording of a release. Try the \"Write to all loaded RINS\" "
                   "button in the Release Details section.";

        if (problems.isEmpty())
            return {};

        juce::String text ("The following files contain incomplete information:\n\n");

        for (auto& problem : problems)
            text << problem.fileName << "  -  " << problem.text << "\n";

        return text + "\nThe missing information must be added before generating a report.";
    }
};
} // namespace

//==============================================================================
ReportFileSelectionTable::ReportFileSelectionTable()
    : brvn::TableComponent (
        { { columnNames[0], 225 }, { columnNames[1], 225 }, { columnNames[2], 225 }, { columnNames[3], 225 } },
        brvn::TableComponent::defaultColumnFlags)
{
    table.setRowHeight (tableRowHeight);
    header->setPopupMenuActive (false);
    defaultStyle = std::make_unique<CellStyle> (
        CellStyle { brvn::fonts::montserratSemiBold().withHeight (16.0f), brvn::TableColours::defaultText, {}, -1 });
}

void ReportFileSelectionTable::resized()
{
    const auto w = getWidth();
    // The first column gets a third of the width and the other three share the rest. A width of
    // 900 gives 300 and three times 200; integer division can leave a few pixels over.
    header->setColumnWidth (1, w / 3);

    for (int id = 2; id <= 4; ++id)
        header->setColumnWidth (id, (w - w / 3) / 3);

    table.setBounds (getLocalBounds());
}

//==============================================================================
ReportFileSelector::ReportFileSelector (RinReport& r) : brvn::ViewportChild ("Report File Selector"), report (r)
{
    addAndMakeVisible (selectButton);
    addAndMakeVisible (table);
    selectButton.onClick = [this] { chooseFiles(); };
    onShownInViewport = [this] { updateReportTypeIcon(); };
}

juce::String ReportFileSelector::getChooserTitle() const
{
    return juce::String ("Select RIN file") + (report.type.coversOneRecording() ? "" : "s") + "...";
}

void ReportFileSelector::chooseFiles()
{
    // A report of one recording takes one file.
    report.files = brvn::RinFileChooser::promptForSelection (getChooserTitle(), ! report.type.coversOneRecording());
    processFileSelection();
}

juce::String ReportFileSelector::describeProblems (const RinReportType& type, const juce::Array<juce::File>& files)
{
    return SelectionCheck (type, files).message();
}

void ReportFileSelector::processFileSelection()
{
    table.clearAllRows();
    const auto type = report.type;
    const SelectionCheck check (type, report.files);
    const auto message = check.message();

    if (message.isEmpty())
    {
        for (auto& [file, document] : check.rows)
        {
            const auto& recording = document.recording;
            table.addRow (file.getFullPathName(),
                          { { columnNames[0], "   " + file.getFileName() },
                            { columnNames[1], recording.artist_name.get() },
                            { columnNames[2], recording.title.get() },
                            { columnNames[3], recording.albumRef.album.album_title.get() } });
        }
    }
    else
    {
        // A rejected selection is not kept: nothing can be sent until it is mended.
        report.files.clear();
        brvn::AlertWindow::alert ({ "Cannot generate report", message, {}, {}, {} }, this, this);
        table.clearAllRows();
    }

    // The row count has changed but the bounds may not have, and setBounds() calls resized() only
    // on a change of size. The layouts are therefore run by hand, here and up through the
    // ancestors.
    table.resized();
    resized();

    if (auto* viewport = findParentComponentOfClass<juce::Viewport>())
        if (auto* holder = viewport->getParentComponent())
            holder->resized();

    if (auto* page = getParentComponent())
    {
        // Posted, not called: the page handles it later from the message loop and reads
        // report.files then, after this method has settled the list.
        page->postCommandMessage (ReportFileSelectionComponent::updateGenerateButtonCommand);
        page->resized();

        if (auto* pageParent = page->getParentComponent())
            pageParent->resized();
    }

    resized();
}

void ReportFileSelector::updateReportTypeIcon()
{
    // An icon that cannot be parsed also leaves the earlier one in place.
    if (report.type.icon.isNotEmpty())
        if (auto drawable = brvn::SvgHelpers::createDrawableFromSvg (report.type.icon))
            icon = std::move (drawable);

    // Needed even when the icon stays, because paint() also draws the type's name.
    repaint();
}

int ReportFileSelector::getDesiredHeight()
{
    // The 150 covers what resized() takes around the table: two margins of 25, the button's 35 and
    // a gap of 50, which makes 135 and leaves 15 spare.
    return table.table.getHeaderHeight() + table.getNumRows() * tableRowHeight + 150;
}

void ReportFileSelector::resized()
{
    auto inner = getLocalBounds().reduced (50, 25);
    const auto h1 = juce::jmin (35, inner.getHeight());
    selectButton.setBounds (50, 25, juce::jmin (130, inner.getWidth()), h1);
    inner.removeFromTop (h1);
    inner.removeFromTop (50);
    table.setBounds (inner);
}

void ReportFileSelector::paint (juce::Graphics& g)
{
    g.fillAll (brvn::theme::whiteBackground);
    g.setColour (brvn::theme::darkGreyBackground);
    g.drawRect (getLocalBounds(), 1);
    g.fillRect (50, 69, juce::jmax (0, getWidth() - 100), 2);

    const auto font = brvn::fonts::montserratSemiBold().withHeight (18.0f);
    const auto name = report.type.name;
    const auto textWidth = (int) std::ceil (font.getStringWidthFloat (name));
    const auto w = juce::jmax (0, getWidth() - 100);
    const auto h1 = juce::jmin (35, juce::jmax (0, getHeight() - 50));
    const auto boxWidth = juce::jmin (w, textWidth + 40);

    // Right-aligned to the inner margin. At a width of 900 with text 150 wide, w is 800, the box
    // is 190 and starts at 660, before 8 is trimmed from each side.
    auto area = juce::Rectangle<int> (50 + w - boxWidth, 25, boxWidth, h1).reduced (8);

    if (icon != nullptr)
    {
        const auto iconWidth = juce::jmin (area.getWidth(), area.getHeight());
        icon->drawWithin (g, area.removeFromLeft (iconWidth).toFloat(), juce::RectanglePlacement::centred, 1.0f);
    }

    area.removeFromLeft (10);
    g.setFont (font);
    g.drawFittedText (name, area, juce::Justification::centredLeft, 1);
}

//==============================================================================
juce::Font ReportDownloadFolderSelector::Theme::getLabelFont (juce::Label&)
{
    return brvn::fonts::montserratSemiBold().withHeight (17.0f);
}

// Holds a reference, so a new choice changes the caller's folder directly, and that object must
// outlive this component.
ReportDownloadFolderSelector::ReportDownloadFolderSelector (juce::File& folder) : downloadFolder (folder)
{
    setLookAndFeel (&theme);
    addAndMakeVisible (label);
    addAndMakeVisible (changeButton);
    changeButton.onClick = [this] { chooseFolder(); };
    updateLabel();
}

// The theme is a member, so it must be detached before it is destroyed.
ReportDownloadFolderSelector::~ReportDownloadFolderSelector() { setLookAndFeel (nullptr); }

void ReportDownloadFolderSelector::updateLabel()
{
    label.setText ("Report will be saved to: " + downloadFolder.getFullPathName(), juce::dontSendNotification);
}

void ReportDownloadFolderSelector::chooseFolder()
{
    brvn::FileDialogRequest request;
    request.mode = brvn::FileDialogRequest::Mode::chooseFolder;
    request.title = "Select folder where report should be saved...";
    const auto chosen = brvn::FileDialogs::show (request);

    // Without a chosen folder the previous one stays.
    if (! chosen.isEmpty() && chosen.getFirst() != juce::File())
        downloadFolder = chosen.getFirst();

    updateLabel();
    // The label is as wide as its text, so a new path moves the button.
    resized();
}

void ReportDownloadFolderSelector::resized()
{
    const auto w = juce::jmax (0, getWidth() - 100);
    const auto h = juce::jmax (0, getHeight() - 50);
    const auto labelWidth = juce::jmin (label.getTextWidth(), w);
    label.setBounds (50, 25, labelWidth, h);
    const auto gap = juce::jmin (20, w - labelWidth);
    // The button gets what the label and gap leave, up to 100. With w at 600 and a label of 520,
    // the gap is 20 and the button 60.
    changeButton.setBounds (50 + labelWidth + gap, 25, juce::jmin (100, w - labelWidth - gap), h);
}

void ReportDownloadFolderSelector::paint (juce::Graphics& g)
{
    g.fillAll (brvn::theme::whiteBackground);
    g.setColour (brvn::theme::darkGreyBackground);
    g.drawRect (getLocalBounds(), 1);
}

//==============================================================================
ReportFileSelectionComponent::ReportFileSelectionComponent (RinReport& r, juce::File& downloadFolder)
    : brvn::ViewportChild ("Report File Selection"), fileSelector (r), folderSelector (downloadFolder), report (r)
{
    // Stays disabled until a processed selection posts the update command.
    generateButton.setEnabled (false);
    addAndMakeVisible (fileSelector);
    addAndMakeVisible (folderSelector);
    addAndMakeVisible (generateButton);
}

// The report type can change after construction, so the icon is fetched again here.
void ReportFileSelectionComponent::visibilityChanged() { fileSelector.updateReportTypeIcon(); }

void ReportFileSelectionComponent::handleCommandMessage (int commandId)
{
    if (commandId == updateGenerateButtonCommand)
        generateButton.setEnabled (! report.files.isEmpty());
}

int ReportFileSelectionComponent::getDesiredHeight()
{
    // The 450 must match resized(): margins of 100, the selector's own 150, then 25, 85, 50 and
    // 40. Change both together.
    return fileSelector.table.table.getHeaderHeight() + fileSelector.table.getNumRows() * tableRowHeight + 450;
}

void ReportFileSelectionComponent::resized()
{
    auto inner = getLocalBounds().reduced (50);
    fileSelector.setBounds (inner.removeFromTop (fileSelector.getDesiredHeight()));
    inner.removeFromTop (25);
    folderSelector.setBounds (inner.removeFromTop (85));
    inner.removeFromTop (50);
    generateButton.setBounds (inner.removeFromTop (40).removeFromRight (120));
}

void ReportFileSelectionComponent::paint (juce::Graphics& g) { g.fillAll (brvn::theme::offWhiteBackground); }
