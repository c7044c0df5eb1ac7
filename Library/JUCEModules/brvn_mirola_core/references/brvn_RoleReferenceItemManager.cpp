namespace brvn
{
RoleReferenceItemManager::RoleReferenceItemManager (ValueTreeObjectArray<Participant>& participantList)
    : publisherItems (juce::ValueTree (RoleReferenceIds::PUBLISHER_REF_ITEM_LIST), nullptr),
      studioItems (juce::ValueTree (RoleReferenceIds::STUDIO_REF_ITEM_LIST), nullptr), participants (participantList)
{
    participants.tree.addListener (this);

    for (const auto& participant : participants.getObjects())
        participantWasAdded (participant);
}

RoleReferenceItemManager::~RoleReferenceItemManager() { participants.tree.removeListener (this); }

int RoleReferenceItemManager::getNextItemID()
{
    // Message thread only, like every tree notification that creates items.
    static int nextItemId = 1;
    return nextItemId++;
}

ValueTreeObjectArray<RoleReferenceItem>* RoleReferenceItemManager::getItemsForRole (const ParticipantRole& role)
{
    const auto category = role.category.get();
    const auto detail = role.detail.get();

    if (category.isEmpty() || detail.isEmpty())
        return nullptr;

    const auto& organisationRoles = rin1p1::roles::getRolesForCategory ("Organization");
    const auto publisherRole =
        organisationRoles.size() >= 2 ? organisationRoles.getReference (1).userFacingValue : juce::String();

    if (detail == publisherRole)
        return &publisherItems;

    if (category == "Studio")
        return &studioItems;

    return nullptr;
}

void RoleReferenceItemManager::addItemIfMissing (const Participant& participant, const ParticipantRole& role)
{
    auto* list = getItemsForRole (role);

    if (list == nullptr || participant.name.get().isEmpty())
        return;

    const auto orderIndex = participant.order_index.get();
    const auto detail = role.detail.get();

    for (const auto& item : list->tree)
        if (item[RoleReferenceIds::order_index].toString() == orderIndex
            && item[RoleReferenceIds::role].toString() == detail)
            return;

    list->tree.appendChild (RoleReferenceItem (participant, detail, getNextItemID()).tree, list->undoManager);
}

void RoleReferenceItemManager::participantWasAdded (Participant participant)
{
    for (const auto& role : participant.roleList.getObjects())
        addItemIfMissing (participant, role);
}

void RoleReferenceItemManager::removeItems (ValueTreeObjectArray<RoleReferenceItem>& list,
                                            const juce::String& orderIndex,
                                            const juce::String* roleDetail)
{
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
    if (parent.hasType (RinIds::PARTICIPANT_LIST) && child.hasType (ParticipantIds::PARTICIPANT))
        participantWasAdded (Participant (child, nullptr));
    else if (parent.hasType (ParticipantIds::ROLE_LIST) && child.hasType (RoleIds::ROLE))
        addItemIfMissing (Participant (parent.getParent(), nullptr), ParticipantRole (child, nullptr));
}

void RoleReferenceItemManager::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int)
{
    if (parent.hasType (RinIds::PARTICIPANT_LIST) && child.hasType (ParticipantIds::PARTICIPANT))
    {
        // Every item with the removed participant's order_index goes, from the lists of its roles.
        const Participant removed (child, nullptr);
        const auto orderIndex = removed.order_index.get();

        for (const auto& role : removed.roleList.getObjects())
            if (auto* list = getItemsForRole (role))
                removeItems (*list, orderIndex, nullptr);
    }
    else if (parent.hasType (ParticipantIds::ROLE_LIST) && child.hasType (RoleIds::ROLE))
    {
        const Participant participant (parent.getParent(), nullptr);
        const ParticipantRole removedRole (child, nullptr);

        if (auto* list = getItemsForRole (removedRole))
        {
            const auto detail = removedRole.detail.get();
            removeItems (*list, participant.order_index.get(), &detail);
        }
    }
}

void RoleReferenceItemManager::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property)
{
    if (node.hasType (RoleIds::ROLE))
    {
        const Participant participant (node.getParent().getParent(), nullptr);
        const auto orderIndex = participant.order_index.get();
        const auto roleList = participant.roleList.tree;

        // Drop the participant's items whose role no longer occurs among its roles' details,
        // then make sure the role as it is now has its item.
        for (auto* list : { &publisherItems, &studioItems })
        {
            for (int i = list->tree.getNumChildren(); --i >= 0;)
            {
                const auto item = list->tree.getChild (i);

                if (item[RoleReferenceIds::order_index].toString() == orderIndex
                    && ! roleList.getChildWithProperty (RoleIds::detail, item[RoleReferenceIds::role]).isValid())
                    list->tree.removeChild (i, nullptr);
            }
        }

        addItemIfMissing (participant, ParticipantRole (node, nullptr));
    }
    else if (node.hasType (ParticipantIds::PARTICIPANT) && property == ParticipantIds::name)
    {
        const Participant participant (node, nullptr);
        const auto orderIndex = participant.order_index.get();
        const auto roles = participant.roleList.getObjects();

        for (const auto& role : roles)
            if (auto* list = getItemsForRole (role))
                for (auto item : list->getObjects())
                    if (item.order_index.get() == orderIndex)
                        item.name = participant.name.get();

        // A participant named only after its roles were set gets its items now.
        for (const auto& role : roles)
            addItemIfMissing (participant, role);
    }
    else if (node.hasType (ParticipantIds::PARTICIPANT) && property == ParticipantIds::order_index)
    {
        const Participant participant (node, nullptr);
        const auto roles = participant.roleList.getObjects();

        for (auto* list : { &publisherItems, &studioItems })
            for (auto item : list->getObjects())
                if (item.name.get() == participant.name.get())
                    for (const auto& role : roles)
                        if (item.role.get() == role.detail.get())
                        {
                            item.order_index = participant.order_index.get();
                            break;
                        }
    }
}
} // namespace brvn
