/*
 * Runs the split-sheet page: it takes a recording, lists the songwriters that qualify and enables
 * the generate button once the choice is complete. loadSelectedFile() checks a file before it
 * touches the page, and removeRecording() takes the page back to its empty state. If
 * songwriterSelection exists, the review list stays hidden until chooseWriter() has a name;
 * otherwise it appears with the recording. selectedFile, rin and leadWriterName hold the current
 * choice, and updateGenerateButton() has to run after they change.
 */
#include "SplitSheetGenerator.h"

void showErrorAlert (const juce::String& title, const juce::String& message, juce::Component* parent)
{
    brvn::AlertWindow::alert ({ title, message, {}, {}, {} }, parent, parent);
}

bool isQualifyingSongwriter (const brvn::Participant& participant)
{
    if (! participant.isSongwriter() || participant.email.get().isEmpty())
        return false;

    // Name and split must stand on the same publisher: one with just a name and another with just
    // a split do not qualify together. A participant without publishers falls through to false.
    for (const auto& publisher : participant.publisherRefList.getObjects())
        if (publisher.name.get().isNotEmpty() && publisher.split.get().isNotEmpty())
            return true;

    return false;
}

juce::String publisherSummaryOf (const brvn::Participant& participant)
{
    // Publishers are listed even when incomplete, so a missing name leaves " / 50%". Without
    // publishers the result is an empty string.
    juce::StringArray texts;

    for (const auto& publisher : participant.publisherRefList.getObjects())
    {
        const auto split = publisher.split.get();
        texts.add (publisher.name.get() + " / "
                   + (split.isNotEmpty() ? split + "%" : juce::String ("NO SPLIT ENTERED")));
    }

    return texts.joinIntoString (",  ");
}

namespace
{
void paintWhiteBox (juce::Graphics& g, juce::Component& box)
{
    // The fill covers the whole component, so it has to come before the border.
    g.fillAll (brvn::theme::whiteBackground);
    g.setColour (brvn::theme::darkGreyBackground);
    g.drawRect (box.getLocalBounds(), 1);
}
} // namespace

//==============================================================================
SplitSheetSongwriterSelectionComponent::SplitSheetSongwriterSelectionComponent()
{
    comboBox.setTextWhenNothingSelected ("Select recording to populate");
    comboBox.onChange = [this]
    {
        // The callback is copied before it is called, so it stays alive even if the handler
        // replaces onChange.
        if (auto callback = onChange)
            callback();
    };
    addAndMakeVisible (comboBox);
}

void SplitSheetSongwriterSelectionComponent::paint (juce::Graphics& g)
{
    paintWhiteBox (g, *this);
    g.setColour (brvn::theme::darkGreyText);
    g.setFont (brvn::fonts::montserratSemiBold().withHeight (17.0f));
    g.drawText ("Select controlling writer", 50, 0, getWidth() - 100, getHeight(), juce::Justification::centredLeft);
}

void SplitSheetSongwriterSelectionComponent::resized()
{
    // 20 pixels stay free above and below: in the 75-pixel strip the page gives it, the box is 35
    // high. The maximum keeps the height from going negative while the component is still small.
    comboBox.setBounds (300, 20, 300, juce::jmax (0, getHeight() - 40));
}

