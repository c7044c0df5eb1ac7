/*
 * Pins the JSON object built from the form state by filling states in memory and reading toJSON()
 * back, with no page or dialog involved. Helpers append records straight to the state's lists, and
 * key order is compared as one joined string. The cases run from an untouched form through the
 * encoding of its lists to the record types behind them, and end with a reset that must match a
 * fresh state. No state is shared between test cases, though the session block case clears and
 * refills one of its own.
 */
#include "SagFormGeneratorState.h"

namespace
{
// Returns the names in the object's own order, because the tests check order as well as presence.
// A var that holds no object gives an empty array, so a wrong type fails the comparison instead of
// crashing.
juce::StringArray keysOf (const juce::var& object)
{
    juce::StringArray keys;

    if (auto* o = object.getDynamicObject())
        for (const auto& property : o->getProperties())
            keys.add (property.name.toString());

    return keys;
}

// Appends to whatever the list already holds. A new state starts with one empty block, so a test
// that reads its own block at index 0 has to clear the list first.
SessionTimeInfo
    addBlock (SagFormGeneratorState& state, const juce::String& start, const juce::String& end, const juce::String& ids)
{
    SessionTimeInfo block (nullptr);
    block.start_time = start;
    block.end_time = end;
    block.recording_ids = ids;
    state.sessionTimeList.addObject (block);
    return block;
}

// Here ids is a run of single digits, "02" for recordings 0 and 2, unlike the comma-separated ids
// of addBlock. The featured flag is left at what createDefault() gives.
SagProfessional addProfessional (SagFormGeneratorState& state, const juce::String& ssn, const juce::String& ids)
{
    SagProfessional professional (SagProfessional::createDefault(), nullptr);
    professional.name = "Vee";
    professional.ssn = ssn;
    professional.recording_ids = ids;
    state.professionalList.addObject (professional);
    return professional;
}
} // namespace

class SagFormGeneratorStateTest final : public juce::UnitTest
{
public:
    // The second argument is the test's category, shared with the form page test, so a runner
    // asked for that category takes both.
    SagFormGeneratorStateTest() : juce::UnitTest ("SAG-AFTRA form state and request object", "sag_form") {}

