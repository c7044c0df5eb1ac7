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
    std::shared_ptr<const juce::XmlElement> pending;
    {
        const juce::ScopedLock lock (pendingStateLock);
        pending = pendingState;
    }

    if (pending != nullptr)
        copyXmlToBinary (*pending, destination);
    else
        copyXmlToBinary (*pluginState::createXml (state), destination);
}

void MirolaAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Chunks that are too short, carry another magic number or an empty length, or whose text
    // is not well-formed XML within the safe reader's limits, are ignored and leave the tree as
    // it is. The host hands over whatever its project file holds, so the text goes through the
    // reader that refuses what could hang or exhaust the host.
    std::shared_ptr<const juce::XmlElement> xml (pluginState::xmlFromChunk (data, sizeInBytes));

    if (xml == nullptr)
        return;

    if (isOnMessageThread())
    {
        {
            const juce::ScopedLock lock (pendingStateLock);
            pendingState.reset();
        }
        pendingStateApplier.cancelPendingUpdate();
        restoreState (*xml);
        return;
    }

    {
        const juce::ScopedLock lock (pendingStateLock);
        pendingState = std::move (xml);
    }
    pendingStateApplier.triggerAsyncUpdate();
}

void MirolaAudioProcessor::applyPendingState()
{
    std::shared_ptr<const juce::XmlElement> pending;
    {
        const juce::ScopedLock lock (pendingStateLock);
        pending = pendingState;
    }

    if (pending == nullptr)
        return;

    restoreState (*pending);

    // A newer state that arrived meanwhile stays pending; its own update follows.
    const juce::ScopedLock lock (pendingStateLock);
    if (pendingState == pending)
        pendingState.reset();
}

void MirolaAudioProcessor::restoreState (const juce::XmlElement& xml)
{
    // Taking the state that the host project stored is no edit: the tree's flags stay as they
    // were stored, and the host is not told that its project changed (it would mark a project
    // that was just opened as modified). Everything the replacement sets off happens within.
    const juce::ScopedValueSetter<bool> restoring (isRestoringState, true);

    pluginState::replaceContent (state, pluginState::fromXml (xml));

    // The open screens hold group nodes that the replacement has just detached; negating the
    // toggle makes them fetch the new ones, as after an import.
    if (getActiveEditor() != nullptr)
    {
        const auto& toggle = PluginStateIds::loadFromRINRefreshToggle;
        state.setProperty (toggle, ! static_cast<bool> (state[toggle]), nullptr);
    }
}

//==============================================================================
void MirolaAudioProcessor::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property != PluginStateIds::updatedSinceLastSend)
        triggerSavedPromptParameter();
}

void MirolaAudioProcessor::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) { triggerSavedPromptParameter(); }

void MirolaAudioProcessor::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int)
{
    triggerSavedPromptParameter();
}

void MirolaAudioProcessor::triggerSavedPromptParameter()
{
    if (isRestoringState)
        return;

    state.setProperty (PluginStateIds::updatedSinceLastSend, true, nullptr);

    // The value carries nothing; the host marks its project as modified on any change of it.
    if (auto* parameter = parameters.getParameter (savePromptParameterId))
    {
        parameter->setValueNotifyingHost (1.0f);
        parameter->setValueNotifyingHost (0.0f);
    }

    // VST 3 hosts mark the project dirty only on this.
    updateHostDisplay (ChangeDetails().withNonParameterStateChanged (true));
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new MirolaAudioProcessor(); }
