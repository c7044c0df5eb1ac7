#include "DeleteCreditScreen.h"

DeleteCreditScreen::DeleteCreditScreen (juce::ValueTree& root,
                                        juce::UndoManager& firstUndoManager,
                                        juce::UndoManager& secondUndoManager)
    : PopupBaseComponent (root, firstUndoManager, secondUndoManager)
{
    placeholder.setText ("DeleteCreditScreen", juce::dontSendNotification);
    placeholder.setJustificationType (juce::Justification::centred);
    placeholder.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (placeholder);
}

DeleteCreditScreen::~DeleteCreditScreen() = default;

void DeleteCreditScreen::resized()
{
    PopupBaseComponent::resized();
    placeholder.setBounds (0, 300, getWidth(), 40);
}
