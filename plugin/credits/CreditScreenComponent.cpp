#include "CreditScreenComponent.h"

CreditScreenComponent::CreditScreenComponent (juce::ValueTree& root,
                                              juce::UndoManager& firstUndoManager,
                                              juce::UndoManager& secondUndoManager)
    : QXBaseComponent (root, firstUndoManager, secondUndoManager)
{
    placeholder.setText ("CreditScreenComponent", juce::dontSendNotification);
    placeholder.setJustificationType (juce::Justification::centred);
    placeholder.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (placeholder);
}

CreditScreenComponent::~CreditScreenComponent() = default;

void CreditScreenComponent::resized()
{
    QXBaseComponent::resized();
    placeholder.setBounds (0, 300, getWidth(), 40);
}
