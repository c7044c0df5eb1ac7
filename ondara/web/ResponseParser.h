#pragma once

#include <juce_core/juce_core.h>

/** Reading members of the service's JSON replies. */
namespace ResponseParser
{
/** The member's value as text; "" when the member is absent or the value is not an object. */
inline juce::String getPropertyText (const juce::var& object, const juce::String& key)
{
    if (! object.isObject())
        return {};

    const auto member = object.getProperty (juce::Identifier (key), {});
    return member.isVoid() || member.isUndefined() || member.isObject() ? juce::String() : member.toString();
}
} // namespace ResponseParser
