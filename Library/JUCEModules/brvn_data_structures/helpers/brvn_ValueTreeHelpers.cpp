/*
 * Works on the properties and children of juce::ValueTree nodes: exporting and importing them as
 * JSON, merging, searching, blanking and number parsing. The export and the merge both read
 * through getProperties, which hands back a copy rather than a live view. A ValueTree is a handle
 * to a shared node, so the functions that take one by value still change the caller's data. Those
 * with an UndoManager parameter record their changes there, or change the node directly when it is
 * null.
 */
namespace brvn::valueTreeHelpers
{
juce::NamedValueSet getProperties (const juce::ValueTree& node)
{
    juce::NamedValueSet result;

    if (! node.isValid())
        return result;

    for (int i = 0; i < node.getNumProperties(); ++i)
    {
        const auto name = node.getPropertyName (i);
        result.set (name, node[name]);
    }

    return result;
}

juce::var getPropertiesAsJSON (const juce::ValueTree& node)
{
    auto* object = new juce::DynamicObject();
    // The var takes a counted reference to the new object before anything is added, so the object
    // is released with its last var and needs no delete.
    juce::var result (object);

    for (const auto& property : getProperties (node))
        object->setProperty (property.name, property.value);

    return result;
}

void setPropertiesFromJSON (juce::ValueTree node, const juce::var& json)
{
    auto* object = json.getDynamicObject();

    // Text, numbers and a void var have no DynamicObject, so they leave the node untouched.
    if (object == nullptr || ! node.isValid())
        return;

    for (const auto& member : object->getProperties())
    {
        const auto& value = member.value;

        // 64-bit integers are taken too: the cloud's ids outgrow 32 bits, and JUCE's JSON
        // reader hands those over as int64.
        if (value.isInt() || value.isInt64() || value.isDouble() || value.isBool() || value.isString())
            node.setProperty (member.name, value, nullptr);
    }
}

void copyPropertiesWithoutOverwriting (const juce::ValueTree& source,
                                       juce::ValueTree destination,
                                       juce::UndoManager* undoManager)
{
    if (! destination.isValid())
        return;

    // The loop runs over a copy, so writing to the destination cannot disturb it even if both
    // handles share one node. An invalid source gives an empty set and nothing is copied.
    for (const auto& property : getProperties (source))
    {
        const auto current = destination[property.name];

        // Void equality also holds for "", 0 and false: those count as not filled in.
        if (current == juce::var() || current.toString().isEmpty())
            destination.setProperty (property.name, property.value, undoManager);
    }
}

bool hasPropertyContaining (const juce::ValueTree& node, const juce::String& text, bool recursive)
{
    juce::ignoreUnused (recursive);

    for (int i = 0; i < node.getNumProperties(); ++i)
        if (text.isEmpty() || node[node.getPropertyName (i)].toString().containsIgnoreCase (text))
            return true;

    for (const auto& child : node)
        if (hasPropertyContaining (child, text, true))
            return true;

    return false;
}

bool hasChildWithPropertyRecursive (const juce::ValueTree& node,
                                    const juce::Identifier& property,
                                    const juce::var& value)
{
    // This tests the direct children only; the loop below repeats it one level further down for
    // each child, which is why the starting node itself is never compared.
    if (node.getChildWithProperty (property, value).isValid())
        return true;

    for (const auto& child : node)
        if (hasChildWithPropertyRecursive (child, property, value))
            return true;

    return false;
}

void resetProperties (juce::ValueTree node, juce::UndoManager* undoManager)
{
    // Setting a property to void keeps its slot, so the count and the indices stay valid during
    // the loop.
    const auto count = node.getNumProperties();

    for (int i = 0; i < count; ++i)
        node.setProperty (node.getPropertyName (i), juce::var(), undoManager);
}

juce::ValueTree
    getOrAppendChildWithType (juce::ValueTree parent, const juce::Identifier& type, juce::UndoManager* undoManager)
{
    if (! parent.isValid())
        return {};

    auto child = parent.getChildWithName (type);

    if (! child.isValid())
    {
        child = juce::ValueTree (type);
        parent.appendChild (child, undoManager);
    }

    return child;
}

juce::int64 leadingInteger (const juce::String& text)
{
    // Like strtoll, but without its locale and overflow rules; JUCE's own parser rejects "+".
    auto p = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *p == '-';

    if (*p == '-' || *p == '+')
        ++p;

    // Unsigned arithmetic makes an overlong run of digits wrap instead of overflowing a signed
    // type. For "-4x" the sign is skipped, 4 is gathered, x ends the loop and -4 is returned.
    juce::uint64 value = 0;

    for (auto c = *p; c >= '0' && c <= '9'; c = *++p)
        value = value * 10 + (juce::uint64) (c - '0');

    return negative ? -(juce::int64) value : (juce::int64) value;
}
} // namespace brvn::valueTreeHelpers
