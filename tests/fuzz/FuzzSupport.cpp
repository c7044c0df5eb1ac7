/*
 * Gives the fuzz targets their common steps: silencing the log, turning bytes into text, and
 * walking a decoded document so that its values are really read.
 */
#include "FuzzSupport.h"

namespace brvn::fuzz
{
namespace
{
class SilentLogger final : public juce::Logger
{
    void logMessage (const juce::String&) override {}
};

void touchTree (const juce::ValueTree& tree, size_t& total)
{
    for (int i = 0; i < tree.getNumProperties(); ++i)
        total += (size_t) tree[tree.getPropertyName (i)].toString().length();

    for (const auto& child : tree)
        touchTree (child, total);
}
} // namespace

void initialise()
{
    // The logger is static because JUCE keeps only the pointer and does not own it.
    static SilentLogger logger;
    juce::Logger::setCurrentLogger (&logger);
}

juce::String textOf (const uint8_t* data, size_t size) { return juce::String::createStringFromData (data, (int) size); }

void touch (const Rin& rin)
{
    size_t total = 0;
    touchTree (rin.tree, total);

    for (const auto& participant : rin.participantList.getObjects())
    {
        total +=
            (size_t) participant.getSingleLineAddress().length() + (size_t) participant.roleList.getObjects().size();
        // Each flag adds its own power of two, so a participant that is a studio and a performer
        // adds 1 + 4 = 5.
        total += (participant.isStudio() ? 1u : 0u) + (participant.isPublisher() ? 2u : 0u)
                 + (participant.isPerformer() ? 4u : 0u);
    }

    // Keeps the walk from being optimised away.
    static volatile size_t sink = 0;
    sink = sink + total;
}

void decodeAndWrite (const uint8_t* data, size_t size)
{
    // The document is walked even when decoding failed; only a decoded one is written again.
    auto result = RinXmlDecoder::decodeData (data, size);
    touch (result.rin);

    if (result.decoded)
        (void) RinXmlEncoder::createDocumentText (result.rin, "fuzz.rin");
}
} // namespace brvn::fuzz
