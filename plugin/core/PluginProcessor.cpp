#include "PluginProcessor.h"

#include "recording/RecordLabelList.h"
#include "../PluginEditor.h"

#include <brvn_corvina_api/brvn_corvina_api.h>

namespace
{
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    return { std::make_unique<juce::AudioParameterBool> (
        juce::ParameterID { MirolaAudioProcessor::savePromptParameterId, 1 }, "SavePromptParameter", false) };
}

bool isOnMessageThread()
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();

    // Without a message manager there is no other thread to hand the work to.
    return messageManager == nullptr || messageManager->isThisTheMessageThread()
           || messageManager->currentThreadHasLockedMessageManager();
}
} // namespace

MirolaAudioProcessor::MirolaAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      state (pluginState::createDefaultState()), treeDebugger (state, true),
      parameters (*this, nullptr, "Mirola", createParameterLayout())
{
    // A label picked from the plug-in's own list is sent as registered.
    recordLabelList::registerBuiltInList();

    answersSeen = answersAtSendFlag = defaultAnswers = pluginState::answersOf (state);
    updateSavedState();

    // Last, so that nothing done while constructing pulses the parameter.
    state.addListener (this);
}

MirolaAudioProcessor::~MirolaAudioProcessor() { state.removeListener (this); }

//==============================================================================
const juce::String MirolaAudioProcessor::getName() const { return "CorvinaPlus"; }
void MirolaAudioProcessor::prepareToPlay (double, int) {}
void MirolaAudioProcessor::releaseResources() {}
double MirolaAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool MirolaAudioProcessor::acceptsMidi() const { return false; }
bool MirolaAudioProcessor::producesMidi() const { return false; }
bool MirolaAudioProcessor::isMidiEffect() const { return false; }
bool MirolaAudioProcessor::hasEditor() const { return true; }
int MirolaAudioProcessor::getNumPrograms() { return 1; }
int MirolaAudioProcessor::getCurrentProgram() { return 0; }
void MirolaAudioProcessor::setCurrentProgram (int) {}
const juce::String MirolaAudioProcessor::getProgramName (int) { return {}; }
void MirolaAudioProcessor::changeProgramName (int, const juce::String&) {}

void MirolaAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());
}

bool MirolaAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

//==============================================================================
juce::AudioProcessorEditor* MirolaAudioProcessor::createEditor()
{
    // A restored project holds the flag as text: only a different answer is a change.
    const auto loggedIn = isLoginStored();
    if (static_cast<bool> (state[PluginStateIds::isLoggedIn]) != loggedIn)
        state.setProperty (PluginStateIds::isLoggedIn, loggedIn, nullptr);

    return new MirolaAudioProcessorEditor (*this, state, firstUndoManager, secondUndoManager);
}

bool MirolaAudioProcessor::isLoginStored()
{
    return brvn::SessionPersistenceFile (brvn::corvina::productName).containsUserData();
}

//==============================================================================
void MirolaAudioProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    // On the message thread a change of this very turn is saved too, and the input on the
    // window's step (the Standalone saves as it quits, before the window goes).
    if (isOnMessageThread())
    {
        if (auto* editor = dynamic_cast<MirolaAudioProcessorEditor*> (getActiveEditor()))
            editor->stageInput();

        updateSavedState();
    }

    // Before the chunk is taken: a change after that is told again.
    hostToldOfChange = false;

    std::shared_ptr<const juce::MemoryBlock> chunk;
    {
        const juce::ScopedLock lock (savedStateLock);
        chunk = refusedChunk != nullptr ? refusedChunk : pendingChunk != nullptr ? pendingChunk : savedState;
    }

    destination = *chunk;
}

void MirolaAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Chunks that are too short, carry another magic number or an empty length, or whose text
    // is not well-formed XML within the safe reader's limits, are ignored and leave the tree as
    // it is. The host hands over whatever its project file holds, so the text goes through the
    // reader that refuses what could hang or exhaust the host.
    auto reading = pluginState::readChunk (data, sizeInBytes);

    if (! reading.state.isValid())
    {
        // An instance that holds no answers yet (a host opening a project) keeps the bytes
        // its host's project holds for the host's next save, until the user answers something
        // here, so that the save does not destroy them. One that holds the user's project
        // keeps that.
        {
            const juce::ScopedLock lock (savedStateLock);
            refusalReason = reading.whyNot;

            if (! holdsAnswers && data != nullptr && sizeInBytes > 0)
            {
                refusedChunk = std::make_shared<juce::MemoryBlock> (data, (size_t) sizeInBytes);
                pendingState.reset();
                pendingChunk.reset();
            }
        }

        juce::Logger::writeToLog ("CorvinaPlus: the project the host gave was refused: " + reading.whyNot);
        refusalToShow = true;
        messageThreadWork.triggerAsyncUpdate();
        return;
    }

    {
        const juce::ScopedLock lock (savedStateLock);
        refusedChunk.reset();
        refusalReason = {};
    }

    if (isOnMessageThread())
    {
        {
            const juce::ScopedLock lock (savedStateLock);
            pendingState.reset();
            pendingChunk.reset();
        }
        restoreState (reading.state);
        return;
    }

    // The tree is this thread's alone until the message thread takes it.
    auto chunk = std::make_shared<juce::MemoryBlock> (pluginState::chunkOf (reading.state));
    auto restored = std::make_shared<const juce::ValueTree> (std::move (reading.state));

    {
        const juce::ScopedLock lock (savedStateLock);
        pendingState = std::move (restored);
        pendingChunk = std::move (chunk);
    }
    messageThreadWork.triggerAsyncUpdate();
}

void MirolaAudioProcessor::applyPendingState()
{
    std::shared_ptr<const juce::ValueTree> pending;
    {
        const juce::ScopedLock lock (savedStateLock);
        pending = pendingState;
    }

    if (pending == nullptr)
        return;

    restoreState (*pending);

    // A newer state that arrived meanwhile stays pending; its own update follows.
    const juce::ScopedLock lock (savedStateLock);
    if (pendingState == pending)
    {
        pendingState.reset();
        pendingChunk.reset();
    }
}

void MirolaAudioProcessor::restoreState (const juce::ValueTree& restored)
{
    // Taking the state that the host project stored is no edit: the tree's flags stay as they
    // were stored, and the host is not told that its project changed (it would mark a project
    // that was just opened as modified). Everything the replacement sets off happens within.
    const juce::ScopedValueSetter<bool> restoring (isRestoringState, true);

    pluginState::replaceContent (state, restored);

    // The open screens hold group nodes that the replacement has just detached; negating the
    // toggle makes them fetch the new ones, as after an import.
    if (auto* editor = getActiveEditor())
    {
        const auto& toggle = PluginStateIds::loadFromRINRefreshToggle;
        state.setProperty (toggle, ! static_cast<bool> (state[toggle]), nullptr);

        if (auto* window = dynamic_cast<MirolaAudioProcessorEditor*> (editor))
            window->showRestoredProject();
    }

    // The undo histories' steps point into the replaced nodes: the restored project has none.
    firstUndoManager.clearUndoHistory();
    secondUndoManager.clearUndoHistory();

    answersSeen = answersAtSendFlag = pluginState::answersOf (state);
    holdsAnswers = answersSeen != defaultAnswers;
    sendFlagRaisedThisTurn = false;
    hostToldOfChange = false;
    updateSavedState();
}

