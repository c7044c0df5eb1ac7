/*
 * Puts property edits into an undo manager's current transaction and finds what a property held
 * before them. write() performs an action that remembers the earlier value; savedValue() looks for
 * such an action and otherwise returns what the tree holds. Both need the same undo manager, and
 * an edit is no longer seen once a new transaction begins.
 */
#include "StagedInput.h"

namespace stagedInput
{
namespace
{
class StagedWrite final : public juce::UndoableAction
{
public:
    StagedWrite (juce::ValueTree target,
                 const juce::Identifier& name,
                 juce::var previous,
                 bool hadPrevious,
                 juce::var next)
        : node (std::move (target)), property (name), before (std::move (previous)), hadBefore (hadPrevious),
          after (std::move (next))
    {
    }

    bool perform() override
    {
        // Without an undo manager here, as the action itself is what the history records.
        node.setProperty (property, after, nullptr);
        return true;
    }

    bool undo() override
    {
        // A property that was absent is removed again, so hasProperty() is false as before.
        if (hadBefore)
            node.setProperty (property, before, nullptr);
        else
            node.removeProperty (property, nullptr);

        return true;
    }

    int getSizeInUnits() override { return (int) sizeof (*this) + 16; }

    // Staged a moment after each input, so a long text typed key by key is one action whose
    // undo goes back to what the step found.
    juce::UndoableAction* createCoalescedAction (juce::UndoableAction* nextAction) override
    {
        // Keeps this action's earlier value with the later one's new value: "x" to "xy", then "xy"
        // to "xyz", becomes "x" to "xyz".
        if (auto* next = dynamic_cast<StagedWrite*> (nextAction); next != nullptr && next->writes (node, property))
            return new StagedWrite (node, property, before, hadBefore, next->after);

        return nullptr;
    }

    bool writes (const juce::ValueTree& target, const juce::Identifier& name) const
    {
        // Trees compare equal only when they share one node, not by content.
        return target == node && name == property;
    }

    juce::var valueBefore() const { return hadBefore ? before : juce::var(); }

private:
    juce::ValueTree node;
    juce::Identifier property;
    juce::var before;
    bool hadBefore;
    juce::var after;
};
} // namespace

void write (juce::ValueTree node,
            const juce::Identifier& property,
            const juce::var& value,
            juce::UndoManager& undoManager)
{
    if (! node.isValid())
        return;

    const auto had = node.hasProperty (property);

    if (had && node[property] == value)
        return;

    undoManager.perform (new StagedWrite (node, property, node[property], had, value));
}

juce::var
    savedValue (const juce::ValueTree& node, const juce::Identifier& property, const juce::UndoManager& undoManager)
{
    juce::Array<const juce::UndoableAction*> actions;
    undoManager.getActionsInCurrentTransaction (actions);

    // The oldest match wins: A to B, another property, then B to C gives A.
    for (const auto* action : actions)
        if (const auto* staged = dynamic_cast<const StagedWrite*> (action);
            staged != nullptr && staged->writes (node, property))
            return staged->valueBefore();

    return node[property];
}

bool isSameShownText (const juce::String& shown, const juce::String& stored)
{
    return shown.replace ("\r\n", "\n") == stored.replace ("\r\n", "\n");
}
} // namespace stagedInput
