#pragma once

namespace brvn::valueTreeHelpers
{
/** Every property of the node with its value, in the node's own order; empty for an invalid node. */
juce::NamedValueSet getProperties (const juce::ValueTree& node);

/** A new JSON object holding the node's properties in the node's order (children are left out).
    Values keep their type: text stays a string, numbers stay numbers, a void value becomes null. */
juce::var getPropertiesAsJSON (const juce::ValueTree& node);

/** Sets the node's properties from the members of a JSON object, without an undo manager.
    Only int, 64-bit int, double, bool and string members are taken; null, objects, arrays and
    binary data leave the node's property of that name as it was. */
void setPropertiesFromJSON (juce::ValueTree node, const juce::var& json);

/** Copies each of the source's properties into the destination where the destination lacks a
    usable value: a missing property, or one that compares equal to a void var (empty text, 0,
    false) or whose text is empty. Usable destination values are never overwritten. */
void copyPropertiesWithoutOverwriting (const juce::ValueTree& source,
                                       juce::ValueTree destination,
                                       juce::UndoManager* undoManager);

/** True when some property of the node or of any node below it contains the text, ignoring case.
    An empty text matches any property. The flag is accepted for callers that pass one; the
    search always ignores case and always descends. */
bool hasPropertyContaining (const juce::ValueTree& node, const juce::String& text, bool recursive = true);

/** True when some node below this one (child, grandchild, ...) holds the property with that value.
    The node's own properties are not examined. A child lacking the property counts as void. */
bool hasChildWithPropertyRecursive (const juce::ValueTree& node,
                                    const juce::Identifier& property,
                                    const juce::var& value);

/** Sets every property of the node to void through the undo manager; the properties stay
    present, so their count and order are kept. Children are not touched. */
void resetProperties (juce::ValueTree node, juce::UndoManager* undoManager);

/** The first child of the given type; when there is none (and the parent is valid) a new, empty
    child of that type is appended through the undo manager and returned. Records use this when
    they bind, so a node read from a file gains the parts a record expects. */
juce::ValueTree
    getOrAppendChildWithType (juce::ValueTree parent, const juce::Identifier& type, juce::UndoManager* undoManager);

/** The leading decimal integer of a text: white space skipped, optional sign, then the digits up
    to the first other character; 0 when there are none. */
juce::int64 leadingInteger (const juce::String& text);
} // namespace brvn::valueTreeHelpers
