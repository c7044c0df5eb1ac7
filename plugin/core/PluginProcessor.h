#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

#include "PluginStateTree.h"
#include "ValueTreeDebugger.h"

/** The object the host loads. It passes the audio through untouched; its real work is the
    project's state tree, which it owns, keeps in the host project as its state chunk, and whose
    every change of an answer it signals to the host by pulsing its one parameter, so that the
    host marks the project as modified. Moving between screens, signing in or out and restoring
    the chunk are no edits.

    The tree lives on the message thread. A host saves and restores from threads of its own, so
    the message thread keeps a finished chunk of the latest state ready, rebuilt a moment after
    each change, and a host's save takes a copy of it; a state handed over from another thread
    waits for the message thread. No host thread ever touches the tree or waits for the message
    thread. */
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
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override;

    /** The root of the state tree; the same object for the processor's whole life. */
    juce::ValueTree& getStateTree() noexcept { return state; }
    juce::UndoManager& getFirstUndoManager() noexcept { return firstUndoManager; }
    juce::UndoManager& getSecondUndoManager() noexcept { return secondUndoManager; }

    inline static const juce::String savePromptParameterId { "savePromptParameter" };

    /** Why the last state the host gave was refused (its bytes are kept for the host's next
        save until an answer changes); empty when it was taken. */
    juce::String getRefusalReason() const;

    /** Whether a host's save gets the refused state's bytes back (an instance that held no
        answers when it came, until the user answers something). */
    bool isKeepingRefusedState() const;

private:
    void triggerSavedPromptParameter();
    void restoreState (const juce::ValueTree&);
    void applyPendingState();
    void stateChanged (bool mayBeAnswer);
    void setSendFlag (bool);
    void updateSavedState();
    void showRefusal();
    static bool isLoginStored();

    juce::ValueTree state;
    brvn::ValueTreeDebugger treeDebugger;
    juce::UndoManager firstUndoManager { 30000, 30 };
    juce::UndoManager secondUndoManager { 30000, 30 };
    juce::AudioProcessorValueTreeState parameters;

    // Set while a state from the host replaces the tree's content (only on the message thread).
    bool isRestoringState = false;

    // Message thread only. What a change is told apart by: the answers the host was last told
    // of, and those that updatedSinceLastSend was last set against (by a send, a restore or an
    // import). The flag is raised at once by anything that may be an answer, and lowered again
    // at the end of the turn when the answers turn out to be as they were.
    bool savedStateIsStale = false;
    bool isMarkingChange = false;
    bool sendFlagRaisedThisTurn = false;
    juce::MemoryBlock answersSeen, answersAtSendFlag, defaultAnswers;

    // Whether the tree holds answers a new instance does not (read from the host's threads).
    std::atomic<bool> holdsAnswers { false };

    // What a host's save returns: the chunk of the tree as the message thread last saw it, and
    // a state handed over from another thread that the message thread has not taken yet (a host
    // that saves right after restoring gets what it gave). A VST 2 host on Linux always restores
    // from another thread. Both are replaced whole, never changed, so the lock is held only to
    // copy a pointer.
    // Whether the host has been told of a change since it last took or gave the state. Telling
    // it again before then changes nothing for it (its project is marked as modified until it
    // saves, and a save takes the state), so a title typed key by key is one notice.
    std::atomic<bool> hostToldOfChange { false };

    juce::CriticalSection savedStateLock;
    std::shared_ptr<const juce::MemoryBlock> savedState;
    std::shared_ptr<const juce::ValueTree> pendingState;
    std::shared_ptr<const juce::MemoryBlock> pendingChunk;

    // A state the host gave that could not be taken: its bytes and why.
    std::shared_ptr<const juce::MemoryBlock> refusedChunk;
    juce::String refusalReason;
    std::atomic<bool> refusalToShow { false };

    // Coalesces the changes of one turn of the message loop into one update of the chunk and
    // one notice to the host, and applies a pending state.
    struct MessageThreadWork final : juce::AsyncUpdater
    {
        explicit MessageThreadWork (MirolaAudioProcessor& p) : processor (p) {}
        ~MessageThreadWork() override { cancelPendingUpdate(); }
        void handleAsyncUpdate() override
        {
            processor.applyPendingState();
            processor.updateSavedState();
            processor.showRefusal();
        }
        MirolaAudioProcessor& processor;
    };
    MessageThreadWork messageThreadWork { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MirolaAudioProcessor)
};
