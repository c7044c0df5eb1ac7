/*
 * Turns a parsed RIN 1.1 document into a Rin, with the first SoundRecording of the file deciding
 * which work, project and sessions are read. getRin runs the steps in a fixed order over one
 * shared vector of participants: parties come first, then the roles that the work and the
 * recording give them, then the studios found in the sessions. Elements point at parties through
 * byReference, which maps a party reference to a place in that vector, so the vector may grow at
 * its end but is not reordered until those lookups are done. Links between participants are then
 * resolved to order indexes, and the sorted participants go into the Rin.
 */
namespace brvn::rin1p1
{
namespace musicalWorkListHelpers
{
// Adds the roles of the work's contributors to participants that already exist; it creates none,
// so the party list has to be read first. Roles are handed on as musicalWorkRole, which keeps them
// apart from the roles of the recording.
void parseParticipantRoles (safeXml::Element musicalWork,
                            std::vector<helpers::ParticipantNode>& participants,
                            const helpers::ReferenceIndex& byReference,
                            const helpers::ContributorElements& elements)
{
    using namespace rinXml;

    for (auto contributor = firstChild (musicalWork, elements.contributor); contributor.isValid();
         contributor = nextOfSameTag (contributor))
    {
        const auto found = byReference.find (childToken (contributor, "MusicalWorkContributorReference"));

        // A contributor whose party is not in the list is passed over with all its roles, since
        // there is no participant to hold them.
        if (found == byReference.end())
            continue;

        // Starts again at 0 for each contributor element, so three Role elements under one
        // contributor are passed on with 0, 1 and 2.
        int index = 0;

        auto& participant = participants[found->second];

        for (auto role = firstChild (contributor, "Role"); role.isValid(); role = nextOfSameTag (role))
            helpers::setParticipantRole (
                participant,
                elements.roleOf (role, textOf (role), helpers::RoleElement::musicalWorkRole, participant),
                helpers::RoleElement::musicalWorkRole,
                index++);
    }
}
} // namespace musicalWorkListHelpers

XmlDecoder::XmlDecoder (std::unique_ptr<safeXml::Document> parsedDocument)
    : RinXmlDecoderBase (std::move (parsedDocument))
{
}

// Resolves the studio and publisher references that name a participant by text into that
// participant's order index. A reference whose target is not found, or whose target has no order
// index, cannot be kept: a studio reference is reset on its role, a publisher reference is
// removed. Participants therefore need their numbers, and the studios need to be in the list,
// before this runs.
void XmlDecoder::setPartyReferenceOrderIndexValues (std::vector<helpers::ParticipantNode>& participants)
{
    namespace ids = ParticipantIds;

    // The first participant of a name, and the first of that name holding a role of that detail,
    // in list order (files can hold thousands). Built when the first reference asks: files
    // from other programs name none.
    helpers::TextMap<size_t> firstByName;
    // Both maps hold places in the vector, not order indexes, so the vector must not be reordered
    // while they are in use.
    helpers::TextPairMap<size_t> firstByNameAndRole;
    bool indexed = false;

    auto lookUp = [&] (const juce::String& name, const juce::String& role) -> juce::String
    {
        if (! indexed)
        {
            indexed = true;
            firstByName.reserve (participants.size());

            for (size_t i = 0; i < participants.size(); ++i)
            {
                const auto participantName = participants[i][ids::name];
                // emplace leaves an existing entry alone, which is what makes the first
                // participant win. With two participants called "Studio A" at places 0 and 3, the
                // name alone gives 0; the pair with "Mixing" gives 3 if only the second one holds
                // that role.
                firstByName.emplace (participantName, i);

                for (const auto& participantRole : participants[i].roles)
                    firstByNameAndRole.emplace (
                        helpers::TextPair (participantName, participantRole[RoleIds::detail].toString()), i);
            }
        }

        // A reference that states no role is matched by name alone. One that states a role needs
        // both to match: there is no falling back to the name.
        if (role.isEmpty())
        {
            const auto found = firstByName.find (name);
            return found != firstByName.end() ? participants[found->second][ids::order_index] : juce::String();
        }

        const auto found = firstByNameAndRole.find ({ name, role });
        return found != firstByNameAndRole.end() ? participants[found->second][ids::order_index] : juce::String();
    };

    for (auto& participant : participants)
    {
        for (const auto& role : participant.roles)
        {
            // A ValueTree is a handle to shared data, so setting properties on this local changes
            // the reference held by the role, even though the loop takes the role as const.
            auto reference = helpers::ParticipantNode::studioRefOf (role);
            const auto name = reference[StudioRefIds::name].toString();

            // A reference placed from a session names its studio's place already.
            if (name.isEmpty() || reference[StudioRefIds::order_index].toString().isNotEmpty())
                continue;

            const auto orderIndex = lookUp (name, reference[StudioRefIds::role].toString());

            if (orderIndex.isNotEmpty())
                reference.setProperty (StudioRefIds::order_index, orderIndex, nullptr);
            else
                valueTreeHelpers::resetProperties (reference, nullptr);
        }

        // Runs backwards because removeChild moves the later children down by one. Of three
        // publishers, removing number 1 moves the old number 2 into its place, and that one has
        // been handled already.
        for (int i = participant.publishers.getNumChildren(); --i >= 0;)
        {
            auto reference = participant.publishers.getChild (i);
            const auto orderIndex =
                lookUp (reference[PublisherRefIds::name].toString(), reference[PublisherRefIds::role].toString());

            if (orderIndex.isNotEmpty())
                reference.setProperty (PublisherRefIds::order_index, orderIndex, nullptr);
            else
                participant.publishers.removeChild (i, nullptr);
        }
    }
}

void XmlDecoder::readMusicalWorkList (Rin& rin,
                                      safeXml::Element musicalWork,
                                      std::vector<helpers::ParticipantNode>& participants,
                                      const helpers::ReferenceIndex& byReference) const
{
    using namespace rinXml;
    auto& recording = rin.recording;

    if (musicalWork.isValid())
    {
        recording.iswc = identifierText (musicalWork, "MusicalWorkId", "ISWC");
        recording.albumRef.album.catalog_id = identifierText (musicalWork, "MusicalWorkId", "ComposerCatalogNumber");
        recording.lyrics = childText (musicalWork, "Lyrics");
        musicalWorkListHelpers::parseParticipantRoles (musicalWork, participants, byReference);
    }
}

void XmlDecoder::readProjectList (Rin& rin, safeXml::Element project, bool ownFile) const
{
    using namespace rinXml;
    auto& album = rin.recording.albumRef.album;

    // The search for the project's identifier ends at the first one in our namespace that has
    // text; an empty one lets it go on to the next. With no valid project the album is left as it
    // was.
    if (project.isValid())
    {
        // Ours, in whichever of the project's identifiers holds it.
        for (auto projectId : identifiersOf (project, "ProjectId"))
            for (auto id = firstChild (projectId, "ProprietaryId"); id.isValid() && album.project_id.get().isEmpty();
                 id = nextOfSameTag (id))
                if (attributeValue (id, "Namespace") == projectIdNamespace())
                    album.project_id = textOf (id);

        album.artist_name = childText (project, "ProjectArtist");
        album.album_title = childText (project, "ProjectName");
        album.genre = pathText (project, "Genre/GenreText");

        // Another program's comment is none of our fields.
        if (! ownFile)
            return;

        const auto comment = parseJson (childText (project, "Comment"));
        album.upc_ean = memberText (comment, "upc");
        album.grid = memberText (comment, "grid");
        album.version = memberText (comment, "release_version");
        const auto releaseDate = memberText (comment, "release_date");

        // The date is assigned only when the comment holds one, so a file without it leaves the
        // album's release date untouched.
        if (releaseDate.isNotEmpty())
            album.release_date = rinXml::commentDate (releaseDate);
    }
}

void XmlDecoder::readArtistAndLabelByReference (Rin& rin,
                                                safeXml::Element project,
                                                safeXml::Element soundRecording,
                                                const std::vector<helpers::ParticipantNode>& participants,
                                                const helpers::ReferenceIndex& byReference) const
{
    using namespace rinXml;
    auto& recording = rin.recording;

    // The name of the first of the elements whose party is in the list and has a name.
    auto firstNamed = [&] (safeXml::Element parent, const char* tag, const char* referenceTag) -> juce::String
    {
        // Goes on past an element whose party is missing or has no name, so the second
        // DisplayArtist is used when the first leads nowhere.
        for (auto element = firstChild (parent, tag); element.isValid(); element = nextOfSameTag (element))
        {
            // With no referenceTag the element's own text is the reference, as for
            // ProjectLabelReference; a DisplayArtist holds it in a child element.
            const auto reference = referenceTag != nullptr ? childToken (element, referenceTag) : tokenOf (element);

            if (const auto found = byReference.find (reference); found != byReference.end())
                if (const auto name = participants[found->second][ParticipantIds::name]; name.isNotEmpty())
                    return name;
        }

        return {};
    };

    // The label's party stays among the participants, with whatever else the file says of it.
    if (recording.record_label.get().isEmpty())
        recording.record_label = firstNamed (project, "ProjectLabelReference", nullptr);

    // Filled only if still empty, so a name read earlier stays. The ProjectArtist text went to the
    // album's artist_name, a separate field that plays no part here.
    if (recording.artist_name.get().isEmpty())
        recording.artist_name = firstNamed (soundRecording, "DisplayArtist", "PartyReference");
}

void XmlDecoder::readEquipmentList (Rin& rin, const std::vector<safeXml::Element>& sessions) const
{
    using namespace rinXml;

    // The list is cleared only when the file has an EquipmentList. If it has one but none of its
    // equipment belongs to this recording, the result is an empty list.
    if (auto equipmentList = firstChild (root, "EquipmentList"))
    {
        rin.equipmentList.clear();
        const EquipmentOfRecording ofRecording (firstChild (root, "SessionList"), sessions);

        for (auto equipment = firstChild (equipmentList, "Equipment"); equipment.isValid();
             equipment = nextOfSameTag (equipment))
        {
            if (! ofRecording.includes (equipment))
                continue;

            auto node = Equipment::createDefault();
            node.setProperty (EquipmentIds::name, childText (equipment, "EquipmentName"), nullptr);
            rin.equipmentList.tree.appendChild (node, nullptr);
        }
    }
}

Rin XmlDecoder::getRin() const
{
    using namespace rinXml;
    Rin rin (nullptr);
    removedRolesRead = false;

    if (! root.isValid())
        return rin;

    auto& recording = rin.recording;
    std::vector<helpers::ParticipantNode> participants;
    partyListHelpers::EnteredRoleOrder roleOrder;

    // Our files name the main artist and the label in fixed parties, and say who was at which
    // session in each party; another program's file names them by reference and says who was
    // at a session only in its sessions.
    const bool ownFile = hasKnownOrigin();

    if (auto comment = firstChild (root, "Comment"); comment.isValid() && ownFile)
        recording.notification_type = memberText (parseJson (textOf (comment)), "notification_type");

    if (auto partyList = firstChild (root, "PartyList"))
        participants = partyListHelpers::getParticipantsFromPartyList (partyList, recording, ownFile, &roleOrder);

    // The first recording is the one read; its work, project and sessions are the ones it names.
    const auto resourceList = firstChild (root, "ResourceList");
    const auto soundRecording = firstChild (resourceList, "SoundRecording");
    const auto musicalWork = referencedChild (firstChild (root, "MusicalWorkList"),
                                              "MusicalWork",
                                              "MusicalWorkReference",
                                              soundRecording,
                                              "SoundRecordingMusicalWorkReference");
    const auto project = referencedChild (firstChild (root, "ProjectList"),
                                          "Project",
                                          "ProjectReference",
                                          soundRecording,
                                          "SoundRecordingProjectReference");

    // Stays valid when the studios are appended below, since that moves no earlier participant.
    // Studios have no party and are never looked up through it.
    const auto byReference = helpers::indexByReference (participants);
    readMusicalWorkList (rin, musicalWork, participants, byReference);

    // The parties a Contributor of the recording names, as its roles are read.
    const auto listed =
        resourceListHelpers::parseResourceListData (resourceList, recording, participants, byReference, ownFile);
    // listed goes by place in participants, so it has to be used before anything reorders them.
    helpers::markPartiesNotInRecording (listed, participants);

    // Comes after the roles of both the work and the recording are read, because the order covers
    // roles from either source.
    partyListHelpers::restoreEnteredRoleOrder (participants, roleOrder);
    helpers::keepOrganizationKind (participants);
    helpers::keepStatedKind (participants);

    readProjectList (rin, project, ownFile);
    // Compares with the genre that readProjectList has just stored; run before it, even a SubGenre
    // equal to the project's genre would look different.
    resourceListHelpers::keepOwnSubGenre (soundRecording, recording);

    if (! ownFile)
        readArtistAndLabelByReference (rin, project, soundRecording, participants, byReference);

    const auto sessions = sessionsOf (
        firstChild (root, "SessionList"), soundRecording, (int) childrenNamed (resourceList, "SoundRecording").size());
    // Taken before the studios are appended: with five parties the studios start at place 5.
    // placeSessionContributors searches venue names from here on, so a party that shares a
    // studio's name is not mistaken for it.
    const auto firstStudio = participants.size();

    for (auto& studio : sessionListHelpers::getStudiosFromSessions (sessions, ownFile))
        participants.push_back (std::move (studio));

    if (! ownFile)
    {
        // Numbers come before placing, because placing copies the studio's order index into the
        // role's reference.
        helpers::numberWhenUnnumbered (participants);
        sessionListHelpers::placeSessionContributors (sessions, participants, firstStudio, byReference);
    }

    readEquipmentList (rin, sessions);
    resourceListHelpers::readFileList (firstChild (root, "FileList"), recording);

    helpers::addPublishersNamedByCompany (participants);
    setPartyReferenceOrderIndexValues (participants);
    // Sorting changes the places that byReference and firstStudio rely on, so it waits until both
    // have had their last use.
    helpers::sortByOrderIndex (participants);
    removedRolesRead = helpers::addToDocument (rin, participants);
    return rin;
}
} // namespace brvn::rin1p1
