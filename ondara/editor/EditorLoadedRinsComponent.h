#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

#include "EditorState.h"

/** The "Recordings" list of the editor page: one row per loaded file, in the order of the
    loaded-file entries, which it keeps sorted by album title and track number. The row of the
    shown file is lit and carries a "*" while the document holds unsaved edits. It loads and
    removes nothing itself: clicks go to the three callbacks its owner sets.

    It listens to the whole "EDITOR_STATE" tree; the only writes it makes are the shown entry's
    track number and album title and the entries' order. Sorting never happens inside one of
    the tree's own callbacks: it is posted and runs afterwards.
*/
class EditorLoadedRinsComponent : public juce::Component, private juce::ValueTree::Listener, private juce::AsyncUpdater
{
public:
    explicit EditorLoadedRinsComponent (EditorState& state);
    ~EditorLoadedRinsComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    std::function<void (const juce::String& path)> onRinFileSelected;
    std::function<void (const juce::String& path)> onRinFileRemoved;
    std::function<void()> onCloseAll;

    EditorState& editorState;
    brvn::LightButton closeAllButton { "Close all" };
    brvn::LoadedRinButtonList buttonList { true };
    brvn::Viewport scroller { nullptr, 16 };

private:
    void addButtonFor (juce::ValueTree& entry);

    /** Lights exactly the row of the shown file and gives it the modified marker. */
    void showSelection();
    brvn::LoadedRinButton* selectedButton() const;
    void layOutButtons();

    void handleAsyncUpdate() override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreeChildOrderChanged (juce::ValueTree& parent, int oldIndex, int newIndex) override;

    juce::ValueTree stateTree, fileList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorLoadedRinsComponent)
};
