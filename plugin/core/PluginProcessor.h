#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "PluginStateTree.h"
#include "ValueTreeDebugger.h"

/** The object the host loads. It passes the audio through untouched; its real work is the
    project's state tree, which it owns, keeps in the host project as its state chunk, and whose
    every edit it signals to the host by pulsing its one parameter, so that the host marks the
    project as modified. Restoring the chunk is no edit. */
class MirolaAudioProcessor : public juce::AudioProcessor, public juce::ValueTree::Listener
{
public:
    MirolaAudioProcessor();
    ~MirolaAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double, int) override;
    void releaseResources() override;
    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int) override;
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override;
    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout&) const override;

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override;
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override;

    /** The root of the state tree; the same object for the processor's whole life. */
    juce::ValueTree& getStateTree() noexcept { return state; }
    juce::UndoManager& getFirstUndoManager() noexcept { return firstUndoManager; }
    juce::UndoManager& getSecondUndoManager() noexcept { return secondUndoManager; }

    inline static const juce::String savePromptParameterId { "savePromptParameter" };

private:
    void triggerSavedPromptParameter();
    void restoreState (const juce::XmlElement&);
    void applyPendingState();
    static bool isLoginStored();

    juce::ValueTree state;
    brvn::ValueTreeDebugger treeDebugger;
    juce::UndoManager firstUndoManager { 30000, 30 };
    juce::UndoManager secondUndoManager { 30000, 30 };
    juce::AudioProcessorValueTreeState parameters;

    // Set while a state from the host replaces the tree's content (only on the message thread).
    bool isRestoringState = false;

    // A host may hand over a state from a thread other than the message thread (a VST 2 host
    // on Linux always does). The tree is only ever changed on the message thread, so such a
    // state waits here until the message thread takes it; meanwhile a request for the state
    // answers with it, so a host that saves right after restoring gets what it gave.
    juce::CriticalSection pendingStateLock;
    std::shared_ptr<const juce::XmlElement> pendingState;

    struct PendingStateApplier final : juce::AsyncUpdater
    {
        explicit PendingStateApplier (MirolaAudioProcessor& p) : processor (p) {}
        ~PendingStateApplier() override { cancelPendingUpdate(); }
        void handleAsyncUpdate() override { processor.applyPendingState(); }
        MirolaAudioProcessor& processor;
    };
    PendingStateApplier pendingStateApplier { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MirolaAudioProcessor)
};
