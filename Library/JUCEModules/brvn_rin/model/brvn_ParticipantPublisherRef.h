#pragma once

namespace brvn
{
/** One publisher of a songwriter: a child of the participant's "PUBLISHER_REF_LIST", naming a
    publisher participant of the same document and the share ("split", a percentage as text)
    assigned to it. "ref_id" is created empty and kept, but never bound. */
class ParticipantPublisherRef
{
public:
    explicit ParticipantPublisherRef (juce::UndoManager* undoManager);
    ParticipantPublisherRef (juce::ValueTree node, juce::UndoManager* undoManager);

    /** A reference over a new default node, without undo manager; "role" stays "", "id" -1. */
    ParticipantPublisherRef (const juce::String& orderIndex, const juce::String& name, const juce::String& split);

    ParticipantPublisherRef (const ParticipantPublisherRef& other);
    ParticipantPublisherRef (ParticipantPublisherRef&& other) noexcept;
    ParticipantPublisherRef& operator= (const ParticipantPublisherRef& other);
    ~ParticipantPublisherRef() = default;

    /** A parentless "PUBLISHER_REF" node: "id" -1 (32-bit), then "ref_id", "order_index",
        "name", "role", "split", all "". */
    static juce::ValueTree createDefault();

    void bindPropertyValues();

    juce::ValueTree tree;
    juce::UndoManager* undoManager = nullptr;

    juce::CachedValue<juce::int64> id;
    juce::CachedValue<juce::String> order_index, name, role, split;
};
} // namespace brvn