void MirolaAudioProcessor::updateSavedState()
{
    if (! savedStateIsStale && savedState != nullptr)
        return;

    // What the user answered is told apart from view state here, once per turn of the message
    // loop, by comparing the answers themselves: a screen that writes back what it showed, or
    // rebuilds a list as it was, changes nothing.
    auto answers = pluginState::answersOf (state);
    const auto answersChanged = answers != answersSeen && ! isRestoringState;

    if (sendFlagRaisedThisTurn)
    {
        sendFlagRaisedThisTurn = false;

        if (answers == answersAtSendFlag)
            setSendFlag (false);
    }

    answersSeen = std::move (answers);
    holdsAnswers = answersSeen != defaultAnswers;

    auto chunk = std::make_shared<juce::MemoryBlock> (pluginState::chunkOf (state));
    savedStateIsStale = false;

    {
        const juce::ScopedLock lock (savedStateLock);
        savedState = std::move (chunk);
    }

    // The user's own answers take the place of a refused project's bytes.
    if (answersChanged)
    {
        const juce::ScopedLock lock (savedStateLock);
        refusedChunk.reset();
    }

    // Told after the chunk is ready, so that a host that saves at once saves the change.
    if (answersChanged && ! hostToldOfChange.exchange (true))
        triggerSavedPromptParameter();
}

//==============================================================================
void MirolaAudioProcessor::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property)
{
    // Whoever else sets the flag (a successful send clears it) says what it holds as of now, also
    // for a change made earlier in this turn of the message loop.
    if (property == PluginStateIds::updatedSinceLastSend && node == state && ! isMarkingChange && ! isRestoringState)
    {
        answersAtSendFlag = pluginState::answersOf (state);
        sendFlagRaisedThisTurn = false;
    }

    // A step begins where the window moves to it: what the step stages from then on, also from
    // screens destroyed and made again as the window closes and opens, is one transaction of the
    // second undo manager, which its Cancel undoes whole.
    if (property == PluginStateIds::currentComponent && node == state && ! isRestoringState)
        secondUndoManager.beginNewTransaction();

    stateChanged (! pluginState::isViewState (property));
}

void MirolaAudioProcessor::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) { stateChanged (true); }
void MirolaAudioProcessor::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) { stateChanged (true); }
void MirolaAudioProcessor::valueTreeChildOrderChanged (juce::ValueTree&, int, int) { stateChanged (true); }

void MirolaAudioProcessor::stateChanged (bool mayBeAnswer)
{
    savedStateIsStale = true;
    messageThreadWork.triggerAsyncUpdate();

    // Raised at once, so that whoever reads or clears the flag in this turn sees the change.
    if (mayBeAnswer && ! isRestoringState && ! static_cast<bool> (state[PluginStateIds::updatedSinceLastSend]))
    {
        setSendFlag (true);
        sendFlagRaisedThisTurn = true;
    }
}

void MirolaAudioProcessor::setSendFlag (bool value)
{
    const juce::ScopedValueSetter<bool> marking (isMarkingChange, true);
    state.setProperty (PluginStateIds::updatedSinceLastSend, value, nullptr);
}

void MirolaAudioProcessor::triggerSavedPromptParameter()
{
    // The value carries nothing; the host marks its project as modified on any change of it.
    if (auto* parameter = parameters.getParameter (savePromptParameterId))
    {
        parameter->setValueNotifyingHost (1.0f);
        parameter->setValueNotifyingHost (0.0f);
    }

    // VST 3 hosts mark the project dirty only on this.
    updateHostDisplay (ChangeDetails().withNonParameterStateChanged (true));
}

juce::String MirolaAudioProcessor::getRefusalReason() const
{
    const juce::ScopedLock lock (savedStateLock);
    return refusalReason;
}

bool MirolaAudioProcessor::isKeepingRefusedState() const
{
    const juce::ScopedLock lock (savedStateLock);
    return refusedChunk != nullptr;
}

void MirolaAudioProcessor::showRefusal()
{
    if (! refusalToShow.exchange (false))
        return;

    // A state taken since says nothing any more.
    const auto reason = getRefusalReason();

    if (auto* editor = dynamic_cast<MirolaAudioProcessorEditor*> (getActiveEditor());
        editor != nullptr && reason.isNotEmpty())
        editor->showRefusedProject (reason);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new MirolaAudioProcessor(); }
