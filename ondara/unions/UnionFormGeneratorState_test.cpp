/*
 * Checks the AFM form's data model and the request object built from it, with no window or page
 * involved. The cases create fresh UnionFormGeneratorState objects, write to them through cached
 * values or through records added to the lists, then call buildUnionFormObject and compare the
 * resulting var or its JSON text. Records are views onto tree nodes, so an edit made through a
 * copy taken from a list reaches the form, and several cases depend on this. The request is a
 * snapshot, so it has to be built again after an edit.
 */
#include "UnionFormGeneratorState.h"

namespace
{
// Returns the property names in the order the object stores them, so joining the result checks key
// order as well as presence. A var that holds no DynamicObject gives an empty list.
juce::StringArray keysOf (const juce::var& object)
{
    juce::StringArray keys;

    if (auto* o = object.getDynamicObject())
        for (const auto& property : o->getProperties())
            keys.add (property.name.toString());

    return keys;
}

// Adds one employee with the given flags and returns a record over the same node, so a later edit
// through the returned object also changes the form's entry.
UnionProfessional
    addProfessional (UnionFormGeneratorState& state, const juce::String& name, bool performer, bool producer)
{
    UnionProfessional professional (nullptr);
    professional.employees_name = name;
    professional.is_performer = performer;
    professional.is_producer = producer;
    state.professionalList.addObject (professional);
    return professional;
}

// The twenty-five text properties in tree order, then the three lists and the hours derived from
// the session times: 29 keys. The test compares the joined text, so moving a key fails just like
// dropping one.
const char* const expectedKeys = "form_type,release_name,rpno,afm_local_no,date,record_co,label,record_co_label_rep,"
                                 "record_co_address_1,record_co_address_2,record_co_rep_phone,recording_date,"
                                 "recording_studio,city,state,music_prod_co_name,production_type,payment_type,"
                                 "original_report_form_no,original_recording_date,name_of_artist_or_group,"
                                 "producer_name,producer_address,industry_project_no,memo,recordings,session_times,"
                                 "professionals,hours_of_employment";
} // namespace

class UnionFormGeneratorStateTest final : public juce::UnitTest
{
public:
    UnionFormGeneratorStateTest() : juce::UnitTest ("AFM form state and request object", "afm_form") {}

