#pragma once

#include "ExportFileBox.h"
#include "ReportFileSelectionComponent.h"

/** One recording of the social-media page with the cover picture chosen for it. */
struct SocialMediaImageGeneratorSelection
{
    juce::File rinFile;
    /** The picture file the user chose; empty for none yet. */
    juce::File imageFile;
    /** The prepared picture, 413 x 413, or null; set and cleared with imageFile. */
    juce::Image image;
};

struct SocialMediaImageGeneratorState
{
    /** A selection per file, in order, each without a picture. */
    void replaceFiles (const juce::Array<juce::File>& files);

    /** Every selection (at least one) has its recording and its picture. */
    bool isReady() const;

    juce::Array<SocialMediaImageGeneratorSelection> selections;
};

/** The square the service lays a social-media image out from: the largest centred square of the
    picture, scaled to 413 x 413. A null image stays null. */
juce::Image prepareCoverPicture (const juce::Image& picture);

/** The social-media file box: "SELECT RECORDING" over the chosen recording's row. */
using SocialMediaFileSelectionComponent = ExportFileBox;

/** The page of the social-media image types: a recording, a cover picture for it shown as a
    thumbnail, the output folder and "GENERATE", enabled once every row has its picture. */
class SocialMediaImageGenerator : public brvn::ViewportChild
{
public:
    static constexpr int preparedSize = 413;
    static constexpr int thumbnailSize = 48;

    SocialMediaImageGenerator (const RinReportType& type, const juce::Array<juce::File>& files);
    ~SocialMediaImageGenerator() override;

    /** The selections and the rows become the files', without pictures. */
    void loadFiles (const juce::Array<juce::File>& files);

    /** "Add Image" of the row: the picture dialog, then the prepared picture and its thumbnail;
        a file that is no picture changes nothing. */
    void addImage (ExportFileRow& row);

    /** The picture that is chosen for the row, prepared; the row's selection takes it. */
    void setImage (ExportFileRow& row, const juce::File& imageFile, const juce::Image& picture);

    void removeImage (ExportFileRow& row);
    void removeRow (ExportFileRow& row);

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override { return fileBox.table.rows.size() * 50 + 460; }

    /** "GENERATE"; the wizard sends the first selection with the output folder. */
    std::function<void()> onGenerate;

    juce::File outputFolder { brvn::filepaths::userDownloads };
    SocialMediaFileSelectionComponent fileBox;
    ReportDownloadFolderSelector folderSelector { outputFolder };
    brvn::PrimaryActionButton generateButton { "GENERATE" };
    SocialMediaImageGeneratorState state;

private:
    void chooseRecording();
    void addFileRowComponent (const juce::File& rinFile);
    SocialMediaImageGeneratorSelection* selectionFor (const ExportFileRow& row);
    void updateGenerateButton();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SocialMediaImageGenerator)
};
