// The RIN decoder on a file's bytes, from RIN 1.1 seeds: decodeData is what decodeFile does
// once the file is read.
#include "FuzzSupport.h"

BRVN_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    brvn::fuzz::decodeAndWrite (data, size);
    return 0;
}
