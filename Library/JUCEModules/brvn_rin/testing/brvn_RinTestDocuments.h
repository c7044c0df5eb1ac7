#pragma once

// RIN documents and checks for tests in any module and for the tools that need a realistic
// document (benchmark, reliability probe, fuzz seeds). Included by tests and tools only; the
// shipped headers never include it.

#include <brvn_rin/brvn_rin.h>

namespace brvn::rinXmlTest
{
inline ParticipantRole makeRole (const juce::String& category,
                                 const juce::String& detail,
                                 const juce::String& studioName = {},
                                 const juce::String& studioRole = {})
{
    ParticipantRole role (category, detail);
    role.studioRef.name = studioName;
    role.studioRef.role = studioRole;
    return role;
}

/** A document with every field the RIN 1.1 file carries filled so that it reads back
    unchanged: a songwriter-producer-guitarist with a publisher and two studio sessions, the
    studio, the publisher, and a drummer who is a credited musician. */
inline Rin makeFullDocument()
{
    Rin rin (nullptr);
    auto& r = rin.recording;
    r.artist_name = juce::String::fromUTF8 (u8"Los Ni\u00f1os");
    r.title = "First Light";
    r.version = "Radio Edit";
    r.isrc = "USRC17607839";
    r.iswc = "T0345246801";
    r.source_format = "PCM(WAV)";
    r.source_bitdepth = "24-bit";
    r.source_samplerate = "44.1k";
    r.mix_format = "DSD";
    r.mix_bitdepth = "1-bit";
    r.mix_samplerate = "2.8224";
    r.contains_samples = "Yes";
    r.genre = "Rock";
    r.moods = "Happy, Calm";
    r.record_label = "Northern Records";
    r.is_explicit = "Yes";
    r.key_signature = "C major";
    r.time_signature = "4/4";
    r.tempo = "120";
    r.date_mastered = "2021-03-09";
    r.recording_date = "2021-01-15";
    r.release_date = "2021-04-01";
    r.original_artist = "The Originals";
    r.notes = "Public \"notes\" & <more>";
    r.private_notes = "Private notes";
    r.duration = "00:03:20";
    r.lyrics = juce::String::fromUTF8 (u8"Canci\u00f3n line one\nline two \U0001F3B5");
    r.notification_type = "Original";
    r.is_indie = true;
    r.has_union_sessions = true;

    UnionSession session;
    session.studio = 1;
    session.sessionType = "Tracking";
    session.startTime = juce::Time (2021, 0, 15, 10, 0, 0, 0, false);
    session.endTime = juce::Time (2021, 0, 15, 13, 30, 0, 0, false);
    r.unionSessions.add (session);

    auto& albumRef = r.albumRef;
    albumRef.track_number = "3";
    albumRef.disc_number = "1";
    auto& album = albumRef.album;
    album.album_title = "Dawn";
    album.artist_name = "Various Artists";
    album.catalog_id = "CAT-001";
    album.genre = "Pop";
    album.grid = "A1-2425G-ABC1234002-M";
    album.release_date = "2021-04-02";
    album.upc_ean = "012345678905";
    album.version = "Deluxe";
    album.project_id = "PRJ-77";

    Participant ana (nullptr, false);
    ana.order_index = "1";
    ana.name = "Ana Lopez";
    ana.legal_name = "Ana Maria Lopez";
    ana.other_aliases = "Ace, 'Jo, Jo'";
    ana.ipn = "1234567";
    ana.isni = "000000012146438X";
    ana.ipi_cae = "00014107338";
    ana.address1 = "1 Main Street";
    ana.address2 = "Suite 2";
    ana.city = "Springfield";
    ana.state = "IL";
    ana.post_code = "62701";
    ana.country = "United States of America";
    ana.rights_organization = "ASCAP, BMI";
    ana.participation_date = "2021-01-15";
    ana.country_of_performance = "France";
    ana.email = "ana@example.com";
    ana.phone = "+1 555 0100";
    ana.manager = "Max Manager";
    ana.attorney = "Alex Attorney";
    ana.notes = "Lead";
    ana.birth_date = "1980-01-05";
    ana.ssn = "1234";
    ana.is_credited = "Yes";
    ana.is_featured = "No";
    ana.is_union_member = true;
    ana.linked_to_cloud_profile = true;
    ana.roleList.addObject (makeRole ("Contributor", "Songwriter"));
    ana.roleList.addObject (makeRole ("Production", "Producer", "Studio One", "Tracking"));
    ana.roleList.addObject (makeRole ("Guitar / Fretted", "Guitar", "Studio One", "Mixing"));
    ana.publisherRefList.addObject (ParticipantPublisherRef ("3", "Acme Music", "50"));

    Participant studio (nullptr, false);
    studio.order_index = "2";
    studio.name = "Studio One";
    studio.isni = "0000000121032683";
    studio.address1 = "9 Studio Road";
    studio.address2 = "Building B";
    studio.city = "Berlin";
    studio.state = "BE";
    studio.post_code = "10115";
    studio.country = "Germany";
    studio.email = "desk@studio.example";
    studio.manager = "Sam";
    studio.attorney = "Lee";
    studio.notes = "Big room";
    studio.roleList.addObject (makeRole ("Studio", "Tracking"));
    studio.roleList.addObject (makeRole ("Studio", "Mixing"));

    Participant acme (nullptr, false);
    acme.order_index = "3";
    acme.name = "Acme Music";
    acme.city = "Paris";
    acme.is_credited = "Yes";
    acme.is_featured = "No";
    acme.country = "France";
    acme.roleList.addObject (makeRole ("Organization", "Publishing Company"));

    Participant bo (nullptr, false);
    bo.order_index = "4";
    bo.name = "Bo";
    bo.is_credited = "No";
    bo.is_featured = "Yes";
    bo.roleList.addObject (makeRole ("Other Instrument", "Musician"));
    bo.roleList.addObject (makeRole ("Drums", "Drums"));

    for (auto* p : { &ana, &studio, &acme, &bo })
        rin.participantList.addObject (*p);

    rin.equipmentList.addObject (Equipment ("Pro Tools"));
    rin.equipmentList.addObject (Equipment ("Neve 1073"));
    return rin;
}

/** A large document for throughput figures: participants with several roles each. */
inline Rin makeLargeDocument (int numParticipants)
{
    auto rin = makeFullDocument();

    for (int i = 0; i < numParticipants; ++i)
    {
        Participant p (nullptr, false);
        p.order_index = juce::String (10 + i);
        p.name = "Participant " + juce::String (i);
        p.legal_name = "Legal Name " + juce::String (i);
        p.email = "p" + juce::String (i) + "@example.com";
        p.city = "City";
        p.country = "Germany";
        p.notes = "Some notes about participant " + juce::String (i);
        p.roleList.addObject (makeRole ("Production", "Producer", "Studio One", "Tracking"));
        p.roleList.addObject (makeRole ("Guitar / Fretted", "Guitar"));
        p.roleList.addObject (makeRole ("Contributor", "Composer"));
        p.roleList.addObject (makeRole ("Drums", "Drums"));
        rin.participantList.addObject (p);
    }

    return rin;
}

/** A role or instrument token of the catalogue, by number (for the album-session files); with
    rin1p0, of the RIN 1.0 catalogue. */
inline juce::String tokenOfKind (bool instrument, int n, bool rin1p0 = false)
{
    using Tokens = std::pair<juce::StringArray, juce::StringArray>;
    const auto plain = [] (const juce::String& token)
    { return token.containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"); };

    static const auto tokens = [&plain]
    {
        Tokens t;

        for (const auto& row : brvn::rin1p1::roles::getAllRoles())
        {
            const bool isInstrument = row.roleType == "InstrumentType";
            auto& list = isInstrument ? t.first : t.second;

            if (list.size() < 40 && plain (row.rinFacingValue)
                && (isInstrument || row.roleType == "ResourceContributorRole"))
                list.addIfNotAlreadyThere (row.rinFacingValue);
        }

        return t;
    }();

    static const auto tokens1p0 = [&plain]
    {
        Tokens t;
        const auto addFrom = [&] (const juce::Array<RinParticipantRole>& rows, juce::StringArray& list)
        {
            for (const auto& row : rows)
                if (list.size() < 40 && plain (row.rinFacingValue))
                    list.addIfNotAlreadyThere (row.rinFacingValue);
        };

        for (const auto* rows : { &brvn::rin1p0::roles::getBrassRoles(),
                                  &brvn::rin1p0::roles::getGuitarRoles(),
                                  &brvn::rin1p0::roles::getKeyboardRoles() })
            addFrom (*rows, t.first);

        for (const auto* rows :
             { &brvn::rin1p0::roles::getContributorRoles(), &brvn::rin1p0::roles::getProductionRoles() })
            addFrom (*rows, t.second);

        return t;
    }();

    const auto& kinds = rin1p0 ? tokens1p0 : tokens;
    const auto& list = instrument ? kinds.first : kinds.second;
    return list[n % list.size()];
}

/** Another producer's RIN 1.1 album session, as the benchmark and the tests that need a large
    file of real shape use it: N people, each with an ISNI, an address, an e-mail address and
    two or three roles, one of them an instrument; a studio per 200 people and a session per
    50. With smallParties, only the parties, each with just a name. With rin1p0, the same
    album in RIN 1.0's elements and catalogue. */
inline juce::String makeOtherProducersAlbumSession (int people, bool smallParties = false, bool rin1p0 = false)
{
    // The elements that differ between the two versions. RIN 1.0 has no "Musician" marker
    // before the instruments.
    const char* const contributor = rin1p0 ? "ContributorReference" : "Contributor";
    const char* const contributorReference =
        rin1p0 ? "SoundRecordingContributorReference" : "ContributorPartyReference";

    juce::MemoryOutputStream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << (rin1p0 ? "<rin:RecordingInformationNotification xmlns:rin=\"http://ddex.net/xml/f-rin/10\" "
                     "SchemaVersionId=\"rin/10\" LanguageAndScriptCode=\"en\">\n"
                   : "<ddex:RecordingInformationNotification xmlns:ddex=\"http://ddex.net/xml/f-rin/11\" "
                     "SchemaVersionId=\"f-rin/11\" LanguageAndScriptCode=\"en\">\n")
        << "  <FileHeader>\n    <FileId>bench</FileId>\n    <FileName>album.rin</FileName>\n"
        << (rin1p0 ? "    <FileCreatedDateTime>2021-02-03T10:00:00</FileCreatedDateTime>\n" : "")
        << "    <FileCreator><PartyName><FullName>Other Studio Software</FullName></PartyName></FileCreator>\n  "
           "</FileHeader>\n"
           "  <PartyList>\n";

    for (int i = 0; i < people; ++i)
    {
        const juce::String ref ("P" + juce::String (100000 + i));

        if (smallParties)
        {
            out << "<Party><PartyReference>" << ref << "</PartyReference><PartyName><FullName>Person " << i
                << "</FullName></PartyName></Party>\n";
            continue;
        }

        out << "    <Party>\n      <PartyId><ISNI>" << juce::String (1000000000000000LL + i * 7919LL)
            << "</ISNI></PartyId>\n"
            << "      <PartyReference>" << ref << "</PartyReference>\n"
            << "      <PartyName><FullName>Person Number " << i << "</FullName></PartyName>\n"
            << "      <IsOrganization>false</IsOrganization>\n"
            << "      <PostalAddress SequenceNumber=\"1\">\n        <PostalAddressLine>" << (i % 300 + 1)
            << " Long Street</PostalAddressLine>\n        <CityName>City " << (i % 97)
            << "</CityName>\n        <PostCode>" << (10000 + i % 9000)
            << "</PostCode>\n        <TerritoryCode>DE</TerritoryCode>\n      </PostalAddress>\n"
            << "      <EmailAddress SequenceNumber=\"1\">person." << i << "@example.com</EmailAddress>\n    </Party>\n";
    }

    out << "  </PartyList>\n  <ResourceList>\n    <SoundRecording>\n"
        << (rin1p0 ? "" : "      <DisplayArtistName>The Ensemble</DisplayArtistName>\n")
        << "      <ResourceReference>A1</ResourceReference>\n      <Title><TitleText>Album Session</TitleText></Title>\n"
           "      <Duration>PT45M10S</Duration>\n";

    for (int i = 0; i < (smallParties ? 0 : people); ++i)
    {
        out << "      <" << contributor << ">\n        <" << contributorReference << ">P" << (100000 + i) << "</"
            << contributorReference << ">\n"
            << (rin1p0 ? "" : "        <Role>Musician</Role>\n") << "        <Role>" << tokenOfKind (false, i, rin1p0)
            << "</Role>\n";

        if (i % 2 == 0)
            out << "        <Role>" << tokenOfKind (false, i + 7, rin1p0) << "</Role>\n";

        out << "        <InstrumentType>" << tokenOfKind (true, i, rin1p0) << "</InstrumentType>\n"
            << "        <IsCreditedArtist>true</IsCreditedArtist>\n      </" << contributor << ">\n";
    }

    const int sessions = smallParties ? 0 : juce::jmax (1, people / 50);

    for (int s = 0; s < sessions; ++s)
        out << "      <SoundRecordingSessionReference>S" << (s + 1) << "</SoundRecordingSessionReference>\n";

    out << "    </SoundRecording>\n  </ResourceList>\n  <SessionList>\n";

    for (int s = 0; s < sessions; ++s)
    {
        const int studio = s / 4; // a studio per 200 people
        out << "    <Session>\n      <SessionReference>S" << (s + 1) << "</SessionReference>\n      <SessionType>"
            << (s % 2 == 0 ? "Tracking" : "Mixing") << "</SessionType>\n      ";

        if (rin1p0)
            out << "<VenueName>Studio " << studio << "</VenueName><VenueAddress>" << studio
                << " Studio Road</VenueAddress><TerritoryCode>DE</TerritoryCode>\n";
        else
            out << "<Venue><VenueName>Studio " << studio << "</VenueName><VenueAddress>" << studio
                << " Studio Road</VenueAddress><TerritoryCode>DE</TerritoryCode></Venue>\n";

        for (int i = s * 50; i < juce::jmin (people, (s + 1) * 50); ++i)
            out << "      <" << contributor
                << (rin1p0 ? juce::String() : " SequenceNumber=\"" + juce::String (i - s * 50 + 1) + "\"")
                << "><SessionContributorReference>P" << (100000 + i) << "</SessionContributorReference></"
                << contributor << ">\n";

        out << "    </Session>\n";
    }

    out << "  </SessionList>\n</" << (rin1p0 ? "rin" : "ddex") << ":RecordingInformationNotification>\n";
    return out.toUTF8();
}

/** Values the schema has no room for: a track "number", a bad duration and date, an unknown
    format, a country outside the table, a publisher reference to a studio and one to nobody,
    a share with a percent sign, a session type the catalogue does not know. */
inline Rin makeValuesOutsideTheSchema()
{
    Rin rin (nullptr);
    rin.recording.albumRef.track_number = "A1";
    rin.recording.duration = "3:xx:00";
    rin.recording.date_mastered = "2021-03-123";
    rin.recording.source_format = "Cassette";
    rin.recording.source_bitdepth = "24-bit";
    rin.recording.mix_format = "Analog";
    rin.recording.mix_bitdepth = "24bit";

    Participant writer (nullptr, false);
    writer.order_index = "1";
    writer.country = "Atlantis";
    writer.city = "Capital";
    writer.birth_date = "abcd-01-02";
    writer.rights_organization = "PRS";
    writer.roleList.addObject (makeRole ("Contributor", "Songwriter", "Nowhere Studio", "Tracking"));
    writer.publisherRefList.addObject (ParticipantPublisherRef ("2", "Studio", "50%"));
    writer.publisherRefList.addObject (ParticipantPublisherRef ("9", "Gone", "10"));
    writer.publisherRefList.addObject (ParticipantPublisherRef ("3", "Pub", "50%"));
    writer.publisherRefList.addObject (ParticipantPublisherRef ("3", "Pub", "half"));
    rin.participantList.addObject (writer);

    Participant publisher (nullptr, false);
    publisher.order_index = "3";
    publisher.name = "Pub";
    publisher.roleList.addObject (makeRole ("Organization", "Publishing Company"));
    rin.participantList.addObject (publisher);

    Participant studio (nullptr, false);
    studio.order_index = "2";
    studio.name = "Studio";
    studio.country = "Atlantis";
    studio.roleList.addObject (makeRole ("Studio", "Not A Session"));
    rin.participantList.addObject (studio);

    return rin;
}

/** Organisations and roles of the user's own: a label whose role is not chosen yet, a distributor,
    a person and an organisation with roles the catalogue does not know, a person whose roles are
    at two sessions of one studio, and a publisher with a share. */
inline Rin makeOrganisationsAndOwnRoles()
{
    Rin rin (nullptr);
    rin.recording.artist_name = "The Quiet Hours";
    rin.recording.title = "Low Tide";
    rin.recording.record_label = "Harbour Light Records";

    const char* people[][4] = {
        { "Mara Quist",
          "Contributor|Songwriter;Voice|Lead Vocals|Pier Studio|Tracking;Other Instrument|Bell Choir",
          "",
          "" },
        { "Pier Studio", "Studio|Tracking;Studio|Mixing", "", "" },
        { "Harbour Light Records", "Organization|", "", "" },
        { "Tidewater Distribution", "Organization|Distribution Company", "", "" },
        { "Imaginary Ltd", "Organization|Imaginary Role", "", "" },
        { "Jon Ek",
          "Engineer|Recording Engineer|Pier Studio|Tracking;Engineer|Mixing Engineer|Pier Studio|Mixing;"
          "Contributor|Beat Maker",
          "",
          "" },
        { "Saltworks Publishing", "Organization|Publishing Company", "", "" },
    };

    for (const auto& person : people)
    {
        Participant p (nullptr, false);
        p.order_index = juce::String (rin.participantList.size() + 1);
        p.name = person[0];

        for (const auto& role : juce::StringArray::fromTokens (person[1], ";", {}))
        {
            const auto parts = juce::StringArray::fromTokens (role, "|", {});
            p.roleList.addObject (makeRole (parts[0], parts[1], parts[2], parts[3]));
        }

        rin.participantList.addObject (p);
    }

    auto mara = rin.participantList.getObjects().getReference (0);
    mara.publisherRefList.addObject (ParticipantPublisherRef ("7", "Saltworks Publishing", "100"));
    mara.rights_organization = "STIM";
    mara.country = "Sweden";
    return rin;
}

/** A test document whose written file is kept in tests/fixtures/rin/own. */
struct OwnTestDocument
{
    juce::String fileName;
    Rin rin;
    bool readsBackWhole; ///< false when the file drops something the document holds
};

inline std::vector<OwnTestDocument> makeOwnTestDocuments()
{
    std::vector<OwnTestDocument> documents;
    documents.push_back ({ "empty.rin", Rin (nullptr), true });
    documents.push_back ({ "full.rin", makeFullDocument(), true });
    // Its studio reference names a studio the document lacks.
    documents.push_back ({ "values-outside-the-schema.rin", makeValuesOutsideTheSchema(), false });
    documents.push_back ({ "organisations-and-own-roles.rin", makeOrganisationsAndOwnRoles(), true });
    documents.push_back ({ "large.rin", makeLargeDocument (6), true });
    return documents;
}

/** "" when the two texts are the same, else the first line where they differ, with both. */
inline juce::String firstDifferentLine (const juce::String& expected, const juce::String& actual)
{
    if (expected == actual)
        return {};

    const auto expectedLines = juce::StringArray::fromLines (expected);
    const auto actualLines = juce::StringArray::fromLines (actual);

    for (int i = 0; i < juce::jmax (expectedLines.size(), actualLines.size()); ++i)
        if (i >= expectedLines.size() || i >= actualLines.size() || expectedLines[i] != actualLines[i])
            return "line " + juce::String (i + 1) + ": expected \"" + expectedLines[i] + "\", got \"" + actualLines[i]
                   + "\"";

    return "the line ends differ";
}

/** The properties a RIN 1.1 file does not carry. */
inline const juce::StringArray& propertiesNotCarried()
{
    static const juce::StringArray names { "id",
                                           "hashid",
                                           "user_id",
                                           "verification",
                                           "created_at",
                                           "is_searchable",
                                           "is_public",
                                           "is_locked",
                                           "is_viewable",
                                           "primary_image",
                                           "emails",
                                           "apple_artist_id",
                                           "cloud_profile_type" };
    return names;
}

/** "" when every carried property of the two nodes is equal, else the first difference. */
inline juce::String compareProperties (const juce::ValueTree& expected,
                                       const juce::ValueTree& actual,
                                       const juce::StringArray& alsoIgnored = {})
{
    for (int i = 0; i < expected.getNumProperties(); ++i)
    {
        const auto name = expected.getPropertyName (i);

        if (propertiesNotCarried().contains (name.toString()) || alsoIgnored.contains (name.toString()))
            continue;

        if (expected[name].toString() != actual[name].toString())
            return expected.getType().toString() + "." + name.toString() + ": expected \"" + expected[name].toString()
                   + "\", got \"" + actual[name].toString() + "\"";
    }

    return {};
}

/** Roles as "category|detail|studio name|studio role", joined with "; ". */
inline juce::String describeRoles (const Participant& participant, bool withStudioOrderIndex = false)
{
    juce::StringArray texts;

    for (const auto& role : participant.roleList.getObjects())
        texts.add (role.category.get() + "|" + role.detail.get() + "|" + role.studioRef.name.get() + "|"
                   + role.studioRef.role.get()
                   + (withStudioOrderIndex ? "|" + role.studioRef.order_index.get() : juce::String()));

    return texts.joinIntoString ("; ");
}

struct SchemaCheckResult
{
    bool available = false; ///< false when the schema kit or xmllint is missing: nothing was checked
    bool valid = false;
    juce::String output;
};

/** Checks a written file with xmllint against the RIN 1.1 schema of the kit beside the source
    tree (or of the folder BRVN_RIN_SCHEMA_DIR names in the environment). */
SchemaCheckResult checkAgainstRin11Schema (const juce::File& file);

/** The same against the kit's schema of the version folder ("10" or "11"). */
SchemaCheckResult checkAgainstRinSchema (const juce::File& file, const juce::String& versionFolder);

/** The folder of RIN test files in the checkout (tests/fixtures/rin), which the console runners
    name in BRVN_RIN_FIXTURES; none when the variable is not set (the program's built-in run). */
inline juce::File getRinFixturesFolder()
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("BRVN_RIN_FIXTURES", {});
    return folder.isNotEmpty() ? juce::File (folder) : juce::File();
}

/** A written file's text with what changes at every write (the header's file id and creation
    time) and what depends on the machine (its system type and version) left empty. */
inline juce::String withoutVaryingHeaderValues (const juce::String& text)
{
    auto result = text;

    for (auto* tag : { "FileId", "FileCreatedDateTime", "SystemType", "Version" })
    {
        const auto open = "<" + juce::String (tag) + ">";
        const auto start = result.indexOf (open);
        const auto end = result.indexOf (start, "</" + juce::String (tag) + ">");

        if (start >= 0 && end > start)
            result = result.replaceSection (start + open.length(), end - start - open.length(), {});
    }

    return result;
}

/** The file as a program that indents every value would write it: white space (line ends, tabs,
    spaces) around the text of every element whose schema type collapses it, so that the file
    says the same. These are the references (xs:ID, xs:IDREF), booleans, numbers and durations of
    both RIN versions; names, codes of the value lists and dates keep their text. */
inline juce::String withSpaceTheSchemaCollapses (const juce::String& text)
{
    static const juce::StringArray valueTags { "MainArtist",
                                               "Label",
                                               "IsOrganization",
                                               "HasMadeFeaturedContribution",
                                               "HasMadeContractedContribution",
                                               "IsCreditedArtist",
                                               "IsFeaturedArtist",
                                               "ContainsSamples",
                                               "PercentageOfRightsAssignment",
                                               "RightSharePercentage",
                                               "SamplingRate",
                                               "BitDepth",
                                               "SequenceNumber" };

    // The schema collapses these too, but the checker (libxml2) takes white space before a
    // duration only, and none around a date-time.
    static const juce::StringArray leadingSpaceTags { "Duration" };
    juce::String result;
    int from = 0, values = 0;

    for (;;)
    {
        const auto open = text.indexOfChar (from, '<');

        if (open < 0)
            break;

        const auto close = text.indexOfChar (open, '>');
        const auto tag = text.substring (open + 1, close);
        const auto end = text.indexOf (close, "</" + tag + ">");
        const auto leadingOnly = leadingSpaceTags.contains (tag);
        const auto isValueTag = tag.endsWith ("Reference") || valueTags.contains (tag) || leadingOnly;

        // Only an element of that kind holding text alone.
        if (close < 0 || end < 0 || ! isValueTag || text.substring (close + 1, end).containsChar ('<'))
        {
            result += text.substring (from, open + 1);
            from = open + 1;
            continue;
        }

        // Spelled differently each time, so that a reference and what it names differ in it.
        const auto odd = (values++ % 2) != 0;
        result += text.substring (from, close + 1) + (odd ? " " : "\n\t  ") + text.substring (close + 1, end).trim()
                  + (leadingOnly ? "" : (odd ? "\t" : " \r\n "));
        from = end;
    }

    return result + text.substring (from);
}

/** A fixture file as it is, or spaced (the copy `withSpaceTheSchemaCollapses` writes, in a
    temporary file of its own), after a check that the file exists and is itself valid RIN 1.1
    where the schema kit is at hand. */
class FixtureInSpelling
{
public:
    FixtureInSpelling (juce::UnitTest& test, const juce::File& fixture, bool spaced, const juce::String& label)
        : file (spaced ? spacedCopy.getFile() : fixture)
    {
        test.expect (fixture.existsAsFile(), "missing: " + fixture.getFullPathName());

        if (spaced)
            test.expect (file.replaceWithText (withSpaceTheSchemaCollapses (fixture.loadFileAsString())));

        // Against the schema of the version the fixture is written in.
        const auto version = RinVersionDetector::getRinXmlVersion (file) == "1.0" ? "10" : "11";

        if (const auto check = checkAgainstRinSchema (file, version); check.available)
        {
            schemaChecked = true;
            test.expect (check.valid, label + " itself is not valid: " + check.output);
        }
    }

    const juce::File& getFile() const noexcept { return file; }

    /** Whether the schema check ran (false without the kit or xmllint). */
    bool schemaChecked = false;

private:
    const juce::TemporaryFile spacedCopy { ".rin" };
    const juce::File file;
};

inline juce::File findProgramOnPath (const juce::String& name)
{
    for (const auto& folder :
         juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), ":", {}))
    {
        const auto candidate = juce::File::createFileWithoutCheckingPath (folder).getChildFile (name);

        if (folder.startsWithChar ('/') && candidate.existsAsFile())
            return candidate;
    }

    return {};
}
} // namespace brvn::rinXmlTest
