/*
 * Pins the content and order of the country table, then its two look-ups and the logging of
 * misses. The table is fetched once by reference: fixed rows and uniqueness are checked on it
 * first, and later each of its codes is looked up. The last part captures log lines and reads them
 * by index, so its calls must stay in the order in which the lines are expected.
 */
#include <brvn_data_structures/testing/brvn_TestSupport.h>
namespace brvn
{
class CountriesTest final : public juce::UnitTest
{
public:
    CountriesTest() : juce::UnitTest ("Country table", "brvn_rin") {}

    void runTest() override
    {
        const auto& table = countries::getAllCountries();

        beginTest ("the table holds 249 unique two-letter codes and names in its fixed order");
        {
            expectEquals (table.size(), 249);

            struct Row
            {
                // Counted from 1, so row 10 is read as table[9].
                int number;
                const char* code;
                const char* name;
            };

            // Rows 10 and 11 hold the border between the favourites and the list by name. Rows 47
            // to 49 hold "Cabo Verde" between "Cameroon" and "Cayman Islands", out of byte order
            // because "Cab" sorts before "Cam".
            const Row rows[] = {
                { 1, "US", "United States of America" }, { 10, "ES", "Spain" },     { 11, "AF", "Afghanistan" },
                { 12, "AX", "Aland Islands" },           { 47, "CM", "Cameroon" },  { 48, "CV", "Cabo Verde" },
                { 49, "KY", "Cayman Islands" },          { 249, "ZW", "Zimbabwe" },
            };

            for (const auto& row : rows)
            {
                expectEquals (table[row.number - 1].code, juce::String (row.code));
                expectEquals (table[row.number - 1].name, juce::String (row.name));
            }

            std::set<juce::String> codes, names;

            for (const auto& c : table)
            {
                expect (c.code.length() == 2 && c.code.containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), c.code);
                // The byte size includes the closing zero, hence the + 1. An accented letter takes
                // two bytes in UTF-8, so a four-letter name with one would give 6 instead of 5 and
                // fail.
                expect (c.name.isNotEmpty() && c.name.toUTF8().sizeInBytes() == (size_t) c.name.length() + 1,
                        "not plain ASCII: " + c.name);
                codes.insert (c.code);
                names.insert (c.name);
            }

            // A set drops duplicates, so a size equal to the table's proves that no code occurs
            // twice; the same goes for the names.
            expectEquals ((int) codes.size(), 249);
            expectEquals ((int) names.size(), 249);

            // After the favourites the names are in byte order, except for "Cabo Verde".
            for (int i = 11; i < table.size(); ++i)
                if (table[i].name != "Cabo Verde" && table[i - 1].name != "Cabo Verde")
                    expect (table[i - 1].name.compare (table[i].name) < 0, table[i].name);
        }

        beginTest ("code and name look-ups are exact and every entry maps back to itself");
        {
            struct Case
            {
                const char* code;
                const char* name;
            };

            const Case byCode[] = {
                { "GB", "United Kingdom" }, { "UK", "" }, { "XK", "" }, { "gb", "" }, { "", "" }, { " GB", "" }
            };

            for (const auto& c : byCode)
                expectEquals (countries::getCountryForCode (c.code, false), juce::String (c.name), c.code);

            // Here the name is the input and the code the expected result, though the fields keep
            // the order of the struct.
            const Case byName[] = { { "GB", "United Kingdom" },
                                    { "", "united kingdom" },
                                    { "", "Cape Verde" },
                                    { "CI", "Cote d'Ivoire" },
                                    { "", "" } };

            for (const auto& c : byName)
                expectEquals (countries::getCodeForCountry (c.name), juce::String (c.code), c.name);

            // The table spells this name without the accent, and the look-up does not fold
            // accents, so the accented spelling is a miss.
            expectEquals (countries::getCodeForCountry (juce::String::fromUTF8 (u8"C\u00f4te d'Ivoire")),
                          juce::String());

            for (const auto& c : table)
                expectEquals (countries::getCountryForCode (c.code, true), c.name);
        }

        beginTest ("a miss is logged only when asked, with outside text escaped");
        {
            const juce::String prefix ("Country::getCountryForCode - No country found for code: ");
            testing::ScopedLogCapture log;

            countries::getCountryForCode ("XK", false);
            countries::getCountryForCode ("GB", true);
            // A miss without the flag and a hit with it must both leave the log empty.
            expect (log.getLines().isEmpty());

            countries::getCountryForCode ("", true);
            countries::getCountryForCode ("XK", true);
            countries::getCountryForCode ("X\nCountry::getCountryForCode - forged", true);
            countries::getCountryForCode (juce::String::repeatedString ("Z", 500), true);

            const auto lines = log.getLines();
            expectEquals (lines.size(), 4);
            expectEquals (lines[0], prefix);
            expectEquals (lines[1], prefix + "XK");
            // The line break arrives as a backslash and an "n", so one miss stays one line and a
            // code cannot start a log line of its own.
            expectEquals (lines[2], prefix + "X\\nCountry::getCountryForCode - forged");
            expect (! lines[2].containsAnyOf ("\r\n"));
            // The 500 letters must be cut down: fewer than 100 characters may follow the prefix.
            expect (lines[3].length() < prefix.length() + 100, lines[3]);
        }
    }
};

static CountriesTest countriesTest;
} // namespace brvn
