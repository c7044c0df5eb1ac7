#pragma once

namespace brvn::xmlHelpers
{
/** Creates the element at the end of a "/"-separated path of tag names below the parent.
    Every step but the last reuses the first child whose tag matches ignoring case (creating it
    when missing); the last step is always created anew, at the end of its parent's children.
    A "/" between double quotes does not split. Returns the new element (owned by its parent),
    or nullptr for an empty path. The flag is accepted for callers that pass one; it changes nothing. */
juce::XmlElement* createChildFromPath (juce::XmlElement& parent, const juce::String& path, bool createLast = true);

/** The element at the end of the path (tag names matched ignoring case, first match per step),
    or nullptr when a step has no match or the path is empty. Nothing is created. */
juce::XmlElement* getChildFromPath (const juce::XmlElement& parent, const juce::String& path);
} // namespace brvn::xmlHelpers
