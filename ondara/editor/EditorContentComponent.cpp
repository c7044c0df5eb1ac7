/*
 * Shows one of five section pages in a viewport and keeps it sized to fit. The "selected_tab"
 * property drives it: a change reaches the listener, which calls showComponentForTabId() to pick
 * the page, set the header strips' visibility and lay everything out. resized() reads that
 * visibility through getHeaderStrip(), so the strips must be set before it runs. The pages are
 * owned here and merely lent to the viewport.
 */
#include "EditorContentComponent.h"
#include "participants/ParticipantEditorContainer.h"

EditorContentComponent::ParticipantTab
    EditorContentComponent::createParticipantTab (EditorState& state, brvn::LocalProfileManager& profiles)
{
    auto list = std::make_unique<ParticipantEditorContainer> (state, profiles);

    // The header is built while the pointer still has its concrete type, which gives access to the
    // controller. Moving the pointer into tab.page leaves the page at the same address, so what
    // the header was given stays valid.
    ParticipantTab tab;
    tab.header =
        std::make_unique<ParticipantEditorContainer::HeaderComponent> (*list, list->controller, state.editorRin);
    tab.page = std::move (list);
    return tab;
}

EditorContentComponent::EditorContentComponent (EditorState& state, brvn::LocalProfileManager& profiles)
    : brvn::ViewportChild ("EditorContentComponent"), editorState (state), localProfiles (profiles)
{
    auto& document = editorState.editorRin.rin;

    recordingEditor = std::make_unique<RecordingEditor> (editorState);
    recordingEditor->setOpaque (true);

    participants = createParticipantTab (editorState, localProfiles);

    equipmentEditor = std::make_unique<EquipmentEditorContainer> (document.equipmentList);
    equipmentHeader = std::make_unique<EquipmentEditorContainer::HeaderComponent> (document.equipmentList);

    lyricsEditor = std::make_unique<LyricsEditor> (document.recording);
    notesEditor = std::make_unique<NotesEditor> (document.recording);

    // Both strips are added hidden; showComponentForTabId() makes the right one visible.
    if (participants.header != nullptr)
        addChildComponent (*participants.header);

    addChildComponent (*equipmentHeader);
    editorState.state.addListener (this);
    addAndMakeVisible (viewport);
    // The listener hears changes only, so the tab already selected is shown by a direct call. If
    // its value is outside 1 to 5, no page is shown yet and the viewport stays empty.
    showComponentForTabId (editorState.selectedTab.get());
}

EditorContentComponent::~EditorContentComponent()
{
    editorState.state.removeListener (this);
    // The viewport lets go of its page before the pages are destroyed. They then go in reverse
    // order of creation, each header before the page it belongs to.
    viewport.setViewedComponent (nullptr, false);
    notesEditor.reset();
    lyricsEditor.reset();
    equipmentHeader.reset();
    equipmentEditor.reset();
    participants.header.reset();
    participants.page.reset();
    recordingEditor.reset();
}

void EditorContentComponent::showComponentForTabId (int tab)
{
    brvn::ViewportChild* const pages[] = {
        recordingEditor.get(), participants.page.get(), equipmentEditor.get(), lyricsEditor.get(), notesEditor.get()
    };

    // Tab n is entry n - 1, so tab 2 is the participants page and tab 3 the equipment page; the
    // header checks below rely on the same numbers. Tab 0 keeps the current page, hides both
    // strips and gives the page the full height.
    if (tab >= 1 && tab <= 5)
        shownPage = pages[tab - 1];

    if (participants.header != nullptr)
        participants.header->setVisible (tab == 2);

    equipmentHeader->setVisible (tab == 3);

    // A page is given its size before it goes into the viewport: the rows of a long page are
    // placed while no window shows them, which asks nothing of the window system per row.
    resized();

    // The false flag leaves ownership with the unique_ptr members; with true the viewport would
    // delete the page as well.
    if (shownPage != nullptr && viewport.getViewedComponent() != shownPage)
        viewport.setViewedComponent (shownPage, false);

    resized();

    // JUCE skips resized() when a size does not change, so the page is told directly. Its desired
    // height may differ after that layout, hence the further pass below.
    if (shownPage != nullptr)
        shownPage->resized();

    resized();
}

juce::Component* EditorContentComponent::getHeaderStrip() const
{
    // isVisible() is the strip's own flag and ignores its parents, so this also works while the
    // editor page itself is hidden.
    if (participants.header != nullptr && participants.header->isVisible())
        return participants.header.get();

    if (equipmentHeader->isVisible())
        return equipmentHeader.get();

    return nullptr;
}

int EditorContentComponent::getDesiredHeight()
{
    return shownPage != nullptr ? shownPage->getDesiredHeight() : getHeight();
}

void EditorContentComponent::userChanged()
{
    for (auto* page : std::initializer_list<brvn::ViewportChild*> { recordingEditor.get(),
                                                                    participants.page.get(),
                                                                    equipmentEditor.get(),
                                                                    lyricsEditor.get(),
                                                                    notesEditor.get() })
        if (page != nullptr)
            page->userChanged();
}

void EditorContentComponent::resized()
{
    auto strip = 0;

    if (auto* header = getHeaderStrip())
    {
        // A component lower than 75 gives the strip all its height, which leaves the viewport a
        // height of 0 but not a negative one.
        strip = juce::jmin (getHeight(), 75);
        header->setBounds (0, 0, getWidth(), strip);
    }

    viewport.setBounds (0, strip, getWidth(), getHeight() - strip);

    if (shownPage == nullptr)
        return;

    const auto visibleHeight = viewport.getHeight();
    // The page fills the visible area or grows past it to scroll. In a viewport 1000 wide and 600
    // high with a scroll bar of 10, a page wanting 800 becomes 990 by 800, while one wanting 400
    // becomes 1000 by 600.
    const auto height = juce::jmax (visibleHeight, shownPage->getDesiredHeight());
    auto width = juce::jmax (minimumPageWidth, viewport.getWidth());

    if (height > visibleHeight)
        width -= viewport.getScrollBarThickness();

    shownPage->setSize (width, height);
}

void EditorContentComponent::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Changes in nested trees arrive here too, so the tree is compared as well as the property
    // name.
    if (tree == editorState.state && property == EditorStateIds::selected_tab)
        showComponentForTabId (tree[property]);
}
