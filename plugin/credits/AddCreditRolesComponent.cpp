#include "AddCreditRolesComponent.h"

AddCreditRolesComponent::AddCreditRolesComponent (juce::ValueTree& root,
                                                  juce::UndoManager& firstUndoManager,
                                                  juce::UndoManager& secondUndoManager)
    : AddCreditBaseComponent (root, firstUndoManager, secondUndoManager)
{
    placeholder.setText ("AddCreditRolesComponent", juce::dontSendNotification);
    placeholder.setJustificationType (juce::Justification::centred);
    placeholder.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (placeholder);
}

AddCreditRolesComponent::~AddCreditRolesComponent() = default;

void AddCreditRolesComponent::resized()
{
    AddCreditBaseComponent::resized();
    placeholder.setBounds (0, 300, getWidth(), 40);
}
