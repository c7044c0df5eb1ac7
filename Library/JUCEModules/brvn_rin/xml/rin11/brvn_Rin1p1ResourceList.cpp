namespace brvn::rin1p1::resourceListHelpers
{
std::unique_ptr<juce::XmlElement> createResourceList (const Recording& recording,
                                                      const juce::Array<Participant>& participants)
{
    using namespace rinXml;
    using helpers::FileRole;

    auto resourceList = std::make_unique<juce::XmlElement> ("ResourceList");
    auto& soundRecording = *resourceList->createNewChildElement ("SoundRecording");
    const auto& albumRef = recording.albumRef;

    addTextElement (soundRecording, "DisplayArtistName", recording.artist_name.get());
    auto* displayArtist = soundRecording.createNewChildElement ("DisplayArtist");
    addTextElement (*displayArtist, "PartyReference", mainArtistReference);
    addTextElement (*displayArtist, "ArtisticRole", "Artist");

    if (recording.isrc.get().isNotEmpty())
        xmlHelpers::createChildFromPath (soundRecording, "SoundRecordingId/ISRC")
            ->addTextElement (recording.isrc.get());

    addTextElement (soundRecording, "ResourceReference", "A1");
    auto* title = soundRecording.createNewChildElement ("Title");
    title->setAttribute ("TitleType", "OriginalTitle");
    addTextElement (*title, "TitleText", recording.title.get());

    // SequenceNumber is an xs:integer; a track "number" such as "A1" travels in the comment.
    const auto trackNumber = albumRef.track_number.get();
    const bool trackNumberIsInteger = isXsInteger (trackNumber);

    if (trackNumberIsInteger)
        addTextElement (soundRecording, "SequenceNumber", trackNumber);

    if (recording.key_signature.get().isNotEmpty())
        addTextElement (soundRecording, "KeySignature", recording.key_signature.get());

    if (recording.time_signature.get().isNotEmpty())
        addTextElement (soundRecording, "TimeSignature", recording.time_signature.get());

    if (recording.tempo.get().isNotEmpty())
        addTextElement (soundRecording, "Tempo", recording.tempo.get());

    const auto duration = helpers::durationToXml (recording.duration.get());

    if (duration.isNotEmpty())
        addTextElement (soundRecording, "Duration", duration);

    if (recording.is_explicit.get().isNotEmpty())
        addTextElement (
            soundRecording, "ParentalWarningType", recording.is_explicit.get() == "Yes" ? "Explicit" : "NotExplicit");

    const auto albumGenre = albumRef.album.genre.get();

    if (recording.genre.get().isNotEmpty())
        xmlHelpers::createChildFromPath (soundRecording, "Genre/GenreText")->addTextElement (recording.genre.get());

    if (albumGenre.isNotEmpty())
    {
        // GenreText is required inside Genre: an album genre alone comes with an empty one.
        if (recording.genre.get().isEmpty())
            xmlHelpers::createChildFromPath (soundRecording, "Genre/GenreText");

        xmlHelpers::createChildFromPath (soundRecording, "Genre/SubGenre")->addTextElement (albumGenre);
    }

    auto* comment = new juce::DynamicObject();
    juce::var commentJson (comment);
    comment->setProperty ("version", recording.version.get());
    comment->setProperty ("original_artist", recording.original_artist.get());
    comment->setProperty ("public_notes", recording.notes.get());
    comment->setProperty ("private_notes", recording.private_notes.get());
    comment->setProperty ("disc_number", albumRef.disc_number.get());
    comment->setProperty ("recording_mood", recording.moods.get());
    comment->setProperty ("recording_date", recording.recording_date.get());
    comment->setProperty ("is_indie", recording.is_indie.get());
    comment->setProperty ("has_union_sessions", recording.has_union_sessions.get());

    juce::var unionSessions;

    for (const auto& session : recording.unionSessions)
        unionSessions.append (juce::VariantConverter<UnionSession>::toVar (session));

    comment->setProperty ("union_sessions", unionSessions);
    comment->setProperty ("release_date", isoHelpers::getISO8601FormatDate (recording.release_date.get()));

    if (trackNumber.isNotEmpty() && ! trackNumberIsInteger)
        comment->setProperty ("track_number", trackNumber);

    addTextElement (soundRecording, "Comment", juce::JSON::toString (commentJson, true));
    addTextElement (soundRecording, "SoundRecordingMusicalWorkReference", "W1");

    for (const auto& participant : participants)
    {
        if (participant.isStudio())
            continue;

        auto* contributor = soundRecording.createNewChildElement ("Contributor");
        addTextElement (*contributor, "ContributorPartyReference", participant.reference_id.get());

        const auto fileRoles = helpers::getRolesInFileOrder (participant);
        bool needsMusicianMarker = false;

        for (const auto& fileRole : fileRoles)
            needsMusicianMarker =
                needsMusicianMarker || fileRole.kind == FileRole::Kind::instrument
                || (fileRole.kind == FileRole::Kind::role && fileRole.entry.rinFacingValue == "Musician");

        // The schema wants every Role before every InstrumentType; the "Musician" marker that
        // announces instruments comes first, once.
        if (needsMusicianMarker)
            addTextElement (*contributor, "Role", "Musician");

        for (const auto& fileRole : fileRoles)
            if (fileRole.kind == FileRole::Kind::role)
                addTextElement (*contributor, "Role", fileRole.entry.rinFacingValue);

        for (const auto& fileRole : fileRoles)
            if (fileRole.kind == FileRole::Kind::instrument)
                addTextElement (*contributor, "InstrumentType", fileRole.entry.rinFacingValue);

        if (participant.is_featured.get().isNotEmpty())
            addTextElement (
                *contributor, "HasMadeFeaturedContribution", participant.is_featured.get() == "Yes" ? "true" : "false");

        addTextElement (*contributor, "IsCreditedArtist", participant.is_credited.get() == "No" ? "false" : "true");
    }

    addTextElement (soundRecording, "SoundRecordingProjectReference", "J1");
    int sessionNumber = 1;

    for (const auto& participant : participants)
        if (participant.isStudio())
            for (const auto& roleNode : participant.roleList.tree)
                if (roleNode[RoleIds::category].toString() == studioCategory)
                    addTextElement (
                        soundRecording, "SoundRecordingSessionReference", "O" + juce::String (sessionNumber++));

    if (recording.contains_samples.get().isNotEmpty())
        addTextElement (
            soundRecording, "ContainsSamples", recording.contains_samples.get() == "Yes" ? "true" : "false");

    const auto mastered = isoHelpers::getISO8601FormatDate (recording.date_mastered.get());

    if (isIsoDigitsDate (mastered))
        addTextElement (soundRecording, "MasteredDate", mastered);

    return resourceList;
}

void parseParticipantRoles (safeXml::Element soundRecording,
                            std::vector<helpers::ParticipantNode>& participants,
                            const helpers::ReferenceIndex& byReference)
{
    using namespace rinXml;

    // Where each participant's next roles go: its first role without a detail, else the end.
    // Roles before that point keep their detail, so a later Contributor of the same party
    // continues from there instead of scanning every role again.
    std::vector<int> firstOpenRole (participants.size(), 0);

    for (auto contributor = firstChild (soundRecording, "Contributor"); contributor.isValid();
         contributor = nextSibling (contributor, "Contributor"))
    {
        const auto found = byReference.find (childText (contributor, "ContributorPartyReference"));

        if (found == byReference.end())
            continue;

        auto& participant = participants[found->second];
        const auto& roleNodes = participant.roles;
        auto& index = firstOpenRole[found->second];

        while (index < roleNodes.getNumChildren()
               && roleNodes.getChild (index)[RoleIds::detail].toString().isNotEmpty())
            ++index;

        // The first "Musician" is the marker that announces instruments, even behind an empty
        // Role (which older files wrote for roles the catalogue did not know).
        bool markerDropped = false;
        auto next = index;

        for (auto roleElement = firstChild (contributor, "Role"); roleElement.isValid();
             roleElement = nextSibling (roleElement, "Role"))
        {
            const auto token = textOf (roleElement);

            if (token.isEmpty())
                continue;

            if (token == "Musician" && ! markerDropped)
            {
                markerDropped = true;
                continue;
            }

            helpers::setParticipantRoleAtIndex (participant, helpers::findRoleForToken (token, false), next++);
        }

        for (auto instrument = firstChild (contributor, "InstrumentType"); instrument.isValid();
             instrument = nextSibling (instrument, "InstrumentType"))
            helpers::setParticipantRoleAtIndex (
                participant, helpers::findRoleForToken (textOf (instrument), true), next++);

        if (auto featured = firstChild (contributor, "HasMadeFeaturedContribution"))
            participant.set (ParticipantIds::is_featured, textOf (featured) == "true" ? "Yes" : "No");

        participant.set (ParticipantIds::is_credited,
                         childText (contributor, "IsCreditedArtist") == "false" ? "No" : "Yes");
    }
}

namespace
{
void readRecordingComment (const juce::var& comment, Recording& recording)
{
    using namespace rinXml;
    auto& albumRef = recording.albumRef;

    recording.version = memberText (comment, "version");
    recording.original_artist = memberText (comment, "original_artist");
    recording.notes = memberText (comment, "public_notes");
    recording.private_notes = memberText (comment, "private_notes");
    recording.moods = memberText (comment, "recording_mood");
    recording.recording_date = memberText (comment, "recording_date");
    recording.is_indie = (bool) comment.getProperty ("is_indie", false);
    recording.has_union_sessions = (bool) comment.getProperty ("has_union_sessions", false);

    if (auto* sessions = comment.getProperty ("union_sessions", {}).getArray())
        for (const auto& session : *sessions)
            recording.unionSessions.add (juce::VariantConverter<UnionSession>::fromVar (session));

    const auto releaseDate = memberText (comment, "release_date");

    if (releaseDate.isNotEmpty())
        recording.release_date = isoHelpers::getISO8601FormatDate (releaseDate);

    albumRef.disc_number = memberText (comment, "disc_number");

    // Written only when the track "number" was not an integer.
    const auto trackNumberText = memberText (comment, "track_number");

    if (albumRef.track_number.get().isEmpty() && trackNumberText.isNotEmpty())
        albumRef.track_number = trackNumberText;
}
} // namespace

void parseResourceListData (safeXml::Element resourceList,
                            Recording& recording,
                            std::vector<helpers::ParticipantNode>& participants,
                            const helpers::ReferenceIndex& byReference)
{
    using namespace rinXml;
    const auto soundRecording = firstChild (resourceList, "SoundRecording");

    if (! soundRecording.isValid())
        return;

    auto& albumRef = recording.albumRef;

    // An empty DisplayArtistName does not wipe the main artist's name the party list gave.
    const auto displayArtist = childText (soundRecording, "DisplayArtistName");

    if (displayArtist.isNotEmpty())
        recording.artist_name = displayArtist;

    recording.isrc = pathText (soundRecording, "SoundRecordingId/ISRC");
    recording.title = pathText (soundRecording, "Title/TitleText");
    albumRef.track_number = childText (soundRecording, "SequenceNumber");
    recording.key_signature = childText (soundRecording, "KeySignature");
    recording.time_signature = childText (soundRecording, "TimeSignature");
    recording.tempo = childText (soundRecording, "Tempo");
    recording.date_mastered = childText (soundRecording, "MasteredDate");
    recording.genre = pathText (soundRecording, "Genre/GenreText");
    recording.duration = helpers::durationFromXml (childText (soundRecording, "Duration"));

    const auto warning = childText (soundRecording, "ParentalWarningType");

    if (warning.isNotEmpty())
        recording.is_explicit = warning == "Explicit" ? "Yes" : "No";

    const auto samples = childText (soundRecording, "ContainsSamples");

    if (samples.isNotEmpty())
        recording.contains_samples = samples == "true" ? "Yes" : "No";

    readRecordingComment (parseJson (childText (soundRecording, "Comment")), recording);
    parseParticipantRoles (soundRecording, participants, byReference);
}
} // namespace brvn::rin1p1::resourceListHelpers
