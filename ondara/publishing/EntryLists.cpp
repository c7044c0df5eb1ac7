/*
 * Shows published recordings and releases as two lists of rows, each row with an action menu.
 * Entry data stays in an array, and makeRowView builds a row's view from it when the on-screen
 * rows ask for one, hooking the list in as listener of the menu. A choice arrives in
 * comboBoxChanged, which finds the row and then passes a command up to the page, copies a link or
 * starts a download. A download starts only after mayStartDownload agrees and a folder is chosen;
 * downloadRunning then stays set until showDownloadResult or a later mayStartDownload clears it.
 */
#include "EntryLists.h"

#include "shell/AlertMessages.h"
#include "shell/Outline.h"
#include "web/HttpRequestThread.h"

#include <brvn_data_structures/text/brvn_ShownText.h>

namespace
{
// Holds a cell's whole text on its label, because the label's own text is cut to the column width
// in EntryRow::resized().
const juce::Identifier fullTextProperty ("fullText");
} // namespace

EntryTheme::EntryTheme() { setColour (juce::TextButton::buttonColourId, juce::Colours::transparentWhite); }

// The height of 16 must match the one EntryRow::resized() passes to charactersThatFit, or cells
// would be cut too early or too late.
juce::Font EntryTheme::getLabelFont (juce::Label&) { return brvn::fonts::montserratSemiBold().withHeight (16.0f); }

juce::Font EntryTheme::getTextButtonFont (juce::TextButton&, int)
{
    return brvn::fonts::montserratSemiBold().withHeight (18.0f);
}

//==============================================================================
EntryActionsBox::EntryActionsBox()
{
    setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentWhite);
    setTextWhenNothingSelected ({});

    // Listeners hear of a choice before this runs; they then hear of the reset as id 0.
    onChange = [this]
    {
        // The reset calls onChange again with id 0, and this test ends the cycle there. Being
        // asynchronous, it reaches the listeners in a later message rather than inside the current
        // callback.
        if (getSelectedId() != 0)
            setSelectedId (0, juce::sendNotificationAsync);
    };
}

//==============================================================================
EntryRow::EntryRow (bool isShaded,
                    const juce::String& iconSvg,
                    int gap,
                    std::initializer_list<std::initializer_list<ActionItem>> actionGroups)
    : icon (iconSvg, iconSvg, iconSvg), shaded (isShaded), cellGap (gap)
{
    for (const auto& group : actionGroups)
    {
        // Counting the items so far keeps a separator from standing above the first group.
        if (actionsBox.getNumItems() > 0)
            actionsBox.addSeparator();

        // The ids are the row type's Action values. They start at 1 because a ComboBox reserves 0
        // for "nothing selected".
        for (const auto& action : group)
            actionsBox.addItem (action.text, action.id);
    }

    // Children without a look of their own inherit this one, so labels added later get the theme's
    // font too.
    setLookAndFeel (&look);
    // The icon is a button used as a picture; clicks on it go to the row behind.
    icon.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (icon);
    addAndMakeVisible (actionsBox);
}

// The look is a member and is destroyed before the labels, the menu and the Component base, so the
// row must let go of it first.
EntryRow::~EntryRow() { setLookAndFeel (nullptr); }

// Every added cell narrows the others, so the whole row is laid out again after each call. The
// labels array owns the label; addAndMakeVisible only shows it.
void EntryRow::addLabel (const juce::String& text, const juce::String& componentId)
{
    auto* label = labels.add (std::make_unique<juce::Label> (juce::String(), text));
    label->setComponentID (componentId);
    label->getProperties().set (fullTextProperty, text);
    label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentWhite);
    addAndMakeVisible (label);
    resized();
}

// Reads the stored full text, not the label's possibly shortened one. The first match wins, so an
// empty id finds the first cell that was added without one.
juce::String EntryRow::getCellText (const juce::String& componentId) const
{
    for (auto* label : labels)
        if (label->getComponentID() == componentId)
            return label->getProperties()[fullTextProperty].toString();

    return {};
}

