/*
 * Keeps one document tree alive for the widgets bound to it and notices the first real edit.
 * Showing another document copies its properties into the existing nodes and moves its participant
 * and equipment nodes over, with the tree listener paused so that none of it counts as an edit. A
 * long list can be exchanged in slices beforehand: ListsTakenOut empties the lists and brings the
 * next nodes in, and then setRin completes the exchange or putBackTakenOutLists undoes it. Both
 * ways end in endTakingOut, which resets the shared bookkeeping before the listeners hear the
 * outcome.
 */
#include "EditorRin.h"

namespace
{
/** The default node of a record type, for telling a filled node from a new, empty one. */
juce::ValueTree defaultNodeFor (const juce::Identifier& type)
{
    if (type == brvn::ParticipantIds::PARTICIPANT)
        return brvn::Participant::createDefault (false);
    if (type == brvn::EquipmentIds::EQUIPMENT)
        return brvn::Equipment::createDefault();
    if (type == brvn::RoleIds::ROLE)
        return brvn::ParticipantRole::createDefault();
    if (type == brvn::PublisherRefIds::PUBLISHER_REF)
        return brvn::ParticipantPublisherRef::createDefault();
    if (type == brvn::StudioRefIds::STUDIO_REF)
        return brvn::ParticipantStudioRef::createDefault();
    // For other node types the result is an invalid tree, and carriesData then counts any
    // non-empty value as data.
    return {};
}

/** Whether the node or a node below it holds a value that a new record does not: a
    participant taken from a look-up, a saved profile or an import, rather than an empty row.
    The order index is the list's own numbering, not data. */
bool carriesData (const juce::ValueTree& node)
{
    const auto defaults = defaultNodeFor (node.getType());

    for (int i = 0; i < node.getNumProperties(); ++i)
    {
        const auto name = node.getPropertyName (i);

        if (name == brvn::ParticipantIds::order_index)
            continue;

        const auto& value = node[name];

        // A property the default node has counts when its value differs, even if it is now empty;
        // one the default lacks counts only when it is not empty.
        if (defaults.isValid() && defaults.hasProperty (name) ? value != defaults[name] : value.toString().isNotEmpty())
            return true;
    }

    // A participant whose own fields are all default still carries data if, for example, one of
    // its roles is filled in.
    for (const auto& child : node)
        if (carriesData (child))
            return true;

    return false;
}

juce::String lettersAndDigits (const juce::String& code)
{
    return code.retainCharacters ("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
}
} // namespace

EditorRin::EditorRin (juce::UndoManager* um) : rin (nullptr), editorRinTree (EditorRinIds::EDITOR_RIN), undoManager (um)
{
    // The tree is filled without an undo manager, and the listener is added last, so the setup can
    // neither be undone nor be taken for an edit.
    editorRinTree.setProperty (EditorRinIds::has_been_modified, false, nullptr);
    editorRinTree.setProperty (EditorRinIds::participant_role_filter, juce::String(), nullptr);
    editorRinTree.setProperty (EditorRinIds::participant_search_term, juce::String(), nullptr);
    editorRinTree.appendChild (brvn::Rin::createDefault(), nullptr);

    bindPropertyValues();
    editorRinTree.addListener (this);
}

EditorRin::~EditorRin()
{
    // Ending the pause may add this object to the tree's listeners again, so it has to happen
    // before the listener is removed.
    takingOutPause.reset();
    editorRinTree.removeListener (this);
}

void EditorRin::bindPropertyValues()
{
    hasBeenModified.referTo (editorRinTree, EditorRinIds::has_been_modified, undoManager, false);
    participantRoleFilter.referTo (editorRinTree, EditorRinIds::participant_role_filter, undoManager, {});
    participantSearchTerm.referTo (editorRinTree, EditorRinIds::participant_search_term, undoManager, {});

    auto node = editorRinTree.getChildWithName (brvn::RinIds::RIN);

    if (! node.isValid())
    {
        node = brvn::Rin::createDefault();
        editorRinTree.appendChild (node, undoManager);
    }

    // Wraps the node that is in the tree now and takes its codes as the starting point for later
    // comparisons.
    rin = brvn::Rin (node, undoManager);
    rememberCodes();
}

EditorRin::DetachedLists EditorRin::DetachedLists::takeFrom (brvn::Rin& document)
{
    // Taken from the end: removing the first child moves all the others, each time.
    auto take = [] (juce::ValueTree list, juce::UndoManager* undo)
    {
        std::vector<juce::ValueTree> children;
        children.reserve ((size_t) list.getNumChildren());

        for (int i = list.getNumChildren(); --i >= 0;)
        {
            children.push_back (list.getChild (i));
            list.removeChild (i, undo);
        }

        // The nodes were gathered as C, B, A; reversing gives A, B, C, the order of the list.
        std::reverse (children.begin(), children.end());
        return children;
    };

    DetachedLists lists;
    lists.participants = take (document.participantList.tree, document.participantList.undoManager);
    lists.equipment = take (document.equipmentList.tree, document.equipmentList.undoManager);
    return lists;
}

void EditorRin::setRin (brvn::Rin newDocument) { setRin (newDocument, {}); }

void EditorRin::setRin (brvn::Rin newDocument, DetachedLists lists)
{
    const ScopedPause pause (*this);

    // Copying the shown document onto itself would take its lists out of their own tree. Nodes
    // already taken out go back instead, and the modified flag keeps its value.
    if (newDocument.tree == rin.tree)
    {
        putBackTakenOutLists();
        return;
    }

    // Only properties are replaced, so the target nodes stay the same objects and whatever is
    // bound to them stays bound. A source node that does not exist empties its target.
    auto copyProperties = [] (const juce::ValueTree& source, juce::ValueTree target)
    {
        if (source.isValid())
            target.copyPropertiesFrom (source, nullptr);
        else
            target.removeAllProperties (nullptr);
    };

    copyProperties (newDocument.recording.albumRef.album.tree, rin.recording.albumRef.album.tree);
    copyProperties (newDocument.recording.albumRef.tree, rin.recording.albumRef.tree);
    copyProperties (newDocument.recording.tree, rin.recording.tree);
    rin.recording.unionSessions = newDocument.recording.unionSessions;

    // Empty lists mean either that nothing was taken out beforehand or that the document has no
    // such nodes; in the second case takeFrom comes back empty again.
    if (lists.isEmpty())
        lists = DetachedLists::takeFrom (newDocument);

    auto replaceChildren =
        [] (juce::ValueTree& to, const std::vector<juce::ValueTree>& children, juce::UndoManager* undo)
    {
        // The nodes brought in ahead (ListsTakenOut) are in place already.
        int inPlace = 0;

        // The comparison is by node identity, not by content. With P1 and P2 already brought in
        // out of five, inPlace becomes 2, nothing is removed and P3 to P5 are appended. Shown
        // nodes that were not yet taken out do not match, so they are removed.
        while (inPlace < juce::jmin (to.getNumChildren(), (int) children.size())
               && to.getChild (inPlace) == children[(size_t) inPlace])
            ++inPlace;

        for (int i = to.getNumChildren(); --i >= inPlace;)
            to.removeChild (i, undo);

        for (auto i = (size_t) inPlace; i < children.size(); ++i)
            to.appendChild (children[i], undo);
    };

    {
        // The listeners were told when the taking out began.
        if (takingOut == nullptr)
            listsListeners.call ([] (ListsListener& listener) { listener.listsAboutToBeReplaced(); });

        replacingLists = true;
        replaceChildren (rin.participantList.tree, lists.participants, rin.participantList.undoManager);
        replaceChildren (rin.equipmentList.tree, lists.equipment, rin.equipmentList.undoManager);
        // Clears replacingLists even when no taking out was under way, so listeners told
        // listsReplaced() below find isReplacingLists() false. The pause held by this method keeps
        // edits unfollowed until it returns.
        endTakingOut();
    }

    listsListeners.call ([] (ListsListener& listener) { listener.listsReplaced(); });

    // The filter's value has not changed, so no message would go out by itself, yet the nodes it
    // applies to are new.
    if (participantRoleFilter.get().isNotEmpty())
        editorRinTree.sendPropertyChangeMessage (EditorRinIds::participant_role_filter);

    if (participantSearchTerm.get().isNotEmpty())
        editorRinTree.sendPropertyChangeMessage (EditorRinIds::participant_search_term);

    hasBeenModified = false;
    rememberCodes();
}

EditorRin::ScopedPause::ScopedPause (EditorRin& owner) : editorRin (owner)
{
    // Only the outermost pause removes the listener and only the last to end adds it back, so
    // nested pauses cannot switch it on early.
    if (editorRin.pauses++ == 0)
        editorRin.editorRinTree.removeListener (&editorRin);
}

EditorRin::ScopedPause::~ScopedPause()
{
    // Codes written during the pause become the basis for the next comparison, before changes are
    // followed again.
    editorRin.rememberCodes();

    if (--editorRin.pauses == 0)
        editorRin.editorRinTree.addListener (&editorRin);
}

EditorRin::ListsTakenOut::ListsTakenOut (EditorRin& owner) : editorRin (owner)
{
    // One at a time: the one before gives the shown document back whole.
    editorRin.putBackTakenOutLists();

    editorRin.takingOut = this;
    editorRin.takingOutPause = std::make_unique<ScopedPause> (editorRin);
    // Listeners are told while the lists are still whole and before isReplacingLists() turns true.
    editorRin.listsListeners.call ([] (ListsListener& listener) { listener.listsAboutToBeReplaced(); });
    editorRin.replacingLists = true;
}

EditorRin::ListsTakenOut::~ListsTakenOut()
{
    // After a setRin, or once a newer object has taken over, takingOut no longer points here and
    // there is nothing to undo.
    if (editorRin.takingOut == this)
        editorRin.putBackTakenOutLists();
}

bool EditorRin::ListsTakenOut::takeOutFor (double milliseconds)
{
    // Once bringing in has begun, the lists hold the next document's nodes, which must not be
    // taken for shown ones.
    if (editorRin.takingOut != this || editorRin.bringingIn)
        return true;

    const auto start = juce::Time::getMillisecondCounterHiRes();
    int count = 0;

    // From the end, where taking a child out moves none of the others. Each node's removal
    // tells the listeners of it and of every node below it.
    auto takeFrom = [&] (juce::ValueTree& list, juce::UndoManager* undo, std::vector<juce::ValueTree>& taken)
    {
        for (int i = list.getNumChildren(); --i >= 0;)
        {
            // The clock is read only at every 32nd node. As count starts at 0, a call moves at
            // least 31 nodes, if that many are left, even with a limit of 0, so repeated calls do
            // finish.
            if ((++count % 32) == 0 && juce::Time::getMillisecondCounterHiRes() - start > milliseconds)
                return false;

            taken.push_back (list.getChild (i));
            list.removeChild (i, undo);
        }

        return true;
    };

    auto& document = editorRin.rin;
    // Equipment is started only once the participants are all out; on later calls the emptied list
    // returns true at once.
    return takeFrom (document.participantList.tree, document.participantList.undoManager, editorRin.takenParticipants)
           && takeFrom (document.equipmentList.tree, document.equipmentList.undoManager, editorRin.takenEquipment);
}

// Callers must pass the same lists on each call, because the counts kept in EditorRin are
// positions in them.
bool EditorRin::ListsTakenOut::bringInFor (const DetachedLists& lists, double milliseconds)
{
    if (editorRin.takingOut != this)
        return true;

    const auto start = juce::Time::getMillisecondCounterHiRes();

    if (! editorRin.bringingIn)
    {
        // Taking out the rest uses the same time span, so bringing in gets only what is left of it
        // after its first 31 nodes.
        if (! takeOutFor (milliseconds))
            return false;

        editorRin.bringingIn = true;
    }

    int count = 0;

    auto bringIn = [&] (juce::ValueTree& list,
                        juce::UndoManager* undo,
                        const std::vector<juce::ValueTree>& nodes,
                        size_t& broughtIn)
    {
        // The position outlasts the call: a slice that stops after 40 nodes resumes at index 40,
        // and the node at which time ran out is not skipped.
        for (; broughtIn < nodes.size(); ++broughtIn)
        {
            if ((++count % 32) == 0 && juce::Time::getMillisecondCounterHiRes() - start > milliseconds)
                return false;

            list.appendChild (nodes[broughtIn], undo);
        }

        return true;
    };

    auto& document = editorRin.rin;
    return bringIn (document.participantList.tree,
                    document.participantList.undoManager,
                    lists.participants,
                    editorRin.participantsBroughtIn)
           && bringIn (document.equipmentList.tree,
                       document.equipmentList.undoManager,
                       lists.equipment,
                       editorRin.equipmentBroughtIn);
}

void EditorRin::putBackTakenOutLists()
{
    if (takingOut == nullptr)
        return;

    // Nodes brought in come in only once every shown one is out: they are all the lists hold.
    auto putBack =
        [] (juce::ValueTree& list, std::vector<juce::ValueTree>& nodes, size_t& broughtIn, juce::UndoManager* undo)
    {
        for (; broughtIn > 0; --broughtIn)
            list.removeChild (list.getNumChildren() - 1, undo);

        // Taken nodes are stored last first. With P1 and P2 still in the list and P5, P4, P3
        // taken, walking backwards appends P3, P4, P5 and restores the order.
        for (auto node = nodes.rbegin(); node != nodes.rend(); ++node)
            list.appendChild (*node, undo);

        nodes.clear();
    };

    putBack (rin.participantList.tree, takenParticipants, participantsBroughtIn, rin.participantList.undoManager);
    putBack (rin.equipmentList.tree, takenEquipment, equipmentBroughtIn, rin.equipmentList.undoManager);
    endTakingOut();
    listsListeners.call ([] (ListsListener& listener) { listener.listsKept(); });
}

void EditorRin::endTakingOut()
{
    takingOut = nullptr;
    takenParticipants.clear();
    takenEquipment.clear();
    participantsBroughtIn = equipmentBroughtIn = 0;
    bringingIn = false;
    replacingLists = false;
    // Comes last, since edits count again from here unless another pause is still held.
    takingOutPause.reset();
}

bool EditorRin::sameCodeIgnoringSeparators (const juce::String& a, const juce::String& b)
{
    // "AB-12" and "AB12" are the same code, but "ab12" is another, as the case of letters is kept.
    return lettersAndDigits (a) == lettersAndDigits (b);
}

void EditorRin::rememberCodes()
{
    shownIsrc = rin.recording.isrc.get();
    shownIswc = rin.recording.iswc.get();
}

bool EditorRin::isWithinDocument (const juce::ValueTree& node) const
{
    for (auto n = node; n.isValid(); n = n.getParent())
        if (n == rin.tree)
            return true;

    return false;
}

void EditorRin::markModified()
{
    if (! hasBeenModified.get())
        hasBeenModified = true;
}

void EditorRin::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Runs before the test of the modified flag, so the remembered code stays current even in a
    // document already marked.
    if (tree == rin.recording.tree && (property == brvn::RecordingIds::isrc || property == brvn::RecordingIds::iswc))
    {
        // The code fields add separators to stored codes when a file is shown: the same code
        // in another form is no edit.
        auto& shown = property == brvn::RecordingIds::isrc ? shownIsrc : shownIswc;
        const auto now = tree[property].toString();
        const auto same = sameCodeIgnoringSeparators (shown, now);
        shown = now;

        if (same)
            return;
    }

    // The view state sits on the parent of "RIN", outside the document, so setting the flag itself
    // does not come back here as an edit.
    if (hasBeenModified.get() || tree == rin.tree || ! isWithinDocument (tree))
        return;

    markModified();
}

void EditorRin::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    const auto isRecord =
        child.hasType (brvn::ParticipantIds::PARTICIPANT) || child.hasType (brvn::EquipmentIds::EQUIPMENT);

    // Added nodes of other types, such as a role, do not mark the document here; values set in
    // them later do.
    if (! hasBeenModified.get() && isRecord && isWithinDocument (parent) && carriesData (child))
        markModified();
}

void EditorRin::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int)
{
    // Tests the parent, because the removed child no longer has one to climb from.
    if (! hasBeenModified.get() && isWithinDocument (parent))
        markModified();
}

void EditorRin::valueTreeChildOrderChanged (juce::ValueTree& parent, int, int)
{
    if (! hasBeenModified.get() && isWithinDocument (parent))
        markModified();
}
