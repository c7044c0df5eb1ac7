#pragma once

#include <brvn_data_structures/brvn_data_structures.h>

/** Reading members of the service's JSON replies. */
namespace ResponseParser
{
/** The member's value as text, by the one rule of brvn::json::textOf: strings as they are,
    numbers and booleans in juce::var's text form ("42", "1.5", "1"/"0"). "" when the reply is
    not an object (void after an empty or unreadable body, an array, a string) or has no such
    member, and for a null, array or object member. */
inline juce::String getPropertyText (const juce::var& object, const juce::String& key)
{
    return brvn::json::textOf (object, key);
}
} // namespace ResponseParser