    void runTest() override
    {
        beginTest ("a new form's object: the properties in order, then the lists; one empty session block");
        {
            SagFormGeneratorState state;
            const auto json = state.toJSON();

            // hours_of_employment is missing from this list on purpose: the one block of a new
            // form has no times yet.
            expectEquals (keysOf (json).joinIntoString (","),
                          juce::String ("artist_name,release_name,job_number,record_label,record_co,record_co_address,"
                                        "record_co_city,record_co_state,record_co_post_code,recording_studio,"
                                        "recording_date,producer,producer_address,producer_phone,recording_type,"
                                        "recordings,session_times,professionals"));
            // The type is checked before the value, because the cast to int would also accept the
            // text "0".
            expect (json["recording_type"].isInt());
            expectEquals ((int) json["recording_type"], 0);
            // A list without entries goes as an empty string, not as an empty array, so whatever
            // reads the object has to expect either type under this key.
            expect (json["recordings"].isString() && json["recordings"].toString().isEmpty());
            expect (json["professionals"].isString() && json["professionals"].toString().isEmpty());
            expect (json["session_times"].isArray());
            expectEquals (json["session_times"].size(), 1);
            expectEquals (keysOf (json["session_times"][0]).joinIntoString (","),
                          juce::String ("start_time,end_time,recording_ids"));
            // The key stays in the block although it has no value. JUCE writes a void value as
            // null, which the text check further down confirms.
            expect (json["session_times"][0]["recording_ids"].isVoid());
            expect (! json.hasProperty ("hours_of_employment"));
            expect (juce::JSON::toString (json).contains ("\"recording_ids\": null"), juce::JSON::toString (json));
        }

        beginTest ("recording_type: 0 as an integer, else the type's key, \"other\" for an unknown id");
        {
            for (const auto& [id, expected] : std::initializer_list<std::pair<int, const char*>> {
                     { 1, "single" }, { 5, "music_video" }, { 6, "other" }, { 9, "other" }, { -3, "other" } })
            {
                SagFormGeneratorState state;
                state.recording_type = id;
                expectEquals (state.toJSON()["recording_type"].toString(), juce::String (expected));
                // Index 14 is the property's place in the new form's key list, counted from 0.
                // Changing the value from an integer to a string must not move it.
                expectEquals (keysOf (state.toJSON()).indexOf ("recording_type"), 14);
            }

            expectEquals (SagRecordingType::getTypeWithId (5).name, juce::String ("Music Video Move-Over"));
            // The lookup itself answers "other" for 0, so the unset type has to be handled before
            // the lookup, or a new form would claim a type nobody chose.
            expectEquals (SagRecordingType::getTypeWithId (0).key, juce::String ("other"));
            expectEquals (SagRecordingType::getAllTypes().size(), 6);
        }

        beginTest (
            "vocalists: a four-character SSN is masked, others go as stored; recording digits as an array or null");
        {
            struct Case
            {
                const char* ssn;
                const char* sentSsn;
                const char* ids;
                const char* sentIds;
            };

            // Length alone decides the masking: "ab12" is masked although it has letters, while
            // five and nine characters go through unchanged. The ids are read one character at a
            // time, so "701" names three recordings and the x in "1x" becomes 0.
            for (const auto& c : { Case { "1234", "XXX-XX-1234", "02", "[0, 2]" },
                                   Case { "12345", "12345", "", "null" },
                                   Case { "123456789", "123456789", "701", "[7, 0, 1]" },
                                   Case { "", "", "0", "[0]" },
                                   Case { "ab12", "XXX-XX-ab12", "1x", "[1, 0]" } })
            {
                SagFormGeneratorState state;
                addProfessional (state, c.ssn, c.ids);
                const auto professional = state.toJSON()["professionals"][0];

                expectEquals (professional["ssn"].toString(), juce::String (c.sentSsn));
                // The true asks for output on a single line, which lets the expected arrays be
                // written as plain text.
                expectEquals (juce::JSON::toString (professional["recording_ids"], true), juce::String (c.sentIds));
                expect (professional["is_featured"].isBool());
                expectEquals (keysOf (professional).joinIntoString (","),
                              juce::String ("name,is_featured,address,city,state,post_code,ssn,recording_ids"));
            }
        }

        beginTest (
            "session blocks: recording ids by commas, empty places as 0, null when empty; hours of the complete blocks");
        {
            // Each comma separates two places, and an empty place converts to 0, the number of the
            // first recording. "0,2," therefore gives three entries, while a wholly empty string
            // gives null and not [0].
            for (const auto& [ids, sent] :
                 std::initializer_list<std::pair<const char*, const char*>> { { "0,2", "[0, 2]" },
                                                                              { "0,,2", "[0, 0, 2]" },
                                                                              { "0,2,", "[0, 2, 0]" },
                                                                              { "", "null" },
                                                                              { " 3", "[3]" } })
            {
                SagFormGeneratorState state;
                state.sessionTimeList.clear();
                addBlock (state, "10:00am", "1:00pm", ids);
                expectEquals (juce::JSON::toString (state.toJSON()["session_times"][0]["recording_ids"], true),
                              juce::String (sent));
            }

            SagFormGeneratorState state;
            state.sessionTimeList.clear();
            // The first and third blocks have both ends and are joined by a comma; the second
            // lacks its end and is left out. The third has no recordings and still counts, so the
            // hours depend on the times alone.
            addBlock (state, "10:00am", "1:00pm", "0");
            addBlock (state, "11:00am", "", "0");
            addBlock (state, "2:00pm", "5:00pm", "");
            auto json = state.toJSON();
            expectEquals (json["hours_of_employment"].toString(), juce::String ("10:00am-1:00pm,2:00pm-5:00pm"));
            // Cutting the text after "professionals," shows that the hours come last and that
            // nothing else was added.
            expectEquals (keysOf (json).joinIntoString (",").fromLastOccurrenceOf ("professionals,", false, false),
                          juce::String ("hours_of_employment"));

            state.sessionTimeList.clear();
            addBlock (state, "", "5:00pm", "0");
            // With no complete block the key is omitted rather than sent empty, while the
            // half-filled block itself still goes out in session_times.
            expect (! state.toJSON().hasProperty ("hours_of_employment"));
            expect (state.toJSON()["session_times"].isArray());

            state.sessionTimeList.clear();
            expect (state.toJSON()["session_times"].toString().isEmpty());
        }

        beginTest ("recordings go as their properties, the reference as an integer");
        {
            SagFormGeneratorState state;
            SagRecording recording (nullptr);
            // Read from the tree rather than through the member, to show that -1 is really stored
            // in the node. It cannot be mistaken for a recording's position.
            expectEquals (recording.tree[SagRecordingIds::recording_reference].toString(), juce::String ("-1"));
            recording.title = "Song";
            recording.track_number = "3";
            recording.num_minutes = "04";
            recording.recording_reference = 2;
            state.recordingList.addObject (recording);

            const auto sent = state.toJSON()["recordings"];
            // num_minutes is text and keeps its leading zero; the reference is an integer and
            // appears without quotes.
            expectEquals (
                juce::JSON::toString (sent, true),
                juce::String (
                    R"([{"title": "Song", "track_number": "3", "num_minutes": "04", "recording_reference": 2}])"));

            // Wrapping an existing node does not write the defaults into it, so the missing
            // reference reads as 0 here and not as -1.
            SagRecording bare (juce::ValueTree (SagRecordingIds::SAG_RECORDING), nullptr);
            expectEquals (bare.recording_reference.get(), 0);
        }

        beginTest ("a vocalist from a participant: legal name first, \"Yes\" exactly, the two address lines joined");
        {
            struct Case
            {
                const char* name;
                const char* legalName;
                const char* featured;
                const char* address1;
                const char* address2;
                const char* expectedName;
                bool expectedFeatured;
                const char* expectedAddress;
            };

            // The second address line decides the joining: if filled, it is added after a comma
            // even when the first line is empty, hence ", Apt 2". The featured comparison respects
            // case, so "yes" counts as false.
            for (const auto& c :
                 { Case { "Vee", "", "Yes", "1 Road", "", "Vee", true, "1 Road" },
                   Case { "Vee", "Veronica Lee", "yes", "1 Road", "Apt 2", "Veronica Lee", false, "1 Road, Apt 2" },
                   Case { "Vee", "", "", "", "Apt 2", "Vee", false, ", Apt 2" } })
            {
                brvn::Participant participant (nullptr);
                participant.name = c.name;
                participant.legal_name = c.legalName;
                participant.is_featured = c.featured;
                participant.address1 = c.address1;
                participant.address2 = c.address2;
                participant.city = "Nashville";
                participant.ssn = "123456789";

                SagProfessional professional (participant);
                expectEquals (professional.name.get(), juce::String (c.expectedName));
                expect (professional.is_featured.get() == c.expectedFeatured);
                expectEquals (professional.address.get(), juce::String (c.expectedAddress));
                expectEquals (professional.city.get(), juce::String ("Nashville"));
                expectEquals (professional.ssn.get(), juce::String ("123456789"));
                expect (professional.recording_ids.get().isEmpty());
                // Building the record does not put it into any list. The caller has to add it, as
                // addProfessional does.
                expect (! professional.tree.getParent().isValid());
            }
        }

        beginTest ("copies and moves view the same node");
        {
            // Copying a record copies the view, not the data. Code that needs an independent
            // record must create a new one, or its writes show up in the original.
            SessionTimeInfo block (nullptr);
            auto copy = block;
            auto moved = std::move (block);
            copy.start_time = "9:45am";
            expectEquals (moved.start_time.get(), juce::String ("9:45am"));
            expectEquals (block.start_time.get(), juce::String ("9:45am")); // the moved-from record still views it
        }

        beginTest ("a reset gives a new form's properties and lists back, on the same tree");
        {
            SagFormGeneratorState state;
            // A ValueTree refers to a shared node and == compares that identity, so the later
            // check proves that the reset kept the node, and with it whatever else refers to it.
            const auto node = state.tree;
            state.artist_name = "A";
            state.recording_type = 3;
            state.tree.setProperty ("stray", 1, nullptr);
            addProfessional (state, "1234", "0");
            addBlock (state, "1", "2", "0");
            state.rinFileList.addObject (brvn::RinFile ("/x.rin", "1", "Album", nullptr));

            state.resetToDefaults();

            expect (state.tree == node);
            expect (! state.tree.hasProperty ("stray"));
            expect (state.artist_name.get().isEmpty());
            // Reading the tree directly checks the stored value and not just what the member
            // reports.
            expectEquals ((int) state.tree[SagFormGeneratorIds::recording_type], 0);
            expectEquals (state.professionalList.size(), 0);
            expectEquals (state.rinFileList.size(), 0);
            expectEquals (state.sessionTimeList.size(), 1);
            expect (state.sessionTimeList.getObjects().getReference (0).start_time.get().isEmpty());
            // Comparing with a fresh state also covers the properties that are not checked by name
            // above.
            expectEquals (juce::JSON::toString (state.toJSON()),
                          juce::JSON::toString (SagFormGeneratorState().toJSON()));
        }
    }
};

// Constructing a UnitTest adds it to JUCE's list of tests, from which a runner picks it up;
// nothing else needs to refer to this object.
static SagFormGeneratorStateTest sagFormGeneratorStateTest;