void EntryRow::paint (juce::Graphics& g)
{
    if (shaded)
        g.fillAll (juce::Colour::fromRGBA (237, 237, 237, 255));
}

// Each piece is cut from what remains and limited to its width, so a narrow area gives empty
// rectangles rather than overlapping ones. For 900 x 50, gap 30 and 4 cells: the icon spans 10 to
// 60, the action column takes the last 150, and 680 remain. Each cell gets (680 - 30) / 4 = 162,
// starting at 100, 272, 444 and 616; the last takes the 134 that are left after the 10-pixel
// spaces.
EntryRow::Columns EntryRow::layOut (juce::Rectangle<int> area, int gap, int numCells)
{
    Columns columns;
    auto rest = area;
    rest.removeFromLeft (juce::jmin (10, rest.getWidth()));
    columns.icon = rest.removeFromLeft (juce::jmin (rest.getHeight(), rest.getWidth()));
    rest.removeFromLeft (juce::jmin (10, rest.getWidth()));
    columns.actions = rest.removeFromRight (juce::jmin (150, rest.getWidth())).reduced (10);

    // Without cells there is nothing to divide by, and the cells array stays empty.
    if (numCells > 0)
    {
        const auto cellWidth = juce::jmax (0, (rest.getWidth() - gap) / numCells);
        rest.removeFromLeft (juce::jmin (gap, rest.getWidth()));

        for (int i = 0; i < numCells; ++i)
        {
            columns.cells.add (rest.removeFromLeft (juce::jmin (cellWidth, rest.getWidth())));
            rest.removeFromLeft (juce::jmin (10, rest.getWidth()));
        }
    }

    return columns;
}

void EntryRow::resized()
{
    const auto columns = layOut (getLocalBounds(), cellGap, labels.size());
    icon.setBounds (columns.icon);
    actionsBox.setBounds (columns.actions);

    for (int i = 0; i < labels.size(); ++i)
    {
        auto& label = *labels[i];
        // The bounds must be set before the text, which is cut to the width given here.
        label.setBounds (columns.cells[i]);

        // The label is given what its width can show: a value may be a megabyte long, and
        // a label lays out its whole text at every paint.
        label.setText (brvn::shownText (label.getProperties()[fullTextProperty].toString(),
                                        brvn::charactersThatFit ((float) label.getWidth(), 16.0f)),
                       juce::dontSendNotification);
    }
}

//==============================================================================
RecordingEntry::RecordingEntry (bool isShaded, const juce::String& iconSvg)
    : EntryRow (isShaded,
                iconSvg,
                cellGap,
                { { { "Lock Recording", lock }, { "Unlock Recording", unlock } },
                  { { "Set As Searchable", setSearchable }, { "Set As Non-Searchable", setNonSearchable } },
                  { { "Set As Public", setPublic }, { "Set As Private", setPrivate } },
                  { { "Copy Share Link", copyShareLink } },
                  { { "Download RIN File", downloadRinFile } },
                  { { "Delete Recording", deleteRecording } } })
{
}

// The ids differ from those of a recording row: "Set As Public" is 3 here and 5 there, so an id
// means something only together with its row type. The cellGap passed on is this class's static
// constant, not the base's member of the same name.
ReleaseEntry::ReleaseEntry (bool isShaded, const juce::String& iconSvg)
    : EntryRow (isShaded,
                iconSvg,
                cellGap,
                { { { "Lock Release", lock }, { "Unlock Release", unlock } },
                  { { "Set As Public", setPublic }, { "Set As Private", setPrivate } },
                  { { "Download All RINs", downloadAllRins } },
                  { { "Delete Release", deleteRelease } } })
{
}

