// The RIN JSON reader on a reply body: the service's recordings list (an array of entries) or
// one entry.
#include "FuzzSupport.h"

BRVN_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto json = brvn::json::parse (brvn::fuzz::textOf (data, size));

    if (auto* entries = json.getArray())
    {
        for (const auto& entry : *entries)
            brvn::fuzz::touch (brvn::RIN::fromJSON (entry));
    }
    else
    {
        const auto rin = brvn::RIN::fromJSON (json);
        brvn::fuzz::touch (rin);
        (void) juce::JSON::toString (brvn::RIN::toJSON (rin, true, true, "1"));
    }

    return 0;
}
