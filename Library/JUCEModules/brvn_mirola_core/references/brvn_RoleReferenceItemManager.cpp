/*
 * Derives two lists of choices, publishers and studios, from the roles of a participant list. The
 * constructor and rebuild fill them in one pass; afterwards the tree callbacks add, drop or edit
 * single items. Every addition ends in addItemIfMissing, which picks the list through getItemsFor
 * and refuses duplicates. Items hold no link to their participant: they are matched by order_index
 * and role detail, or by name and detail when the index itself changes.
 */
namespace brvn
{
namespace
{
// A participant without a role list gives an invalid tree, which loops as if it had no children.
juce::ValueTree rolesOf (const juce::ValueTree& participant)
{
    return participant.getChildWithName (ParticipantIds::ROLE_LIST);
}
} // namespace

RoleReferenceItemManager::RoleReferenceItemManager (ValueTreeObjectArray<Participant>& participantList)
    : publisherItems (juce::ValueTree (RoleReferenceIds::PUBLISHER_REF_ITEM_LIST), nullptr),
      studioItems (juce::ValueTree (RoleReferenceIds::STUDIO_REF_ITEM_LIST), nullptr), participants (participantList)
{
    // JUCE keeps listeners on the ValueTree object, not on the shared node, so the listener must
    // later be removed through this same object. Callbacks also arrive for everything below it,
    // such as roles and their properties.
    participants.tree.addListener (this);

    for (const auto& participant : participants.getObjects())
        participantWasAdded (participant);
}

// After stopFollowing there is nothing left to remove, and JUCE accepts that.
RoleReferenceItemManager::~RoleReferenceItemManager() { participants.tree.removeListener (this); }

void RoleReferenceItemManager::stopFollowing()
{
    if (! following)
        return;

    participants.tree.removeListener (this);
    following = false;
}

void RoleReferenceItemManager::rebuild()
{
    // Makes rebuild usable whether or not the caller stopped following first.
    stopFollowing();

    for (auto* list : { &publisherItems, &studioItems })
        list->tree.removeAllChildren (nullptr);

    // Starts empty like the lists just cleared, so it can stand for their contents during this one
    // pass.
    MadeItems made;

    for (const auto& participant : participants.tree)
        addItemsOf (participant, &made);

    participants.tree.addListener (this);
    following = true;
}

int RoleReferenceItemManager::getNextItemID()
{
    // Message thread only, like every tree notification that creates items.
    static int nextItemId = 1;
    return nextItemId++;
}

ValueTreeObjectArray<RoleReferenceItem>* RoleReferenceItemManager::getItemsForRole (const ParticipantRole& role)
{
    return getItemsFor (role.tree);
}

ValueTreeObjectArray<RoleReferenceItem>* RoleReferenceItemManager::getItemsFor (const juce::ValueTree& role)
{
    // Read from the node itself: this runs for every participant a document brings, and a
    // typed view of each role and participant would cost more than the whole answer.
    const auto& category = role[RoleIds::category];
    const auto& detail = role[RoleIds::detail];

    // Both texts are needed even for a publisher, which is otherwise told by its detail alone.
    if (category.toString().isEmpty() || detail.toString().isEmpty())
        return nullptr;

    // Looked up once, at the first call that gets here: the second entry of the "Organization"
    // category. With fewer than two entries this is "", which matches nothing because an empty
    // detail has already returned.
    static const auto publisherRole = []
    {
        const auto& organisationRoles = rin1p1::roles::getRolesForCategory ("Organization");
        return organisationRoles.size() >= 2 ? organisationRoles.getReference (1).userFacingValue : juce::String();
    }();

    // Tested before the category, so a role of "Studio" with the publishing detail goes to the
    // publishers and not to the studios.
    if (detail.toString() == publisherRole)
        return &publisherItems;

    if (category.toString() == "Studio")
        return &studioItems;

    return nullptr;
}

void RoleReferenceItemManager::addItemIfMissing (const juce::ValueTree& participant,
                                                 const juce::ValueTree& role,
                                                 MadeItems* made)
{
    auto* list = getItemsFor (role);

    // A participant without a name is passed over for now; the name change callback tries its
    // roles again.
    if (list == nullptr || participant[ParticipantIds::name].toString().isEmpty())
        return;

    // Indexes are compared as text, so "3" and "03" are different participants.
    const auto orderIndex = participant[ParticipantIds::order_index].toString();
    const auto detail = role[RoleIds::detail].toString();

    if (made != nullptr)
    {
        // A key looks like "s\n2\nRecording Studio". The line breaks keep index "1" with detail
        // "2x" apart from index "12" with detail "x".
        if (! made->insert ((list == &studioItems ? "s\n" : "p\n") + orderIndex + "\n" + detail).second)
            return;
    }
    else
    {
        // Outside a rebuild there is no set of keys, so the list itself is searched for the same
        // index and detail.
        for (const auto& item : list->tree)
            if (item[RoleReferenceIds::order_index].toString() == orderIndex
                && item[RoleReferenceIds::role].toString() == detail)
                return;
    }

    // The item copies the name and index as they are now, which is why later changes must be
    // carried over by the callbacks. A number is drawn only here, after duplicates are ruled out.
    list->tree.appendChild (RoleReferenceItem (Participant (participant, nullptr), detail, getNextItemID()).tree,
                            list->undoManager);
}

void RoleReferenceItemManager::participantWasAdded (Participant participant) { addItemsOf (participant.tree); }

void RoleReferenceItemManager::addItemsOf (const juce::ValueTree& participant, MadeItems* made)
{
    for (const auto& role : rolesOf (participant))
        if (role.hasType (RoleIds::ROLE))
            addItemIfMissing (participant, role, made);
}

// Removes the items with this index from one list; a null roleDetail means whatever their role.
void RoleReferenceItemManager::removeItems (ValueTreeObjectArray<RoleReferenceItem>& list,
                                            const juce::String& orderIndex,
                                            const juce::String* roleDetail)
{
    // Runs backwards so that a removal does not shift the children still to be visited.
    for (int i = list.tree.getNumChildren(); --i >= 0;)
    {
        const auto item = list.tree.getChild (i);

        if (item[RoleReferenceIds::order_index].toString() == orderIndex
            && (roleDetail == nullptr || item[RoleReferenceIds::role].toString() == *roleDetail))
            list.tree.removeChild (i, nullptr);
    }
}

void RoleReferenceItemManager::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    // A participant that arrives with its roles already inside is announced once, so all its roles
    // are gone through; a role added later comes by itself and its participant is two levels up.
    if (parent.hasType (RinIds::PARTICIPANT_LIST) && child.hasType (ParticipantIds::PARTICIPANT))
        addItemsOf (child);
    else if (parent.hasType (ParticipantIds::ROLE_LIST) && child.hasType (RoleIds::ROLE))
        addItemIfMissing (parent.getParent(), child);
}

