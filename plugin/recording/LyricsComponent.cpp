#include "LyricsComponent.h"

LyricsComponent::LyricsComponent (juce::ValueTree& root,
                                  juce::UndoManager& firstUndoManager,
                                  juce::UndoManager& secondUndoManager)
    : rootTree (root)
{
    juce::ignoreUnused (firstUndoManager, secondUndoManager);
    placeholder.setText ("LyricsComponent", juce::dontSendNotification);
    placeholder.setJustificationType (juce::Justification::centred);
    placeholder.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (placeholder);
}

LyricsComponent::~LyricsComponent() = default;

void LyricsComponent::resized() { placeholder.setBounds (0, 300, getWidth(), 40); }

void LyricsComponent::paint (juce::Graphics& g) { g.fillAll (juce::Colours::black.withAlpha (1.0f)); }

void LyricsComponent::parentSizeChanged() { setSize (getParentWidth(), getParentHeight()); }