//==============================================================================
void SplitSheetReviewComponent::SongwriterReviewComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xffededed));

    // A songwriter's silhouette in the picture square.
    const auto side = juce::jmin (getWidth(), getHeight());
    // In a row 50 high, side is 50 and the picture is 46 by 46 from (2, 2).
    const auto picture = juce::Rectangle<int> (2, 2, side - 4, getHeight() - 4).toFloat();
    g.setColour (brvn::theme::lightGreyText);
    // The head is a circle of 40 percent: for a 46-pixel picture 18.4 across, from y 6.6 to 25.
    // The shoulders below start at 27.3, so the two do not touch.
    g.fillEllipse (picture.withSizeKeepingCentre (picture.getWidth() * 0.4f, picture.getHeight() * 0.4f)
                       .withY (picture.getY() + picture.getHeight() * 0.1f));
    g.fillRoundedRectangle (
        picture.reduced (picture.getWidth() * 0.15f, 0.0f).withTrimmedTop (picture.getHeight() * 0.55f),
        picture.getWidth() * 0.2f);

    // side is at most the width, so the gap cannot be negative. In a row of 600 by 50, the texts
    // start at x 65 and take 350, which leaves 185 for the publishers from x 415.
    const auto gap = juce::jmin (15, getWidth() - side);
    const auto x = side + gap;
    const auto textWidth = juce::jmin (getWidth() - x, 350);
    const auto half = getHeight() / 2;
    g.setColour (juce::Colours::black);
    g.setFont (brvn::fonts::robotoBold().withHeight (16.0f));
    g.drawText (displayName, x, 0, textWidth, half, juce::Justification::bottomLeft, true);
    g.setFont (brvn::fonts::robotoRegular().withHeight (16.0f));
    // The lower line takes getHeight() - half instead of half, so an odd height loses no pixel.
    g.drawText (email, x, half, textWidth, getHeight() - half, juce::Justification::topLeft, true);
    g.drawText (publisherSummary,
                x + textWidth,
                0,
                juce::jmax (0, getWidth() - x - textWidth),
                getHeight(),
                juce::Justification::centredLeft,
                true);
}

SplitSheetReviewComponent::SplitSheetReviewComponent() : brvn::ViewportChild ("SplitSheetReview") {}

SplitSheetReviewComponent::SongwriterReviewComponent&
    SplitSheetReviewComponent::addSongwriter (const brvn::Participant& songwriter)
{
    // rows owns the component; the reference returned is good until clearSongwriters() deletes it.
    auto& row = *rows.add (std::make_unique<SongwriterReviewComponent>());
    // name keeps the plain text while displayName may get a suffix, so the mark can be taken off
    // again.
    row.name = row.displayName = songwriter.name.get();
    row.email = songwriter.email.get();
    row.publisherSummary = publisherSummaryOf (songwriter);
    addAndMakeVisible (row);
    // Adding a child does not lay out its parent, so the new row gets its bounds from this call.
    resized();
    return row;
}

void SplitSheetReviewComponent::clearSongwriters()
{
    rows.clear();
    resized();
}

void SplitSheetReviewComponent::markControllingWriter (const juce::String& writer)
{
    for (auto* row : rows)
    {
        // The text is rebuilt from name each time, so the suffix cannot pile up and the writer
        // marked before loses it. Rows that share the name are marked together.
        row->displayName = row->name + (writer.isNotEmpty() && row->name == writer ? " (CONTROL)" : "");
        row->repaint();
    }
}

void SplitSheetReviewComponent::paint (juce::Graphics& g)
{
    paintWhiteBox (g, *this);
    g.setColour (brvn::theme::darkGreyText);
    g.setFont (brvn::fonts::montserratSemiBold().withHeight (20.0f));
    g.drawText ("Review split information", 50, 25, getWidth() - 100, 25, juce::Justification::centredLeft, true);
    g.setFont (brvn::fonts::montserratItalic().withHeight (18.0f));
    g.drawText ("Only songwriters with email addresses and publisher split information entered will be shown.",
                50,
                50,
                getWidth() - 100,
                25,
                juce::Justification::centredLeft,
                true);
}

void SplitSheetReviewComponent::resized()
{
    // Rows are 50 high with 5 between them: the first starts at 85, the second at 140. With three
    // rows the last ends at 245, which leaves 25 free in the desired height of 270.
    for (int i = 0; i < rows.size(); ++i)
        rows[i]->setBounds (50, 85 + i * 55, juce::jmax (0, getWidth() - 100), 50);
}

