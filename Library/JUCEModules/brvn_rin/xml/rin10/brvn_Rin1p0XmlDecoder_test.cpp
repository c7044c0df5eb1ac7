/*
 * Feeds small RIN 1.0 documents, put together as text, to RinXmlDecoder and compares what comes
 * back with expected text. The builders contributor, session and makeFile produce the input,
 * decodeText reads it, and findNamed and rolesOf pick one participant out of the result and
 * flatten its roles for comparison. Several sections then write the result with RinXmlEncoder and
 * read that text again, so a role or studio link must hold through a save as RIN 1.1 as well as
 * the first reading. The role repair over the whole 1.0 catalogue and the two text helpers are
 * called directly, without a document. The sections build their own input and share no results.
 */
#include <brvn_rin/testing/brvn_RinTestDocuments.h>

namespace brvn::tests
{
// Expected roles and orders are written as flat text such as "Drums|Snare Drum", so a failed
// comparison prints the whole list rather than one differing field. The expectations depend on the
// fixed parties and values in makeFile; a change there has to be carried through the sections that
// read them.
class Rin1p0XmlDecoderTests final : public juce::UnitTest
{
public:
    // The second argument is the test category, by which a runner can pick this group out with
    // runTestsInCategory.
    Rin1p0XmlDecoderTests() : juce::UnitTest ("RIN 1.0 reader", "brvn_rin") {}

    // Both Role and InstrumentType are written even when one is an empty string, so a call with ""
    // also shows that an empty element adds no role. The party is a reference such as "P-00004",
    // which has to match a PartyReference in makeFile unless the dangling reference is the point
    // of the test. The leading juce::String makes the + chain join text, which plain char pointers
    // cannot do.
    static juce::String contributor (const char* party, const char* role, const char* instrument)
    {
        return juce::String ("<ContributorReference><SoundRecordingContributorReference>") + party
               + "</SoundRecordingContributorReference><Role>" + role + "</Role><InstrumentType>" + instrument
               + "</InstrumentType></ContributorReference>";
    }

