#pragma once

#include <brvn_rin/brvn_rin.h>

namespace roles
{
/** The session types the studio and session screens offer: the user-facing values of the
    catalogue's "Studio" roles, in catalogue order ("Artist Vocals" ... "Vocal"). A new list on
    every call. */
juce::StringArray getSessionTypes();
} // namespace roles
