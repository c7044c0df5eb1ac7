#pragma once

namespace brvn
{
/** One choice of a studio or publisher selector: a participant together with one of its roles,
    over a "ROLE_REF_ITEM" node. Not part of any document: its properties are bound without an
    undo manager. The participant is found again by its "order_index"; "id" numbers the choice. */
class RoleReferenceItem
{
public:
    /** A new item. Only values that differ from the default are written: an item made with
        the id 0 keeps the default node's "" as its "id". */
    RoleReferenceItem (const Participant& participant, const juce::String& role, int id);

    explicit RoleReferenceItem (juce::ValueTree node);

    /** The form the typed list builds its elements with; the list's undo manager is not used. */
    RoleReferenceItem (juce::ValueTree node, juce::UndoManager*);

    RoleReferenceItem (const RoleReferenceItem& other);
    RoleReferenceItem& operator= (const RoleReferenceItem& other);
    ~RoleReferenceItem() = default;

    /** A parentless "ROLE_REF_ITEM" node with "name", "role", "order_index" and "id", each "". */
    static juce::ValueTree createDefault();

    void bindPropertyValues();

    juce::CachedValue<juce::String> name, order_index, role;
    juce::CachedValue<int> id;
    juce::ValueTree tree;
};
} // namespace brvn
