/*
 * Lets the user pick RIN files and shows them as rows, one per file and one per release named in
 * them, with pictures and liner notes attached. A choice goes through readThen, which has a worker
 * decode the files not held in readFiles; when that ends, the selection is replaced and an
 * asynchronous update leads to refreshEntries, which rebuilds both row lists. Rows report their
 * clicks back through button listeners, and the release rows keep the order of releases, so a
 * row's position finds its release. Pictures live in the rows, notes in albumDescriptions, which
 * outlasts a rebuild.
 */
#include "SelectFilesComponent.h"
#include "web/HttpRequestThread.h"

namespace
{
const juce::Colour shadedRow (0xffededed);

// An SVG that gives no drawable gives a null image. The drawing is shifted by its own origin: one
// whose bounds start at (5, 3) is drawn at (-5, -3), so it fills the image from its corner.
juce::Image renderSvg (const char* svg)
{
    auto drawable = brvn::SvgButton::createDrawableFromSvg (svg);

    if (drawable == nullptr)
        return {};

    const auto bounds = drawable->getDrawableBounds().getSmallestIntegerContainer();
    juce::Image image (juce::Image::ARGB, juce::jmax (1, bounds.getWidth()), juce::jmax (1, bounds.getHeight()), true);
    juce::Graphics g (image);
    drawable->drawAt (g, (float) -bounds.getX(), (float) -bounds.getY(), 1.0f);
    return image;
}
brvn::FileDialogRequest openFilesRequest (const juce::String& title, const juce::String& patterns, bool allowMultiple)
{
    brvn::FileDialogRequest request;
    request.mode = brvn::FileDialogRequest::Mode::openFiles;
    request.title = title;
    request.filePatterns = patterns;
    request.allowMultiple = allowMultiple;
    return request;
}
} // namespace

void invokeCommandAbove (juce::Component& component, juce::ApplicationCommandManager& manager, juce::CommandID command)
{
    const juce::ApplicationCommandTarget::InvocationInfo info (command);

    if (auto* target = HttpRequestThreadHelpers::findCommandTargetAbove (&component))
        target->invoke (info, true);
    else
        manager.invoke (info, true);
}

//==============================================================================
void AdditionalImagesComponent::paint (juce::Graphics& g)
{
    g.fillAll (brvn::theme::lightGreyText);
    g.setColour (brvn::theme::darkGreyText);
    g.setFont (brvn::fonts::montserratSemiBold().withHeight (24.0f));
    g.drawText ("+" + juce::String (numAdditionalImages), getLocalBounds(), juce::Justification::centred, false);
}

//==============================================================================
DescriptionComponent::DescriptionComponent() : juce::ComponentMovementWatcher (this)
{
    titleLabel.setJustificationType (juce::Justification::centred);
    editor.setMultiLine (true, true);
    editor.setReturnKeyStartsNewLine (true);

    saveButton.onClick = [this] { setVisible (false); };
    cancelButton.onClick = [this]
    {
        // Only the editor is emptied; the stored notes stay as they were, and editLinerNotes fills
        // the editor again at the next opening.
        brvn::clearText (editor);
        setVisible (false);
    };

    addAndMakeVisible (titleLabel);
    addAndMakeVisible (editor);
    addAndMakeVisible (saveButton);
    addAndMakeVisible (cancelButton);
}

// Walks up the parents and cuts the overlay's bounds by each one's, converted to this component's
// coordinates, so what a viewport scrolls out of sight is cut away. When nothing is left, the
// whole overlay is used, so the card still has a place.
juce::Rectangle<int> DescriptionComponent::getVisibleArea() const
{
    auto area = getLocalBounds();

    for (auto* parent = getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        area = area.getIntersection (getLocalArea (parent, parent->getLocalBounds()));

    return area.isEmpty() ? getLocalBounds() : area;
}

// A margin of 25 above and below and 10 at each side is kept until the card is 450 wide and 400
// high. A visible area 600 wide and 300 high gives a card 450 wide and 250 high; one lower than 50
// gives height 0, never a negative one.
juce::Rectangle<int> DescriptionComponent::getCardBounds() const
{
    const auto visible = getVisibleArea();
    const auto k = juce::jlimit (0, 400, visible.getHeight() - 50);
    const auto width = juce::jlimit (0, 450, visible.getWidth() - 20);
    return { visible.getCentreX() - width / 2, visible.getCentreY() - k / 2, width, k };
}

void DescriptionComponent::componentMovedOrResized (bool, bool)
{
    resized();
    repaint();
}

void DescriptionComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha ((juce::uint8) 0x80));
    g.setColour (brvn::theme::whiteBackground);
    g.fillRoundedRectangle (getCardBounds().toFloat(), 30.0f);
}

