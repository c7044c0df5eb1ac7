/*
 * Builds the editor's two button columns and lays both out with one stacking routine. In the
 * navigation menu a click only writes the selected tab to the shared editor state; the state then
 * notifies the menu, which lights the matching button. The operations menu hands its clicks to the
 * command manager.
 */
#include "EditorMenus.h"
#include "shell/MainCommandIds.h"

void editorLayout::stackRows (juce::Component& owner, const juce::Array<juce::Component*>& rows, int itemHeight)
{
    auto left = juce::jmax (0, owner.getHeight());
    auto y = 0;

    for (auto* row : rows)
    {
        // A column 130 high with rows of 50 gives heights of 50, 50, 30 and then 0.
        const auto height = juce::jmin (itemHeight, left);
        row->setBounds (0, y, owner.getWidth(), height);
        y += height;
        left -= height;
    }
}

//==============================================================================
const juce::StringArray EditorNavigationMenu::sectionNames { "Recording Details",
                                                             "Participants",
                                                             "Equipment",
                                                             "Lyrics",
                                                             "Notes" };

EditorNavigationMenu::EditorNavigationMenu (EditorState& state) : editorState (state)
{
    for (int i = 0; i < sectionNames.size(); ++i)
    {
        auto* button = buttons.add (new brvn::LightMenuToggleButton (sectionNames[i]));
        button->setRadioGroupId (radioGroupId);
        addAndMakeVisible (button);

        const auto tab = i + 1;
        button->onClick = [this, tab] { editorState.selectedTab = tab; };
    }

    // A listener hears only of later changes, so the tab already selected is applied once by hand.
    editorState.state.addListener (this);
    setTabForValue (editorState.selectedTab.get());
}

EditorNavigationMenu::~EditorNavigationMenu() { editorState.state.removeListener (this); }

void EditorNavigationMenu::resized()
{
    editorLayout::stackRows (*this, editorLayout::asComponents (buttons), itemHeight);
}

void EditorNavigationMenu::setTabForValue (int tab)
{
    // Tab 0 or 6 asks for index -1 or 5, for which OwnedArray returns null. The radio group puts
    // out the button lit before.
    if (auto* button = buttons[tab - 1])
        button->setToggleState (true, juce::dontSendNotification);
}

void EditorNavigationMenu::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A ValueTree listener also hears of changes in child trees, hence the comparison of the tree
    // itself.
    if (tree == editorState.state && property == EditorStateIds::selected_tab)
        setTabForValue (tree[property]);
}

//==============================================================================
EditorOperationsMenu::EditorOperationsMenu (juce::ApplicationCommandManager& commandManager)
{
    namespace ids = EditorCommandIds;

    // The order here fixes the button indices, by which the editor page test picks its buttons.
    const std::pair<const char*, juce::CommandID> entries[] = {
        { "New", ids::newRin },
        { "Load", ids::loadRin },
        { "Save", ids::saveRin },
        { "Save As...", ids::saveRinAs },
        { "Create from Template...", ids::createAlbumFromRin },
    };

    for (const auto& [text, command] : entries)
    {
        auto* button = buttons.add (new brvn::LightTextButton (text));
        button->setCommandToTrigger (&commandManager, command, true);
        addAndMakeVisible (button);
    }
}

EditorOperationsMenu::~EditorOperationsMenu() = default;

void EditorOperationsMenu::resized()
{
    editorLayout::stackRows (*this, editorLayout::asComponents (buttons), itemHeight);
}
