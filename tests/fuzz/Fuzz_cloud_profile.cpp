// The cloud profile reader on a look-up reply body.
#include "FuzzSupport.h"

BRVN_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // The status is always 200, so every input is judged by its body and none is spent on failed
    // replies.
    const auto profile = brvn::CloudProfile::fromLookupReply (200, brvn::fuzz::textOf (data, size));
    size_t total = (size_t) profile.profileClass.length() + (size_t) profile.associatedStudio.name.length()
                   + (size_t) profile.participant.getSingleLineAddress().length();

    for (const auto& publisher : profile.associatedPublishers)
        total += (size_t) (publisher.name + publisher.ipi + publisher.pro).length();

    // Writing to a volatile keeps the compiler from dropping the reads above as unused.
    static volatile size_t sink = 0;
    sink = sink + total;
    return 0;
}
