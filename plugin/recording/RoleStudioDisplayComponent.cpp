#include "RoleStudioDisplayComponent.h"

RoleStudioDisplayComponent::RoleStudioDisplayComponent (juce::ValueTree& root,
                                                        juce::UndoManager& firstUndoManager,
                                                        juce::UndoManager& secondUndoManager)
    : AddCreditBaseComponent (root, firstUndoManager, secondUndoManager)
{
    placeholder.setText ("RoleStudioDisplayComponent", juce::dontSendNotification);
    placeholder.setJustificationType (juce::Justification::centred);
    placeholder.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (placeholder);
}

RoleStudioDisplayComponent::~RoleStudioDisplayComponent() = default;

void RoleStudioDisplayComponent::resized()
{
    AddCreditBaseComponent::resized();
    placeholder.setBounds (0, 300, getWidth(), 40);
}
