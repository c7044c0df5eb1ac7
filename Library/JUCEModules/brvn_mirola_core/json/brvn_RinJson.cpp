/*
 * Turns a credits document into the snake_case objects of the web service and builds documents
 * from the objects it returns. RIN::toJSON starts from the recording node's properties, edits them
 * in place and then adds the lists, calling professionalToJSON once for each role of each
 * participant. RIN::fromJSON fills scratch nodes first, copies them into the result and hands each
 * list element to participantFromJSON. Both directions drop the properties for which
 * isReaderBookkeeping holds. Setting an existing member keeps its place while removing and setting
 * it moves it to the end, so the order of steps also fixes the order of keys.
 */
namespace brvn
{
namespace
{
// The reference points into the object the var shares, so edits through it show in the var and it
// must not outlive it. The caller has to pass a var that holds an object; the assertion checks
// this in debug builds.
juce::DynamicObject& objectOf (const juce::var& value)
{
    auto* object = value.getDynamicObject();
    jassert (object != nullptr);
    return *object;
}

void removeAll (juce::DynamicObject& object, std::initializer_list<const char*> keys)
{
    for (auto* key : keys)
        object.removeProperty (key);
}

// A node's properties as the service takes them: none of those a RIN reader keeps for itself.
juce::var propertiesAsJSON (const juce::ValueTree& node)
{
    auto json = valueTreeHelpers::getPropertiesAsJSON (node);

    // The names come from the node, but the members are removed from the JSON alone, so the
    // document itself keeps them.
    if (auto* object = json.getDynamicObject())
        for (int i = node.getNumProperties(); --i >= 0;)
            if (const auto name = node.getPropertyName (i); isReaderBookkeeping (name))
                object->removeProperty (name);

    return json;
}

// The members of a JSON object as the node's properties, less any a RIN reader keeps for
// itself: the service may hand back what an earlier version sent it, which is no kind a file
// stated.
void setPropertiesFromJSON (juce::ValueTree& node, const juce::var& json)
{
    valueTreeHelpers::setPropertiesFromJSON (node, json);

    // Removing a property moves the later ones down, so the loop runs from the end; going
    // forwards, it would skip the neighbour of each one removed.
    for (int i = node.getNumProperties(); --i >= 0;)
        if (const auto name = node.getPropertyName (i); isReaderBookkeeping (name))
            node.removeProperty (name, nullptr);
}

// Relies on the catalogue's order: the second role of the category "Organization" has to be the
// publishing company. With fewer than two roles the text is empty.
juce::String publishingCompanyRole()
{
    const auto& organizationRoles = rin1p1::roles::getRolesForCategory ("Organization");
    return organizationRoles.size() >= 2 ? organizationRoles.getReference (1).userFacingValue : juce::String();
}

juce::var studioObject (const ParticipantStudioRef& studioRef)
{
    auto json = propertiesAsJSON (studioRef.tree);
    objectOf (json).removeProperty (StudioRefIds::id);
    return json;
}

// The album's partial release date completed to a full one, with flags saying what was missing.
void completeReleaseDate (juce::DynamicObject& album)
{
    // Empty tokens are kept, so "2019--" splits into three parts, "2019", "" and "", while a bare
    // "2019" is one part and stays as it is. Without a year nothing is completed.
    const auto date = album.getProperty (AlbumIds::release_date).toString();
    const auto parts = juce::StringArray::fromTokens (date, "-", "\"");

    if (parts.size() != 3 || parts[0].isEmpty())
        return;

    // A missing month outweighs a given day: "2019--17" becomes "2019-01-01" with no_month_day
    // true and no_day false.
    if (parts[1].isEmpty())
    {
        album.setProperty (AlbumIds::release_date, parts[0] + "-01-01");
        album.setProperty ("no_month_day", true);
        album.setProperty ("no_day", false);
    }
    else if (parts[2].isEmpty())
    {
        // "2019-05-" becomes "2019-05-01" with only no_day true. A full date reaches neither
        // branch and gets no flags.
        album.setProperty (AlbumIds::release_date, parts[0] + "-" + parts[1] + "-01");
        album.setProperty ("no_month_day", false);
        album.setProperty ("no_day", true);
    }
}

juce::var albumObject (const Rin& rin, bool stripPrivateFields, const juce::String& userId)
{
    const auto& albumRef = rin.recording.albumRef;
    auto json = propertiesAsJSON (albumRef.album.tree);
    auto& album = objectOf (json);

    // Works on the JSON copy, so the document keeps its partial date.
    completeReleaseDate (album);
    // Track and disc number belong to the recording's reference to the album, not to the album
    // node, so they have to be added by hand.
    album.setProperty (AlbumRefIds::track_number, albumRef.track_number.get());
    album.setProperty (AlbumRefIds::disc_number, albumRef.disc_number.get());

    if (stripPrivateFields)
        removeAll (album, { "id", "hashid", "user_id" });

    // Has to follow the stripping, which would otherwise remove the id just set. With an empty
    // userId a stripped album has no user_id at all.
    if (userId.isNotEmpty())
        album.setProperty (AlbumIds::user_id, userId);

    return json;
}

void setFlagFromJSON (juce::ValueTree& node, const juce::Identifier& key, const juce::var& json)
{
    // A flag the JSON does not mention keeps the value the node already has.
    if (json.hasProperty (key))
        node.setProperty (key, RIN::flagFromJSON (json[key]), nullptr);
}
} // namespace

//==============================================================================
juce::var RIN::toJSON (const Rin& rin, bool stripPrivateFields, bool rolesAsText, const juce::String& userId)
{
    const auto& recording = rin.recording;
    auto json = propertiesAsJSON (recording.tree);
    auto& root = objectOf (json);

    const auto isExplicit = root.getProperty (RecordingIds::is_explicit).toString();

    // Any text other than exactly "Yes" counts as not explicit, but an empty flag stays empty, so
    // "not answered" is not sent as an answer.
    if (isExplicit.isNotEmpty())
        root.setProperty (RecordingIds::is_explicit, isExplicit == "Yes" ? "Explicit" : "NotExplicit");

    if (stripPrivateFields)
        removeAll (root, { "private_notes", "id", "hashid", "user_id", "created_at", "primary_image" });

    // Set after the stripping, as in albumObject, so the caller's id replaces the stored one
    // instead of being removed with it.
    if (userId.isNotEmpty())
        root.setProperty (RecordingIds::user_id, userId);

    juce::var albums;
    albums.append (albumObject (rin, stripPrivateFields, userId));

    // Asks the document's album, not the completed JSON, whether a date is stored.
    if (recording.albumRef.album.release_date.get().isEmpty())
        root.setProperty (RecordingIds::release_date, recording.release_date.get());

    // The lists start as void vars, which the first append turns into arrays; a list that gets no
    // element is sent as null.
    juce::var equipment;

    for (const auto& item : rin.equipmentList.getObjects())
        equipment.append (item.name.get());

    root.setProperty ("albums", albums);
    root.setProperty ("equipment", equipment);

    const auto organizationCategories = rin1p1::roles::getCategoriesForMetaCategory ("Organization");
    juce::var professionals, organizations;

    for (const auto& participant : rin.participantList.getObjects())
    {
        const auto roles = participant.roleList.getObjects();

        // Without a role there is no object to write, so such a participant is missing from both
        // lists.
        if (roles.isEmpty())
            continue;

        // The kind the participant's file stated, else the first role decides for all of them.
        const bool isOrganization = participant.getStatedKind().value_or (
            organizationCategories.contains (roles.getReference (0).category.get()));

        // One object goes out per role: a participant with three roles appears three times in the
        // same list.
        for (int index = 0; index < roles.size(); ++index)
        {
            if (isOrganization)
            {
                // Organizations take the object form of the role whatever rolesAsText says. The
                // removal has to come afterwards, since professionalToJSON itself adds the flags
                // and the publishers.
                auto organization = professionalToJSON (participant, index, false);
                removeAll (objectOf (organization),
                           { "reference_id",
                             "notes",
                             "other_aliases",
                             "legal_name",
                             "phone",
                             "ipn",
                             "rights_organization",
                             "birth_date",
                             "participation_date",
                             "country_of_performance",
                             "manager",
                             "attorney",
                             "apple_artist_id",
                             "is_credited",
                             "is_featured",
                             "publishers",
                             "studios" });
                organizations.append (organization);
            }
            else
            {
                professionals.append (professionalToJSON (participant, index, rolesAsText));
            }
        }
    }

    root.setProperty ("professionals", professionals);
    root.setProperty ("organizations", organizations);

    // These go from every request, not only from those that strip the private fields.
    removeAll (root, { "notification_type", "recording_date", "is_indie", "has_union_sessions" });
    return json;
}

juce::var RIN::professionalToJSON (const Participant& participant, int roleIndex, bool rolesAsText)
{
    auto json = propertiesAsJSON (participant.tree);
    auto& object = objectOf (json);

    // is_credited is removed here, and is_featured below, so that setting them again places both
    // behind the node's other properties.
    removeAll (object,
               { "reference_id",
                 "linked_to_cloud_profile",
                 "cloud_profile_type",
                 "ssn",
                 "id",
                 "is_union_member",
                 "is_credited" });

    // The two flags default in opposite ways: only "No" makes a participant uncredited, and only
    // "Yes" makes one featured. With both empty, "1" and "0" are sent.
    object.setProperty (ParticipantIds::is_credited, participant.is_credited.get() == "No" ? "0" : "1");
    object.removeProperty (ParticipantIds::is_featured);
    object.setProperty (ParticipantIds::is_featured, participant.is_featured.get() == "Yes" ? "1" : "0");

    if (participant.hashid.get().isEmpty())
        object.removeProperty (ParticipantIds::hashid);

    juce::var publishers;
    const auto publisherRole = publishingCompanyRole();

    for (const auto& ref : participant.publisherRefList.getObjects())
    {
        // A reference without a name or an order index is left out; both are needed for an entry.
        if (ref.name.get().isEmpty() || ref.order_index.get().isEmpty())
            continue;

        auto publisher = propertiesAsJSON (ref.tree);
        removeAll (objectOf (publisher), { "id", "ref_id" });
        objectOf (publisher).setProperty (PublisherRefIds::role, publisherRole);
        publishers.append (publisher);
    }

    object.setProperty ("publishers", publishers);

    // An index outside the list gives an empty role: the text form then sends "" as role, and the
    // object form sends no role member.
    const auto roles = participant.roleList.getObjects();
    const auto role = juce::isPositiveAndBelow (roleIndex, roles.size())
                          ? roles.getReference (roleIndex)
                          : ParticipantRole (juce::String(), juce::String());

    if (rolesAsText)
    {
        object.setProperty ("role", role.detail.get());

        juce::var studios;

        // The studios come from all roles, not only the one at roleIndex, so each object of a
        // participant repeats the same list.
        for (const auto& r : roles)
            if (r.studioRef.name.get().isNotEmpty() && r.studioRef.order_index.get().isNotEmpty())
                studios.append (studioObject (r.studioRef));

        object.setProperty ("studios", studios);
    }
    else if (role.detail.get().isNotEmpty())
    {
        // The studio object is nested here even when the role has no studio; its texts are then
        // simply those of the empty reference.
        auto* roleObject = new juce::DynamicObject();
        roleObject->setProperty ("name", role.detail.get());
        roleObject->setProperty ("studio", studioObject (role.studioRef));
        object.setProperty ("role", juce::var (roleObject));
    }

    return json;
}

//==============================================================================
juce::String RIN::flagFromJSON (const juce::var& value)
{
    if (value.isBool())
        return (bool) value ? "Yes" : "No";

    // Numbers need no branch of their own: an integer 1 or 0 becomes "1" or "0" here and matches
    // below.
    const auto text = value.toString();

    if (text == "Explicit" || text == "1")
        return "Yes";

    if (text == "NotExplicit" || text == "0")
        return "No";

    return text;
}

Rin RIN::fromJSON (const juce::var& json)
{
    Rin result (nullptr);
    Recording scratch (nullptr);

    // Unknown plain members are kept as properties, while nested objects and arrays are not, so
    // the lists read further down do not land on the node. The flag must be set afterwards,
    // because this step stores the raw "Explicit".
    setPropertiesFromJSON (scratch.tree, json);
    setFlagFromJSON (scratch.tree, RecordingIds::is_explicit, json);

    if (auto* albums = json.getProperty ("albums", {}).getArray(); albums != nullptr && ! albums->isEmpty())
    {
        const auto& element = albums->getReference (0);
        RecordingAlbumRef albumRef (nullptr);

        // All plain members land on the reference node. The album node gets only the keys listed
        // below, so the album's release date, for one, does not reach it.
        setPropertiesFromJSON (albumRef.tree, element);
        albumRef.disc_number = element.getProperty (AlbumRefIds::disc_number, {}).toString();
        albumRef.track_number = element.getProperty (AlbumRefIds::track_number, {}).toString();

        auto& album = albumRef.album;

        // A missing key is stored as an empty text, and a number as its text: 77 becomes "77".
        for (const auto& key : { AlbumIds::id,
                                 AlbumIds::hashid,
                                 AlbumIds::is_searchable,
                                 AlbumIds::is_viewable,
                                 AlbumIds::album_title,
                                 AlbumIds::artist_name,
                                 AlbumIds::catalog_id,
                                 AlbumIds::emails,
                                 AlbumIds::genre })
            album.tree.setProperty (key, element.getProperty (key, {}).toString(), nullptr);

        // copyPropertiesFrom does not touch child nodes, so the album and the reference to it are
        // copied separately, here and again into the result.
        scratch.albumRef.album.tree.copyPropertiesFrom (album.tree, nullptr);
        scratch.albumRef.tree.copyPropertiesFrom (albumRef.tree, nullptr);
    }

    result.recording.albumRef.album.tree.copyPropertiesFrom (scratch.albumRef.album.tree, nullptr);
    result.recording.albumRef.tree.copyPropertiesFrom (scratch.albumRef.tree, nullptr);
    result.recording.tree.copyPropertiesFrom (scratch.tree, nullptr);

    // Professionals come first, then organizations. The participant does not record which list it
    // came from.
    for (auto* key : { "professionals", "organizations" })
        if (auto* list = json.getProperty (key, {}).getArray())
            for (const auto& element : *list)
                result.participantList.addObject (participantFromJSON (element));

    if (json.hasProperty ("equipment"))
    {
        // Clears the list as soon as the member exists, so an "equipment" of null gives an empty
        // list; without the member the list is left alone.
        result.equipmentList.clear();

        if (auto* list = json.getProperty ("equipment", {}).getArray())
            for (const auto& element : *list)
                result.equipmentList.addObject (Equipment (element.toString()));
    }

    return result;
}

Participant RIN::participantFromJSON (const juce::var& json)
{
    Participant participant (nullptr, false);
    setPropertiesFromJSON (participant.tree, json);
    setFlagFromJSON (participant.tree, ParticipantIds::is_credited, json);
    setFlagFromJSON (participant.tree, ParticipantIds::is_featured, json);

    if (auto* aliases = json.getProperty ("aliases", {}).getArray())
    {
        juce::StringArray names;

        for (const auto& alias : *aliases)
            names.add (alias.toString());

        participant.other_aliases = participant.other_aliases.get() + otherNames::join (names);
    }

    if (auto* publishers = json.getProperty ("publishers", {}).getArray())
    {
        for (const auto& element : *publishers)
        {
            ParticipantPublisherRef ref (nullptr);
            setPropertiesFromJSON (ref.tree, element);
            participant.publisherRefList.addObject (ref);
        }
    }

    if (auto* studios = json.getProperty ("studios", {}).getArray())
    {
        for (const auto& element : *studios)
        {
            // Each studio gets a role of its own with empty category and detail, because a studio
            // reference can only hang on a role.
            ParticipantRole role (nullptr);
            setPropertiesFromJSON (role.studioRef.tree, element);
            participant.roleList.addObject (role);
        }
    }

    return participant;
}

} // namespace brvn