//==============================================================================
namespace
{
/** The text in the face, except characters that the face's own file lacks (OSP-DIN has no "&"):
    those take the fallback face, one of the program's own, rather than a face of the system. */
juce::AttributedString
    withFallbackFace (const juce::String& text, const juce::Font& face, const juce::Font& fallback, juce::Colour colour)
{
    juce::AttributedString result;

    // Walks by character, not by byte, so a multi-byte character is tested and appended whole.
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto character = juce::String::charToString (*p);
        // Whitespace keeps the main face without a glyph test. In "ALBUMS & EPS" only an "&"
        // missing from the face switches to the fallback.
        const auto drawable = juce::CharacterFunctions::isWhitespace (*p) || brvn::fonts::hasOwnGlyph (face, *p);

        result.append (character, drawable ? face : fallback, colour);
    }

    return result;
}
} // namespace

// The svg pointer is kept, not its text, so the data must outlive the list.
template <typename RowType>
EntryList<RowType>::EntryList (const juce::String& headingText, const juce::StringArray& captionTexts, const char* svg)
    : heading (headingText), captions (captionTexts), iconSvg (svg)
{
}

template <typename RowType>
void EntryList<RowType>::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    g.fillAll (brvn::theme::whiteBackground);
    g.setColour (juce::Colours::black);
    drawOutline (g, getLocalBounds());

    auto headingText = withFallbackFace (heading,
                                         brvn::fonts::alteDinBold().withHeight (26.0f),
                                         brvn::fonts::montserratBold().withHeight (24.0f),
                                         juce::Colours::black);
    headingText.setJustification (juce::Justification::centredLeft);
    headingText.draw (g, juce::Rectangle<int> (50, 25, juce::jmax (0, w - 100), 35).toFloat());

    // The captions stand over the columns of a row.
    const juce::Rectangle<int> captionRow (50, 70, juce::jmax (0, w - 100), 25);
    // The icon column is as wide as the area is high, so the captions are laid out with the height
    // of a row. With their own 25 pixels, everything after the icon would start 25 pixels too far
    // left. Rows need as many cells as there are captions, since the count sets the cell width.
    const auto columns = EntryRow::layOut (captionRow.withHeight (rowHeight), RowType::cellGap, captions.size());
    g.setFont (brvn::fonts::montserratSemiBold().withHeight (20.0f));
    // Widening by 10 on both sides undoes the horizontal inset from layOut, so the caption has the
    // full 150 pixels.
    g.drawText ("Actions",
                columns.actions.withY (captionRow.getY()).withHeight (captionRow.getHeight()).expanded (10, 0),
                juce::Justification::centred);

    for (int i = 0; i < captions.size(); ++i)
        g.drawText (captions[i],
                    columns.cells[i].withY (captionRow.getY()).withHeight (captionRow.getHeight()),
                    juce::Justification::centredLeft);
}

template <typename RowType>
void EntryList<RowType>::resized()
{
    views.setLayout ({ 50, firstRowY, juce::jmax (0, getWidth() - 100), rowHeight }, rowHeight);
}

// Called by views for a row that needs a view, possibly many times for one index, so everything
// shown must come from the row's data. Shading follows the index and is the same each time. The
// component id and name carry the entry's id and name, which comboBoxChanged reads back.
template <typename RowType>
std::unique_ptr<juce::Component> EntryList<RowType>::makeRowView (int index)
{
    const auto& data = rows.getReference (index);
    auto row = std::make_unique<RowType> (index % 2 == 0, iconSvg);
    row->setComponentID (data.id);
    row->setName (data.name);

    for (const auto& [text, componentId] : data.cells)
        row->addLabel (text, componentId);

    if (actionListener != nullptr)
        row->actionsBox.addListener (actionListener);

    return row;
}

// The cast holds because makeRowView creates nothing but RowType.
template <typename RowType>
RowType* EntryList<RowType>::getRowView (int index) const
{
    return static_cast<RowType*> (views.getView (index));
}

template <typename RowType>
RowType* EntryList<RowType>::rowForBox (juce::ComboBox* box) const
{
    for (auto* view : views.getViews())
        if (auto* row = static_cast<RowType*> (view); &row->actionsBox == box)
            return row;

    return nullptr;
}

