#pragma once

#include "ExportFileBox.h"

/** An alert over the parent with the title, the message and one "OK". */
void showErrorAlert (const juce::String& title, const juce::String& message, juce::Component* parent);

/** Who a split sheet lists: the songwriters with an e-mail address and at least one publisher
    whose name and split are both given. */
bool isQualifyingSongwriter (const brvn::Participant& participant);

/** "Acme / 50%,  Beta / NO SPLIT ENTERED": the participant's publishers with their splits. */
juce::String publisherSummaryOf (const brvn::Participant& participant);

/** The box of a single-writer-control split sheet in which the controlling writer is chosen. */
class SplitSheetSongwriterSelectionComponent : public juce::Component
{
public:
    SplitSheetSongwriterSelectionComponent();

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::ComboBox comboBox;
    std::function<void()> onChange;
};

/** "Review split information": one row per listed songwriter with e-mail and publishers. */
class SplitSheetReviewComponent : public brvn::ViewportChild
{
public:
    class SongwriterReviewComponent : public juce::Component
    {
    public:
        void paint (juce::Graphics& g) override;

        juce::String name, displayName, email, publisherSummary;
    };

    SplitSheetReviewComponent();

    SongwriterReviewComponent& addSongwriter (const brvn::Participant& songwriter);
    void clearSongwriters();

    /** Marks the rows of that name " (CONTROL)" (none for an empty name). */
    void markControllingWriter (const juce::String& name);

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override { return rows.isEmpty() ? 100 : rows.size() * 55 + 105; }

    juce::OwnedArray<SongwriterReviewComponent> rows;
};

using SplitSheetFileSelectionComponent = ExportFileBox;

/** The page of the split-sheet types (101 standard, 102 single writer control): one recording
    with at least one songwriter who has an e-mail address and publisher splits, its songwriters
    for review and, for 102, the controlling writer; "GENERATE" has the service send the
    agreement for signature. */
class SplitSheetGenerator : public brvn::ViewportChild
{
public:
    SplitSheetGenerator (const RinReportType& type, const juce::Array<juce::File>& files);
    ~SplitSheetGenerator() override;

    /** Reads and checks the file; a usable one becomes the page's recording, replacing the
        rows, the review and the writer choices of the one before. A refused file changes
        nothing. */
    void loadSelectedFile (const juce::File& file);

    void setSplitSheetType (int typeId);

    bool isSingleWriterControl() const noexcept { return splitSheetType == rinReportTypes::SplitSheetSWC().id; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getDesiredHeight() override { return fileBox.table.rows.size() * 50 + 460; }

    int splitSheetType = 0;
    juce::File selectedFile;
    brvn::Rin rin { nullptr };
    juce::String leadWriterName;

    /** "GENERATE"; the wizard sends the type, the recording and the controlling writer. */
    std::function<void()> onGenerate;

    SplitSheetFileSelectionComponent fileBox;
    std::unique_ptr<SplitSheetSongwriterSelectionComponent> songwriterSelection;
    SplitSheetReviewComponent reviewList;
    brvn::PrimaryActionButton generateButton { "GENERATE" };

private:
    void chooseFile();
    void addFileRowComponent (const juce::File& file);
    void chooseWriter();
    void removeRecording();
    void updateGenerateButton();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SplitSheetGenerator)
};
