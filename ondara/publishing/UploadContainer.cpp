/*
 * Takes the page from the chosen files to the end of their upload. The upload button leads through
 * a series of checks, each of which stops with an alert, to the verification overlay; the confirm
 * command then asks what is still open, copies the page's state into the upload thread and
 * launches it. The thread's completion callback reports the outcome and resets the page, fully
 * after a success and partly after a failure. The file selection is shared by all these steps, and
 * its files may be read again between them, so each step fetches the documents anew.
 */
#include "UploadContainer.h"
#include "web/HttpRequestThread.h"
#include "web/UserSession.h"

namespace
{
/** What JSON must not carry into the service's texts: line breaks and backslashes, taken out
    of the input (after encoding they would break escapes such as \" and \u00fc). */
juce::String withoutBreaksOrBackslashes (const juce::String& text) { return text.removeCharacters ("\r\n\\"); }

// Builds a JSON object with one property, so a method name such as "published_details" with the
// value "1" becomes an object whose key is "published_details". An empty name becomes "_", because
// a juce::Identifier must not be empty.
juce::String jsonObjectText (const juce::String& name, const juce::String& value, bool oneLine)
{
    auto* object = new juce::DynamicObject();
    object->setProperty (juce::Identifier (name.isEmpty() ? juce::String ("_") : name), value);
    // The var takes a counted reference to the object and frees it after the encoding. The breaks
    // removed here are those of the layout, so the multi-line form also ends up on one line.
    return brvn::json::toString (juce::var (object), oneLine).removeCharacters ("\r\n");
}
} // namespace

juce::Font UploadContainer::UploadTheme::getTextButtonFont (juce::TextButton& button, int)
{
    if (dynamic_cast<brvn::ColouredButton*> (&button) != nullptr)
        return brvn::fonts::alteDinBold().withHeight (20.0f);

    return brvn::fonts::montserratSemiBold().withHeight (18.0f);
}

//==============================================================================
UploadContainer::UploadContainer (juce::ApplicationCommandManager& manager)
    : brvn::ViewportChild ("Indie Upload"), commandManager (manager), selectFilesComponent (manager),
      verificationComponent (manager)
{
    // The theme is a member of this component, so the destructor has to detach it again before the
    // members are destroyed.
    setLookAndFeel (&uploadTheme);
    commandManager.registerAllCommandsForTarget (this);
    // Set once here, this callback serves each later launch of the same thread object.
    uploadThread.onFinished = [this] { uploadFinished(); };

    addAndMakeVisible (selectFilesComponent);
    addAndMakeVisible (uploadActionButton);
    uploadActionButton.setEnabled (false);
    addAndMakeVisible (optionsComponent);
    addAndMakeVisible (additionalEmailsComponent);
    addAndMakeVisible (termsComponent);
    // Both overlays are added hidden; checkFiles and promptForImageAttribution show them when
    // their turn comes.
    addChildComponent (verificationComponent);
    addChildComponent (attributionComponent);

    // The three agreements report to buttonClicked, which works out the state of the upload button
    // again after each click.
    for (auto* toggle :
         { &termsComponent.agreeToTermsToggle, &termsComponent.thirdPartyUseToggle, &termsComponent.consentToggle })
        toggle->addListener (this);

    attributionComponent.okButton.addListener (this);
    uploadActionButton.onClick = [this] { startUpload(); };
}

UploadContainer::~UploadContainer()
{
    for (auto* toggle :
         { &termsComponent.agreeToTermsToggle, &termsComponent.thirdPartyUseToggle, &termsComponent.consentToggle })
        toggle->removeListener (this);

    attributionComponent.okButton.removeListener (this);
    // The base component outlives the members during destruction and must not be left pointing at
    // uploadTheme.
    setLookAndFeel (nullptr);
}

// Leaving the parent counts as leaving the wizard, so a page that is added again later starts with
// no files and no agreements.
void UploadContainer::parentHierarchyChanged()
{
    brvn::ViewportChild::parentHierarchyChanged();

    if (getParentComponent() == nullptr)
        clear (true);
}

