#include "AddStudioRolesComponent.h"

AddStudioRolesComponent::AddStudioRolesComponent (juce::ValueTree& root,
                                                  juce::UndoManager& firstUndoManager,
                                                  juce::UndoManager& secondUndoManager)
    : AddCreditBaseComponent (root, firstUndoManager, secondUndoManager)
{
    placeholder.setText ("AddStudioRolesComponent", juce::dontSendNotification);
    placeholder.setJustificationType (juce::Justification::centred);
    placeholder.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (placeholder);
}

AddStudioRolesComponent::~AddStudioRolesComponent() = default;

void AddStudioRolesComponent::resized()
{
    AddCreditBaseComponent::resized();
    placeholder.setBounds (0, 300, getWidth(), 40);
}
