/*
 * Binds four cached values to one ROLE_REF_ITEM node, so copies of an item are views of the same
 * node and each constructor and assignment must bind them to its own tree.
 */
namespace brvn
{
RoleReferenceItem::RoleReferenceItem (const Participant& participant, const juce::String& roleDetail, int itemId)
    : tree (createDefault())
{
    // Binding comes first: the assignments below reach the node only through bound values.
    bindPropertyValues();
    role = roleDetail;
    // The default "" reads as 0, so 12 is written as an integer but 0 equals the cached value and
    // writes nothing.
    id = itemId;
    name = participant.name.get();
    order_index = participant.order_index.get();
}

RoleReferenceItem::RoleReferenceItem (juce::ValueTree node) : tree (std::move (node)) { bindPropertyValues(); }

RoleReferenceItem::RoleReferenceItem (juce::ValueTree node, juce::UndoManager*) : RoleReferenceItem (std::move (node))
{
}

RoleReferenceItem::RoleReferenceItem (const RoleReferenceItem& other) : tree (other.tree) { bindPropertyValues(); }

RoleReferenceItem& RoleReferenceItem::operator= (const RoleReferenceItem& other)
{
    if (this != &other)
    {
        tree = other.tree;
        // Otherwise the values would stay bound to the old node.
        bindPropertyValues();
    }

    return *this;
}

juce::ValueTree RoleReferenceItem::createDefault()
{
    juce::ValueTree node (RoleReferenceIds::ROLE_REF_ITEM);
    node.setProperty (RoleReferenceIds::name, juce::String(), nullptr);
    node.setProperty (RoleReferenceIds::role, juce::String(), nullptr);
    node.setProperty (RoleReferenceIds::order_index, juce::String(), nullptr);
    node.setProperty (RoleReferenceIds::id, juce::String(), nullptr);
    return node;
}

void RoleReferenceItem::bindPropertyValues()
{
    id.referTo (tree, RoleReferenceIds::id, nullptr, 0);
    role.referTo (tree, RoleReferenceIds::role, nullptr, {});
    name.referTo (tree, RoleReferenceIds::name, nullptr, {});
    order_index.referTo (tree, RoleReferenceIds::order_index, nullptr, {});
}
} // namespace brvn
