#include "CreditSessionComponent.h"

CreditSessionComponent::CreditSessionComponent (juce::ValueTree& root,
                                                juce::UndoManager& firstUndoManager,
                                                juce::UndoManager& secondUndoManager)
    : AddCreditBaseComponent (root, firstUndoManager, secondUndoManager)
{
    placeholder.setText ("CreditSessionComponent", juce::dontSendNotification);
    placeholder.setJustificationType (juce::Justification::centred);
    placeholder.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (placeholder);
}

CreditSessionComponent::~CreditSessionComponent() = default;

void CreditSessionComponent::resized()
{
    AddCreditBaseComponent::resized();
    placeholder.setBounds (0, 300, getWidth(), 40);
}
