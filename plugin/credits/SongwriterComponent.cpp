#include "SongwriterComponent.h"

SongwriterComponent::SongwriterComponent (juce::ValueTree& root,
                                          juce::UndoManager& firstUndoManager,
                                          juce::UndoManager& secondUndoManager)
    : AddCreditBaseComponent (root, firstUndoManager, secondUndoManager)
{
    placeholder.setText ("SongwriterComponent", juce::dontSendNotification);
    placeholder.setJustificationType (juce::Justification::centred);
    placeholder.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (placeholder);
}

SongwriterComponent::~SongwriterComponent() = default;

void SongwriterComponent::resized()
{
    AddCreditBaseComponent::resized();
    placeholder.setBounds (0, 300, getWidth(), 40);
}
