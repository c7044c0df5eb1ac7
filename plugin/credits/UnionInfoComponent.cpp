#include "UnionInfoComponent.h"

UnionInfoComponent::UnionInfoComponent (juce::ValueTree& root,
                                        juce::UndoManager& firstUndoManager,
                                        juce::UndoManager& secondUndoManager)
    : AddCreditBaseComponent (root, firstUndoManager, secondUndoManager)
{
    placeholder.setText ("UnionInfoComponent", juce::dontSendNotification);
    placeholder.setJustificationType (juce::Justification::centred);
    placeholder.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (placeholder);
}

UnionInfoComponent::~UnionInfoComponent() = default;

void UnionInfoComponent::resized()
{
    AddCreditBaseComponent::resized();
    placeholder.setBounds (0, 300, getWidth(), 40);
}
