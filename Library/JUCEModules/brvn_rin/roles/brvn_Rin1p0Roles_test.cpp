/*
 * Pins down the RIN 1.0 role catalogue in three blocks of checks inside one runTest() call. The
 * first walks the category tables against the combined list, the second compares the
 * word-splitting rule with the texts stored in the rows, and the third queries the look-up by
 * value and category. The expected data sits in local arrays, so a catalogue change that adds,
 * moves or renames a listed row has to be repeated there. Several checks compare addresses, which
 * works because the accessors hand out references to lists that outlive the call.
 */
namespace brvn::rin1p0::roles
{
class Rin1p0RolesTest final : public juce::UnitTest
{
public:
    // The second argument is the JUCE test category. The legacy role name test passes the same
    // one, so a runner that selects by category runs both.
    Rin1p0RolesTest() : juce::UnitTest ("RIN 1.0 role tables", "brvn_rin") {}

    void runTest() override
    {
        using Accessor = const juce::Array<RinParticipantRole>& (*) ();

        beginTest ("tables: sizes, positions in the combined list, first and last rows");
        {
            // The rows stand in the order in which the combined list strings the tables together,
            // so firstPosition is the sum of the sizes above it. Drums starts at 48 + 14 = 62, and
            // Wind Instrument ends at 808 + 75 = 883, the total checked below. Adding one role to
            // a table therefore shifts firstPosition in all later rows as well as the total.
            struct Table
            {
                // A plain function pointer, so that the loop can call the accessor twice and
                // compare the addresses it returns.
                Accessor accessor;
                // Serves as failure message, as look-up key and as the expected category of the
                // rows, so blanks and the slash have to match exactly.
                const char* categoryText;
                int size, firstPosition;
                // Just the two end rows are compared by text here. The rows between them are
                // checked against the combined list, so two of them swapped in both places would
                // pass this block.
                const char *firstRin, *firstUser, *lastRin, *lastUser;
            };

            const Table tables[] = {
                { getBrassRoles, "Brass", 48, 0, "Alpenhorn", "Alpen Horn", "WoodTrumpet", "Wood Trumpet" },
                { getContributorRoles, "Contributor", 14, 48, "Arranger", "Arranger", "Unknown", "Unknown" },
                { getDrumRoles,
                  "Drums",
                  7,
                  62,
                  "AnalogueDrumMachine",
                  "Analog Drum Machine",
                  "SampledDrumMachine",
                  "Sampled Drum Machine" },
                { getEngineerRoles,
                  "Engineer",
                  28,
                  69,
                  "AdditionalEngineer",
                  "Additional Engineer",
                  "ArtistVocalEngineer",
                  "Vocal Engineer" },
                { getGuitarRoles,
                  "Guitar / Fretted",
                  44,
                  97,
                  "12-StringElectricGuitar",
                  "12 String Electric Guitar",
                  "Ukulele",
                  "Ukulele" },
                { getKeyboardRoles,
                  "Keyboard / Piano",
                  39,
                  141,
                  "AcousticPiano",
                  "Acoustic Piano",
                  "YamahaCP80",
                  "Yamaha CP-80" },
                { getMusicGroupRoles,
                  "Music Group",
                  33,
                  180,
                  "Backgrounds",
                  "Background Vocal Group",
                  "WindSection",
                  "Wind Section" },
                { getOrchestralStringsRoles,
                  "Strings (Orchestral)",
                  40,
                  213,
                  "AltoViol",
                  "Alto Viol",
                  "WireStrungHarp",
                  "Wire Strung Harp" },
                { getOrganizationRoles,
                  "Organization",
                  2,
                  253,
                  "DistributionCompany",
                  "Distribution Company",
                  "MusicPublisher",
                  "Publisher" },
                { getOtherInstrumentRoles,
                  "Other Instrument",
                  20,
                  255,
                  "BarrelOrgan",
                  "Barrel Organ",
                  "WashtubBass",
                  "Washtub Bass" },
                { getPercussionPitchedRoles,
                  "Percussion (Pitched)",
                  53,
                  275,
                  "AgogoBells",
                  "Agogo Bells",
                  "Xylorimba",
                  "Xylorimba" },
                { getPercussionRoles,
                  "Percussion",
                  145,
                  328,
                  "AfricanPercussion",
                  "African Percussion",
                  "ZydecoRubboard",
                  "Zydeco Rubboard" },
                { getProductionRoles,
                  "Production",
                  10,
                  473,
                  "AssistantProducer",
                  "Assistant Producer",
                  "ReissueProducer",
                  "Reissue Producer" },
                { getReedRoles, "Reed Instrument", 98, 483, "Alboka", "Alboka", "Zurna", "Zurna" },
                { getStringedRoles,
                  "Stringed Instrument",
                  134,
                  581,
                  "AfricanHarp",
                  "African Harp",
                  "Zither",
                  "Zither" },
                { getStudioRoles, "Studio", 15, 715, "ArtistVocals", "Artist Vocals", "Vocal", "Vocal" },
                { getSynthRoles,
                  "Synthesizer / Sequencer",
                  47,
                  730,
                  "AkaiMPC1000",
                  "Akai MPC-1000",
                  "YamahaQY70",
                  "Yamaha QY70" },
                { getVoiceRoles, "Voice", 31, 777, "Alto", "Alto Vocals", "Voice", "Vocals" },
                { getWindRoles, "Wind Instrument", 75, 808, "AltoFlute", "Alto Flute", "Zourna", "Zourna" },
            };

            // Has to stay a reference: the address is compared again at the end of the block, and
            // a copy would fail there.
            const auto& all = getAllRoles();
            expectEquals (all.size(), 883);

            for (const auto& t : tables)
            {
                const auto& table = t.accessor();
                // Two calls must give the same object. A table rebuilt at a new address for each
                // call would fail even with equal contents.
                expect (&table == &t.accessor(), t.categoryText);
                // The category look-up must lead to this very table, not to an equal copy of it.
                expect (&table == &helpers::getRolesForCategory (t.categoryText), t.categoryText);
                expectEquals (table.size(), t.size, t.categoryText);
                // On an empty array getFirst() and getLast() return a default role, so an empty
                // table shows up as a text mismatch and not as a bad access.
                expectEquals (table.getFirst().rinFacingValue, juce::String (t.firstRin));
                expectEquals (table.getFirst().userFacingValue, juce::String (t.firstUser));
                expectEquals (table.getLast().rinFacingValue, juce::String (t.lastRin));
                expectEquals (table.getLast().userFacingValue, juce::String (t.lastUser));

                // Collects the distinct RIN values of one table. It starts afresh for each table
                // because a token may occur in two categories, as "Choir" does, but not twice in
                // one.
                juce::StringArray rinValues;

                for (int i = 0; i < table.size(); ++i)
                {
                    const auto& role = table.getReference (i);
                    // The index must stay inside the combined list, since getReference() does no
                    // range check in release builds. The highest one used is 808 + 74 = 882. The
                    // size check before the loop reports a wrong total but does not stop the loop.
                    expect (all.getReference (t.firstPosition + i) == role, role.rinFacingValue);
                    expectEquals (role.category, juce::String (t.categoryText));
                    // RIN 1.0 rows carry no role type. The look-up block below relies on this when
                    // it builds its expected roles with an empty last field.
                    expect (role.roleType.isEmpty() && role.rinFacingValue.isNotEmpty()
                            && role.userFacingValue.isNotEmpty());
                    rinValues.addIfNotAlreadyThere (role.rinFacingValue);
                }

                // A value that was already present was not added again, so a repeated token leaves
                // this list shorter than the table.
                expectEquals (rinValues.size(), table.size(), "repeated RIN value");
            }

            // A later look-up over all tables reuses the list instead of growing it.
            helpers::getRoleForRinValue ("FrenchHorn", "");
            // Filling the same list a second time would give 1766 rows here.
            expectEquals (getAllRoles().size(), 883);
            // The address must not change either, because callers may still hold the reference
            // from an earlier call.
            expect (&getAllRoles() == &all);
        }

        beginTest ("user-facing values: the split-into-words rule");
        {
            // The pairs fit a rule that puts a blank between a lower-case letter and a capital
            // right after it. In "12-StringGuitar" the S follows a hyphen and stays attached,
            // while the second G follows a g and is split off. In "PipeOrgan PipeOrgan" the P
            // after the existing blank gets no second one.
            const std::pair<const char*, const char*> rule[] = {
                // clang-format off
                { "FrenchHorn", "French Horn" },
                { "DigitalAudioWorkstationEngineer", "Digital Audio Workstation Engineer" },
                { "KorgMS10", "Korg MS10" },                // capital after capital: no blank
                { "ViolaDAmore", "Viola DAmore" },
                { "BassDrum(Concert)", "Bass Drum(Concert)" }, // brackets copied as they are
                { "12-StringGuitar", "12-String Guitar" },
                { "Wurlitzer200A", "Wurlitzer200A" },        // capital after a digit: no blank
                { "PipeOrgan PipeOrgan", "Pipe Organ Pipe Organ" },
                { "Oud", "Oud" },
                { "", "" },
                // clang-format on
            };

            for (const auto& [rinValue, expected] : rule)
                expectEquals (detail::splitIntoWords (rinValue), juce::String (expected), rinValue);

            // Stored texts that the rule does not give, and rows the rule does give.
            struct Row
            {
                const char* rinValue;
                // Needed because a token can stand in two tables. "Orchestra" gives "Orchesta
                // Group" in Music Group, but without a category the Contributor row "Orchestra"
                // would be found first.
                const char* category;
                // Not a unique key: "Tar(Percussion)" and "Tar(String)" both show "Tar", and two
                // keyboard tokens both show "Electric Piano".
                const char* userFacingValue;
            };

            // Spellings such as "Quinet", "Orchesta Group" and "Pandiero" are expected exactly
            // like this. They are keys of the legacy name map, and its test requires each key
            // without a trailing blank to occur among the RIN 1.0 texts, so changing one in the
            // table breaks that test too.
            const Row rows[] = {
                // clang-format off
                { "Alpenhorn", "Brass", "Alpen Horn" },
                { "BrassInstrument", "Brass", "Brass" },
                { "ComposerLyricist", "Contributor", "Songwriter" },
                { "ArtistVocalEngineer", "Engineer", "Vocal Engineer" },
                { "FretlessBassGuitar", "Guitar / Fretted", "Fretlett Bass" },
                { "Electric5StringBass", "Guitar / Fretted", "Electric Bass (5-String)" },
                { "WurlitzerElectricPiano", "Keyboard / Piano", "Electric Piano" },
                { "ElectricPiano", "Keyboard / Piano", "Electric Piano" },
                { "HammondB3", "Keyboard / Piano", "Hammond B3" },
                { "Quintet", "Music Group", "Quinet" },
                { "Orchestra", "Music Group", "Orchesta Group" },
                { "PipeAndDrum", "Music Group", "Pipe and Drum Group" },
                { "FemaleChoir", "Music Group", "Female Choir" },
                { "ChildrensChoir", "Music Group", "Children's Choir" },
                { "ViolaDAmore", "Strings (Orchestral)", "Viola d'Amore" },
                { "ViolaDaBraccio", "Strings (Orchestral)", "Viola Da Braccio" },
                { "ViolaDaGamba", "Strings (Orchestral)", "Viola da Gamba" },
                { "Electric6StringViolin", "Strings (Orchestral)", "Electric Violin (6-String)" },
                { "OtherInstrument", "Other Instrument", "Other Instrument" },
                { "DjScratching", "Other Instrument", "Scratch DJ" },
                { "BassDrum(Kick)", "Percussion", "Bass Drum (Kick)" },
                { "Pandeiro", "Percussion", "Pandiero" },
                { "Tar(Percussion)", "Percussion", "Tar" },
                { "StudioProducer", "Production", "Producer" },
                { "OboeDAmore", "Reed Instrument", "Oboe D'Amore" },
                { "ContraAltoClarinet", "Reed Instrument", "Contra Alto Clarinet" },
                { "Tarogato", "Reed Instrument", "Tarogato" },
                { "Tar(String)", "Stringed Instrument", "Tar" },
                { "ViTar", "Stringed Instrument", "Vi-Tar" },
                { "TransfersAndSafeties", "Studio", "Transfers And Safeties" },
                { "ComputermusicSynthesis", "Synthesizer / Sequencer", "Computermusic Synth" },
                { "EmsVSC3", "Synthesizer / Sequencer", "EMS VSC3" },
                { "KorgMS10", "Synthesizer / Sequencer", "Korg MS10" },
                { "Child", "Voice", "Children's Vocals" },
                { "FeaturedPart", "Voice", "Featured Part" },
                { "Voice", "Voice", "Vocals" },
                { "Cornetto", "Wind Instrument", "Cornett" },
                { "Recorder Recorder", "Wind Instrument", "Recorder" },
                { "PipeOrgan PipeOrgan", "Wind Instrument", "Pipe Organ" },
                { "WoodwindSection", "Wind Instrument", "Woodwind" },
                // clang-format on
            };

            for (const auto& row : rows)
            {
                // A token that is missing from the named category yields an empty role, so a row
                // moved to another table fails here just as a changed text does.
                const auto role = helpers::getRoleForRinValue (row.rinValue, row.category);
                expectEquals (role.userFacingValue, juce::String (row.userFacingValue), row.rinValue);
            }
        }

        beginTest ("look-up by RIN 1.0 value");
        {
            struct Case
            {
                const char* rinValue;
                // Empty means that all tables are searched in their combined order. Other values
                // have to be the exact name of a table.
                const char* category;
                const char* userFacingValue; // empty: the empty role
                // Shows which table won when no category was named. It is not read for cases that
                // expect the empty role.
                const char* expectedCategory;
            };

            // Without a category the combined positions decide. "PreProduction" stands in
            // Production, which starts at 473, and in Studio, which starts at 715, so the
            // Production row is returned. A category that matches no table does not fall back to
            // the full search: "brass" and "Percussion Pitched" find nothing.
            const Case cases[] = {
                // clang-format off
                { "FrenchHorn", "", "French Horn", "Brass" },
                { "FrenchHorn", "Engineer", "", "" },
                { "frenchhorn", "", "", "" },
                { " FrenchHorn", "", "", "" },
                { "", "", "", "" },
                { "", "Brass", "", "" },
                { "FrenchHorn", "brass", "", "" },
                { "FrenchHorn", "Brass ", "", "" },
                { "Timpani", "Percussion Pitched", "", "" },
                { "Guitar", "Guitar/Fretted", "", "" },
                { "Guitar", "guitar / fretted", "", "" },

                // tokens in two tables: the earlier table wins unless a category is named
                { "Choir", "", "Choir", "Contributor" },
                { "Choir", "Music Group", "Choir Group", "Music Group" },
                { "Orchestra", "", "Orchestra", "Contributor" },
                { "Orchestra", "Music Group", "Orchesta Group", "Music Group" },
                { "PreProduction", "", "Pre-Production", "Production" },
                { "PreProduction", "Studio", "Pre-Production", "Studio" },
                { "PreProduction", "Percussion", "", "" },
                { "Production", "", "Production", "Studio" },
                { "Production", "Production", "", "" },
                { "Unknown", "", "Unknown", "Contributor" },
                { "Engineer", "Engineer", "Engineer", "Engineer" },

                // only the named table is searched
                { "Celesta", "", "Celesta", "Percussion (Pitched)" },
                { "Celesta", "Percussion", "", "" },
                { "Glockenspiel", "Percussion", "", "" },
                { "SopranoSaxophone", "", "Soprano Saxophone", "Brass" },
                { "SopranoSaxophone", "Reed Instrument", "", "" },
                { "Flute", "Reed Instrument", "", "" },
                { "Tar(String)", "Percussion", "", "" },

                // RIN values only, never user-facing texts
                { "Bass", "Guitar / Fretted", "", "" },
                { "Bass", "", "Bass Vocals", "Voice" },
                { "Scratch DJ", "", "", "" },
                { "Pandiero", "", "", "" },
                { "Producer", "", "", "" },
                { "Tar", "", "", "" },
                { "Oboe D'Amore", "", "", "" },
                { "MusicPublisher", "", "Publisher", "Organization" },
                { "musicPublisher", "", "", "" },
                { "Vitar", "", "", "" },

                // tokens stored with a blank: the single words find nothing
                { "Recorder Recorder", "", "Recorder", "Wind Instrument" },
                { "Recorder", "", "", "" },
                { "PipeOrgan", "Wind Instrument", "", "" },
                // clang-format on
            };

            for (const auto& c : cases)
            {
                const auto role = helpers::getRoleForRinValue (c.rinValue, c.category);
                // Names both inputs, because several cases share a token and differ just in the
                // category.
                const auto context = juce::String (c.rinValue) + " in '" + c.category + "'";

                if (juce::String (c.userFacingValue).isEmpty())
                {
                    // Compares the whole role with a default one, so a result with an empty text
                    // but a filled category would fail.
                    expect (role == RinParticipantRole(), context);
                }
                else
                {
                    // The queried token has to come back unchanged as the RIN value, together with
                    // the text and the category of the winning row.
                    expect (role == RinParticipantRole { c.rinValue, c.userFacingValue, c.expectedCategory, {} },
                            context + ": got " + role.userFacingValue + " / " + role.category);
                }
            }

            // Here an empty category means no table, unlike in getRoleForRinValue(), where it
            // means all of them. Both unknown names must share one empty list, and that makes the
            // next check hold for both.
            expect (&helpers::getRolesForCategory ("") == &helpers::getRolesForCategory ("Strings"));
            expect (helpers::getRolesForCategory ("Strings").isEmpty());
        }
    }
};

// The juce::UnitTest constructor adds the object to JUCE's global list of tests, so this
// definition is what makes the test available to a runner.
static Rin1p0RolesTest rin1p0RolesTest;

} // namespace brvn::rin1p0::roles
