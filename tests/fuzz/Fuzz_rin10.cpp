// The RIN decoder on a file's bytes, from RIN 1.0 seeds. Besides the whole decoder, any
// well-formed RIN root is also handed to the 1.0 reader directly, whatever version it names,
// so mutations that break the version marker still reach the reader.
#include "FuzzSupport.h"

BRVN_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    brvn::fuzz::decodeAndWrite (data, size);

    juce::MemoryBlock bytes (data, size);
    juce::String whyNot;

    if (brvn::safeXml::normaliseEncoding (bytes, whyNot))
    {
        if (auto root = brvn::safeXml::parse (bytes, whyNot);
            root != nullptr && brvn::RinXmlDecoder::isRinRootTag (root->getTagName()))
        {
            auto reader = brvn::RinXmlDecoder::getDecoderForVersion (std::move (root), brvn::RinVersions::rin1p0);
            auto rin = reader->getRin();
            (void) brvn::RinXmlDecoder::applyRin1p0RoleUpdates (rin);
            (void) reader->hasKnownOrigin();
            brvn::fuzz::touch (rin);
        }
    }

    return 0;
}
