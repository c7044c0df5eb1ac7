#pragma once

namespace brvn
{
/** The base of the records that are handled through a base reference and need a JSON form of
    their own (loaded-file entries, the rows and states of the union session forms).

    It only keeps the record's node and undo manager, which the derived record binds its
    cached values to. The lock is each object's own (a copy gets a new one); nothing here
    takes it.
*/
class ValueTreeBackedObject
{
public:
    virtual ~ValueTreeBackedObject() = default;

    /** The node's properties as a JSON object, in the node's order, each value keeping its
        type; children are left out. An invalid node gives an empty object. */
    virtual juce::var toJSON() const;

    juce::ValueTree tree;
    juce::UndoManager* undoManager = nullptr;

protected:
    ValueTreeBackedObject (juce::ValueTree node, juce::UndoManager* um) : tree (std::move (node)), undoManager (um) {}

    ValueTreeBackedObject (const ValueTreeBackedObject& other) : tree (other.tree), undoManager (other.undoManager) {}

    /** Takes the other's node and undo manager; the lock stays this object's own. */
    ValueTreeBackedObject& operator= (const ValueTreeBackedObject& other)
    {
        tree = other.tree;
        undoManager = other.undoManager;
        return *this;
    }

    juce::CriticalSection lock;
};
} // namespace brvn
