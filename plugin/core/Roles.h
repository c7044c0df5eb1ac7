#pragma once

#include <brvn_rin/brvn_rin.h>

namespace roles
{
/** The session types the studio and session screens offer: the user-facing values of the
    catalogue's "Studio" roles, in catalogue order ("Artist Vocals" ... "Vocal"). A new list on
    every call. */
juce::StringArray getSessionTypes();

/** The role names a credit can be given at a studio: the user-facing values of every category
    of the "Professional" meta-category, category by category in catalogue order. A name that
    stands in two categories is in the list twice. Built once, on first use. */
const juce::StringArray& getParticipantRoles();
} // namespace roles