void DescriptionComponent::resized()
{
    // At the full height of 400 the notes run from 110 to 290 below the card's top and the buttons
    // from 325 to 375. At 250 the notes shrink to 30 high, and from 220 down clampedHeight gives
    // them 0.
    const auto card = getCardBounds();
    const auto cx = card.getCentreX();
    const auto top = card.getY();
    const auto k = card.getHeight();
    auto clampedHeight = [&] (int y, int wanted)
    { return juce::jlimit (0, juce::jmax (0, card.getBottom() - y), wanted); };

    // On a narrow window the card is narrower than 450: the title and the notes give way.
    const auto inset = juce::jmax (0, 450 - card.getWidth()) / 2;
    // A card 350 wide gives an inset of 50: the title is then 340 wide and the notes 320, both
    // still centred.
    titleLabel.setBounds (cx - 220 + inset, top + 25, juce::jmax (0, 440 - 2 * inset), clampedHeight (top + 25, 75));
    editor.setBounds (cx - 210 + inset, top + 110, juce::jmax (0, 420 - 2 * inset), clampedHeight (top + 110, k - 220));
    saveButton.setBounds (cx - 145, top + k - 75, 100, clampedHeight (top + k - 75, 50));
    cancelButton.setBounds (cx + 45, top + k - 75, 100, clampedHeight (top + k - 75, 50));
}

//==============================================================================
RinListEntry::RinListEntry (juce::ApplicationCommandManager& manager,
                            bool recording,
                            bool shaded,
                            bool release,
                            const char* iconSvg)
    : commandManager (manager), icon (iconSvg, iconSvg, iconSvg),
      placeholderImage (renderSvg (brvn::iconData::ImagePlaceholder_svg)), isRecording (recording), isShaded (shaded),
      isRelease (release), attachImageButton (recording ? "Attach Image" : "Attach Images",
                                              shaded,
                                              recording ? brvn::iconData::ImageAdd_svg : brvn::iconData::ImagesAdd_svg),
      removeImageButton ("Remove Image", shaded, brvn::iconData::ImageRemove_svg),
      removeRinButton ("Remove RIN", shaded, brvn::iconData::TrashDark_svg),
      addLinerNotesButton ("Add Liner Notes", shaded, brvn::iconData::Pencil_svg)
{
    theme.setColour (juce::Label::textColourId, brvn::theme::darkGreyText);
    theme.setColour (juce::Label::outlineColourId, juce::Colours::transparentWhite);
    setLookAndFeel (&theme);

    nameLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    nameLabel.setMinimumHorizontalScale (1.0f);

    attachImageButton.button.addListener (this);
    removeImageButton.button.onClick = [this] { removeLastImage(); };

    addAndMakeVisible (icon);
    addChildComponent (additionalImagesComponent);
    addAndMakeVisible (nameLabel);
    addAndMakeVisible (attachImageButton);
    addAndMakeVisible (removeImageButton);
    addChildComponent (removeRinButton);
    addChildComponent (addLinerNotesButton);
    removeRinButton.setVisible (isRecording);
    addLinerNotesButton.setVisible (isRelease);
}

// theme is declared after the labels and buttons, so it is destroyed before them: the
// look-and-feel is cleared here while everything still exists.
RinListEntry::~RinListEntry()
{
    attachImageButton.button.removeListener (this);
    setLookAndFeel (nullptr);
}

