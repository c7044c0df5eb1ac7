/*
 * Lets a user pick RIN files and an e-mail address, then posts each readable file as a project for
 * that recipient. The file selector and the address editor write into one shared state and call
 * its onChange, which decides whether the Send button is enabled. Pressing Send copies that state
 * into the thread, which sends the documents one after another and stops at the first that fails.
 * The result comes back through onFinished and is shown in an alert. Layout runs from the tables
 * upwards: new rows change the desired height, and the page is told so that it can resize.
 */
#include "SendProjectsComponent.h"

#include "shell/AlertMessages.h"

namespace
{
/** The rows' look: the icon fitted into a square at the left, the text beside it. */
void paintRow (juce::Graphics& g, juce::Component& row, juce::Drawable* icon, const juce::String& text, bool shaded)
{
    const auto w = row.getWidth(), h = row.getHeight();
    g.fillAll (shaded ? brvn::theme::offWhiteBackground : brvn::theme::slightOffWhiteBackground);

    // The largest square that leaves 5 pixels on each side, never below zero. In a row of 300 by
    // 50 it is min(290, 40) = 40, so the text starts at 55 and is 290 - 40 - 10 = 240 wide, ending
    // at 295.
    const auto side = juce::jmax (0, juce::jmin (w - 10, h - 10));

    // Without an icon its space stays blank and the text keeps its place, in line with the other
    // rows.
    if (icon != nullptr)
        icon->drawWithin (g,
                          juce::Rectangle<float> (5.0f, 5.0f, (float) side, (float) juce::jmax (0, h - 10)),
                          juce::RectanglePlacement::centred,
                          1.0f);

    g.setFont (brvn::fonts::montserratSemiBold().withHeight (16.0f));
    g.setColour (brvn::theme::darkGreyText);
    g.drawText (text, side + 15, 5, juce::jmax (0, (w - 10) - side - 10), h - 10, juce::Justification::centredLeft);
}

// Judges the form of the address only, not whether anyone has it. The red outline and the Send
// button both use this test, so they agree; empty text fails it.
bool isPlausibleAddress (const juce::String& text) { return juce::URL::isProbablyAnEmailAddress (text); }
} // namespace

//==============================================================================
SendCloudProjectsThread::SendCloudProjectsThread (juce::Component* parent)
    : HttpRequestThread (Options::window ("Sending Projects...", parent))
{
}

juce::String SendCloudProjectsThread::createRequestBody (const brvn::Rin& document, const juce::String& receivingEmail)
{
    // The service reads the members in this order, and takes the project as JSON text.
    auto* body = new juce::DynamicObject();
    body->setProperty ("receiving_email", receivingEmail);
    body->setProperty ("title", document.recording.title.get());
    body->setProperty ("artist_name", document.recording.artist_name.get());
    body->setProperty ("album_title", document.recording.albumRef.album.album_title.get());
    // The project is turned into text first and then stored as a string member, so it is encoded
    // twice: the receiver has to parse the body and then this member.
    body->setProperty ("recording", brvn::json::toString (brvn::CloudProjectJSON::fromRIN (document), true));
    // The var takes a counted reference to the object, which frees it once the text has been made.
    return brvn::json::toString (juce::var (body), true);
}

int SendCloudProjectsThread::perform()
{
    // A negative value makes JUCE's progress bar show activity without a percentage.
    setProgress (-1.0);
    int status = 0;

    // One request for each document, in the order of the list. If the second of three is answered
    // with 404, the first has been sent, the third is not tried and 404 is returned. With no
    // documents the status stays 0.
    for (const auto& document : state.rins)
    {
        const auto answer = apiWrapper.sendCloudProjectJson (createRequestBody (document, state.receivingEmail));
        status = answer.status;
        // Read before the status is tested, so the body of a refusal is looked at too. A request
        // to stop is noticed after the current call returns, before the next document.
        const auto reply = readReply (status, answer.body);

        // A 200 that is no answer of the service's (a portal's page) sent nothing.
        if (status != 200 || threadShouldExit() || reply.isVoid())
            return status;
    }

    return status;
}

