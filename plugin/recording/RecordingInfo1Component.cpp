#include "RecordingInfo1Component.h"

RecordingInfo1Component::RecordingInfo1Component (juce::ValueTree& root,
                                                  juce::UndoManager& firstUndoManager,
                                                  juce::UndoManager& secondUndoManager)
    : QXBaseComponent (root, firstUndoManager, secondUndoManager)
{
    placeholder.setText ("RecordingInfo1Component", juce::dontSendNotification);
    placeholder.setJustificationType (juce::Justification::centred);
    placeholder.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (placeholder);
}

RecordingInfo1Component::~RecordingInfo1Component() = default;

void RecordingInfo1Component::resized()
{
    QXBaseComponent::resized();
    placeholder.setBounds (0, 300, getWidth(), 40);
}
