#pragma once

namespace brvn
{
/** One piece of studio equipment used on the recording: an "EQUIPMENT" child of the document's
    "EQUIPMENT_LIST", with its name as the only property. */
class Equipment
{
public:
    explicit Equipment (juce::UndoManager* undoManager);
    Equipment (const juce::ValueTree& node, juce::UndoManager* undoManager);

    /** A new default node, without undo manager, holding this name. */
    explicit Equipment (const juce::String& equipmentName);

    Equipment (const Equipment& other);
    Equipment (Equipment&& other) noexcept;
    Equipment& operator= (const Equipment& other);
    ~Equipment() = default;

    /** A parentless "EQUIPMENT" node with "name" = "". */
    static juce::ValueTree createDefault();

    void bindPropertyValues();

    juce::ValueTree tree;
    juce::UndoManager* undoManager = nullptr;

    juce::CachedValue<juce::String> name;
};
} // namespace brvn