//==============================================================================
SendTableRow::SendTableRow (const char* iconSvg, const juce::String& rowText, bool shaded)
    : icon (brvn::SvgButton::createDrawableFromSvg (iconSvg)), text (rowText), isShaded (shaded)
{
    // Opaque promises JUCE that the whole area is painted, which paintRow keeps by filling the
    // background first.
    setOpaque (true);
    // The row is drawn once and then copied from an image. Code that changes its text, icon or
    // shading later would have to call repaint.
    setBufferedToImage (true);
}

void SendTableRow::paint (juce::Graphics& g) { paintRow (g, *this, icon.get(), text, isShaded); }

// As everywhere else in the program: the recording rows carry the sound wave, the release rows
// the record.
SendRecordingTableRow::SendRecordingTableRow (const juce::String& title, bool shaded)
    : SendTableRow (brvn::iconData::SoundWave_svg, title, shaded)
{
}

SendAlbumTableRow::SendAlbumTableRow (const juce::String& albumTitle, bool shaded)
    : SendTableRow (brvn::iconData::Album_svg, albumTitle, shaded)
{
}

//==============================================================================
void SendSubcomponentBase::paint (juce::Graphics& g)
{
    g.fillAll (brvn::theme::whiteBackground);
    g.setColour (brvn::theme::lightGreyText);
    g.drawRect (getLocalBounds(), 1);
}

//==============================================================================
SendProjectsFileSelector::SendProjectsFileSelector (SendCloudProjectsState& sharedState)
    : state (sharedState), recordingTable (std::make_unique<SendProjectsRecordingTable> ("Selected RINs", 2.0f, false)),
      albumTable (std::make_unique<SendProjectsAlbumTable> ("Selected Releases", 1.5f, true))
{
    addAndMakeVisible (selectButton);
    selectButton.onClick = [this] { chooseFiles(); };
    addAndMakeVisible (*recordingTable);
    addAndMakeVisible (*albumTable);
}

void SendProjectsFileSelector::chooseFiles()
{
    const auto files = brvn::RinFileChooser::promptForSelection (brvn::RinFileChooser::selectRinFilesTitle, true);
    // A new choice replaces the old one. If no files come back, the list ends up empty and
    // onChange disables the Send button.
    state.rins.clear();

    for (const auto& file : files)
    {
        auto result = brvn::RinXmlDecoder::decodeFile (file);

        // A file that cannot be decoded gets no row and is not sent; the others are still used.
        if (result.decoded)
            state.rins.add (result.rin);
    }

    if (state.onChange != nullptr)
        state.onChange();

    // The rows have to be in place before onContentChanged, because the height the page then asks
    // for is computed from the tables.
    rebuildTables();

    if (onContentChanged != nullptr)
        onContentChanged();
}

void SendProjectsFileSelector::rebuildTables()
{
    recordingTable->clearRows();

    // One row for each document, even when two have the same title.
    for (const auto& document : state.rins)
        recordingTable->addRow (document.recording.title.get());

    albumTable->clearRows();
    juce::StringArray releases;

    for (const auto& document : state.rins)
    {
        const auto& album = document.recording.albumRef.album;
        const auto albumTitle = album.album_title.get();

        // A recording without an album title adds no release row.
        if (albumTitle.isEmpty())
            continue;

        // Releases count as the same when album artist and title both match, including case. Two
        // files of Sky by Ann and one of Sky by Bo give the keys Ann-Sky and Bo-Sky, hence two
        // rows, both reading Sky.
        const auto key = album.artist_name.get() + "-" + albumTitle;

        if (releases.contains (key))
            continue;

        releases.add (key);
        albumTable->addRow (albumTitle);
    }

    albumTable->setVisible (! albumTable->rows.isEmpty());
    // Called directly because JUCE calls resized only when the size changes, and the tables need
    // new bounds even if this component keeps its own.
    resized();
}