void RinListEntry::selectAndAddImages()
{
    auto chosen = brvn::FileDialogs::show (openFilesRequest ("Select Image", "*.png;*.jpg;*.jpeg", isRelease));

    if (! isRelease && chosen.size() > 1)
        chosen.resize (1);

    for (const auto& file : chosen)
    {
        filesAwaitingAttribution.add (file);
        addImage (file);
    }

    // Whether or not anything was chosen, the wizard offers to take the pictures' credits.
    if (auto* parent = getParentComponent(); parent != nullptr && parent->getParentComponent() != nullptr)
        invokeCommandAbove (*this, commandManager, UploadCommandIds::promptForAttribution);
}

// images and imageComponents run in step: the same index is the same picture, so both are cleared,
// added to and shortened together. A picture that cannot be decoded is still attached, shown as
// the placeholder.
void RinListEntry::addImage (const juce::File& file)
{
    juce::Image decoded;
    auto picture = ImageWithHash::fromFile (file, &decoded);
    auto thumbnail = std::make_unique<juce::ImageComponent>();
    thumbnail->setImage (decoded.isValid() ? decoded : placeholderImage, juce::RectanglePlacement::centred);
    thumbnail->setInterceptsMouseClicks (false, false);

    if (isRecording)
    {
        imageComponents.clear();
        images.clear();
    }

    images.add (picture);
    addAndMakeVisible (*imageComponents.add (std::move (thumbnail)));
    resized();
    repaint();

    // The page draws the "Cover Image" caption under a release row of several pictures.
    if (auto* parent = getParentComponent())
        parent->repaint();
}

void RinListEntry::removeLastImage()
{
    if (images.isEmpty())
        return;

    imageComponents.removeLast();
    images.removeLast();
    resized();

    if (auto* parent = getParentComponent())
        parent->repaint();
}

void RinListEntry::buttonClicked (juce::Button* button)
{
    if (button == &attachImageButton.button)
        selectAndAddImages();
}

void RinListEntry::paint (juce::Graphics& g)
{
    if (isShaded)
        g.fillAll (shadedRow);
}

// The left-to-right order for resized. Both kinds of row show three buttons, and the list is never
// empty, which the division by its size in resized depends on.
juce::Array<EntryButton*> RinListEntry::getActionButtons()
{
    if (isRecording)
        return { &attachImageButton, &removeImageButton, &removeRinButton };

    return { &addLinerNotesButton, &attachImageButton, &removeImageButton };
}

// The buttons are placed first and the pictures and name share what is left. In a row 700 by 50
// the buttons take 425: three of 135 with two gaps of 10, from x 275. Three pictures give a strip
// from 10 to 190, which leaves the name 190 to 275. Seven would want 420 but get the 265 up to the
// buttons: four full slots, a fifth 25 wide, the rest 0, and no width for the name.
void RinListEntry::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto left = juce::jmin (w, 10);
    const auto buttonsWidth = juce::jlimit (0, 425, w - 10);

    // The buttons, right-aligned, at most 135 wide and 10 apart.
    const auto buttons = getActionButtons();
    const auto buttonWidth =
        juce::jmax (0, juce::jmin (135, (buttonsWidth - 10 * (buttons.size() - 1)) / buttons.size()));
    auto x = w - buttons.size() * buttonWidth - (buttons.size() - 1) * 10;

    for (auto* button : buttons)
    {
        button->setBounds (x, 0, buttonWidth, h);
        x += buttonWidth + 10;
    }

    const auto stripRight = juce::jmax (left, w - buttonsWidth);
    const auto stripWidth = juce::jmin (juce::jmax (50, (h + 10) * imageComponents.size()), stripRight - left);
    const auto stripEnd = left + juce::jmax (0, stripWidth);

    icon.setVisible (imageComponents.isEmpty());
    additionalImagesComponent.setVisible (false);

    if (imageComponents.isEmpty())
        icon.setBounds (left, 0, juce::jmin (h, stripEnd - left), h);

    auto slotX = left;

    for (int i = 0; i < imageComponents.size(); ++i)
    {
        auto* thumbnail = imageComponents.getUnchecked (i);
        const auto slotWidth = juce::jlimit (0, h, stripEnd - slotX);
        thumbnail->setVisible (i < 7);

        if (i < 7)
        {
            thumbnail->setBounds (slotX, 0, slotWidth, h);
            slotX += h + 10;
        }
    }

    if (imageComponents.size() > 7)
    {
        // slotX now points at the eighth slot; nine pictures show seven thumbnails and "+2".
        additionalImagesComponent.numAdditionalImages = imageComponents.size() - 7;
        additionalImagesComponent.setBounds (slotX, 0, juce::jlimit (0, h, stripEnd - slotX), h);
        additionalImagesComponent.setVisible (true);
        additionalImagesComponent.repaint();
    }

    nameLabel.setBounds (stripEnd, 0, juce::jmax (0, stripRight - stripEnd), h);
}

