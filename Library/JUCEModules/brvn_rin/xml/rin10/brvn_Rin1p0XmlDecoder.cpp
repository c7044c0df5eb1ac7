/*
 * Turns a parsed RIN 1.0 document into a Rin: recording fields, participants and equipment. getRin
 * drives the read and takes one of two paths, chosen once in the constructor. A file of our own
 * goes through getParticipants, which links studios and publishers by name; another program's goes
 * through getForeignParticipants, which leans on the RIN 1.1 helpers. Both paths share readParty,
 * readSessionList and the role repair that maps 1.0 tokens to 1.1 roles. The role look-ups raise
 * warning flags on the decoder while they run, so the flags describe a read only once getRin has
 * returned.
 */
namespace brvn::rin1p0
{
namespace helpers
{
// Splits at commas, then at colons, but not inside double quotes, so "LegalName":"Doe,
// J","Index":"3" gives LegalName = Doe, J and Index = 3. The quotes stay on the tokens while
// splitting and come off last. Keys are compared without regard to case, and a later pair replaces
// an earlier one of the same key.
juce::StringPairArray parseKeyValuePairs (const juce::String& text)
{
    juce::StringPairArray pairs (true);
    juce::StringArray items;
    items.addTokens (text, ",", "\"");

    for (const auto& item : items)
    {
        juce::StringArray parts;
        parts.addTokens (item, ":", "\"");

        // An item that is not exactly one key and one value is skipped: a value holding a colon
        // must therefore be quoted.
        if (parts.size() == 2)
            pairs.set (parts[0].unquoted(), parts[1].unquoted());
    }

    return pairs;
}

juce::String convertDuration (const juce::String& duration)
{
    // A missing duration stays empty; without this it would come out as "00:00:00", a real length.
    if (duration.isEmpty())
        return {};

    // Dropping P and T leaves only numbers and their designators: "PT3M25S" becomes "3M25S". No H
    // is found, so the hours stay 0; 3 is read before M, the rest is cut to "25S", and the result
    // is "00:03:25".
    auto rest = duration.removeCharacters ("PT");
    juce::int64 parts[3] = {};
    const char designators[] = { 'H', 'M', 'S' };

    for (int i = 0; i < 3; ++i)
    {
        const auto at = rest.indexOfChar (designators[i]);

        if (at < 0)
            continue;

        parts[i] = valueTreeHelpers::leadingInteger (rest.substring (0, at));
        // Each number is cut off together with its designator, so the next one starts at the front
        // of the rest. This works because the designators are tried in the order the text has
        // them: H, M, S.
        rest = rest.substring (at + 1);
    }

    return juce::String (parts[0]).paddedLeft ('0', 2) + ":" + juce::String (parts[1]).paddedLeft ('0', 2) + ":"
           + juce::String (parts[2]).paddedLeft ('0', 2);
}
} // namespace helpers

namespace
{
using namespace rinXml;
using rin1p1::helpers::ParticipantNode;

juce::String fileFormat (const juce::String& type)
{
    if (type == "WavFile")
        return rin::AudioFileFormats::pcmWav;

    if (type == "DsdFile")
        return rin::AudioFileFormats::dsd;

    if (type == "AnaFile")
        return rin::AudioFileFormats::analog;

    // An unlisted file type gives an empty format, which readFileList stores as it is.
    return {};
}

// Counts child elements of whatever tag from 0, and gives an invalid element when the parent has
// too few. readFileList relies on that for a list with only one file.
safeXml::Element nthChildElement (safeXml::Element parent, int n)
{
    for (auto child = parent.getFirstChildElement(); child.isValid(); child = child.getNextElement())
        if (n-- == 0)
            return child;

    return {};
}

// There is no early return: when a reference is repeated, the last party that has it gives the
// name. readPartyList decides the other way and keeps the first.
juce::String partyName (safeXml::Element root, const juce::String& reference)
{
    juce::String result;

    for (auto party = firstChild (root, "PartyList").getFirstChildElement(); party.isValid();
         party = party.getNextElement())
        if (childToken (party, "PartyReference") == reference)
            result = pathText (party, "PartyName/FullName");

    return result;
}

// The list of names is built on the first call and kept for the life of the program: the
// user-facing names of the "Publisher" group, and "Publisher" itself. A participant counts as soon
// as one role's detail equals one of them, with case respected.
bool isPublisherForLinking (const ParticipantNode& participant)
{
    static const juce::StringArray publisherDetails = []
    {
        juce::StringArray details;

        for (const auto& entry : rin1p1::roles::getRolesForGroup ("Publisher"))
            details.add (entry.userFacingValue);

        details.add ("Publisher");
        return details;
    }();

    for (const auto& role : participant.roles)
        if (publisherDetails.contains (role[RoleIds::detail].toString()))
            return true;

    return false;
}

// Unpacks the fields our program packs into one proprietary id. A key that is absent is written as
// an empty value. The studios become one role each, which readContributors later fills in, so
// their order in the text matters.
void readPrivateFields (const juce::String& text, ParticipantNode& participant)
{
    namespace ids = ParticipantIds;
    const auto pairs = helpers::parseKeyValuePairs (text);
    participant.set (ids::legal_name, pairs.getValue ("LegalName", {}));
    participant.set (ids::other_aliases, pairs.getValue ("Aliases", {}));
    participant.set (ids::apple_artist_id, pairs.getValue ("AppleArtistID", {}));
    participant.set (ids::participation_date, pairs.getValue ("Date", {}));
    participant.set (ids::manager, pairs.getValue ("Manager", {}));
    participant.set (ids::attorney, pairs.getValue ("Attorney", {}));
    participant.set (ids::notes, pairs.getValue ("Notes", {}));
    participant.set (ids::order_index, pairs.getValue ("Index", {}));

    juce::StringArray studios;
    studios.addTokens (pairs.getValue ("Studio", {}), ";", "\"");

    for (auto token : studios)
    {
        token = token.trim();
        // Splits at the last parenthesis, so a name may hold others: "Room (B) (Mixing)" gives the
        // name "Room (B)" and the role "Mixing". A token without parentheses serves as both name
        // and role.
        const auto name = token.contains (" (") ? token.upToLastOccurrenceOf (" (", false, false) : token;
        auto role = token.contains ("(") ? token.fromLastOccurrenceOf ("(", false, false) : token;

        if (role.contains (")"))
            role = role.upToLastOccurrenceOf (")", false, false);

        // The role is added without category or detail and carries only its studio link.
        // readContributors gives the party's first contribution to the first such role, the second
        // to the second, and so on; adding other roles before these would shift the pairs.
        auto studioRef = ParticipantNode::studioRefOf (participant.addRole ({}, {}));
        studioRef.setProperty (StudioRefIds::name, name, nullptr);
        studioRef.setProperty (StudioRefIds::role, role, nullptr);
    }
}

// Publishers named by party reference: the reference stands as the name until every party is read.
using PublishersByReference = std::vector<juce::ValueTree>;

// A null byReference means the file is our own and selects the "name,share" form. Otherwise
// publishers named by party are also collected there, since the party they name may stand later in
// the list.
void readPublishers (safeXml::Element party, ParticipantNode& participant, PublishersByReference* byReference)
{
    for (auto publisher = firstChild (party, "Publisher"); publisher.isValid(); publisher = nextOfSameTag (publisher))
    {
        auto companyName = firstChild (publisher, "CompanyName");

        // Another program's file names the publisher's party, or the company by its name alone;
        // ours write "name,share" as the company's name.
        if (byReference != nullptr)
        {
            const auto partyReference = firstChild (publisher, "PartyPartyReference");

            if (! companyName.isValid() && ! partyReference.isValid())
                continue;

            auto reference = rin1p1::helpers::createDefaultPublisherRef();
            const auto territory = rin1p1::partyListHelpers::territoryOf (publisher);

            if (territory.isNotEmpty())
                reference.setProperty (PublisherRefIds::territory, territory, nullptr);

            // When a publisher has both, the company name is used and the party reference is
            // ignored.
            if (companyName.isValid())
            {
                // A company of no party of the file: a publisher of its own, as in RIN 1.1.
                const auto name = textOf (companyName).trim();
                reference.setProperty (PublisherRefIds::name, name, nullptr);
                reference.setProperty (rin1p1::helpers::namedByCompany, true, nullptr);

                if (territory.isNotEmpty())
                    reference.setProperty (PublisherRefIds::territory_publisher, name, nullptr);
            }
            else
            {
                reference.setProperty (PublisherRefIds::name, tokenOf (partyReference), nullptr);
                // A ValueTree is a handle on shared data, so the name set through this list later
                // also changes the entry in the participant's publishers.
                byReference->push_back (reference);
            }

            participant.publishers.appendChild (reference, nullptr);
            continue;
        }

        if (! companyName.isValid())
            continue;

        const auto text = textOf (companyName);
        auto reference = rin1p1::helpers::createDefaultPublisherRef();

        // Splits at the last comma, so a company name may hold commas: "A, B Music,12.5" gives the
        // name "A, B Music" and the share 12.5. A share with anything but digits and points is
        // stored empty.
        if (text.containsChar (','))
        {
            const auto split = text.fromLastOccurrenceOf (",", false, false);
            reference.setProperty (PublisherRefIds::name, text.upToLastOccurrenceOf (",", false, false), nullptr);
            reference.setProperty (
                PublisherRefIds::split, split.containsOnly ("1234567890.") ? split : juce::String(), nullptr);
        }
        else
        {
            reference.setProperty (PublisherRefIds::name, text, nullptr);
        }

        participant.publishers.appendChild (reference, nullptr);
    }
}

void readAddress (safeXml::Element address, ParticipantNode& participant)
{
    namespace ids = ParticipantIds;

    if (! address.isValid())
        return;

    // The party's only address, read before anything else writes these.
    auto firstLine = firstChild (address, "PostalAddressLine");
    participant.setUnwritten (ids::address1, textOf (firstLine));
    // The second line counts only when it directly follows the first; further lines are not read.
    const auto next = firstLine.getNextElement();

    if (next.isValid() && next.getTagName() == "PostalAddressLine")
        participant.setUnwritten (ids::address2, textOf (next));

    participant.setUnwritten (ids::city, childText (address, "CityName"));
    participant.setUnwritten (ids::state, childText (address, "DistrictName"));
    participant.setUnwritten (ids::post_code, childText (address, "PostCode"));
    participant.setUnwritten (ids::country, countries::getCountryForCode (childText (address, "TerritoryCode"), true));
}

// Reads one Party element for both kinds of file; a null publishersByReference means our own. The
// identifiers come first, then the private fields, then the plain elements. Roles are not read
// here, apart from the empty ones readPrivateFields adds for studios.
ParticipantNode readParty (safeXml::Element party, PublishersByReference* publishersByReference = nullptr)
{
    namespace ids = ParticipantIds;
    ParticipantNode participant;
    const auto partyIds = identifiersOf (party, "PartyId");
    rin1p1::helpers::readPartyIdentifiers (partyIds, participant);

    std::vector<safeXml::Element> proprietaryIds;

    for (auto partyId : partyIds)
        for (auto proprietaryId : childrenNamed (partyId, "ProprietaryId"))
            proprietaryIds.push_back (proprietaryId);

    for (auto proprietaryId : proprietaryIds)
    {
        const auto nameSpace = attributeValue (proprietaryId, "Namespace");
        const auto text = textOf (proprietaryId);

        // "MainArtist" and "RecordLabel" under the program's own namespace are bare markers, not
        // key and value text. Parsing them would overwrite the private fields with empty values.
        if (nameSpace == programPartyId && text != "MainArtist" && text != "RecordLabel")
        {
            readPrivateFields (text, participant);
        }
        else if (nameSpace == cloudProfileNamespace && text.isNotEmpty())
        {
            participant.set (ids::cloud_profile_type, text);
            participant.set (ids::linked_to_cloud_profile, true);
        }
    }

    // Name, address and contact: nothing before writes them (the program's own fields and the
    // cloud profile are others).
    participant.setUnwritten (ids::name, pathText (party, "PartyName/FullName"));
    readPublishers (party, participant, publishersByReference);

    if (publishersByReference == nullptr)
    {
        juce::StringArray societies;

        // Takes only societies that stand directly one after another: the first sibling of another
        // tag ends the loop. The names are then joined by commas into one field.
        for (auto society = firstChild (party, "AuthorsSociety"); society.isValid();)
        {
            societies.add (childText (society, "CompanyName"));
            const auto next = society.getNextElement();
            society = next.hasTagNameIgnoringCase ("AuthorsSociety") ? next : safeXml::Element();
        }

        participant.set (ids::rights_organization, societies.joinIntoString (","));
    }
    else
    {
        // Another program's party: a later plain name is another name of it, as in RIN 1.1; its
        // societies are read once every party's name is known (readForeignSocieties).
        juce::StringArray laterNames;

        // Starts at the second PartyName, as the first has already become the participant's name.
        for (auto partyName = nextSibling (firstChild (party, "PartyName"), "PartyName"); partyName.isValid();
             partyName = nextOfSameTag (partyName))
            if (const auto name = childText (partyName, "FullName"); name.isNotEmpty())
                laterNames.add (name);

        // Guarded so that a party with a single name keeps the aliases readPrivateFields may have
        // set.
        if (! laterNames.isEmpty())
            participant.set (ids::other_aliases, otherNames::join (laterNames));
    }

    readAddress (firstChild (party, "PostalAddress"), participant);
    participant.setUnwritten (ids::phone, childText (party, "PhoneNumber"));
    participant.setUnwritten (ids::email, childText (party, "EmailAddress"));
    participant.setUnwritten (ids::birth_date, childText (party, "DateAndPlaceOfBirth"));
    return participant;
}
// Another program's AuthorsSociety elements, named by company or by the society's party, with
// every territory other than the one the writer would give (the party's country).
void readForeignSocieties (ParticipantNode& participant,
                           const std::function<const rin1p1::helpers::TextMap<juce::String>&()>& namesByReference)
{
    // Collected in file order, each marked as named by reference or by company. The participant's
    // party element must be set before this is called, as the societies are read from it.
    std::vector<rin1p1::partyListHelpers::Society> societies;

    for (auto society : childrenNamed (participant.party, "AuthorsSociety"))
    {
        const auto reference = firstChild (society, "PartyPartyReference");
        const auto territory = rin1p1::partyListHelpers::territoryOf (society);

        if (reference.isValid())
            societies.push_back ({ tokenOf (reference), true, territory });
        else
            societies.push_back ({ childText (society, "CompanyName"), false, territory });
    }

    // Without a society the participant is left untouched and no name map is asked for.
    if (societies.empty())
        return;

    // The map is fetched inside the callback, so it is built only if a reference has to be
    // resolved. A reference to no party of the file gives an empty name.
    rin1p1::partyListHelpers::setSocieties (participant,
                                            societies,
                                            [&] (const juce::String& reference)
                                            {
                                                const auto& names = namesByReference();
                                                const auto found = names.find (reference);
                                                return found != names.end() ? found->second : juce::String();
                                            });
}
} // namespace

XmlDecoder::XmlDecoder (std::unique_ptr<safeXml::Document> parsedDocument)
    : RinXmlDecoderBase (std::move (parsedDocument))
{
    // Our own fields live in our files' comments; another program's comments are its own.
    ownFile = root.isValid() && hasKnownOrigin();

    // fillRecording reads members of commentJson without asking whose file it is, so this test is
    // what keeps another program's comment out of those fields.
    if (ownFile)
        commentJson = parseJson (childText (root, "Comment"));
}

// Finds the RIN 1.1 role for a 1.0 token, trying the narrowest match first: token in the known
// category, name in that category, token anywhere, name anywhere. The two flags are only ever set
// to true here, so the caller must start them at false. The result can have a category and no name
// (withdrawn) or be empty (nothing found), with removed set in both cases.
RinParticipantRole XmlDecoder::repairRole (const juce::String& token,
                                           const RinParticipantRole& rin1p0Role,
                                           bool& renamed,
                                           bool& removed)
{
    namespace converter = rin1p1::roleConverter;
    const auto& oldName = rin1p0Role.userFacingValue;

    // No token and no 1.0 name means the element said nothing: an empty role, and no warning.
    if (token.isEmpty() && oldName.isEmpty())
        return {};

    // A withdrawn role keeps its category, as the editor shows it, with no name.
    if (oldName.isNotEmpty() && converter::hasBeenRemoved (oldName))
    {
        removed = true;
        return { {}, {}, rin1p0Role.category, {} };
    }

    // One look-up of the legacy name for every role read.
    const auto& renames = converter::getUserRoleMap();
    const auto rename = oldName.isEmpty() ? renames.end() : renames.find (oldName);
    const bool deprecated = rename != renames.end();
    const auto& convertedName = deprecated ? rename->second : oldName;

    // The category keeps a token that occurs in several categories from landing in the wrong one.
    // Without a known category this step is passed over, as the search over all of them comes
    // further down.
    auto found = rin1p0Role.category.isNotEmpty()
                     ? rin1p1::helpers::findRoleWithRinFacingValue (token, rin1p0Role.category)
                     : RinParticipantRole();

    // The name tried is the one from the rename table where the old name has an entry, otherwise
    // the 1.0 name unchanged.
    if (found.userFacingValue.isEmpty() && convertedName.isNotEmpty() && rin1p0Role.category.isNotEmpty())
        found = rin1p1::helpers::findRoleWithUserFacingValue (convertedName, rin1p0Role.category);

    if (found.userFacingValue.isEmpty())
        found = rin1p1::helpers::findRoleWithRinFacingValue (token, {});

    if (found.userFacingValue.isEmpty() && convertedName.isNotEmpty())
        found = rin1p1::helpers::findRoleWithUserFacingValue (convertedName, {});

    if (found.userFacingValue.isEmpty())
    {
        removed = true;
        return {};
    }

    // An entry in the rename table is not enough for a warning: if the token led to a row that
    // still has the old name, the user sees no change.
    if (deprecated && found.userFacingValue != oldName)
        renamed = true;

    return found;
}

// Repairs each distinct token once and keeps the outcome with its flags. No warning is raised
// here: getRin clears the flags but not this cache, so callers must raise them from the stored
// outcome at each use. getForeignParticipants also searches the cache to learn whether a
// "Featuring" token was read.
const XmlDecoder::RepairedToken& XmlDecoder::repairToken (const juce::String& token) const
{
    if (const auto found = repairedTokens.find (token); found != repairedTokens.end())
        return found->second;

    RepairedToken repaired;
    repaired.rin1p0Role = rin1p1::helpers::findRin1p0RoleForRinValue (token, {});
    repaired.role = repairRole (token, repaired.rin1p0Role, repaired.renamed, repaired.removed);
    return repairedTokens.emplace (token, std::move (repaired)).first->second;
}

// The look-up for contributors of our own files. It hands back the 1.0 name beside the repaired
// role, because readContributors has to recognise "Featuring", whatever role the repair gives.
RinParticipantRole XmlDecoder::lookUpRole (const juce::String& token, juce::String& rin1p0Name) const
{
    const auto& repaired = repairToken (token);
    rin1p0Name = repaired.rin1p0Role.userFacingValue;

    if (repaired.renamed)
        readerWarningFlags |= RinDecodeResult::rolesRenamed;

    if (repaired.removed)
        readerWarningFlags |= RinDecodeResult::rolesRemoved;

    return repaired.role;
}

juce::String XmlDecoder::getSessionDetail (const juce::String& sessionType) const
{
    // A session is a studio whatever its type says: a studio without the Studio category would
    // turn into a credit on import, and the roles recorded at it would lose their studio.
    const auto type = sessionType.trim();
    bool renamed = false, removed = false;
    auto rin1p0Role = rin1p1::helpers::findRin1p0RoleForRinValue (type, studioCategory);
    rin1p0Role.category = studioCategory; // a type the 1.0 table lacks may still be a 1.1 studio row
    // Goes past the token cache on purpose: repairToken looks tokens up without a category, while
    // a session type has to be judged as a studio, and one token may give two different outcomes.
    const auto found = repairRole (type, rin1p0Role, renamed, removed);

    // The wider searches in repairRole can end in another category. Such a match is not used and
    // raises no warning; the type is then handled as unlisted below.
    if (found.category == studioCategory)
    {
        if (renamed)
            readerWarningFlags |= RinDecodeResult::rolesRenamed;

        // A withdrawn session type is dropped like any withdrawn role; the studio stays.
        if (removed)
            readerWarningFlags |= RinDecodeResult::rolesRemoved;

        // A withdrawn type returns its empty name here; falling through would bring the dropped
        // type back as an unlisted one.
        if (found.userFacingValue.isNotEmpty() || removed)
            return found.userFacingValue;
    }

    // No studio row: the file's own token is the only name the session has, and the parties'
    // studio links compare against it as written. Nothing is dropped, so no warning.
    return rin1p1::sessionListHelpers::getUnlistedSessionDetail (type);
}

safeXml::Element XmlDecoder::soundRecording() const { return atPath (root, "ResourceList/SoundRecording"); }

// The work is picked through the reference in the sound recording, so the ISWC, lyrics and
// catalogue number belong to the recording that is read.
safeXml::Element XmlDecoder::musicalWork() const
{
    return referencedChild (firstChild (root, "MusicalWorkList"),
                            "MusicalWork",
                            "MusicalWorkReference",
                            soundRecording(),
                            "SoundRecordingMusicalWorkReference");
}

safeXml::Element XmlDecoder::project() const
{
    return referencedChild (firstChild (root, "ProjectList"),
                            "Project",
                            "ProjectReference",
                            soundRecording(),
                            "SoundRecordingProjectReference");
}

// The studios, the session contributors and the equipment are read from this same list, so they
// agree on which sessions count for the recording.
std::vector<safeXml::Element> XmlDecoder::sessions() const
{
    return sessionsOf (firstChild (root, "SessionList"),
                       soundRecording(),
                       (int) childrenNamed (firstChild (root, "ResourceList"), "SoundRecording").size());
}

// Fills the recording and its album for both kinds of file. Values from commentJson and from the
// key and value pairs exist only in our own files; for another program's, getRin calls
// readForeignProject and readDuration afterwards, which may replace what is set here, so the order
// of those calls matters.
void XmlDecoder::fillRecording (Recording& recording) const
{
    const auto doc = root;
    auto& albumRef = recording.albumRef;
    auto& album = albumRef.album;
    const auto soundRecording = this->soundRecording();
    const auto musicalWork = this->musicalWork();

    // MainArtist holds a party reference, not a name, and is resolved through the party list; the
    // label below works in the same way.
    recording.artist_name = partyName (doc, childToken (soundRecording, "MainArtist"));
    recording.title = pathText (soundRecording, "Title/TitleText");
    recording.version = childText (soundRecording, "Version");
    recording.setIsrc (identifierText (soundRecording, "SoundRecordingId", "ISRC"));
    recording.iswc = identifierText (musicalWork, "MusicalWorkId", "ISWC");
    albumRef.track_number = childToken (soundRecording, "SequenceNumber");
    albumRef.disc_number = memberText (commentJson, "disc_number");
    recording.moods = memberText (commentJson, "recording_mood");
    recording.lyrics = childText (musicalWork, "Lyrics");
    recording.key_signature = childText (soundRecording, "KeySignature");
    recording.time_signature = childText (soundRecording, "TimeSignature");
    recording.tempo = childText (soundRecording, "Tempo");
    recording.duration = helpers::convertDuration (childText (soundRecording, "Duration"));
    recording.date_mastered = childText (soundRecording, "MasteredDate");
    recording.original_artist = memberText (commentJson, "original_artist");
    recording.notes = memberText (commentJson, "public_notes");
    recording.private_notes = memberText (commentJson, "private_notes");
    // Anything but exactly "Explicit", a missing element included, gives "No".
    recording.is_explicit = childText (soundRecording, "ParentalWarningType") == "Explicit" ? "Yes" : "No";
    recording.genre = pathText (soundRecording, "Genre/GenreText");
    album.genre = pathText (soundRecording, "Genre/SubGenre");
    album.version = memberText (commentJson, "release_version");
    recording.release_date = memberText (commentJson, "release_date");
    album.release_date = recording.release_date.get();
    album.catalog_id = identifierText (musicalWork, "MusicalWorkId", "ComposerCatalogNumber");
    recording.record_label = partyName (doc, childToken (project(), "Label"));
    album.artist_name = memberText (commentJson, "release_artist");

    // In our own files this comment holds packed pairs, read below, and the public notes come from
    // the document's comment. In another program's file it is plain text and becomes the notes.
    if (! ownFile)
        recording.notes = childText (soundRecording, "Comment");

    // With an empty text there are no pairs, so another program's file leaves album title, UPC and
    // GRid empty at this point.
    const auto pairs = helpers::parseKeyValuePairs (ownFile ? childText (soundRecording, "Comment") : juce::String());
    album.album_title = pairs.getValue ("Release", {});
    album.upc_ean = pairs.getValue ("UPC", {});
    recording.setGrid (pairs.getValue ("GRid", {}));

    readFileList (recording);
    recording.contains_samples =
        rinXml::xsBoolean (firstChild (soundRecording, "ContainsSamples")).value_or (false) ? "Yes" : "No";
}

void XmlDecoder::readFileList (Recording& recording) const
{
    const auto fileList = firstChild (root, "FileList");

    // Our older files list the source format's file, then the final mix's; another program's
    // list says nothing of either by its order, only by what a file's comment says it is.
    if (! ownFile)
    {
        rin1p1::resourceListHelpers::readFileList (fileList, recording);
        return;
    }

    // Writes all three fields even if the file element is invalid, so a missing second file leaves
    // the mix fields empty instead of untouched.
    auto describe = [] (safeXml::Element file,
                        juce::CachedValue<juce::String>& format,
                        juce::CachedValue<juce::String>& sampleRate,
                        juce::CachedValue<juce::String>& bitDepth)
    {
        const auto formatText = fileFormat (childText (file, "FileType"));
        const auto rate = childToken (file, "SamplingRate");
        const auto depth = childToken (file, "BitDepth");
        format = formatText;
        // Only a WAV rate gets the suffix: 48 becomes "48k", while a rate of another format stays
        // as written. The bit depth 24 becomes "24-bit", and missing values get no suffix.
        sampleRate = rate + (formatText == rin::AudioFileFormats::pcmWav && rate.isNotEmpty() ? "k" : "");
        bitDepth = depth.isNotEmpty() ? depth + "-bit" : juce::String();
    };

    describe (
        nthChildElement (fileList, 0), recording.source_format, recording.source_samplerate, recording.source_bitdepth);
    describe (nthChildElement (fileList, 1), recording.mix_format, recording.mix_samplerate, recording.mix_bitdepth);
}

// Makes a participant with a single studio role from one session. What the session's elements
// cannot hold is taken from JSON in the comment of our own files; in another program's file that
// comment is plain text and becomes the notes.
ParticipantNode XmlDecoder::getStudioFromSession (safeXml::Element session) const
{
    namespace ids = ParticipantIds;
    ParticipantNode studio;

    if (! session.isValid())
        return studio;

    studio.addRole (studioCategory, getSessionDetail (childText (session, "SessionType")));
    // Keeps the part before the T, and the whole value when it has no time.
    studio.set (ids::participation_date,
                childToken (session, "StartDateTime").upToFirstOccurrenceOf ("T", false, false));
    studio.set (ids::name, childText (session, "VenueName"));
    studio.set (ids::address1, childText (session, "VenueAddress"));
    studio.set (ids::country, countries::getCountryForCode (childText (session, "TerritoryCode"), true));

    const auto comment = childText (session, "Comment");
    const auto json = ownFile ? parseJson (comment) : juce::var();
    studio.set (ids::isni, memberText (json, "isni"));
    studio.set (ids::manager, memberText (json, "manager"));
    studio.set (ids::attorney, memberText (json, "attorney"));
    studio.set (ids::address2, memberText (json, "address2"));
    studio.set (ids::city, memberText (json, "city"));
    studio.set (ids::state, memberText (json, "state"));
    studio.set (ids::post_code, memberText (json, "post_code"));
    studio.set (ids::email, memberText (json, "email"));
    studio.set (ids::notes, ownFile ? memberText (json, "notes") : comment);
    studio.set (ids::order_index, memberText (json, "index"));
    return studio;
}

// Reads the participants of our own files that come from parties, with their roles. The two lists
// run in parallel: references[i] belongs to parties[i], and readContributors extends both
// together.
std::vector<ParticipantNode> XmlDecoder::readPartyList() const
{
    // In the plain text order of their references, as the file format's readers always did;
    // the first party of a repeated reference counts.
    std::vector<ParticipantNode> parties;
    std::vector<juce::String> references;
    rin1p1::helpers::TextMap<size_t> byReference;

    for (auto party = firstChild (firstChild (root, "PartyList"), "Party");
         party.isValid() && ! safeXml::ScopedReadStop::isRequested();
         party = nextOfSameTag (party))
    {
        const auto reference = childToken (party, "PartyReference");

        // In our files these two references stand for the artist and the label, whose names
        // fillRecording reads; they are no participants.
        if (reference == mainArtistReference || reference == recordLabelReference || byReference.count (reference) > 0)
            continue;

        byReference.emplace (reference, parties.size());
        parties.push_back (readParty (party));
        references.push_back (reference);
    }

    // Must come before the sorting, since it adds parties for unknown references and those have to
    // be sorted in as well.
    readContributors (parties, references);

    std::vector<size_t> order (parties.size());

    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;

    // Sorts positions instead of the parties, comparing their references. No two entries share a
    // reference, so the order does not depend on how std::sort treats equal elements.
    std::sort (order.begin(), order.end(), [&] (size_t a, size_t b) { return references[a] < references[b]; });

    std::vector<ParticipantNode> sorted;
    sorted.reserve (parties.size());

    for (auto i : order)
        sorted.push_back (std::move (parties[i]));

    return sorted;
}

// Gives the parties their roles from the contributors of the sound recording. The position of a
// contribution within its party decides which studio it belongs to, because readPrivateFields has
// already added one empty role per studio.
void XmlDecoder::readContributors (std::vector<ParticipantNode>& parties, std::vector<juce::String>& references) const
{
    namespace ids = ParticipantIds;
    rin1p1::helpers::TextMap<size_t> byReference;
    std::vector<int> contributionsSoFar (parties.size(), 0);

    for (size_t i = 0; i < references.size(); ++i)
        byReference.emplace (references[i], i);

    const auto soundRecording = atPath (root, "ResourceList/SoundRecording");

    for (auto contributor = firstChild (soundRecording, "ContributorReference");
         contributor.isValid() && ! safeXml::ScopedReadStop::isRequested();
         contributor = nextOfSameTag (contributor))
    {
        const auto key = childToken (contributor, "SoundRecordingContributorReference");
        auto found = byReference.find (key);

        // A contributor naming no party still gives a participant with the role.
        if (found == byReference.end())
        {
            found = byReference.emplace (key, parties.size()).first;
            parties.emplace_back();
            references.push_back (key);
            contributionsSoFar.push_back (0);
        }

        const auto instrument = childText (contributor, "InstrumentType");
        juce::String rin1p0Name;
        // An instrument takes precedence over the Role element, which is read only when no
        // instrument is given.
        const auto role =
            lookUpRole (instrument.isNotEmpty() ? instrument : childText (contributor, "Role"), rin1p0Name);
        const auto n = contributionsSoFar[found->second]++;
        // Taken only after a possible emplace_back above, which may move the vector's elements and
        // would leave an earlier reference dangling.
        auto& participant = parties[found->second];

        // RIN 1.1 has no "Featuring" role: what it said lives on as the featured flag.
        if (rin1p0Name == "Featuring")
            participant.set (ids::is_featured, rinXml::yesOrNo (true));

        // For a party with two studios and three contributions, numbers 0 and 1 fill the two
        // waiting roles and keep their studio links; number 2 is added as a role without one.
        if (n < participant.roles.getNumChildren())
        {
            auto roleNode = participant.roles.getChild (n);
            roleNode.setProperty (RoleIds::category, role.category, nullptr);
            roleNode.setProperty (RoleIds::detail, role.userFacingValue, nullptr);
        }
        else
        {
            // Reached when the party has no waiting role left, or none from the start.
            participant.addRole (role.category, role.userFacingValue);
        }
    }
}

std::vector<ParticipantNode> XmlDecoder::readSessionList() const
{
    namespace ids = ParticipantIds;

    // A session joins the first earlier studio that is the same one (the same name, and no two
    // different ISNIs); otherwise it is a studio of its own. Studios from sessions carry no
    // legal name or IPN, so the ISNI decides.
    std::vector<ParticipantNode> studios;
    rin1p1::helpers::TextMap<size_t> firstByName;
    rin1p1::helpers::TextPairMap<size_t> firstByNameAndIsni;

    for (auto session : sessions())
    {
        if (safeXml::ScopedReadStop::isRequested())
            break;

        auto studio = getStudioFromSession (session);
        const auto name = studio[ids::name], isni = studio[ids::isni];
        std::optional<size_t> target;

        if (const auto sameName = firstByName.find (name); sameName != firstByName.end())
        {
            // A session without an ISNI contradicts no studio of its name, so the first one takes
            // it.
            if (isni.isEmpty())
            {
                target = sameName->second;
            }
            else
            {
                // Two studios can match: one with the same ISNI and one with none. The earlier
                // position is taken. With "Hall" stored under ISNI 1 and then under ISNI 2, a
                // session with ISNI 2 joins the second, and one with ISNI 3 finds neither and
                // becomes a third studio.
                for (const auto& candidateIsni : { isni, juce::String() })
                    if (const auto found = firstByNameAndIsni.find ({ name, candidateIsni });
                        found != firstByNameAndIsni.end())
                        target = target.has_value() ? juce::jmin (*target, found->second) : found->second;
            }
        }

        if (target.has_value())
        {
            // Only the roles of a joining session are taken over; its other fields are not. Each
            // role is copied because a ValueTree node can have just one parent, and moving it
            // would change the list being walked.
            for (const auto& role : studio.roles)
                studios[*target].roles.appendChild (role.createCopy(), nullptr);

            continue;
        }

        // emplace leaves an existing entry alone, so the name keeps pointing to its first studio
        // when a second one with another ISNI is stored.
        firstByName.emplace (name, studios.size());
        firstByNameAndIsni.emplace (rin1p1::helpers::TextPair (name, isni), studios.size());
        studios.push_back (std::move (studio));
    }

    return studios;
}

// Reads the participants of our own files: parties with their roles, then the studios from
// sessions. Studio and publisher references hold only names, so once the list is complete they are
// given the order index of the participant they mean.
std::vector<ParticipantNode> XmlDecoder::getParticipants() const
{
    std::vector<ParticipantNode> result;

    if (! root.isValid())
        return result;

    result = readPartyList();

    for (auto& studio : readSessionList())
        result.push_back (std::move (studio));

    // Several studios can share a name: a reference goes to the last one holding its session
    // type, else to the last one of that name. A publisher reference goes to the last
    // publisher of its name.
    rin1p1::helpers::TextMap<size_t> lastStudioByName, lastPublisherByName;
    rin1p1::helpers::TextPairMap<size_t> lastStudioByNameAndRole;

    for (size_t i = 0; i < result.size(); ++i)
    {
        const auto name = result[i][ParticipantIds::name];

        if (result[i].isStudio())
        {
            // Plain assignment lets a later studio replace an earlier one of the same name, which
            // is what makes the last one count.
            lastStudioByName[name] = i;

            for (const auto& role : result[i].roles)
                lastStudioByNameAndRole[{ name, role[RoleIds::detail].toString() }] = i;
        }

        if (isPublisherForLinking (result[i]))
            lastPublisherByName[name] = i;
    }

    for (auto& participant : result)
    {
        for (const auto& role : participant.roles)
        {
            auto reference = ParticipantNode::studioRefOf (role);
            const auto name = reference[StudioRefIds::name].toString();

            // A reference without a name names no studio.
            if (name.isEmpty())
                continue;

            // With "Hall" at position 4 for mixing and at position 6 for tracking, a reference to
            // "Hall" and mixing gets the index of 4. A reference to "Hall" and mastering matches
            // no pair and falls back to 6, the last of that name.
            auto chosen = lastStudioByNameAndRole.find ({ name, reference[StudioRefIds::role].toString() });
            const auto index = chosen != lastStudioByNameAndRole.end() ? std::optional<size_t> (chosen->second)
                               : lastStudioByName.count (name) > 0     ? std::optional<size_t> (lastStudioByName[name])
                                                                       : std::nullopt;

            if (index.has_value())
                reference.setProperty (StudioRefIds::order_index, result[*index][ParticipantIds::order_index], nullptr);
        }

        for (auto reference : participant.publishers)
        {
            const auto name = reference[PublisherRefIds::name].toString();

            if (name.isEmpty())
                continue;

            if (const auto found = lastPublisherByName.find (name); found != lastPublisherByName.end())
                reference.setProperty (
                    PublisherRefIds::order_index, result[found->second][ParticipantIds::order_index], nullptr);
        }
    }

    // The maps above hold positions in the list, so sorting has to wait until the references are
    // linked.
    rin1p1::helpers::sortByOrderIndex (result);
    return result;
}

// Chooses the role for a token of another program's file. The repaired 1.1 role wins; a role that
// was really withdrawn is dropped with a warning; anything else is left to the RIN 1.1 reader,
// which looks at the element itself. The shared 1.1 helpers call this through the
// ContributorElements callbacks.
RinParticipantRole XmlDecoder::getForeignRole (safeXml::Element element,
                                               const juce::String& token,
                                               rin1p1::helpers::RoleElement kind,
                                               const ParticipantNode& participant) const
{
    using rin1p1::helpers::RoleElement;
    using rin1p1::roles::StandardRoleList;
    const auto trimmed = token.trim();

    if (trimmed.isEmpty())
        return {};

    // The user-defined marker names no role of its own, so the tables are not asked and the
    // element decides.
    if (trimmed != rinXml::userDefinedRole)
    {
        const auto& repaired = repairToken (trimmed);
        const auto& rin1p0Role = repaired.rin1p0Role;
        const auto& role = repaired.role;

        if (role.userFacingValue.isNotEmpty())
        {
            if (repaired.renamed)
                readerWarningFlags |= RinDecodeResult::rolesRenamed;

            return role;
        }

        // Withdrawn only when RIN 1.1 has no row for the token and none of its lists holds it.
        const auto list = kind == RoleElement::instrument        ? StandardRoleList::instrument
                          : kind == RoleElement::musicalWorkRole ? StandardRoleList::musicalWork
                                                                 : StandardRoleList::recording;

        // repaired.removed would be too broad a test, as repairRole also sets it for a token that
        // is simply in no table. Such a token must go on to getRoleFromElement and not be reported
        // as withdrawn.
        if (rin1p0Role.userFacingValue.isNotEmpty()
            && rin1p1::roleConverter::hasBeenRemoved (rin1p0Role.userFacingValue)
            && rin1p1::helpers::findRoleWithRinFacingValue (trimmed, {}).rinFacingValue.isEmpty()
            && ! rin1p1::roles::isUncataloguedStandardToken (trimmed, list))
        {
            readerWarningFlags |= RinDecodeResult::rolesRemoved;
            return role;
        }
    }

    return rin1p1::helpers::getRoleFromElement (element, token, kind, participant);
}

// Reads another program's participants in a fixed order: the parties, then publishers and
// societies that name parties, then roles from the work and the recording, then the studios from
// sessions. Positions in the list are kept in byReference and firstStudio, so until the final sort
// entries may only be added at the end.
std::vector<ParticipantNode> XmlDecoder::getForeignParticipants() const
{
    namespace ids = ParticipantIds;
    std::vector<ParticipantNode> participants;
    PublishersByReference publishersByReference;

    // Room for every party at once: a growing list would move all its nodes again and again.
    const auto numParties = (size_t) firstChild (root, "PartyList").getNumChildElements();
    participants.reserve (numParties);

    // Every party is a participant, "P-00001" and "P-00002" too: only our own files give those
    // to the artist and the label alone.
    for (auto party = firstChild (firstChild (root, "PartyList"), "Party");
         party.isValid() && ! safeXml::ScopedReadStop::isRequested();
         party = nextOfSameTag (party))
    {
        auto participant = readParty (party, &publishersByReference);
        const auto reference = childToken (party, "PartyReference");
        // Both are needed further on: the reference to resolve names and contributors, the party
        // element for readForeignSocieties.
        participant.set (ids::reference_id, reference);
        participant.party = party;
        participants.push_back (std::move (participant));
    }

    // Names and countries by reference, made when a publisher or a society first names a party
    // (most files name none); the first party of a repeated reference counts.
    std::optional<rin1p1::helpers::TextMap<juce::String>> names, countries;
    // Builds the map for one property on first use and gives the same one afterwards. A change to
    // a participant's name or country after that is not seen by later look-ups.
    const auto byReferenceOf = [&] (std::optional<rin1p1::helpers::TextMap<juce::String>>& map,
                                    const juce::Identifier& property) -> const rin1p1::helpers::TextMap<juce::String>&
    {
        if (! map.has_value())
        {
            map.emplace();
            map->reserve (participants.size());

            for (const auto& participant : participants)
                map->emplace (participant[ids::reference_id], participant[property]);
        }

        return *map;
    };
    // The return type is spelled out because a lambda without it returns by value, and the
    // reference handed on by the std::function would then point to a destroyed map.
    const std::function<const rin1p1::helpers::TextMap<juce::String>&()> namesByReference = [&]() -> const auto&
    {
        return byReferenceOf (names, ids::name);
    };

    for (auto& publisher : publishersByReference)
    {
        // Copied before the name is replaced, since the country look-up further down still needs
        // the reference.
        const auto reference = publisher[PublisherRefIds::name].toString();

        // A reference that no party has stays in place as the publisher's name.
        if (const auto found = namesByReference().find (reference); found != namesByReference().end())
            publisher.setProperty (PublisherRefIds::name, found->second, nullptr);

        // A territory the writer gives again (the publisher's country) needs no keeping.
        if (publisher.hasProperty (PublisherRefIds::territory))
        {
            const auto& countriesByReference = byReferenceOf (countries, ids::country);
            const auto country = countriesByReference.find (reference);

            // A territory that is kept is stored with the publisher it was stated for. The name
            // has been resolved by then, so territory_publisher holds the name and not the
            // reference.
            if (country != countriesByReference.end()
                && publisher[PublisherRefIds::territory].toString()
                       == rin1p1::partyListHelpers::writtenTerritory (country->second))
                publisher.removeProperty (PublisherRefIds::territory, nullptr);
            else
                publisher.setProperty (PublisherRefIds::territory_publisher, publisher[PublisherRefIds::name], nullptr);
        }
    }

    // Runs once the list is complete, because a society may be named by a party that stands later
    // in the file.
    for (auto& participant : participants)
        readForeignSocieties (participant, namesByReference);

    // Tells the shared RIN 1.1 helpers which 1.0 tags to read and routes their role and session
    // look-ups back to this decoder, so the 1.0 repair and its warnings apply there too.
    const rin1p1::helpers::ContributorElements elements {
        "ContributorReference",
        "SoundRecordingContributorReference",
        "IsFeaturedArtist",
        "VenueName",
        [this] (safeXml::Element element,
                const juce::String& token,
                rin1p1::helpers::RoleElement kind,
                const ParticipantNode& participant) { return getForeignRole (element, token, kind, participant); },
        [this] (safeXml::Element session) { return getSessionDetail (childText (session, "SessionType")); }
    };

    const auto byReference = rin1p1::helpers::indexByReference (participants);
    rin1p1::musicalWorkListHelpers::parseParticipantRoles (musicalWork(), participants, byReference, elements);

    const auto soundRecording = this->soundRecording();
    rin1p1::resourceListHelpers::parseParticipantRoles (soundRecording, participants, byReference, elements);

    // RIN 1.1 has no "Featuring" role: where the file does not say otherwise, it makes the
    // contributor featured. Every role token read went through the repair above, so a file
    // none of whose tokens is that row has nothing to look for.
    const auto featuringRead =
        std::any_of (repairedTokens.begin(),
                     repairedTokens.end(),
                     [] (const auto& token) { return token.second.rin1p0Role.userFacingValue == "Featuring"; });

    for (auto contributor = featuringRead ? firstChild (soundRecording, elements.contributor) : safeXml::Element();
         contributor.isValid();
         contributor = nextOfSameTag (contributor))
    {
        const auto found = byReference.find (childToken (contributor, elements.recordingReference));

        // A readable IsFeaturedArtist settles the question even when it says no, so "Featuring"
        // does not override it.
        if (found == byReference.end() || rinXml::xsBoolean (firstChild (contributor, elements.featured)).has_value())
            continue;

        // A contributor may hold several role elements, so each is checked. The tokens are trimmed
        // as in getForeignRole, so the look-up meets the same cache entries.
        for (auto element = contributor.getFirstChildElement(); element.isValid(); element = element.getNextElement())
            if ((element.hasTagNameIgnoringCase ("Role") || element.hasTagNameIgnoringCase ("InstrumentType"))
                && repairToken (textOf (element).trim()).rin1p0Role.userFacingValue == "Featuring")
                participants[found->second].set (ids::is_featured, rinXml::yesOrNo (true));
    }

    rin1p1::helpers::keepOrganizationKind (participants);
    rin1p1::helpers::keepStatedKind (participants);

    // The position where the studios begin; the parties before it keep their places, which
    // byReference depends on.
    const auto firstStudio = participants.size();

    for (auto& studio : readSessionList())
        participants.push_back (std::move (studio));

    rin1p1::helpers::numberWhenUnnumbered (participants);

    // Has to come before the sort, as it is given positions in the list, and after the studios are
    // added, as it needs them there.
    rin1p1::sessionListHelpers::placeSessionContributors (sessions(), participants, firstStudio, byReference, elements);

    rin1p1::helpers::addPublishersNamedByCompany (participants);
    rin1p1::XmlDecoder::setPartyReferenceOrderIndexValues (participants);
    rin1p1::helpers::sortByOrderIndex (participants);
    return participants;
}

// Completes the album from the project after fillRecording. The title is replaced only by one that
// is not empty, and the artist is filled in only when none has been read.
void XmlDecoder::readForeignProject (Recording& recording) const
{
    auto& album = recording.albumRef.album;
    const auto project = this->project();

    if (const auto title = childText (project, "Title"); title.isNotEmpty())
        album.album_title = title;

    if (album.artist_name.get().isEmpty())
        album.artist_name = childText (project, "ProjectArtist");
}

// Reads the whole document into a new Rin. An invalid root gives the Rin as constructed, with no
// warnings.
Rin XmlDecoder::getRin() const
{
    Rin rin (nullptr);
    // The flags live on the decoder and are only added to during a read, so a second call would
    // report the first one's warnings without this.
    readerWarningFlags = 0;
    removedRolesRead = false;

    if (! root.isValid())
        return rin;

    // Decided before reading, as the RIN 1.1 reader decides: our own older files keep every
    // value where they always did, another program's say it in the standard's elements.
    fillRecording (rin.recording);

    if (! ownFile)
    {
        readForeignProject (rin.recording);

        // Another program's duration in any spelling the schema allows (days, a fraction of a
        // second), kept as written while it is not changed.
        rin1p1::resourceListHelpers::readDuration (pathText (root, "ResourceList/SoundRecording/Duration"),
                                                   rin.recording);
    }

    // The participants are read here, and this is the step in which role warnings are raised. The
    // other program's path must be used for its files because the references of artist and label
    // have their special meaning in ours alone.
    removedRolesRead = rin1p1::helpers::addToDocument (rin, ownFile ? getParticipants() : getForeignParticipants());

    // Built from the same sessions as the studios, so equipment listed for another recording's
    // sessions can be told apart and skipped.
    const EquipmentOfRecording ofRecording (firstChild (root, "SessionList"), sessions());

    for (auto item = firstChild (root, "EquipmentList").getFirstChildElement(); item.isValid();
         item = item.getNextElement())
    {
        if (! ofRecording.includes (item))
            continue;

        // Only the name is taken from the file; the rest of the node stays as createDefault makes
        // it.
        auto node = Equipment::createDefault();
        node.setProperty (EquipmentIds::name, childText (item, "EquipmentName"), nullptr);
        rin.equipmentList.tree.appendChild (node, nullptr);
    }

    return rin;
}
} // namespace brvn::rin1p0
