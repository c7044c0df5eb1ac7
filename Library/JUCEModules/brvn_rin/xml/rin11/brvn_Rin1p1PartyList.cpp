/*
 * Writes the PartyList element of a RIN document from the participants and turns such an element
 * back into participants. Writing runs from writePartyList through writeParty and its helpers;
 * further fields travel as one line of JSON in a ProprietaryId under the program's own namespace,
 * which readProprietaryIds takes apart again. Reading has two stages, because affiliations may
 * name other parties by reference: getParticipantsFromPartyList first collects the parties, then
 * replaces references with names. The role positions gathered on the way are not applied there;
 * restoreEnteredRoleOrder does that as a separate, later call.
 */
namespace brvn::rin1p1::partyListHelpers
{
namespace
{
// A name's flag: an xs:boolean as the schema spells it; a text that is none still counts when it
// starts like "yes" or "true", as the files of older programs wrote it.
bool readsAsTrue (const juce::String& attribute)
{
    if (const auto flag = rinXml::xsBoolean (attribute))
        return *flag;

    // An empty or missing attribute is false: index 0 of an empty juce::String is the terminating
    // zero, which matches none of the letters. "Yes" gives true by its 'Y', "no" gives false.
    const auto c = attribute.trimStart()[0];
    return c == 't' || c == 'T' || c == 'y' || c == 'Y';
}

// The writer's own cleaning of a share: "50%" is written as 50; what is then still not a
// decimal cannot go into PercentageOfRightsAssignment.
juce::String splitAsDecimal (const juce::String& split)
{
    // Trimmed on both sides of the sign, so " 50 % " becomes "50 %", then "50 ", then "50". A text
    // such as "half" ends as "", which writeAffiliations takes as no share to write.
    auto text = split.trim();

    if (text.endsWithChar ('%'))
        text = text.dropLastCharacters (1).trimEnd();

    return rinXml::isXsDecimal (text) ? text : juce::String();
}

// Undoes the "name (role)" text that writePartyId builds for a studio. The split is at the last "
// (", so a studio name with brackets of its own survives: "Room (B) (Mix)" gives the name "Room
// (B)" and the role "Mix".
void splitStudioEntry (const juce::String& entry, juce::ValueTree studioRef)
{
    const auto name = entry.contains (" (") ? entry.upToLastOccurrenceOf (" (", false, false) : entry;
    auto rolePart = entry.contains (" (") ? entry.fromLastOccurrenceOf (" (", false, false) : entry;

    // Cut at the last ")" rather than the first, so that brackets inside the role text stay in it;
    // what follows the closing bracket is dropped.
    if (rolePart.contains (")"))
        rolePart = rolePart.upToLastOccurrenceOf (")", false, false);

    // A juce::ValueTree is a handle to shared data, so setting properties on this by-value
    // parameter changes the caller's node.
    studioRef.setProperty (StudioRefIds::name, name, nullptr);
    studioRef.setProperty (StudioRefIds::role, rolePart, nullptr);
}

// The private member that gives each role's place in the participant's own list.
constexpr const char* roleOrderMember = "role_order";

} // namespace

// The number is padded to at least five digits: 7 gives "P-00007". Padding never cuts, so 123456
// gives "P-123456" and larger numbers stay distinct.
juce::String makePartyReference (int number) { return "P-" + juce::String (number).paddedLeft ('0', 5); }

namespace
{
using Entry = helpers::DocumentToWrite::Entry;

// Writes one of the two reserved parties, which stand for fields of the recording rather than for
// a participant. The kind goes out as the ProprietaryId's text, but reading recognises these
// parties by their PartyReference, so the reference is what must stay the same on both sides.
void writeBasicParty (XmlTextWriter& xml,
                      const juce::String& reference,
                      const juce::String& fullName,
                      const juce::String& kind)
{
    xml.open ("Party").open ("PartyId");
    xml.open ("ProprietaryId").attribute ("Namespace", programPartyId).text (kind).close();
    xml.close().textElement ("PartyReference", reference);
    xml.open ("PartyName").textElement ("FullName", fullName).close();
    xml.textElement ("IsOrganization", kind == "RecordLabel" ? "true" : "false").close();
}

// A JSON string as juce::JSON writes it (with json::toString's \u0007 for a bell): the escapes
// JSON has, everything else outside printable ASCII as \u escapes of its UTF-16 units.
void appendJsonString (std::string& out, const juce::String& text)
{
    static constexpr char hexDigits[] = "0123456789abcdef";
    out += '"';

    auto appendUnit = [&out] (juce::uint32 unit)
    {
        out += "\\u";
        out += hexDigits[(unit >> 12) & 15];
        out += hexDigits[(unit >> 8) & 15];
        out += hexDigits[(unit >> 4) & 15];
        out += hexDigits[unit & 15];
    };

    for (auto p = text.getCharPointer();;)
    {
        // The pointer yields whole code points, not bytes, and the terminating zero ends the loop
        // through case 0, which also writes the closing quote.
        const auto c = (juce::uint32) p.getAndAdvance();

        switch (c)
        {
            case 0:
                out += '"';
                return;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                if (c >= 32 && c < 127)
                {
                    out += (char) c;
                }
                else if (c > 0xffff)
                {
                    appendUnit (0xd800 + ((c - 0x10000) >> 10));
                    appendUnit (0xdc00 + ((c - 0x10000) & 0x3ff));
                }
                else
                {
                    appendUnit (c);
                }

                break;
        }
    }
}

// The name goes out without escaping, so it must be plain ASCII with no quote or backslash; the
// names passed in this code are fixed literals.
void appendJsonMember (std::string& out, const char* name)
{
    out += '"';
    out += name;
    out += "\": ";
}

// Two roles are equal when detail, category, studio name and studio role all agree. A role without
// a STUDIO_REF child compares as one with empty studio texts, since an invalid ValueTree returns
// void properties.
bool sameRole (const helpers::FileRole& fileRole, const juce::ValueTree& roleNode)
{
    const auto studioRef = roleNode.getChildWithName (StudioRefIds::STUDIO_REF);
    return fileRole.detail == roleNode[RoleIds::detail].toString()
           && fileRole.category == roleNode[RoleIds::category].toString()
           && fileRole.studioName == studioRef[StudioRefIds::name].toString()
           && fileRole.studioRole == studioRef[StudioRefIds::role].toString();
}

// Where each role in file order stands in the participant's own list, or nothing when the two
// orders are the same. File order keeps the own order among roles of one kind, and equal roles
// are of one kind, so the n-th file role equal to a role is the n-th such role of the list.
std::vector<int> getOwnPositions (const Entry& participant)
{
    const auto& fileRoles = participant.fileRoles;
    const auto numRoles = participant.roles.getNumChildren();

    if (fileRoles.size() != numRoles)
        return {};

    // Counts the matching roles from the start, so the common case of equal orders ends after one
    // pass, without the allocations and the nested search below.
    int same = 0;

    while (same < numRoles && sameRole (fileRoles.getReference (same), participant.roles.getChild (same)))
        ++same;

    if (same == numRoles)
        return {};

    std::vector<int> positions ((size_t) numRoles, -1);
    // Marks places already given out. Without it two equal roles would both get the first place,
    // and the list would no longer be a rearrangement, which restoreEnteredRoleOrder refuses.
    std::vector<bool> taken ((size_t) numRoles, false);

    for (int i = 0; i < numRoles; ++i)
    {
        for (int k = 0; k < numRoles; ++k)
        {
            if (! taken[(size_t) k] && sameRole (fileRoles.getReference (i), participant.roles.getChild (k)))
            {
                positions[(size_t) i] = k;
                taken[(size_t) k] = true;
                break;
            }
        }

        // One file role without a counterpart makes the whole list useless for restoring, so none
        // of it is returned.
        if (positions[(size_t) i] < 0)
            return {};
    }

    return positions;
}

// Writes the party's public identifiers first, then up to three ProprietaryId elements told apart
// by their Namespace: the JSON of private fields, the order index and, for a linked profile, the
// email. readProprietaryIds relies on these namespaces, not on the order of the elements.
void writePartyId (XmlTextWriter& xml, const Entry& participant)
{
    namespace ids = ParticipantIds;
    xml.open ("PartyId");

    // Identifiers the participant does not have are left out rather than written as empty
    // elements.
    for (const auto& [tag, property] :
         { std::pair<const char*, juce::Identifier> { "ISNI", ids::isni },
           std::pair<const char*, juce::Identifier> { "DPID", ids::dpid },
           std::pair<const char*, juce::Identifier> { "IpiNameNumber", ids::ipi_cae },
           std::pair<const char*, juce::Identifier> { "IPN", ids::ipn },
           std::pair<const char*, juce::Identifier> { "CisacSocietyId", ids::cisac_society_id } })
        if (participant[property].isNotEmpty())
            xml.textElement (tag, participant[property]);

    static const auto orderIndexNamespace = rinXml::orderIndexNamespace();

    // Private fields, in a fixed key order, as json::toString writes them on one line.
    std::string privateJson;
    privateJson.reserve (256);
    privateJson += '{';

    // Every member is written even when its text is empty, as "", so the set of keys does not
    // depend on the participant. The member names are matched again in readProprietaryIds and must
    // be changed in both places together.
    for (const auto& [member, property] :
         { std::pair<const char*, juce::Identifier> { "date", ids::participation_date },
           std::pair<const char*, juce::Identifier> { "manager", ids::manager },
           std::pair<const char*, juce::Identifier> { "attorney", ids::attorney },
           std::pair<const char*, juce::Identifier> { "notes", ids::notes },
           std::pair<const char*, juce::Identifier> { "participation_country", ids::country_of_performance },
           std::pair<const char*, juce::Identifier> { "last4", ids::ssn } })
    {
        appendJsonMember (privateJson, member);
        appendJsonString (privateJson, participant[property]);
        privateJson += ", ";
    }

    appendJsonMember (privateJson, "is_union_member");
    privateJson += participant.flag (ids::is_union_member) ? "true" : "false";
    privateJson += ", ";
    appendJsonMember (privateJson, "studios");

    // No roles gives null instead of an empty list. The reader then finds no array, adds no role
    // and looks for no role order.
    if (participant.fileRoles.isEmpty())
    {
        privateJson += "null";
    }
    else
    {
        privateJson += '[';

        for (int i = 0; i < participant.fileRoles.size(); ++i)
        {
            const auto& fileRole = participant.fileRoles.getReference (i);

            if (i > 0)
                privateJson += ", ";

            // A role without a studio still takes a place in the list, as null. The reader adds
            // one role for each entry, so leaving an entry out would shift every later studio to
            // the wrong role and upset the positions in role_order.
            if (fileRole.studioName.isNotEmpty())
                appendJsonString (privateJson, fileRole.studioName + " (" + fileRole.studioRole + ")");
            else
                privateJson += "null";
        }

        privateJson += ']';

        // The schema puts every Role before every InstrumentType, so the file lists a
        // participant's roles by kind; where that is not the order they were given in, each
        // role's own place travels here and reading puts them back.
        if (const auto positions = getOwnPositions (participant); ! positions.empty())
        {
            // Written inside the studios branch because the numbers count the entries of that
            // list: in [1, 0, 2] the first entry belongs in the second place of the participant's
            // own order.
            privateJson += ", ";
            appendJsonMember (privateJson, roleOrderMember);
            privateJson += '[';

            for (size_t i = 0; i < positions.size(); ++i)
            {
                if (i > 0)
                    privateJson += ", ";

                privateJson += std::to_string (positions[i]);
            }

            privateJson += ']';
        }
    }

    privateJson += '}';

    // The JSON is pure ASCII by now, as appendJsonString escapes everything else, so the
    // conversion from UTF-8 cannot meet a broken sequence.
    xml.open ("ProprietaryId")
        .attribute ("Namespace", programPartyId)
        .text (juce::String::fromUTF8 (privateJson.data(), (int) privateJson.size()))
        .close();
    xml.open ("ProprietaryId")
        .attribute ("Namespace", orderIndexNamespace)
        .text (participant[ids::order_index])
        .close();

    if (participant.flag (ids::linked_to_cloud_profile))
        xml.open ("ProprietaryId")
            .attribute ("Namespace", rinXml::cloudProfileNamespace)
            .text (participant[ids::email])
            .close();

    xml.close();
}

// The unmarked name must come first among the unmarked ones, because readNames takes the first of
// those as the name and files later ones under the aliases. It is written even when empty, while
// the legal name and aliases appear only when given.
void writeNames (XmlTextWriter& xml, const Entry& participant)
{
    namespace ids = ParticipantIds;
    xml.open ("PartyName").textElement ("FullName", participant[ids::name]).close();

    if (participant[ids::legal_name].isNotEmpty())
        xml.open ("PartyName")
            .attribute ("IsLegalName", 1)
            .textElement ("FullName", participant[ids::legal_name])
            .close();

    if (participant[ids::other_aliases].isNotEmpty())
        for (const auto& alias : otherNames::split (participant[ids::other_aliases]))
            xml.open ("PartyName").attribute ("IsStageName", 1).textElement ("FullName", alias).close();
}

// An affiliation's territory: the one the file gave, as it gave it, else the writer's own.
void writeTerritory (XmlTextWriter& xml, const juce::String& kept, const juce::String& computed)
{
    if (kept.isEmpty())
    {
        xml.textElement ("TerritoryCode", computed);
        return;
    }

    for (const auto& code : juce::StringArray::fromTokens (kept, " ", {}))
        if (code.startsWithChar ('-'))
            xml.textElement ("ExcludedTerritoryCode", code.substring (1));
        else
            xml.textElement ("TerritoryCode", code);
}

// Writes the publisher links first and the rights societies after them. Links are resolved through
// the document's order indexes and written as party references, while societies are written by
// name in CompanyName.
void writeAffiliations (XmlTextWriter& xml, const Entry& participant, const helpers::DocumentToWrite& document)
{
    namespace ids = ParticipantIds;

    for (const auto& reference : participant.publishers)
    {
        const auto orderIndex = reference[PublisherRefIds::order_index].toString();

        // A link without an order index points to no participant and has nothing to look up.
        if (orderIndex.isEmpty())
            continue;

        // A publisher outside the list, or a studio (which has no party), has no reference the
        // file could resolve: such an Affiliation is left out.
        const auto* publisher = document.findByOrderIndex (valueTreeHelpers::leadingInteger (orderIndex));

        if (publisher == nullptr || publisher->isStudio || (*publisher)[ids::reference_id].isEmpty())
            continue;

        xml.open ("Affiliation");
        xml.textElement ("PartyAffiliateReference", (*publisher)[ids::reference_id]);
        xml.textElement ("Type", "MusicPublisher");
        const auto territory = helpers::getTerritoryCode ((*publisher)[ids::country]);
        // A kept territory holds only for the publisher it was read with. When the link has since
        // been given another name, the two names differ, the kept text is ignored and the
        // territory follows the new publisher's country.
        const auto keeps =
            reference[PublisherRefIds::territory_publisher].toString() == reference[PublisherRefIds::name].toString();
        // The fallback "Worldwide" must agree with writtenTerritory, which the reader uses to
        // decide whether a territory needs keeping at all.
        writeTerritory (xml,
                        keeps ? reference[PublisherRefIds::territory].toString() : juce::String(),
                        territory.isNotEmpty() ? territory : "Worldwide");
        const auto split = splitAsDecimal (reference[PublisherRefIds::split].toString());

        if (split.isNotEmpty())
            xml.textElement ("PercentageOfRightsAssignment", split);

        xml.close();
    }

    if (participant[ids::rights_organization].isNotEmpty())
    {
        juce::StringArray societies;
        // Commas inside double quotes do not split, so a quoted name that contains a comma stays
        // one society.
        societies.addTokens (participant[ids::rights_organization], ",", "\"");
        auto territory = helpers::getTerritoryCode (participant[ids::country]);

        if (territory.isEmpty())
            territory = "Worldwide";

        // The territories the file gave, by society.
        helpers::TextMap<juce::String> kept;

        // Each line is "name, tab, codes", as setSocieties stores it. A line without a tab is
        // passed over, and for a name that occurs twice emplace keeps the first line.
        for (const auto& line : juce::StringArray::fromLines (participant[ids::society_territories]))
            if (line.containsChar ('\t'))
                kept.emplace (line.upToFirstOccurrenceOf ("\t", false, false),
                              line.fromFirstOccurrenceOf ("\t", false, false));

        // The list of societies decides what is written; a kept territory whose society has been
        // removed from that list is simply never looked up.
        for (const auto& society : societies)
        {
            // Trimmed because "A, B" splits into "A" and " B", while the territories are stored
            // under trimmed names; without this the second look-up would fail.
            const auto name = society.trim();
            const auto found = kept.find (name);
            xml.open ("Affiliation");
            xml.textElement ("CompanyName", name);
            xml.textElement ("Type", "MusicRightsSociety");
            writeTerritory (xml, found != kept.end() ? found->second : juce::String(), territory);
            xml.close();
        }
    }
}

// Writes at most one PostalAddress, and none when no part is given. The country counts only when a
// code is found for it: a country name without a code does not by itself bring an address into
// being, and beside other parts it is left out.
void writeAddress (XmlTextWriter& xml, const Entry& participant)
{
    namespace ids = ParticipantIds;

    const auto country = participant[ids::country];
    const auto code = country.isNotEmpty() ? countries::getCodeForCountry (country) : juce::String();

    // Whatever part of the address is given is written; the schema wants one address line and
    // a city in every address, so those two are written empty when they are not given.
    const auto anyGiven = code.isNotEmpty() || participant[ids::address1].isNotEmpty()
                          || participant[ids::address2].isNotEmpty() || participant[ids::city].isNotEmpty()
                          || participant[ids::state].isNotEmpty() || participant[ids::post_code].isNotEmpty();

    if (! anyGiven)
        return;

    xml.open ("PostalAddress").attribute ("SequenceNumber", 1);
    xml.textElement ("PostalAddressLine", participant[ids::address1]);

    if (participant[ids::address2].isNotEmpty())
        xml.textElement ("PostalAddressLine", participant[ids::address2]);

    xml.textElement ("CityName", participant[ids::city]);

    if (participant[ids::state].isNotEmpty())
        xml.textElement ("DistrictName", participant[ids::state]);

    if (participant[ids::post_code].isNotEmpty())
        xml.textElement ("PostCode", participant[ids::post_code]);

    if (code.isNotEmpty())
        xml.textElement ("TerritoryCode", code);

    xml.close();
}

// Puts one participant together from the helpers above. The writer emits elements as they are
// opened, so the order of these calls is the order in the file, and each helper has to close what
// it opened before the next one runs.
void writeParty (XmlTextWriter& xml, const Entry& participant, const helpers::DocumentToWrite& document)
{
    namespace ids = ParticipantIds;
    xml.open ("Party");
    writePartyId (xml, participant);
    xml.textElement ("PartyReference", participant[ids::reference_id]);
    writeNames (xml, participant);
    writeAffiliations (xml, participant, document);
    xml.textElement ("IsOrganization", participant.isOrganization ? "true" : "false");
    writeAddress (xml, participant);

    if (participant[ids::phone].isNotEmpty())
        xml.open ("PhoneNumber").attribute ("SequenceNumber", 1).text (participant[ids::phone]).close();

    if (participant[ids::email].isNotEmpty())
        xml.open ("EmailAddress").attribute ("SequenceNumber", 1).text (participant[ids::email]).close();

    // The converted date decides, not the stored text: when dateForFile gives nothing, the element
    // is left out.
    if (const auto birthDate = rinXml::dateForFile (participant[ids::birth_date]); birthDate.isNotEmpty())
        xml.textElement ("DateAndPlaceOfBirth", birthDate);

    xml.close();
}
} // namespace

// Writes the main artist and the record label before the participants, both taken from the
// recording. Studios are skipped as they have no party here, which is why writeAffiliations also
// refuses to refer to one.
void writePartyList (XmlTextWriter& xml, const Recording& recording, const helpers::DocumentToWrite& document)
{
    xml.open ("PartyList");
    writeBasicParty (xml, rinXml::mainArtistReference, recording.artist_name.get(), "MainArtist");
    writeBasicParty (xml, rinXml::recordLabelReference, recording.record_label.get(), "RecordLabel");

    for (const auto& participant : document.participants)
        if (! participant.isStudio)
            writeParty (xml, participant, document);

    xml.close();
}

namespace
{
/** The private "role_order" list: integers only, else nothing. */
std::vector<int> readRoleOrder (const juce::var& json)
{
    static const juce::Identifier roleOrder (roleOrderMember);
    std::vector<int> positions;

    if (auto* list = json.getProperty (roleOrder, {}).getArray())
    {
        positions.reserve ((size_t) list->size());

        for (const auto& position : *list)
        {
            // A fraction, a text or a boolean would convert to some number without complaint, so
            // the type is tested before the conversion.
            if (! (position.isInt() || position.isInt64()))
                return {};

            const auto value = (juce::int64) position;

            if (value < 0 || value >= list->size())
                return {};

            positions.push_back ((int) value);
        }
    }

    return positions;
}

// Sorts the ProprietaryId elements of one PartyId by namespace and passes over those of other
// namespaces. It adds roles to the participant as well as setting fields, and roleOrder is
// replaced only when a studios list is found.
void readProprietaryIds (safeXml::Element partyId, helpers::ParticipantNode& participant, std::vector<int>& roleOrder)
{
    using namespace rinXml;
    namespace ids = ParticipantIds;

    static const auto orderIndex = orderIndexNamespace();

    for (auto proprietaryId = firstChild (partyId, "ProprietaryId"); proprietaryId.isValid();
         proprietaryId = nextOfSameTag (proprietaryId))
    {
        const auto nameSpace = attributeValue (proprietaryId, "Namespace");
        const auto text = textOf (proprietaryId);

        if (nameSpace == orderIndex)
        {
            participant.set (ids::order_index, text);
        }
        else if (nameSpace == cloudProfileNamespace)
        {
            participant.set (ids::linked_to_cloud_profile, true);
            // This runs after the party's EmailAddress has been read, so the profile's email
            // replaces that one.
            participant.set (ids::email, text);
        }
        else if (nameSpace == programPartyId)
        {
            // The members by identifiers made once: a look-up by text makes one per call.
            static const juce::Identifier date ("date"), manager ("manager"), attorney ("attorney"), notes ("notes"),
                country ("participation_country"), last4 ("last4"), unionMember ("is_union_member"),
                studiosMember ("studios");
            const auto json = parseJson (text);

            for (const auto& [member, property] :
                 { std::pair<const juce::Identifier&, const juce::Identifier&> { date, ids::participation_date },
                   { manager, ids::manager },
                   { attorney, ids::attorney },
                   { notes, ids::notes },
                   { country, ids::country_of_performance },
                   { last4, ids::ssn } })
            {
                // As memberText: "" when missing, null or not in an object.
                const auto& value = json.getProperty (member, {});
                participant.set (property, value.isVoid() || value.isUndefined() ? juce::String() : value.toString());
            }

            participant.set (ids::is_union_member, (bool) json.getProperty (unionMember, false));

            if (auto* studios = json.getProperty (studiosMember, {}).getArray())
            {
                for (const auto& entry : *studios)
                {
                    // A role is added for a null entry too, with its studio left as it is, so that
                    // the k-th entry stays the k-th role added, which is how role_order counts.
                    auto role = participant.addRole ({}, {});

                    if (! entry.isVoid())
                        splitStudioEntry (entry.toString(), helpers::ParticipantNode::studioRefOf (role));
                }

                roleOrder = readRoleOrder (json);
            }
        }
    }
}

// Sorts the names by their marks, the legal mark being tested first: a name marked both legal and
// stage counts as the legal name. When there is no unmarked name, the name the caller set before
// this call stays.
void readNames (safeXml::Element party, helpers::ParticipantNode& participant)
{
    using namespace rinXml;
    namespace ids = ParticipantIds;
    juce::StringArray aliases;
    bool named = false;

    // The first plain name is the name; a later one (a transliteration, a nickname) is another
    // name of the same party, as its stage names are.
    for (auto partyName = firstChild (party, "PartyName"); partyName.isValid(); partyName = nextOfSameTag (partyName))
    {
        const auto value = childText (partyName, "FullName");

        if (readsAsTrue (partyName.getAttributeValue ("IsLegalName")))
        {
            participant.set (ids::legal_name, value);
        }
        else if (readsAsTrue (partyName.getAttributeValue ("IsStageName")))
        {
            aliases.add (value);
        }
        else if (! named)
        {
            participant.set (ids::name, value);
            named = true;
        }
        else if (value.isNotEmpty())
        {
            aliases.add (value);
        }
    }

    if (! aliases.isEmpty())
        participant.set (ids::other_aliases, otherNames::join (aliases));
}

// Takes the first two address lines. The country is set only when the file gives a code, stored as
// a country name, and it has to be known before setSocieties or the publisher pass asks for the
// written territory.
void readAddress (safeXml::Element address, helpers::ParticipantNode& participant)
{
    using namespace rinXml;
    namespace ids = ParticipantIds;

    if (! address.isValid())
        return;

    // The party's only address, read before anything else writes these.
    auto firstLine = firstChild (address, "PostalAddressLine");
    participant.setUnwritten (ids::address1, textOf (firstLine));
    participant.setUnwritten (ids::address2, textOf (nextOfSameTag (firstLine)));
    participant.setUnwritten (ids::city, childText (address, "CityName"));
    participant.setUnwritten (ids::state, childText (address, "DistrictName"));
    participant.setUnwritten (ids::post_code, childText (address, "PostCode"));
    const auto code = childText (address, "TerritoryCode");

    if (code.isNotEmpty())
        participant.set (ids::country, countries::getCountryForCode (code, true));
}

} // namespace

// The territory the writer gives an affiliation of a party in that country.
juce::String writtenTerritory (const juce::String& countryName)
{
    const auto code = helpers::getTerritoryCode (countryName);
    return code.isNotEmpty() ? code : "Worldwide";
}

// An affiliation's territory as the file gives it: its codes separated by spaces, each excluded
// one after a "-" ("LB", "FR BE", "-US -CA"); "" when it gives none.
juce::String territoryOf (safeXml::Element affiliation)
{
    using namespace rinXml;
    juce::StringArray codes;

    // Included codes come first whatever their order in the file. A code with white space inside
    // is dropped, because writeTerritory splits at spaces and would turn it into two codes.
    for (const auto& [tag, prefix] : { std::pair<const char*, const char*> { "TerritoryCode", "" },
                                       std::pair<const char*, const char*> { "ExcludedTerritoryCode", "-" } })
        for (auto code = firstChild (affiliation, tag); code.isValid(); code = nextOfSameTag (code))
            if (const auto text = textOf (code).trim(); text.isNotEmpty() && ! text.containsAnyOf (" \t\r\n"))
                codes.add (prefix + text);

    return codes.joinIntoString (" ");
}

namespace
{
// Publisher links go straight into the participant, societies into a list of their own, since
// their names may depend on parties not yet read. Affiliations of other types are passed over.
void readAffiliations (safeXml::Element party, helpers::ParticipantNode& participant, std::vector<Society>& societies)
{
    using namespace rinXml;

    for (auto affiliation = firstChild (party, "Affiliation"); affiliation.isValid();
         affiliation = nextOfSameTag (affiliation))
    {
        const auto type = childText (affiliation, "Type");

        if (type == "MusicRightsSociety")
        {
            const auto partyReference = firstChild (affiliation, "PartyAffiliateReference");

            // With a reference, the name field holds the reference itself for now and the flag
            // says so; setSocieties exchanges it for the party's name.
            if (partyReference.isValid())
                societies.push_back ({ tokenOf (partyReference), true, territoryOf (affiliation) });
            else
                societies.push_back ({ childText (affiliation, "CompanyName"), false, territoryOf (affiliation) });
        }
        else if (type == "MusicPublisher")
        {
            // Named by its party reference here; the name replaces it once every party is read.
            // A publisher the file names only by its company name keeps that name, and becomes
            // a participant of its own where none has it (helpers::addPublishersNamedByCompany).
            auto reference = helpers::createDefaultPublisherRef();
            const auto partyReference = firstChild (affiliation, "PartyAffiliateReference");

            if (partyReference.isValid())
            {
                reference.setProperty (PublisherRefIds::name, tokenOf (partyReference), nullptr);
            }
            else
            {
                reference.setProperty (PublisherRefIds::name, childText (affiliation, "CompanyName").trim(), nullptr);
                // The mark keeps the later pass from taking a company name for a party reference
                // and looking it up.
                reference.setProperty (helpers::namedByCompany, true, nullptr);
            }

            reference.setProperty (
                PublisherRefIds::split, childToken (affiliation, "PercentageOfRightsAssignment"), nullptr);

            if (const auto territory = territoryOf (affiliation); territory.isNotEmpty())
                reference.setProperty (PublisherRefIds::territory, territory, nullptr);

            participant.publishers.appendChild (reference, nullptr);
        }
    }
}
} // namespace

// Joins the society names into one comma-separated text and keeps the territories that the writer
// would not produce by itself. Call it once all parties are read, so that nameOfParty can find
// them, and after this participant's country is set. When no name is left, the existing properties
// are not touched.
void setSocieties (helpers::ParticipantNode& participant,
                   const std::vector<Society>& societies,
                   const std::function<juce::String (const juce::String&)>& nameOfParty)
{
    juce::String names;
    juce::StringArray societyTerritories;

    for (const auto& society : societies)
    {
        auto name = society.name;

        if (society.byReference)
        {
            name = nameOfParty (society.name);

            // A reference to no party names no society.
            if (name.isEmpty())
                continue;
        }

        if (name.trim().isEmpty())
            continue;

        names = names.isEmpty() ? name : names + ", " + name;

        // If the party's country gives "FR", a society with "FR" needs no line, while one with "FR
        // BE" is kept as its name, a tab and "FR BE".
        if (society.territory.isNotEmpty()
            && society.territory != writtenTerritory (participant[ParticipantIds::country]))
            societyTerritories.add (name.trim() + "\t" + society.territory);
    }

    if (names.isNotEmpty())
        participant.set (ParticipantIds::rights_organization, names);

    if (! societyTerritories.isEmpty())
        participant.set (ParticipantIds::society_territories, societyTerritories.joinIntoString ("\n"));
}

// The results run parallel by index: societies and, when asked for, roleOrder get one entry per
// participant, even an empty one. Entries are appended to roleOrder, so it should arrive empty.
// The artist and label of the recording are set only for the program's own files; in others, a
// party with one of those references is an ordinary participant.
std::vector<helpers::ParticipantNode> getParticipantsFromPartyList (safeXml::Element partyList,
                                                                    Recording& recording,
                                                                    bool ownFile,
                                                                    EnteredRoleOrder* roleOrder)
{
    using namespace rinXml;
    namespace ids = ParticipantIds;
    std::vector<helpers::ParticipantNode> result;
    std::vector<std::vector<Society>> societies;

    // Room for every party at once: a growing list would move all its nodes again and again.
    const auto numChildren = (size_t) partyList.getNumChildElements();
    result.reserve (numChildren);

    if (roleOrder != nullptr)
        roleOrder->reserve (numChildren);

    // A requested stop ends the loop between two parties. Those read so far still go through the
    // passes below, where a reference to an unread party finds nothing.
    for (auto party = firstChild (partyList, "Party"); party.isValid() && ! safeXml::ScopedReadStop::isRequested();
         party = nextOfSameTag (party))
    {
        const auto reference = childToken (party, "PartyReference");

        if (ownFile && (reference == mainArtistReference || reference == recordLabelReference))
        {
            const auto name = pathText (party, "PartyName/FullName");

            if (reference == mainArtistReference)
                recording.artist_name = name;
            else
                recording.record_label = name;

            // Skips before anything is added to the parallel lists, so that their indexes stay in
            // step.
            continue;
        }

        helpers::ParticipantNode participant;
        participant.setUnwritten (ids::reference_id, reference);
        const auto partyIds = identifiersOf (party, "PartyId");
        helpers::readPartyIdentifiers (partyIds, participant);

        // A first value for the name, which readNames replaces when it finds an unmarked one; a
        // party with only marked names keeps this.
        participant.setUnwritten (ids::name, pathText (party, "PartyName/FullName"));
        participant.setUnwritten (ids::phone, childText (party, "PhoneNumber"));
        participant.setUnwritten (ids::email, childText (party, "EmailAddress"));
        participant.setUnwritten (ids::birth_date, childText (party, "DateAndPlaceOfBirth"));
        participant.party = party;

        std::vector<int> positions;

        for (auto partyId : partyIds)
            readProprietaryIds (partyId, participant, positions);

        if (roleOrder != nullptr)
            roleOrder->push_back (std::move (positions));

        readNames (party, participant);
        readAddress (firstChild (party, "PostalAddress"), participant);
        readAffiliations (party, participant, societies.emplace_back());

        result.push_back (std::move (participant));
    }

    // The parties by reference, indexed when a society or publisher link first asks: most
    // parties have neither.
    std::optional<helpers::ReferenceIndex> byReference;

    // Needs the complete list: the index is built once and the returned pointer leads into result,
    // so nothing may be added to or moved within result from here on.
    const auto findParty = [&] (const juce::String& reference) -> const helpers::ParticipantNode*
    {
        if (! byReference)
            byReference = helpers::indexByReference (result);

        const auto found = byReference->find (reference);
        return found != byReference->end() ? &result[found->second] : nullptr;
    };

    const auto nameOfParty = [&] (const juce::String& reference)
    {
        const auto* party = findParty (reference);
        return party != nullptr ? (*party)[ids::name] : juce::String();
    };

    for (size_t i = 0; i < result.size(); ++i)
        if (! societies[i].empty())
            setSocieties (result[i], societies[i], nameOfParty);

    for (auto& participant : result)
    {
        // The loop variable is a copy of a handle, not of the node, so the properties set here
        // reach the participant's own publisher list.
        for (auto reference : participant.publishers)
        {
            const auto byCompany = reference.hasProperty (helpers::namedByCompany);
            const auto partyReference = reference[PublisherRefIds::name].toString();
            const auto* publisher = byCompany ? nullptr : findParty (partyReference);

            // A reference to no known party stays as the link's name, so the link is not lost.
            if (publisher != nullptr)
                reference.setProperty (PublisherRefIds::name, (*publisher)[ids::name], nullptr);

            if (! reference.hasProperty (PublisherRefIds::territory))
                continue;

            // A territory the writer would give again (the publisher's country, as this program
            // writes it) needs no keeping; another one holds for the publisher the link names.
            if (publisher != nullptr
                && reference[PublisherRefIds::territory].toString() == writtenTerritory ((*publisher)[ids::country]))
                reference.removeProperty (PublisherRefIds::territory, nullptr);
            else
                reference.setProperty (PublisherRefIds::territory_publisher, reference[PublisherRefIds::name], nullptr);
        }
    }

    return result;
}

// Puts roles back in the order they were entered. The two lists are matched by index, so call this
// before participants are sorted, added or removed. For roles read as B, A, C and positions {1, 0,
// 2}, B goes to place 1, A to place 0 and C to place 2, giving A, B, C.
void restoreEnteredRoleOrder (std::vector<helpers::ParticipantNode>& participants, const EnteredRoleOrder& roleOrder)
{
    for (size_t i = 0; i < roleOrder.size() && i < participants.size(); ++i)
    {
        const auto& positions = roleOrder[i];
        auto& roles = participants[i].roles;

        // Only a full rearrangement of the roles as read: a file edited since, or another
        // program's, keeps its own order.
        if (positions.empty() || (int) positions.size() != roles.getNumChildren())
            continue;

        std::vector<juce::ValueTree> ordered (positions.size());
        bool complete = true;

        for (size_t k = 0; k < positions.size() && complete; ++k)
        {
            // The index is not checked here; readRoleOrder has ensured it is below the list's
            // length, and the length was just compared with the number of roles. Positions built
            // in another way must keep to the same range.
            auto& place = ordered[(size_t) positions[k]];
            // A place already filled means a repeated number: {0, 0, 1} fails at its second entry.
            // With equal lengths and no repeats every place is filled, so no further test for gaps
            // is needed.
            complete = ! place.isValid();
            place = roles.getChild ((int) k);
        }

        // Nothing has been changed up to this point, so a refused list leaves the roles as they
        // were read.
        if (! complete)
            continue;

        // The nodes are taken out before they are added again because a ValueTree can have only
        // one parent at a time. The handles in ordered keep them alive in between.
        roles.removeAllChildren (nullptr);

        for (const auto& role : ordered)
            roles.appendChild (role, nullptr);
    }
}
} // namespace brvn::rin1p1::partyListHelpers
