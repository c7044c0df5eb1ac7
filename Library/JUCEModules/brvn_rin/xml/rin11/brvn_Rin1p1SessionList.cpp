namespace brvn::rin1p1::sessionListHelpers
{
std::unique_ptr<juce::XmlElement> createStudioSession (const Participant& studio,
                                                       const ParticipantRole& role,
                                                       int index,
                                                       const juce::Array<Participant>& allParticipants)
{
    using namespace rinXml;
    auto session = std::make_unique<juce::XmlElement> ("Session");

    auto* sessionId = xmlHelpers::createChildFromPath (*session, "SessionId/ProprietaryId");
    sessionId->setAttribute ("Namespace", orderIndexNamespace());
    sessionId->addTextElement (studio.order_index.get());
    addTextElement (*session, "SessionReference", "O" + juce::String (index + 1));

    // SessionType is required; a type the catalogue does not know (the plug-in's "NONE"
    // placeholder, a type the user typed) is the standard's "UserDefined", and the session's own
    // text travels in the Comment so that reading gives the same studio role back.
    const auto entry = roles::getRoleWithUserFacingValue (role.detail.get(), role.category.get());
    const bool userDefined = entry.rinFacingValue.isEmpty();
    addTextElement (*session, "SessionType", userDefined ? userDefinedSessionType : entry.rinFacingValue);

    auto* venue = session->createNewChildElement ("Venue");
    addTextElement (*venue, "VenueName", studio.name.get());

    if (studio.address1.get().isNotEmpty())
        addTextElement (*venue, "VenueAddress", studio.address1.get());

    const auto code =
        studio.country.get().isNotEmpty() ? countries::getCodeForCountry (studio.country.get()) : juce::String();

    if (code.isNotEmpty())
        addTextElement (*venue, "TerritoryCode", code);

    auto* comment = new juce::DynamicObject();
    juce::var commentJson (comment);
    comment->setProperty ("isni", studio.isni.get());
    comment->setProperty ("manager", studio.manager.get());
    comment->setProperty ("attorney", studio.attorney.get());
    comment->setProperty ("address2", studio.address2.get());
    comment->setProperty ("city", studio.city.get());
    comment->setProperty ("state", studio.state.get());
    comment->setProperty ("post_code", studio.post_code.get());
    comment->setProperty ("email", studio.email.get());
    comment->setProperty ("notes", studio.notes.get());

    if (userDefined)
        comment->setProperty (sessionTypeMember, role.detail.get());

    addTextElement (*session, "Comment", juce::JSON::toString (commentJson, true));

    juce::StringArray studioRoleTexts;

    for (const auto& studioRole : studio.roleList.getObjects())
        studioRoleTexts.add (studioRole.detail.get());

    int sequence = 1;

    for (const auto& participant : allParticipants)
    {
        // Studios have no party, so no reference the file could resolve.
        if (participant.isStudio())
            continue;

        for (const auto& roleNode : participant.roleList.tree)
        {
            const auto reference = roleNode.getChildWithName (StudioRefIds::STUDIO_REF);

            if (reference[StudioRefIds::name].toString() != studio.name.get()
                || ! studioRoleTexts.contains (reference[StudioRefIds::role].toString()))
                continue;

            auto* contributor = session->createNewChildElement ("Contributor");
            contributor->setAttribute ("SequenceNumber", sequence++);
            addTextElement (*contributor, "SessionContributorReference", participant.reference_id.get());
        }
    }

    return session;
}

std::unique_ptr<juce::XmlElement> createSessionList (const juce::Array<Participant>& sortedParticipants)
{
    auto sessionList = std::make_unique<juce::XmlElement> ("SessionList");
    int index = 0;

    for (const auto& participant : sortedParticipants)
        if (participant.isStudio())
            for (const auto& role : participant.roleList.getObjects())
                if (role.category.get() == rinXml::studioCategory)
                    sessionList->addChildElement (
                        createStudioSession (participant, role, index++, sortedParticipants).release());

    if (index == 0)
        return {};

    return sessionList;
}

juce::String getSessionDetail (const juce::String& sessionType, const juce::var& comment)
{
    using namespace rinXml;
    const auto type = sessionType.trim();
    const auto entry = helpers::findRoleWithRinFacingValue (type, studioCategory);

    if (entry.userFacingValue.isNotEmpty())
        return entry.userFacingValue;

    if (auto* object = comment.getDynamicObject(); object != nullptr && object->hasProperty (sessionTypeMember))
        return memberText (comment, sessionTypeMember);

    return getUnlistedSessionDetail (type);
}

juce::String getUnlistedSessionDetail (const juce::String& sessionType)
{
    // Another program's "UserDefined" names no type: the session stays with no type rather than
    // showing the schema's catch-all token as if someone had typed it. Any other token the
    // catalogue lacks is the file's own text and is kept as it stands.
    const auto type = sessionType.trim();
    return type.equalsIgnoreCase (rinXml::userDefinedSessionType) ? juce::String() : type;
}

std::vector<helpers::ParticipantNode> getStudiosFromSessionList (safeXml::Element sessionList)
{
    using namespace rinXml;
    namespace ids = ParticipantIds;
    std::vector<helpers::ParticipantNode> studios;
    std::unordered_map<juce::String, size_t> studioByName;

    for (auto session = firstChild (sessionList, "Session"); session.isValid();
         session = nextSibling (session, "Session"))
    {
        const auto name = pathText (session, "Venue/VenueName");
        const auto comment = parseJson (childText (session, "Comment"));
        const auto detail = getSessionDetail (childText (session, "SessionType"), comment);

        if (const auto existing = studioByName.find (name); existing != studioByName.end())
        {
            studios[existing->second].addRole (studioCategory, detail);
            continue;
        }

        helpers::ParticipantNode studio;
        studio.set (ids::name, name);
        studio.addRole (studioCategory, detail);

        for (auto child = firstChild (session, "SessionId").getFirstChildElement(); child.isValid();
             child = child.getNextElement())
        {
            if (attributeValue (child, "Namespace") == orderIndexNamespace())
            {
                studio.set (ids::order_index, textOf (child));
                break;
            }
        }

        studio.set (ids::address1, pathText (session, "Venue/VenueAddress"));
        const auto code = pathText (session, "Venue/TerritoryCode");

        if (code.isNotEmpty())
            studio.set (ids::country, countries::getCountryForCode (code, true));

        studio.set (ids::isni, memberText (comment, "isni"));
        studio.set (ids::manager, memberText (comment, "manager"));
        studio.set (ids::attorney, memberText (comment, "attorney"));
        studio.set (ids::address2, memberText (comment, "address2"));
        studio.set (ids::city, memberText (comment, "city"));
        studio.set (ids::state, memberText (comment, "state"));
        studio.set (ids::post_code, memberText (comment, "post_code"));
        studio.set (ids::email, memberText (comment, "email"));
        studio.set (ids::notes, memberText (comment, "notes"));
        studioByName.emplace (name, studios.size());
        studios.push_back (std::move (studio));
    }

    return studios;
}
} // namespace brvn::rin1p1::sessionListHelpers
