/*
 * Runs the social-media image page: it pairs each chosen recording with a cover picture and lets
 * the user generate once the pairs are complete. The rows on screen and the selections in the
 * state are parallel lists, joined by the recording's path, so loading and removing must change
 * both. Pictures are cropped and scaled when chosen, and the thumbnail is made from that result.
 * Changes to the selections end by refreshing the generate button from the state. Sending is left
 * to the onGenerate callback.
 */
#include "SocialMediaImageGenerator.h"
#include "shell/PictureFiles.h"

void SocialMediaImageGeneratorState::replaceFiles (const juce::Array<juce::File>& files)
{
    selections.clearQuick();

    for (const auto& file : files)
        selections.add ({ file, {}, {} });
}

// An empty list is not ready, which keeps the button off before the first load and after the last
// row is removed. Only the file paths are tested, so imageFile and image have to be set and
// cleared together.
bool SocialMediaImageGeneratorState::isReady() const
{
    if (selections.isEmpty())
        return false;

    for (const auto& selection : selections)
        if (selection.rinFile == juce::File() || selection.imageFile == juce::File())
            return false;

    return true;
}

juce::Image prepareCoverPicture (const juce::Image& picture)
{
    if (! picture.isValid())
        return {};

    const auto w = picture.getWidth();
    const auto h = picture.getHeight();
    // Half the difference between the sides is cut from each end of the longer one. A 1000 x 600
    // picture gives d = 200 and keeps the 600 x 600 area starting at x = 200. With an odd
    // difference the integer division leaves one extra pixel: 1001 x 600 becomes 601 x 600 before
    // scaling.
    const auto d = (juce::jmax (w, h) - juce::jmin (w, h)) / 2;
    auto square = picture;

    if (d > 0)
        square =
            w > h ? picture.getClippedImage ({ d, 0, w - 2 * d, h }) : picture.getClippedImage ({ 0, d, w, h - 2 * d });

    return square.rescaled (SocialMediaImageGenerator::preparedSize,
                            SocialMediaImageGenerator::preparedSize,
                            juce::Graphics::highResamplingQuality);
}

//==============================================================================
SocialMediaImageGenerator::SocialMediaImageGenerator (const RinReportType& type, const juce::Array<juce::File>& files)
    : brvn::ViewportChild ("SocialMediaImageGenerator"), fileBox (type, 16.0f)
{
    addAndMakeVisible (fileBox);
    addAndMakeVisible (folderSelector);
    addAndMakeVisible (generateButton);

    fileBox.onSelectRecording = [this] { chooseRecording(); };
    generateButton.onClick = [this]
    {
        // Calls a copy, so the function object stays alive even if the callback replaces
        // onGenerate while it runs.
        if (auto callback = onGenerate)
            callback();
    };

    updateGenerateButton();

    if (! files.isEmpty())
        loadFiles (files);
}

SocialMediaImageGenerator::~SocialMediaImageGenerator() = default;

void SocialMediaImageGenerator::chooseRecording()
{
    const auto chosen = brvn::RinFileChooser::promptForSelection (brvn::RinFileChooser::selectRinFilesTitle, false);

    // An empty result, as after a cancelled dialog, leaves the present rows and pictures alone.
    if (! chosen.isEmpty())
        loadFiles (chosen);

    updateGenerateButton();
}

void SocialMediaImageGenerator::loadFiles (const juce::Array<juce::File>& files)
{
    state.replaceFiles (files);

    // The rows of an earlier load go with its selections: a row always has its selection.
    fileBox.table.clearRows();

    for (const auto& file : files)
    {
        addFileRowComponent (file);
        relayOutWithViewport (*this);
    }

    relayOutWithViewport (*this);
    updateGenerateButton();
}

