// Writes the fuzz targets' seed corpora (tests/fuzz/corpus/<target>/) from the project's test
// fixtures. Run by scripts/fuzz --make-seeds; the output is committed, so the seeds change only
// when someone chooses to regenerate them.
#include "FuzzSupport.h"
#include <brvn_rin/testing/brvn_RinTestDocuments.h>

namespace
{
// The target is the folder name under the corpus, the same as the target's source file without
// "Fuzz_": Fuzz_rin11.cpp takes its seeds from rin11.
void write (const juce::File& folder, const char* target, const char* name, const juce::String& text)
{
    const auto file = folder.getChildFile (target).getChildFile (name);
    // Makes missing parent folders as well and does nothing when the folder exists, so a corpus
    // can be written from scratch or over an old one.
    file.getParentDirectory().createDirectory();
    // Plain UTF-8 without a byte-order mark. The null line ending leaves line ends as they are, so
    // the session seed keeps its CR LF and the RIN 1.0 seed its LF.
    file.replaceWithText (text, false, false, nullptr);
}

/** A RIN 1.0 file as older versions of the program wrote them (the RIN 1.0 reader's fixture). */
juce::String rin1p0File()
{
    // The parties are tied together by reference: P-00001 is the main artist, P-00002 the label,
    // P-00003 and P-00004 the contributors, so a changed reference must be changed in both places.
    // The two contributors stand in the reverse of their order numbers (Index:2 before Index:1).
    // The publisher's name has a comma of its own before the one that precedes 25.5, and the
    // second Equipment is empty. Comments come in both forms, as JSON and as a list of name:value
    // pairs.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<rin:RecordingInformationNotification xmlns:rin=\"http://ddex.net/xml/f-rin/10\"\n"
           "    SchemaVersionId=\"rin/10\" LanguageAndScriptCode=\"en\">\n"
           "<Comment>{\"disc_number\": 2, \"recording_mood\": \"Calm\", \"original_artist\": \"Orig\", \"release_date\": \"2021\"}</Comment>"
           "<PartyList>"
           "<Party><PartyId><ProprietaryId Namespace=\""
           + brvn::programPartyId
           + "\">MainArtist</ProprietaryId></PartyId>"
             "<PartyReference>P-00001</PartyReference><PartyName><FullName>The Band</FullName></PartyName></Party>"
             "<Party><PartyReference>P-00002</PartyReference><PartyName><FullName>The Label</FullName></PartyName></Party>"
             "<Party><PartyId><ISNI>0000000121032683</ISNI><ProprietaryId Namespace=\""
           + brvn::programPartyId
           + "\">"
             "LegalName:Ana Maria,Index:2,Studio:\"Studio A (Tracking);Studio B (Mixing)\"</ProprietaryId></PartyId>"
             "<PartyReference>P-00003</PartyReference><PartyName><FullName>Ana</FullName></PartyName>"
             "<Publisher><CompanyName>Acme, Inc.,25.5</CompanyName></Publisher>"
             "<AuthorsSociety><CompanyName>ASCAP</CompanyName></AuthorsSociety><PhoneNumber>555</PhoneNumber>"
             "<PostalAddress><PostalAddressLine>1 Road</PostalAddressLine><CityName>Paris</CityName><TerritoryCode>FR</TerritoryCode></PostalAddress></Party>"
             "<Party><PartyId><ProprietaryId Namespace=\""
           + brvn::programPartyId
           + "\">Index:1</ProprietaryId></PartyId>"
             "<PartyReference>P-00004</PartyReference><PartyName><FullName>Bo</FullName></PartyName></Party>"
             "</PartyList>"
             "<MusicalWorkList><MusicalWork><MusicalWorkId><ISWC>T-034524680-1</ISWC></MusicalWorkId><Lyrics>La la</Lyrics></MusicalWork></MusicalWorkList>"
             "<ResourceList><SoundRecording><MainArtist>P-00001</MainArtist><Title><TitleText>Old Song</TitleText></Title>"
             "<Duration>PT90M</Duration><ParentalWarningType>explicit</ParentalWarningType><ContainsSamples>true</ContainsSamples>"
             "<Comment>Release:Dawn,upc:0123,GRid:A1-2425G-ABC1234002-M</Comment>"
             "<ContributorReference><SoundRecordingContributorReference>P-00003</SoundRecordingContributorReference>"
             "<Role>Producer</Role><InstrumentType>ElectricGuitar</InstrumentType></ContributorReference>"
             "<ContributorReference><SoundRecordingContributorReference>P-00004</SoundRecordingContributorReference>"
             "<Role>Featuring</Role><InstrumentType>Tar(String)</InstrumentType></ContributorReference>"
             "</SoundRecording></ResourceList>"
             "<ProjectList><Project><Label>P-00002</Label></Project></ProjectList>"
             "<SessionList><Session><SessionType>Mixing</SessionType><StartDateTime>2021-02-03T10:00:00</StartDateTime>"
             "<VenueName>Studio B</VenueName><TerritoryCode>DE</TerritoryCode><Comment>{\"isni\": \"1\", \"index\": \"3\"}</Comment></Session></SessionList>"
             "<EquipmentList><Equipment><EquipmentName>Desk</EquipmentName></Equipment><Equipment/></EquipmentList>"
             "<FileList><File><FileType>WavFile</FileType><SamplingRate>44.1</SamplingRate><BitDepth>24</BitDepth></File></FileList>"
             "</rin:RecordingInformationNotification>\n";
}
} // namespace

