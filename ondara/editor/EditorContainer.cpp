/*
 * Arranges the editor page's side column and content area, and turns clicks in the loaded-file
 * list into document operations. The list reports a path through its callbacks; this class runs
 * the save prompt, changes the shared EditorState, and the child components follow that state. The
 * new-album wizard lives outside this layout: it is a child of the top-level component, though
 * this class owns it, so each way of closing it has to detach it there first.
 */
#include "EditorContainer.h"

EditorContainer::EditorContainer (juce::ApplicationCommandManager& manager, brvn::LocalProfileManager& profiles)
    : EditorCommandTarget ("Prepare Credits", manager), commandManager (manager), localProfiles (profiles),
      navigationMenu (editorState), operationsMenu (manager), loadedRins (editorState), content (editorState, profiles)
{
    addAndMakeVisible (navigationMenu);
    addAndMakeVisible (operationsMenu);
    addAndMakeVisible (loadedRins);
    addAndMakeVisible (content);

    // The last flag lets the load ask about unsaved edits. removeLoadedRin passes false instead,
    // because it has already asked.
    loadedRins.onRinFileSelected = [this] (const juce::String& path)
    { loadRinFileWithWarnings (juce::File (path), true, true); };
    loadedRins.onRinFileRemoved = [this] (const juce::String& path) { removeLoadedRin (path); };
    loadedRins.onCloseAll = [this] { closeAllLoadedRins(); };
}

EditorContainer::~EditorContainer()
{
    // The wizard's parent is the top-level component, which can outlive this page, so it is
    // detached from there before it is deleted.
    if (newAlbumWizard != nullptr)
        if (auto* parent = newAlbumWizard->getParentComponent())
            parent->removeChildComponent (newAlbumWizard.get());

    newAlbumWizard.reset();
}

void EditorContainer::removeLoadedRin (const juce::String& path)
{
    // The prompt comes before any change to the list, so cancelling it leaves both the list and
    // the shown document as they were.
    if (! promptToSaveIfNeeded())
        return;

    auto& list = editorState.loadedRinFiles;
    const auto entry = editorState.findLoadedFile (path);

    if (! entry.isValid())
        return;

    // The index is taken before the removal, since afterwards it is the position of the entry that
    // followed the removed one.
    const auto index = list.indexOf (entry);
    list.removeChild (index, nullptr);

    if (editorState.selectedRinFile.get() != path)
        return;

    // The prompt has been answered: the neighbour replaces the document without asking again.
    // A neighbour that no longer reads is reported and passed over.
    juce::StringArray candidates;

    // Paths are gathered before anything is loaded, so the order tried is fixed even if loading
    // changes the list. Removing B from A, B, C, D gives index 1 and leaves A, C, D: this loop
    // adds C and D, and the next one adds A. Removing D gives index 3, so this loop adds nothing
    // and the next adds C, B, A.
    for (int i = index; i < list.getNumChildren(); ++i)
        candidates.add (list.getChild (i)[brvn::RinFileIds::path].toString());

    for (int i = juce::jmin (index, list.getNumChildren()) - 1; i >= 0; --i)
        candidates.add (list.getChild (i)[brvn::RinFileIds::path].toString());

    for (const auto& candidate : candidates)
    {
        loadRinFileWithWarnings (juce::File (candidate), true, false);

        // The selected path tells whether the load succeeded: it equals the candidate only once
        // that file is the shown one.
        if (editorState.selectedRinFile.get() == candidate)
            return;
    }

    closeAllLoadedRins (false);
}

void EditorContainer::paint (juce::Graphics& g)
{
    const auto side = juce::jmin (sideColumnWidth, getWidth());
    g.setColour (brvn::theme_v2::subMenuBg);
    g.fillRect (0, 0, side, getHeight());
    g.setColour (brvn::theme::whiteBackground);
    g.fillRect (side, 0, getWidth() - side, getHeight());

    g.setColour (juce::Colours::lightgrey.withAlpha (0.5f));
    g.fillRect (30, navigationMenu.getBottom() + 25, 180, 2);
    g.fillRect (30, operationsMenu.getBottom() + 25, 180, 2);
}

int EditorContainer::getDesiredHeight()
{
    // These are the heights and gaps of resized(), plus 120 for the file list. Change both
    // together: at exactly this height, resized() leaves 120 for loadedRins.
    return 25 + 5 * navigationMenu.itemHeight + 50 + 5 * operationsMenu.itemHeight + 40 + 120;
}

int EditorContainer::getMinimumWidth()
{
    // Room for the window's page's scroll bar and for the tab's own.
    return sideColumnWidth + EditorContentComponent::minimumPageWidth + 2 * content.viewport.getScrollBarThickness();
}

void EditorContainer::resized()
{
    const auto side = juce::jmin (sideColumnWidth, getWidth());
    const auto available = juce::jmax (0, getHeight() - 25);

    // Each height is cut to what is still free, so none goes negative and a short page loses space
    // from the bottom up. If both menus wanted 200 and the page were 300 high, 275 would be
    // available: 200 for navigation, a gap of 50, 25 for operations and nothing for the list.
    const auto h1 = juce::jmin (5 * navigationMenu.itemHeight, available);
    navigationMenu.setBounds (0, 25, side, h1);
    const auto g1 = juce::jmin (available - h1, 50);
    const auto rest = available - h1 - g1;
    const auto h2 = juce::jmin (5 * operationsMenu.itemHeight, rest);
    operationsMenu.setBounds (0, 25 + h1 + g1, side, h2);
    const auto g2 = juce::jmin (rest - h2, 40);
    loadedRins.setBounds (0, 25 + h1 + g1 + h2 + g2, side, rest - h2 - g2);
    content.setBounds (side, 0, getWidth() - side, getHeight());
}

void EditorContainer::showNewAlbumWizard()
{
    if (! validateWorkingDocument())
        return;

    // An open wizard is closed this way first, because assigning a new one over it would delete it
    // on the spot, possibly inside its own click.
    hideNewAlbumWizard();

    auto* top = getTopLevelComponent();
    newAlbumWizard = std::make_unique<NewAlbumWizard> (this);
    top->addAndMakeVisible (*newAlbumWizard);

    const auto& recording = editorState.editorRin.rin.recording;
    newAlbumWizard->titleLabel.setText ("Create Album from " + recording.title.get(), juce::dontSendNotification);
    newAlbumWizard->artistName.editor->setText (recording.artist_name.get(), false);
    newAlbumWizard->albumTitle.editor->setText (recording.albumRef.album.album_title.get(), false);
    newAlbumWizard->trackList.addTrackEditor (recording.title.get());

    newAlbumWizard->setBounds (top->getLocalBounds());
    newAlbumWizard->placePanel();
}

void EditorContainer::userChanged()
{
    hideNewAlbumWizard();
    content.userChanged();
    resized();
}

void EditorContainer::hideNewAlbumWizard()
{
    if (newAlbumWizard == nullptr)
        return;

    // Called from the wizard's own "Create" click: it goes once that click has returned.
    std::shared_ptr<NewAlbumWizard> finished (newAlbumWizard.release());
    // newAlbumWizard is already null here, so a nested call returns early. The pointer is shared
    // because the callback must be copyable, which a captured unique_ptr would prevent.
    finished->setVisible (false);

    if (auto* parent = finished->getParentComponent())
        parent->removeChildComponent (finished.get());

    // The empty callback only holds the last reference: the wizard is deleted when the message
    // loop has run it and dropped it.
    juce::MessageManager::callAsync ([finished] {});
}