    void runTest() override
    {
        beginTest ("a new form: report type -1, 25 empty texts, one empty session block; its object's 29 keys");
        {
            // The type passed to buildUnionFormObject is separate from state.reportTypeId, which
            // stays -1 here. Both report types must give the same keys.
            for (const auto reportType : { afmB4ReportTypeId, afmB9ReportTypeId })
            {
                UnionFormGeneratorState state;
                expectEquals (state.reportTypeId, -1);
                expectEquals (state.tree.getNumProperties(), 25);
                expectEquals (state.tree.getNumChildren(), 4);
                expectEquals (state.sessionTimeList.size(), 1);

                const auto json = buildUnionFormObject (state, reportType);
                expectEquals (keysOf (json).joinIntoString (","), juce::String (expectedKeys));
                // Empty lists are sent in different forms: no recordings gives an empty string, no
                // employees gives an empty array, and the session times are an array of one
                // because a new form holds one empty block.
                expect (json["recordings"].isString() && json["recordings"].toString().isEmpty());
                expect (json["professionals"].isArray() && json["professionals"].size() == 0);
                expect (json["session_times"].isArray() && json["session_times"].size() == 1);
                expect (json["hours_of_employment"].isString() && json["hours_of_employment"].toString().isEmpty());
                expect (juce::JSON::toString (json).contains ("\"professionals\": []"));

                state.sessionTimeList.clear();
                expect (buildUnionFormObject (state, reportType)["session_times"].toString().isEmpty());
                expect (buildUnionFormObject (state, reportType)["session_times"].isString());
            }
        }

        beginTest ("afm_local_no: the leading digits as decimal text, any length kept exactly");
        {
            // Twenty digits, larger than the biggest unsigned 64-bit value 18446744073709551615,
            // so a conversion through an integer would not return this text.
            const auto twenty = juce::String ("98765432109876543210");

            // Leading spaces are skipped and reading stops at the first character that is no
            // digit, so "  12ab" gives "12"; leading zeros go, so "0047" gives "47". A sign is not
            // a digit, hence "-5" gives "0". Blanks alone give "0", while a text with no
            // characters stays "".
            for (const auto& [typed, sent] :
                 std::initializer_list<std::pair<juce::String, juce::String>> { { "", "" },
                                                                                { "  12ab", "12" },
                                                                                { "0047", "47" },
                                                                                { "-5", "0" },
                                                                                { "+5", "0" },
                                                                                { "Other", "0" },
                                                                                { "   ", "0" },
                                                                                { "000", "0" },
                                                                                { "47 (Los Angeles)", "47" },
                                                                                { "257 (Nashville)", "257" },
                                                                                { twenty, twenty },
                                                                                { "00" + twenty + "x", twenty } })
            {
                UnionFormGeneratorState state;
                state.afm_local_no = typed;
                const auto value = buildUnionFormObject (state, afmB4ReportTypeId)["afm_local_no"];
                expect (value.isString(), typed);
                expectEquals (value.toString(), sent, typed);
            }
        }

        beginTest ("payment and production types: the key of the row with the stored id, \"\" and \"0\" unset");
        {
            struct Case
            {
                int reportType;
                juce::String payment, production, paymentKey, productionKey;
            };

            // Id 2 is a B4 payment type but not a B9 one, so payment "2" gives a key with 18 and
            // an empty text with 19. Production ids are looked up in one table for both reports:
            // "7" is found either way, and "10" lies past the last id, 9.
            for (const auto& c :
                 std::initializer_list<Case> { { 18, "2", "7", "non_symphonic_special", "mp_soundtrack" },
                                               { 19, "2", "7", "", "mp_soundtrack" },
                                               { 18, "3", "10", "symphonic_3_hours", "" },
                                               { 19, "3", "1", "symphonic_3_hours", "original_session" },
                                               { 19, "7", "9", "chamber", "other" },
                                               { 18, "8", "", "low_budget_recording", "" },
                                               { 18, "0", "0", "", "" },
                                               { 18, "", "", "", "" },
                                               { 19, "x", "-1", "", "" } })
            {
                UnionFormGeneratorState state;
                state.payment_type = c.payment;
                state.production_type = c.production;
                const auto json = buildUnionFormObject (state, c.reportType);
                const auto what = juce::String (c.reportType) + " " + c.payment + "/" + c.production;
                expectEquals (json["payment_type"].toString(), c.paymentKey, what);
                expectEquals (json["production_type"].toString(), c.productionKey, what);
                // The two helpers must agree with the builder: a value counts as chosen exactly
                // when the request carries a key for it.
                expect (isChosenPaymentType (c.payment, c.reportType) == c.paymentKey.isNotEmpty(), what);
                expect (isChosenProductionType (c.production) == c.productionKey.isNotEmpty(), what);
            }

            expectEquals (UnionPaymentType::getB4Types().size(), 8);
            expectEquals (UnionPaymentType::getB9Types().size(), 3);
            // Array positions are not ids. Position 1 of the B9 table and position 2 of the B4
            // table both hold id 3, under different names.
            expectEquals (UnionPaymentType::getB9Types()[1].name, juce::String ("Symphonic"));
            expectEquals (UnionPaymentType::getB4Types()[2].name, juce::String ("Symphonic (3 hours)"));
            expectEquals (UnionProductionType::getAllTypes()[6].name, juce::String ("Motion Picture Soundtrack"));
        }

        beginTest ("date is sent as recording_date too; the other texts as stored; the tree is not changed");
        {
            UnionFormGeneratorState state;
            state.date = "2024-5-";
            state.recording_date = "ignored";
            state.rpno = "RP-7";
            state.memo = "A \"memo\"";
            // createCopy() makes a separate deep copy, so the comparison at the end would notice a
            // property or child changed while the object was built.
            const auto before = state.tree.createCopy();
            const auto json = buildUnionFormObject (state, afmB9ReportTypeId);
            expectEquals (json["date"].toString(), juce::String ("2024-5-"));
            expectEquals (json["recording_date"].toString(), juce::String ("2024-5-"));
            expectEquals (json["rpno"].toString(), juce::String ("RP-7"));
            expectEquals (json["memo"].toString(), juce::String ("A \"memo\""));
            expect (state.tree.isEquivalentTo (before));
        }

        beginTest ("recordings and session times in list order; hours of the complete blocks joined with \",\"");
        {
            UnionFormGeneratorState state;
            UnionRecording recording (nullptr);
            expectEquals (recording.recording_reference.get(), -1);
            recording.title_of_tunes_pieces = "Song";
            recording.track_number = "3";
            recording.no_of_minutes = "4";
            recording.recording_reference = 0;
            state.recordingList.addObject (recording);

            // A new form already has one block, so this is that block and not an added one. The
            // local is a copy of the record, yet its edits land in the form's tree.
            auto first = state.sessionTimeList.getObjects().getReference (0);
            first.start_time = "10:00am";
            first.end_time = "1:00pm";
            first.recording_ids = "0";

            // With a start but no end the block still appears in session_times, but it adds
            // nothing to hours_of_employment.
            SessionTimeInfo partial (nullptr);
            partial.start_time = "2:00pm";
            state.sessionTimeList.addObject (partial);

            auto json = buildUnionFormObject (state, afmB4ReportTypeId);
            expectEquals (json["recordings"].size(), 1);
            expectEquals (keysOf (json["recordings"][0]).joinIntoString (","),
                          juce::String ("title_of_tunes_pieces,track_number,no_of_minutes,recording_reference"));
            expect (json["recordings"][0]["recording_reference"].isInt());
            expectEquals (json["session_times"].size(), 2);
            expect (json["session_times"][1]["recording_ids"].isVoid());
            expectEquals (json["hours_of_employment"].toString(), juce::String ("10:00am-1:00pm"));

            // The end time completes the block, and the second build joins both ranges with a
            // comma. The earlier json does not follow the edit, hence the new call.
            auto second = state.sessionTimeList.getObjects().getReference (1);
            second.end_time = "5:00pm";
            json = buildUnionFormObject (state, afmB4ReportTypeId);
            expectEquals (json["hours_of_employment"].toString(), juce::String ("10:00am-1:00pm,2:00pm-5:00pm"));
            expect (juce::JSON::toString (json).contains ("\"recording_ids\": null"));

            // Wrapping a bare node adds no default reference: the cached int reads 0 when the
            // property is absent, whereas a newly created recording has -1.
            UnionRecording lacking (juce::ValueTree (UnionRecordingIds::UNION_RECORDING), nullptr);
            expectEquals (lacking.recording_reference.get(), 0);
        }

        beginTest ("\"regular\" sends the performers and \"producer\" (exactly) the producers");
        {
            UnionFormGeneratorState state;
            addProfessional (state, "Perf", true, false);
            addProfessional (state, "Prod", false, true);
            addProfessional (state, "Both", true, true);
            addProfessional (state, "Neither", false, false);

            // Sets form_type first, since the builder picks the employees from the value stored at
            // that moment.
            auto namesFor = [&state] (const juce::String& formType)
            {
                state.form_type = formType;
                juce::StringArray names;
                // Kept in a local so that the array outlives the loop; getArray() returns a
                // pointer into the var.
                const auto professionals = buildUnionFormObject (state, afmB4ReportTypeId)["professionals"];

                for (const auto& p : *professionals.getArray())
                    names.add (p["employees_name"].toString());

                return names.joinIntoString (",");
            };

            expectEquals (namesFor ("regular"), juce::String ("Perf,Both"));
            expectEquals (namesFor ("producer"), juce::String ("Prod,Both"));
            // The comparison is case-sensitive, so "Producer" selects the performers. Someone with
            // both flags appears in both selections, and someone with neither in none.
            expectEquals (namesFor ("Producer"), juce::String ("Perf,Both"));
            expectEquals (namesFor (""), juce::String ("Perf,Both"));

            state.professionalList.clear();
            addProfessional (state, "Perf", true, false);
            state.form_type = "producer";
            const auto none = buildUnionFormObject (state, afmB4ReportTypeId)["professionals"];
            expect (none.isArray() && none.size() == 0);
        }

        beginTest ("an employee's entry: properties in order, then roles; SSN, tunes, cartage and scale forms");
        {
            UnionProfessional professional (nullptr);
            expectEquals (professional.no_of_doubles.get(), juce::String ("0"));
            expect (professional.tree.getChildWithName (brvn::ParticipantIds::ROLE_LIST).isValid());

            auto json = professional.toJSON();
            expectEquals (keysOf (json).joinIntoString (","),
                          juce::String ("employees_name,home_address,city,state,post_code,social_security_number,"
                                        "is_leader,is_featured,is_producer,is_performer,cartage_type,scale_type,"
                                        "local_union_no,card_no,no_of_doubles,id_of_tunes,roles"));
            expect (json["roles"].isVoid());
            expect (json["id_of_tunes"].isVoid());
            expect (json["is_leader"].isBool());

            for (const auto& [stored, sent] : std::initializer_list<std::pair<juce::String, juce::String>> {
                     { "1234", "XXX-XX-1234" },
                     { "123456789", "123456789" },
                     { "123", "123" },
                     { "", "" },
                     { juce::String::fromUTF8 (u8"12\u00e93"), juce::String::fromUTF8 (u8"XXX-XX-12\u00e93") } })
            {
                professional.social_security_number = stored;
                expectEquals (professional.toJSON()["social_security_number"].toString(), sent, stored);
            }

            // One integer per character: "102" becomes [1, 0, 2], and a character that is no digit
            // becomes 0, so "1a" gives [1, 0].
            for (const auto& [stored, sent] : std::initializer_list<std::pair<juce::String, juce::String>> {
                     { "102", "[1, 0, 2]" }, { "1a", "[1, 0]" }, { "4", "[4]" } })
            {
                professional.id_of_tunes = stored;
                const auto tunes = professional.toJSON()["id_of_tunes"];
                expect (tunes.isArray() && (tunes.size() == 0 || tunes[0].isInt()));
                expectEquals (juce::JSON::toString (tunes, true), sent, stored);
            }

            professional.cartage_type = "Cartage";
            professional.scale_type = "Double";
            professional.roleList.addObject (brvn::ParticipantRole ("Performer", "Guitar"));
            professional.roleList.addObject (brvn::ParticipantRole ("Performer", "Bass Guitar"));
            json = professional.toJSON();
            expectEquals (json["cartage_type"].toString(), juce::String ("cartage"));
            expectEquals (json["scale_type"].toString(), juce::String ("double"));
            expectEquals (juce::JSON::toString (json["roles"], true), juce::String ("[\"Guitar\", \"Bass Guitar\"]"));

            // Wrapping a bare node creates the missing ROLE_LIST but does not fill in property
            // defaults, so no_of_doubles reads "" here and "0" in a newly made employee.
            UnionProfessional lacking (juce::ValueTree (UnionProfessionalIds::UNION_PROFESSIONAL), nullptr);
            expectEquals (lacking.no_of_doubles.get(), juce::String());
            expect (lacking.tree.getChildWithName (brvn::ParticipantIds::ROLE_LIST).isValid());

            UnionFormGeneratorState state;
            professional.is_performer = true;
            professional.id_of_tunes = "";
            state.professionalList.addObject (professional);
            state.form_type = "regular";
            const auto text = juce::JSON::toString (buildUnionFormObject (state, afmB4ReportTypeId));
            expect (text.contains ("\"id_of_tunes\": null"), text);
            // The number left by the loop above is the non-ASCII one, so the expected text stops
            // before that character and does not depend on how JSON escapes it.
            expect (text.contains ("\"social_security_number\": \"XXX-XX-12"), text);
        }

        beginTest ("a record is a view: copies share the node; reset keeps the node with one empty block");
        {
            UnionFormGeneratorState state;
            auto added = addProfessional (state, "A", true, false);
            auto copy = added;
            copy.employees_name = "B";
            expectEquals (state.professionalList.getObjects().getReference (0).employees_name.get(),
                          juce::String ("B"));

            const auto node = state.tree;
            state.rpno = "X";
            state.resetToDefaults();
            // ValueTree's == asks whether both refer to the same node, not whether their contents
            // match. The reset has to change the existing node, because a replaced one would leave
            // listeners attached to the old tree.
            expect (state.tree == node);
            expectEquals (state.rpno.get(), juce::String());
            expectEquals (state.professionalList.size(), 0);
            expectEquals (state.sessionTimeList.size(), 1);
            expectEquals (state.tree.getNumProperties(), 25);
        }
    }
};

// Constructing the object enters it in juce::UnitTest's list, from which a runner takes its tests.
static UnionFormGeneratorStateTest unionFormGeneratorStateTest;