template <typename RowType>
void EntryList<RowType>::addRow (EntryRowData row)
{
    rows.add (std::move (row));
    // The data must be in place before the count grows, because makeRowView reads it by index.
    views.setNumRows (rows.size());
}

template <typename RowType>
void EntryList<RowType>::swapRows (juce::Array<EntryRowData>& other)
{
    rows.swapWith (other);
    // The number of rows may be the same while their contents differ, so the views are reset, not
    // just counted again.
    views.resetRows (rows.size());
}

template <typename RowType>
void EntryList<RowType>::clearRows()
{
    rows.clear();
    views.setNumRows (0);
}

template <typename RowType>
bool EntryList<RowType>::mayStartDownload (const EntryDownloadThread& download)
{
    // A thread that has ended for a signed-out user will not report, so the flag is cleared here.
    // One that has ended for the signed-in user still has its report to come and keeps the list
    // busy until then.
    if (downloadRunning && ! download.isThreadRunning() && ! download.isForSignedInUser())
        downloadRunning = false;

    if (! downloadRunning)
        return true;

    brvn::AlertWindow::alert ({ "Download in progress",
                                "Please wait until the current download has finished, then try again.",
                                "OK",
                                {},
                                {} },
                              this,
                              this);
    return false;
}

template <typename RowType>
std::optional<juce::File> EntryList<RowType>::chooseDownloadFolder()
{
    brvn::FileDialogRequest request;
    request.mode = brvn::FileDialogRequest::Mode::chooseFolder;
    request.title = "Select Folder to Download File";
    request.warnAboutOverwriting = false;

    const auto chosen = brvn::FileDialogs::show (request);

    if (chosen.isEmpty())
        return std::nullopt;

    return chosen.getFirst();
}

template <typename RowType>
void EntryList<RowType>::showDownloadResult (const EntryDownloadThread& download)
{
    // Cleared whatever the outcome, so a failed download does not block the next one.
    downloadRunning = false;

    // On failure, the cast tells the alert whether this was a release's archive or a single file.
    if (download.outcome == brvn::RequestOutcome::succeeded)
        brvn::AlertWindow::alert (
            alertText::general::fileDownloadSuccessAlert (download.destinationFile.getFullPathName()), this, this);
    else
        brvn::AlertWindow::alert (alertText::general::fileDownloadErrorAlert (
                                      download.outcome, dynamic_cast<const DownloadAllThread*> (&download) != nullptr),
                                  this,
                                  this);
}

// The template's members are defined in this source file, so each row type in use must be
// instantiated here, below the definitions. A new row type needs its own line.
template class EntryList<RecordingEntry>;
template class EntryList<ReleaseEntry>;

namespace
{
/** The page's command, offered from the list up the command chain. */
void invokeFromList (juce::Component& list, juce::CommandID command)
{
    // The command carries only its id, so callers store the selected entry and action before
    // calling this.
    entryCommands::invokeAsync (HttpRequestThreadHelpers::findCommandTargetAbove (&list), command);
}
} // namespace

//==============================================================================
RecordingEntriesComponent::RecordingEntriesComponent()
    : EntryList ("RECORDINGS", { "Artist Name", "Song Name", "Date Added", "Status" }, brvn::iconData::SoundWave_svg)
{
    // Must be set before the first row is added: makeRowView attaches the listener only when it
    // creates a view.
    actionListener = this;
}

// The request holds this list as its listener, so it is stopped before the members go.
RecordingEntriesComponent::~RecordingEntriesComponent() { downloadRequest.stopDownload(); }