    /** A RIN 1.0 file as older versions of the program wrote them. */
    static juce::String makeFile (const juce::String& contributors,
                                  const juce::String& extraParties = {},
                                  const juce::String& sessions = {})
    {
        // The contributors go inside the SoundRecording, the extra parties at the end of the
        // PartyList and the sessions into the SessionList. Ana (P-00003, Index:2) stands before Bo
        // (P-00004, Index:1) on purpose for the tests: a result in document order would differ
        // from one sorted by index. P-00001 and P-00002 are named by MainArtist and Label, and
        // come back as the recording's artist and label. Ana's third AuthorsSociety is cut off
        // from the first two by a PhoneNumber, which the rights organization check relies on.
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<rin:RecordingInformationNotification xmlns:rin=\"http://ddex.net/xml/f-rin/10\"\n"
               "    SchemaVersionId=\"rin/10\" LanguageAndScriptCode=\"en\">\n"
               "<Comment>{\"disc_number\": 2, \"recording_mood\": \"Calm\", \"original_artist\": \"Orig\", \"public_notes\": \"Pub\","
               " \"private_notes\": \"Priv\", \"release_version\": \"Deluxe\", \"release_date\": \"2021\", \"release_artist\": \"VA\"}</Comment>"
               "<PartyList>"
               "<Party><PartyId><ProprietaryId Namespace=\""
               + programPartyId
               + "\">MainArtist</ProprietaryId></PartyId>"
                 "<PartyReference>P-00001</PartyReference><PartyName><FullName>The Band</FullName></PartyName></Party>"
                 "<Party><PartyReference>P-00002</PartyReference><PartyName><FullName>The Label</FullName></PartyName></Party>"
                 "<Party><PartyId><ISNI>0000000121032683</ISNI><ProprietaryId Namespace=\""
               + programPartyId
               + "\">"
                 "LegalName:Ana Maria,Index:2,Studio:\"Studio A (Tracking);Studio B (Mixing)\"</ProprietaryId>"
                 "<ProprietaryId Namespace=\"MirolaCloudProfile\">pro</ProprietaryId></PartyId>"
                 "<PartyReference>P-00003</PartyReference><PartyName><FullName>Ana</FullName></PartyName>"
                 "<Publisher><CompanyName>Acme, Inc.,25.5</CompanyName></Publisher><Publisher><CompanyName>Beta Music, 50</CompanyName></Publisher>"
                 "<AuthorsSociety><CompanyName>ASCAP</CompanyName></AuthorsSociety><AuthorsSociety><CompanyName>BMI</CompanyName></AuthorsSociety>"
                 "<PhoneNumber>555</PhoneNumber><AuthorsSociety><CompanyName>PRS</CompanyName></AuthorsSociety>"
                 "<PostalAddress><PostalAddressLine>1 Road</PostalAddressLine><PostalAddressLine>Flat 2</PostalAddressLine>"
                 "<CityName>Paris</CityName><TerritoryCode>FR</TerritoryCode></PostalAddress></Party>"
                 "<Party><PartyId><ProprietaryId Namespace=\""
               + programPartyId
               + "\">Index:1</ProprietaryId></PartyId>"
                 "<PartyReference>P-00004</PartyReference><PartyName><FullName>Bo</FullName></PartyName></Party>"
               + extraParties
               + "</PartyList>"
                 "<MusicalWorkList><MusicalWork><MusicalWorkId><ISWC>T-034524680-1</ISWC></MusicalWorkId><Lyrics>La la</Lyrics></MusicalWork></MusicalWorkList>"
                 "<ResourceList><SoundRecording><MainArtist>P-00001</MainArtist><Title><TitleText>Old Song</TitleText></Title>"
                 "<Duration>PT90M</Duration><ParentalWarningType>explicit</ParentalWarningType><ContainsSamples>true</ContainsSamples>"
                 "<Comment>Release:Dawn,upc:0123,GRid:A1-2425G-ABC1234002-M</Comment>"
               + contributors
               + "</SoundRecording></ResourceList>"
                 "<ProjectList><Project><Label>P-00002</Label></Project></ProjectList>"
                 "<SessionList>"
               + sessions
               + "</SessionList>"
                 "<EquipmentList><Equipment><EquipmentName>Desk</EquipmentName></Equipment><Equipment/></EquipmentList>"
                 "<FileList><File><FileType>WavFile</FileType><SamplingRate>44.1</SamplingRate><BitDepth>24</BitDepth></File>"
                 "<File><FileType>DsdFile</FileType><SamplingRate>2.8224</SamplingRate></File></FileList>"
                 "</rin:RecordingInformationNotification>\n";
    }

    // The start time is the same for each session, so tests tell sessions apart by type, venue,
    // ISNI and index. ISNI and index travel as JSON strings inside the Comment element; an empty
    // isni is still written, as "isni": "".
    static juce::String session (const char* type, const char* venue, const char* isni, const char* index)
    {
        return juce::String ("<Session><SessionType>") + type
               + "</SessionType><StartDateTime>2021-02-03T10:00:00</StartDateTime><VenueName>" + venue
               + "</VenueName><TerritoryCode>DE</TerritoryCode><Comment>{\"isni\": \"" + isni + "\", \"index\": \""
               + index + "\"}</Comment></Session>";
    }

    // Gives "category|detail" per role in list order, so a comparison also checks the order of the
    // roles. A role with a category but no detail shows as "Drums|", an empty one as "|".
    static juce::StringArray rolesOf (const Participant& participant)
    {
        juce::StringArray roles;

        for (const auto& role : participant.roleList.getObjects())
            roles.add (role.category.get() + "|" + role.detail.get());

        return roles;
    }

