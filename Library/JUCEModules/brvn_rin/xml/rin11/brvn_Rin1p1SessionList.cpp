namespace brvn::rin1p1::sessionListHelpers
{
namespace
{
// The standard's list of session types, its catch-all aside: one the catalogue does not offer
// (another program's "Recording") is written as itself, not as "UserDefined".
bool isStandardSessionType (const juce::String& type)
{
    static const std::set<juce::String> standardTypes {
        "ArtistVocals", "Demo",     "DigitalEditing", "Editing",      "LivePerformance",      "Mastering",
        "Mixing",       "Overdub",  "PreProduction",  "Preservation", "Production",           "Project",
        "Recording",    "Remixing", "Tracking",       "Transfer",     "TransfersAndSafeties", "Vocal"
    };
    return standardTypes.count (type) > 0;
}

void writeStudioSession (XmlTextWriter& xml,
                         const helpers::DocumentToWrite::Entry& studio,
                         const juce::ValueTree& role,
                         int index,
                         const juce::StringArray& contributors)
{
    using namespace rinXml;
    namespace ids = ParticipantIds;

    xml.open ("Session");
    xml.open ("SessionId")
        .open ("ProprietaryId")
        .attribute ("Namespace", orderIndexNamespace())
        .text (studio[ids::order_index])
        .close()
        .close();
    xml.textElement ("SessionReference", "O" + juce::String (index + 1));

    // SessionType is required; a type neither the catalogue nor the standard knows (the
    // plug-in's "NONE" placeholder, a type the user typed) is the standard's "UserDefined", and
    // the session's own text travels in the Comment so that reading gives the same studio role
    // back.
    const auto detail = role[RoleIds::detail].toString();
    const auto entry = helpers::findRoleWithUserFacingValue (detail, role[RoleIds::category].toString());
    const auto standardType = entry.rinFacingValue.isNotEmpty() ? entry.rinFacingValue
                              : isStandardSessionType (detail)  ? detail
                                                                : juce::String();
    const bool userDefined = standardType.isEmpty();
    xml.textElement ("SessionType", userDefined ? userDefinedSessionType : standardType);

    xml.open ("Venue").textElement ("VenueName", studio[ids::name]);

    if (studio[ids::address1].isNotEmpty())
        xml.textElement ("VenueAddress", studio[ids::address1]);

    const auto country = studio[ids::country];
    const auto code = country.isNotEmpty() ? countries::getCodeForCountry (country) : juce::String();

    if (code.isNotEmpty())
        xml.textElement ("TerritoryCode", code);

    xml.close();

    auto* comment = new juce::DynamicObject();
    juce::var commentJson (comment);

    for (const auto& [member, property] : { std::pair<const char*, juce::Identifier> { "isni", ids::isni },
                                            std::pair<const char*, juce::Identifier> { "manager", ids::manager },
                                            std::pair<const char*, juce::Identifier> { "attorney", ids::attorney },
                                            std::pair<const char*, juce::Identifier> { "address2", ids::address2 },
                                            std::pair<const char*, juce::Identifier> { "city", ids::city },
                                            std::pair<const char*, juce::Identifier> { "state", ids::state },
                                            std::pair<const char*, juce::Identifier> { "post_code", ids::post_code },
                                            std::pair<const char*, juce::Identifier> { "email", ids::email },
                                            std::pair<const char*, juce::Identifier> { "notes", ids::notes } })
        comment->setProperty (member, studio[property]);

    if (userDefined)
        comment->setProperty (sessionTypeMember, detail);

    xml.textElement ("Comment", brvn::json::toString (commentJson, true));

    // Studios have no party, so only the other participants' roles at it are listed.
    int sequence = 1;

    for (const auto& reference : contributors)
        xml.open ("Contributor")
            .attribute ("SequenceNumber", sequence++)
            .textElement ("SessionContributorReference", reference)
            .close();

    xml.close();
}
} // namespace

void writeSessionList (XmlTextWriter& xml, const helpers::DocumentToWrite& document)
{
    int index = 0;

    for (size_t i = 0; i < document.participants.size(); ++i)
    {
        const auto& participant = document.participants[i];

        if (! participant.isStudio)
            continue;

        for (const auto& role : participant.roles)
        {
            if (role[RoleIds::category].toString() != rinXml::studioCategory)
                continue;

            if (index == 0)
                xml.open ("SessionList");

            writeStudioSession (
                xml, participant, role, index++, document.getSessionContributors (i, role[RoleIds::detail].toString()));
        }
    }

    if (index > 0)
        xml.close();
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

namespace
{
// A role of the musical work (a composer's, a publisher's): written, not performed at a session.
bool isMusicalWorkRole (const juce::ValueTree& role)
{
    if (role[RoleIds::rin_list].toString() == RoleIds::rinListRecording)
        return false;

    const auto& type =
        helpers::findRoleWithUserFacingValue (role[RoleIds::detail].toString(), role[RoleIds::category].toString())
            .roleType;
    return type == "CreativeMusicalWorkContributorRole" || type == "BusinessMusicalWorkContributorRole";
}

// A role of the participant's that is at no studio yet and whose text is the one given, or an
// invalid node. When none is given, any text but none (a role with no text credits nothing),
// a role of the recording before one of the musical work.
juce::ValueTree findRoleAtNoStudio (const helpers::ParticipantNode& participant, const juce::String* detail)
{
    juce::ValueTree workRole;

    for (const auto& role : participant.roles)
    {
        const auto roleDetail = role[RoleIds::detail].toString();

        if (! helpers::ParticipantNode::studioRefOf (role)[StudioRefIds::name].toString().isEmpty()
            || (detail != nullptr ? roleDetail != *detail : roleDetail.isEmpty()))
            continue;

        if (detail != nullptr || ! isMusicalWorkRole (role))
            return role;

        if (! workRole.isValid())
            workRole = role;
    }

    return workRole;
}

// One session of a studio read from the file: its venue's studio and its type.
struct StudioSession
{
    juce::String studio, sessionType, orderIndex;
};

void placeAtStudio (juce::ValueTree role, const StudioSession& session)
{
    auto reference = helpers::ParticipantNode::studioRefOf (role);
    helpers::writeInPlace (reference, StudioRefIds::name, session.studio);
    helpers::writeInPlace (reference, StudioRefIds::role, session.sessionType);
    helpers::writeInPlace (reference, StudioRefIds::order_index, session.orderIndex);
}
} // namespace

void placeSessionContributors (const std::vector<safeXml::Element>& sessionElements,
                               std::vector<helpers::ParticipantNode>& participants,
                               size_t firstStudio,
                               const helpers::ReferenceIndex& byReference,
                               const helpers::ContributorElements& elements)
{
    using namespace rinXml;

    // The studios read from these sessions, one per venue name.
    helpers::TextMap<size_t> studioByName;

    for (auto i = firstStudio; i < participants.size(); ++i)
        studioByName.emplace (participants[i][ParticipantIds::name], i);

    std::vector<StudioSession> sessions;

    // Contributors named with their roles first, so that one named with none takes a role no
    // session has claimed: (participant, session).
    std::vector<std::pair<size_t, size_t>> withoutRole;

    for (auto session : sessionElements)
    {
        if (safeXml::ScopedReadStop::isRequested())
            break;

        auto contributor = firstChild (session, elements.contributor);

        if (! contributor.isValid())
            continue;

        const auto studio = studioByName.find (pathText (session, elements.venueName));

        if (studio == studioByName.end() || studio->first.isEmpty())
            continue;

        const auto& thisSession =
            sessions.emplace_back (StudioSession { studio->first,
                                                   elements.sessionDetail (session),
                                                   participants[studio->second][ParticipantIds::order_index] });

        for (; contributor.isValid(); contributor = nextSibling (contributor, elements.contributor))
        {
            const auto found = byReference.find (childToken (contributor, "SessionContributorReference"));

            if (found == byReference.end())
                continue;

            auto& participant = participants[found->second];
            bool holdsNamedRole = false;

            // One pass over the contributor's elements: most hold the reference alone.
            for (auto element = contributor.getFirstChildElement(); element.isValid();
                 element = element.getNextElement())
            {
                const auto isRole = element.hasTagNameIgnoringCase ("Role");

                if (! isRole && ! element.hasTagNameIgnoringCase ("InstrumentType"))
                    continue;

                const auto kind = isRole ? helpers::RoleElement::recordingRole : helpers::RoleElement::instrument;
                const auto detail = elements.roleOf (element, textOf (element), kind, participant).userFacingValue;

                if (detail.isEmpty() || ! participant.roles.getChildWithProperty (RoleIds::detail, detail).isValid())
                    continue;

                // A role is at one studio at most: one at another session already stays there.
                holdsNamedRole = true;

                if (auto role = findRoleAtNoStudio (participant, &detail); role.isValid())
                    placeAtStudio (role, thisSession);
            }

            // Named with no role, or only with roles the recording does not credit them with
            // (a "Musician" beside no instrument, say): they were there, with a role of theirs.
            if (! holdsNamedRole)
                withoutRole.emplace_back (found->second, sessions.size() - 1);
        }
    }

    for (const auto& [participant, session] : withoutRole)
        if (auto role = findRoleAtNoStudio (participants[participant], nullptr); role.isValid())
            placeAtStudio (role, sessions[session]);
}

std::vector<helpers::ParticipantNode> getStudiosFromSessionList (safeXml::Element sessionList)
{
    return getStudiosFromSessions (rinXml::childrenNamed (sessionList, "Session"));
}

std::vector<helpers::ParticipantNode> getStudiosFromSessions (const std::vector<safeXml::Element>& sessions,
                                                              bool ownFile)
{
    using namespace rinXml;
    namespace ids = ParticipantIds;
    std::vector<helpers::ParticipantNode> studios;
    helpers::TextMap<size_t> studioByName;

    for (auto session : sessions)
    {
        const auto name = pathText (session, "Venue/VenueName");
        const auto commentText = childText (session, "Comment");
        const auto comment = ownFile ? parseJson (commentText) : juce::var();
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
        studio.set (ids::notes, ownFile ? memberText (comment, "notes") : commentText);
        studioByName.emplace (name, studios.size());
        studios.push_back (std::move (studio));
    }

    return studios;
}
} // namespace brvn::rin1p1::sessionListHelpers
