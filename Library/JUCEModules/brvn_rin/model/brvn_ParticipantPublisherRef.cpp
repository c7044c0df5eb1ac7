/*
 * Gives typed access to one node that links a participant to a publisher. Constructors create a
 * default node or take an existing one, then bind the fields to it, so edits go straight into the
 * node and copies of a record share it.
 */
namespace brvn
{
ParticipantPublisherRef::ParticipantPublisherRef (juce::UndoManager* um) : tree (createDefault()), undoManager (um)
{
    bindPropertyValues();
}

ParticipantPublisherRef::ParticipantPublisherRef (juce::ValueTree node, juce::UndoManager* um)
    : tree (std::move (node)), undoManager (um)
{
    bindPropertyValues();
}

// Delegates first so that the fields are bound before the body assigns them. With no undo manager,
// these writes cannot be undone; the share is kept as the text given, and the role stays empty.
ParticipantPublisherRef::ParticipantPublisherRef (const juce::String& orderIndex,
                                                  const juce::String& publisherName,
                                                  const juce::String& share)
    : ParticipantPublisherRef (nullptr)
{
    order_index = orderIndex;
    name = publisherName;
    split = share;
}

ParticipantPublisherRef::ParticipantPublisherRef (const ParticipantPublisherRef& other)
    : tree (other.tree), undoManager (other.undoManager)
{
    bindPropertyValues();
}

ParticipantPublisherRef::ParticipantPublisherRef (ParticipantPublisherRef&& other) noexcept
    : tree (std::move (other.tree)), undoManager (other.undoManager)
{
    recordView::finishMove (*this, other);
}

ParticipantPublisherRef& ParticipantPublisherRef::operator= (const ParticipantPublisherRef& other)
{
    return recordView::assign (*this, other);
}

juce::ValueTree ParticipantPublisherRef::createDefault()
{
    juce::ValueTree node (PublisherRefIds::PUBLISHER_REF);
    node.setProperty (PublisherRefIds::id, -1, nullptr);
    node.setProperty (PublisherRefIds::ref_id, juce::String(), nullptr);
    node.setProperty (PublisherRefIds::order_index, juce::String(), nullptr);
    node.setProperty (PublisherRefIds::name, juce::String(), nullptr);
    node.setProperty (PublisherRefIds::role, juce::String(), nullptr);
    node.setProperty (PublisherRefIds::split, juce::String(), nullptr);
    return node;
}

void ParticipantPublisherRef::bindPropertyValues()
{
    // A node without an id reads 0, while one from createDefault reads -1. Fallbacks are not
    // written to the node.
    id.referTo (tree, PublisherRefIds::id, undoManager, 0);
    order_index.referTo (tree, PublisherRefIds::order_index, undoManager, {});
    name.referTo (tree, PublisherRefIds::name, undoManager, {});
    role.referTo (tree, PublisherRefIds::role, undoManager, {});
    split.referTo (tree, PublisherRefIds::split, undoManager, {});
}
} // namespace brvn
