// The plug-in's state chunk from its bytes, read the way setStateInformation reads what a host
// hands over, turned into the state tree and stored again.
#include "FuzzSupport.h"

#include <core/PluginStateTree.h>

BRVN_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto xml = pluginState::xmlFromChunk (data, (int) juce::jmin (size, (size_t) 1 << 30));

    if (xml == nullptr)
        return 0;

    const auto tree = pluginState::fromXml (*xml);
    auto root = pluginState::createDefaultState();
    pluginState::replaceContent (root, tree);

    const auto stored = pluginState::createXml (root);
    // The layout of juce::AudioProcessor::copyXmlToBinary.
    const auto text = stored->toString (juce::XmlElement::TextFormat().singleLine());
    juce::MemoryBlock chunk;
    {
        juce::MemoryOutputStream out (chunk, false);
        out.writeInt (0x21324356);
        out.writeInt ((int) text.getNumBytesAsUTF8());
        out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
        out.writeByte (0);
    }

    // What was stored reads back.
    if (pluginState::xmlFromChunk (chunk.getData(), (int) chunk.getSize()) == nullptr)
        __builtin_trap();

    return 0;
}
