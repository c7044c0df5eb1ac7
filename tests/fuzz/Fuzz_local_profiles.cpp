// The local profiles file (LocalProfiles.brv) from its bytes.
#include "FuzzSupport.h"

BRVN_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    juce::Array<brvn::LocalProfile> profiles;
    juce::String whyNot;

    // A refused file is a normal outcome and ends the run; only a crash or a sanitizer report
    // counts as a finding.
    if (! brvn::localProfileFile::parse (juce::MemoryBlock (data, size), profiles, whyNot))
        return 0;

    size_t total = 0;

    for (const auto& profile : profiles)
    {
        const auto participant = profile.getParticipant();
        total += (size_t) profile.profile_name.get().length() + (size_t) participant.getSingleLineAddress().length()
                 + (size_t) participant.roleList.getObjects().size()
                 + (size_t) participant.publisherRefList.getObjects().size();
    }

    // The volatile store makes the total count as used, so the reads in the loop cannot be
    // optimised away.
    static volatile size_t sink = 0;
    sink = sink + total;
    return 0;
}