//==============================================================================
SelectFilesComponent::SelectFilesComponent (juce::ApplicationCommandManager& manager)
    : brvn::ViewportChild ("Select Files"), commandManager (manager)
{
    selectButton.onClick = [this] { chooseFiles(); };
    descriptionComponent.saveButton.addListener (this);

    addAndMakeVisible (selectButton);
    addChildComponent (descriptionComponent);
}

SelectFilesComponent::~SelectFilesComponent() { descriptionComponent.saveButton.removeListener (this); }

void SelectFilesComponent::chooseFiles()
{
    const auto chosen = brvn::FileDialogs::show (openFilesRequest ("Select RIN Files...", "*.rin", true));

    if (chosen.isEmpty())
        return;

    // selectedFiles changes only inside the callback, so until every file is read the old
    // selection and its rows stay. chosen is copied into the callback, as this function may have
    // returned by then.
    readThen (chosen,
              [this, chosen]
              {
                  selectedFiles = chosen;
                  triggerAsyncUpdate();
              });
}

// Looks at the disk for each file it holds, so a file found a moment ago can be missing now. The
// pointer goes into readFiles and holds until that entry is erased or replaced. A file that was
// read but did not decode is found as well, so it is not read over and over.
const ReadRinFile* SelectFilesComponent::findCurrent (const juce::File& file) const
{
    const auto found = readFiles.find (file.getFullPathName());
    return found != readFiles.end() && found->second.isCurrent() ? &found->second : nullptr;
}

// Calls then before returning when every file is current; otherwise later, on the message thread,
// once the reader is done. A file listed twice is read once.
void SelectFilesComponent::readThen (const juce::Array<juce::File>& files, std::function<void()> then)
{
    juce::Array<juce::File> toRead;

    for (const auto& file : files)
        if (findCurrent (file) == nullptr)
            toRead.addIfNotAlreadyThere (file);

    if (toRead.isEmpty())
    {
        then();
        return;
    }

    reader.read (toRead,
                 [this, then] (std::vector<ReadRinFile> read)
                 {
                     for (auto& each : read)
                     {
                         const auto path = each.file.getFullPathName();
                         // emplace leaves an existing key as it is, so the outdated reading has to
                         // go first.
                         readFiles.erase (path);
                         readFiles.emplace (path, std::move (each));
                     }

                     then();
                 });
}

void SelectFilesComponent::whenFilesRead (std::function<void()> then) { readThen (selectedFiles, std::move (then)); }

juce::Array<const ReadRinFile*> SelectFilesComponent::getReadFiles() const
{
    juce::Array<const ReadRinFile*> result;

    for (const auto& file : selectedFiles)
        result.add (findCurrent (file));

    return result;
}

void SelectFilesComponent::handleAsyncUpdate() { refreshEntries(); }

// The pointer leads into albumDescriptions and is good only until something is added there, as
// refreshEntries does.
AlbumDescription* SelectFilesComponent::findDescription (const juce::String& artistName, const juce::String& albumTitle)
{
    for (auto& description : albumDescriptions)
        if (description.artistName == artistName && description.albumTitle == albumTitle)
            return &description;

    return nullptr;
}

// An album title wins: "Dawn" stays "Dawn". Without one, the single title "Dusk" gives "Dusk
// (Single)"; with neither, the name is empty.
juce::String SelectFilesComponent::Release::getDisplayName() const
{
    return albumTitle.isNotEmpty() || singleTitle.isEmpty() ? albumTitle : singleTitle + " (Single)";
}

