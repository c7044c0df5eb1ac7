#include "RecordingStudioComponent.h"

RecordingStudioComponent::RecordingStudioComponent (juce::ValueTree& root,
                                                    juce::UndoManager& firstUndoManager,
                                                    juce::UndoManager& secondUndoManager)
    : AddCreditBaseComponent (root, firstUndoManager, secondUndoManager)
{
    placeholder.setText ("RecordingStudioComponent", juce::dontSendNotification);
    placeholder.setJustificationType (juce::Justification::centred);
    placeholder.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (placeholder);
}

RecordingStudioComponent::~RecordingStudioComponent() = default;

void RecordingStudioComponent::resized()
{
    AddCreditBaseComponent::resized();
    placeholder.setBounds (0, 300, getWidth(), 40);
}
