#pragma once

namespace brvn
{
/** One recording's credits document: a "RIN" node holding the recording, the participant list
    and the equipment list, in that order.

    Binding appends whichever of the three children is missing, through the undo manager: readers
    that build documents should pass none. Copies share the node and carry the recording's union
    sessions, which live outside the node.
*/
class Rin
{
public:
    explicit Rin (juce::UndoManager* undoManager);
    Rin (juce::ValueTree node, juce::UndoManager* undoManager);
    Rin (const Rin& other);
    Rin (Rin&& other) noexcept;

    /** Makes this document view the other's node, recording and lists; nothing is copied,
        looked up or created. */
    Rin& operator= (const Rin& other);
    ~Rin() = default;

    /** A parentless "RIN" node: a default "RECORDING", then empty "PARTICIPANT_LIST" and
        "EQUIPMENT_LIST". */
    static juce::ValueTree createDefault();

    void bindPropertyValues();

    juce::ValueTree tree;
    juce::UndoManager* undoManager = nullptr;

    Recording recording;
    ValueTreeObjectArray<Participant> participantList;
    ValueTreeObjectArray<Equipment> equipmentList;
};
} // namespace brvn
