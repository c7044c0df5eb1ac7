// The cloud project reader on a reply body (one project object).
#include "FuzzSupport.h"

BRVN_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto rin = brvn::CloudProjectJSON::toRIN (brvn::json::parse (brvn::fuzz::textOf (data, size)));
    brvn::fuzz::touch (rin);
    (void) juce::JSON::toString (brvn::CloudProjectJSON::fromRIN (rin));
    return 0;
}
