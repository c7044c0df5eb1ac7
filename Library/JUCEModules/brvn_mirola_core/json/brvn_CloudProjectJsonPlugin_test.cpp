/*
 * Checks the JSON that the plug-in build writes for a shared project; reading it back is not
 * tested here. Documents are filled in memory, passed to CloudProjectJSON::fromRIN and compared by
 * key order, by value and by the one-line text of whole arrays. The expected dates are local
 * midnights with an offset, so the run first fixes the process time zone and puts the old one back
 * when it ends. Three groups follow: a filled document, the date rule on its own, and an empty
 * document.
 */
#if BRVN_CORVINA_BUILD
namespace brvn
{
class CloudProjectJsonPluginTest final : public juce::UnitTest
{
public:
    CloudProjectJsonPluginTest() : juce::UnitTest ("Cloud project JSON (plug-in)", "brvn_mirola_core") {}

    /** The local time zone set for as long as the object lives. */
    struct ScopedTimeZone
    {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may no longer be valid once the variable changes. tzset makes the C library take
        // up the new zone.
        explicit ScopedTimeZone (const char* zone)
        {
            if (const auto* current = std::getenv ("TZ"))
                previous = current;

            ::setenv ("TZ", zone, 1);
            ::tzset();
        }

        ~ScopedTimeZone()
        {
            if (previous)
                ::setenv ("TZ", previous->c_str(), 1);
            else
                ::unsetenv ("TZ");

            ::tzset();
        }

        // Empty when TZ was not set at all, so that the destructor removes the variable instead of
        // leaving it set to an empty text.
        std::optional<std::string> previous;
    };

    // The order index matters here because the JSON uses it as the id: "2" for Both becomes "id":
    // 2 in the short studio and publisher objects.
    static Participant participant (const juce::String& name,
                                    const juce::String& orderIndex,
                                    std::initializer_list<std::pair<const char*, const char*>> roles)
    {
        auto p = jsonTestHelpers::makeParticipant (name, roles);
        p.order_index = orderIndex;
        return p;
    }