void RoleReferenceItemManager::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int)
{
    if (parent.hasType (RinIds::PARTICIPANT_LIST) && child.hasType (ParticipantIds::PARTICIPANT))
    {
        // Every item with the removed participant's order_index goes, from the lists of its roles.
        const auto orderIndex = child[ParticipantIds::order_index].toString();

        // The removed node is detached but still carries its roles, and these tell which lists to
        // search.
        for (const auto& role : rolesOf (child))
            if (auto* list = role.hasType (RoleIds::ROLE) ? getItemsFor (role) : nullptr)
                removeItems (*list, orderIndex, nullptr);
    }
    else if (parent.hasType (ParticipantIds::ROLE_LIST) && child.hasType (RoleIds::ROLE))
    {
        // The role has already left its parent, so the participant is reached through parent, not
        // through child.
        if (auto* list = getItemsFor (child))
        {
            const auto detail = child[RoleIds::detail].toString();
            removeItems (*list, parent.getParent()[ParticipantIds::order_index].toString(), &detail);
        }
    }
}

void RoleReferenceItemManager::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property)
{
    if (node.hasType (RoleIds::ROLE))
    {
        // Role, then role list, then participant.
        const auto participant = node.getParent().getParent();
        const auto orderIndex = participant[ParticipantIds::order_index].toString();
        const auto roleList = rolesOf (participant);

        // Drop the participant's items whose role no longer occurs among its roles' details,
        // then make sure the role as it is now has its item.
        for (auto* list : { &publisherItems, &studioItems })
        {
            // When a detail changes from "Recording Studio" to "Mix Room", the item with the old
            // text finds no matching role and goes; the call after the loops appends a new one at
            // the end, with a new number.
            for (int i = list->tree.getNumChildren(); --i >= 0;)
            {
                const auto item = list->tree.getChild (i);

                if (item[RoleReferenceIds::order_index].toString() == orderIndex
                    && ! roleList.getChildWithProperty (RoleIds::detail, item[RoleReferenceIds::role]).isValid())
                    list->tree.removeChild (i, nullptr);
            }
        }

        addItemIfMissing (participant, node);
    }
    else if (node.hasType (ParticipantIds::PARTICIPANT) && property == ParticipantIds::name)
    {
        const auto orderIndex = node[ParticipantIds::order_index].toString();
        const auto name = node[ParticipantIds::name].toString();

        // Existing items are edited in place, so they keep their number and their position in the
        // list.
        for (const auto& role : rolesOf (node))
            if (auto* list = role.hasType (RoleIds::ROLE) ? getItemsFor (role) : nullptr)
                for (auto item : list->tree)
                    if (item[RoleReferenceIds::order_index].toString() == orderIndex)
                        item.setProperty (RoleReferenceIds::name, name, list->undoManager);

        // A participant named only after its roles were set gets its items now.
        addItemsOf (node);
    }
    else if (node.hasType (ParticipantIds::PARTICIPANT) && property == ParticipantIds::order_index)
    {
        // A renumbered list changes every participant's place: only those with items look.
        if (publisherItems.tree.getNumChildren() == 0 && studioItems.tree.getNumChildren() == 0)
            return;

        // The callback does not give the old index, and during a renumbering two participants may
        // hold the same one for a moment. The items are therefore found by name and role detail.
        const auto name = node[ParticipantIds::name].toString();
        const auto orderIndex = node[ParticipantIds::order_index].toString();
        const auto roles = rolesOf (node);

        for (auto* list : { &publisherItems, &studioItems })
            for (auto item : list->tree)
                if (item[RoleReferenceIds::name].toString() == name
                    && roles.getChildWithProperty (RoleIds::detail, item[RoleReferenceIds::role]).isValid())
                    item.setProperty (RoleReferenceIds::order_index, orderIndex, list->undoManager);
    }
}
} // namespace brvn
