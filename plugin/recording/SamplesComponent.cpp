#include "SamplesComponent.h"

SamplesComponent::SamplesComponent (juce::ValueTree& root,
                                    juce::UndoManager& firstUndoManager,
                                    juce::UndoManager& secondUndoManager)
    : QXBaseComponent (root, firstUndoManager, secondUndoManager)
{
    placeholder.setText ("SamplesComponent", juce::dontSendNotification);
    placeholder.setJustificationType (juce::Justification::centred);
    placeholder.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (placeholder);
}

SamplesComponent::~SamplesComponent() = default;

void SamplesComponent::resized()
{
    QXBaseComponent::resized();
    placeholder.setBounds (0, 300, getWidth(), 40);
}
