#pragma once

namespace brvn
{
/** A role's reference to the studio where it was performed: the "STUDIO_REF" child of a "ROLE".
    It repeats the studio participant's id, order index and name, and the session type under
    which the studio was chosen ("role"). "id" is -1 until a caller copies the studio's id in. */
class ParticipantStudioRef
{
public:
    explicit ParticipantStudioRef (juce::UndoManager* undoManager);
    ParticipantStudioRef (juce::ValueTree node, juce::UndoManager* undoManager);

    /** A reference over a new default node, without undo manager; "id" stays -1. */
    ParticipantStudioRef (const juce::String& orderIndex, const juce::String& name, const juce::String& role);

    ParticipantStudioRef (const ParticipantStudioRef& other);
    ParticipantStudioRef (ParticipantStudioRef&& other) noexcept;

    /** Makes this record view the other's node; it copies no property. */
    ParticipantStudioRef& operator= (const ParticipantStudioRef& other);
    ~ParticipantStudioRef() = default;

    /** A parentless "STUDIO_REF" node: "id" -1 (32-bit), "order_index", "name", "role" "". */
    static juce::ValueTree createDefault();

    void bindPropertyValues();

    juce::ValueTree tree;
    juce::UndoManager* undoManager = nullptr;

    juce::CachedValue<juce::int64> id;
    juce::CachedValue<juce::String> order_index, name, role;
};
} // namespace brvn
