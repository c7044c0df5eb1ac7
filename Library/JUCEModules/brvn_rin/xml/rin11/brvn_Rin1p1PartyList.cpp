namespace brvn::rin1p1::partyListHelpers
{
namespace
{
bool readsAsTrue (const juce::String& attribute)
{
    const auto c = attribute.trimStart()[0];
    return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}

// The publisher a reference names: the participant whose order index it holds.
const Participant* findPublisher (const ParticipantPublisherRef& reference,
                                  const juce::Array<Participant>& participants)
{
    const auto wanted = valueTreeHelpers::leadingInteger (reference.order_index.get());

    for (auto& candidate : participants)
        if (valueTreeHelpers::leadingInteger (candidate.order_index.get()) == wanted)
            return &candidate;

    return nullptr;
}

// The writer's own cleaning of a share: "50%" is written as 50; what is then still not a
// decimal cannot go into PercentageOfRightsAssignment.
juce::String splitAsDecimal (const juce::String& split)
{
    auto text = split.trim();

    if (text.endsWithChar ('%'))
        text = text.dropLastCharacters (1).trimEnd();

    return rinXml::isXsDecimal (text) ? text : juce::String();
}

void splitStudioEntry (const juce::String& entry, juce::ValueTree studioRef)
{
    const auto name = entry.contains (" (") ? entry.upToLastOccurrenceOf (" (", false, false) : entry;
    auto rolePart = entry.contains (" (") ? entry.fromLastOccurrenceOf (" (", false, false) : entry;

    if (rolePart.contains (")"))
        rolePart = rolePart.upToLastOccurrenceOf (")", false, false);

    studioRef.setProperty (StudioRefIds::name, name, nullptr);
    studioRef.setProperty (StudioRefIds::role, rolePart, nullptr);
}
} // namespace

juce::String makePartyReference (int number) { return "P-" + juce::String (number).paddedLeft ('0', 5); }

std::unique_ptr<juce::XmlElement>
    createBasicPartyElement (const juce::String& reference, const juce::String& fullName, const juce::String& kind)
{
    auto party = std::make_unique<juce::XmlElement> ("Party");
    auto* proprietaryId = xmlHelpers::createChildFromPath (*party, "PartyId/ProprietaryId");
    proprietaryId->setAttribute ("Namespace", programPartyId);
    proprietaryId->addTextElement (kind);
    rinXml::addTextElement (*party, "PartyReference", reference);
    xmlHelpers::createChildFromPath (*party, "PartyName/FullName")->addTextElement (fullName);
    rinXml::addTextElement (*party, "IsOrganization", kind == "RecordLabel" ? "true" : "false");
    return party;
}

std::unique_ptr<juce::XmlElement> createPartyElement (const Participant& participant,
                                                      const juce::Array<Participant>& participants)
{
    auto party = std::make_unique<juce::XmlElement> ("Party");
    auto* partyId = party->createNewChildElement ("PartyId");

    if (participant.isni.get().isNotEmpty())
        rinXml::addTextElement (*partyId, "ISNI", participant.isni.get());

    if (participant.ipi_cae.get().isNotEmpty())
        rinXml::addTextElement (*partyId, "IpiNameNumber", participant.ipi_cae.get());

    if (participant.ipn.get().isNotEmpty())
        rinXml::addTextElement (*partyId, "IPN", participant.ipn.get());

    // Private fields, in a fixed key order.
    auto* privateFields = new juce::DynamicObject();
    juce::var privateJson (privateFields);
    privateFields->setProperty ("date", participant.participation_date.get());
    privateFields->setProperty ("manager", participant.manager.get());
    privateFields->setProperty ("attorney", participant.attorney.get());
    privateFields->setProperty ("notes", participant.notes.get());
    privateFields->setProperty ("participation_country", participant.country_of_performance.get());
    privateFields->setProperty ("last4", participant.ssn.get());
    privateFields->setProperty ("is_union_member", participant.is_union_member.get());

    juce::var studios;

    for (const auto& fileRole : helpers::getRolesInFileOrder (participant))
    {
        if (fileRole.studioName.isNotEmpty())
            studios.append (fileRole.studioName + " (" + fileRole.studioRole + ")");
        else
            studios.append (juce::var());
    }

    privateFields->setProperty ("studios", studios);

    auto* privateId = rinXml::addTextElement (*partyId, "ProprietaryId", juce::JSON::toString (privateJson, true));
    privateId->setAttribute ("Namespace", programPartyId);

    rinXml::addTextElement (*partyId, "ProprietaryId", participant.order_index.get())
        ->setAttribute ("Namespace", rinXml::orderIndexNamespace());

    if (participant.linked_to_cloud_profile.get())
        rinXml::addTextElement (*partyId, "ProprietaryId", participant.email.get())
            ->setAttribute ("Namespace", rinXml::cloudProfileNamespace);

    rinXml::addTextElement (*party, "PartyReference", participant.reference_id.get());
    xmlHelpers::createChildFromPath (*party, "PartyName/FullName")->addTextElement (participant.name.get());

    if (participant.legal_name.get().isNotEmpty())
    {
        auto* legalName = party->createNewChildElement ("PartyName");
        legalName->setAttribute ("IsLegalName", 1);
        rinXml::addTextElement (*legalName, "FullName", participant.legal_name.get());
    }

    if (participant.other_aliases.get().isNotEmpty())
    {
        juce::StringArray aliases;
        aliases.addTokens (participant.other_aliases.get(), ",", "\"'");

        for (const auto& alias : aliases)
        {
            auto* stageName = party->createNewChildElement ("PartyName");
            stageName->setAttribute ("IsStageName", 1);
            rinXml::addTextElement (*stageName, "FullName", alias.trim());
        }
    }

    for (const auto& reference : participant.publisherRefList.getObjects())
    {
        if (reference.order_index.get().isEmpty())
            continue;

        // A publisher outside the list, or a studio (which has no party), has no reference the
        // file could resolve: such an Affiliation is left out.
        const auto* publisher = findPublisher (reference, participants);

        if (publisher == nullptr || publisher->isStudio() || publisher->reference_id.get().isEmpty())
            continue;

        auto* affiliation = party->createNewChildElement ("Affiliation");
        rinXml::addTextElement (*affiliation, "PartyAffiliateReference", publisher->reference_id.get());
        rinXml::addTextElement (*affiliation, "Type", "MusicPublisher");
        const auto territory = helpers::getTerritoryCode (publisher->country.get());
        rinXml::addTextElement (*affiliation, "TerritoryCode", territory.isNotEmpty() ? territory : "Worldwide");
        const auto split = splitAsDecimal (reference.split.get());

        if (split.isNotEmpty())
            rinXml::addTextElement (*affiliation, "PercentageOfRightsAssignment", split);
    }

    if (participant.rights_organization.get().isNotEmpty())
    {
        juce::StringArray societies;
        societies.addTokens (participant.rights_organization.get(), ",", "\"");
        auto territory = helpers::getTerritoryCode (participant.country.get());

        if (territory.isEmpty())
            territory = "Worldwide";

        for (const auto& society : societies)
        {
            auto* affiliation = party->createNewChildElement ("Affiliation");
            rinXml::addTextElement (*affiliation, "CompanyName", society.trim());
            rinXml::addTextElement (*affiliation, "Type", "MusicRightsSociety");
            rinXml::addTextElement (*affiliation, "TerritoryCode", territory);
        }
    }

    rinXml::addTextElement (*party, "IsOrganization", participant.isOrganization() ? "true" : "false");

    if (participant.city.get().isNotEmpty())
    {
        auto* address = party->createNewChildElement ("PostalAddress");
        address->setAttribute ("SequenceNumber", 1);
        rinXml::addTextElement (*address, "PostalAddressLine", participant.address1.get());

        if (participant.address2.get().isNotEmpty())
            rinXml::addTextElement (*address, "PostalAddressLine", participant.address2.get());

        rinXml::addTextElement (*address, "CityName", participant.city.get());

        if (participant.state.get().isNotEmpty())
            rinXml::addTextElement (*address, "DistrictName", participant.state.get());

        if (participant.post_code.get().isNotEmpty())
            rinXml::addTextElement (*address, "PostCode", participant.post_code.get());

        const auto code = participant.country.get().isNotEmpty()
                              ? countries::getCodeForCountry (participant.country.get())
                              : juce::String();

        if (code.isNotEmpty())
            rinXml::addTextElement (*address, "TerritoryCode", code);
    }

    if (participant.phone.get().isNotEmpty())
        rinXml::addTextElement (*party, "PhoneNumber", participant.phone.get())->setAttribute ("SequenceNumber", 1);

    if (participant.email.get().isNotEmpty())
        rinXml::addTextElement (*party, "EmailAddress", participant.email.get())->setAttribute ("SequenceNumber", 1);

    const auto birthDate = isoHelpers::getISO8601FormatDate (participant.birth_date.get());

    if (rinXml::isIsoDigitsDate (birthDate))
        rinXml::addTextElement (*party, "DateAndPlaceOfBirth", birthDate);

    return party;
}

std::unique_ptr<juce::XmlElement> createPartyList (const Recording& recording,
                                                   const juce::Array<Participant>& sortedParticipants)
{
    int number = 3;

    for (auto participant : sortedParticipants)
    {
        if (participant.isStudio())
            continue;

        participant.reference_id = makePartyReference (number++);
    }

    auto partyList = std::make_unique<juce::XmlElement> ("PartyList");
    partyList->addChildElement (
        createBasicPartyElement (rinXml::mainArtistReference, recording.artist_name.get(), "MainArtist").release());
    partyList->addChildElement (
        createBasicPartyElement (rinXml::recordLabelReference, recording.record_label.get(), "RecordLabel").release());

    for (const auto& participant : sortedParticipants)
        if (! participant.isStudio())
            partyList->addChildElement (createPartyElement (participant, sortedParticipants).release());

    return partyList;
}

namespace
{
void readProprietaryIds (safeXml::Element partyId, helpers::ParticipantNode& participant)
{
    using namespace rinXml;
    namespace ids = ParticipantIds;

    for (auto proprietaryId : childrenNamed (partyId, "ProprietaryId"))
    {
        const auto nameSpace = attributeValue (proprietaryId, "Namespace");
        const auto text = textOf (proprietaryId);

        if (nameSpace == orderIndexNamespace())
        {
            participant.set (ids::order_index, text);
        }
        else if (nameSpace == cloudProfileNamespace)
        {
            participant.set (ids::linked_to_cloud_profile, true);
            participant.set (ids::email, text);
        }
        else if (nameSpace == programPartyId)
        {
            const auto json = parseJson (text);
            participant.set (ids::participation_date, memberText (json, "date"));
            participant.set (ids::manager, memberText (json, "manager"));
            participant.set (ids::attorney, memberText (json, "attorney"));
            participant.set (ids::notes, memberText (json, "notes"));
            participant.set (ids::country_of_performance, memberText (json, "participation_country"));
            participant.set (ids::ssn, memberText (json, "last4"));
            participant.set (ids::is_union_member, (bool) json.getProperty ("is_union_member", false));

            if (auto* studios = json.getProperty ("studios", {}).getArray())
            {
                for (const auto& entry : *studios)
                {
                    auto role = participant.addRole ({}, {});

                    if (! entry.isVoid())
                        splitStudioEntry (entry.toString(), helpers::ParticipantNode::studioRefOf (role));
                }
            }
        }
    }
}

void readNames (safeXml::Element party, helpers::ParticipantNode& participant)
{
    using namespace rinXml;
    namespace ids = ParticipantIds;
    juce::String aliases;

    for (auto partyName : childrenNamed (party, "PartyName"))
    {
        const auto value = childText (partyName, "FullName");

        if (readsAsTrue (partyName.getAttributeValue ("IsLegalName")))
            participant.set (ids::legal_name, value);
        else if (readsAsTrue (partyName.getAttributeValue ("IsStageName")))
            aliases = aliases.isEmpty() ? value : aliases + ", " + value;
        else
            participant.set (ids::name, value);
    }

    if (aliases.isNotEmpty())
        participant.set (ids::other_aliases, aliases);
}

void readAddress (safeXml::Element address, helpers::ParticipantNode& participant)
{
    using namespace rinXml;
    namespace ids = ParticipantIds;

    if (! address.isValid())
        return;

    auto firstLine = firstChild (address, "PostalAddressLine");
    participant.set (ids::address1, textOf (firstLine));
    participant.set (ids::address2, textOf (nextSibling (firstLine, "PostalAddressLine")));
    participant.set (ids::city, childText (address, "CityName"));
    participant.set (ids::state, childText (address, "DistrictName"));
    participant.set (ids::post_code, childText (address, "PostCode"));
    const auto code = childText (address, "TerritoryCode");

    if (code.isNotEmpty())
        participant.set (ids::country, countries::getCountryForCode (code, true));
}

void readAffiliations (safeXml::Element party, helpers::ParticipantNode& participant)
{
    using namespace rinXml;
    juce::String societies;

    for (auto affiliation : childrenNamed (party, "Affiliation"))
    {
        const auto type = childText (affiliation, "Type");

        if (type == "MusicRightsSociety")
        {
            const auto society = childText (affiliation, "CompanyName");
            societies = societies.isEmpty() ? society : societies + ", " + society;
        }
        else if (type == "MusicPublisher")
        {
            // Named by its party reference here; the name replaces it once every party is read.
            auto reference = ParticipantPublisherRef::createDefault();
            reference.setProperty (PublisherRefIds::name, childText (affiliation, "PartyAffiliateReference"), nullptr);
            reference.setProperty (
                PublisherRefIds::split, childText (affiliation, "PercentageOfRightsAssignment"), nullptr);
            participant.publishers.appendChild (reference, nullptr);
        }
    }

    if (societies.isNotEmpty())
        participant.set (ParticipantIds::rights_organization, societies);
}
} // namespace

std::vector<helpers::ParticipantNode> getParticipantsFromPartyList (safeXml::Element partyList, Recording& recording)
{
    using namespace rinXml;
    namespace ids = ParticipantIds;
    std::vector<helpers::ParticipantNode> result;
    std::unordered_map<juce::String, juce::String> namesByReference;

    for (auto party = firstChild (partyList, "Party"); party.isValid(); party = nextSibling (party, "Party"))
    {
        const auto reference = childText (party, "PartyReference");

        if (reference == mainArtistReference || reference == recordLabelReference)
        {
            const auto name = pathText (party, "PartyName/FullName");

            if (reference == mainArtistReference)
                recording.artist_name = name;
            else
                recording.record_label = name;

            continue;
        }

        helpers::ParticipantNode participant;
        participant.set (ids::reference_id, reference);
        participant.set (ids::isni, pathText (party, "PartyId/ISNI"));
        participant.set (ids::ipi_cae, pathText (party, "PartyId/IpiNameNumber"));
        participant.set (ids::ipn, pathText (party, "PartyId/IPN"));
        participant.set (ids::name, pathText (party, "PartyName/FullName"));
        participant.set (ids::phone, childText (party, "PhoneNumber"));
        participant.set (ids::email, childText (party, "EmailAddress"));
        participant.set (ids::birth_date, childText (party, "DateAndPlaceOfBirth"));

        readProprietaryIds (firstChild (party, "PartyId"), participant);
        readNames (party, participant);
        readAddress (firstChild (party, "PostalAddress"), participant);
        readAffiliations (party, participant);

        namesByReference.emplace (reference, participant[ids::name]);
        result.push_back (std::move (participant));
    }

    for (auto& participant : result)
    {
        for (auto reference : participant.publishers)
        {
            const auto found = namesByReference.find (reference[PublisherRefIds::name].toString());

            if (found != namesByReference.end())
                reference.setProperty (PublisherRefIds::name, found->second, nullptr);
        }
    }

    return result;
}
} // namespace brvn::rin1p1::partyListHelpers
