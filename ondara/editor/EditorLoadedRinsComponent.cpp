/*
 * Keeps a column of rows in step with the loaded-file entries of the editor state. Rows and
 * entries are matched by index, so every add, removal or move in the tree is repeated on the
 * buttons. Clicks travel the other way: they go out through the callbacks, the owner changes the
 * state, and the tree listener brings the result back. Edits to track number or album title are
 * copied to the lit row's entry and a sort is posted.
 */
#include "EditorLoadedRinsComponent.h"

#include <brvn_fonts/brvn_fonts.h>

EditorLoadedRinsComponent::EditorLoadedRinsComponent (EditorState& state)
    : editorState (state), stateTree (state.state), fileList (state.loadedRinFiles)
{
    scroller.setViewedComponent (&buttonList, false);
    scroller.setScrollBarsShown (true, false);
    addAndMakeVisible (scroller);
    addAndMakeVisible (closeAllButton);
    closeAllButton.onClick = [this]
    {
        if (onCloseAll)
            onCloseAll();
    };

    for (auto entry : fileList)
        addButtonFor (entry);

    showSelection();
    triggerAsyncUpdate();
    // JUCE ties a listener to the ValueTree object it was added to, so stateTree has to be a
    // member and not a temporary. It is added last, once rows exist for the entries already
    // loaded.
    stateTree.addListener (this);
}

EditorLoadedRinsComponent::~EditorLoadedRinsComponent()
{
    stateTree.removeListener (this);
    // A sort may still be queued; it must not run on an object that is being destroyed.
    cancelPendingUpdate();
}

void EditorLoadedRinsComponent::paint (juce::Graphics& g)
{
    g.setColour (brvn::theme::lightGreyText);
    g.setFont (brvn::fonts::montserratSemiBold().withHeight (18.0f));
    g.drawText ("Recordings", juce::Rectangle<int> (30, 9, getWidth(), 20), juce::Justification::centredLeft, true);
}

void EditorLoadedRinsComponent::resized()
{
    closeAllButton.setBounds (getWidth() - 95, 10, 65, 18);
    scroller.setBounds (0, 40, getWidth(), juce::jmax (getHeight() - 40, 0));
    layOutButtons();
}

void EditorLoadedRinsComponent::layOutButtons()
{
    buttonList.setSize (scroller.getWidth(), brvn::LoadedRinButtonList::rowHeight * buttonList.buttons.size());
    // Called directly because setSize() does nothing when the size is unchanged, as after a sort
    // that only reorders rows.
    buttonList.resized();
}

void EditorLoadedRinsComponent::addButtonFor (juce::ValueTree& entry)
{
    auto* button = buttonList.addNewRinButton (entry);
    // The pointer turns null if the row is deleted, so a late click on it does nothing.
    juce::Component::SafePointer<brvn::LoadedRinButton> row (button);

    // The framework also reports the click that turns a radio row off: only a row that is on
    // afterwards asks for its file.
    button->onClick = [this, row]
    {
        if (row == nullptr || ! row->getToggleState() || ! onRinFileSelected)
            return;

        onRinFileSelected (row->rinFile.path.get());

        // A cancelled save prompt keeps the shown file: its row is lit again.
        showSelection();
    };

    if (button->removeButton != nullptr)
        button->removeButton->onClick = [this, row]
        {
            // The remove button acts on the lit row only, so the path passed on is that of the
            // file shown as selected.
            if (row != nullptr && row->getToggleState() && onRinFileRemoved)
                onRinFileRemoved (row->rinFile.path.get());
        };

    layOutButtons();
}

brvn::LoadedRinButton* EditorLoadedRinsComponent::selectedButton() const
{
    for (auto* button : buttonList.buttons)
        if (button->getToggleState())
            return button;

    return nullptr;
}

void EditorLoadedRinsComponent::showSelection()
{
    const auto shown = editorState.selectedRinFile.get();

    if (shown.isEmpty())
        return;

    // No notification is sent: otherwise lighting a row would run its onClick and ask for the file
    // again.
    for (auto* button : buttonList.buttons)
        button->setToggleState (button->rinFile.path.get() == shown, juce::dontSendNotification);

    if (auto* button = selectedButton())
        button->updateTextForModificationState (editorState.editorRin.hasBeenModified.get());
}

void EditorLoadedRinsComponent::handleAsyncUpdate()
{
    brvn::RinFile::AlbumAndTrackComparator comparator;
    // The tree reports each move through valueTreeChildOrderChanged(), which moves the buttons and
    // posts another sort. That one finds the order right, moves nothing, and the cycle ends. The
    // last argument keeps entries that compare equal in their existing order.
    fileList.sort (comparator, nullptr, true);
    layOutButtons();
}

void EditorLoadedRinsComponent::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == stateTree && property == EditorStateIds::selected_rin_file)
    {
        showSelection();
    }
    else if (tree.hasType (EditorRinIds::EDITOR_RIN) && property == EditorRinIds::has_been_modified)
    {
        if (auto* button = selectedButton())
            button->updateTextForModificationState (tree[property]);
    }
    else if (tree.hasType (brvn::AlbumRefIds::ALBUMREF) && property == brvn::AlbumRefIds::track_number)
    {
        // The edit is taken to belong to the shown document, so it goes into the lit row's entry,
        // where the sort will read it. With no row lit, just the sort is posted.
        if (auto* button = selectedButton())
            button->rinFile.track_number = tree[property].toString();

        triggerAsyncUpdate();
    }
    else if (tree.hasType (brvn::AlbumIds::ALBUM) && property == brvn::AlbumIds::album_title)
    {
        if (auto* button = selectedButton())
            button->rinFile.album_title = tree[property].toString();

        triggerAsyncUpdate();
    }
}

void EditorLoadedRinsComponent::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    if (parent != fileList)
        return;

    addButtonFor (child);

    // The path may have been selected before its entry was added, when there was no row to light,
    // so that is made up for here. The new row is taken to be the last one, which matches the tree
    // when entries are appended.
    if (auto* button = buttonList.buttons.getLast(); button->rinFile.path.get() == editorState.selectedRinFile.get())
        showSelection();

    triggerAsyncUpdate();
}

void EditorLoadedRinsComponent::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int index)
{
    if (parent != fileList)
        return;

    buttonList.removeRinButton (index);
    resized();
}

void EditorLoadedRinsComponent::valueTreeChildOrderChanged (juce::ValueTree& parent, int oldIndex, int newIndex)
{
    if (parent != fileList)
        return;

    // Repeats the tree's move on the rows: 3 to 0 turns A, B, C, D into D, A, B, C. The target is
    // held to the last row.
    if (oldIndex != newIndex && juce::isPositiveAndBelow (oldIndex, buttonList.buttons.size()))
        buttonList.buttons.move (oldIndex, juce::jmin (newIndex, buttonList.buttons.size() - 1));

    triggerAsyncUpdate();
}
