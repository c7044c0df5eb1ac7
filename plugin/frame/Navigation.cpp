/*
 * Finds the editor's children by component ID and switches which of them are visible. It keeps no
 * state of its own: the children's visible flags and the root's currentComponent hold everything,
 * and these functions keep the two in step. showScreen() replaces what shows, while
 * showOnOpening() only adds to it and so relies on the children being hidden beforehand.
 */
#include "Navigation.h"

#include "core/PluginStateTree.h"

namespace navigation
{
bool coversWindow (const juce::String& componentId)
{
    // A new screen that fills the window has to be listed here. Otherwise showOnOpening() would
    // show the credit list as well, and overlayClosed() would pass the screen over.
    static const juce::StringArray fullScreens {
        ids::unionScreen,       ids::recordLabel,    ids::session,         ids::creditSession,
        ids::samples,           ids::recordingInfo1, ids::creditScreen,    ids::addCreditSearch,
        ids::addCreditRoles,    ids::unionInfo,      ids::recordingStudio, ids::songwriter,
        ids::roleStudioDisplay, ids::addStudioRoles, ids::recordingInfo3,  ids::lyrics
    };

    return fullScreens.contains (componentId);
}

juce::Component* findChild (juce::Component* parent, const juce::String& componentId)
{
    // The message overlay is the one child without an ID; nobody finds it by name.
    if (parent != nullptr && componentId.isNotEmpty())
        for (auto* child : parent->getChildren())
            if (child->getComponentID() == componentId)
                return child;

    return nullptr;
}

juce::Component* findSibling (juce::Component& component, const juce::String& componentId)
{
    return findChild (component.getParentComponent(), componentId);
}

void showSibling (juce::Component& component, const juce::String& componentId)
{
    if (auto* sibling = findSibling (component, componentId))
        sibling->setVisible (true);
}

void showScreen (juce::Component* editor, juce::ValueTree& root, const juce::String& componentId)
{
    auto* target = findChild (editor, componentId);

    if (target == nullptr)
    {
        jassertfalse; // every caller names a child of the editor
        return;
    }

    for (auto* child : editor->getChildren())
        child->setVisible (false);

    target->setVisible (true);
    // Written last, so that listeners to this property already find the target visible and its
    // siblings hidden.
    root.setProperty (PluginStateIds::currentComponent, componentId, nullptr);
}

void showOnOpening (juce::Component& editor, const juce::ValueTree& root)
{
    const auto named = root.getProperty (PluginStateIds::currentComponent, pluginState::defaultComponentId).toString();
    auto* child = findChild (&editor, named);

    // With "NotesComponent" recorded, both the credit list and the notes are shown; with
    // "LyricsComponent", the lyrics alone.
    if (child == nullptr || ! coversWindow (named))
        if (auto* credits = findChild (&editor, ids::creditScreen))
            credits->setVisible (true);

    if (child != nullptr)
        child->setVisible (true);
}

void overlayClosed (juce::Component& overlay, juce::ValueTree& root)
{
    // An overlay that was never recorded as the current screen leaves the property right as it is.
    if (root[PluginStateIds::currentComponent].toString() != overlay.getComponentID())
        return;

    if (auto* editor = overlay.getParentComponent())
    {
        for (auto* child : editor->getChildren())
        {
            if (child->isVisible() && coversWindow (child->getComponentID()))
            {
                root.setProperty (PluginStateIds::currentComponent, child->getComponentID(), nullptr);
                return;
            }
        }

        showScreen (editor, root, ids::creditScreen);
    }
}
} // namespace navigation