// Empties the tables only. The decoded documents stay in the shared state; clearSelection is the
// method that drops those too.
void SendProjectsFileSelector::clear()
{
    recordingTable->clearRows();
    albumTable->clearRows();
    resized();
}

void SendProjectsFileSelector::clearSelection()
{
    // Emptied before onChange runs, so the listener sees no documents and disables the Send
    // button.
    state.rins.clear();
    clear();
    albumTable->setVisible (false);

    if (state.onChange != nullptr)
        state.onChange();

    if (onContentChanged != nullptr)
        onContentChanged();
}

int SendProjectsFileSelector::getDesiredHeight() const
{
    const auto recordings = recordingTable->getDesiredHeight();
    const auto albums = albumTable->getDesiredHeight();
    // The fixed 100 covers the 75 above the first table and 25 below it. Release rows add their
    // table and another 100, of which 50 is the gap between the tables. With tables of 120 and 80
    // the total is 400, and the second table runs from 245 to 325.
    return recordings + 100 + (albums > 0 ? albums + 100 : 0);
}

void SendProjectsFileSelector::resized()
{
    const auto w = getWidth(), h = getHeight();
    // Normally 130 wide, but less in a narrow component: at a width of 180 it gets 80, and at 100
    // or below nothing.
    selectButton.setBounds (50, 25, juce::jlimit (0, 130, w - 100), 40);

    const auto tableWidth = juce::jmax (0, w - 100);
    const auto recordingsTop = selectButton.getBottom() + 10;
    // Each table gets its desired height or what is left below its top, whichever is smaller, and
    // zero when its top is already past the bottom edge.
    recordingTable->setBounds (
        50, recordingsTop, tableWidth, juce::jlimit (0, recordingTable->getDesiredHeight(), h - recordingsTop));

    const auto albumsTop = recordingTable->getBottom() + 50;
    albumTable->setBounds (50, albumsTop, tableWidth, juce::jlimit (0, albumTable->getDesiredHeight(), h - albumsTop));
}

//==============================================================================
SendProjectsEmailEditor::SendProjectsEmailEditor (SendCloudProjectsState& sharedState) : state (sharedState)
{
    addAndMakeVisible (editor);
    editor.onTextChange = [this] { recipientChanged(); };
}

void SendProjectsEmailEditor::recipientChanged()
{
    const auto text = editor.getText();
    const auto plausible = isPlausibleAddress (text);

    // The usual colour is asked of the look and feel, not of the editor: after a bad entry the
    // editor carries its own red, and asking it would return that red for good.
    editor.setColour (juce::TextEditor::outlineColourId,
                      plausible ? getLookAndFeel().findColour (juce::TextEditor::outlineColourId) : juce::Colours::red);
    editor.repaint();

    if (plausible)
        state.receivingEmail = text;

    // Called for implausible text as well, or the button would stay enabled after a good address
    // is spoiled.
    if (state.onChange != nullptr)
        state.onChange();
}

void SendProjectsEmailEditor::clear()
{
    // As the form starts: empty, in its usual outline.
    brvn::clearText (editor);
    // Removes the editor's own colour so the look and feel decides again. It comes after the text
    // is cleared, because an empty text counts as implausible and would be outlined in red.
    editor.removeColour (juce::TextEditor::outlineColourId);
    editor.repaint();
    state.receivingEmail = {};

    if (state.onChange != nullptr)
        state.onChange();
}

void SendProjectsEmailEditor::paint (juce::Graphics& g)
{
    // The base fills the whole area, so it has to paint before the headings.
    SendSubcomponentBase::paint (g);

    const auto width = juce::jmax (0, getWidth() - 100);
    g.setColour (brvn::theme::darkGreyText);
    g.setFont (brvn::fonts::montserratBold().withHeight (18.0f));
    g.drawText ("Recipient Email Address", 50, 25, width, 20, juce::Justification::centredLeft);
    g.setFont (brvn::fonts::montserratRegular().withHeight (16.0f));
    g.drawText ("Enter the email address for the Mirola user who should receive the project.",
                50,
                45,
                width,
                20,
                juce::Justification::centredLeft);
}

