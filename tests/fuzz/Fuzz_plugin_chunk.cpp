// The plug-in's state chunk from its bytes, read the way setStateInformation reads what a host
// hands over, turned into the state tree and stored again.
#include "FuzzSupport.h"

#include <core/PluginStateTree.h>

BRVN_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto reading = pluginState::readChunk (data, (int) juce::jmin (size, (size_t) 1 << 30));

    if (! reading.state.isValid())
        return 0;

    auto root = pluginState::createDefaultState();
    pluginState::replaceContent (root, reading.state);
    const auto chunk = pluginState::chunkOf (root);

    // The chunk is what the framework's writer gives, in the layout of
    // juce::AudioProcessor::copyXmlToBinary.
    const auto text = pluginState::createXml (root)->toString (juce::XmlElement::TextFormat().singleLine());
    juce::MemoryBlock framework;
    {
        juce::MemoryOutputStream out (framework, false);
        out.writeInt (0x21324356);
        out.writeInt ((int) text.getNumBytesAsUTF8());
        out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
        out.writeByte (0);
    }

    if (chunk != framework)
        __builtin_trap();

    // What was stored reads back.
    if (! pluginState::readChunk (chunk.getData(), (int) chunk.getSize()).state.isValid())
        __builtin_trap();

    return 0;
}
