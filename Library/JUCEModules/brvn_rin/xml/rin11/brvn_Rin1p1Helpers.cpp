namespace brvn::rin1p1::helpers
{
juce::Array<FileRole> getRolesInFileOrder (const Participant& participant)
{
    // Read from the nodes: role records bind cached values, which is slow for large files.
    juce::Array<FileRole> groups[4];

    for (const auto& roleNode : participant.roleList.tree)
    {
        const auto studioRef = roleNode.getChildWithName (StudioRefIds::STUDIO_REF);
        FileRole fileRole { roleNode[RoleIds::category].toString(),
                            roleNode[RoleIds::detail].toString(),
                            studioRef[StudioRefIds::name].toString(),
                            studioRef[StudioRefIds::role].toString(),
                            {},
                            FileRole::Kind::notWritten };

        if (fileRole.detail.isNotEmpty())
            fileRole.entry = findRoleWithUserFacingValue (fileRole.detail, fileRole.category);

        if (fileRole.entry.rinFacingValue.isNotEmpty())
        {
            const auto& type = fileRole.entry.roleType;

            if (type == "CreativeMusicalWorkContributorRole" || type == "BusinessMusicalWorkContributorRole")
                fileRole.kind = FileRole::Kind::musicalWork;
            else if (type == "InstrumentType")
                fileRole.kind = FileRole::Kind::instrument;
            else
                fileRole.kind = FileRole::Kind::role;
        }

        groups[(int) fileRole.kind].add (fileRole);
    }

    juce::Array<FileRole> result;

    for (auto& group : groups)
        result.addArray (group);

    return result;
}

ParticipantNode::ParticipantNode() : ParticipantNode (Participant::createDefault (false)) {}

ParticipantNode::ParticipantNode (juce::ValueTree participantNode)
    : node (std::move (participantNode)),
      roles (valueTreeHelpers::getOrAppendChildWithType (node, ParticipantIds::ROLE_LIST, nullptr)),
      publishers (valueTreeHelpers::getOrAppendChildWithType (node, ParticipantIds::PUBLISHER_REF_LIST, nullptr))
{
}

bool ParticipantNode::isStudio() const
{
    return roles.getChildWithProperty (RoleIds::category, rinXml::studioCategory).isValid();
}

juce::ValueTree ParticipantNode::addRole (const juce::String& category, const juce::String& detail)
{
    auto role = ParticipantRole::createDefault();
    role.setProperty (RoleIds::category, category, nullptr);
    role.setProperty (RoleIds::detail, detail, nullptr);
    roles.appendChild (role, nullptr);
    return role;
}

juce::ValueTree ParticipantNode::studioRefOf (const juce::ValueTree& role)
{
    return role.getChildWithName (StudioRefIds::STUDIO_REF);
}

ReferenceIndex indexByReference (const std::vector<ParticipantNode>& participants)
{
    ReferenceIndex index;
    index.reserve (participants.size());

    for (size_t i = 0; i < participants.size(); ++i)
        index.emplace (participants[i][ParticipantIds::reference_id], i);

    return index;
}

void setParticipantRoleAtIndex (ParticipantNode& participant, const RinParticipantRole& role, int index)
{
    auto roleNode = participant.roles.getChild (index);

    if (index >= 0 && roleNode.isValid())
    {
        // As the role record would: written only when different or missing.
        for (const auto& [property, value] :
             { std::pair<juce::Identifier, juce::String> { RoleIds::category, role.category },
               std::pair<juce::Identifier, juce::String> { RoleIds::detail, role.userFacingValue } })
            if (! roleNode.hasProperty (property) || roleNode[property].toString() != value)
                roleNode.setProperty (property, value, nullptr);

        return;
    }

    participant.addRole (role.category, role.userFacingValue);
}

namespace
{
// One field of a role table by its text, over the whole table and per category, each keeping
// the first row with that text as the linear look-ups do.
class RoleLookUp
{
public:
    using ListForCategory = const juce::Array<RinParticipantRole>& (*) (const juce::String&);

    RoleLookUp (const juce::Array<RinParticipantRole>& all,
                ListForCategory listForCategory,
                juce::String RinParticipantRole::*field)
    {
        juce::StringArray categories (roles::getRoleCategoryNames());

        for (const auto& row : all)
        {
            inAll.emplace (row.*field, row);
            categories.addIfNotAlreadyThere (row.category);
        }

        for (const auto& category : categories)
        {
            auto& table = byCategory[category];

            for (const auto& row : listForCategory (category))
                table.emplace (row.*field, row);
        }
    }

    RinParticipantRole find (const juce::String& value, const juce::String& category) const
    {
        const std::unordered_map<juce::String, RinParticipantRole>* table = &inAll;

        if (category.isNotEmpty())
        {
            const auto found = byCategory.find (category);

            if (found == byCategory.end())
                return {};

            table = &found->second;
        }

        const auto row = table->find (value);
        return row != table->end() ? row->second : RinParticipantRole();
    }

private:
    std::unordered_map<juce::String, RinParticipantRole> inAll;
    std::unordered_map<juce::String, std::unordered_map<juce::String, RinParticipantRole>> byCategory;
};
} // namespace

RinParticipantRole findRoleWithUserFacingValue (const juce::String& userFacingValue, const juce::String& category)
{
    static const RoleLookUp lookUp (
        roles::getAllRoles(), roles::getRolesForCategory, &RinParticipantRole::userFacingValue);
    return lookUp.find (userFacingValue, category);
}

RinParticipantRole findRoleWithRinFacingValue (const juce::String& rinFacingValue, const juce::String& category)
{
    static const RoleLookUp lookUp (
        roles::getAllRoles(), roles::getRolesForCategory, &RinParticipantRole::rinFacingValue);
    return lookUp.find (rinFacingValue, category);
}

RinParticipantRole findRin1p0RoleForRinValue (const juce::String& rinValue, const juce::String& category)
{
    static const RoleLookUp lookUp (
        rin1p0::roles::getAllRoles(), rin1p0::roles::helpers::getRolesForCategory, &RinParticipantRole::rinFacingValue);
    return lookUp.find (rinValue, category);
}

RinParticipantRole findRoleForToken (const juce::String& token, bool isInstrumentElement)
{
    if (token.isEmpty())
        return {};

    // The first row of the element's kind with that token, else the first of any kind.
    static const auto byKind = []
    {
        std::unordered_map<juce::String, RinParticipantRole> instruments, others;

        for (const auto& row : roles::getAllRoles())
            (row.roleType == "InstrumentType" ? instruments : others).emplace (row.rinFacingValue, row);

        return std::make_pair (std::move (instruments), std::move (others));
    }();

    const auto& table = isInstrumentElement ? byKind.first : byKind.second;

    if (const auto found = table.find (token); found != table.end())
        return found->second;

    return findRoleWithRinFacingValue (token, {});
}

void sortByOrderIndex (std::vector<ParticipantNode>& participants)
{
    std::vector<std::pair<juce::int64, size_t>> keys;
    keys.reserve (participants.size());

    for (size_t i = 0; i < participants.size(); ++i)
        keys.emplace_back (valueTreeHelpers::leadingInteger (participants[i][ParticipantIds::order_index]), i);

    std::stable_sort (keys.begin(), keys.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<ParticipantNode> sorted;
    sorted.reserve (participants.size());

    for (const auto& key : keys)
        sorted.push_back (std::move (participants[key.second]));

    participants.swap (sorted);
}

void addToDocument (Rin& rin, const std::vector<ParticipantNode>& participants)
{
    rin.participantList.clear();

    for (const auto& participant : participants)
        rin.participantList.tree.appendChild (participant.node, nullptr);
}

namespace
{
void sortRecordsByOrderIndex (juce::Array<Participant>& participants)
{
    // Sorting positions, then copying each record once: moving records rebinds their values.
    std::vector<std::pair<juce::int64, int>> keys;
    keys.reserve ((size_t) participants.size());

    for (int i = 0; i < participants.size(); ++i)
        keys.emplace_back (valueTreeHelpers::leadingInteger (participants.getReference (i).order_index.get()), i);

    std::stable_sort (keys.begin(), keys.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });

    juce::Array<Participant> sorted;
    sorted.ensureStorageAllocated (participants.size());

    for (const auto& key : keys)
        sorted.add (participants.getReference (key.second));

    participants.swapWith (sorted);
}
} // namespace

juce::Array<Participant> getSortedParticipants (const Rin& rin)
{
    auto participants = rin.participantList.getObjects();
    sortRecordsByOrderIndex (participants);
    return participants;
}

juce::String getTerritoryCode (const juce::String& countryName)
{
    if (countryName.isEmpty())
        return "Worldwide";

    return countries::getCodeForCountry (countryName);
}

namespace
{
bool allDigits (const juce::String& text)
{
    if (text.isEmpty())
        return false;

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p < '0' || *p > '9')
            return false;

    return true;
}
} // namespace

