/*
 * Implements the studio reference record, whose cached members are bound to the properties of one
 * "STUDIO_REF" node. Constructors settle the tree and undo manager first, because
 * bindPropertyValues() reads both. Copies view the same node instead of duplicating it.
 */
namespace brvn
{
ParticipantStudioRef::ParticipantStudioRef (juce::UndoManager* um) : tree (createDefault()), undoManager (um)
{
    bindPropertyValues();
}

ParticipantStudioRef::ParticipantStudioRef (juce::ValueTree node, juce::UndoManager* um)
    : tree (std::move (node)), undoManager (um)
{
    bindPropertyValues();
}

ParticipantStudioRef::ParticipantStudioRef (const juce::String& orderIndex,
                                            const juce::String& studioName,
                                            const juce::String& sessionType)
    : ParticipantStudioRef (nullptr)
{
    // These go through the cached values bound by the delegated constructor; with its null undo
    // manager they cannot be undone.
    order_index = orderIndex;
    name = studioName;
    role = sessionType;
}

ParticipantStudioRef::ParticipantStudioRef (const ParticipantStudioRef& other)
    : tree (other.tree), undoManager (other.undoManager)
{
    bindPropertyValues();
}

ParticipantStudioRef::ParticipantStudioRef (ParticipantStudioRef&& other) noexcept
    : tree (std::move (other.tree)), undoManager (other.undoManager)
{
    recordView::finishMove (*this, other);
}

ParticipantStudioRef& ParticipantStudioRef::operator= (const ParticipantStudioRef& other)
{
    return recordView::assign (*this, other);
}

juce::ValueTree ParticipantStudioRef::createDefault()
{
    juce::ValueTree node (StudioRefIds::STUDIO_REF);
    // Stored as a 32-bit int; a later assignment through `id` stores an int64 instead.
    node.setProperty (StudioRefIds::id, -1, nullptr);
    node.setProperty (StudioRefIds::order_index, juce::String(), nullptr);
    node.setProperty (StudioRefIds::name, juce::String(), nullptr);
    node.setProperty (StudioRefIds::role, juce::String(), nullptr);
    return node;
}

void ParticipantStudioRef::bindPropertyValues()
{
    // The fallback is 0, not -1: a node lacking "id" reads 0, while one from createDefault() reads
    // -1.
    id.referTo (tree, StudioRefIds::id, undoManager, 0);
    order_index.referTo (tree, StudioRefIds::order_index, undoManager, {});
    name.referTo (tree, StudioRefIds::name, undoManager, {});
    role.referTo (tree, StudioRefIds::role, undoManager, {});
}
} // namespace brvn