void UploadContainer::paint (juce::Graphics& g) { g.fillAll (brvn::theme::offWhiteBackground); }

// The 550 matches the steps in resized: 50 above, 10 + 150 for the addresses, 10 + 200 for the
// options and a gap of 10 make 430, and the remaining 120 hold the button of 40, the 50 below it
// and 30 of space. The 100 taken off the width are the two side margins of 50. A section changed
// in resized must be changed here too.
int UploadContainer::getDesiredHeight()
{
    // The files, the fixed sections and gaps, the terms at the width they get, and the button strip.
    return selectFilesComponent.getDesiredHeight() + 550
           + termsComponent.getDesiredHeight (juce::jmax (0, getWidth() - 100));
}

// The viewport's parent sets the sizes around this page, so its layout is run again by hand when
// the page's height has changed. Outside a viewport this does nothing.
void UploadContainer::relayoutEnclosingPage()
{
    if (auto* viewport = findParentComponentOfClass<juce::Viewport>())
        if (auto* parent = viewport->getParentComponent())
            parent->resized();
}

void UploadContainer::resized()
{
    // A page that is too short first grows to its full height. setSize calls resized again at
    // once, and that inner call, now tall enough, places the children, so the outer one only has
    // to inform the enclosing page and return.
    if (getHeight() < getDesiredHeight())
    {
        setSize (getWidth(), getDesiredHeight());
        relayoutEnclosingPage();
        return;
    }

    auto area = getLocalBounds();
    area.removeFromTop (juce::jmin (50, area.getHeight()));
    area.removeFromLeft (juce::jmin (50, area.getWidth()));
    area.removeFromRight (juce::jmin (50, area.getWidth()));

    // Takes the next slice from the top of what is left, so the order of the calls is the order on
    // the page. Calls whose result is dropped make the gaps.
    auto take = [&area] (int height) { return area.removeFromTop (juce::jmin (height, area.getHeight())); };

    selectFilesComponent.setBounds (take (selectFilesComponent.getDesiredHeight()));
    take (10);
    additionalEmailsComponent.setBounds (take (150));
    take (10);
    optionsComponent.setBounds (take (200));
    take (10);
    termsComponent.setBounds (take (termsComponent.getDesiredHeight (area.getWidth())));

    // At exactly the desired height only 120 remain and the strip takes them all; on a taller page
    // it is 250 high at the bottom edge. Either way the button ends 50 above the bottom and lines
    // up with the right margin.
    auto strip = area.removeFromBottom (juce::jmin (250, area.getHeight()));
    strip.removeFromBottom (juce::jmin (50, strip.getHeight()));
    uploadActionButton.setBounds (strip.removeFromBottom (juce::jmin (40, strip.getHeight()))
                                      .removeFromRight (juce::jmin (120, strip.getWidth())));

    // The overlays get the whole page rather than the inset area, so they cover the margins as
    // well.
    verificationComponent.setBounds (getLocalBounds());
    attributionComponent.setBounds (getLocalBounds());
}

void UploadContainer::buttonClicked (juce::Button* button)
{
    // The credit overlay's button shares this listener with the agreements and has to return
    // early, as it has no bearing on the upload button.
    if (button == &attributionComponent.okButton)
    {
        addImageAttributions();
        return;
    }

    uploadActionButton.setEnabled (termsComponent.userHasAgreed());
}

//==============================================================================
juce::ApplicationCommandTarget* UploadContainer::getNextCommandTarget()
{
    // Commands this page does not list itself are passed on to a target above it.
    return HttpRequestThreadHelpers::findCommandTargetAbove (this);
}

void UploadContainer::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    commands.add (UploadCommandIds::confirmVerification);
    commands.add (UploadCommandIds::promptForAttribution);
}

void UploadContainer::getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    if (commandID == UploadCommandIds::promptForAttribution)
        result.setInfo ("Prompt For Attribution", "Prompts the user for image credit attribution", "General", 0);
    else if (commandID == UploadCommandIds::confirmVerification)
        result.setInfo (
            "Confirm Verification", "Starts the upload once the verification method is confirmed", "General", 0);
}