    // Returns the first participant of that exact name, or nullptr. With two participants of one
    // name the list order decides: for "Studio B" at indexes 6 and 7 it is the one at 6. The
    // result is valid while the array passed in lives unchanged.
    static const Participant* findNamed (const juce::Array<Participant>& participants, const juce::String& name)
    {
        for (auto& p : participants)
            if (p.name.get() == name)
                return &p;

        return nullptr;
    }

    // The records point into the array: a temporary one (getObjects() itself) would be gone
    // before the result is read.
    static const Participant* findNamed (juce::Array<Participant>&&, const juce::String&) = delete;

    // A failed expect is recorded and the code runs on, so pointers from findNamed that may be
    // null get their own check before use. The return after such a check leaves runTest itself,
    // which means that the sections after it do not run either.
    void runTest() override
    {
        beginTest ("RIN 1.0 roles move to the RIN 1.1 catalogue and survive a save as 1.1 and a second reading");
        {
            // The six tokens go into InstrumentType and belong to Bo, P-00004. The file gives no
            // category, so the expected "Guitar / Fretted" or "Wind Instrument" has to come from
            // the catalogue.
            const auto file =
                makeFile (contributor ("P-00004", "", "FretlessBassGuitar") + contributor ("P-00004", "", "Tar(String)")
                          + contributor ("P-00004", "", "ElectricPiano") + contributor ("P-00004", "", "SnareDrum")
                          + contributor ("P-00004", "", "Recorder") + contributor ("P-00004", "", "PipeOrgan"));
            auto first = RinXmlDecoder::decodeText (file);
            // The whole flag word is compared, so besides the renamed bit this also demands that
            // no role was removed and that the file was recognised as the program's own.
            expect (first.decoded);
            // "Tar" was the legacy name of the stringed tar.
            expectEquals (first.warningFlags, (int) RinDecodeResult::rolesRenamed);

            const auto participants = first.rin.participantList.getObjects();
            const auto* bo = findNamed (participants, "Bo");
            expect (bo != nullptr);

            if (bo == nullptr)
                return;

            // Kept for the comparison after the second reading, which has to give the same roles
            // in the same order.
            const auto roles = rolesOf (*bo);
            expectEquals (roles.joinIntoString ("; "),
                          juce::String ("Guitar / Fretted|Fretless Bass Guitar; Stringed Instrument|Tar (String); "
                                        "Keyboard / Piano|Electric Piano; Drums|Snare Drum; Wind Instrument|Recorder; "
                                        "Keyboard / Piano|Pipe Organ"));

            // Looks the role up the opposite way, from the shown text and category back to a RIN
            // name. An empty rinFacingValue means the catalogue has no such row, and the role
            // could not be written under a catalogue name.
            for (const auto& role : bo->roleList.getObjects())
                expect (rin1p1::roles::getRoleWithUserFacingValue (role.detail.get(), role.category.get())
                            .rinFacingValue.isNotEmpty(),
                        role.detail.get());

            // The text written here is RIN 1.1, so this reading meets names that have already been
            // moved. The flags must therefore be 0, although the first reading reported a rename.
            auto second = RinXmlDecoder::decodeText (RinXmlEncoder::createDocumentText (first.rin, "again.rin"));
            expect (second.decoded);
            expectEquals (second.warningFlags, 0);
            const auto secondParticipants = second.rin.participantList.getObjects();
            const auto* boAgain = findNamed (secondParticipants, "Bo");
            expect (boAgain != nullptr && rolesOf (*boAgain) == roles);
        }

        beginTest ("every RIN 1.0 row that was not withdrawn finds a RIN 1.1 row the writer can write");
        {
            int resolved = 0, withdrawn = 0;
            juce::StringArray lost;

            // Calls repairRole with the row's own token and the row itself, then checks that the
            // pair it returns can be found in the 1.1 catalogue. A row lands in exactly one of
            // three groups: withdrawn, resolved or lost.
            for (const auto& row : rin1p0::roles::getAllRoles())
            {
                // Both are out parameters of repairRole and start at false for each row, so
                // nothing carries over from the row before. This section judges by the returned
                // role, not by these bits.
                bool renamed = false, removed = false;
                const auto found = rin1p0::XmlDecoder::repairRole (row.rinFacingValue, row, renamed, removed);

                // Tested first, because a withdrawn role is allowed to find no 1.1 row and must
                // not be listed as lost.
                if (rin1p1::roleConverter::hasBeenRemoved (row.userFacingValue))
                    ++withdrawn;
                else if (rin1p1::roles::getRoleWithUserFacingValue (found.userFacingValue, found.category)
                             .rinFacingValue.isNotEmpty())
                    ++resolved;
                else
                    lost.add (row.rinFacingValue + " (" + row.category + ")");
            }

            // Comparing the joined names with an empty text, rather than counting them, makes a
            // failure print the tokens and categories that found no row.
            expectEquals (lost.joinIntoString (", "), juce::String());
            expectEquals (resolved + withdrawn, rin1p0::roles::getAllRoles().size());
            logMessage (juce::String (resolved) + " rows resolved, " + juce::String (withdrawn) + " withdrawn");
        }

        beginTest (
            "legacy names set the renamed bit, withdrawn roles are emptied with the removed bit, Featuring marks the artist");
        {
            struct Case
            {
                const char* token;
                const char* expectedRole;
                int flags;
            };
            // The middle two cases differ in what is left: the withdrawn SampledDrumMachine keeps
            // its category and loses its detail ("Drums|"), while a token without a row loses both
            // ("|"). Either way the role entry itself stays in the list. Guitar is the control
            // case, with no change and no flag.
            const Case cases[] = {
                { "Pandeiro", "Percussion|Pandeiro", RinDecodeResult::rolesRenamed },
                { "SampledDrumMachine", "Drums|", RinDecodeResult::rolesRemoved },
                { "NoSuchRoleAnywhere", "|", RinDecodeResult::rolesRemoved },
                { "Guitar", "Guitar / Fretted|Guitar", 0 },
            };

            for (const auto& c : cases)
            {
                auto result = RinXmlDecoder::decodeText (makeFile (contributor ("P-00004", "", c.token)));
                // The unknownOrigin bit is masked out, so the case compares just the bits about
                // roles. The token is passed as the message to show which case failed.
                expectEquals (result.warningFlags & ~(int) RinDecodeResult::unknownOrigin, c.flags, c.token);
                const auto participants = result.rin.participantList.getObjects();
                expectEquals (rolesOf (*findNamed (participants, "Bo")).joinIntoString ("; "),
                              juce::String (c.expectedRole),
                              c.token);
            }

            // RIN 1.1 has no Featuring role: it becomes the featured flag.
            auto featuring = RinXmlDecoder::decodeText (makeFile (contributor ("P-00004", "Featuring", "")));
            const auto featuringParticipants = featuring.rin.participantList.getObjects();
            const auto* bo = findNamed (featuringParticipants, "Bo");
            // The credit survives as a flag on Bo, yet the removed bit is still expected, since
            // the role itself has no 1.1 row.
            expectEquals (bo->is_featured.get(), juce::String ("Yes"));
            expectEquals (featuring.warningFlags, (int) RinDecodeResult::rolesRemoved);
        }

        beginTest ("the recording, album, equipment and files come from their RIN 1.0 places");
        {
            auto result = RinXmlDecoder::decodeText (makeFile ({}));
            expect (result.decoded);
            expectEquals (result.warningFlags, 0); // the main artist's party carries our namespace
            const auto& r = result.rin.recording;
            const auto& album = r.albumRef.album;

            // The album values come from two comments of different form: the JSON one at the top
            // gives disc number, version, artist and release date (which fills both the recording
            // and the album), and the key:value one in the SoundRecording gives title, UPC and
            // GRid. "0123" keeps its zero because it stays text. The first File fills the source
            // fields and the second the mix fields; that one has no BitDepth, hence the empty
            // mix_bitdepth. The lowercase "explicit" is expected to read as "No".
            const std::pair<juce::String, const char*> expected[] = {
                { r.artist_name, "The Band" },
                { r.record_label, "The Label" },
                { r.title, "Old Song" },
                { r.duration, "00:90:00" },
                { r.is_explicit, "No" },
                { r.contains_samples, "Yes" },
                { r.iswc, "T-034524680-1" },
                { r.lyrics, "La la" },
                { r.moods, "Calm" },
                { r.albumRef.disc_number, "2" },
                { r.release_date, "2021" },
                { album.release_date, "2021" },
                { album.album_title, "Dawn" },
                { album.upc_ean, "0123" },
                { album.grid, "A1-2425G-ABC1234002-M" },
                { album.artist_name, "VA" },
                { album.version, "Deluxe" },
                { r.source_format, "PCM(WAV)" },
                { r.source_samplerate, "44.1k" },
                { r.source_bitdepth, "24-bit" },
                { r.mix_format, "DSD" },
                { r.mix_samplerate, "2.8224" },
                { r.mix_bitdepth, "" },
            };

            for (const auto& e : expected)
                expectEquals (e.first, juce::String (e.second));

            const auto equipment = result.rin.equipmentList.getObjects();
            // The second Equipment element is empty and still counts as an entry, with an empty
            // name.
            expectEquals (equipment.size(), 2);
            expect (equipment.getReference (0).name.get() == "Desk" && equipment.getReference (1).name.get().isEmpty());

            // Pairs of input and expected text. Missing parts become 00, a fraction of a second is
            // dropped (30.5 gives 30), and an empty duration stays empty instead of turning into
            // 00:00:00.
            const char* durations[][2] = { { "PT1H2M3S", "01:02:03" },  { "PT3M20S", "00:03:20" },
                                           { "PT45S", "00:00:45" },     { "PT10H", "10:00:00" },
                                           { "PT1M30.5S", "00:01:30" }, { "", "" } };

            for (auto& d : durations)
                expectEquals (rin1p0::helpers::convertDuration (d[0]), juce::String (d[1]), d[0]);

            // One text with the edge cases together: A appears twice and the later 3 wins, the
            // space before B becomes part of its key, the quotes protect the colon in "x:y", D has
            // two colons and E none, so both are skipped, and the empty item between the commas
            // adds nothing.
            const auto pairs = rin1p0::helpers::parseKeyValuePairs ("A:1, B:2,C:\"x:y\",D:p:q,A:3,,E");
            expectEquals (pairs.getValue ("a", {}), juce::String ("3"));
            expectEquals (pairs.getValue ("B", {}), juce::String()); // the key is " B"
            expectEquals (pairs.getValue (" b", {}), juce::String ("2"));
            expectEquals (pairs.getValue ("C", {}), juce::String ("x:y"));
            expect (! pairs.containsKey ("D") && ! pairs.containsKey ("E"));
        }

        beginTest (
            "parties: private fields, studio tokens on their contributor roles, publishers, societies; sessions merge into studios");
        {
            // Five sessions that become three studios. Studio A at 5 and 9 has no ISNI and merges
            // by name, keeping 5. Studio B at 6 and 8 shares ISNI 1111 and merges to 6, while the
            // one at 7 has ISNI 2222 and stays apart. The sessions are out of index order, so the
            // later Tracking session has to find the studio made two sessions earlier.
            const auto sessions = session ("Tracking", "Studio A", "", "5") + session ("Mixing", "Studio A", "", "9")
                                  + session ("Mixing", "Studio B", "1111", "6")
                                  + session ("Mastering", "Studio B", "2222", "7")
                                  + session ("Tracking", "Studio B", "1111", "8");
            // Ana's three roles meet the two studio tokens in her party entry, and Bo's role
            // stands between them to show that roles are gathered per party. P-00009 is in no
            // party list.
            const auto contributors =
                contributor ("P-00003", "StudioProducer", "") + contributor ("P-00004", "", "Guitar")
                + contributor ("P-00003", "MixingEngineer", "") + contributor ("P-00003", "Composer", "")
                + contributor ("P-00009", "Arranger", "");
            // A party with the same name as Ana's first publisher, so the publisher reference can
            // take its order index, 3. The comma in "Acme, Inc." also tests that the name is not
            // cut there when the split is taken off "Acme, Inc.,25.5".
            const auto publisher = juce::String ("<Party><PartyId><ProprietaryId Namespace=\"") + programPartyId
                                   + "\">Index:3</ProprietaryId></PartyId><PartyReference>P-00005</PartyReference>"
                                     "<PartyName><FullName>Acme, Inc.</FullName></PartyName></Party>";
            auto result = RinXmlDecoder::decodeText (
                makeFile (contributors + contributor ("P-00005", "MusicPublisher", ""), publisher, sessions));
            const auto participants = result.rin.participantList.getObjects();

            juce::StringArray order;
            for (const auto& p : participants)
                order.add (p.name.get() + "@" + p.order_index.get());
            // Entries read name@index. The leading "@" is the contributor with the unknown
            // reference, who has neither name nor index and sorts first. The Band and The Label
            // are not in this list.
            expectEquals (order.joinIntoString (","),
                          juce::String ("@,Bo@1,Ana@2,Acme, Inc.@3,Studio A@5,Studio B@6,Studio B@7"));

            const auto* ana = findNamed (participants, "Ana");
            expectEquals (ana->legal_name.get(), juce::String ("Ana Maria"));
            expectEquals (ana->cloud_profile_type.get(), juce::String ("pro"));
            expect (ana->linked_to_cloud_profile.get());
            // The two neighbouring societies are joined with a comma; PRS, which follows the phone
            // number, is not part of the expected text.
            expectEquals (ana->rights_organization.get(), juce::String ("ASCAP,BMI"));
            expectEquals (ana->address2.get(), juce::String ("Flat 2"));
            expectEquals (ana->country.get(), juce::String ("France"));
            // Shown as category|detail|studio|session type|studio index. The first studio token
            // goes to the producer role and the second to the mixing role, which leaves the
            // composer role without a studio. The 5 and 6 are the indexes of the merged studios,
            // not those of the roles.
            expectEquals (
                rinXmlTest::describeRoles (*ana, true),
                juce::String ("Production|Producer|Studio A|Tracking|5; Engineer|Mixing Engineer|Studio B|Mixing|6; "
                              "Contributor|Composer|||"));

            const auto publishers = ana->publisherRefList.getObjects();
            expectEquals (publishers.size(), 2);
            expectEquals (publishers.getReference (0).name.get() + "|" + publishers.getReference (0).split.get() + "|"
                              + publishers.getReference (0).order_index.get(),
                          juce::String ("Acme, Inc.|25.5|3"));
            // "Beta Music, 50" gives the name without its number, and the split is expected to be
            // empty.
            expectEquals (publishers.getReference (1).name.get() + "|" + publishers.getReference (1).split.get(),
                          juce::String ("Beta Music|"));

            // Studio B sessions: ISNI 1111 twice merge, 2222 is another studio of that name.
            const auto* studioB = findNamed (participants, "Studio B");
            // This is the studio at index 6, built from the sessions at 6 and 8, so its roles
            // follow session order: Mixing, then Tracking.
            expectEquals (rolesOf (*studioB).joinIntoString ("; "), juce::String ("Studio|Mixing; Studio|Tracking"));
            expectEquals (studioB->participation_date.get(), juce::String ("2021-02-03"));
            expectEquals (rolesOf (*findNamed (participants, "Studio A")).joinIntoString ("; "),
                          juce::String ("Studio|Tracking; Studio|Mixing"));

            // A contributor naming an unknown party still yields a participant with that role.
            expectEquals (rolesOf (participants.getReference (0)).joinIntoString ("; "),
                          juce::String ("Contributor|Arranger"));

            // Saved as 1.1 and read again, the studio links still hold.
            // (the songwriting role comes first in a RIN 1.1 file).
            auto again = RinXmlDecoder::decodeText (RinXmlEncoder::createDocumentText (result.rin, "a.rin"));
            const auto participantsAgain = again.rin.participantList.getObjects();
            auto rolesAgain = juce::StringArray::fromTokens (
                rinXmlTest::describeRoles (*findNamed (participantsAgain, "Ana"), true), ";", {});
            auto rolesBefore = juce::StringArray::fromTokens (rinXmlTest::describeRoles (*ana, true), ";", {});
            // Splitting at ";" leaves a space in front of each role but the first. It has to go
            // before the sort, because it would otherwise change both the order and the
            // comparison.
            rolesAgain.trim();
            rolesBefore.trim();
            // Both lists are sorted, so the check asks for the same roles and studio links in
            // whatever order the file gives them.
            rolesAgain.sort (false);
            rolesBefore.sort (false);
            expect (rolesAgain == rolesBefore, rolesAgain.joinIntoString ("; "));
        }

        beginTest (
            "every session stays a studio: session types no studio row knows keep their text, nothing is reported lost");
        {
            struct Case
            {
                const char* type;
                const char* expectedRole;
            };
            const Case cases[] = {
                { "Mixing", "Studio|Mixing" },
                { " Mixing ", "Studio|Mixing" }, // padded token, still the catalogue row
                { "Demo", "Studio|Demo" }, // a RIN 1.1 studio row the 1.0 table lacks
                { "FieldRecordingNight", "Studio|FieldRecordingNight" }, // another program's own value, as written
                { " Nightshift ", "Studio|Nightshift" },
                { "Guitar", "Studio|Guitar" }, // a row of another category is no session type
                { "UserDefined", "Studio|" }, // the catch-all names no type
                { "", "Studio|" },
            };

            // Each type gets a document with a single session at "Room". The participant must
            // count as a studio even where the role detail is empty, and the flags must stay 0, so
            // an unfamiliar session type is not reported as a removed role.
            for (const auto& c : cases)
            {
                auto result = RinXmlDecoder::decodeText (makeFile ({}, {}, session (c.type, "Room", "", "5")));
                const auto participants = result.rin.participantList.getObjects();
                const auto* room = findNamed (participants, "Room");
                expect (room != nullptr && room->isStudio(), c.type);

                if (room != nullptr)
                    expectEquals (rolesOf (*room).joinIntoString ("; "), juce::String (c.expectedRole), c.type);

                expectEquals (result.warningFlags, 0, c.type);
            }

            // A credit recorded at a studio of such a type keeps its link through a save as 1.1
            // and a second reading; the studio is still a studio with its own text.
            const auto cy =
                juce::String ("<Party><PartyId><ProprietaryId Namespace=\"") + programPartyId
                + "\">Index:3,Studio:\"Night Room (FieldRecordingNight)\"</ProprietaryId></PartyId>"
                  "<PartyReference>P-00006</PartyReference><PartyName><FullName>Cy</FullName></PartyName></Party>";
            // The session type is written with a trailing space and Cy's studio token without one,
            // so the link holds only if the type is trimmed before the two are matched. The second
            // session at the same venue merges into the studio and adds a role, leaving its index
            // at 7.
            const auto file = makeFile (contributor ("P-00006", "StudioProducer", ""),
                                        cy,
                                        session ("FieldRecordingNight ", "Night Room", "", "7")
                                            + session ("Tracking", "Night Room", "", "8"));
            auto first = RinXmlDecoder::decodeText (file);
            expectEquals (first.warningFlags, 0);
            auto second = RinXmlDecoder::decodeText (RinXmlEncoder::createDocumentText (first.rin, "night.rin"));
            expect (second.decoded);
            expectEquals (second.warningFlags, 0);

            // The same expectations apply to the reading of the 1.0 file and to the reading of its
            // 1.1 copy. Pointers are used so that the two results are not copied into the list.
            for (const auto* rin : { &first.rin, &second.rin })
            {
                const auto participants = rin->participantList.getObjects();
                const auto* room = findNamed (participants, "Night Room");
                const auto* credit = findNamed (participants, "Cy");
                expect (room != nullptr && credit != nullptr);

                if (room == nullptr || credit == nullptr)
                    return;

                expect (room->isStudio());
                expectEquals (room->order_index.get(), juce::String ("7"));
                expectEquals (rolesOf (*room).joinIntoString ("; "),
                              juce::String ("Studio|FieldRecordingNight; Studio|Tracking"));
                expectEquals (rinXmlTest::describeRoles (*credit, true),
                              juce::String ("Production|Producer|Night Room|FieldRecordingNight|7"));
            }
        }

        beginTest ("another program's RIN 1.0 album session reads as its RIN 1.1 twin: every person with the "
                   "details, roles and studio sessions the file gives");
        {
            constexpr int people = 120;
            // The same helper makes both documents for the same number of people, so the RIN 1.1
            // reading serves as the expected result and no list of values has to be kept here.
            const auto old =
                RinXmlDecoder::decodeText (rinXmlTest::makeOtherProducersAlbumSession (people, false, true));
            const auto current = RinXmlDecoder::decodeText (rinXmlTest::makeOtherProducersAlbumSession (people));
            expect (old.decoded && current.decoded);
            // The flags are compared with each other and not with 0, so a bit that both readings
            // set, such as unknownOrigin for a foreign file, is accepted.
            expectEquals (old.warningFlags, current.warningFlags, "another program's file, nothing renamed or lost");

            const auto oldParticipants = old.rin.participantList.getObjects();
            const auto participants = current.rin.participantList.getObjects();
            expectEquals (oldParticipants.size(), participants.size());

            // Participants are compared by position, so the two readers must also agree on the
            // order. The smaller size bounds the loop, since a difference in size has been
            // recorded above but does not stop the test.
            for (int i = 0; i < juce::jmin (oldParticipants.size(), participants.size()); ++i)
            {
                const auto& a = oldParticipants.getReference (i);
                const auto& b = participants.getReference (i);
                const auto what = b.name.get();
                expectEquals (a.name.get(), what);
                expectEquals (a.isni.get(), b.isni.get(), what);
                expectEquals (a.getSingleLineAddress(), b.getSingleLineAddress(), what);
                expectEquals (a.country.get(), b.country.get(), what);
                expectEquals (a.email.get(), b.email.get(), what);
                expect (a.isStudio() == b.isStudio(), what);
                // Compares the number of roles; their category and detail texts are not compared
                // in this loop.
                expectEquals (a.roleList.getObjects().size(), b.roleList.getObjects().size(), what);

                // The sessions place the same roles at their studios.
                const auto atStudios = [] (const Participant& p)
                {
                    juce::StringArray studios;

                    // A role without a studio adds " ()" instead of being skipped, so the text
                    // also shows which role in the list has the studio. A studio that moved from
                    // the first role to the second would be noticed.
                    for (const auto& role : p.roleList.getObjects())
                        studios.add (role.studioRef.name.get() + " (" + role.studioRef.role.get() + ")");

                    return studios.joinIntoString ("; ");
                };
                expectEquals (atStudios (a), atStudios (b), what);
            }
        }
    }
};

// The juce::UnitTest constructor enters the object in the global list that test runners go
// through, so this instance is what makes the tests run. It has to be static to stay in that list
// until the program ends.
static Rin1p0XmlDecoderTests rin1p0XmlDecoderTests;
} // namespace brvn::tests