juce::String durationToXml (const juce::String& duration)
{
    juce::StringArray parts;
    parts.addTokens (duration, ":", {});

    if (duration.isEmpty() || parts.size() != 3)
        return {};

    const auto hours = parts[0];
    const auto minutes = parts[1];
    const auto seconds = parts[2].upToFirstOccurrenceOf (".", false, false);

    // Anything but digits would make an invalid xs:duration.
    if (! allDigits (hours) || ! allDigits (minutes) || ! allDigits (seconds))
        return {};

    return "PT" + hours.paddedLeft ('0', 2) + "H" + minutes.paddedLeft ('0', 2) + "M" + seconds.paddedLeft ('0', 2)
           + "S";
}

juce::String durationFromXml (const juce::String& xmlDuration)
{
    // xs:duration: P, then nY nM nD, then optionally T with nH nM n[.n]S, each designator at
    // most once and in that order; at least one part, and a T must be followed by one.
    auto p = xmlDuration.getCharPointer();

    if (*p != 'P')
        return {};

    ++p;
    juce::int64 parts[6] = {};
    bool inTime = false, anyPart = false, timePart = false;
    int lastPosition = -1;

    while (! p.isEmpty())
    {
        if (*p == 'T')
        {
            if (inTime)
                return {};

            inTime = true;
            ++p;
            continue;
        }

        juce::int64 value = 0;
        int digits = 0;

        for (; *p >= '0' && *p <= '9'; ++p, ++digits)
            if (digits < 12)
                value = value * 10 + (*p - '0');

        if (digits == 0 || digits > 12)
            return {};

        bool hasFraction = false;

        if (*p == '.')
        {
            ++p;
            hasFraction = true;

            if (! (*p >= '0' && *p <= '9'))
                return {};

            while (*p >= '0' && *p <= '9')
                ++p;
        }

        const auto designator = *p;

        if (designator == 0)
            return {};

        ++p;
        const auto index = juce::String (inTime ? "HMS" : "YMD").indexOfChar (designator);

        if (index < 0)
            return {};

        const auto position = index + (inTime ? 3 : 0);

        if (position <= lastPosition || (hasFraction && position != 5))
            return {};

        lastPosition = position;
        parts[position] = value;
        anyPart = true;
        timePart = timePart || inTime;
    }

    // Years and months have no fixed length in hours.
    if (! anyPart || (inTime && ! timePart) || parts[0] != 0 || parts[1] != 0)
        return {};

    const auto hours = parts[2] * 24 + parts[3];
    return juce::String (hours).paddedLeft ('0', 2) + ":" + juce::String (parts[4]).paddedLeft ('0', 2) + ":"
           + juce::String (parts[5]).paddedLeft ('0', 2);
}
} // namespace brvn::rin1p1::helpers
