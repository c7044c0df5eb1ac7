#include "RecordingInfo3Component.h"

RecordingInfo3Component::RecordingInfo3Component (juce::ValueTree& root,
                                                  juce::UndoManager& firstUndoManager,
                                                  juce::UndoManager& secondUndoManager)
    : QXBaseComponent (root, firstUndoManager, secondUndoManager)
{
    placeholder.setText ("RecordingInfo3Component", juce::dontSendNotification);
    placeholder.setJustificationType (juce::Justification::centred);
    placeholder.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (placeholder);
}

RecordingInfo3Component::~RecordingInfo3Component() = default;

void RecordingInfo3Component::resized()
{
    QXBaseComponent::resized();
    placeholder.setBounds (0, 300, getWidth(), 40);
}
