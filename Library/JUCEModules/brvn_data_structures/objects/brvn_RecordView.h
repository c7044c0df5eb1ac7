#pragma once

namespace brvn::recordView
{
/** The copy assignment every record shares: the target views the source's node with the source's
    undo manager and binds again; no property is copied. Self-assignment changes nothing. */
template <typename Record>
Record& assign (Record& target, const Record& source)
{
    if (&target != &source)
    {
        target.tree = source.tree;
        target.undoManager = source.undoManager;
        target.bindPropertyValues();
    }

    return target;
}

/** Points a record that is part of another at its node, as assigning a record made for the
    node would, without making that record (and binding every value once more for it). */
template <typename Record>
void bindTo (Record& record, juce::ValueTree node, juce::UndoManager* undoManager)
{
    record.tree = std::move (node);
    record.undoManager = undoManager;
    record.bindPropertyValues();
}

/** The end of every record's move constructor: once the source's node has been taken, its
    views are pointed at no node too, so reading the moved-from record gives defaults. */
template <typename Record>
void finishMove (Record& target, Record& source)
{
    target.bindPropertyValues();
    source.bindPropertyValues();
}
} // namespace brvn::recordView
