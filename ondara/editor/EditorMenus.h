#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

#include "EditorState.h"

/** The editor's five section buttons. A click writes "selected_tab"; the lit button follows
    "selected_tab", whoever wrote it. */
class EditorNavigationMenu : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit EditorNavigationMenu (EditorState& state);
    ~EditorNavigationMenu() override;

    void resized() override;

    /** Lights the button of a tab from 1 to 5 without a click; any other value changes nothing. */
    void setTabForValue (int tab);

    /** The sections in tab order: tab n is sectionNames[n - 1]. */
    static const juce::StringArray sectionNames;
    static constexpr int radioGroupId = 200;

    EditorState& editorState;
    juce::OwnedArray<brvn::LightMenuToggleButton> buttons;
    const int itemHeight = 50;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorNavigationMenu)
};

/** The editor's five document buttons; each only invokes its command, as the menu bar and the
    key presses do, so all three share one implementation. */
class EditorOperationsMenu : public juce::Component
{
public:
    explicit EditorOperationsMenu (juce::ApplicationCommandManager& commandManager);
    ~EditorOperationsMenu() override;

    void resized() override;

    juce::OwnedArray<brvn::LightTextButton> buttons;
    const int itemHeight = 30;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorOperationsMenu)
};

namespace editorLayout
{
/** Stacks the components from the top at full width, each at most `itemHeight` high, without
    gaps; what no longer fits gets no height. */
void stackRows (juce::Component& owner, const juce::Array<juce::Component*>& rows, int itemHeight);

template <class ComponentType>
juce::Array<juce::Component*> asComponents (const juce::OwnedArray<ComponentType>& owned)
{
    juce::Array<juce::Component*> components;

    for (auto* component : owned)
        components.add (component);

    return components;
}
} // namespace editorLayout
