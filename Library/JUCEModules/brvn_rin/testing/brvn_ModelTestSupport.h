#pragma once

// Small helpers for tests of the data model's value trees. Included by tests only.

#include <brvn_rin/brvn_rin.h>

namespace brvn::tests::modelTest
{
/** "name:type,name:type,..." in the node's property order; type is s (text), b, i, l (int64) or v (void). */
inline juce::String describeProperties (const juce::ValueTree& node)
{
    juce::StringArray parts;

    for (int i = 0; i < node.getNumProperties(); ++i)
    {
        const auto name = node.getPropertyName (i);
        const auto& value = node[name];
        const char* type = value.isString()  ? "s"
                           : value.isBool()  ? "b"
                           : value.isInt()   ? "i"
                           : value.isInt64() ? "l"
                           : value.isVoid()  ? "v"
                                             : "?";
        parts.add (name.toString() + ":" + type);
    }

    return parts.joinIntoString (",");
}

/** The child types, in order, joined by ",". */
inline juce::String describeChildren (const juce::ValueTree& node)
{
    juce::StringArray types;

    for (const auto& child : node)
        types.add (child.getType().toString());

    return types.joinIntoString (",");
}

/** Every property is the empty text. */
inline bool allTextEmpty (const juce::ValueTree& node)
{
    for (int i = 0; i < node.getNumProperties(); ++i)
    {
        const auto& value = node[node.getPropertyName (i)];

        if (! value.isString() || value.toString().isNotEmpty())
            return false;
    }

    return true;
}

/** Counts property changes reported for one node. */
struct PropertyChangeCounter final : public juce::ValueTree::Listener
{
    explicit PropertyChangeCounter (juce::ValueTree node) : tree (std::move (node)) { tree.addListener (this); }
    ~PropertyChangeCounter() override { tree.removeListener (this); }

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }

    juce::ValueTree tree;
    int changes = 0;
};
} // namespace brvn::tests::modelTest
