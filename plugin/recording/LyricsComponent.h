#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Placeholder until the screen is built: shows its class name. */
class LyricsComponent : public juce::Component, public juce::ValueTree::Listener
{
public:
    LyricsComponent (juce::ValueTree& root, juce::UndoManager& firstUndoManager, juce::UndoManager& secondUndoManager);
    ~LyricsComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void parentSizeChanged() override;

private:
    juce::ValueTree& rootTree;
    juce::Label placeholder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LyricsComponent)
};