// Runs twice for each choice: once with the action, then with id 0 from the menu's reset. The
// second call ends in the default case and leaves the stored selection as it was.
void RecordingEntriesComponent::comboBoxChanged (juce::ComboBox* box)
{
    auto* row = rowForBox (box);

    if (row == nullptr)
        return;

    const auto action = box->getSelectedId();
    const auto rowId = row->getComponentID();

    switch (action)
    {
        case RecordingEntry::lock:
        case RecordingEntry::unlock:
        case RecordingEntry::setSearchable:
        case RecordingEntry::setNonSearchable:
        case RecordingEntry::setPublic:
        case RecordingEntry::setPrivate:
        case RecordingEntry::deleteRecording:
            selectedRecordingId = rowId;
            selectedAction = action;
            invokeFromList (*this, entryCommands::updateRecording);
            break;

        case RecordingEntry::copyShareLink:
            juce::SystemClipboard::copyTextToClipboard (shareLinkFor (rowId));
            break;

        case RecordingEntry::downloadRinFile:
            downloadRinFile (rowId);
            break;

        default:
            break;
    }
}

// An id missing from idToHashid gives an address that ends after "recordings/".
juce::String RecordingEntriesComponent::shareLinkFor (const juce::String& recordingId) const
{
    const auto found = idToHashid.find (recordingId);
    return brvn::urls::mirolaUrl() + "recordings/" + (found != idToHashid.end() ? found->second : juce::String());
}

void RecordingEntriesComponent::downloadRinFile (const juce::String& recordingId)
{
    if (! mayStartDownload (downloadRequest))
        return;

    const auto folder = chooseDownloadFolder();

    if (! folder)
        return;

    downloadRequest.destinationFolder = folder->getFullPathName();
    downloadRequest.entryId = recordingId;
    // Set only once a folder is chosen, so cancelling leaves the list free. The request's fields
    // are filled before the thread starts, as it must not run with those of an earlier download.
    downloadRunning = true;
    downloadRequest.startThread (juce::Thread::Priority::normal);
}

void RecordingEntriesComponent::downloadCompleted() { showDownloadResult (downloadRequest); }

//==============================================================================
RecordingReleasesComponent::RecordingReleasesComponent()
    : EntryList ("ALBUMS & EPS", { "Album/EP Name", "Artist Name" }, brvn::iconData::Album_svg)
{
    actionListener = this;
}

RecordingReleasesComponent::~RecordingReleasesComponent() { downloadAllRequest.stopDownload(); }

void RecordingReleasesComponent::comboBoxChanged (juce::ComboBox* box)
{
    auto* row = rowForBox (box);

    if (row == nullptr)
        return;

    const auto action = box->getSelectedId();
    // Stored for every choice, downloads included, and again at the reset with id 0.
    // selectedAction changes only for commands to the page, so the reset does not wipe it.
    selectedReleaseId = row->getComponentID();

    switch (action)
    {
        case ReleaseEntry::lock:
        case ReleaseEntry::unlock:
        case ReleaseEntry::setPublic:
        case ReleaseEntry::setPrivate:
        case ReleaseEntry::deleteRelease:
            selectedAction = action;
            invokeFromList (*this, entryCommands::updateRelease);
            break;

        case ReleaseEntry::downloadAllRins:
            // The row's name is the release's hashid. The title comes from the cell's full text,
            // so a narrow column does not shorten it.
            downloadRinsForRelease (row->getName(), row->getCellText ("album_title"));
            break;

        default:
            break;
    }
}

void RecordingReleasesComponent::downloadRinsForRelease (const juce::String& hashid, const juce::String& albumTitle)
{
    if (! mayStartDownload (downloadAllRequest))
        return;

    const auto folder = chooseDownloadFolder();

    if (! folder)
        return;

    downloadAllRequest.destinationFolder = folder->getFullPathName();
    // The archive is requested by hashid, unlike a single recording, whose download uses the row's
    // id.
    downloadAllRequest.entryId = hashid;
    downloadAllRequest.releaseName = albumTitle;
    downloadRunning = true;
    downloadAllRequest.startThread (juce::Thread::Priority::normal);
}

void RecordingReleasesComponent::downloadCompleted() { showDownloadResult (downloadAllRequest); }
