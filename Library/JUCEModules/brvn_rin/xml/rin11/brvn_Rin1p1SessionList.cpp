namespace brvn::rin1p1::sessionListHelpers
{
std::unique_ptr<juce::XmlElement> createStudioSession (const Participant& studio, const ParticipantRole& role, int index,
                                                       const juce::Array<Participant>& allParticipants)
{
    using namespace rinXml;
    auto session = std::make_unique<juce::XmlElement> ("Session");

    auto* sessionId = xmlHelpers::createChildFromPath (*session, "SessionId/ProprietaryId");
    sessionId->setAttribute ("Namespace", orderIndexNamespace());
    sessionId->addTextElement (studio.order_index.get());
    addTextElement (*session, "SessionReference", "O" + juce::String (index + 1));

    // SessionType is required; a type the catalogue does not know is the standard's "UserDefined".
    const auto entry = roles::getRoleWithUserFacingValue (role.detail.get(), role.category.get());
    addTextElement (*session, "SessionType", entry.rinFacingValue.isNotEmpty() ? entry.rinFacingValue : juce::String ("UserDefined"));

    auto* venue = session->createNewChildElement ("Venue");
    addTextElement (*venue, "VenueName", studio.name.get());

    if (studio.address1.get().isNotEmpty())
        addTextElement (*venue, "VenueAddress", studio.address1.get());

    const auto code = studio.country.get().isNotEmpty() ? countries::getCodeForCountry (studio.country.get()) : juce::String();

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
                    sessionList->addChildElement (createStudioSession (participant, role, index++, sortedParticipants).release());

    if (index == 0)
        return {};

    return sessionList;
}

juce::Array<Participant> getStudiosFromSessionList (const juce::XmlElement& sessionList)
{
    using namespace rinXml;
    juce::Array<Participant> studios;

    for (auto* session : childrenNamed (&sessionList, "Session"))
    {
        const auto name = pathText (session, "Venue/VenueName");
        const auto entry = roles::getRoleWithRinFacingValue (childText (session, "SessionType"), studioCategory);

        Participant* existing = nullptr;

        for (auto& studio : studios)
        {
            if (studio.name.get() == name)
            {
                existing = &studio;
                break;
            }
        }

        if (existing != nullptr)
        {
            existing->roleList.addObject (ParticipantRole (entry.category, entry.userFacingValue));
            continue;
        }

        Participant studio (nullptr, false);
        studio.name = name;
        studio.roleList.addObject (ParticipantRole (entry.category, entry.userFacingValue));

        if (auto* sessionId = firstChild (session, "SessionId"))
        {
            for (auto* child = sessionId->getFirstChildElement(); child != nullptr; child = child->getNextElement())
            {
                if (! child->isTextElement() && attributeValue (child, "Namespace") == orderIndexNamespace())
                {
                    studio.order_index = textOf (child);
                    break;
                }
            }
        }

        studio.address1 = pathText (session, "Venue/VenueAddress");
        const auto code = pathText (session, "Venue/TerritoryCode");

        if (code.isNotEmpty())
            studio.country = countries::getCountryForCode (code, true);

        const auto comment = parseJson (childText (session, "Comment"));
        studio.isni = memberText (comment, "isni");
        studio.manager = memberText (comment, "manager");
        studio.attorney = memberText (comment, "attorney");
        studio.address2 = memberText (comment, "address2");
        studio.city = memberText (comment, "city");
        studio.state = memberText (comment, "state");
        studio.post_code = memberText (comment, "post_code");
        studio.email = memberText (comment, "email");
        studio.notes = memberText (comment, "notes");
        studios.add (studio);
    }

    return studios;
}
} // namespace brvn::rin1p1::sessionListHelpers
