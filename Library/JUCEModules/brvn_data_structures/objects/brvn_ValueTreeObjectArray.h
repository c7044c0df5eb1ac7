#pragma once

namespace brvn
{
/** The typed view of a list node: each child of `tree` is the node of one record of type T.

    The list keeps nothing of its own besides the node and the undo manager: every call reads
    the children as they are at that moment, and getObjects builds new record views each time
    (callers that iterate more than once should keep the returned array).

    T must be constructible from (juce::ValueTree, juce::UndoManager*). Only the operations a
    list uses are compiled for its T: removeObject and addObject read T's public `tree`,
    createWithDefaultObject calls T::createDefault(), toJSONArray calls a const T::toJSON().
    Nothing checks that the children are of T's type.
*/
template <typename T>
class ValueTreeObjectArray
{
public:
    ValueTreeObjectArray (juce::ValueTree listNode, juce::UndoManager* um)
        : tree (std::move (listNode)), undoManager (um)
    {
    }

    ValueTreeObjectArray (const ValueTreeObjectArray&) = default;

    /** Takes the other list's node and undo manager, unless both already view the same node:
        then nothing changes, not even the undo manager. */
    ValueTreeObjectArray& operator= (const ValueTreeObjectArray& other)
    {
        if (tree != other.tree)
        {
            tree = other.tree;
            undoManager = other.undoManager;
        }

        return *this;
    }

    /** One record per child, in child order, whatever the child's type (records have no default
        constructor, so read the result with getReference or a range-for). Building a
        record can append the children the record expects to its node (see the records). */
    juce::Array<T> getObjects() const
    {
        juce::Array<T> objects;

        if (! tree.isValid())
            return objects;

        objects.ensureStorageAllocated (tree.getNumChildren());

        for (const auto& child : tree)
            objects.add (T (child, undoManager));

        return objects;
    }

    /** A new, parentless list node of the given type holding one default record node. */
    static juce::ValueTree createWithDefaultObject (const juce::Identifier& listType)
    {
        juce::ValueTree list (listType);
        list.appendChild (T::createDefault(), nullptr);
        return list;
    }

    /** Removes the child that is the object's own node (not one with equal content). The removal
        is never recorded in the undo manager. */
    void removeObject (const T& object)
    {
        const auto index = tree.indexOf (object.tree);

        if (index >= 0)
            tree.removeChild (index, nullptr);
    }

    /** With recursive false: whether a record node holds the property with that value (a record
        node lacking it counts as void). With recursive true: whether a node below any record node
        does; the record nodes themselves are then not compared. */
    bool hasObjectWithProperty (const juce::Identifier& property, const juce::var& value, bool recursive) const
    {
        if (! tree.isValid())
            return false;

        if (! recursive)
            return tree.getChildWithProperty (property, value).isValid();

        for (const auto& child : tree)
            if (valueTreeHelpers::hasChildWithPropertyRecursive (child, property, value))
                return true;

        return false;
    }

    /** The JSON forms of all records, in child order; a void var (JSON null), not an empty
        array, when the list has no children. Only for record types with a const toJSON(). */
    juce::var toJSONArray() const
    {
        juce::var result;

        for (const auto& object : getObjects())
            result.append (object.toJSON());

        return result;
    }

    /** Appends a record's node as the last child, through the list's undo manager. */
    void addObject (const T& object) { tree.appendChild (object.tree, undoManager); }

    /** Removes every child, through the list's undo manager. */
    void clear() { tree.removeAllChildren (undoManager); }

    int size() const noexcept { return tree.getNumChildren(); }

    juce::ValueTree tree;
    juce::UndoManager* undoManager = nullptr;
};
} // namespace brvn
