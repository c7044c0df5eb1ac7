#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class MirolaAudioProcessor;

/** The plug-in's window. It works on the processor's state tree and its two undo managers,
    which outlive it: the host deletes the editor before the processor. */
class MirolaAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    MirolaAudioProcessorEditor (MirolaAudioProcessor&,
                                juce::ValueTree& state,
                                juce::UndoManager& firstUndoManager,
                                juce::UndoManager& secondUndoManager);
    ~MirolaAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::ValueTree& state;
    juce::UndoManager& firstUndoManager;
    juce::UndoManager& secondUndoManager;
    juce::Label productName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MirolaAudioProcessorEditor)
};