bool UploadContainer::perform (const juce::ApplicationCommandTarget::InvocationInfo& info)
{
    switch (info.commandID)
    {
        case UploadCommandIds::promptForAttribution:
            promptForImageAttribution();
            return true;

        case UploadCommandIds::confirmVerification:
            confirmVerification();
            return true;

        // False tells the command system that this target did not handle the command.
        default:
            return false;
    }
}

//==============================================================================
void UploadContainer::showAlert (const juce::String& title, const juce::String& message)
{
    brvn::AlertWindow::alert ({ title, message, "OK", {}, {} }, static_cast<juce::Component*> (this), this);
}

// The checks run from a callback once the files are read, so code added after that call must not
// count on their result.
void UploadContainer::startUpload()
{
    const auto& files = selectFilesComponent.selectedFiles;

    if (files.isEmpty())
    {
        showAlert ("No RIN files selected", "Choose the RIN files to upload with \"SELECT RINS\" first.");
        return;
    }

    // The documents read when the files were chosen; a file changed since is read again first.
    selectFilesComponent.whenFilesRead ([this] { checkFiles(); });
}

void UploadContainer::checkFiles()
{
    const auto readFiles = selectFilesComponent.getReadFiles();

    // A null entry is a file without a read result. Stopping here keeps the loops below free to
    // use each pointer unchecked.
    if (readFiles.isEmpty() || readFiles.contains (nullptr))
        return;

    juce::StringArray unreadable;

    // The names are collected before anything is shown, so one alert lists all unreadable files.
    // This check comes first because the later ones rely on the decoded contents.
    for (const auto* read : readFiles)
        if (! read->decoded)
            unreadable.add (read->file.getFileName());

    // Every file must read: one that does not would be published as an empty recording.
    if (! unreadable.isEmpty())
    {
        showAlert ("Some files could not be read",
                   "These files could not be read as RIN files:\n" + unreadable.joinIntoString ("\n")
                       + "\nRemove them from the selection, or open them in Prepare Credits and save them again.");
        return;
    }

    // A participant without a name would be published as nobody.
    juce::StringArray withNameless;

    for (const auto* read : readFiles)
    {
        const auto participants = read->rin.participantList.getObjects();

        // The search stops at the first blank name, so a file appears once in the alert however
        // many nameless participants it has.
        if (std::any_of (participants.begin(),
                         participants.end(),
                         [] (const brvn::Participant& p) { return brvn::isBlank (p.name.get()); }))
            withNameless.add (read->file.getFileName());
    }

    if (! withNameless.isEmpty())
    {
        showAlert ("Participant name missing",
                   "These files have a participant without a name:\n" + withNameless.joinIntoString ("\n")
                       + "\nOpen them in Prepare Credits, enter the name or remove the participant, and save them "
                         "again.");
        return;
    }

    // One titled release, the date its files are measured against and whether one of them
    // disagreed.
    struct ReleaseDate
    {
        juce::String albumTitle, releaseDate;
        bool conflict = false;
    };

    juce::Array<ReleaseDate> releases;

    // Singles are releases of their own: their dates are not compared with one another.
    for (auto* row : selectFilesComponent.releaseEntries)
        if (row->releaseTitle.isNotEmpty())
            releases.add ({ row->releaseTitle, {}, false });

    for (const auto* read : readFiles)
    {
        const auto& recording = read->rin.recording;
        // Titles are compared in lower case on both sides, so "Blue" and "BLUE" count as the same
        // release.
        const auto title = recording.albumRef.album.album_title.get().toLowerCase();
        const auto date = recording.release_date.get();

        for (auto& release : releases)
        {
            if (release.albumTitle.toLowerCase() != title)
                continue;

            // The first date found becomes the reference for the release. With "2024-05-01" in one
            // file and "2024-06-01" in the next, the second differs and marks the conflict, which
            // later files cannot undo.
            if (release.releaseDate.isEmpty())
                release.releaseDate = date;
            else if (release.releaseDate != date)
                release.conflict = true;
        }
    }

    juce::String conflicting;
    bool anyConflict = false;

    for (const auto& release : releases)
    {
        if (release.conflict)
        {
            // Each conflict overwrites the title, so with several the alert names the last in list
            // order.
            conflicting = release.albumTitle;
            anyConflict = true;
        }
    }

    if (anyConflict)
    {
        showAlert ("Conflicting release dates found",
                   "Conflicting release dates have been entered for: " + conflicting
                       + "\nReturn to Prepare Credits and make sure all release dates are correct.");
        return;
    }

    if (! trackNumbersOnAlbumsAreUnique())
        return;

    // The upload does not start yet: it waits for the confirm command from the overlay. toFront
    // (true) also asks for the keyboard focus.
    verificationComponent.setVisible (true);
    verificationComponent.toFront (true);
}