//==============================================================================
SplitSheetGenerator::SplitSheetGenerator (const RinReportType& type, const juce::Array<juce::File>& files)
    : brvn::ViewportChild ("SplitSheetGenerator"), fileBox (type, 18.0f)
{
    addAndMakeVisible (fileBox);
    // Added without being shown, since there is nothing to review until a recording is loaded.
    addChildComponent (reviewList);
    addAndMakeVisible (generateButton);
    generateButton.setEnabled (false);

    fileBox.onSelectRecording = [this] { chooseFile(); };
    generateButton.onClick = [this]
    {
        // A copy is called here too, so the handler may replace onGenerate while it runs.
        if (auto callback = onGenerate)
            callback();
    };

    // The type has to be set before a file is loaded, because loadSelectedFile() fills the writer
    // box only if it exists by then.
    setSplitSheetType (type.id);

    if (! files.isEmpty())
        loadSelectedFile (files.getFirst());
}

SplitSheetGenerator::~SplitSheetGenerator() = default;

void SplitSheetGenerator::setSplitSheetType (int typeId)
{
    splitSheetType = typeId;

    // The null test keeps an existing box, with its entries and its choice, when the type is set
    // again.
    if (isSingleWriterControl() && songwriterSelection == nullptr)
    {
        songwriterSelection = std::make_unique<SplitSheetSongwriterSelectionComponent>();
        addChildComponent (*songwriterSelection);
        songwriterSelection->onChange = [this] { chooseWriter(); };
    }
}

void SplitSheetGenerator::chooseFile()
{
    const auto chosen = brvn::RinFileChooser::promptForSelection (brvn::RinFileChooser::selectRinFilesTitle, false);

    // Only an existing file named exactly ".rin" is taken; anything else is dropped quietly.
    if (chosen.isEmpty() || ! chosen.getFirst().existsAsFile() || chosen.getFirst().getFileExtension() != ".rin")
        return;

    loadSelectedFile (chosen.getFirst());
}

void SplitSheetGenerator::loadSelectedFile (const juce::File& file)
{
    // Both refusals below return before a member is written; that is what leaves the earlier
    // recording in place.
    const auto result = brvn::RinXmlDecoder::decodeFile (file);

    if (! result.decoded)
    {
        showErrorAlert (
            "Could not load file",
            "The RIN file could not be loaded.\nIt may have been corrupted or modified using an external program.",
            this);
        return;
    }

    // This list feeds the review and the writer box; rin below keeps the whole recording with its
    // other participants.
    juce::Array<brvn::Participant> songwriters;

    for (const auto& participant : result.rin.participantList.getObjects())
        if (isQualifyingSongwriter (participant))
            songwriters.add (participant);

    if (songwriters.isEmpty())
    {
        showErrorAlert (
            "Missing songwriter info",
            "The selected recording must contain a songwriter with email and publisher split information entered.",
            this);
        return;
    }

    rin = result.rin;
    selectedFile = file;
    // The earlier writer must be forgotten, or updateGenerateButton() would accept a name from the
    // recording before.
    leadWriterName = {};

    // One recording at a time: its row, its songwriters and its writer choices replace the
    // earlier recording's, so nothing of that one can be sent.
    fileBox.table.clearRows();
    addFileRowComponent (file);
    reviewList.clearSongwriters();

    if (songwriterSelection != nullptr)
    {
        auto& box = songwriterSelection->comboBox;
        // Cleared silently, so that chooseWriter() does not run halfway through the change.
        box.clear (juce::dontSendNotification);

        // A combo box reserves id 0 for "nothing selected", so the ids count from 1: the first
        // songwriter gets 1, the second 2.
        for (const auto& songwriter : songwriters)
            box.addItem (songwriter.name.get(), box.getNumItems() + 1);

        box.setTextWhenNothingSelected ("Select controlling songwriter");
        songwriterSelection->setVisible (true);
    }

    for (const auto& songwriter : songwriters)
        reviewList.addSongwriter (songwriter);

    // With a writer box, the review waits until chooseWriter() has a name; without one it shows at
    // once.
    reviewList.setVisible (songwriterSelection == nullptr);
    updateGenerateButton();
    resized();
    relayOutWithViewport (*this);
}

