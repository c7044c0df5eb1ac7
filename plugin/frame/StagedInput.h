#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Input a panel stages into the step's transaction of the second undo manager (see
    QXBaseComponent) as writes that remember what the property held before them, so that the
    panel can tell the value saved for good, the one the step's Cancel or CLOSE returns to,
    from what is only staged: a host's save in between, or a window closed and opened again,
    must not turn staged input into the value that later typing is told apart from. */
namespace stagedInput
{
/** Sets the property through the undo manager, in its current transaction; nothing when the
    node holds that value already. Writes of one property in a row are one action. */
void write (juce::ValueTree node, const juce::Identifier& property, const juce::var& value, juce::UndoManager&);

/** What the property held before the current transaction's first write of it (void when the
    node did not have it): the value undoing the transaction leaves. Without such a write, what
    the node holds now. Only writes made by write() are seen. */
juce::var savedValue (const juce::ValueTree& node, const juce::Identifier& property, const juce::UndoManager&);

/** A multi-line text box shows "\r\n" as "\n": texts that differ only there show the same. */
bool isSameShownText (const juce::String& shown, const juce::String& stored);
} // namespace stagedInput
