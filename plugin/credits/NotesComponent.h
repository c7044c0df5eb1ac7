#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Placeholder until the screen is built: shows its class name. */
class NotesComponent : public juce::Component, public juce::ValueTree::Listener
{
public:
    NotesComponent (juce::ValueTree& root, juce::UndoManager& firstUndoManager, juce::UndoManager& secondUndoManager);
    ~NotesComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void parentSizeChanged() override;

private:
    juce::ValueTree& rootTree;
    juce::Label placeholder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NotesComponent)
};