// Used by releases.contains in refreshEntries: the same album title under two artists makes two
// releases, and files with equal values in all three make one.
bool SelectFilesComponent::Release::operator== (const Release& other) const
{
    return artistName == other.artistName && albumTitle == other.albumTitle && singleTitle == other.singleTitle;
}

// When a selected file is not current, this changes no row, has the files read and starts again
// from the top; a cancelled reading leaves the old rows standing. documents points into readFiles,
// so unwanted entries are erased before it is taken and none while it is in use.
void SelectFilesComponent::refreshEntries()
{
    // The documents of files no longer selected are let go.
    for (auto it = readFiles.begin(); it != readFiles.end();)
        it = selectedFiles.contains (it->second.file) ? std::next (it) : readFiles.erase (it);

    const auto documents = getReadFiles();

    if (documents.contains (nullptr))
    {
        whenFilesRead ([this] { refreshEntries(); });
        return;
    }

    // From here the old rows are gone, with the pictures they own. releases is cleared along with
    // releaseEntries because the two are matched by position.
    recordingEntries.clear();
    releaseEntries.clear();
    releases.clear();

    auto listen = [this] (RinListEntry& row)
    {
        row.removeRinButton.button.addListener (this);
        row.addLinerNotesButton.button.addListener (this);
    };

    for (int i = 0; i < selectedFiles.size(); ++i)
    {
        const auto& file = selectedFiles.getReference (i);
        auto* row = recordingEntries.add (std::make_unique<RinListEntry> (
            commandManager, true, recordingEntries.size() % 2 == 0, false, brvn::iconData::SoundWave_svg));
        addAndMakeVisible (*row);
        row->nameLabel.setText (file.getFileName(), juce::dontSendNotification);
        // The ID carries the full path, from which buttonClicked finds the file to deselect; the
        // label shows only the name.
        row->setComponentID (file.getFullPathName());
        listen (*row);

        // A file that does not read gives the empty document, which names no album either.
        const auto& document = documents[i]->rin;
        const auto& album = document.recording.albumRef.album;
        Release release { album.artist_name.get(), album.album_title.get(), {} };

        // A recording without an album is a single: a row of its own, under its own title, so
        // that the row has a name and two singles are not taken for one release.
        if (release.albumTitle.isEmpty())
        {
            release.singleTitle = document.recording.title.get().trim();

            if (release.singleTitle.isEmpty())
                release.singleTitle = file.getFileNameWithoutExtension();
        }

        if (! releases.contains (release))
            releases.add (release);
    }

    for (const auto& release : releases)
    {
        auto* row = releaseEntries.add (std::make_unique<RinListEntry> (
            commandManager, false, releaseEntries.size() % 2 == 0, true, brvn::iconData::Album_svg));
        addAndMakeVisible (*row);
        row->nameLabel.setText (release.getDisplayName(), juce::dontSendNotification);
        row->releaseTitle = release.albumTitle;
        listen (*row);

        // One entry per release, kept across rebuilds, so that saved notes are not lost when
        // the selection changes.
        if (findDescription (release.artistName, release.albumTitle) == nullptr)
            albumDescriptions.add ({ release.artistName, release.albumTitle, {} });
    }

    // The new rows were added in front of the overlay, so it is raised again, without taking the
    // keyboard focus.
    descriptionComponent.toFront (false);

    // The new rows may change what getDesiredHeight gives, so the parent lays out first; the call
    // below places the rows even if this page's size stays the same.
    if (auto* parent = getParentComponent())
        parent->resized();

    resized();
    repaint();
}

// Works on a copy of the stored notes: typing changes nothing in albumDescriptions until Save is
// clicked. A position outside releases opens the overlay with an empty name and no notes.
void SelectFilesComponent::editLinerNotes (int releaseRowIndex)
{
    descriptionComponent.setVisible (true);
    descriptionComponent.toFront (true);

    AlbumDescription description;
    juce::String name;

    if (juce::isPositiveAndBelow (releaseRowIndex, releases.size()))
    {
        const auto& release = releases.getReference (releaseRowIndex);
        name = release.getDisplayName();

        if (auto* found = findDescription (release.artistName, release.albumTitle))
            description = *found;
    }

    editedAlbumTitle = description.albumTitle;
    descriptionComponent.titleLabel.setText ("Edit liner notes for '" + name + "':", juce::dontSendNotification);
    descriptionComponent.editor.setText (description.description, false);
}