void SendProjectsEmailEditor::resized() { editor.setBounds (50, 75, juce::jmax (0, getWidth() - 100), 30); }

//==============================================================================
SendProjectsComponent::SendProjectsComponent() : brvn::ContentViewportChild<brvn::ViewportChild> ("Send Projects")
{
    addAndMakeVisible (fileSelector);
    addAndMakeVisible (emailEditor);
    addAndMakeVisible (sendButton);
    // Set by hand because onChange has not run yet when the page first appears.
    sendButton.setEnabled (false);

    // New or removed rows change the height wanted, which the surrounding viewport must hear about
    // to adjust its scrolling.
    fileSelector.onContentChanged = [this] { notifyContentSizeChanged(); };
    sendButton.onClick = [this] { startSendThread(); };

    // The button follows the text shown, not the last plausible one.
    state.onChange = [this]
    { sendButton.setEnabled (! state.rins.isEmpty() && isPlausibleAddress (emailEditor.editor.getText())); };
}

// Stops the request while the members still exist, since onFinished holds a pointer to this page.
SendProjectsComponent::~SendProjectsComponent() { sendThread.stopRequest(); }

void SendProjectsComponent::userChanged()
{
    emailEditor.clear();
    fileSelector.clearSelection();
    // The thread has its own copy of the documents and the address, which clearing the form does
    // not reach, so the previous user's data is dropped here too.
    sendThread.state = {};
    sendButton.setEnabled (false);
}

void SendProjectsComponent::startSendThread()
{
    // A copy taken before the launch, so that editing the form while the thread runs does not
    // change what is being sent.
    sendThread.state = state;
    sendThread.onFinished = [this] { sendFinished(); };
    sendThread.launchThread (juce::Thread::Priority::highest);
}

void SendProjectsComponent::sendFinished()
{
    // Either way the form keeps its files and address, so the same projects can be sent again or
    // to someone else.
    if (sendThread.outcome == brvn::RequestOutcome::succeeded)
        brvn::AlertWindow::alert ({ "Project Sent", "The project was sent successfully.", "OK", {}, {} }, this, this);
    else
        // The service's words when it said why (nobody has that address), not the network's advice.
        brvn::AlertWindow::alert (alertText::cloudProjects::transferFailedAlert (false,
                                                                                 "The project could not be sent.",
                                                                                 sendThread.outcome,
                                                                                 sendThread.failure,
                                                                                 sendThread.serviceMessage),
                                  this,
                                  this);
}

void SendProjectsComponent::paint (juce::Graphics& g) { g.fillAll (brvn::theme::offWhiteBackground); }

void SendProjectsComponent::resized()
{
    const auto w = juce::jmax (0, getWidth() - 100);
    // The lower edge of the content, 50 above the bottom. At a height of 400 it is 350, so a part
    // starting at 340 gets at most 10 and one starting lower gets none.
    const auto bottom = 50 + juce::jmax (0, getHeight() - 100);
    auto roomFrom = [bottom] (int y) { return juce::jmax (0, bottom - y); };

    fileSelector.setBounds (50, 50, w, juce::jmin (fileSelector.getDesiredHeight(), roomFrom (50)));

    const auto emailTop = fileSelector.getBottom() + 10;
    emailEditor.setBounds (50, emailTop, w, juce::jmin (emailEditor.getDesiredHeight(), roomFrom (emailTop)));

    const auto buttonTop = emailEditor.getBottom() + 25;
    const auto buttonWidth = juce::jmin (120, w);
    // Aligned to the right margin: at a width of 600, w is 500 and the button runs from 430 to
    // 550.
    sendButton.setBounds (50 + w - buttonWidth, buttonTop, buttonWidth, juce::jmin (40, roomFrom (buttonTop)));
}
