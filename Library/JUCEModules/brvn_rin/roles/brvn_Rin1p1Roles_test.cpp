/*
 * Pins down the RIN 1.1 role catalogue by comparing it with counts, orders and sample rows written
 * out by hand. Checks run from the whole table, through the per-category lists and the rows used
 * by position, to the look-ups, meta-categories and groups built over it. The later sections rest
 * on the earlier ones: expected look-up winners follow from the row order checked first. The
 * sections share no variables, only the read-only catalogue, and single rows are mostly compared
 * as a whole through one private helper. A static instance at the end registers the test with
 * JUCE.
 */
namespace brvn::rin1p1::roles
{
class Rin1p1RolesTest final : public juce::UnitTest
{
public:
    // The second argument is the JUCE test category, by which a runner can pick out this module's
    // tests.
    Rin1p1RolesTest() : juce::UnitTest ("RIN 1.1 role catalogue", "brvn_rin") {}

    // A failed expectation is recorded and the run carries on, so one changed row can show up in
    // several sections. Each section sits in its own block and fetches the data it needs, so
    // sections can be moved or removed singly.
    void runTest() override
    {
        beginTest ("catalogue: counts, category runs, byte order and role types");
        {
            const auto& roles = getAllRoles();
            // Compares addresses, not contents: a second call must hand back the same array, not a
            // rebuilt one.
            expect (&roles == &getAllRoles());
            expectEquals (roles.size(), 938);

            // Categories in the catalogue's own row order ("Percussion" before "Percussion (Pitched)").
            const std::pair<const char*, int> runs[] = {
                { "Brass", 47 },
                { "Contributor", 20 },
                { "Drums", 8 },
                { "Engineer", 43 },
                { "Guitar / Fretted", 61 },
                { "Keyboard / Piano", 41 },
                { "Music Group", 32 },
                { "Strings (Orchestral)", 38 },
                { "Organization", 2 },
                { "Other Instrument", 22 },
                { "Percussion", 143 },
                { "Percussion (Pitched)", 55 },
                { "Production", 12 },
                { "Reed Instrument", 99 },
                { "Stringed Instrument", 141 },
                { "Studio", 17 },
                { "Synthesizer / Sequencer", 51 },
                { "Voice", 32 },
                { "Wind Instrument", 74 },
            };

            // Runs on across the categories and is not reset for each one: Brass takes rows 0 to
            // 46, Contributor 47 to 66, Drums 67 to 74.
            int row = 0;

            for (const auto& [runCategory, count] : runs)
            {
                // The second condition keeps the row index in range if the catalogue is shorter
                // than the counts add up to; the shortfall then shows in the check after the
                // loops.
                for (int i = 0; i < count && row < roles.size(); ++i, ++row)
                {
                    const auto& role = roles.getReference (row);
                    expectEquals (role.category, juce::String (runCategory));

                    // The first row of a run is skipped because its predecessor belongs to another
                    // category. Strictly less also rules out duplicates, so a user-facing value
                    // occurs once at most in a category. strcmp compares bytes as unsigned, which
                    // puts an accented letter after the whole ASCII range.
                    if (i > 0)
                        expect (std::strcmp (roles.getReference (row - 1).userFacingValue.toRawUTF8(),
                                             role.userFacingValue.toRawUTF8())
                                    < 0,
                                "not in strict byte order: " + role.userFacingValue);
                }
            }

            // Together with the size check, this shows that the runs cover the whole catalogue,
            // with no rows left over after Wind Instrument.
            expectEquals (row, 938);

            std::map<juce::String, int> roleTypes;
            int rinValuesNotDerived = 0;

            for (const auto& role : roles)
            {
                // A row with all four fields filled can't equal the empty role, so callers can
                // tell a hit from a miss.
                expect (role.rinFacingValue.isNotEmpty() && role.userFacingValue.isNotEmpty()
                        && role.category.isNotEmpty() && role.roleType.isNotEmpty());
                expect (! role.rinFacingValue.containsChar (' '), role.rinFacingValue);
                ++roleTypes[role.roleType];

                // Counts the tokens that can't be had by dropping the blanks from the user-facing
                // text. "Music Group" gives "MusicGroup" and is not counted; "Alpen Horn" gives
                // "AlpenHorn", not "Alpenhorn", and is. Both texts therefore have to be stored in
                // the row.
                if (role.rinFacingValue != role.userFacingValue.removeCharacters (" "))
                    ++rinValuesNotDerived;
            }

            expectEquals (rinValuesNotDerived, 123);
            // Has to come before the look-ups below, since operator[] on a std::map adds a missing
            // key with the value 0 and would change the size. The five counts add up to 938, so
            // each row has one of these types.
            expectEquals ((int) roleTypes.size(), 5);
            expectEquals (roleTypes["InstrumentType"], 837);
            expectEquals (roleTypes["ResourceContributorRole"], 75);
            expectEquals (roleTypes["SessionType"], 17);
            expectEquals (roleTypes["CreativeMusicalWorkContributorRole"], 8);
            expectEquals (roleTypes["BusinessMusicalWorkContributorRole"], 1);

            expectRole (roles.getFirst(), "Alpenhorn", "Alpen Horn", "Brass", "InstrumentType");
            expectRole (roles.getLast(), "Zourna", "Zourna", "Wind Instrument", "InstrumentType");
        }

        beginTest ("catalogue: the one non-ASCII value is precomposed UTF-8");
        {
            const auto role = getRoleWithRinFacingValue ("Tarogato", "");
            // Points into the text held by the local copy of the role, so that copy has to outlive
            // the pointer and stay unchanged.
            const auto* bytes = role.userFacingValue.toRawUTF8();
            // The length counts code points, not bytes: 8 characters here take 10 bytes, as the
            // two accented letters need two each. With separate combining accents it would be 10
            // characters in 12 bytes.
            expectEquals (role.userFacingValue.length(), 8);
            expect (std::strcmp (bytes, "T\xc3\xa1rogat\xc3\xb3") == 0);
            expectEquals (role.category, juce::String ("Reed Instrument"));

            auto isAscii = [] (const juce::String& text)
            {
                // The cast matters where char is signed: a byte such as 0xc3 would be negative
                // there and pass as less than 0x80.
                for (auto* p = text.toRawUTF8(); *p != 0; ++p)
                    if (static_cast<unsigned char> (*p) >= 0x80)
                        return false;

                return true;
            };

            // The exemption covers the user-facing text of the Tarogato row alone; its token,
            // category and type must still be ASCII. A new row with an accent fails here until it
            // is added to the condition.
            for (const auto& r : getAllRoles())
                expect (isAscii (r.rinFacingValue) && isAscii (r.category) && isAscii (r.roleType)
                            && (isAscii (r.userFacingValue) || r.rinFacingValue == "Tarogato"),
                        r.userFacingValue);
        }

        beginTest ("category index: nineteen lists holding the catalogue exactly once");
        {
            const auto& names = getRoleCategoryNames();
            expectEquals (names.size(), 19);
            // The catalogue's own rows have these two the other way round, so neither order can be
            // derived from the other.
            expect (names.indexOf ("Percussion (Pitched)") == names.indexOf ("Percussion") - 1);

            int total = 0;

            for (const auto& categoryName : names)
            {
                const auto& list = getRolesForCategory (categoryName);
                // Repeated calls must return the same list object, so a reference to it can be
                // compared by address, as is done for the empty list below.
                expect (&list == &getRolesForCategory (categoryName));
                expect (! list.isEmpty(), categoryName);

                // Each list is one contiguous run of the catalogue, in catalogue order.
                const int start = getAllRoles().indexOf (list.getFirst());

                // Adds the list index to the place of the list's first row in the catalogue:
                // Contributor starts at row 47, so its entry 3 must equal row 50.
                for (int i = 0; i < list.size(); ++i)
                {
                    expect (list.getReference (i) == getAllRoles().getReference (start + i), categoryName);
                    expectEquals (list.getReference (i).category, categoryName);
                }

                total += list.size();
            }

            // A name missing from the category names would show here: without Drums, for example,
            // the sum would be 930.
            expectEquals (total, 938);
            expectEquals (getRolesForCategory ("Percussion").size(), 143);
            expectEquals (getRolesForCategory ("Percussion (Pitched)").size(), 55);

            const auto& organization = getRolesForCategory ("Organization");
            expectEquals (organization.size(), 2);
            expectRole (organization[0],
                        "DistributionCompany",
                        "Distribution Company",
                        "Organization",
                        "ResourceContributorRole");
            // The second row is the one the "Publisher" group hands out, and the only one in the
            // catalogue with this role type. Its token is unlike its user-facing text, so neither
            // can stand in for the other.
            expectRole (organization[1],
                        "MusicPublisher",
                        "Publishing Company",
                        "Organization",
                        "BusinessMusicalWorkContributorRole");

            // Kept by reference because the misses below are compared with its address, not merely
            // with its being empty.
            const auto& empty = getRolesForCategory ("");
            expect (empty.isEmpty());

            // Near misses: another case, a trailing blank, a shortened name, and names without
            // their inner blanks.
            for (auto text : { "brass", "Brass ", "Strings", "Percussion(Pitched)", "Guitar/Fretted" })
            {
                expect (&getRolesForCategory (text) == &empty, text);
                expect (getRolesForCategory (text).isEmpty());
            }
        }

        beginTest ("rows that other code takes by place");
        {
            // The place in this array is the expected place in the Studio list: "Demo" is 1,
            // "Mastering" 5, "Vocal" 16. A row inserted into the category moves each later one up
            // by one, so code that stores or compares these numbers has to change with it.
            const char* sessionTypes[] = { "Artist Vocals",
                                           "Demo",
                                           "Digital Editing",
                                           "Editing",
                                           "Live Performance",
                                           "Mastering",
                                           "Mixing",
                                           "Overdub",
                                           "Pre-Production",
                                           "Preservation",
                                           "Production",
                                           "Project",
                                           "Remixing",
                                           "Tracking",
                                           "Transfer",
                                           "Transfers And Safeties",
                                           "Vocal" };
            const auto& studio = getRolesForCategory ("Studio");
            expectEquals (studio.size(), (int) std::size (sessionTypes));

            for (int i = 0; i < studio.size(); ++i)
            {
                expectEquals (studio[i].userFacingValue, juce::String (sessionTypes[i]));
                expectEquals (studio[i].roleType, juce::String ("SessionType"));
            }

            const auto& contributors = getRolesForCategory ("Contributor");

            for (int i = 0; i < contributors.size(); ++i)
            {
                // These eight places account for all the musical-work contributor rows counted in
                // the first section; the other twelve in the category are resource contributors. A
                // row added in the middle shifts the places after it and breaks this list.
                const bool writing = juce::Array<int> { 0, 4, 11, 12, 14, 15, 16, 18 }.contains (i);
                expectEquals (contributors[i].roleType,
                              juce::String (writing ? "CreativeMusicalWorkContributorRole" : "ResourceContributorRole"),
                              contributors[i].userFacingValue);
            }
        }

        beginTest ("look-ups by user-facing and RIN value");
        {
            // Chooses which look-up a case goes through. Unscoped, so that the table can write the
            // bare names.
            enum By
            {
                user,
                rin
            };

            // One look-up and its expected answer. The table fills the fields by position: the
            // first three are the question, the last four the expected row in the order of the
            // RinParticipantRole constructor. Reordering the members would silently change what
            // the rows mean, as nearly all of them are plain text pointers.
            struct Case
            {
                By by;
                // Held as UTF-8 bytes and decoded when the case is run.
                const char* value;
                // The category to search, which may differ from the one expected: empty searches
                // the whole catalogue, so "Unknown" is asked for without a category and found in
                // Contributor.
                const char* category;
                const char* rinFacingValue; // empty: the empty role
                const char* userFacingValue;
                const char* expectedCategory;
                const char* roleType;
            };

            // First-match results follow from the row order: Production starts at row 512 and
            // Studio at 764, so an open search for "Pre-Production" ends in Production. The
            // literal with the curly apostrophe is split in two because the "a" after it is a hex
            // digit and would be read as part of the escape. The spelling with combining accents
            // looks the same as the stored one but must miss, since texts are not normalised.
            const Case cases[] = {
                // repeated values: the first row in catalogue order wins unless a category is named
                { user, "Unknown", "", "Unknown", "Unknown", "Contributor", "ResourceContributorRole" },
                { user, "Unknown", "Other Instrument", "Unknown", "Unknown", "Other Instrument", "InstrumentType" },
                { user,
                  "Pre-Production",
                  "",
                  "PreProduction",
                  "Pre-Production",
                  "Production",
                  "ResourceContributorRole" },
                { user, "Pre-Production", "Studio", "PreProduction", "Pre-Production", "Studio", "SessionType" },
                { rin, "Choir", "", "Choir", "Choir", "Contributor", "ResourceContributorRole" },
                { rin, "Choir", "Music Group", "Choir", "Choir Group", "Music Group", "InstrumentType" },
                { rin, "Choir", "Voice", "", "", "", "" },
                { rin, "Orchestra", "", "Orchestra", "Orchestra", "Contributor", "ResourceContributorRole" },
                { rin, "Unknown", "", "Unknown", "Unknown", "Contributor", "ResourceContributorRole" },
                { rin,
                  "PreProduction",
                  "",
                  "PreProduction",
                  "Pre-Production",
                  "Production",
                  "ResourceContributorRole" },
                { rin, "PreProduction", "Studio", "PreProduction", "Pre-Production", "Studio", "SessionType" },
                { user, "Choir", "Music Group", "", "", "", "" },
                { user, "Choir Group", "", "Choir", "Choir Group", "Music Group", "InstrumentType" },

                // values that are also category names
                { user,
                  "Percussion",
                  "",
                  "UnpitchedPercussionInstrument",
                  "Percussion",
                  "Other Instrument",
                  "InstrumentType" },
                { user, "Percussion", "Percussion", "", "", "", "" },
                { user, "Production", "", "Production", "Production", "Studio", "SessionType" },
                { user, "Production", "Production", "", "", "", "" },
                { user, "Brass", "Brass", "BrassInstrument", "Brass", "Brass", "InstrumentType" },
                { user, "Music Group", "", "MusicGroup", "Music Group", "Music Group", "ResourceContributorRole" },
                { user, "Guitar / Fretted", "", "", "", "", "" },
                { user, "Percussion (Pitched)", "", "", "", "", "" },

                // exact comparison: case, blanks, RIN value in place of the user-facing one, accents
                { user, "trumpet", "", "", "", "", "" },
                { user, "Trumpet ", "", "", "", "", "" },
                { user, "Alpenhorn", "", "", "", "", "" },
                { user, "ComposerLyricist", "", "", "", "", "" },
                { user, "Mixing Second Engineer", "", "", "", "", "" },
                { user,
                  "Mixing Assistant Engineer",
                  "Engineer",
                  "MixingSecondEngineer",
                  "Mixing Assistant Engineer",
                  "Engineer",
                  "ResourceContributorRole" },
                { user, "Venezuelan Harp", "", "", "", "", "" },
                { user,
                  "Venezualan Harp",
                  "Strings (Orchestral)",
                  "VenezualanHarp",
                  "Venezualan Harp",
                  "Strings (Orchestral)",
                  "InstrumentType" },
                { user,
                  "Oboe D\xe2\x80\x99"
                  "amore",
                  "",
                  "",
                  "",
                  "",
                  "" },
                { user, "Oboe D'amore", "", "OboeDAmore", "Oboe D'amore", "Reed Instrument", "InstrumentType" },
                { user, "Ta\xcc\x81rogato\xcc\x81", "", "", "", "", "" },
                { user,
                  "T\xc3\xa1rogat\xc3\xb3",
                  "Reed Instrument",
                  "Tarogato",
                  "T\xc3\xa1rogat\xc3\xb3",
                  "Reed Instrument",
                  "InstrumentType" },
                { user, "Tarogato", "", "", "", "", "" },
                { user, "Pi", "", "Pi", "Pi", "Reed Instrument", "InstrumentType" },
                { user, "", "", "", "", "", "" },
                { user, "", "Brass", "", "", "", "" },
                { rin, "", "", "", "", "", "" },
                { rin, "choir", "", "", "", "", "" },

                // the category only selects the list; an unknown category never widens the search
                { user, "Composer", "Engineer", "", "", "", "" },
                { user,
                  "Composer",
                  "Contributor",
                  "Composer",
                  "Composer",
                  "Contributor",
                  "CreativeMusicalWorkContributorRole" },
                { user, "Trumpet", "brass", "", "", "", "" },
                { user, "Trumpet", "Brass ", "", "", "", "" },
                { user, "Cello", "Strings", "", "", "", "" },
                { rin, "Alpenhorn", "Brass ", "", "", "", "" },
                { rin, "Alpenhorn", "Brass", "Alpenhorn", "Alpen Horn", "Brass", "InstrumentType" },
                { user, "Tar (Percussion)", "Stringed Instrument", "", "", "", "" },
                { user, "Gong", "Percussion (Pitched)", "", "", "", "" },
                { user, "Congas", "Percussion", "", "", "", "" },
                { user, "Cornetto", "Wind Instrument", "", "", "", "" },
                { rin, "Tar(String)", "", "Tar(String)", "Tar (String)", "Stringed Instrument", "InstrumentType" },

                // a removed value that is nonetheless a live row
                { user,
                  "Moog Taurus Bass Pedals",
                  "",
                  "BassPedals",
                  "Moog Taurus Bass Pedals",
                  "Synthesizer / Sequencer",
                  "InstrumentType" },
                { user,
                  "Publishing Company",
                  "",
                  "MusicPublisher",
                  "Publishing Company",
                  "Organization",
                  "BusinessMusicalWorkContributorRole" },
                { user, "Publisher", "", "", "", "", "" },
            };

            for (const auto& c : cases)
            {
                // The value needs fromUTF8 because some cases hold accented letters; the
                // categories are ASCII and convert directly.
                const auto found = c.by == user
                                       ? getRoleWithUserFacingValue (juce::String::fromUTF8 (c.value), c.category)
                                       : getRoleWithRinFacingValue (juce::String::fromUTF8 (c.value), c.category);
                // The last argument names the case in a failure message, for example "user Trumpet
                // in 'brass'", since the loop gives no other hint of which row failed.
                expectRole (found,
                            c.rinFacingValue,
                            c.userFacingValue,
                            c.expectedCategory,
                            c.roleType,
                            juce::String (c.by == user ? "user " : "rin ") + juce::String::fromUTF8 (c.value) + " in '"
                                + c.category + "'");
            }
        }

        beginTest ("every row is found by both values in its own category");
        {
            for (const auto& role : getAllRoles())
            {
                // Shows that no row is hidden behind an earlier one of its category. The Studio
                // row "Pre-Production" is found this way, though an open search gives the
                // Production one.
                expect (getRoleWithUserFacingValue (role.userFacingValue, role.category) == role, role.userFacingValue);
                // Tokens need their own check: the strict byte order tested above covers
                // user-facing values only, and two differently worded rows could still share a
                // token.
                expect (getRoleWithRinFacingValue (role.rinFacingValue, role.category) == role, role.rinFacingValue);
            }
        }

        beginTest ("meta-categories");
        {
            const auto performer = getCategoriesForMetaCategory ("Performer");
            const auto instrumentalist = getCategoriesForMetaCategory ("Instrumentalist");
            expectEquals (performer.size(), 14);
            // Joining the names checks content and order in a single comparison, and a failure
            // prints both lists.
            expectEquals (
                performer.joinIntoString ("|"),
                juce::String ("Brass|Drums|Guitar / Fretted|Keyboard / Piano|Music Group|Strings (Orchestral)|"
                              "Other Instrument|Percussion (Pitched)|Percussion|Reed Instrument|"
                              "Stringed Instrument|Synthesizer / Sequencer|Wind Instrument|Voice"));
            expectEquals (instrumentalist.size(), 13);
            expect (! instrumentalist.contains ("Voice"));
            // Takes the first 13 names of the longer list, so Voice must come last in "Performer"
            // and the rest must keep the same order.
            expect (juce::StringArray (performer.begin(), 13) == instrumentalist);

            // All the categories but Organization and Studio. Voice comes before Wind Instrument
            // here, whereas "Performer" has it at the end.
            const auto professional = getCategoriesForMetaCategory ("Professional");
            expectEquals (
                professional.joinIntoString ("|"),
                juce::String ("Brass|Contributor|Drums|Engineer|Guitar / Fretted|Keyboard / Piano|Music Group|"
                              "Strings (Orchestral)|Other Instrument|Percussion (Pitched)|Percussion|Production|"
                              "Reed Instrument|Stringed Instrument|Synthesizer / Sequencer|Voice|Wind Instrument"));

            // "Organization" is both a category and a meta-category; as the latter it brings in
            // Studio as well.
            expect (getCategoriesForMetaCategory ("Organization") == juce::StringArray ("Organization", "Studio"));
            expect (getCategoriesForMetaCategory ("Engineer + Studio") == juce::StringArray ("Engineer", "Studio"));

            // "Brass" and "Studio" are categories but not meta-categories, so they must give
            // nothing here.
            for (auto text : { "", "performer", "Engineer+Studio", "Brass", "Studio", "Professional " })
                expect (getCategoriesForMetaCategory (text).isEmpty(), text);
        }

        beginTest ("role groups");
        {
            const auto writers = getRolesForGroup ("Writer");
            juce::StringArray writerValues;

            for (const auto& role : writers)
                writerValues.add (role.rinFacingValue);

            // The order is part of the result, since callers can take a writer by its place in the
            // list.
            expectEquals (writerValues.joinIntoString ("|"),
                          juce::String ("Arranger|Composer|WriterOfAccompanyingMaterial|Lyricist|ComposerLyricist|"
                                        "Author|SubArranger|Translator"));
            // The row with the token "ComposerLyricist" is shown to users as "Songwriter", which
            // is why the look-up of that token as a user-facing value misses in the table above.
            expectEquals (writers[4].userFacingValue, juce::String ("Songwriter"));

            const auto publisher = getRolesForGroup ("Publisher");
            expectEquals (publisher.size(), 1);
            expectRole (publisher[0],
                        "MusicPublisher",
                        "Publishing Company",
                        "Organization",
                        "BusinessMusicalWorkContributorRole");

            // Not const, as its first row is changed further down. That change goes through
            // getReference because operator[] on a juce::Array returns a copy, and an assignment
            // to it would be lost.
            auto both = getRolesForGroup ("Writer + Publisher");
            expectEquals (both.size(), 9);
            // Writers come first and the publisher last, 8 + 1 rows.
            expect (both.getFirst() == writers.getFirst() && both.getLast() == publisher.getFirst());

            for (auto text : { "", "Writer ", "writer", "Publishers", "Writer+Publisher" })
                expect (getRolesForGroup (text).isEmpty(), text);

            // The rows are copies: changing one leaves the catalogue alone.
            both.getReference (0).userFacingValue = "Changed";
            // Assigning a new text to the copy replaces only its own reference to the shared
            // characters, so the catalogue still has the old one. The next check asks for the
            // group anew, to show that later callers don't see the change either.
            expectEquals (getRolesForCategory ("Contributor")[0].userFacingValue, juce::String ("Arranger"));
            expectEquals (getRolesForGroup ("Writer")[0].userFacingValue, juce::String ("Arranger"));
        }
    }

private:
    // Compares all four fields at once, so a look-up that finds the right token in the wrong
    // category still fails. Four empty texts stand for the expected miss.
    void expectRole (const RinParticipantRole& role,
                     const char* rinFacingValue,
                     const char* userFacingValue,
                     const char* expectedCategory,
                     const char* roleType,
                     const juce::String& context = {})
    {
        // Token and user-facing text may hold UTF-8 and are decoded; category and type use the
        // plain constructor, which is meant for ASCII, as the catalogue's own values in these
        // fields are.
        const RinParticipantRole expected { juce::String::fromUTF8 (rinFacingValue),
                                            juce::String::fromUTF8 (userFacingValue),
                                            expectedCategory,
                                            roleType };
        expect (role == expected,
                context + ": got [" + role.rinFacingValue + " | " + role.userFacingValue + " | " + role.category + " | "
                    + role.roleType + "]");
    }
};

// Constructing a juce::UnitTest adds it to the global list that the runner works through; without
// this object the class would compile but never run.
static Rin1p1RolesTest rin1p1RolesTest;

} // namespace brvn::rin1p1::roles
