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
            fileRole.entry = roles::getRoleWithUserFacingValue (fileRole.detail, fileRole.category);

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

void setParticipantRoleAtIndex (Participant& participant, const RinParticipantRole& role, int index)
{
    auto roleNode = participant.roleList.tree.getChild (index);

    if (index >= 0 && roleNode.isValid())
    {
        // As the role record would: written only when different or missing.
        for (const auto& [property, value] :
             { std::pair<juce::Identifier, juce::String> { RoleIds::category, role.category },
               std::pair<juce::Identifier, juce::String> { RoleIds::detail, role.userFacingValue } })
            if (! roleNode.hasProperty (property) || roleNode[property].toString() != value)
                roleNode.setProperty (property, value, participant.roleList.undoManager);

        return;
    }

    participant.roleList.addObject (ParticipantRole (role.category, role.userFacingValue));
}

RinParticipantRole findRoleForToken (const juce::String& token, bool isInstrumentElement)
{
    if (token.isEmpty())
        return {};

    for (const auto& row : roles::getAllRoles())
        if (row.rinFacingValue == token && (row.roleType == "InstrumentType") == isInstrumentElement)
            return row;

    return roles::getRoleWithRinFacingValue (token, {});
}

void sortByOrderIndex (juce::Array<Participant>& participants)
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

juce::Array<Participant> getSortedParticipants (const Rin& rin)
{
    auto participants = rin.participantList.getObjects();
    sortByOrderIndex (participants);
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