// Builds two documents once and writes them in each format a reader takes, then adds seeds written
// out by hand for the formats that have no such document. A wrong number of arguments ends with 2
// before anything is written.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: fuzz_make_seeds <corpus folder>\n";
        return 2;
    }

    brvn::fuzz::initialise();
    // A relative folder is taken from the current directory; an absolute path is used as it
    // stands.
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const auto full = brvn::rinXmlTest::makeFullDocument();
    const auto small = brvn::rinXmlTest::makeLargeDocument (3);

    write (folder, "rin11", "full.rin", brvn::RinXmlEncoder::createDocumentText (full, "full.rin"));
    write (folder, "rin11", "small.rin", brvn::RinXmlEncoder::createDocumentText (small, "small.rin"));
    // A document made from no tree gives the smallest file the encoder writes, a short starting
    // point for mutations.
    write (folder, "rin11", "empty.rin", brvn::RinXmlEncoder::createDocumentText (brvn::Rin (nullptr), "empty.rin"));
    write (folder, "rin10", "older.rin", rin1p0File());

    // The two entries are written with opposite flags, so the array seed holds both forms of the
    // JSON.
    juce::Array<juce::var> entries { brvn::RIN::toJSON (full, false, false, "7"),
                                     brvn::RIN::toJSON (small, true, true, "7") };
    // The rin_json target reads an array entry by entry and anything else as one entry, so it gets
    // one seed for each path. The last argument puts the JSON on one line.
    write (folder, "rin_json", "recordings.json", juce::JSON::toString (juce::var (entries), true));
    write (folder, "rin_json", "entry.json", juce::JSON::toString (brvn::RIN::toJSON (full, true, true, "7"), true));

    // This target expects one project object and not a list, so each document becomes a file of
    // its own.
    write (
        folder, "cloud_project_json", "full.json", juce::JSON::toString (brvn::CloudProjectJSON::fromRIN (full), true));
    write (folder,
           "cloud_project_json",
           "small.json",
           juce::JSON::toString (brvn::CloudProjectJSON::fromRIN (small), true));

    // An array holding one profile. Some values are uneven on purpose of coverage: a number among
    // the alias texts, ssn_last_four as a number, a role without a category and a publisher with
    // only a name. Mutations thus start from input that already takes the reader's less usual
    // paths.
    write (
        folder,
        "cloud_profile",
        "profile.json",
        R"([{"class": "Professional", "is_claimed": 1, "legal_name": "Ann Legal", "country": "Norway", "email": "a@b.c",)"
        R"( "isni": "0000", "ipn": "11", "ipi_cae": "22", "aliases": ["Ann", "Bo", 3],)"
        R"( "roles": [{"category": "Production", "detail": "Producer"}, {"detail": "Vocals"}],)"
        R"( "address1": "A1", "address2": "A2", "city": "C", "state": "S", "post_code": "PC", "ssn_last_four": 1234,)"
        R"( "associated_studio_name": "Studio A", "associated_studio_country": "Norway",)"
        R"( "publishers": [{"name": "Pub", "ipi": "9", "pro": "TONO"}, {"name": "Pub 2"}] }])");

    // Has the window position, Id, ShouldPersist and RinDirectory that the session_file target
    // looks up, but no Token, so that look-up starts out on a missing element.
    write (
        folder,
        "session_file",
        "sessioncfg",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<QuillonConfig>\r\n  <Session LastWindowPosition=\"fs 10 20 800 600\">\r\n"
        "    <Id>1001</Id>\r\n    <ShouldPersist>true</ShouldPersist>\r\n  </Session>\r\n"
        "  <Preferences>\r\n    <RinDirectory>/home/ann/Credits</RinDirectory>\r\n  </Preferences>\r\n</QuillonConfig>\r\n");

    juce::XmlElement profiles ("LOCAL_PROFILE_LIST");

    // One profile for each participant of the full document, named after them. The list element
    // takes ownership of the children added to it and deletes them, so release gives up the
    // pointer; keeping it in the unique_ptr would delete the child twice.
    for (const auto& participant : full.participantList.getObjects())
        profiles.addChildElement (brvn::LocalProfile (participant.name.get(), participant).tree.createXml().release());

    write (folder, "local_profiles", "LocalProfiles.brv", profiles.toString());
    return 0;
}
