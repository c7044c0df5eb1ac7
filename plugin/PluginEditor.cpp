#include "PluginEditor.h"
#include "core/PluginProcessor.h"

MirolaAudioProcessorEditor::MirolaAudioProcessorEditor (MirolaAudioProcessor& owner,
                                                        juce::ValueTree& stateToEdit,
                                                        juce::UndoManager& firstUndo,
                                                        juce::UndoManager& secondUndo)
    : juce::AudioProcessorEditor (owner), state (stateToEdit), firstUndoManager (firstUndo),
      secondUndoManager (secondUndo)
{
    productName.setText (owner.getName(), juce::dontSendNotification);
    productName.setJustificationType (juce::Justification::centred);
    productName.setFont (juce::Font (28.0f));
    addAndMakeVisible (productName);

    setSize (451, 700);
}

MirolaAudioProcessorEditor::~MirolaAudioProcessorEditor() = default;

void MirolaAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void MirolaAudioProcessorEditor::resized() { productName.setBounds (getLocalBounds()); }
