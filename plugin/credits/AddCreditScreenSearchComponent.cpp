#include "AddCreditScreenSearchComponent.h"

AddCreditScreenSearchComponent::AddCreditScreenSearchComponent (juce::ValueTree& root,
                                                                juce::UndoManager& firstUndoManager,
                                                                juce::UndoManager& secondUndoManager,
                                                                GenericMessageComponent& messageOverlay)
    : AddCreditBaseComponent (root, firstUndoManager, secondUndoManager), messages (messageOverlay)
{
    placeholder.setText ("AddCreditScreenSearchComponent", juce::dontSendNotification);
    placeholder.setJustificationType (juce::Justification::centred);
    placeholder.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (placeholder);
}

AddCreditScreenSearchComponent::~AddCreditScreenSearchComponent() = default;

void AddCreditScreenSearchComponent::resized()
{
    AddCreditBaseComponent::resized();
    placeholder.setBounds (0, 300, getWidth(), 40);
}
