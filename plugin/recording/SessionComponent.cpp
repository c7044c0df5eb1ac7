#include "SessionComponent.h"

SessionComponent::SessionComponent (juce::ValueTree& root,
                                    juce::UndoManager& firstUndoManager,
                                    juce::UndoManager& secondUndoManager)
    : QXBaseComponent (root, firstUndoManager, secondUndoManager)
{
    placeholder.setText ("SessionComponent", juce::dontSendNotification);
    placeholder.setJustificationType (juce::Justification::centred);
    placeholder.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (placeholder);
}

SessionComponent::~SessionComponent() = default;

void SessionComponent::resized()
{
    QXBaseComponent::resized();
    placeholder.setBounds (0, 300, getWidth(), 40);
}