// Works in two steps: the files are first reduced to plain track entries, then sorted into albums
// named after the release rows, where each is compared with the entries before it.
bool UploadContainer::trackNumbersOnAlbumsAreUnique()
{
    juce::Array<TrackWithAlbum> tracks;

    for (const auto* read : selectFilesComponent.getReadFiles())
    {
        if (read == nullptr)
            continue;

        const auto& recording = read->rin.recording;
        const auto trackText = recording.albumRef.track_number.get();

        TrackWithAlbum track;
        // Only an empty text gives -1, which keeps the track out of the comparison. Text that does
        // not start with a number gives 0 and is compared as track 0; likewise a missing disc
        // number counts as disc 0.
        track.trackNumber = trackText.isEmpty() ? -1 : trackText.getIntValue();
        track.discNumber = recording.albumRef.disc_number.get().getIntValue();
        track.title = recording.title.get();
        track.albumTitle = recording.albumRef.album.album_title.get();
        tracks.add (track);
    }

    struct AlbumTracks
    {
        juce::String title;
        juce::Array<TrackWithAlbum> tracks;
    };

    juce::Array<AlbumTracks> albums;

    for (auto* row : selectFilesComponent.releaseEntries)
    {
        const auto title = row->releaseTitle;

        // Each title is listed once. A repeated title would put the same track into two groups and
        // could report its conflict twice.
        if (title.isNotEmpty()
            && std::none_of (
                albums.begin(), albums.end(), [&title] (const AlbumTracks& a) { return a.title == title; }))
            albums.add ({ title, {} });
    }

    juce::Array<TrackWithAlbum> conflicts;

    for (const auto& track : tracks)
    {
        if (track.trackNumber == -1)
            continue;

        for (auto& album : albums)
        {
            if (album.title != track.albumTitle)
                continue;

            for (const auto& earlier : album.tracks)
            {
                if (earlier.trackNumber == track.trackNumber)
                {
                    if (earlier.discNumber == track.discNumber)
                        conflicts.add (track);

                    break;
                }
            }

            // Added only after the comparison, so a track never meets itself. For the same reason
            // the alert lists the later of two clashing files, not the first.
            album.tracks.add (track);
        }
    }

    if (conflicts.isEmpty())
        return true;

    juce::String text;
    juce::StringArray written;

    for (const auto& conflict : conflicts)
    {
        if (! written.contains (conflict.albumTitle))
        {
            text << "\nConflicting track numbers on " << conflict.albumTitle << ":\n\n";
            written.add (conflict.albumTitle);
        }

        text << conflict.title << " - Track #" << conflict.trackNumber << "\n";
    }

    showAlert ("Conflicting track numbers found",
               text + "\nReturn to Prepare Credits and make sure all track numbers are correct.");
    return false;
}