void SelectFilesComponent::buttonClicked (juce::Button* button)
{
    if (button == &descriptionComponent.saveButton)
    {
        // Runs before the button's own action hides the overlay.
        const auto text = descriptionComponent.editor.getText();

        for (auto& description : albumDescriptions)
            if (description.albumTitle == editedAlbumTitle)
                description.description = text;

        return;
    }

    for (auto* row : recordingEntries)
    {
        if (button == &row->removeRinButton.button)
        {
            selectedFiles.removeFirstMatchingValue (juce::File (row->getComponentID()));

            if (auto* parent = getParentComponent())
                parent->resized();

            if (auto* viewport = findParentComponentOfClass<juce::Viewport>())
                viewport->resized();

            // This deletes the rows, the clicked one among them, unless a file must be read first;
            // neither row nor the loop can be used afterwards, hence the return.
            refreshEntries();
            return;
        }
    }

    for (int i = 0; i < releaseEntries.size(); ++i)
    {
        if (button == &releaseEntries.getUnchecked (i)->addLinerNotesButton.button)
        {
            editLinerNotes (i);
            return;
        }
    }
}

// Must agree with resized and paint. Two recordings and one release give 420: the file rows run
// from 115 to 215, the heading sits in the 100 below, and the release row runs from 315 to 365,
// with 20 for its caption and 35 to spare.
int SelectFilesComponent::getHeightFor (int recordingRows, int releaseRows)
{
    return releaseRows > 0 ? 50 * recordingRows + 70 * releaseRows + 250 : 50 * recordingRows + 150;
}

int SelectFilesComponent::getDesiredHeight() { return getHeightFor (recordingEntries.size(), releaseEntries.size()); }

void SelectFilesComponent::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto r = recordingEntries.size();

    g.fillAll (brvn::theme::whiteBackground);
    g.setColour (brvn::theme::lightGreyText);
    g.drawRect (getLocalBounds(), 1);

    g.setColour (brvn::theme::darkGreyText);
    g.setFont (brvn::fonts::montserratSemiBold().withHeight (16.0f));
    g.drawText ("Selected RINs", 50, 80, 150, 25, juce::Justification::centredLeft, true);
    g.fillRect (50, 75, juce::jmax (0, w - 100), 2);

    if (releaseEntries.isEmpty())
        return;

    g.fillRect (0, 50 * r + 150, w, 1);
    g.drawText ("Releases (Albums, EPs, etc.) Appearing in Selections - Typically only one release should appear",
                50,
                50 * r + 170,
                juce::jmax (0, w - 100),
                25,
                juce::Justification::centredLeft,
                true);

    g.setFont (brvn::fonts::montserratSemiBold().withHeight (12.0f));

    // The caption uses the 20 left between one 50-high row and the next. Its 70 from x 50 are
    // centred on 85, the middle of the first thumbnail, which starts 10 inside the row and is 50
    // wide.
    for (auto* row : releaseEntries)
        if (row->imageComponents.size() > 1)
            g.drawText (
                "Cover Image", 50, row->getBottom(), juce::jmin (70, w - 100), 20, juce::Justification::centred, true);
}

void SelectFilesComponent::resized()
{
    const auto w = getWidth();
    selectButton.setBounds (50, 25, juce::jmax (0, juce::jmin (w - 100, 130)), 40);

    auto y = 115;

    for (auto* row : recordingEntries)
    {
        row->setBounds (50, y, juce::jmax (0, w - 100), 50);
        y += 50;
    }

    // Room for the separating line and the heading that paint draws.
    y += 100;

    for (auto* row : releaseEntries)
    {
        row->setBounds (50, y, juce::jmax (0, w - 100), 50);
        y += 70;
    }

    descriptionComponent.setBounds (getLocalBounds());
}