void SocialMediaImageGenerator::addFileRowComponent (const juce::File& rinFile)
{
    // The row count is read before the new row goes in, so the flag is true for the first row,
    // false for the second, and so on.
    auto& row = fileBox.table.addRow (std::make_unique<ExportFileRow> (
        rinFile,
        fileBox.table.rows.size() % 2 == 0,
        brvn::iconData::SoundWave_svg,
        std::vector<ExportFileRow::Action> { { "Add Image", brvn::iconData::ImageAdd_svg },
                                             { "Remove Image", brvn::iconData::ImageRemove_svg },
                                             { "Remove", brvn::iconData::TrashDark_svg } }));

    juce::Component::SafePointer<ExportFileRow> safeRow (&row);
    // The order must match the action list passed to the row above, because buttons and handlers
    // are paired by index. A new button needs an entry here too, or the loop would read past the
    // array.
    const std::function<void (ExportFileRow&)> actions[] = { [this] (ExportFileRow& r) { addImage (r); },
                                                             [this] (ExportFileRow& r) { removeImage (r); },
                                                             [this] (ExportFileRow& r) { removeRow (r); } };

    for (int i = 0; i < row.actionButtons.size(); ++i)
        row.actionButtons[i]->button.onClick = [safeRow, action = actions[i]]
        {
            // The safe pointer turns null once the row is deleted, so a late click then does
            // nothing.
            if (auto* r = safeRow.getComponent())
                action (*r);
        };
}

// Compares full paths without regard to case. The pointer leads into the array itself, so it must
// not be kept across a change to the selections.
SocialMediaImageGeneratorSelection* SocialMediaImageGenerator::selectionFor (const ExportFileRow& row)
{
    for (auto& selection : state.selections)
        if (selection.rinFile.getFullPathName().equalsIgnoreCase (row.file.getFullPathName()))
            return &selection;

    return nullptr;
}

void SocialMediaImageGenerator::addImage (ExportFileRow& row)
{
    brvn::FileDialogRequest request;
    request.title = "Select Image";
    request.filePatterns = "*.png;*.jpg;*.jpeg";
    const auto chosen = brvn::FileDialogs::show (request);

    if (! chosen.isEmpty())
        setImage (row, chosen.getFirst(), pictureFiles::load (chosen.getFirst(), pictureFiles::chosenPicture));

    updateGenerateButton();
}

void SocialMediaImageGenerator::setImage (ExportFileRow& row, const juce::File& imageFile, const juce::Image& picture)
{
    // Returning here leaves an earlier picture, its file and its thumbnail as they were.
    if (! picture.isValid())
        return;

    const auto prepared = prepareCoverPicture (picture);

    if (auto* selection = selectionFor (row))
    {
        selection->imageFile = imageFile;
        selection->image = prepared;
    }

    // Scaling the prepared square, not the original, makes the thumbnail show the same crop that
    // the selection holds.
    row.setPicture (prepared.rescaled (thumbnailSize, thumbnailSize, juce::Graphics::mediumResamplingQuality));
    updateGenerateButton();
}

void SocialMediaImageGenerator::removeImage (ExportFileRow& row)
{
    if (auto* selection = selectionFor (row))
    {
        selection->imageFile = juce::File();
        selection->image = {};
    }

    row.setPicture ({});
    updateGenerateButton();
}

void SocialMediaImageGenerator::removeRow (ExportFileRow& row)
{
    // The look-up reads the row's file, so it comes before the row is taken out of the table.
    // Subtracting the array's start turns the pointer into an index: the third selection gives 2.
    if (auto* selection = selectionFor (row))
        state.selections.removeRange ((int) (selection - state.selections.begin()), 1);

    fileBox.table.removeRow (row);
    updateGenerateButton();
    relayOutWithViewport (*this);
}

void SocialMediaImageGenerator::updateGenerateButton() { generateButton.setEnabled (state.isReady()); }

void SocialMediaImageGenerator::paint (juce::Graphics& g) { g.fillAll (brvn::theme::offWhiteBackground); }

// Parts are cut from the top down, so a short page squeezes the lower ones first. With 60 pixels
// left below the first gap, the folder selector gets 60 of its 85 and the button gets no height.
void SocialMediaImageGenerator::resized()
{
    auto area = getLocalBounds().reduced (50);
    fileBox.setBounds (area.removeFromTop (juce::jmin (fileBox.getDesiredHeight(), area.getHeight())));
    area.removeFromTop (juce::jmin (25, area.getHeight()));
    folderSelector.setBounds (area.removeFromTop (juce::jmin (85, area.getHeight())));
    area.removeFromTop (juce::jmin (50, area.getHeight()));
    generateButton.setBounds (
        area.removeFromTop (juce::jmin (40, area.getHeight())).removeFromRight (juce::jmin (120, area.getWidth())));
}
