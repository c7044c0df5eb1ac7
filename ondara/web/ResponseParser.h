#pragma once

#include <juce_core/juce_core.h>

/** Reading members of the service's JSON replies. */
namespace ResponseParser
{
/** The member's value as text: strings as they are, numbers and booleans in juce::var's text
    form ("42", "1.5", "1"/"0"). "" when the reply is not an object (void after an empty or
    unreadable body, an array, a string) or has no such member, and for a null, array or
    object member. */
inline juce::String getPropertyText (const juce::var& object, const juce::String& key)
{
    // juce::var counts an array as an object too.
    if (object.getDynamicObject() == nullptr)
        return {};

    const auto member = object.getProperty (juce::Identifier (key), {});
    return member.isVoid() || member.isUndefined() || member.isObject() ? juce::String() : member.toString();
}
} // namespace ResponseParser