    void runTest() override
    {
        using namespace jsonTestHelpers;
        // Must be set before a date is converted and live until the end of the run. Berlin has
        // summer time, so the expected offsets differ by season: +01:00 in January, +02:00 in
        // July.
        const ScopedTimeZone berlin ("Europe/Berlin");

        beginTest ("a filled document: the 40 keys in order and their values");
        {
            Rin rin (nullptr);
            auto& r = rin.recording;
            r.title = "Song";
            r.artist_name = "Artist";
            r.version = "Radio";
            r.moods = "Calm,Dark";
            r.is_explicit = "yes";
            r.contains_samples = "Yes";
            r.record_label = "Own Label";
            r.release_date = "2019-7-5";
            r.date_mastered = "2019-01-31";
            r.recording_date = "2018-12-01";
            r.duration = "3:30";
            r.albumRef.album.album_title = "Album";
            r.albumRef.album.release_date = "2019-7-5";
            r.albumRef.track_number = "4";

            rin.participantList.addObject (participant ("Studio A", "0", { { "Studio", "Mixing" }, { "Studio", "" } }));
            rin.participantList.addObject (participant ("Pub Co", "1", { { "Organization", "Publishing Company" } }));
            // Counts as a studio through its first role and as a publisher through the detail of
            // its second, although that role's category is "Other". It therefore appears in both
            // short lists below.
            rin.participantList.addObject (
                participant ("Both", "2", { { "Studio", "Tracking" }, { "Other", "Publishing Company" } }));
            auto singer = participant ("Singer", "3", { { "Performer", "Vocals" } });
            singer.birth_date = "1990-4-7";
            rin.participantList.addObject (singer);

            const auto json = throughText (CloudProjectJSON::fromRIN (rin));

            expectEquals (
                keysOf (json).joinIntoString (","),
                juce::String ("id,title,mainArtist,version,genre,lyrics,keySignature,tempo,timeSignature,recordLabel,"
                              "isrc,iswc,sourceFormat,sourceSampleRate,sourceBitDepth,mixFormat,mixSampleRate,"
                              "mixBitDepth,releaseDate,originalArtist,emails,notes,privateNotes,hashid,moods,explicit,"
                              "containsSamples,isIndie,includesUnionSessions,hasUnregisteredRecordLabel,"
                              "dateMastered,recordingDate,createdAt,duration,ondaraParticipants,participants,"
                              "studios,sessions,publishers,album"));
            expectEquals (keysOf (json).size(), 40);

            expectEquals (json["releaseDate"].toString(), juce::String ("2019-07-05T00:00:00.000+02:00"));
            expectEquals (json["dateMastered"].toString(), juce::String ("2019-01-31T00:00:00.000+01:00"));
            expectEquals (json["recordingDate"].toString(), juce::String ("2018-12-01"), "no date rule");
            expectEquals (json["moods"].toString(), juce::String ("Calm,Dark"), "one string, comma included");
            expect (json["explicit"].isBool() && ! (bool) json["explicit"], "lower-case yes is not Yes");
            expect ((bool) json["containsSamples"]);
            expect (json["genre"].isVoid(), "empty texts are null");

            // The roles here are plain details in their stored order. The empty detail of Studio A
            // is kept, and Both also lists "Publishing Company", which is not a studio role.
            expectEquals (
                juce::JSON::toString (json["studios"], true),
                juce::String (
                    "[{\"id\": 0, \"name\": \"Studio A\", \"city\": \"\", \"state\": \"\", \"country\": \"\", \"roles\": [\"Mixing\", \"\"]}, "
                    "{\"id\": 2, \"name\": \"Both\", \"city\": \"\", \"state\": \"\", \"country\": \"\", \"roles\": [\"Tracking\", \"Publishing Company\"]}]"));
            expectEquals (
                juce::JSON::toString (json["publishers"], true),
                juce::String (
                    "[{\"id\": 1, \"name\": \"Pub Co\", \"pro\": \"\"}, {\"id\": 2, \"name\": \"Both\", \"pro\": \"\"}]"));
            // Studio A, Pub Co and Both make three, so Both is not repeated for its two functions.
            // The singer is the one entry left for "participants".
            expectEquals (json["ondaraParticipants"].size(), 3, "the studio and publisher once each");
            expectEquals (json["participants"].size(), 1);
            expectEquals (json["participants"][0]["dateOfBirth"].toString(),
                          juce::String ("1990-04-07T00:00:00.000+02:00"));
            expect (json["sessions"].isVoid());

            const auto album = json["album"];
            expectEquals ((int) album["id"], 300);
            expectEquals (album["recordLabel"].toString(), juce::String ("Own Label"));
            expectEquals (
                album["releaseDate"].toString(), juce::String ("2019-7-5"), "the album's date goes as it stands");
            expectEquals (album["trackNumber"].toString(), juce::String ("4"));
        }

        beginTest ("the date rule: valid days at local midnight, everything else null");
        {
            // A null second member means that JSON null is expected. 2020 is a leap year
            // (divisible by 4, not by 100), so 29 February passes, while 2021 allows 28 days.
            // "2019--05" splits into three parts with an empty middle one, and "+7" fails the
            // digits-only test that a plain integer conversion would let through.
            const std::pair<const char*, const char*> cases[] = {
                { "2019-07-05", "2019-07-05T00:00:00.000+02:00" },
                { "2019-7-5", "2019-07-05T00:00:00.000+02:00" },
                { "2020-02-29", "2020-02-29T00:00:00.000+01:00" },
                { "2021-02-29", nullptr },
                { "2021-02-31", nullptr },
                { "19-07-05", nullptr },
                { "2019-13-01", nullptr },
                { "2019-07-00", nullptr },
                { "2019/07/05", nullptr },
                { "2019-07-05-01", nullptr },
                { "2019--05", nullptr },
                { "fifth of July", nullptr },
                { "2019-+7-05", nullptr },
                { "", nullptr },
            };

            for (const auto& [text, expected] : cases)
            {
                Rin rin (nullptr);
                rin.recording.release_date = text;
                const auto value = CloudProjectJSON::fromRIN (rin)["releaseDate"];

                if (expected == nullptr)
                    expect (value.isVoid(), text);
                else
                    expectEquals (value.toString(), juce::String (expected), text);
            }
        }

        beginTest ("an empty document");
        {
            Rin rin (nullptr);
            const auto text = juce::JSON::toString (CloudProjectJSON::fromRIN (rin), true);

            // Title and main artist stay empty texts while other empty texts become null, and the
            // two participant lists are [] while the short lists are null. A reader can tell these
            // apart, so the difference is pinned.
            for (auto* part : { "\"title\": \"\"",
                                "\"mainArtist\": \"\"",
                                "\"version\": null",
                                "\"moods\": null",
                                "\"releaseDate\": null",
                                "\"dateMastered\": null",
                                "\"isIndie\": false",
                                "\"hasUnregisteredRecordLabel\": false",
                                "\"ondaraParticipants\": []",
                                "\"participants\": []",
                                "\"studios\": null",
                                "\"sessions\": null",
                                "\"publishers\": null" })
                expect (text.contains (part), part);
        }
    }
};

// Constructing a juce::UnitTest adds it to the list that the test runner works through, so this
// object is what makes the test run.
static CloudProjectJsonPluginTest cloudProjectJsonPluginTest;
} // namespace brvn
#endif
