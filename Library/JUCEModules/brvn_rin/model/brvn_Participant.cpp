/*
 * Gives typed access to one value tree node describing a credited party. Constructors build a
 * default node or take an existing one, then the fields and both lists are bound to it. The data
 * lives in the node, so copying a record shares it, whereas copyFrom duplicates the contents into
 * a separate node. Questions about roles are answered from the role list at the time of the call;
 * a stated kind is stored on the node and checked against those roles before it counts.
 */
namespace brvn
{
// The lists start on invalid nodes because their real nodes are children of the tree; binding in
// the body points them there once the tree and undo manager are set.
Participant::Participant (juce::UndoManager* um, bool withDefaultListEntries)
    : tree (createDefault (withDefaultListEntries)), undoManager (um), roleList (juce::ValueTree(), um),
      publisherRefList (juce::ValueTree(), um)
{
    bindPropertyValues();
}

Participant::Participant (juce::ValueTree node, juce::UndoManager* um)
    : tree (std::move (node)), undoManager (um), roleList (juce::ValueTree(), um),
      publisherRefList (juce::ValueTree(), um)
{
    bindPropertyValues();
}

// Copies the handle, not the data: a ValueTree is a reference to a shared node, so an edit through
// the new record also changes what the other one reads. Use copyFrom for independent contents.
Participant::Participant (const Participant& other)
    : tree (other.tree), undoManager (other.undoManager), roleList (juce::ValueTree(), other.undoManager),
      publisherRefList (juce::ValueTree(), other.undoManager)
{
    bindPropertyValues();
}

Participant::Participant (Participant&& other) noexcept
    : tree (std::move (other.tree)), undoManager (other.undoManager), roleList (juce::ValueTree(), other.undoManager),
      publisherRefList (juce::ValueTree(), other.undoManager)
{
    recordView::finishMove (*this, other);
}

Participant& Participant::operator= (const Participant& other) { return recordView::assign (*this, other); }

juce::ValueTree Participant::createDefault (bool withDefaultListEntries)
{
    namespace ids = ParticipantIds;
    juce::ValueTree node (ids::PARTICIPANT);
    const juce::String none;

    // Stored explicitly so that a new record reads -1, while a node without the property reads the
    // fallback 0 from bindPropertyValues.
    node.setProperty (ids::id, -1, nullptr);

    for (const auto* property : { &ids::order_index,
                                  &ids::name,
                                  &ids::legal_name,
                                  &ids::other_aliases,
                                  &ids::ipn,
                                  &ids::isni,
                                  &ids::address1,
                                  &ids::address2,
                                  &ids::city,
                                  &ids::state,
                                  &ids::post_code,
                                  &ids::country,
                                  &ids::rights_organization,
                                  &ids::participation_date,
                                  &ids::country_of_performance,
                                  &ids::email,
                                  &ids::phone,
                                  &ids::ipi_cae,
                                  &ids::manager,
                                  &ids::attorney,
                                  &ids::notes,
                                  &ids::birth_date,
                                  &ids::apple_artist_id,
                                  &ids::ssn })
        node.setProperty (*property, none, nullptr);

#if BRVN_CORVINA_BUILD
    // The plug-in leaves both flags unanswered until the user sets them.
    node.setProperty (ids::is_credited, none, nullptr);
    node.setProperty (ids::is_featured, none, nullptr);
#else
    // These starting answers exist only on nodes built here. A node that arrives without the
    // properties reads both as empty text, not as "Yes" and "No", because that is the fallback
    // used when binding.
    node.setProperty (ids::is_credited, "Yes", nullptr);
    node.setProperty (ids::is_featured, "No", nullptr);
#endif

    node.setProperty (ids::linked_to_cloud_profile, false, nullptr);
    node.setProperty (ids::cloud_profile_type, none, nullptr);
    node.setProperty (ids::is_union_member, false, nullptr);
    node.setProperty (ids::hashid, none, nullptr);
    node.setProperty (ids::reference_id, none, nullptr);

    if (withDefaultListEntries)
    {
        node.appendChild (ValueTreeObjectArray<ParticipantRole>::createWithDefaultObject (ids::ROLE_LIST), nullptr);
        node.appendChild (
            ValueTreeObjectArray<ParticipantPublisherRef>::createWithDefaultObject (ids::PUBLISHER_REF_LIST), nullptr);
    }
    else
    {
        // Even without entries the list nodes are created, so binding finds them and has no need
        // to append them through the undo manager, which would leave an undoable step for a record
        // nobody has edited.
        node.appendChild (juce::ValueTree (ids::ROLE_LIST), nullptr);
        node.appendChild (juce::ValueTree (ids::PUBLISHER_REF_LIST), nullptr);
    }

    return node;
}

// Has to run again whenever the tree handle is replaced: each cached value keeps its own reference
// to a node and would otherwise go on reading and writing the previous one. The tree and undo
// manager must be set first.
void Participant::bindPropertyValues()
{
    namespace ids = ParticipantIds;
    const juce::String none;

    // The last argument is what a read gives when the node lacks the property. It is not written
    // to the node, so binding alone leaves the properties as they were.
    id.referTo (tree, ids::id, undoManager, 0);
    order_index.referTo (tree, ids::order_index, undoManager, none);
    name.referTo (tree, ids::name, undoManager, none);
    legal_name.referTo (tree, ids::legal_name, undoManager, none);
    other_aliases.referTo (tree, ids::other_aliases, undoManager, none);
    ipn.referTo (tree, ids::ipn, undoManager, none);
    isni.referTo (tree, ids::isni, undoManager, none);
    address1.referTo (tree, ids::address1, undoManager, none);
    address2.referTo (tree, ids::address2, undoManager, none);
    city.referTo (tree, ids::city, undoManager, none);
    state.referTo (tree, ids::state, undoManager, none);
    post_code.referTo (tree, ids::post_code, undoManager, none);
    country.referTo (tree, ids::country, undoManager, none);
    rights_organization.referTo (tree, ids::rights_organization, undoManager, none);
    participation_date.referTo (tree, ids::participation_date, undoManager, none);
    country_of_performance.referTo (tree, ids::country_of_performance, undoManager, none);
    email.referTo (tree, ids::email, undoManager, none);
    phone.referTo (tree, ids::phone, undoManager, none);
    ipi_cae.referTo (tree, ids::ipi_cae, undoManager, none);
    manager.referTo (tree, ids::manager, undoManager, none);
    attorney.referTo (tree, ids::attorney, undoManager, none);
    notes.referTo (tree, ids::notes, undoManager, none);
    birth_date.referTo (tree, ids::birth_date, undoManager, none);
    apple_artist_id.referTo (tree, ids::apple_artist_id, undoManager, none);
    ssn.referTo (tree, ids::ssn, undoManager, none);
    is_credited.referTo (tree, ids::is_credited, undoManager, none);
    is_featured.referTo (tree, ids::is_featured, undoManager, none);
    linked_to_cloud_profile.referTo (tree, ids::linked_to_cloud_profile, undoManager, false);
    cloud_profile_type.referTo (tree, ids::cloud_profile_type, undoManager, none);
    is_union_member.referTo (tree, ids::is_union_member, undoManager, false);
    hashid.referTo (tree, ids::hashid, undoManager, none);
    reference_id.referTo (tree, ids::reference_id, undoManager, none);

    // The lists keep the undo manager they were constructed with; only their nodes change.
    roleList.tree = valueTreeHelpers::getOrAppendChildWithType (tree, ids::ROLE_LIST, undoManager);
    publisherRefList.tree = valueTreeHelpers::getOrAppendChildWithType (tree, ids::PUBLISHER_REF_LIST, undoManager);
}

//==============================================================================
void Participant::setName (const juce::String& text) { name = text; }
// These setters assign to cached values, so the text goes into the node through the bound undo
// manager, and other records viewing that node pick it up.
void Participant::setIsni (const juce::String& text) { isni = text; }
void Participant::setAddress (const juce::String& text) { address1 = text; }
void Participant::setSecondAddress (const juce::String& text) { address2 = text; }
void Participant::setCity (const juce::String& text) { city = text; }
void Participant::setState (const juce::String& text) { state = text; }
void Participant::setPostCode (const juce::String& text) { post_code = text; }
void Participant::setCountry (const juce::String& text) { country = text; }
void Participant::setEmail (const juce::String& text) { email = text; }

namespace
{
// Looks at the list's direct children and compares the whole text, case included: "studio" or
// "Studio A" does not match "Studio". An empty or invalid list gives false.
bool hasRoleWith (const juce::ValueTree& roleListNode, const juce::Identifier& property, const juce::String& text)
{
    return roleListNode.getChildWithProperty (property, text).isValid();
}
} // namespace

bool Participant::isStudio() const { return hasRoleWith (roleList.tree, RoleIds::category, "Studio"); }

bool Participant::isOrganization() const
{
    return hasRoleWith (roleList.tree, RoleIds::category, "Organization")
           || hasRoleWith (roleList.tree, RoleIds::category, "Studio");
}

// The stated answer is stored beside the role categories that held when it was made, and counts
// only while the categories computed now give the same text. A mismatch hides the answer without
// deleting it, so undoing the role change brings it back.
std::optional<bool> Participant::getStatedKind() const
{
    // The pointer tells a missing property from an empty one: without it nothing was stated,
    // whereas a stored text other than "Yes" counts as a person.
    if (const auto* stated = tree.getPropertyPointer (ParticipantIds::party_is_organization))
        if (tree[ParticipantIds::party_role_categories].toString()
            == rin1p1::helpers::getRoleCategories (roleList.tree))
            return stated->toString() == "Yes";

    return std::nullopt;
}

void Participant::setStatedKind (bool isOrganization)
{
    // Both properties belong together: the answer without fresh categories would be compared with
    // an older set of roles and could be ignored. A listener called on this first write still sees
    // the previous categories.
    tree.setProperty (ParticipantIds::party_is_organization, isOrganization ? "Yes" : "No", undoManager);
    tree.setProperty (
        ParticipantIds::party_role_categories, rin1p1::helpers::getRoleCategories (roleList.tree), undoManager);
}

bool Participant::isSongwriter() const
{
    // Compares the role's detail, not its category, so the category a songwriter's role is filed
    // under makes no difference.
    return hasRoleWith (roleList.tree, RoleIds::detail, "Songwriter")
           || hasRoleWith (roleList.tree, RoleIds::detail, "Composer")
           || hasRoleWith (roleList.tree, RoleIds::detail, "Lyricist");
}

bool Participant::isPublisher() const
{
    juce::StringArray publisherDetails;

    // The accepted details come from the catalogue's user-facing values, so a role must hold
    // exactly such a text, case included, to match.
    for (const auto& entry : rin1p1::roles::getRolesForGroup ("Publisher"))
        publisherDetails.add (entry.userFacingValue);

    for (const auto& role : roleList.getObjects())
        if (publisherDetails.contains (role.detail.get()))
            return true;

    return false;
}

bool Participant::isPerformer (bool unused) const
{
    juce::ignoreUnused (unused);
    const auto performerCategories = rin1p1::roles::getCategoriesForMetaCategory ("Performer");

    // One matching role is enough, whatever the others are; a participant without roles is no
    // performer.
    for (const auto& role : roleList.getObjects())
        if (performerCategories.contains (role.category.get()))
            return true;

    return false;
}

// Not transitive, so unfit for grouping by itself: with equal names, a record with ISNI 1 matches
// one with no ISNI, which matches one with ISNI 2, yet the first and last conflict.
bool Participant::refersToSamePersonAs (const Participant& other) const
{
    if (name.get() != other.name.get())
        return false;

    // An empty value is unknown rather than different, so only two filled, unequal values
    // conflict.
    const auto conflicts = [] (const juce::String& a, const juce::String& b)
    { return a.isNotEmpty() && b.isNotEmpty() && a != b; };

    return ! (conflicts (legal_name, other.legal_name) || conflicts (isni, other.isni) || conflicts (ipn, other.ipn));
}

juce::String Participant::getSingleLineAddress() const
{
    auto line = address1.get();

    if (address2.get().isNotEmpty())
        line << " - " << address2.get();

    if (city.get().isNotEmpty())
        line << ", " << city.get();

    if (state.get().isNotEmpty())
        line << ", " << state.get();

    // Joined by a blank instead of a comma, so that it reads on from the state: "1 Main St",
    // "Austin", "TX" and "78701" give "1 Main St, Austin, TX 78701".
    if (post_code.get().isNotEmpty())
        line << " " << post_code.get();

    return line;
}

void Participant::copyFrom (const Participant& other, bool addDefaultEntriesToEmptyLists)
{
    // Copying a node onto itself would empty its lists before reading them.
    if (other.tree == tree)
        return;

    // Also removes properties the other node lacks, so a kind stated here earlier does not survive
    // unless the other has one. The id is copied too, leaving both nodes with the same one.
    if (tree.isValid())
        tree.copyPropertiesFrom (other.tree, nullptr);

    // Refills the existing list node instead of replacing it, so records and lists already bound
    // to that node stay attached. The target is passed by value, but the handle still refers to
    // the same node.
    const auto copyList = [] (juce::ValueTree target, const juce::ValueTree& source)
    {
        if (! target.isValid())
            return;

        target.copyPropertiesFrom (source, nullptr);
        target.removeAllChildren (nullptr);

        // A node has one parent at most; appending the child itself would take it out of the
        // other's list during the loop.
        for (const auto& child : source)
            target.appendChild (child.createCopy(), nullptr);
    };

    copyList (publisherRefList.tree, other.publisherRefList.tree);
    copyList (roleList.tree, other.roleList.tree);

    if (addDefaultEntriesToEmptyLists)
    {
        // Uses the list's own undo manager, which can differ from the record's after an
        // assignment.
        if (publisherRefList.tree.isValid() && publisherRefList.tree.getNumChildren() == 0)
            publisherRefList.tree.appendChild (ParticipantPublisherRef::createDefault(), publisherRefList.undoManager);

        if (roleList.tree.isValid() && roleList.tree.getNumChildren() == 0)
            roleList.tree.appendChild (ParticipantRole::createDefault(), roleList.undoManager);
    }
}

// The index is text, and comparing it as such would put "10" before "9"; as integers, 9 comes
// first. Equal numbers compare as 0, so their order is left to the sort.
int Participant::OrderIndexComparator::compareElements (const Participant& first, const Participant& second)
{
    const auto a = valueTreeHelpers::leadingInteger (first.order_index);
    const auto b = valueTreeHelpers::leadingInteger (second.order_index);
    return a < b ? -1 : (a > b ? 1 : 0);
}
} // namespace brvn