void UploadContainer::confirmVerification()
{
    // The lock depends on the chosen method, so this can be checked only now and not together with
    // the files.
    if (optionsComponent.lockEditingOption.toggle.getToggleState()
        && verificationComponent.verificationMethod == "published_details")
    {
        showAlert ("Editing cannot be locked", "Only authorized agents can lock an entry.");
        return;
    }

    // Counts rows, so releases without a title count as well. A single row needs no question.
    if (selectFilesComponent.releaseEntries.size() >= 2)
    {
        const auto answer = brvn::AlertWindow::confirmIrreversible (
            { "Multiple Releases Selected",
              "Selected RIN files do not list the same release. Do you want to continue?",
              "Continue",
              "Go Back",
              {} },
            this,
            this);

        // Only 1, the "Continue" button, goes on; any other answer ends here without launching
        // anything.
        if (answer != 1)
            return;
    }

    // A file changed on disk since the checks is read again, so the upload sends what the file holds.
    selectFilesComponent.whenFilesRead (
        [this]
        {
            // The order matters: the thread works from the inputs set here, so they must be
            // complete before it starts. Doing this inside the callback makes the copied documents
            // the freshly read ones.
            setUploadOptions();
            uploadThread.launchThread (juce::Thread::Priority::normal);
        });
}

// Gathers the upload's inputs before the launch, so that choices made on the page afterwards do
// not alter values already copied.
void UploadContainer::setUploadOptions()
{
    auto& thread = uploadThread;
    thread.rinFiles = selectFilesComponent.selectedFiles;
    // The same thread object serves one upload after another, so the lists are emptied before they
    // are filled; otherwise entries of the previous upload would be sent again.
    thread.documents.clear();

    // The thread changes its documents as it sends them: it gets copies of its own.
    if (const auto readFiles = selectFilesComponent.getReadFiles(); ! readFiles.contains (nullptr))
        for (const auto* read : readFiles)
            thread.documents.push_back (read->copyOfDocument());

    thread.recordingImages.clearQuick();

    for (auto* row : selectFilesComponent.recordingEntries)
    {
        if (row->imageComponents.isEmpty())
            continue;

        // A recording contributes only its first picture, under the name its row shows, whereas a
        // release below passes on all of its pictures.
        const auto first = row->getImageFiles().getFirst();
        thread.recordingImages.add ({ first.file, first.hash, row->nameLabel.getText() });
    }

    thread.albumImages.clearQuick();

    for (auto* row : selectFilesComponent.releaseEntries)
        if (! row->imageComponents.isEmpty())
            thread.albumImages.add ({ row->getImageFiles(), row->releaseTitle });

    thread.imageAttributions = imageAttributions;
    thread.userId = UserSession().getUserId();
    // The chosen method becomes the key and "1" its value. The name is stripped before encoding,
    // as the helper above requires.
    thread.verificationJson =
        jsonObjectText (withoutBreaksOrBackslashes (verificationComponent.verificationMethod), "1", true);
    thread.albumDescriptions = selectFilesComponent.albumDescriptions;
    // The flags are texts, and this one is inverted: "make private" switched on gives "0", while
    // locking switched on gives "1".
    thread.isPublicFlag = optionsComponent.makePrivateOption.toggle.getToggleState() ? "0" : "1";
    thread.isLockedFlag = optionsComponent.lockEditingOption.toggle.getToggleState() ? "1" : "0";
    // Spaces go as well, so "a, b" is sent as "a,b".
    thread.emailsJson = jsonObjectText (
        "emails",
        withoutBreaksOrBackslashes (additionalEmailsComponent.emailEditor.getText().removeCharacters (" ")),
        false);
}

void UploadContainer::promptForImageAttribution()
{
    const auto answer =
        brvn::AlertWindow::confirm ({ "Add Image Credits",
                                      "If there are image credits (photography, graphic artist, etc.), add them now",
                                      "Add",
                                      "Skip",
                                      {} },
                                    this,
                                    this);

    // The waiting files stay in their rows while the overlay is open, because addImageAttributions
    // looks for them there.
    if (answer == 1)
    {
        attributionComponent.setVisible (true);
        attributionComponent.toFront (true);
        return;
    }

    // Skipping empties the waiting lists; otherwise these pictures would receive a credit that the
    // user enters later for others.
    for (auto* row : selectFilesComponent.recordingEntries)
        row->filesAwaitingAttribution.clear();

    for (auto* row : selectFilesComponent.releaseEntries)
        row->filesAwaitingAttribution.clear();
}

