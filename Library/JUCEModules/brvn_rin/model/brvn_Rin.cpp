/*
 * Ties a "RIN" node to the views of its three children, creating any that are missing.
 * Constructors bind by looking up the children, which starts the recording without union sessions,
 * so copies and moves put the sessions back afterwards. Assignment takes over the other document's
 * views directly instead.
 */
namespace brvn
{
Rin::Rin (juce::UndoManager* um)
    : tree (createDefault()), undoManager (um), recording (juce::ValueTree(), nullptr),
      participantList (juce::ValueTree(), um), equipmentList (juce::ValueTree(), um)
{
    bindPropertyValues();
}

Rin::Rin (juce::ValueTree node, juce::UndoManager* um)
    : tree (std::move (node)), undoManager (um), recording (juce::ValueTree(), nullptr),
      participantList (juce::ValueTree(), um), equipmentList (juce::ValueTree(), um)
{
    bindPropertyValues();
}

Rin::Rin (const Rin& other)
    : tree (other.tree), undoManager (other.undoManager), recording (juce::ValueTree(), nullptr),
      participantList (juce::ValueTree(), other.undoManager), equipmentList (juce::ValueTree(), other.undoManager)
{
    bindPropertyValues();
    // Must come after binding, which clears the sessions.
    recording.unionSessions = other.recording.unionSessions;
}

Rin::Rin (Rin&& other) noexcept
    : tree (std::move (other.tree)), undoManager (other.undoManager), recording (juce::ValueTree(), nullptr),
      participantList (juce::ValueTree(), other.undoManager), equipmentList (juce::ValueTree(), other.undoManager)
{
    bindPropertyValues();
    // Has to sit between the two bindings, since each clears the sessions of the document it
    // binds.
    recording.unionSessions.swapWith (other.recording.unionSessions);
    other.recording.unionSessions.clear();
    // Rebinds the source to its now invalid tree, so its views let go of the node handed over.
    other.bindPropertyValues();
}

Rin& Rin::operator= (const Rin& other)
{
    if (this != &other)
    {
        // Assigning the parts avoids bindPropertyValues(), which would drop the sessions.
        recording = other.recording;
        participantList = other.participantList;
        equipmentList = other.equipmentList;
        tree = other.tree;
        undoManager = other.undoManager;
    }

    return *this;
}

juce::ValueTree Rin::createDefault()
{
    juce::ValueTree node (RinIds::RIN);
    // The order of these calls is the order of the children.
    node.appendChild (Recording::createDefault(), nullptr);
    node.appendChild (juce::ValueTree (RinIds::PARTICIPANT_LIST), nullptr);
    node.appendChild (juce::ValueTree (RinIds::EQUIPMENT_LIST), nullptr);
    return node;
}

void Rin::bindPropertyValues()
{
    // As a new record's would be: the union sessions are the recording view's own, not the node's.
    recording.unionSessions.clear();
    recordView::bindTo (recording,
                        valueTreeHelpers::getOrAppendChildWithType (tree, RecordingIds::RECORDING, undoManager),
                        undoManager);
    // Only the lists' nodes are replaced; their undo managers stay those given at construction.
    participantList.tree = valueTreeHelpers::getOrAppendChildWithType (tree, RinIds::PARTICIPANT_LIST, undoManager);
    equipmentList.tree = valueTreeHelpers::getOrAppendChildWithType (tree, RinIds::EQUIPMENT_LIST, undoManager);
}
} // namespace brvn
