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
        auto document = brvn::safeXml::parseDocument (bytes.getData(), bytes.getSize(), whyNot);

        if (document != nullptr && brvn::RinXmlDecoder::isRinRootTag (document->getRootElement().getTagName()))
        {
            auto reader = brvn::RinXmlDecoder::getDecoderForVersion (std::move (document), brvn::RinVersions::rin1p0);
            auto rin = reader->getRin();
            (void) brvn::RinXmlDecoder::applyRin1p0RoleUpdates (rin);
            (void) reader->hasKnownOrigin();
            brvn::fuzz::touch (rin);
        }
    }

    return 0;
}
