#pragma once

namespace brvn
{
/** One role a participant had on the recording: a "ROLE" child of the participant's "ROLE_LIST",
    given as a catalogue category and a detail (the role's user-facing name). Every role carries
    exactly one studio reference, its first "STUDIO_REF" child. */
class ParticipantRole
{
public:
    explicit ParticipantRole (juce::UndoManager* undoManager);
    ParticipantRole (juce::ValueTree node, juce::UndoManager* undoManager);

    /** A role over a new default node, without undo manager, with these two texts. */
    ParticipantRole (const juce::String& category, const juce::String& detail);

    ParticipantRole (const ParticipantRole& other);
    ParticipantRole (ParticipantRole&& other) noexcept;
    ParticipantRole& operator= (const ParticipantRole& other);
    ~ParticipantRole() = default;

    /** A parentless "ROLE" node with "category" and "detail" "" and a default "STUDIO_REF". */
    static juce::ValueTree createDefault();

    /** Binds the two texts, then `studioRef` to the first "STUDIO_REF" child, appending an empty
        one through the undo manager when there is none. */
    void bindPropertyValues();

    /** Cached-value assignments: written when the text differs or the node lacks the property. */
    void setCategory (const juce::String& newCategory);
    void setDetail (const juce::String& newDetail);

    juce::ValueTree tree;
    juce::UndoManager* undoManager = nullptr;

    juce::CachedValue<juce::String> category, detail;
    ParticipantStudioRef studioRef;
};
} // namespace brvn
