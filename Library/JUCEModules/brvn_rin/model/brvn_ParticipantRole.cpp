/*
 * Implements the role record as a view over a shared "ROLE" node. Constructors take or create the
 * node, and bindPropertyValues() then attaches the two cached texts and the nested studio
 * reference to it. Copies bind to the same node, so an edit through one shows in the other.
 */
namespace brvn
{
// studioRef has no default constructor, so it starts over an invalid tree and is re-pointed by
// bindPropertyValues().
ParticipantRole::ParticipantRole (juce::UndoManager* um)
    : tree (createDefault()), undoManager (um), studioRef (juce::ValueTree(), nullptr)
{
    bindPropertyValues();
}

ParticipantRole::ParticipantRole (juce::ValueTree node, juce::UndoManager* um)
    : tree (std::move (node)), undoManager (um), studioRef (juce::ValueTree(), nullptr)
{
    bindPropertyValues();
}

ParticipantRole::ParticipantRole (const juce::String& roleCategory, const juce::String& roleDetail)
    : ParticipantRole (nullptr)
{
    category = roleCategory;
    detail = roleDetail;
}

ParticipantRole::ParticipantRole (const ParticipantRole& other)
    : tree (other.tree), undoManager (other.undoManager), studioRef (juce::ValueTree(), nullptr)
{
    bindPropertyValues();
}

ParticipantRole::ParticipantRole (ParticipantRole&& other) noexcept
    : tree (std::move (other.tree)), undoManager (other.undoManager), studioRef (juce::ValueTree(), nullptr)
{
    recordView::finishMove (*this, other);
}

ParticipantRole& ParticipantRole::operator= (const ParticipantRole& other) { return recordView::assign (*this, other); }

juce::ValueTree ParticipantRole::createDefault()
{
    // No undo manager is used while building, so creating a default role leaves nothing to undo.
    juce::ValueTree node (RoleIds::ROLE);
    node.setProperty (RoleIds::category, juce::String(), nullptr);
    node.setProperty (RoleIds::detail, juce::String(), nullptr);
    node.appendChild (ParticipantStudioRef::createDefault(), nullptr);
    return node;
}

void ParticipantRole::bindPropertyValues()
{
    category.referTo (tree, RoleIds::category, undoManager, {});
    detail.referTo (tree, RoleIds::detail, undoManager, {});
    // A node from createDefault() already has this child, so binding it appends nothing.
    studioRef = ParticipantStudioRef (
        valueTreeHelpers::getOrAppendChildWithType (tree, StudioRefIds::STUDIO_REF, undoManager), undoManager);
}

void ParticipantRole::setCategory (const juce::String& newCategory) { category = newCategory; }

void ParticipantRole::setDetail (const juce::String& newDetail) { detail = newDetail; }
} // namespace brvn
