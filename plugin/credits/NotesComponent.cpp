#include "NotesComponent.h"

NotesComponent::NotesComponent (juce::ValueTree& root,
                                juce::UndoManager& firstUndoManager,
                                juce::UndoManager& secondUndoManager)
    : rootTree (root)
{
    juce::ignoreUnused (firstUndoManager, secondUndoManager);
    placeholder.setText ("NotesComponent", juce::dontSendNotification);
    placeholder.setJustificationType (juce::Justification::centred);
    placeholder.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (placeholder);
}

NotesComponent::~NotesComponent() = default;

void NotesComponent::resized() { placeholder.setBounds (0, 300, getWidth(), 40); }

void NotesComponent::paint (juce::Graphics& g) { g.fillAll (juce::Colours::black.withAlpha (0.5f)); }

void NotesComponent::parentSizeChanged() { setSize (getParentWidth(), getParentHeight()); }
