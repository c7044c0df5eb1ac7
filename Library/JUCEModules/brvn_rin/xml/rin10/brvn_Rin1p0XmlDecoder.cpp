namespace brvn::rin1p0
{
namespace helpers
{
juce::StringPairArray parseKeyValuePairs (const juce::String& text)
{
    juce::StringPairArray pairs (true);
    juce::StringArray items;
    items.addTokens (text, ",", "\"");

    for (const auto& item : items)
    {
        juce::StringArray parts;
        parts.addTokens (item, ":", "\"");

        if (parts.size() == 2)
            pairs.set (parts[0].unquoted(), parts[1].unquoted());
    }

    return pairs;
}

juce::String convertDuration (const juce::String& duration)
{
    if (duration.isEmpty())
        return {};

    auto rest = duration.removeCharacters ("PT");
    juce::int64 parts[3] = {};
    const char designators[] = { 'H', 'M', 'S' };

    for (int i = 0; i < 3; ++i)
    {
        const auto at = rest.indexOfChar (designators[i]);

        if (at < 0)
            continue;

        parts[i] = valueTreeHelpers::leadingInteger (rest.substring (0, at));
        rest = rest.substring (at + 1);
    }

    return juce::String (parts[0]).paddedLeft ('0', 2) + ":" + juce::String (parts[1]).paddedLeft ('0', 2) + ":"
           + juce::String (parts[2]).paddedLeft ('0', 2);
}
} // namespace helpers

namespace
{
using namespace rinXml;

// A path from the document element; "" when a step is missing.
juce::String textAt (const juce::XmlElement* root, const juce::String& path) { return pathText (root, path); }

juce::String commentValue (const juce::var& json, const char* key) { return memberText (json, key); }

juce::String fileFormat (const juce::String& type)
{
    if (type == "WavFile")
        return rin::AudioFileFormats::pcmWav;

    if (type == "DsdFile")
        return rin::AudioFileFormats::dsd;

    if (type == "AnaFile")
        return rin::AudioFileFormats::analog;

    return {};
}

juce::XmlElement* nthChildElement (const juce::XmlElement* parent, int n)
{
    if (parent == nullptr)
        return nullptr;

    for (auto* child = parent->getFirstChildElement(); child != nullptr; child = child->getNextElement())
        if (! child->isTextElement() && n-- == 0)
            return child;

    return nullptr;
}

juce::String partyName (const juce::XmlElement* root, const juce::String& reference)
{
    juce::String result;

    if (auto* partyList = firstChild (root, "PartyList"))
        for (auto* party = partyList->getFirstChildElement(); party != nullptr; party = party->getNextElement())
            if (! party->isTextElement() && childText (party, "PartyReference") == reference)
                result = pathText (party, "PartyName/FullName");

    return result;
}

bool isPublisherForLinking (const Participant& participant)
{
    return participant.isPublisher()
           || participant.roleList.tree.getChildWithProperty (RoleIds::detail, "Publisher").isValid();
}
} // namespace

XmlDecoder::XmlDecoder (std::unique_ptr<juce::XmlElement> rootElement) : RinXmlDecoderBase (std::move (rootElement))
{
    if (root != nullptr)
        commentJson = parseJson (childText (root.get(), "Comment"));
}

RinParticipantRole XmlDecoder::repairRole (const juce::String& token,
                                           const RinParticipantRole& rin1p0Role,
                                           bool& renamed,
                                           bool& removed)
{
    namespace converter = rin1p1::roleConverter;
    const auto& oldName = rin1p0Role.userFacingValue;

    if (token.isEmpty() && oldName.isEmpty())
        return {};

    // A withdrawn role keeps its category, as the editor shows it, with no name.
    if (oldName.isNotEmpty() && converter::hasBeenRemoved (oldName))
    {
        removed = true;
        return { {}, {}, rin1p0Role.category, {} };
    }

    const auto convertedName =
        converter::hasBeenDeprecated (oldName) ? converter::getUpdatedUserFacingValue (oldName) : oldName;

    auto found = rin1p0Role.category.isNotEmpty()
                     ? rin1p1::roles::getRoleWithRinFacingValue (token, rin1p0Role.category)
                     : RinParticipantRole();

    if (found.userFacingValue.isEmpty() && convertedName.isNotEmpty() && rin1p0Role.category.isNotEmpty())
        found = rin1p1::roles::getRoleWithUserFacingValue (convertedName, rin1p0Role.category);

    if (found.userFacingValue.isEmpty())
        found = rin1p1::roles::getRoleWithRinFacingValue (token, {});

    if (found.userFacingValue.isEmpty() && convertedName.isNotEmpty())
        found = rin1p1::roles::getRoleWithUserFacingValue (convertedName, {});

    if (found.userFacingValue.isEmpty())
    {
        removed = true;
        return {};
    }

    if (converter::hasBeenDeprecated (oldName) && found.userFacingValue != oldName)
        renamed = true;

    return found;
}

RinParticipantRole XmlDecoder::lookUpRole (const juce::String& token, juce::String& rin1p0Name) const
{
    bool renamed = false, removed = false;
    const auto rin1p0Role = roles::helpers::getRoleForRinValue (token, {});
    rin1p0Name = rin1p0Role.userFacingValue;
    const auto role = repairRole (token, rin1p0Role, renamed, removed);

    if (renamed)
        readerWarningFlags |= RinDecodeResult::rolesRenamed;

    if (removed)
        readerWarningFlags |= RinDecodeResult::rolesRemoved;

    return role;
}

juce::String XmlDecoder::getSessionDetail (const juce::String& sessionType) const
{
    // A session is a studio whatever its type says: a studio without the Studio category would
    // turn into a credit on import, and the roles recorded at it would lose their studio.
    const auto type = sessionType.trim();
    bool renamed = false, removed = false;
    auto rin1p0Role = roles::helpers::getRoleForRinValue (type, studioCategory);
    rin1p0Role.category = studioCategory; // a type the 1.0 table lacks may still be a 1.1 studio row
    const auto found = repairRole (type, rin1p0Role, renamed, removed);

    if (found.category == studioCategory)
    {
        if (renamed)
            readerWarningFlags |= RinDecodeResult::rolesRenamed;

        // A withdrawn session type is dropped like any withdrawn role; the studio stays.
        if (removed)
            readerWarningFlags |= RinDecodeResult::rolesRemoved;

        if (found.userFacingValue.isNotEmpty() || removed)
            return found.userFacingValue;
    }

    // No studio row: the file's own token is the only name the session has, and the parties'
    // studio links compare against it as written. Nothing is dropped, so no warning.
    return rin1p1::sessionListHelpers::getUnlistedSessionDetail (type);
}

void XmlDecoder::fillRecording (Recording& recording) const
{
    const auto* doc = root.get();
    auto& albumRef = recording.albumRef;
    auto& album = albumRef.album;
    const auto* soundRecording = xmlHelpers::getChildFromPath (*doc, "ResourceList/SoundRecording");
    const auto* musicalWork = xmlHelpers::getChildFromPath (*doc, "MusicalWorkList/MusicalWork");

    recording.artist_name = partyName (doc, childText (soundRecording, "MainArtist"));
    recording.title = pathText (soundRecording, "Title/TitleText");
    recording.version = childText (soundRecording, "Version");
    recording.setIsrc (pathText (soundRecording, "SoundRecordingId/ISRC"));
    recording.iswc = pathText (musicalWork, "MusicalWorkId/ISWC");
    albumRef.track_number = childText (soundRecording, "SequenceNumber");
    albumRef.disc_number = commentValue (commentJson, "disc_number");
    recording.moods = commentValue (commentJson, "recording_mood");
    recording.lyrics = childText (musicalWork, "Lyrics");
    recording.key_signature = childText (soundRecording, "KeySignature");
    recording.time_signature = childText (soundRecording, "TimeSignature");
    recording.tempo = childText (soundRecording, "Tempo");
    recording.duration = helpers::convertDuration (childText (soundRecording, "Duration"));
    recording.date_mastered = childText (soundRecording, "MasteredDate");
    recording.original_artist = commentValue (commentJson, "original_artist");
    recording.notes = commentValue (commentJson, "public_notes");
    recording.private_notes = commentValue (commentJson, "private_notes");
    recording.is_explicit = childText (soundRecording, "ParentalWarningType") == "Explicit" ? "Yes" : "No";
    recording.genre = pathText (soundRecording, "Genre/GenreText");
    album.genre = pathText (soundRecording, "Genre/SubGenre");
    album.version = commentValue (commentJson, "release_version");
    recording.release_date = commentValue (commentJson, "release_date");
    album.release_date = recording.release_date.get();
    album.catalog_id = pathText (musicalWork, "MusicalWorkId/ComposerCatalogNumber");
    recording.record_label = partyName (doc, textAt (doc, "ProjectList/Project/Label"));
    album.artist_name = commentValue (commentJson, "release_artist");

    const auto pairs = helpers::parseKeyValuePairs (childText (soundRecording, "Comment"));
    album.album_title = pairs.getValue ("Release", {});
    album.upc_ean = pairs.getValue ("UPC", {});
    recording.setGrid (pairs.getValue ("GRid", {}));

    auto* fileList = firstChild (doc, "FileList");

    auto describe = [] (const juce::XmlElement* file,
                        juce::CachedValue<juce::String>& format,
                        juce::CachedValue<juce::String>& sampleRate,
                        juce::CachedValue<juce::String>& bitDepth)
    {
        const auto formatText = fileFormat (childText (file, "FileType"));
        const auto rate = childText (file, "SamplingRate");
        const auto depth = childText (file, "BitDepth");
        format = formatText;
        sampleRate = rate + (formatText == rin::AudioFileFormats::pcmWav && rate.isNotEmpty() ? "k" : "");
        bitDepth = depth.isNotEmpty() ? depth + "-bit" : juce::String();
    };

    describe (
        nthChildElement (fileList, 0), recording.source_format, recording.source_samplerate, recording.source_bitdepth);
    describe (nthChildElement (fileList, 1), recording.mix_format, recording.mix_samplerate, recording.mix_bitdepth);

    recording.contains_samples = childText (soundRecording, "ContainsSamples") == "true" ? "Yes" : "No";
}

Participant XmlDecoder::getStudioFromSession (const juce::XmlElement* session) const
{
    Participant studio (nullptr, false);

    if (session == nullptr)
        return studio;

    studio.roleList.addObject (ParticipantRole (studioCategory, getSessionDetail (childText (session, "SessionType"))));
    studio.participation_date = childText (session, "StartDateTime").upToFirstOccurrenceOf ("T", false, false);
    studio.setName (childText (session, "VenueName"));
    studio.setAddress (childText (session, "VenueAddress"));
    studio.setCountry (countries::getCountryForCode (childText (session, "TerritoryCode"), true));

    const auto json = parseJson (childText (session, "Comment"));
    studio.setIsni (memberText (json, "isni"));
    studio.manager = memberText (json, "manager");
    studio.attorney = memberText (json, "attorney");
    studio.setSecondAddress (memberText (json, "address2"));
    studio.setCity (memberText (json, "city"));
    studio.setState (memberText (json, "state"));
    studio.setPostCode (memberText (json, "post_code"));
    studio.setEmail (memberText (json, "email"));
    studio.notes = memberText (json, "notes");
    studio.order_index = memberText (json, "index");
    return studio;
}

juce::Array<Participant> XmlDecoder::getParticipants() const
{
    juce::Array<Participant> result;

    if (root == nullptr)
        return result;

    const auto* doc = root.get();
    std::map<juce::String, Participant> byReference; // plain text order, as the file format's readers always did

    for (auto* party : childrenNamed (firstChild (doc, "PartyList"), "Party"))
    {
        const auto reference = childText (party, "PartyReference");

        if (reference == mainArtistReference || reference == recordLabelReference)
            continue;

        Participant participant (nullptr, false);
        participant.isni = pathText (party, "PartyId/ISNI");
        participant.ipi_cae = pathText (party, "PartyId/IpiNameNumber");
        participant.ipn = pathText (party, "PartyId/IPN");

        for (auto* proprietaryId : childrenNamed (firstChild (party, "PartyId"), "ProprietaryId"))
        {
            const auto nameSpace = attributeValue (proprietaryId, "Namespace");
            const auto text = textOf (proprietaryId);

            if (nameSpace == programPartyId && text != "MainArtist" && text != "RecordLabel")
            {
                const auto pairs = helpers::parseKeyValuePairs (text);
                participant.legal_name = pairs.getValue ("LegalName", {});
                participant.other_aliases = pairs.getValue ("Aliases", {});
                participant.apple_artist_id = pairs.getValue ("AppleArtistID", {});
                participant.participation_date = pairs.getValue ("Date", {});
                participant.manager = pairs.getValue ("Manager", {});
                participant.attorney = pairs.getValue ("Attorney", {});
                participant.notes = pairs.getValue ("Notes", {});
                participant.order_index = pairs.getValue ("Index", {});

                juce::StringArray studios;
                studios.addTokens (pairs.getValue ("Studio", {}), ";", "\"");

                for (auto token : studios)
                {
                    token = token.trim();
                    const auto name = token.contains (" (") ? token.upToLastOccurrenceOf (" (", false, false) : token;
                    auto role = token.contains ("(") ? token.fromLastOccurrenceOf ("(", false, false) : token;

                    if (role.contains (")"))
                        role = role.upToLastOccurrenceOf (")", false, false);

                    ParticipantRole studioRole { juce::String(), juce::String() };
                    studioRole.studioRef.name = name;
                    studioRole.studioRef.role = role;
                    participant.roleList.addObject (studioRole);
                }
            }
            else if (nameSpace == cloudProfileNamespace && text.isNotEmpty())
            {
                participant.cloud_profile_type = text;
                participant.linked_to_cloud_profile = true;
            }
        }

        participant.setName (pathText (party, "PartyName/FullName"));

        for (auto* publisher : childrenNamed (party, "Publisher"))
        {
            auto* companyName = firstChild (publisher, "CompanyName");

            if (companyName == nullptr)
                continue;

            const auto text = textOf (companyName);

            if (text.containsChar (','))
            {
                const auto name = text.upToLastOccurrenceOf (",", false, false);
                const auto split = text.fromLastOccurrenceOf (",", false, false);
                participant.publisherRefList.addObject (
                    ParticipantPublisherRef ({}, name, split.containsOnly ("1234567890.") ? split : juce::String()));
            }
            else
            {
                participant.publisherRefList.addObject (ParticipantPublisherRef ({}, text, {}));
            }
        }

        juce::StringArray societies;

        for (auto* society = firstChild (party, "AuthorsSociety"); society != nullptr;)
        {
            societies.add (childText (society, "CompanyName"));
            auto* next = society->getNextElement();
            society = (next != nullptr && next->getTagName().equalsIgnoreCase ("AuthorsSociety")) ? next : nullptr;
        }

        participant.rights_organization = societies.joinIntoString (",");

        if (auto* address = firstChild (party, "PostalAddress"))
        {
            auto* firstLine = firstChild (address, "PostalAddressLine");
            participant.setAddress (textOf (firstLine));
            auto* next = firstLine != nullptr ? firstLine->getNextElement() : nullptr;

            if (next != nullptr && next->getTagName() == "PostalAddressLine")
                participant.setSecondAddress (textOf (next));

            participant.setCity (childText (address, "CityName"));
            participant.setState (childText (address, "DistrictName"));
            participant.setPostCode (childText (address, "PostCode"));
            participant.setCountry (countries::getCountryForCode (childText (address, "TerritoryCode"), true));
        }

        participant.phone = childText (party, "PhoneNumber");
        participant.setEmail (childText (party, "EmailAddress"));
        participant.birth_date = childText (party, "DateAndPlaceOfBirth");

        byReference.emplace (reference, participant);
    }

    std::map<juce::String, int> contributionsSoFar;

    for (auto* contributor :
         childrenNamed (xmlHelpers::getChildFromPath (*doc, "ResourceList/SoundRecording"), "ContributorReference"))
    {
        const auto key = childText (contributor, "SoundRecordingContributorReference");
        auto found = byReference.find (key);

        if (found == byReference.end())
            found = byReference.emplace (key, Participant (nullptr, false)).first;

        const auto instrument = childText (contributor, "InstrumentType");
        juce::String rin1p0Name;
        const auto role =
            lookUpRole (instrument.isNotEmpty() ? instrument : childText (contributor, "Role"), rin1p0Name);
        const auto n = contributionsSoFar[key]++;
        auto& participant = found->second;

        // RIN 1.1 has no "Featuring" role: what it said lives on as the featured flag.
        if (rin1p0Name == "Featuring")
            participant.is_featured = "Yes";
        auto roles = participant.roleList.getObjects();

        if (n < roles.size())
        {
            roles.getReference (n).setCategory (role.category);
            roles.getReference (n).setDetail (role.userFacingValue);
        }
        else
        {
            participant.roleList.addObject (ParticipantRole (role.category, role.userFacingValue));
        }
    }

    for (auto& entry : byReference)
        result.add (entry.second);

    juce::Array<Participant> studios;

    if (auto* sessionList = firstChild (doc, "SessionList"))
    {
        for (auto* session = sessionList->getFirstChildElement(); session != nullptr;
             session = session->getNextElement())
        {
            if (session->isTextElement())
                continue;

            auto studio = getStudioFromSession (session);
            bool merged = false, sameNameSeen = false;

            for (auto& earlier : studios)
            {
                if (earlier.name.get() != studio.name.get())
                    continue;

                sameNameSeen = true;

                if (earlier.refersToSamePersonAs (studio))
                {
                    for (const auto& role : studio.roleList.getObjects())
                        earlier.roleList.addObject (ParticipantRole (role.tree.createCopy(), nullptr));

                    merged = true;
                }
            }

            if (! sameNameSeen || ! merged)
                studios.add (studio);
        }
    }

    result.addArray (studios);

    juce::Array<Participant> linkingStudios, linkingPublishers;

    for (const auto& participant : result)
    {
        if (participant.isStudio())
            linkingStudios.add (participant);

        if (isPublisherForLinking (participant))
            linkingPublishers.add (participant);
    }

    for (auto& participant : result)
    {
        for (auto role : participant.roleList.getObjects())
        {
            auto& reference = role.studioRef;

            // A reference without a name names no studio.
            if (reference.name.get().isEmpty())
                continue;

            // Several studios can share a name: the last one holding the session type wins,
            // else the last one of that name.
            const Participant* chosen = nullptr;
            bool chosenHasRole = false;

            for (const auto& studio : linkingStudios)
            {
                if (studio.name.get() != reference.name.get())
                    continue;

                const bool hasRole =
                    studio.roleList.tree.getChildWithProperty (RoleIds::detail, reference.role.get()).isValid();

                if (hasRole || ! chosenHasRole)
                {
                    chosen = &studio;
                    chosenHasRole = hasRole;
                }
            }

            if (chosen != nullptr)
                reference.order_index = chosen->order_index.get();
        }

        for (auto reference : participant.publisherRefList.getObjects())
        {
            if (reference.name.get().isEmpty())
                continue;

            for (const auto& publisher : linkingPublishers)
                if (publisher.name.get() == reference.name.get())
                    reference.order_index = publisher.order_index.get();
        }
    }

    rin1p1::helpers::sortByOrderIndex (result);
    return result;
}

Rin XmlDecoder::getRin() const
{
    Rin rin (nullptr);
    readerWarningFlags = 0;

    if (root == nullptr)
        return rin;

    fillRecording (rin.recording);

    for (const auto& participant : getParticipants())
        rin.participantList.addObject (participant);

    if (auto* equipmentList = firstChild (root.get(), "EquipmentList"))
        for (auto* item = equipmentList->getFirstChildElement(); item != nullptr; item = item->getNextElement())
            if (! item->isTextElement())
                rin.equipmentList.addObject (Equipment (childText (item, "EquipmentName")));

    return rin;
}
} // namespace brvn::rin1p0
