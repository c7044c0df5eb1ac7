#include "PluginProcessor.h"

MirolaAudioProcessor::MirolaAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "Mirola",
                  { std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "savePromptParameter", 1 },
                                                                "SavePromptParameter", false) })
{
}

void MirolaAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());
}

juce::AudioProcessorEditor* MirolaAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

void MirolaAudioProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    destination.reset();
    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destination);
}

void MirolaAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = getXmlFromBinary (data, sizeInBytes))
        state.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (*xml), nullptr);
}

bool MirolaAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;
    return layouts.getMainInputChannelSet() == output;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new MirolaAudioProcessor();
}