void UploadContainer::addImageAttributions()
{
    const auto attribution = attributionComponent.attributionEditor.editor->getText();
    const auto link = attributionComponent.attributionLinkEditor.editor->getText();

    // This list only borrows the rows. Its order decides which row is served first: recordings
    // before releases.
    juce::Array<RinListEntry*> rows;
    rows.addArray (selectFilesComponent.recordingEntries);
    rows.addArray (selectFilesComponent.releaseEntries);

    for (auto* row : rows)
    {
        if (row->filesAwaitingAttribution.isEmpty())
            continue;

        // All files waiting in the row get the same credit, each under its full path. The return
        // after this loop limits one click to one row.
        for (const auto& file : row->filesAwaitingAttribution)
            imageAttributions.add ({ file.getFullPathName(), attribution, link });

        row->filesAwaitingAttribution.clear();
        return;
    }
}

void UploadContainer::uploadFinished()
{
    const auto& thread = uploadThread;

    // An upload that ended after its user signed out is not the next user's to hear of, nor
    // to send a problem report about (the base drops such a completion), and one broken off
    // has nothing to say.
    if (! thread.isForSignedInUser() || thread.outcome == brvn::RequestOutcome::cancelled)
        return;

    // The alert comes before the full reset, which also removes the selected files and their rows.
    if (thread.outcome == brvn::RequestOutcome::succeeded)
    {
        showAlert ("Upload complete", "The information was successfully uploaded");
        clear (true);
        return;
    }

    // A server error, or a failure without any message, gives the user nothing to act on, so
    // sending a report is offered instead. Other failures show their message directly.
    if (thread.isServerError() || thread.errorMessage.isEmpty())
    {
        const auto message = thread.errorMessage;
        const auto answer = brvn::AlertWindow::confirmIrreversible (
            { "An unidentified problem occurred",
              "Would you like to send information about this problem to Mirola?",
              "Send",
              "Don't Send",
              {} },
            this,
            this);

        // The user is checked a second time because a sign-out may have happened while the
        // question was open.
        if (answer == 1 && thread.isForSignedInUser())
            logSenderThread.launchThread (juce::Thread::Priority::normal);
        else
            showAlert ("A problem has occurred", message);
    }
    else
    {
        showAlert ("A problem has occurred", thread.errorMessage);
    }

    // After a failure the files, options and addresses stay for another attempt, but the terms
    // have to be agreed to again.
    clear (false);
}

void UploadContainer::userChanged()
{
    // An upload's completion still on its way is dropped by the request, as it was the last user's.
    verificationComponent.setVisible (false);
    // clear leaves the overlays, the chosen method and the stored credits alone, so they are reset
    // here to keep them from the next user.
    verificationComponent.verificationMethod = {};
    attributionComponent.clearEditors();
    attributionComponent.setVisible (false);
    imageAttributions.clear();
    clear (true);
}

void UploadContainer::clear (bool full)
{
    if (full)
    {
        selectFilesComponent.selectedFiles.clear();
        selectFilesComponent.recordingEntries.clear();
        selectFilesComponent.releaseEntries.clear();
        selectFilesComponent.albumDescriptions.clear();
        // Refreshed only after the lists are empty, so the display follows the new state.
        selectFilesComponent.refreshEntries();
        optionsComponent.makePrivateOption.toggle.setToggleState (false, juce::dontSendNotification);
        optionsComponent.lockEditingOption.toggle.setToggleState (false, juce::dontSendNotification);
        brvn::clearText (additionalEmailsComponent.emailEditor);
    }

    // No notification is sent, so buttonClicked does not run and the upload button has to be
    // disabled explicitly below.
    for (auto* toggle :
         { &termsComponent.agreeToTermsToggle, &termsComponent.thirdPartyUseToggle, &termsComponent.consentToggle })
        toggle->setToggleState (false, juce::dontSendNotification);

    uploadActionButton.setEnabled (false);
    // The children are placed again for the changed content. resized itself can only make the page
    // taller, so the enclosing page is laid out afterwards and can give it a new size.
    resized();
    relayoutEnclosingPage();
}
