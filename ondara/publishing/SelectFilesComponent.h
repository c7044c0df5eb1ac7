#pragma once

#include "RinFileReading.h"
#include "UploadRecords.h"
#include "UploadTheme.h"

/** The upload wizard's command that offers to take the credits of pictures just attached. */
namespace UploadCommandIds
{
enum : juce::CommandID
{
    promptForAttribution = 1024,
    confirmVerification = 1025
};
} // namespace UploadCommandIds

/** Runs the command on a later turn of the message loop, from the nearest command target above
    the component (the page that owns the command), whatever has the keyboard focus; through
    the command manager when there is none. */
void invokeCommandAbove (juce::Component& component, juce::ApplicationCommandManager& manager, juce::CommandID command);

/** The "+N" tile of a row with more than seven pictures. */
class AdditionalImagesComponent : public juce::Component
{
public:
    void paint (juce::Graphics& g) override;

    int numAdditionalImages = 0;
};

/** The liner-notes overlay: a card over the dimmed page with the notes of one release. */
class DescriptionComponent : public juce::Component, private juce::ComponentMovementWatcher
{
public:
    DescriptionComponent();

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The part of the popup the window shows (it covers the whole file page, which may be
        taller and wider than the window): the card is centred on it. */
    juce::Rectangle<int> getVisibleArea() const;

    juce::Label titleLabel;
    brvn::MirolaTextEditor editor { true, 16.0f };
    brvn::ColouredButton saveButton { "SAVE", brvn::theme::accentColour, false, juce::Colours::white };
    brvn::ColouredButton cancelButton { "CANCEL", brvn::theme::lightGreyBackground, false, juce::Colours::white };

    juce::Rectangle<int> getCardBounds() const;

private:
    // The page scrolls under the popup: the card follows what is in view.
    using juce::ComponentMovementWatcher::componentMovedOrResized;
    void componentMovedOrResized (bool wasMoved, bool wasResized) override;
    void componentPeerChanged() override {}
    void componentVisibilityChanged() override {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DescriptionComponent)
};

/** One row of the file page: a selected recording (its file) or a release found in the
    files, with its pictures and actions. */
class RinListEntry : public juce::Component, public juce::Button::Listener
{
public:
    RinListEntry (juce::ApplicationCommandManager& commandManager,
                  bool isRecording,
                  bool isShaded,
                  bool isRelease,
                  const char* iconSvg);
    ~RinListEntry() override;

    /** Lets the user choose pictures (one for a recording, any number for a release) and
        attaches them; then, inside the wizard, asks it to offer taking their credits. */
    void selectAndAddImages();

    /** Attaches one picture; on a recording row it replaces the row's picture. */
    void addImage (const juce::File& file);

    /** Removes the last picture. */
    void removeLastImage();

    juce::Array<ImageWithHash> getImageFiles() const { return images; }

    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::ApplicationCommandManager& commandManager;
    juce::OwnedArray<juce::ImageComponent> imageComponents;
    juce::Array<ImageWithHash> images;
    juce::Array<juce::File> filesAwaitingAttribution;
    brvn::SvgButton icon;
    juce::Image placeholderImage;
    AdditionalImagesComponent additionalImagesComponent;
    juce::Label nameLabel;
    /** On a release row, the album title the files carry: what the wizard matches the files
        and their pictures by. "" on the row of a single, whose name shows the recording's. */
    juce::String releaseTitle;
    const bool isRecording, isShaded, isRelease;
    EntryButton attachImageButton;
    EntryButton removeImageButton;
    EntryButton removeRinButton;
    EntryButton addLinerNotesButton;
    UploadTheme theme;

private:
    juce::Array<EntryButton*> getActionButtons();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RinListEntry)
};

/** The first page of the upload wizard: the chosen ".rin" files, one row per file and one
    per release they belong to, with the releases' liner notes. Each chosen file is decoded
    once, on a worker thread, and its document kept for the wizard's checks and the upload;
    a file changed on disk since is read again. */
class SelectFilesComponent : public brvn::ViewportChild, public juce::Button::Listener, public juce::AsyncUpdater
{
public:
    explicit SelectFilesComponent (juce::ApplicationCommandManager& commandManager);
    ~SelectFilesComponent() override;

    /** The chooser of RIN files: the chosen files are read, then they replace the selection
        and the rows follow. Cancelling the chooser or the reading changes nothing. */
    void chooseFiles();

    /** Rebuilds both row lists from selectedFiles; files not read yet are read first. */
    void refreshEntries();

    /** Reads every selected file that has not been read, or has changed since, then calls
        then; at once when there is nothing to read. then is not called when the user
        cancels the reading. */
    void whenFilesRead (std::function<void()> then);

    /** The documents of the selected files, in selection order; null for a file not read
        yet, or changed since (whenFilesRead reads them). */
    juce::Array<const ReadRinFile*> getReadFiles() const;

    /** The liner notes of a release, found by artist name and album title. */
    AlbumDescription* findDescription (const juce::String& artistName, const juce::String& albumTitle);

    /** Opens the liner-notes overlay for the release row at that position. */
    void editLinerNotes (int releaseRowIndex);

    /** The height of this page with r recording rows and a release rows. */
    static int getHeightFor (int recordingRows, int releaseRows);

    void handleAsyncUpdate() override;
    int getDesiredHeight() override;
    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::ApplicationCommandManager& commandManager;
    brvn::ColouredButton selectButton { "SELECT RINS", brvn::theme::accentColour, false, juce::Colours::white };
    juce::OwnedArray<RinListEntry> recordingEntries;
    juce::OwnedArray<RinListEntry> releaseEntries;
    juce::Array<AlbumDescription> albumDescriptions;
    DescriptionComponent descriptionComponent;
    juce::String editedAlbumTitle;
    juce::Array<juce::File> selectedFiles;
    RinFilesReader reader { this };

private:
    /** What one release row stands for: an album, or a recording released on its own. */
    struct Release
    {
        juce::String artistName, albumTitle;
        /** The recording's title when the file names no album; "" for an album. */
        juce::String singleTitle;

        juce::String getDisplayName() const;
        bool operator== (const Release& other) const;
    };

    /** The release of each release row, in row order. */
    juce::Array<Release> releases;

    /** Reads those of the files that have not been read or have changed, then calls then. */
    void readThen (const juce::Array<juce::File>& files, std::function<void()> then);
    const ReadRinFile* findCurrent (const juce::File& file) const;

    /** What was read of the selected files, by full path. */
    std::map<juce::String, ReadRinFile> readFiles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SelectFilesComponent)
};
