namespace brvn::rin1p1::resourceListHelpers
{
namespace
{
void writeRecordingComment (XmlTextWriter& xml, const Recording& recording)
{
    const auto& albumRef = recording.albumRef;
    auto* comment = new juce::DynamicObject();
    juce::var commentJson (comment);
    comment->setProperty ("version", recording.version.get());
    comment->setProperty ("original_artist", recording.original_artist.get());
    comment->setProperty ("public_notes", recording.notes.get());
    comment->setProperty ("private_notes", recording.private_notes.get());
    comment->setProperty ("disc_number", albumRef.disc_number.get());
    comment->setProperty ("recording_mood", recording.moods.get());
    comment->setProperty ("recording_date", isoHelpers::dateOrEmpty (recording.recording_date.get()));
    comment->setProperty ("is_indie", recording.is_indie.get());
    comment->setProperty ("has_union_sessions", recording.has_union_sessions.get());

    juce::var unionSessions;

    for (const auto& session : recording.unionSessions)
        unionSessions.append (juce::VariantConverter<UnionSession>::toVar (session));

    comment->setProperty ("union_sessions", unionSessions);
    comment->setProperty ("release_date", rinXml::commentDate (recording.release_date.get()));

    // SequenceNumber is an xs:integer; a track "number" such as "A1" travels here.
    const auto trackNumber = albumRef.track_number.get();

    if (trackNumber.isNotEmpty() && ! rinXml::isXsInteger (trackNumber))
        comment->setProperty ("track_number", trackNumber);

    xml.textElement ("Comment", brvn::json::toString (commentJson, true));
}

// A participant a file did not list for the recording (a label, a publisher or a writer of
// another program's file) is no contributor of it until it is given a recording role.
bool isRecordingContributor (const helpers::DocumentToWrite::Entry& participant)
{
    using helpers::FileRole;

    if (! participant.flag (ParticipantIds::not_in_recording))
        return true;

    for (const auto& fileRole : participant.fileRoles)
        if (fileRole.kind == FileRole::Kind::role || fileRole.kind == FileRole::Kind::instrument)
            return true;

    return false;
}

void writeContributor (XmlTextWriter& xml, const helpers::DocumentToWrite::Entry& participant)
{
    using helpers::FileRole;
    namespace ids = ParticipantIds;

    xml.open ("Contributor");
    xml.textElement ("ContributorPartyReference", participant[ids::reference_id]);

    bool needsMusicianMarker = false;

    for (const auto& fileRole : participant.fileRoles)
        needsMusicianMarker = needsMusicianMarker || fileRole.kind == FileRole::Kind::instrument
                              || (fileRole.kind == FileRole::Kind::role && fileRole.entry.rinFacingValue == "Musician");

    // The schema wants every Role before every InstrumentType; the "Musician" marker that
    // announces instruments comes first, once.
    if (needsMusicianMarker)
        xml.textElement ("Role", "Musician");

    for (const auto& fileRole : participant.fileRoles)
        if (fileRole.kind == FileRole::Kind::role)
            helpers::writeRoleElement (xml, "Role", fileRole);

    for (const auto& fileRole : participant.fileRoles)
        if (fileRole.kind == FileRole::Kind::instrument)
            helpers::writeRoleElement (xml, "InstrumentType", fileRole);

    const auto featured = participant[ids::is_featured];

    // An answer the file it was read from left out, and the user has not given since, is left
    // out again.
    if (featured.isNotEmpty() && ! (featured == "No" && participant.flag (ids::featured_not_stated)))
        xml.textElement ("HasMadeFeaturedContribution", featured == "Yes" ? "true" : "false");

    xml.textElement ("IsCreditedArtist", participant[ids::is_credited] == "No" ? "false" : "true");
    xml.close();
}
} // namespace

void writeResourceList (XmlTextWriter& xml, const Recording& recording, const helpers::DocumentToWrite& document)
{
    using namespace rinXml;
    const auto& albumRef = recording.albumRef;

    xml.open ("ResourceList").open ("SoundRecording");
    xml.textElement ("DisplayArtistName", recording.artist_name.get());
    xml.open ("DisplayArtist")
        .textElement ("PartyReference", mainArtistReference)
        .textElement ("ArtisticRole", "Artist")
        .close();

    if (recording.isrc.get().isNotEmpty())
        xml.open ("SoundRecordingId").textElement ("ISRC", isrcForFile (recording.isrc.get())).close();

    xml.textElement ("ResourceReference", "A1");
    const auto titleType = recording.tree[RecordingIds::title_type].toString();
    const auto subTitle = recording.tree[RecordingIds::sub_title].toString();
    xml.open ("Title")
        .attribute ("TitleType", titleType.isNotEmpty() ? titleType : juce::String ("OriginalTitle"))
        .textElement ("TitleText", recording.title.get());

    if (subTitle.isNotEmpty())
        xml.textElement ("SubTitle", subTitle);

    xml.close();

    const auto trackNumber = albumRef.track_number.get();

    if (isXsInteger (trackNumber))
        xml.textElement ("SequenceNumber", trackNumber);

    if (recording.key_signature.get().isNotEmpty())
        xml.textElement ("KeySignature", recording.key_signature.get());

    if (recording.time_signature.get().isNotEmpty())
        xml.textElement ("TimeSignature", recording.time_signature.get());

    if (recording.tempo.get().isNotEmpty())
        xml.textElement ("Tempo", recording.tempo.get());

    // The file's own spelling (PT195S, PT3M15.5S) while the duration is still the one it gave.
    const auto durationAsWritten = recording.tree[RecordingIds::duration_as_written].toString();
    const auto duration =
        durationAsWritten.isNotEmpty() && helpers::durationFromXml (durationAsWritten) == recording.duration.get()
            ? durationAsWritten
            : helpers::durationToXml (recording.duration.get());

    if (duration.isNotEmpty())
        xml.textElement ("Duration", duration);

    if (recording.is_explicit.get().isNotEmpty())
        xml.textElement ("ParentalWarningType", recording.is_explicit.get() == "Yes" ? "Explicit" : "NotExplicit");

    const auto genre = recording.genre.get();

    // The sub-genre is the album's genre, unless the file read gave the recording its own (or
    // none) for its genre.
    const auto ownSubGenre = recording.tree[RecordingIds::sub_genre].toString();
    const auto subGenre = recording.tree.hasProperty (RecordingIds::sub_genre)
                                  && recording.tree[RecordingIds::sub_genre_of].toString() == genre
                              ? ownSubGenre
                              : albumRef.album.genre.get();

    if (genre.isNotEmpty() || subGenre.isNotEmpty())
    {
        xml.open ("Genre");

        // GenreText is required inside Genre: an album genre alone comes with an empty one.
        if (genre.isNotEmpty())
            xml.textElement ("GenreText", genre);
        else
            xml.open ("GenreText").close();

        if (subGenre.isNotEmpty())
            xml.textElement ("SubGenre", subGenre);

        xml.close();
    }

    writeRecordingComment (xml, recording);
    xml.textElement ("SoundRecordingMusicalWorkReference", "W1");

    for (const auto& participant : document.participants)
        if (! participant.isStudio && isRecordingContributor (participant))
            writeContributor (xml, participant);

    xml.textElement ("SoundRecordingProjectReference", "J1");
    int sessionNumber = 1;

    for (const auto& participant : document.participants)
        if (participant.isStudio)
            for (const auto& roleNode : participant.roles)
                if (roleNode[RoleIds::category].toString() == studioCategory)
                    xml.textElement ("SoundRecordingSessionReference", "O" + juce::String (sessionNumber++));

    if (recording.contains_samples.get().isNotEmpty())
        xml.textElement ("ContainsSamples", recording.contains_samples.get() == "Yes" ? "true" : "false");

    if (const auto mastered = dateForFile (recording.date_mastered.get()); mastered.isNotEmpty())
        xml.textElement ("MasteredDate", mastered);

    xml.close().close();
}

void readFileList (safeXml::Element fileList, Recording& recording)
{
    using namespace rinXml;

    for (auto file = firstChild (fileList, "File"); file.isValid(); file = nextOfSameTag (file))
    {
        const auto comment = childText (file, "Comment");
        const auto type = childText (file, "FileType");
        const auto depth = childToken (file, "BitDepth");
        const auto rate = childToken (file, "SamplingRate");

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

std::vector<bool> parseParticipantRoles (safeXml::Element soundRecording,
                                         std::vector<helpers::ParticipantNode>& participants,
                                         const helpers::ReferenceIndex& byReference,
                                         const helpers::ContributorElements& elements)
{
    using namespace rinXml;

    // Where each participant's next roles go: its first role without a detail, else the end.
    // Roles before that point keep their detail, so a later Contributor of the same party
    // continues from there instead of scanning every role again.
    std::vector<int> firstOpenRole (participants.size(), 0);
    std::vector<bool> creditStated (participants.size(), false), featuredStated (participants.size(), false),
        listed (participants.size(), false);

    for (auto contributor = firstChild (soundRecording, elements.contributor);
         contributor.isValid() && ! safeXml::ScopedReadStop::isRequested();
         contributor = nextOfSameTag (contributor))
    {
        const auto found = byReference.find (childToken (contributor, elements.recordingReference));

        if (found == byReference.end())
            continue;

        auto& participant = participants[found->second];
        listed[found->second] = true;
        const auto& roleNodes = participant.roles;
        auto& index = firstOpenRole[found->second];

        while (index < roleNodes.getNumChildren()
               && roleNodes.getChild (index)[RoleIds::detail].toString().isNotEmpty())
            ++index;

        // The first "Musician" is the marker that announces instruments, even behind an empty
        // Role (which older files wrote for roles the catalogue did not know), where instruments
        // follow or a second "Musician" is the role itself (as the writer writes both). A plain
        // "Musician" alone is the contributor's role.
        int musicians = 0;

        for (auto roleElement = firstChild (contributor, "Role"); roleElement.isValid();
             roleElement = nextOfSameTag (roleElement))
            musicians += hasToken (roleElement, "Musician") ? 1 : 0;

        bool markerDropped =
            musicians == 0 || (musicians == 1 && ! firstChild (contributor, "InstrumentType").isValid());
        auto next = index;

        for (auto roleElement = firstChild (contributor, "Role"); roleElement.isValid();
             roleElement = nextOfSameTag (roleElement))
        {
            const auto token = textOf (roleElement);

            if (token.isEmpty())
                continue;

            if (! markerDropped && collapsed (token) == "Musician")
            {
                markerDropped = true;
                continue;
            }

            helpers::setParticipantRole (
                participant,
                elements.roleOf (roleElement, token, helpers::RoleElement::recordingRole, participant),
                helpers::RoleElement::recordingRole,
                next++);
        }

        for (auto instrument = firstChild (contributor, "InstrumentType"); instrument.isValid();
             instrument = nextOfSameTag (instrument))
            helpers::setParticipantRole (
                participant,
                elements.roleOf (instrument, textOf (instrument), helpers::RoleElement::instrument, participant),
                helpers::RoleElement::instrument,
                next++);

        if (const auto featured = rinXml::xsBoolean (firstChild (contributor, elements.featured)))
        {
            participant.set (ParticipantIds::is_featured, rinXml::yesOrNo (*featured));
            featuredStated[found->second] = true;
        }

        // Not stated (or no boolean) counts as credited, as the writer writes an empty flag,
        // unless another Contributor of the same party stated it.
        const auto credited = rinXml::xsBoolean (firstChild (contributor, "IsCreditedArtist"));

        if (credited.has_value() || ! creditStated[found->second])
            participant.set (ParticipantIds::is_credited, rinXml::yesOrNo (credited.value_or (true)));

        creditStated[found->second] = creditStated[found->second] || credited.has_value();
    }

    // A contributor none of whose rows says whether it is featured shows the build's default
    // answer, and is written without one again.
    for (size_t i = 0; i < participants.size(); ++i)
        if (listed[i] && ! featuredStated[i] && participants[i][ParticipantIds::is_featured] == "No")
            participants[i].set (ParticipantIds::featured_not_stated, true);

    return listed;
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
        recording.release_date = rinXml::commentDate (releaseDate);

    albumRef.disc_number = memberText (comment, "disc_number");

    // Written only when the track "number" was not an integer.
    const auto trackNumberText = memberText (comment, "track_number");

    if (albumRef.track_number.get().isEmpty() && trackNumberText.isNotEmpty())
        albumRef.track_number = trackNumberText;
}

// TitleType as the standard lists it.
bool isTitleType (const juce::String& type)
{
    static const juce::StringArray types { "AbbreviatedDisplayTitle",
                                           "AlternativeTitle",
                                           "DisplayTitle",
                                           "FirstLineOfText",
                                           "FormalTitle",
                                           "GroupingTitle",
                                           "IncorrectTitle",
                                           "MisspelledTitle",
                                           "OriginalTitle",
                                           "SearchTitle",
                                           "SortingTitle",
                                           "TitleAsPart",
                                           "TitleWithoutPunctuation",
                                           "TranslatedTitle",
                                           "Unknown",
                                           "UserDefined",
                                           "MusicalWorkTitle" };
    return types.contains (type);
}

// A title's type other than the "OriginalTitle" this program writes, and its first subtitle.
void readTitleExtras (safeXml::Element title, Recording& recording)
{
    using namespace rinXml;
    const auto type = attributeValue (title, "TitleType");

    if (type != "OriginalTitle" && isTitleType (type))
        recording.tree.setProperty (RecordingIds::title_type, type, nullptr);

    if (const auto subTitle = childText (title, "SubTitle"); subTitle.isNotEmpty())
        recording.tree.setProperty (RecordingIds::sub_title, subTitle, nullptr);
}

} // namespace

void readDuration (const juce::String& text, Recording& recording)
{
    const auto xmlDuration = rinXml::collapsed (text);
    recording.duration = helpers::durationFromXml (xmlDuration);

    // A duration the model has no hours for (in years or months, a negative one) is kept too,
    // and written back while no duration is entered.
    if (recording.duration.get().isNotEmpty() ? helpers::durationToXml (recording.duration.get()) != xmlDuration
                                              : helpers::isXsDuration (xmlDuration))
        recording.tree.setProperty (RecordingIds::duration_as_written, xmlDuration, nullptr);
}

void keepOwnSubGenre (safeXml::Element soundRecording, Recording& recording)
{
    const auto subGenre = rinXml::pathText (soundRecording, "Genre/SubGenre");
    const auto albumGenre = recording.albumRef.album.genre.get();

    // A file that names no sub-genre beside a project's genre states none (ours always wrote
    // the project's genre there): the writer then writes none for it either.
    if ((subGenre.isNotEmpty() && subGenre != albumGenre) || (subGenre.isEmpty() && albumGenre.isNotEmpty()))
    {
        recording.tree.setProperty (RecordingIds::sub_genre, subGenre, nullptr);
        recording.tree.setProperty (RecordingIds::sub_genre_of, recording.genre.get(), nullptr);
    }
}

std::vector<bool> parseResourceListData (safeXml::Element resourceList,
                                         Recording& recording,
                                         std::vector<helpers::ParticipantNode>& participants,
                                         const helpers::ReferenceIndex& byReference,
                                         bool ownFile)
{
    using namespace rinXml;
    const auto soundRecording = firstChild (resourceList, "SoundRecording");

    if (! soundRecording.isValid())
        return std::vector<bool> (participants.size(), false);

    auto& albumRef = recording.albumRef;

    // An empty DisplayArtistName does not wipe the main artist's name the party list gave.
    const auto displayArtist = childText (soundRecording, "DisplayArtistName");

    if (displayArtist.isNotEmpty())
        recording.artist_name = displayArtist;

    recording.isrc = identifierText (soundRecording, "SoundRecordingId", "ISRC");
    recording.title = pathText (soundRecording, "Title/TitleText");
    readTitleExtras (firstChild (soundRecording, "Title"), recording);
    albumRef.track_number = childToken (soundRecording, "SequenceNumber");
    recording.key_signature = childText (soundRecording, "KeySignature");
    recording.time_signature = childText (soundRecording, "TimeSignature");
    recording.tempo = childText (soundRecording, "Tempo");
    recording.date_mastered = childText (soundRecording, "MasteredDate");
    recording.genre = pathText (soundRecording, "Genre/GenreText");
    readDuration (childToken (soundRecording, "Duration"), recording);

    const auto warning = childText (soundRecording, "ParentalWarningType");

    if (warning.isNotEmpty())
        recording.is_explicit = warning == "Explicit" ? "Yes" : "No";

    if (const auto samples = rinXml::xsBoolean (firstChild (soundRecording, "ContainsSamples")))
        recording.contains_samples = *samples ? "Yes" : "No";

    if (ownFile)
        readRecordingComment (parseJson (childText (soundRecording, "Comment")), recording);
    else
        recording.notes = childText (soundRecording, "Comment");

    return parseParticipantRoles (soundRecording, participants, byReference);
}
} // namespace brvn::rin1p1::resourceListHelpers
