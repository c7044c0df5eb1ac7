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

/** The end of every record's move constructor: once the source's node has been taken, its
    views are pointed at no node too, so reading the moved-from record gives defaults. */
template <typename Record>
void finishMove (Record& target, Record& source)
{
    target.bindPropertyValues();
    source.bindPropertyValues();
}
} // namespace brvn::recordView
