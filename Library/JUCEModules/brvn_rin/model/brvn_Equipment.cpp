/*
 * Creates equipment nodes and binds the name to them; as with the album views, tree and undo
 * manager are set before binding, and copies bind afresh to the shared node.
 */
namespace brvn
{
Equipment::Equipment (juce::UndoManager* um) : tree (createDefault()), undoManager (um) { bindPropertyValues(); }

Equipment::Equipment (const juce::ValueTree& node, juce::UndoManager* um) : tree (node), undoManager (um)
{
    bindPropertyValues();
}

Equipment::Equipment (const juce::String& equipmentName) : Equipment (static_cast<juce::UndoManager*> (nullptr))
{
    // The delegated constructor has already bound name, so this assignment writes into the new
    // node, with no undo manager to record it.
    name = equipmentName;
}

Equipment::Equipment (const Equipment& other) : tree (other.tree), undoManager (other.undoManager)
{
    bindPropertyValues();
}

Equipment::Equipment (Equipment&& other) noexcept : tree (std::move (other.tree)), undoManager (other.undoManager)
{
    recordView::finishMove (*this, other);
}

Equipment& Equipment::operator= (const Equipment& other) { return recordView::assign (*this, other); }

juce::ValueTree Equipment::createDefault()
{
    juce::ValueTree node (EquipmentIds::EQUIPMENT);
    node.setProperty (EquipmentIds::name, juce::String(), nullptr);
    return node;
}

void Equipment::bindPropertyValues() { name.referTo (tree, EquipmentIds::name, undoManager, {}); }
} // namespace brvn
