#include "RecordLabelComponent.h"

RecordLabelComponent::RecordLabelComponent (juce::ValueTree& root,
                                            juce::UndoManager& firstUndoManager,
                                            juce::UndoManager& secondUndoManager)
    : QXBaseComponent (root, firstUndoManager, secondUndoManager)
{
    placeholder.setText ("RecordLabelComponent", juce::dontSendNotification);
    placeholder.setJustificationType (juce::Justification::centred);
    placeholder.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (placeholder);
}

RecordLabelComponent::~RecordLabelComponent() = default;

void RecordLabelComponent::resized()
{
    QXBaseComponent::resized();
    placeholder.setBounds (0, 300, getWidth(), 40);
}