void SplitSheetGenerator::addFileRowComponent (const juce::File& file)
{
    // The row count is read before the new row is added, so the first row gets true. The flag
    // would alternate if the table held more rows.
    auto& row = fileBox.table.addRow (std::make_unique<ExportFileRow> (
        file,
        fileBox.table.rows.size() % 2 == 0,
        brvn::iconData::SoundWave_svg,
        std::vector<ExportFileRow::Action> { { "Remove", brvn::iconData::TrashDark_svg } }));

    row.actionButtons.getFirst()->button.onClick = [this] { removeRecording(); };
}

void SplitSheetGenerator::chooseWriter()
{
    if (songwriterSelection == nullptr)
        return;

    // The choice is kept as the text shown, which is what markControllingWriter() compares with
    // the rows.
    leadWriterName = songwriterSelection->comboBox.getText();
    reviewList.markControllingWriter (leadWriterName);
    updateGenerateButton();
    // The list takes up space as soon as it is visible, so the layout has to follow this line.
    reviewList.setVisible (leadWriterName.isNotEmpty());
    relayOutWithViewport (*this);
}

void SplitSheetGenerator::removeRecording()
{
    fileBox.table.clearRows();
    // An empty file does not exist on disk, so this is what makes updateGenerateButton() below
    // disable the button.
    selectedFile = juce::File();
    rin = brvn::Rin (nullptr);
    leadWriterName = {};
    reviewList.clearSongwriters();
    reviewList.setVisible (false);

    if (songwriterSelection != nullptr)
    {
        // Cleared silently as well: leadWriterName and the review are already reset, so
        // chooseWriter() has nothing to do.
        songwriterSelection->comboBox.clear (juce::dontSendNotification);
        songwriterSelection->comboBox.setTextWhenNothingSelected ("Select recording to populate");
        songwriterSelection->setVisible (false);
    }

    updateGenerateButton();
    relayOutWithViewport (*this);
}

void SplitSheetGenerator::updateGenerateButton()
{
    // The file is looked up on disk when this runs, not when the button is clicked. The writer
    // counts just for the single-writer type.
    generateButton.setEnabled (selectedFile.existsAsFile()
                               && (! isSingleWriterControl() || leadWriterName.isNotEmpty()));
}

void SplitSheetGenerator::paint (juce::Graphics& g) { g.fillAll (brvn::theme::offWhiteBackground); }

void SplitSheetGenerator::resized()
{
    // Parts are cut from the top of what is left, each capped at the remaining height, so on a
    // short page the lower ones shrink to nothing instead of overlapping.
    auto area = getLocalBounds().reduced (50);
    fileBox.setBounds (area.removeFromTop (juce::jmin (fileBox.getDesiredHeight(), area.getHeight())));
    area.removeFromTop (juce::jmin (25, area.getHeight()));

    // A hidden part takes no space and the ones below move up, so a change of visibility needs a
    // new layout.
    if (songwriterSelection != nullptr && songwriterSelection->isVisible())
    {
        songwriterSelection->setBounds (area.removeFromTop (juce::jmin (75, area.getHeight())));
        area.removeFromTop (juce::jmin (25, area.getHeight()));
    }

    if (reviewList.isVisible())
    {
        reviewList.setBounds (area.removeFromTop (juce::jmin (reviewList.getDesiredHeight(), area.getHeight())));
        area.removeFromTop (juce::jmin (25, area.getHeight()));
    }

    // The button sits at the right end of its strip: on a page 800 wide, the area runs from 50 to
    // 750 and the button from 630 to 750.
    generateButton.setBounds (
        area.removeFromTop (juce::jmin (40, area.getHeight())).removeFromRight (juce::jmin (120, area.getWidth())));
}
