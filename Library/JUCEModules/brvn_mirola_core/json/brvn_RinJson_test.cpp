/*
 * Pins down the JSON that the RIN class writes and reads: key order, null lists, stripped fields,
 * flag texts, completed dates and the split between professionals and organizations. Most cases
 * build a small document in memory, convert it and compare members or printed text; one decodes a
 * RIN file's XML, and the last writes files and runs outside programs on them when they are
 * installed. Each case makes its own data, so the cases do not depend on one another. Where the
 * cloud project's JSON has to agree with this one, the same participants go through both writers.
 */
#include <brvn_rin/testing/brvn_RinTestDocuments.h>
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace brvn
{
class RinJsonTest final : public juce::UnitTest
{
public:
    // The second argument is the category, by which a runner can pick this module's tests.
    RinJsonTest() : juce::UnitTest ("RIN JSON", "brvn_mirola_core") {}

    void runTest() override
    {
        using namespace jsonTestHelpers;

        beginTest ("root: recording properties in node order, then the lists, null when empty");
        {
            // A new document with nothing stripped shows all keys the root can have.
            Rin rin (nullptr);
            const auto json = RIN::toJSON (rin, false, false, {});

            // The first part follows the order of the recording node's properties, so a property
            // added to the node needs an entry at the same place here. Notification type,
            // recording date and the two union and indie flags are missing because toJSON removes
            // them at the end.
            const juce::StringArray expected { "artist_name",
                                               "title",
                                               "version",
                                               "isrc",
                                               "iswc",
                                               "source_format",
                                               "source_samplerate",
                                               "source_bitdepth",
                                               "mix_format",
                                               "mix_samplerate",
                                               "mix_bitdepth",
                                               "contains_samples",
                                               "genre",
                                               "moods",
                                               "record_label",
                                               "is_explicit",
                                               "key_signature",
                                               "time_signature",
                                               "tempo",
                                               "date_mastered",
                                               "release_date",
                                               "original_artist",
                                               "emails",
                                               "notes",
                                               "private_notes",
                                               "duration",
                                               "lyrics",
                                               "id",
                                               "hashid",
                                               "user_id",
                                               "verification",
                                               "created_at",
                                               "is_searchable",
                                               "is_public",
                                               "is_locked",
                                               "is_viewable",
                                               "primary_image",
                                               "albums",
                                               "equipment",
                                               "professionals",
                                               "organizations" };
            expectEquals (keysOf (json).joinIntoString (","), expected.joinIntoString (","));

            // These lists are vars nothing was appended to, so they are void rather than empty
            // arrays.
            for (auto* key : { "equipment", "professionals", "organizations" })
                expect (json[key].isVoid(), key);

            // The album object is written even when the document has no album data.
            expectEquals (json["albums"].size(), 1);
            // Checks the printed form too: the receiver gets the key with null, not an object
            // without the key.
            expect (juce::JSON::toString (json, true).contains ("\"equipment\": null"));
        }

        beginTest ("is_explicit goes as Explicit or NotExplicit, empty stays empty");
        {
            // Lower-case "yes" shows that the comparison is exact: any non-empty text other than
            // "Yes" goes as NotExplicit. The empty case must not become an answer.
            const std::pair<const char*, const char*> cases[] = {
                { "Yes", "Explicit" }, { "No", "NotExplicit" }, { "yes", "NotExplicit" }, { "", "" }
            };

            for (const auto& [stored, sent] : cases)
            {
                Rin rin (nullptr);
                rin.recording.is_explicit = stored;
                expectEquals (
                    RIN::toJSON (rin, true, true, "7")["is_explicit"].toString(), juce::String (sent), stored);
            }
        }

        beginTest ("private fields are stripped and the user id set on the root and the album");
        {
            Rin rin (nullptr);
            // The prefixes tell apart whether a value came from the recording or from its album.
            for (auto* key : { "id", "hashid", "user_id", "created_at", "private_notes", "primary_image" })
            {
                rin.recording.tree.setProperty (key, juce::String ("r-") + key, nullptr);
                rin.recording.albumRef.album.tree.setProperty (key, juce::String ("a-") + key, nullptr);
            }

            const auto stripped = RIN::toJSON (rin, true, true, "u42");
            const auto album = stripped["albums"][0];

            // user_id is not in this list, since it is stripped and then set again from the
            // argument.
            for (auto* key : { "id", "hashid", "created_at", "private_notes", "primary_image" })
                expect (! stripped.hasProperty (key), key);

            // The album loses fewer keys than the root: besides these two, only user_id is
            // stripped there.
            for (auto* key : { "id", "hashid" })
                expect (! album.hasProperty (key), key);

            expectEquals (stripped["user_id"].toString(), juce::String ("u42"));
            expectEquals (album["user_id"].toString(), juce::String ("u42"));
            // The position proves the order of steps. Set over the stored value, user_id would
            // keep its old place among the properties; removed first and then set, it lands right
            // before the albums.
            expect (keysOf (stripped).indexOf ("user_id") == keysOf (stripped).indexOf ("albums") - 1,
                    "re-added after the properties");

            // With no stripping and an empty user id the stored values go out unchanged, user_id
            // included.
            const auto kept = RIN::toJSON (rin, false, false, {});
            expectEquals (kept["private_notes"].toString(), juce::String ("r-private_notes"));
            expectEquals (kept["id"].toString(), juce::String ("r-id"));
            expectEquals (kept["user_id"].toString(), juce::String ("r-user_id"));
            expectEquals (kept["albums"][0]["hashid"].toString(), juce::String ("a-hashid"));
        }

        beginTest ("partial album release dates are completed with their flags");
        {
            // In the last two fields 0 and 1 are the expected flags, and -1 means that the flags
            // must be absent.
            struct Case
            {
                const char* stored;
                const char* sent;
                int noMonthDay;
                int noDay;
            };
            // In "2019--17" the month is missing, so the day is dropped and January 1st is sent.
            // "2019" has one part instead of three and "-05-" has no year, so both go out
            // unchanged and without flags.
            const Case cases[] = { { "2019--", "2019-01-01", 1, 0 },
                                   { "2019--17", "2019-01-01", 1, 0 },
                                   { "2019-05-", "2019-05-01", 0, 1 },
                                   { "2019-05-17", "2019-05-17", -1, -1 },
                                   { "2019", "2019", -1, -1 },
                                   { "-05-", "-05-", -1, -1 },
                                   { "", "", -1, -1 } };

            for (const auto& c : cases)
            {
                Rin rin (nullptr);
                // The recording has its own date, so the last check of the loop can show that
                // completing the album's date leaves the root's alone.
                rin.recording.release_date = "2000-02-02";
                rin.recording.albumRef.album.release_date = c.stored;
                rin.recording.albumRef.track_number = "3";
                const auto json = RIN::toJSON (rin, false, false, {});
                const auto album = json["albums"][0];

                expectEquals (album["release_date"].toString(), juce::String (c.sent), c.stored);
                // Looking for one flag is enough, as both are set together or not at all.
                expect (album.hasProperty ("no_month_day") == (c.noMonthDay >= 0), c.stored);
                if (c.noMonthDay >= 0)
                {
                    expect ((bool) album["no_month_day"] == (c.noMonthDay == 1), c.stored);
                    expect ((bool) album["no_day"] == (c.noDay == 1), c.stored);
                }

                // The number is stored on the reference to the album but has to appear in the
                // album's object.
                expectEquals (album["track_number"].toString(), juce::String ("3"));
                expectEquals (json["release_date"].toString(), juce::String ("2000-02-02"));
            }
        }

        beginTest ("the first role decides between professionals and organizations, one object per role");
        {
            Rin rin (nullptr);
            // The first role is a studio's, which counts as an organization, so the Producer role
            // goes to the organizations as well.
            rin.participantList.addObject (
                makeParticipant ("Studio A", { { "Studio", "Mixing" }, { "Production", "Producer" } }));
            // The other way round: Producer comes first, so all three roles go to the
            // professionals, the publishing company's included.
            rin.participantList.addObject (makeParticipant (
                "Pat",
                { { "Production", "Producer" }, { "Organization", "Publishing Company" }, { "Voice", "Vocals" } }));
            // Has no roles and must not turn up in either list.
            rin.participantList.addObject (makeParticipant ("Nobody", {}));
            rin.participantList.addObject (makeParticipant ("Label", { { "Organization", "Distribution Company" } }));

            const auto json = RIN::toJSON (rin, true, true, "1");
            const auto* professionals = json["professionals"].getArray();
            const auto* organizations = json["organizations"].getArray();
            expect (professionals != nullptr && organizations != nullptr);
            // Three for Pat's roles; the organizations are two for Studio A's roles plus one for
            // Label.
            expectEquals (professionals->size(), 3);
            expectEquals (organizations->size(), 3);

            juce::StringArray proRoles, orgRoles;
            // The two lists carry the role differently: as plain text for professionals when
            // rolesAsText is true, but as an object with a name for organizations in any case.
            for (const auto& p : *professionals)
                proRoles.add (p["name"].toString() + ":" + p["role"].toString());
            for (const auto& o : *organizations)
                orgRoles.add (o["name"].toString() + ":" + o["role"]["name"].toString());
            expectEquals (proRoles.joinIntoString (","),
                          juce::String ("Pat:Producer,Pat:Publishing Company,Pat:Vocals"));
            expectEquals (orgRoles.joinIntoString (","),
                          juce::String ("Studio A:Mixing,Studio A:Producer,Label:Distribution Company"));

            // What is left of a participant's properties once the organization's removals are
            // done, with the role set last. A new participant property shows up here unless it is
            // removed too.
            expectEquals (
                keysOf (organizations->getReference (2)).joinIntoString (","),
                juce::String (
                    "order_index,name,isni,address1,address2,city,state,post_code,country,email,ipi_cae,role"));
        }

        beginTest ("another program's file: each party goes as the kind it stated, with nothing the reader keeps "
                   "for itself");
        {
            // A band credited as an organisation, a person holding a publisher's role named in
            // the recording's list, a role-less label, and a person whose kind agrees with the roles.
            const auto read = RinXmlDecoder::decodeText (R"(<?xml version="1.0" encoding="UTF-8"?>
<rin:RecordingInformationNotification xmlns:rin="http://ddex.net/xml/f-rin/11" SchemaVersionId="rin/11" LanguageAndScriptCode="en">
  <FileHeader><FileId>o-1</FileId><FileName>kinds.rin</FileName><FileCreatedDateTime>2026-03-04T10:00:00</FileCreatedDateTime>
    <FileCreator><PartyName><FullName>Other Software</FullName></PartyName></FileCreator></FileHeader>
  <PartyList>
    <Party><PartyReference>PBand</PartyReference><PartyName><FullName>The Late Shift</FullName></PartyName><IsOrganization>true</IsOrganization></Party>
    <Party><PartyReference>PIna</PartyReference><PartyName><FullName>Ina Lago</FullName></PartyName><IsOrganization>false</IsOrganization></Party>
    <Party><PartyReference>PLabel</PartyReference><PartyName><FullName>Night Owl Records</FullName></PartyName><IsOrganization>true</IsOrganization></Party>
    <Party><PartyReference>PGil</PartyReference><PartyName><FullName>Gil Moreno</FullName></PartyName><IsOrganization>false</IsOrganization></Party>
  </PartyList>
  <MusicalWorkList><MusicalWork><MusicalWorkReference>W1</MusicalWorkReference></MusicalWork></MusicalWorkList>
  <ResourceList><SoundRecording><DisplayArtistName>The Late Shift</DisplayArtistName><ResourceReference>A1</ResourceReference>
    <Title><TitleText>Night Bus</TitleText></Title><SoundRecordingMusicalWorkReference>W1</SoundRecordingMusicalWorkReference>
    <Contributor><ContributorPartyReference>PBand</ContributorPartyReference><Role>MusicGroup</Role></Contributor>
    <Contributor><ContributorPartyReference>PIna</ContributorPartyReference><Role>MusicPublisher</Role></Contributor>
    <Contributor><ContributorPartyReference>PGil</ContributorPartyReference><Role>Musician</Role><InstrumentType>Guitar</InstrumentType></Contributor>
  </SoundRecording></ResourceList>
  <ProjectList><Project><ProjectReference>J1</ProjectReference><ProjectLabelReference>PLabel</ProjectLabelReference></Project></ProjectList>
</rin:RecordingInformationNotification>
)");
            expect (read.decoded);

            // All four parties state a kind, but only two keep it as a property after reading. The
            // label and Gil are told apart by their roles alone.
            juce::StringArray kept;
            for (const auto& participant : read.rin.participantList.getObjects())
                if (participant.tree.hasProperty (ParticipantIds::party_is_organization))
                    kept.add (participant.name.get());
            expectEquals (
                kept.joinIntoString (","), juce::String ("The Late Shift,Ina Lago"), "the reader kept both kinds");

            // Every key of every object, at any depth.
            std::function<void (const juce::var&, juce::StringArray&)> collectKeys =
                [&] (const juce::var& value, juce::StringArray& keys)
            {
                // Array elements have no name of their own, so only the keys inside them are
                // gathered.
                if (auto* array = value.getArray())
                    for (const auto& element : *array)
                        collectKeys (element, keys);

                if (auto* object = value.getDynamicObject())
                {
                    for (const auto& property : object->getProperties())
                    {
                        // Takes each key once, then goes down into its value, so a bookkeeping key
                        // is found inside publishers, roles and studios as well.
                        keys.addIfNotAlreadyThere (property.name.toString());
                        collectKeys (property.value, keys);
                    }
                }
            };

            // Both forms of the role are tried because they put the studio in different places, a
            // list of its own or inside the role, and either could let a bookkeeping key through.
            for (const bool rolesAsText : { false, true })
            {
                // Printing and parsing again means the checks see what a receiver would see.
                const auto json = throughText (RIN::toJSON (read.rin, true, rolesAsText, "7"));
                auto names = [&] (const char* list)
                {
                    juce::StringArray found;
                    // A list with no element is null and has no array, in which case the joined
                    // names stay empty.
                    if (auto* array = json[list].getArray())
                        for (const auto& element : *array)
                            found.addIfNotAlreadyThere (element["name"].toString());
                    return found.joinIntoString (",");
                };

                // The band is listed here for its stated kind, not for its role, and Ina is kept
                // out of this list although she holds a publisher's role.
                expectEquals (names ("organizations"), juce::String ("The Late Shift,Night Owl Records"));
                expectEquals (names ("professionals"), juce::String ("Ina Lago,Gil Moreno"));

                juce::StringArray keys;
                collectKeys (json, keys);
                // The names are written out, so this check does not depend on the function that
                // filters them.
                for (const auto* bookkeeping : { "party_is_organization", "party_role_categories", "rin_list" })
                    expect (! keys.contains (bookkeeping), bookkeeping);
            }

            // The cloud project says the same of each.
            juce::StringArray types;
            // Agreement is not a matter of course: without a stated kind the cloud writer asks for
            // any Organization role, the other writer for the first role only.
            for (const auto& participant : read.rin.participantList.getObjects())
                types.add (participant.name.get() + "="
                           + CloudProjectJSONHelpers::createParticipantObject (participant)["type"].toString());
            expectEquals (types.joinIntoString (","),
                          juce::String ("The Late Shift=organization,Ina Lago=professional,"
                                        "Night Owl Records=organization,Gil Moreno=professional"));

            // What an earlier version sent the service and it hands back is no kind a file stated.
            const auto echoed = RIN::participantFromJSON (juce::JSON::parse (
                R"({"name": "The Late Shift", "party_is_organization": "Yes", "party_role_categories": "",
                    "publishers": [{"name": "P", "rin_list": "MusicalWork"}], "studios": [{"name": "S", "rin_list": "x"}]})"));
            juce::StringArray echoedKeys;
            // The three kinds of node that participantFromJSON fills from JSON: the participant, a
            // publisher reference, and the studio reference inside the role made for a studio. The
            // sample puts a bookkeeping key into each.
            const juce::ValueTree echoedNodes[] = {
                echoed.tree,
                echoed.publisherRefList.tree.getChild (0),
                echoed.roleList.tree.getChild (0).getChildWithName (StudioRefIds::STUDIO_REF),
            };
            for (const auto& node : echoedNodes)
                for (int i = 0; i < node.getNumProperties(); ++i)
                    echoedKeys.add (node.getPropertyName (i).toString());
            // Makes sure that something was read; on empty nodes the checks below would pass
            // without proving anything.
            expect (echoedKeys.contains ("name"));
            for (const auto* bookkeeping : { "party_is_organization", "party_role_categories", "rin_list" })
                expect (! echoedKeys.contains (bookkeeping), bookkeeping);
            // With the property gone, the roles decide the kind of this participant.
            expect (! echoed.getStatedKind().has_value());

            // Once the user gives the band a role of another category, its roles decide again.
            auto band = read.rin.participantList.getObjects().getReference (0);
            band.roleList.addObject (ParticipantRole ("Production", "Producer"));
            expect (! band.getStatedKind().has_value());
            // The same participant gave "organization" above. With no stated kind left and no role
            // of the category Organization, the answer turns to "professional".
            expectEquals (CloudProjectJSONHelpers::createParticipantObject (band)["type"].toString(),
                          juce::String ("professional"));
        }

        beginTest ("professional: private keys out, flags as 0/1 texts, then publishers, role and studios");
        {
            struct Case
            {
                const char* credited;
                const char* featured;
                const char* sentCredited;
                const char* sentFeatured;
            };
            // Empty flags read as credited and not featured. The lower-case texts in the last case
            // match neither "No" nor "Yes", so they end up the same way: "1" and "0".
            const Case cases[] = {
                { "Yes", "Yes", "1", "1" }, { "No", "No", "0", "0" }, { "", "", "1", "0" }, { "no", "yes", "1", "0" }
            };

            for (const auto& c : cases)
            {
                auto p = makeParticipant ("Pat", { { "Production", "Producer" } });
                p.is_credited = c.credited;
                p.is_featured = c.featured;
                // Filled in so that its absence below shows a removal and not merely an empty
                // field.
                p.ssn = "1234";
                const auto json = RIN::professionalToJSON (p, 0, true);

                // The flags must be texts. Comparing toString() alone could not tell "1" from the
                // number 1.
                expect (json["is_credited"].isString() && json["is_featured"].isString());
                expectEquals (json["is_credited"].toString(), juce::String (c.sentCredited));
                expectEquals (json["is_featured"].toString(), juce::String (c.sentFeatured));

                const auto keys = keysOf (json);
                // hashid is in this list only because Pat has none here; the last check of this
                // case covers a filled one.
                for (auto* removed : { "reference_id",
                                       "linked_to_cloud_profile",
                                       "cloud_profile_type",
                                       "ssn",
                                       "id",
                                       "is_union_member",
                                       "hashid" })
                    expect (! keys.contains (removed), removed);

                // Takes the keys from is_credited to the end. The flags come after all node
                // properties because they are removed and set again; keeping their places in the
                // node would put other keys in between.
                expectEquals (keys.joinIntoString (",").fromFirstOccurrenceOf ("is_credited", true, false),
                              juce::String ("is_credited,is_featured,publishers,role,studios"));
            }

            auto p = makeParticipant ("Pat", { { "Production", "Producer" } });
            p.hashid = "h1";
            expectEquals (RIN::professionalToJSON (p, 0, true)["hashid"].toString(), juce::String ("h1"));
        }

        beginTest ("what a RIN file's reading keeps only for the next save goes into no JSON for the service");
        {
            Rin rin (nullptr);
            auto p = makeParticipant ("Pat", { { "Production", "Producer" } });
            // Needs both an index and a name, otherwise the writer leaves the publisher out and
            // there would be no publisher object to look into.
            p.publisherRefList.addObject (ParticipantPublisherRef ("2", "Pub", "50"));
            // The category alone makes this an organization; the empty detail only means that its
            // object has no role member.
            auto label = makeParticipant ("Label", { { "Organization", "" } });
            label.order_index = "2";

            // Goes over the module's own list, so a property added to it later is tested without a
            // change here.
            for (const auto& fileProperty : getRinFileOnlyProperties())
            {
                rin.recording.tree.setProperty (fileProperty, "x", nullptr);
                p.tree.setProperty (fileProperty, "x", nullptr);
                label.tree.setProperty (fileProperty, "x", nullptr);
                // The node exists only because the publisher was added above; before that there
                // would be no child to write to.
                p.publisherRefList.tree.getChild (0).setProperty (fileProperty, "x", nullptr);
            }

            rin.participantList.addObject (p);
            rin.participantList.addObject (label);
            const auto json = RIN::toJSON (rin, true, true, {});

            // One key list for each kind of object that starts from a document node: the root, a
            // professional, a publisher and an organization.
            for (const auto& keys : { keysOf (json),
                                      keysOf (json["professionals"][0]),
                                      keysOf (json["professionals"][0]["publishers"][0]),
                                      keysOf (json["organizations"][0]) })
            {
                // A failed lookup gives a void var and so no keys, and the loop below would then
                // pass without having checked anything.
                expect (! keys.isEmpty());

                for (const auto& property : getRinFileOnlyProperties())
                    expect (! keys.contains (property), property);
            }
        }

        beginTest ("publishers, studios and roles of a professional");
        {
            // The second role has no detail, which the two role forms treat differently further
            // down.
            auto p = makeParticipant ("Pat", { { "Production", "Producer" }, { "Production", "" } });
            // Only the first of the three publishers has both an index and a name, so one entry is
            // expected.
            p.publisherRefList.addObject (ParticipantPublisherRef ("4", "Pub One", "50"));
            p.publisherRefList.addObject (ParticipantPublisherRef ("", "No Index", "50"));
            p.publisherRefList.addObject (ParticipantPublisherRef ("5", "", "50"));

            // The array is a copy, but a ValueTree is a handle to shared data, so filling the
            // studio nodes through it changes Pat's own roles.
            auto roles = p.roleList.getObjects();
            roles.getReference (0).studioRef.tree.copyPropertiesFrom (
                ParticipantStudioRef ("2", "Studio A", "Mixing").tree, nullptr);
            // A studio without an order index must not appear in the studios list.
            roles.getReference (1).studioRef.tree.copyPropertiesFrom (
                ParticipantStudioRef ("", "No Index", "Mixing").tree, nullptr);

            const auto asText = RIN::professionalToJSON (p, 0, true);
            expectEquals (asText["publishers"].size(), 1);
            // Comparing the printed text fixes keys, order and values at once. The role was not
            // given above; the writer takes it from the role catalogue.
            expectEquals (
                juce::JSON::toString (asText["publishers"][0], true),
                juce::String (
                    "{\"order_index\": \"4\", \"name\": \"Pub One\", \"role\": \"Publishing Company\", \"split\": \"50\"}"));
            // The studio's id is left out, and role here is the studio's own text, not Pat's role.
            expectEquals (juce::JSON::toString (asText["studios"], true),
                          juce::String ("[{\"order_index\": \"2\", \"name\": \"Studio A\", \"role\": \"Mixing\"}]"));
            // In text form the role member is there even when it is empty. Index 9 is outside the
            // list and is treated like an empty role.
            expect (RIN::professionalToJSON (p, 1, true)["role"].isString());
            expectEquals (RIN::professionalToJSON (p, 1, true)["role"].toString(), juce::String());
            expectEquals (
                RIN::professionalToJSON (p, 9, true)["role"].toString(), juce::String(), "an index outside the list");

            // In object form the studio sits inside the role it belongs to, and there is no
            // separate list.
            const auto asObject = RIN::professionalToJSON (p, 0, false);
            expect (! asObject.hasProperty ("studios"));
            expectEquals (
                juce::JSON::toString (asObject["role"], true),
                juce::String (
                    "{\"name\": \"Producer\", \"studio\": {\"order_index\": \"2\", \"name\": \"Studio A\", \"role\": \"Mixing\"}}"));
            // In object form an empty detail means no role member at all, not an empty one.
            expect (! RIN::professionalToJSON (p, 1, false).hasProperty ("role"));

            // With nothing to list, both members are present but void, like the empty lists of the
            // root.
            auto none = makeParticipant ("Solo", { { "Voice", "Vocals" } });
            expect (RIN::professionalToJSON (none, 0, true)["publishers"].isVoid());
            expect (RIN::professionalToJSON (none, 0, true)["studios"].isVoid());
        }

        beginTest ("fromJSON keeps the first album and what it reads of it, and maps the flags back");
        {
            // The input mixes types on purpose of the checks: numbers for the track, the id and a
            // piece of equipment, texts and bools for flags, members the document does not know,
            // and a second album that must be ignored.
            const auto json = juce::JSON::parse (R"({
                "title": "Song", "artist_name": "Artist", "is_explicit": "Explicit", "hashid": "rh", "extra": "x",
                "nested": {"a": 1}, "list": [1],
                "albums": [ {"album_title": "First", "artist_name": "AA", "release_date": "2019-01-01", "upc_ean": "123",
                             "track_number": 4, "disc_number": "2", "id": 77, "hashid": "ah", "genre": "Pop"},
                            {"album_title": "Second"} ],
                "professionals": [ {"name": "Pro", "is_credited": "0", "is_featured": "1", "role": "Producer"} ],
                "organizations": [ {"name": "Org", "is_credited": true, "is_featured": false} ],
                "equipment": ["Desk", 58] })");

            const auto rin = RIN::fromJSON (json);
            const auto& recording = rin.recording;
            const auto& album = recording.albumRef.album;

            expectEquals (recording.title.get(), juce::String ("Song"));
            expectEquals (recording.is_explicit.get(), juce::String ("Yes"));
            // A plain member the document does not know is kept, whereas nested values are not
            // stored as properties.
            expectEquals (recording.tree["extra"].toString(), juce::String ("x"));
            expect (! recording.tree.hasProperty ("nested") && ! recording.tree.hasProperty ("list"));
            expectEquals (album.album_title.get(), juce::String ("First"));
            expectEquals (album.genre.get(), juce::String ("Pop"));
            // The number 77 is stored as text, as is the track number 4 below.
            expectEquals (album.id.get(), juce::String ("77"));
            expectEquals (album.release_date.get(), juce::String(), "the album's release date is not read");
            // Like the release date, this key is not among those that fromJSON copies to the album
            // node.
            expectEquals (album.upc_ean.get(), juce::String());
            expectEquals (recording.albumRef.track_number.get(), juce::String ("4"));
            expectEquals (recording.albumRef.disc_number.get(), juce::String ("2"));

            // The professionals are read first, so index 0 is Pro and index 1 is Org.
            const auto participants = rin.participantList.getObjects();
            expectEquals (participants.size(), 2);
            expectEquals (participants.getReference (0).name.get(), juce::String ("Pro"));
            // Joining the two flags checks both at once: "0" gives No for credited and "1" gives
            // Yes for featured.
            expectEquals (participants.getReference (0).is_credited.get()
                              + participants.getReference (0).is_featured.get(),
                          juce::String ("NoYes"));
            // The role stays a plain property of the participant; fromJSON does not make a
            // ParticipantRole of it, hence the empty list.
            expectEquals (participants.getReference (0).tree["role"].toString(), juce::String ("Producer"));
            expectEquals (participants.getReference (0).roleList.size(), 0);
            // The same mapping starting from real bools: true gives Yes and false gives No.
            expectEquals (participants.getReference (1).is_credited.get()
                              + participants.getReference (1).is_featured.get(),
                          juce::String ("YesNo"));

            const auto equipment = rin.equipmentList.getObjects();
            expectEquals (equipment.size(), 2);
            expectEquals (equipment.getReference (1).name.get(), juce::String ("58"));

            // A text that is no known flag is kept as it came.
            const std::pair<const char*, const char*> explicitCases[] = { { "NotExplicit", "No" },
                                                                          { "Other", "Other" } };
            for (const auto& [sent, stored] : explicitCases)
            {
                auto o = juce::JSON::parse (juce::String ("{\"is_explicit\": \"") + sent + "\"}");
                expectEquals (RIN::fromJSON (o).recording.is_explicit.get(), juce::String (stored));
            }

            // Every lookup in a var that is no object gives its default, so the result is an empty
            // document. Sizes cannot be negative, so a sum of 0 means that both lists are empty.
            const auto fromNothing = RIN::fromJSON (juce::var ("not an object"));
            expectEquals (fromNothing.participantList.size() + fromNothing.equipmentList.size(), 0);
            expectEquals (fromNothing.recording.title.get(), juce::String());
        }

        beginTest ("participantFromJSON: aliases, publishers and studios");
        {
            // The second studio has no role of its own, so the reader has to cope with a missing
            // member.
            const auto p = RIN::participantFromJSON (juce::JSON::parse (R"({
                "name": "N", "other_aliases": "X", "aliases": ["A", "B", "A"],
                "publishers": [ {"name": "Pub", "order_index": "3", "split": "25"} ],
                "studios": [ {"name": "S1", "order_index": "1", "role": "Mixing"}, {"name": "S2", "order_index": "2"} ] })"));

            expectEquals (p.other_aliases.get(), juce::String ("XA, B, A"));
            expectEquals (p.publisherRefList.size(), 1);
            expectEquals (p.publisherRefList.getObjects().getReference (0).split.get(), juce::String ("25"));

            const auto roles = p.roleList.getObjects();
            expectEquals (roles.size(), 2);
            // Each studio arrives as a role that only carries the studio: its category and detail
            // are empty.
            expectEquals (roles.getReference (0).category.get() + roles.getReference (0).detail.get(), juce::String());
            expectEquals (roles.getReference (0).studioRef.name.get() + "/"
                              + roles.getReference (0).studioRef.role.get(),
                          juce::String ("S1/Mixing"));
            expectEquals (roles.getReference (1).studioRef.order_index.get(), juce::String ("2"));

            // Without stored other_aliases the result is the joined names alone. The repeated "A"
            // stays, since duplicates are not removed.
            expectEquals (
                RIN::participantFromJSON (juce::JSON::parse (R"({"aliases": ["A", "B", "A"]})")).other_aliases.get(),
                juce::String ("A, B, A"));
            // A var that is no object gives a participant without any roles, not even default
            // ones.
            expectEquals (RIN::participantFromJSON (juce::var (3)).roleList.size(), 0);
        }

        beginTest ("round trip of a filled document through the text of the JSON");
        {
            Rin rin (nullptr);
            auto& recording = rin.recording;

            for (int i = 0; i < recording.tree.getNumProperties(); ++i)
            {
                // Each text property gets a value made from its own name, so a lost or swapped
                // property shows up in the comparison.
                const auto propertyName = recording.tree.getPropertyName (i);

                if (recording.tree[propertyName].isString())
                    recording.tree.setProperty (propertyName, "r " + propertyName.toString(), nullptr);
            }

            // Has to be set again after the loop: "r is_explicit" would be sent as NotExplicit and
            // come back as "No".
            recording.is_explicit = "Yes";
            recording.albumRef.track_number = "2";
            recording.albumRef.disc_number = "1";
            recording.albumRef.album.album_title = "Album";
            recording.albumRef.album.catalog_id = "CAT-1";
            rin.equipmentList.addObject (Equipment ("Desk"));
            // A letter outside ASCII has to survive being printed and parsed.
            rin.equipmentList.addObject (Equipment (juce::String::fromUTF8 (u8"Mikro\u00e9")));

            auto pat = makeParticipant ("Pat", { { "Production", "Producer" } });
            pat.legal_name = "Patricia";
            // Both flags are the opposite of what an empty one would give, so the later check
            // cannot pass on defaults.
            pat.is_credited = "No";
            pat.is_featured = "Yes";
            pat.email = "pat@example.com";
            rin.participantList.addObject (pat);
            rin.participantList.addObject (makeParticipant ("Studio A", { { "Studio", "Mixing" } }));

            // Nothing is stripped and no user id is given, otherwise the private fields could not
            // come back equal.
            const auto back = RIN::fromJSON (throughText (RIN::toJSON (rin, false, false, {})));

            for (int i = 0; i < recording.tree.getNumProperties(); ++i)
            {
                const auto propertyName = recording.tree.getPropertyName (i);

                // toJSON removes these four for every request, so they cannot return.
                if (! juce::StringArray { "notification_type", "recording_date", "is_indie", "has_union_sessions" }
                          .contains (propertyName.toString()))
                    expectEquals (back.recording.tree[propertyName].toString(),
                                  recording.tree[propertyName].toString(),
                                  propertyName.toString());
            }

            expectEquals (back.recording.albumRef.album.album_title.get(), juce::String ("Album"));
            expectEquals (back.recording.albumRef.album.catalog_id.get(), juce::String ("CAT-1"));
            // Track 2 and disc 1 joined; swapped numbers would give "12".
            expectEquals (back.recording.albumRef.track_number.get() + back.recording.albumRef.disc_number.get(),
                          juce::String ("21"));

            const auto equipment = back.equipmentList.getObjects();
            expectEquals (equipment.size(), 2);
            expectEquals (equipment.getReference (1).name.get(), juce::String::fromUTF8 (u8"Mikro\u00e9"));

            const auto participants = back.participantList.getObjects();
            // One role each, so one object each. With several roles a participant would come back
            // several times.
            expectEquals (participants.size(), 2);
            expectEquals (participants.getReference (0).legal_name.get(), juce::String ("Patricia"));
            expectEquals (participants.getReference (0).email.get(), juce::String ("pat@example.com"));
            expectEquals (participants.getReference (0).is_credited.get()
                              + participants.getReference (0).is_featured.get(),
                          juce::String ("NoYes"));
            // Studio A travelled in the organizations list, which is read after the professionals.
            expectEquals (participants.getReference (1).name.get(), juce::String ("Studio A"));
        }

        beginTest (
            "text pasted with control characters: the RIN file, its RIN JSON and cloud JSON stay readable to others");
        {
            const auto pasted = [] (const char* before, const char* after)
            {
                juce::String text (before);
                // Puts four control characters and U+FFFE between the two texts. XML 1.0 allows
                // none of them, not even as character references.
                for (const auto c : { 0x0c, 0x0b, 0x07, 0x1b, 0xfffe })
                    text << juce::String::charToString ((juce::juce_wchar) c);
                return text + after;
            };

            auto rin = rinXmlTest::makeFullDocument();
            rin.recording.title = pasted ("Night ", "Song");
            // The line break here and the tab in the notes are allowed in XML and have to survive,
            // unlike the characters pasted beside them.
            rin.recording.lyrics = pasted ("first line\nsecond ", "line");
            rin.recording.notes = pasted ("tab\there ", "end");

            const brvn::testing::TemporaryFolder temporary ("outgoing-text");
            const auto rinFile = temporary.getFolder().getChildFile ("pasted.rin");
            expect (RinXmlEncoder::writeToFile (rin, rinFile));

            const auto read = RinXmlDecoder::decodeFile (rinFile);
            expect (read.decoded);
            // The pasted characters are gone from the file, and the text on both sides of them is
            // joined without a gap.
            expectEquals (read.rin.recording.title.get(), juce::String ("Night Song"));
            expectEquals (read.rin.recording.lyrics.get(), juce::String ("first line\nsecond line"));
            // The notes travel as JSON inside the file, which may carry U+FFFE as an escape.
            expectEquals (safeXml::withoutNonXmlCharacters (read.rin.recording.notes.get()),
                          juce::String ("tab\there end"));

            const auto rinJson = temporary.getFolder().getChildFile ("rin.json");
            const auto cloudJson = temporary.getFolder().getChildFile ("cloud.json");
            // Written from rin, not from the document read back, so the pasted characters are
            // still in the texts and the JSON writer has to deal with them itself.
            expect (rinJson.replaceWithText (json::toString (RIN::toJSON (rin, false, false, {}), true)));
            expect (cloudJson.replaceWithText (json::toString (CloudProjectJSON::fromRIN (rin), true)));

            // Other programs' readers: xmllint on the file, Python's strict JSON reader on the JSON.
            const auto run = [this] (const juce::File& program, const juce::StringArray& arguments)
            {
                // The command is a list with the program first, so a path with spaces needs no
                // quoting.
                juce::StringArray command (program.getFullPathName());
                command.addArray (arguments);
                juce::ChildProcess child;
                // Both streams are captured, so that a failure message can include what the
                // program complained about.
                expect (child.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
                // Reads until the output ends before waiting for the exit; a child blocked on a
                // full pipe would otherwise never finish. The exit code is asked for last, when
                // the process has ended.
                const auto output = child.readAllProcessOutput();
                child.waitForProcessToFinish (30000);
                expectEquals ((int) child.getExitCode(), 0, command.joinIntoString (" ") + ": " + output);
            };

            // xmllint only parses here, printing no document and fetching nothing from the
            // network. A machine without it logs the skip and does not fail the test.
            if (const auto xmllint = rinXmlTest::findProgramOnPath ("xmllint"); xmllint.existsAsFile())
                run (xmllint, { "--noout", "--nonet", rinFile.getFullPathName() });
            else
                logMessage ("xmllint check skipped: xmllint is not installed");

            if (const auto python = rinXmlTest::findProgramOnPath ("python3"); python.existsAsFile())
            {
                // In strict mode Python's reader refuses raw control characters inside strings, so
                // they must be escaped or absent in both files.
                for (const auto& file : { rinJson, cloudJson })
                    run (python,
                         { "-c",
                           "import json, sys; json.load(open(sys.argv[1], encoding='utf-8'), strict=True)",
                           file.getFullPathName() });
            }
            else
            {
                logMessage ("JSON check skipped: python3 is not installed");
            }
        }
    }
};

// Constructing the object enters it in JUCE's list of unit tests; without this instance a runner
// would not find the class.
static RinJsonTest rinJsonTest;

} // namespace brvn
