// The desktop program's form of the project; the plug-in's build writes its own form (moods as
// one text, dates as instants), tested in brvn_CloudProjectJsonPlugin_test.cpp.
#if ! BRVN_CORVINA_BUILD
namespace brvn
{
// Covers both directions of the desktop form. The early groups call the helpers for one recording,
// participant, studio or publisher; the later ones check numbering and linking across lists and
// finally a whole document sent as text and read back. Each group builds its own data, so groups
// can be moved or changed separately.
class CloudProjectJsonTest final : public juce::UnitTest
{
public:
    CloudProjectJsonTest() : juce::UnitTest ("Cloud project JSON", "brvn_mirola_core") {}

    // A participant with one "Studio" role per session type, the session type being the role's
    // detail. With an empty list it would have no role and so would not count as a studio.
    static Participant studio (const juce::String& name,
                               const juce::String& orderIndex,
                               std::initializer_list<const char*> sessionTypes)
    {
        Participant p (nullptr, false);
        p.name = name;
        p.order_index = orderIndex;

        for (auto* type : sessionTypes)
            p.roleList.addObject (ParticipantRole ("Studio", type));

        return p;
    }

    void runTest() override
    {
        using namespace jsonTestHelpers;
        using namespace CloudProjectJSONHelpers;

        // Key order is compared as one joined string, so a moved key fails just as a missing one
        // does. In this form "moods" comes after "hasUnregisteredRecordLabel", whereas the plug-in
        // form has it after "hashid".
        beginTest ("document and album keys in order; participant lists [] and the others null when empty");
        {
            Rin rin (nullptr);
            const auto json = CloudProjectJSON::fromRIN (rin);

            expectEquals (
                keysOf (json).joinIntoString (","),
                juce::String ("id,title,mainArtist,version,genre,lyrics,keySignature,tempo,timeSignature,recordLabel,"
                              "isrc,iswc,sourceFormat,sourceSampleRate,sourceBitDepth,mixFormat,mixSampleRate,"
                              "mixBitDepth,releaseDate,originalArtist,emails,notes,privateNotes,hashid,explicit,"
                              "containsSamples,isIndie,includesUnionSessions,hasUnregisteredRecordLabel,moods,"
                              "dateMastered,recordingDate,createdAt,duration,ondaraParticipants,participants,"
                              "studios,sessions,publishers,album"));
            expectEquals (
                keysOf (json["album"]).joinIntoString (","),
                juce::String ("title,artistName,genre,recordLabel,catalogId,emails,grid,notes,releaseDate,upcEan,"
                              "version,projectId,trackNumber,discNumber,hashid,id,createdAt"));

            const auto text = juce::JSON::toString (json, true);
            // These are searches in the one-line text, which keeps null, "" and [] visibly
            // different; toString on the values would turn null and "" into the same empty text.
            for (auto* part : { "\"ondaraParticipants\": []",
                                "\"participants\": []",
                                "\"studios\": null",
                                "\"sessions\": null",
                                "\"publishers\": null",
                                "\"moods\": null",
                                "\"version\": null",
                                "\"title\": \"\"",
                                "\"id\": 0",
                                "\"id\": 300" })
                expect (text.contains (part), part);

            // Only the shape of the creation times is checked. Either Z or a numeric offset is
            // accepted, so the result does not depend on the time zone of the machine.
            const std::regex isoTime (
                "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}(Z|[+-][0-9]{2}:[0-9]{2})");
            expect (std::regex_match (json["createdAt"].toString().toStdString(), isoTime));
            expect (std::regex_match (json["album"]["createdAt"].toString().toStdString(), isoTime));
        }

        beginTest ("recording values: flags, moods and dates");
        {
            struct Case
            {
                const char* moods;
                const char* array;
                const char* readBack;
            };
            // Splitting happens at commas outside quotes, without trimming and with the quotes
            // kept, and reading joins the parts with a comma and a space. So "Calm, Dark" becomes
            // "Calm" and " Dark", and comes back with two spaces. A trailing comma gives an empty
            // last element, and an empty text gives null instead of an empty array.
            const Case moodCases[] = { { "Calm,Dark", "[\"Calm\", \"Dark\"]", "Calm, Dark" },
                                       { "Calm, Dark", "[\"Calm\", \" Dark\"]", "Calm,  Dark" },
                                       { "\"a,b\",c,", "[\"\\\"a,b\\\"\", \"c\", \"\"]", "\"a,b\", c, " },
                                       { "", "null", "" } };

            for (const auto& c : moodCases)
            {
                Recording recording (nullptr);
                recording.moods = c.moods;
                const auto json = throughText (createRecordingObject (recording));
                expectEquals (juce::JSON::toString (json["moods"], true), juce::String (c.array), c.moods);
                expectEquals (createRecordingFromJSON (json).moods.get(), juce::String (c.readBack), c.moods);
            }

            struct DateCase
            {
                const char* stored;
                const char* sent;
            };
            // Three different outcomes: a three-part date is padded to two digits, a non-empty
            // text that is no full date is sent as an empty string, and an empty text is sent as
            // null.
            const DateCase dateCases[] = { { "2021-5-4", "\"2021-05-04\"" }, { "2021", "\"\"" }, { "", "null" } };

            for (const auto& c : dateCases)
            {
                Recording recording (nullptr);
                recording.release_date = c.stored;
                recording.date_mastered = c.stored;
                const auto json = createRecordingObject (recording);
                expectEquals (juce::JSON::toString (json["releaseDate"], true), juce::String (c.sent), c.stored);
                expectEquals (juce::JSON::toString (json["dateMastered"], true), juce::String (c.sent), c.stored);
            }

            // The flags compare with exactly "Yes", so the lower-case text is sent as false. The
            // recording date skips the padding that release and mastering dates get and leaves as
            // "2021-5-4".
            Recording recording (nullptr);
            recording.is_explicit = "yes";
            recording.contains_samples = "Yes";
            recording.recording_date = "2021-5-4";
            auto json = createRecordingObject (recording);
            expect (! (bool) json["explicit"] && (bool) json["containsSamples"]);
            expectEquals (json["recordingDate"].toString(), juce::String ("2021-5-4"));
        }

        beginTest ("reading the recording: flags, dates and whatever the sender put under the keys");
        {
            struct DateCase
            {
                const char* sent;
                const char* stored;
            };
            // The text is cut at the first "T" and must then have three parts. "2021-05" has two,
            // so the target is left alone, which for a new recording means empty. "2021-5-4"
            // passes and is not padded on reading, unlike on writing.
            const DateCase dateCases[] = { { "2021-05-04T10:00:00.000+02:00", "2021-05-04" },
                                           { "2021-5-4", "2021-5-4" },
                                           { "2021-05", "" },
                                           { "", "" } };

            for (const auto& c : dateCases)
            {
                // The raw pointer is handed to a juce::var below, which holds it by reference
                // count and frees it; it must not be deleted here.
                auto* object = new juce::DynamicObject();
                object->setProperty ("releaseDate", c.sent);
                // The same date goes into the album, because the recording and its album each read
                // their own "releaseDate" and both must follow the rule.
                object->setProperty ("album",
                                     juce::JSON::parse (juce::String ("{\"releaseDate\": \"") + c.sent + "\"}"));
                const auto recording = createRecordingFromJSON (juce::var (object));
                expectEquals (recording.release_date.get(), juce::String (c.stored), c.sent);
                expectEquals (recording.albumRef.album.release_date.get(), juce::String (c.stored), c.sent);
            }

            // Mixes value types on purpose: a number and an object under text keys, a null title,
            // and no "containsSamples" or "includesUnionSessions" member. Reading has to give a
            // usable recording from each of them.
            const auto read =
                createRecordingFromJSON (juce::JSON::parse (R"({"explicit": true, "tempo": 120, "isIndie": true,
                "title": null, "genre": {"a": 1}, "sessions": [{"studio": 2, "sessionType": "Overdub",
                "startTime": "2021-05-04T10:00:00.000Z", "endTime": "2021-05-04T12:00:00.000Z"}]})"));
            // Joining two flags checks both at once: true reads as "Yes", and the missing member
            // reads as "No" and not as empty.
            expectEquals (read.is_explicit.get() + read.contains_samples.get(), juce::String ("YesNo"));
            expectEquals (read.tempo.get(), juce::String ("120"));
            expectEquals (read.title.get(), juce::String());
            expectEquals (read.genre.get(), juce::String ("{\"a\": 1}"), "an object keeps its content as text");
            // The union flag comes from its own member. It stays false here although one session
            // arrives, so it is not derived from the session list.
            expect (read.is_indie.get() && ! read.has_union_sessions.get());
            expectEquals (read.unionSessions.size(), 1);
            expectEquals (read.unionSessions[0].sessionType, juce::String ("Overdub"));
            // Guards against an album reference that was built separately and never attached: its
            // values would read correctly here but would not be part of the recording's own tree.
            expect (read.albumRef.tree.getParent() == read.tree, "the album stays in the recording's tree");

            // A value that is not an object has no members, so each lookup falls back to its
            // default. The result is an empty document whose two flags are "No", not a failure.
            const auto empty = CloudProjectJSON::toRIN (juce::var ("no object"));
            expectEquals (empty.recording.is_explicit.get() + empty.recording.contains_samples.get(),
                          juce::String ("NoNo"));
            expectEquals (empty.participantList.size(), 0);
        }

        beginTest ("unregistered record labels");
        {
            // The second name ends in a space. Comparison ignores case but trims nothing, so
            // "Indie Co" does not match it and counts as unregistered, while "BIG RECORDS" matches
            // the first name.
            const juce::StringArray labels { "Big Records", "Indie Co " };
            const std::pair<const char*, bool> cases[] = { { "", false },
                                                           { "big records", false },
                                                           { "BIG RECORDS", false },
                                                           { "Indie Co", true },
                                                           { "Small Label", true } };

            for (const auto& [label, unregistered] : cases)
                expect (hasUnregisteredRecordLabel (label, labels) == unregistered, label);

            // With no names to compare against, a non-empty label counts as unregistered. A label
            // file that could not be read therefore has the same effect as a list without that
            // label.
            expect (hasUnregisteredRecordLabel ("Any", {}));
        }

        beginTest ("the registered label list is read once it finds names, from any thread");
        {
            // juce::TemporaryFile picks a name but does not create the file, so the first getAll()
            // finds nothing to read. That empty result must not be remembered, or the names
            // written next would never be seen.
            juce::TemporaryFile temp (".txt");
            recordLabels::LabelList list (temp.getFile());
            expectEquals (list.getAll().size(), 0);

            // The text mixes the three kinds of line ending, and the null last argument makes JUCE
            // write them as they are instead of converting them to one kind. The reader has to
            // split at each kind to get four names.
            temp.getFile().replaceWithText ("One\r\nTwo\rThree\nFour", false, false, nullptr);
            std::vector<std::thread> readers;
            // The threads count successes here and the checks run on the test thread after the
            // joins, so expect is not called from several threads.
            std::atomic<int> complete { 0 };

            // Nothing reads the list between writing the file and starting the threads, so the
            // four of them compete for the first load that finds names. A thread that saw a
            // half-filled list would return fewer than four names and leave the count below 4.
            for (int i = 0; i < 4; ++i)
                readers.emplace_back ([&] { complete += list.getAll().size() >= 4 ? 1 : 0; });

            for (auto& r : readers)
                r.join();

            expectEquals (complete.load(), 4);
            // Whatever follows "Four" is cut off, and the count above asks for at least four, so
            // the test accepts an extra empty line at the end of the list.
            expectEquals (list.getAll().joinIntoString ("|").upToLastOccurrenceOf ("Four", true, false),
                          juce::String ("One|Two|Three|Four"));

            // The list now holds names, so the changed file must be ignored: "One" is still there
            // although the file no longer contains it.
            temp.getFile().replaceWithText ("Changed", false, false, nullptr);
            expect (list.getAll().contains ("One"), "never reloaded once filled");
        }

        beginTest ("participant object: keys, numbers, flags, roles and publishers");
        {
            Participant p (nullptr, false);
            // The order index supplies both "id" and "orderIndex". The 64-bit id property is not
            // set here and does not reach the JSON.
            p.order_index = "7";
            // Sent as a number, so the leading zero is lost: "0123" becomes 123, and reading it
            // back gives the text "123".
            p.ssn = "0123";
            p.name = "Pat";
            p.birth_date = "1990-4-7";
            p.is_featured = "Yes";
            p.is_credited = "yes";
            p.address1 = "1 Road";
            p.city = "Town";
            // Four roles for four paths: a detail whose sent wording differs from the stored one,
            // an empty category found through the catalogue, a detail the catalogue lacks, and an
            // empty detail, which is dropped.
            p.roleList.addObject (ParticipantRole ("Synthesizer / Sequencer", "Programmer"));
            p.roleList.addObject (ParticipantRole ("", "Producer"));
            p.roleList.addObject (ParticipantRole ("", "Not A Catalogue Role"));
            p.roleList.addObject (ParticipantRole ("Voice", ""));
            p.publisherRefList.addObject (ParticipantPublisherRef ("3", "Pub", "33.3"));
            p.publisherRefList.addObject (ParticipantPublisherRef ("", "", ""));

            // The array is a copy, but its objects refer to the same underlying trees as the
            // participant's roles. Writing the properties through the tree therefore changes p
            // itself, as the studio in the JSON below shows.
            auto roles = p.roleList.getObjects();
            roles.getReference (0).studioRef.tree.copyPropertiesFrom (
                ParticipantStudioRef ("2", "Studio A", "Mixing").tree, nullptr);

            const auto json = createParticipantObject (p);
            expectEquals (
                keysOf (json).joinIntoString (","),
                juce::String ("id,orderIndex,socialLastFour,type,email,creditedName,legalName,address,city,state,"
                              "postalCode,country,notes,otherAliases,ipn,isni,address1,address2,participationDate,"
                              "participationCountry,phone,ipiCae,manager,attorney,appleArtistId,isFeatured,"
                              "isCredited,dateOfBirth,roles,publishers,avatarUrl"));

            // The single "address" text is put together from the separate fields, here "1 Road"
            // and "Town", joined with a comma and a space and without gaps for the empty ones.
            const auto text = juce::JSON::toString (json, true);
            for (auto* part : { "\"id\": 7",
                                "\"orderIndex\": 7",
                                "\"socialLastFour\": 123",
                                "\"type\": \"professional\"",
                                "\"email\": null",
                                "\"address\": \"1 Road, Town\"",
                                "\"isFeatured\": true",
                                "\"isCredited\": false",
                                "\"dateOfBirth\": \"1990-04-07\"",
                                "\"avatarUrl\": \"\"" })
                expect (text.contains (part), part);

            const auto* roleArray = json["roles"].getArray();
            expect (roleArray != nullptr && roleArray->size() == 3, "roles without a detail are left out");
            // The stored "Programmer" is sent as "Programming"; reading turns it back, which the
            // next group checks. The studio object carries the id and session type but not the
            // studio's name.
            expectEquals (
                juce::JSON::toString (json["roles"][0], true),
                juce::String (
                    "{\"category\": \"Synthesizer / Sequencer\", \"detail\": \"Programming\", \"studio\": {\"studioId\": 2, \"sessionType\": \"Mixing\"}}"));
            // The expected category is taken from the catalogue and not written out, so the test
            // follows a change of the catalogue. The next check makes sure that the lookup found
            // something, since two empty texts would also be equal.
            expectEquals (json["roles"][1]["category"].toString(),
                          rin1p1::roles::getRoleWithUserFacingValue ("Producer", {}).category);
            expect (json["roles"][1]["category"].toString().isNotEmpty());
            expect (json["roles"][2]["category"].isString() && json["roles"][2]["category"].toString().isEmpty());
            // A role without a studio still sends a studio object, with both members null, so a
            // receiver finds the same keys in each role.
            expectEquals (juce::JSON::toString (json["roles"][1]["studio"], true),
                          juce::String ("{\"studioId\": null, \"sessionType\": null}"));

            // The split is parsed as a float and then widened, so the exact comparison needs
            // 33.3f. The double 33.3 is a slightly different number and would fail.
            expectEquals ((double) json["publishers"][0]["splitPercentage"], (double) 33.3f);
            expect (json["publishers"][1]["publisherId"].isVoid() && json["publishers"][1]["splitPercentage"].isVoid());

            // The opposite extreme: an empty order index gives null for both numbers and missing
            // publishers give null, but a birth date that cannot be read gives an empty string.
            // The type becomes "organization" through the role's category, as it does for the
            // studio two checks further on.
            Participant bare (nullptr, false);
            bare.birth_date = "April 1990";
            bare.roleList.addObject (ParticipantRole ("Organization", "Distribution Company"));
            const auto bareJson = createParticipantObject (bare);
            expect (bareJson["id"].isVoid() && bareJson["orderIndex"].isVoid() && bareJson["publishers"].isVoid());
            expectEquals (bareJson["type"].toString(), juce::String ("organization"));
            expectEquals (bareJson["dateOfBirth"].toString(), juce::String());
            expect (createParticipantObject (studio ("S", "1", { "Mixing" }))["type"] == "organization");
            expect (createParticipantObject (Participant (nullptr, false))["roles"].isVoid());
        }

        beginTest ("reading a participant object");
        {
            // The participant is built by a lambda that is called on the spot. It has no order
            // index, so its JSON carries null under "id" and "orderIndex", which is the case the
            // first two checks need.
            const auto p = createParticipantFromJSON (throughText (createParticipantObject (
                []
                {
                    Participant q (nullptr, false);
                    q.ssn = "0123";
                    q.is_credited = "Yes";
                    q.is_featured = "No";
                    q.legal_name = "Legal";
                    q.other_aliases = "A, B";
                    q.roleList.addObject (ParticipantRole ("Synthesizer / Sequencer", "Programmer"));
                    q.publisherRefList.addObject (ParticipantPublisherRef ("3", "Pub", "33.3"));
                    return q;
                }())));

            // A null id reads as 0, whereas a missing one reads as -1, as the last check of this
            // group shows. Code that tests for "no id" has to expect both values.
            expectEquals (p.id.get(), (juce::int64) 0, "a null id");
            expectEquals (p.order_index.get(), juce::String(), "a null order index");
            expectEquals (p.ssn.get(), juce::String ("123"));
            expectEquals (p.legal_name.get() + "|" + p.other_aliases.get(), juce::String ("Legal|A, B"));
            expectEquals (p.is_featured.get() + p.is_credited.get(), juce::String ("NoYes"));
            expectEquals (p.roleList.getObjects().getReference (0).detail.get(), juce::String ("Programmer"));
            // Splits are stored as text with two decimals, so "33.3" does not come back in its
            // original spelling but as "33.30".
            expectEquals (p.publisherRefList.getObjects().getReference (0).split.get(), juce::String ("33.30"));
            expectEquals (p.publisherRefList.getObjects().getReference (0).id.get(), (juce::int64) 3);

            struct SplitCase
            {
                const char* json;
                const char* split;
            };
            // The values are JSON source, so the third is a quoted text whose leading number is
            // used and whose percent sign is ignored. A boolean is not taken as a number and gives
            // 0.00. The 12.345 case pins the result of the formatting to 12.34.
            const SplitCase splits[] = {
                { "50", "50.00" }, { "12.345", "12.34" }, { "\"7.5 %\"", "7.50" }, { "true", "0.00" }
            };

            for (const auto& c : splits)
            {
                const auto q = createParticipantFromJSON (
                    juce::JSON::parse (juce::String ("{\"publishers\": [{\"splitPercentage\": ") + c.json + "}]}"));
                expectEquals (
                    q.publisherRefList.getObjects().getReference (0).split.get(), juce::String (c.split), c.json);
            }

            // An empty publisher object still creates a reference, with a split of 0.00 and the id
            // -1, which matches no publisher.
            const auto noSplit = createParticipantFromJSON (juce::JSON::parse (R"({"publishers": [{}]})"));
            expectEquals (noSplit.publisherRefList.getObjects().getReference (0).split.get(), juce::String ("0.00"));
            expectEquals (noSplit.publisherRefList.getObjects().getReference (0).id.get(), (juce::int64) -1);

            // Five roles, one for each rule: a detail with a different stored wording, studio id
            // 0, an empty studio id, a studio without a session type, and a category the catalogue
            // does not have.
            const auto flags = createParticipantFromJSON (
                juce::JSON::parse (R"({"isFeatured": true, "isCredited": false, "orderIndex": 4,
                "id": 4, "dateOfBirth": "1990-04-07T00:00:00Z", "roles": [
                  {"category": "", "detail": "Publisher"},
                  {"category": "Production", "detail": "Producer", "studio": {"studioId": 0, "sessionType": "Mixing"}},
                  {"category": "Production", "detail": "Producer", "studio": {"studioId": ""}},
                  {"category": "Production", "detail": "Producer", "studio": {"studioId": 5}},
                  {"category": "Nonsense", "detail": "Producer", "studio": {"studioId": 6, "sessionType": "Overdub"}} ]})"));
            expectEquals (flags.is_featured.get() + flags.is_credited.get(), juce::String ("YesNo"));
            expectEquals (flags.order_index.get(), juce::String ("4"));
            expectEquals (flags.birth_date.get(), juce::String ("1990-04-07"));

            const auto roles = flags.roleList.getObjects();
            expectEquals (roles.size(), 5);
            expectEquals (roles.getReference (0).detail.get(), juce::String ("Publishing Company"));
            // The sum is -2 because each of the two references holds -1. So a studio id of 0 is
            // treated like an empty one and does not link to a studio, even if one has the id 0.
            expectEquals (roles.getReference (1).studioRef.id.get() + roles.getReference (2).studioRef.id.get(),
                          (juce::int64) -2,
                          "no studio for 0 or empty");
            expectEquals (roles.getReference (3).studioRef.id.get(), (juce::int64) 5);
            // No session type was sent, so the reference gets "Production", the same default that
            // a studio read from a short object gets.
            expectEquals (roles.getReference (3).studioRef.role.get(), juce::String ("Production"));
            expectEquals (roles.getReference (4).category.get() + "|" + roles.getReference (4).detail.get(),
                          juce::String ("Nonsense|Producer"),
                          "a category the catalogue lacks is kept with its text");
            expectEquals (roles.getReference (4).studioRef.role.get(), juce::String ("Overdub"));

            // A birth date with one part is ignored and a negative order index is read as empty,
            // so such a participant is numbered later like one that arrived without an index.
            const auto none =
                createParticipantFromJSON (juce::JSON::parse (R"({"dateOfBirth": "1990", "orderIndex": "-1"})"));
            // Participant flags differ from recording flags here: a missing recording flag reads
            // as "No", a missing participant flag stays empty.
            expectEquals (
                none.is_featured.get() + none.is_credited.get(), juce::String(), "missing flags read as empty");
            expectEquals (none.birth_date.get() + none.order_index.get(), juce::String());
            expectEquals (none.id.get(), (juce::int64) -1);
        }

        beginTest ("roles the catalogue lacks arrive with the category and text they carry, and go back with them");
        {
            struct Case
            {
                const char *category, *detail, *expected;
            };

            // The expected text is category, bar, detail. An unlisted detail keeps its own
            // category, or gets "Contributor" when the category is empty or blank. A listed detail
            // without a category gets the catalogue's, so "Producer" lands in "Production". A
            // blank detail empties the category too, hence the lone bar for "Voice".
            const Case cases[] = {
                { "Nowhere", "Beat Poet", "Nowhere|Beat Poet" },
                { "Production", "Vibe Curator", "Production|Vibe Curator" },
                { "Other Instrument", "Glass Harp & Bowls", "Other Instrument|Glass Harp & Bowls" },
                { "", "Tape Op", "Contributor|Tape Op" },
                { " \t", "Tape Op", "Contributor|Tape Op" },
                { "", "Producer", "Production|Producer" },
                { "Production", "Programming", "Production|Programmer" },
                { "Voice", "", "|" },
                { "Voice", " ", "|" },
            };

            for (const auto& c : cases)
            {
                auto* roleObject = new juce::DynamicObject();
                roleObject->setProperty ("category", c.category);
                roleObject->setProperty ("detail", c.detail);
                // Appending to an empty juce::var turns it into an array, so no array has to be
                // created first.
                juce::var roleArray;
                roleArray.append (juce::var (roleObject));
                auto* object = new juce::DynamicObject();
                object->setProperty ("roles", roleArray);

                // The object goes through text first, so that the reader gets parsed values as it
                // would from a real message, including the tab in the blank category.
                const auto read = createParticipantFromJSON (throughText (juce::var (object)));
                const auto role = read.roleList.getObjects().getReference (0);
                expectEquals (role.category.get() + "|" + role.detail.get(), juce::String (c.expected), c.detail);

                // Sent on, the role carries its texts, and read again it is the same role; a role
                // without text is not sent.
                const auto sent = createParticipantObject (read);
                const auto again = createParticipantFromJSON (throughText (sent)).roleList.getObjects();

                // Reading keeps a role without text as an empty entry in the list, but writing
                // leaves it out. With no other role, "roles" is sent as null and nothing comes
                // back.
                if (role.detail.get().isEmpty())
                {
                    expect (sent["roles"].isVoid() && again.isEmpty(), c.detail);
                    continue;
                }

                expectEquals (sent["roles"][0]["category"].toString(), role.category.get());
                expectEquals (again.size(), 1);

                // A failed expectation does not stop the test, so the size is tested again before
                // the first element is read from what may be an empty list.
                if (again.size() == 1)
                    expectEquals (again.getReference (0).category.get() + "|" + again.getReference (0).detail.get(),
                                  juce::String (c.expected),
                                  c.detail);
            }
        }

        beginTest ("reading studios and publishers from their short objects");
        {
            // The "roles" in a short studio object are not read: "Mixing" is ignored and the
            // single role falls back to "Production", because no session type is given.
            const auto s =
                createStudioFromJSON (juce::JSON::parse (R"({"id": 3, "name": "Studio A", "roles": ["Mixing"]})"));
            expectEquals (s.id.get(), (juce::int64) 3);
            expectEquals (s.name.get(), juce::String ("Studio A"));
            // The id from the JSON goes to the 64-bit id alone. The order index stays empty until
            // toRIN numbers the studios, after the link between a role and its studio could be
            // looked up by id.
            expectEquals (s.order_index.get(), juce::String());
            expectEquals (s.roleList.size(), 1);
            expectEquals (s.roleList.getObjects().getReference (0).category.get() + "/"
                              + s.roleList.getObjects().getReference (0).detail.get(),
                          juce::String ("Studio/Production"));

            // The "Voice" role in the data is ignored, as a publisher gets its one fixed role.
            // That role is also what makes isPublisher() true below.
            const auto p = createPublisherFromJSON (juce::JSON::parse (
                R"({"id": 9, "name": "Pub", "city": "C", "roles": [{"category": "Voice", "detail": "Vocals"}]})"));
            expectEquals (p.roleList.size(), 1);
            expectEquals (p.roleList.getObjects().getReference (0).category.get() + "/"
                              + p.roleList.getObjects().getReference (0).detail.get(),
                          juce::String ("Organization/Publishing Company"));
            expectEquals (p.city.get(), juce::String ("C"));
            expect (p.isPublisher());
        }

        beginTest ("order indexes are numbered in one chain above those already used");
        {
            auto make = [] (std::initializer_list<const char*> indexes)
            {
                juce::Array<Participant> list;
                for (auto* index : indexes)
                {
                    Participant p (nullptr, false);
                    p.order_index = index;
                    list.add (p);
                }
                return list;
            };

            // For the first list the start is the largest of 1, 1 and 3 + 1, so the gap gets 4 and
            // 5 is returned. The gap at 2 is not reused, as the index could then clash with one
            // given elsewhere in the chain.
            auto participants = make ({ "1", "", "3" });
            auto studios = make ({ "", "" });
            juce::Array<Participant> none;

            auto next = assignMissingOrderIndexValues (participants, 1);
            expectEquals (next, 5);
            // The returned number has to be passed on to the next list. The studios have no index
            // of their own, so starting again at 1 would give them numbers the participants
            // already use; from 5 they get 5 and 6.
            next = assignMissingOrderIndexValues (studios, next);
            expectEquals (assignMissingOrderIndexValues (none, next), 7);
            expectEquals (participants.getReference (1).order_index.get() + ","
                              + studios.getReference (0).order_index.get() + ","
                              + studios.getReference (1).order_index.get(),
                          juce::String ("4,5,6"));
            // Even for an empty list the result is at least 1, so 0 is never given out as a new
            // index. That matters because a studio id of 0 reads as no studio.
            expectEquals (assignMissingOrderIndexValues (none, 0), 1);
        }

        beginTest ("toRIN links references to studios and publishers and keeps them apart");
        {
            // The ids are chosen to hit each linking case: 10 and 20 appear in the long and the
            // short lists, 11 is used by two studios, 98 and 99 belong to nobody, and one studio
            // has no id.
            const auto rin = CloudProjectJSON::toRIN (juce::JSON::parse (R"({
              "participants": [
                {"id": 1, "orderIndex": 1, "creditedName": "Pat",
                 "roles": [{"category": "Production", "detail": "Producer", "studio": {"studioId": 10, "sessionType": "Mixing"}},
                           {"category": "Production", "detail": "Producer", "studio": {"studioId": 10, "sessionType": "Tracking"}},
                           {"category": "Production", "detail": "Producer", "studio": {"studioId": 99, "sessionType": "Mixing"}}],
                 "publishers": [{"publisherId": 20, "splitPercentage": 50}, {"publisherId": 98}]},
                {"creditedName": "Kim", "roles": [{"category": "Production", "detail": "Producer", "studio": {"studioId": 11, "sessionType": "Mixing"}},
                                                   {"category": "Production", "detail": "Producer", "studio": {"studioId": 10, "sessionType": "Mixing"}}]}],
              "ondaraParticipants": [
                {"id": 10, "orderIndex": 10, "creditedName": "Studio A", "roles": [{"category": "Studio", "detail": "Mixing"}]},
                {"id": 20, "orderIndex": 20, "creditedName": "Both", "roles": [{"category": "Studio", "detail": "Mixing"},
                                                                                 {"category": "Organization", "detail": "Publishing Company"}]},
                {"id": 30, "creditedName": "Neither", "roles": [{"category": "Voice", "detail": "Vocals"}]}],
              "studios": [{"id": 10, "name": "Studio A again"}, {"id": 11, "name": "New 1"}, {"id": 11, "name": "New 2"}, {"name": "No id"}],
              "publishers": [{"id": 20, "name": "Both again"}, {"id": 21, "name": "Pub 21"}] })"));

            const auto all = rin.participantList.getObjects();
            juce::StringArray names;
            for (const auto& p : all)
                names.add (p.name.get() + "#" + p.order_index.get());

            // The result lists participants, then studios, then publishers. Kim gets 2, the first
            // number above Pat's 1. New studios start above 20 and get 21 to 23, and Pub 21
            // continues with 24, although its id was 21. "Studio A again" and "Both again" are
            // dropped because their ids are already known, and "Neither" is dropped as it is no
            // studio or publisher.
            expectEquals (
                names.joinIntoString (","),
                juce::String ("Pat#1,Kim#2,Studio A#10,Both#20,New 1#21,New 2#22,No id#23,Both#20,Pub 21#24"));

            const auto patRoles = all.getReference (0).roleList.getObjects();
            expectEquals (patRoles.getReference (0).studioRef.name.get() + "#"
                              + patRoles.getReference (0).studioRef.order_index.get(),
                          juce::String ("Studio A#10"));
            expectEquals (patRoles.getReference (2).studioRef.name.get()
                              + patRoles.getReference (2).studioRef.order_index.get(),
                          juce::String(),
                          "unknown studio");
            // The id is kept even when no studio has it; an unresolved reference is recognised by
            // its empty name and order index.
            expectEquals (patRoles.getReference (2).studioRef.id.get(), (juce::int64) 99);

            const auto kimRoles = all.getReference (1).roleList.getObjects();
            expectEquals (kimRoles.getReference (0).studioRef.name.get(),
                          juce::String ("New 1"),
                          "the first of two equal ids wins");

            // Studio A starts with "Mixing" and is named for Mixing and Tracking by Pat and for
            // Mixing by Kim. A session type it already has is not added again, so two roles remain
            // out of four mentions.
            juce::StringArray studioRoles;
            for (const auto& role : all.getReference (2).roleList.getObjects())
                studioRoles.add (role.detail.get());
            expectEquals (
                studioRoles.joinIntoString (","), juce::String ("Mixing,Tracking"), "one role per new session type");
            // New 1 was created with the default "Production" role and gains "Mixing" from Kim's
            // reference, so a studio's default role is kept beside the linked ones.
            expectEquals (all.getReference (4).roleList.getObjects().size(), 2);
            expectEquals (all.getReference (6).roleList.size(), 1, "an entry without id gets no links");

            const auto pubs = all.getReference (0).publisherRefList.getObjects();
            // The reference carried only the id 20 and the split; name and order index were filled
            // in from the publisher with that id.
            expectEquals (pubs.getReference (0).name.get() + "#" + pubs.getReference (0).order_index.get() + "#"
                              + pubs.getReference (0).split.get(),
                          juce::String ("Both#20#50.00"));
            expectEquals (pubs.getReference (1).name.get(), juce::String());
            // Entries 3 and 7 have the same name and order index, one from the studios and one
            // from the publishers. They must be separate trees, since a ValueTree can have just
            // one parent and a change to one must not alter the other.
            expect (all.getReference (3).tree != all.getReference (7).tree,
                    "a studio that is also a publisher comes back twice");
        }

        beginTest ("round trip of a filled document through the text of the project");
        {
            Rin rin (nullptr);
            auto& recording = rin.recording;
            recording.title = "Song";
            recording.artist_name = "Artist";
            recording.version = "Radio";
            recording.genre = "Pop";
            // An accented letter and a line break test the encoding and the escaping. The break
            // must be escaped in the JSON, which is why the sent text is later checked to hold no
            // real one.
            recording.lyrics = juce::String::fromUTF8 (u8"La la \u00e9\nSecond line");
            recording.key_signature = "C";
            recording.tempo = "120";
            recording.time_signature = "4/4";
            recording.record_label = "Label";
            recording.isrc = "QZAAA2000001";
            recording.iswc = "T-123.456.789-0";
            recording.source_format = "PCM(WAV)";
            // Source and mix get different rates and depths, so that a mix-up of the two groups of
            // keys shows as a wrong value in the comparison.
            recording.source_samplerate = "48000";
            recording.source_bitdepth = "24";
            recording.mix_format = "DSD";
            recording.mix_samplerate = "96000";
            recording.mix_bitdepth = "32";
            recording.release_date = "2021-05-04";
            recording.original_artist = "Orig";
            recording.emails = "a@b.c";
            recording.notes = "Notes";
            recording.private_notes = "Private";
            recording.hashid = "h";
            recording.is_explicit = "Yes";
            recording.contains_samples = "Yes";
            recording.is_indie = true;
            recording.has_union_sessions = true;
            recording.moods = "Calm,Dark";
            recording.date_mastered = "2021-04-01";
            recording.recording_date = "2021-03-01";
            recording.duration = "00:03:30";
            // juce::Time counts months from 0, so 4 is May. The times are local, and the later
            // comparison is between instants, so it holds in any time zone.
            recording.unionSessions.add ({ 1,
                                           "Overdub",
                                           juce::Time (2021, 4, 4, 10, 0, 0, 0, true),
                                           juce::Time (2021, 4, 4, 12, 0, 0, 0, true) });

            auto& albumRef = recording.albumRef;
            albumRef.track_number = "2";
            albumRef.disc_number = "1";
            // Each property gets a text containing its own name, such as "a genre", so that two
            // swapped keys in the writer or reader are reported. The release date is set
            // separately because it has to be a valid date to survive the date rule.
            for (auto* key : { "album_title",
                               "artist_name",
                               "genre",
                               "catalog_id",
                               "emails",
                               "grid",
                               "notes",
                               "upc_ean",
                               "version",
                               "project_id",
                               "hashid" })
                albumRef.album.tree.setProperty (key, juce::String ("a ") + key, nullptr);
            albumRef.album.release_date = "2021-05-04";

            auto pat = jsonTestHelpers::makeParticipant ("Pat", { { "Production", "Producer" } });
            // The order indexes have to agree with the references: Pat points to studio "2" and
            // publisher "3", and these are the indexes given to Studio A and Pub below. Otherwise
            // the links could not be rebuilt on reading.
            pat.order_index = "1";
            pat.legal_name = "Patricia";
            pat.email = "pat@example.com";
            pat.is_featured = "Yes";
            pat.is_credited = "Yes";
            pat.birth_date = "1990-04-07";
            pat.roleList.getObjects().getReference (0).studioRef.tree.copyPropertiesFrom (
                ParticipantStudioRef ("2", "Studio A", "Mixing").tree, nullptr);
            pat.publisherRefList.addObject (ParticipantPublisherRef ("3", "Pub", "50.00"));
            rin.participantList.addObject (pat);

            auto studioA = studio ("Studio A", "2", { "Mixing" });
            studioA.city = "City";
            rin.participantList.addObject (studioA);

            auto pub = jsonTestHelpers::makeParticipant ("Pub", { { "Organization", "Publishing Company" } });
            pub.order_index = "3";
            pub.rights_organization = "PRO";
            rin.participantList.addObject (pub);

            const auto text = juce::JSON::toString (CloudProjectJSON::fromRIN (rin), true);
            expect (! text.contains ("\n"), "sent on one line");

            const auto back = CloudProjectJSON::toRIN (juce::JSON::parse (text));
            const auto& r = back.recording;

            // Compared through the tree by property name, as text, so one loop serves them. Moods
            // are left out because their separator changes on the way, and the boolean flags and
            // sessions are checked on their own.
            for (auto* key : { "title",
                               "artist_name",
                               "version",
                               "genre",
                               "lyrics",
                               "key_signature",
                               "tempo",
                               "time_signature",
                               "record_label",
                               "isrc",
                               "iswc",
                               "source_format",
                               "source_samplerate",
                               "source_bitdepth",
                               "mix_format",
                               "mix_samplerate",
                               "mix_bitdepth",
                               "release_date",
                               "original_artist",
                               "emails",
                               "notes",
                               "private_notes",
                               "hashid",
                               "is_explicit",
                               "contains_samples",
                               "date_mastered",
                               "recording_date",
                               "duration",
                               "hashid" })
                expectEquals (r.tree[key].toString(), recording.tree[key].toString(), key);

            // Stored as "Calm,Dark" and sent as an array, the moods come back joined with a comma
            // and a space, so this one text differs from the original by design of the format.
            expectEquals (r.moods.get(), juce::String ("Calm, Dark"));
            expect (r.is_indie.get() && r.has_union_sessions.get());
            expectEquals (r.unionSessions.size(), 1);
            expect (r.unionSessions[0].startTime == recording.unionSessions[0].startTime);

            for (auto* key : { "album_title",
                               "artist_name",
                               "genre",
                               "catalog_id",
                               "emails",
                               "grid",
                               "notes",
                               "upc_ean",
                               "version",
                               "project_id",
                               "hashid",
                               "release_date" })
                expectEquals (r.albumRef.album.tree[key].toString(), albumRef.album.tree[key].toString(), key);

            expectEquals (r.albumRef.album.id.get(), juce::String ("300"));
            expectEquals (r.albumRef.track_number.get() + r.albumRef.disc_number.get(), juce::String ("21"));

            const auto participants = back.participantList.getObjects();
            // The studio and the publisher are each sent twice, as a participant object and as a
            // short object. Three participants and not five means that the reader matched the
            // pairs by id.
            expectEquals (participants.size(), 3);
            const auto& p = participants.getReference (0);
            expectEquals (p.name.get() + "|" + p.legal_name.get() + "|" + p.email.get() + "|" + p.birth_date.get() + "|"
                              + p.is_featured.get(),
                          juce::String ("Pat|Patricia|pat@example.com|1990-04-07|Yes"));
            const auto role = p.roleList.getObjects().getReference (0);
            // The role's studio object holds no name, so "Studio A" and the order index 2 can only
            // come from the link that the reader rebuilt with the studio's id.
            expectEquals (role.category.get() + "|" + role.detail.get() + "|" + role.studioRef.name.get() + "|"
                              + role.studioRef.order_index.get() + "|" + role.studioRef.role.get(),
                          juce::String ("Production|Producer|Studio A|2|Mixing"));
            const auto ref = p.publisherRefList.getObjects().getReference (0);
            expectEquals (ref.name.get() + "|" + ref.order_index.get() + "|" + ref.split.get(),
                          juce::String ("Pub|3|50.00"));
            // The city shows that the studio was read from its full participant object and that
            // further fields survive beside name and role.
            expectEquals (participants.getReference (1).name.get() + "|" + participants.getReference (1).city.get(),
                          juce::String ("Studio A|City"));
            expectEquals (participants.getReference (2).name.get(), juce::String ("Pub"));
            expect (participants.getReference (2).isPublisher());
        }
    }
};

static CloudProjectJsonTest cloudProjectJsonTest;

} // namespace brvn
#endif
