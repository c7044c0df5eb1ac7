namespace brvn::rin1p1
{
namespace musicalWorkListHelpers
{
void parseParticipantRoles (const juce::XmlElement& musicalWork, juce::Array<Participant>& participants)
{
    using namespace rinXml;

    std::unordered_map<juce::String, int> byReference;

    for (int i = 0; i < participants.size(); ++i)
        byReference.emplace (participants.getReference (i).reference_id.get(),
                             i); // the first keeps a repeated reference

    for (auto* contributor : childrenNamed (&musicalWork, "Contributor"))
    {
        const auto found = byReference.find (childText (contributor, "MusicalWorkContributorReference"));
        auto* target = found != byReference.end() ? &participants.getReference (found->second) : nullptr;

        if (target == nullptr)
            continue;

        int index = 0;

        for (auto* role : childrenNamed (contributor, "Role"))
            helpers::setParticipantRoleAtIndex (*target, helpers::findRoleForToken (textOf (role), false), index++);
    }
}
} // namespace musicalWorkListHelpers

XmlDecoder::XmlDecoder (std::unique_ptr<juce::XmlElement> rootElement) : RinXmlDecoderBase (std::move (rootElement)) {}

void XmlDecoder::setPartyReferenceOrderIndexValues (juce::Array<Participant>& participants)
{
    // name -> participants with that name, in list order (files can hold thousands).
    std::unordered_map<juce::String, juce::Array<int>> byName;

    for (int i = 0; i < participants.size(); ++i)
        byName[participants.getReference (i).name.get()].add (i);

    auto lookUp = [&] (const juce::String& name, const juce::String& role) -> juce::String
    {
        const auto found = byName.find (name);

        if (found == byName.end())
            return {};

        for (auto index : found->second)
        {
            const auto& candidate = participants.getReference (index);

            if (role.isEmpty() || candidate.roleList.tree.getChildWithProperty (RoleIds::detail, role).isValid())
                return candidate.order_index.get();
        }

        return {};
    };

    for (auto& participant : participants)
    {
        for (auto role : participant.roleList.getObjects())
        {
            auto& reference = role.studioRef;

            if (reference.name.get().isEmpty())
                continue;

            const auto orderIndex = lookUp (reference.name.get(), reference.role.get());

            if (orderIndex.isNotEmpty())
            {
                reference.order_index = orderIndex;
            }
            else
            {
                valueTreeHelpers::resetProperties (reference.tree, nullptr);
            }
        }

        for (const auto& reference : participant.publisherRefList.getObjects())
        {
            const auto orderIndex = lookUp (reference.name.get(), reference.role.get());

            if (orderIndex.isNotEmpty())
            {
                auto updated = reference;
                updated.order_index = orderIndex;
            }
            else
            {
                participant.publisherRefList.removeObject (reference);
            }
        }
    }
}

Rin XmlDecoder::getRin() const
{
    using namespace rinXml;
    Rin rin (nullptr);

    if (root == nullptr)
        return rin;

    auto& recording = rin.recording;
    auto& album = recording.albumRef.album;
    juce::Array<Participant> participants;

    if (auto* comment = firstChild (root.get(), "Comment"))
        recording.notification_type = memberText (parseJson (textOf (comment)), "notification_type");

    if (auto* partyList = firstChild (root.get(), "PartyList"))
        participants = partyListHelpers::getParticipantsFromPartyList (*partyList, recording);

    if (auto* musicalWork = firstChild (firstChild (root.get(), "MusicalWorkList"), "MusicalWork"))
    {
        recording.iswc = pathText (musicalWork, "MusicalWorkId/ISWC");
        album.catalog_id = pathText (musicalWork, "MusicalWorkId/ComposerCatalogNumber");
        recording.lyrics = childText (musicalWork, "Lyrics");
        musicalWorkListHelpers::parseParticipantRoles (*musicalWork, participants);
    }

    if (auto* resourceList = firstChild (root.get(), "ResourceList"))
        resourceListHelpers::parseResourceListData (resourceList->getFirstChildElement(), recording, participants);

    if (auto* project = firstChild (firstChild (root.get(), "ProjectList"), "Project"))
    {
        if (auto* projectId = xmlHelpers::getChildFromPath (*project, "ProjectId/ProprietaryId"))
            if (attributeValue (projectId, "Namespace") == projectIdNamespace())
                album.project_id = textOf (projectId);

        album.artist_name = childText (project, "ProjectArtist");
        album.album_title = childText (project, "ProjectName");
        album.genre = pathText (project, "Genre/GenreText");

        const auto comment = parseJson (childText (project, "Comment"));
        album.upc_ean = memberText (comment, "upc");
        album.grid = memberText (comment, "grid");
        album.version = memberText (comment, "release_version");
        const auto releaseDate = memberText (comment, "release_date");

        if (releaseDate.isNotEmpty())
            album.release_date = isoHelpers::getISO8601FormatDate (releaseDate);
    }

    if (auto* sessionList = firstChild (root.get(), "SessionList"))
        participants.addArray (sessionListHelpers::getStudiosFromSessionList (*sessionList));

    if (auto* equipmentList = firstChild (root.get(), "EquipmentList"))
    {
        rin.equipmentList.clear();

        for (auto* equipment : childrenNamed (equipmentList, "Equipment"))
            rin.equipmentList.addObject (Equipment (childText (equipment, "EquipmentName")));
    }

    if (auto* fileList = firstChild (root.get(), "FileList"))
    {
        for (auto* file : childrenNamed (fileList, "File"))
        {
            const auto comment = childText (file, "Comment");
            const auto type = childText (file, "FileType");
            const auto depth = childText (file, "BitDepth");
            const auto rate = childText (file, "SamplingRate");

            // "AnaFile" is the standard's value; files written before carry "Analog".
            juce::String format;

            if (type == "WavFile")
                format = rin::AudioFileFormats::pcmWav;
            else if (type == "DsdFile")
                format = rin::AudioFileFormats::dsd;
            else if (type == "AnaFile" || type == "Analog")
                format = rin::AudioFileFormats::analog;

            const auto bitDepth = depth.isEmpty() ? juce::String() : depth + "-bit";
            const auto sampleRate =
                rate.isEmpty() ? juce::String() : rate + (format == rin::AudioFileFormats::pcmWav ? "k" : "");

            if (comment == "OriginalSourceFormat")
            {
                recording.source_format = format;
                recording.source_bitdepth = bitDepth;
                recording.source_samplerate = sampleRate;
            }
            else if (comment == "FinalMixFormat")
            {
                recording.mix_format = format;
                recording.mix_bitdepth = bitDepth;
                recording.mix_samplerate = sampleRate;
            }
        }
    }

    setPartyReferenceOrderIndexValues (participants);
    helpers::sortByOrderIndex (participants);

    rin.participantList.clear();

    for (const auto& participant : participants)
        rin.participantList.addObject (participant);

    return rin;
}
} // namespace brvn::rin1p1
