#include "ExitCreditScreen.h"

ExitCreditScreen::ExitCreditScreen (juce::ValueTree& root,
                                    juce::UndoManager& firstUndoManager,
                                    juce::UndoManager& secondUndoManager)
    : PopupBaseComponent (root, firstUndoManager, secondUndoManager)
{
    placeholder.setText ("ExitCreditScreen", juce::dontSendNotification);
    placeholder.setJustificationType (juce::Justification::centred);
    placeholder.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (placeholder);
}

ExitCreditScreen::~ExitCreditScreen() = default;

void ExitCreditScreen::resized()
{
    PopupBaseComponent::resized();
    placeholder.setBounds (0, 300, getWidth(), 40);
}
