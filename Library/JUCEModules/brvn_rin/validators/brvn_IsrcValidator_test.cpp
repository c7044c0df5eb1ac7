/*
 * Checks the ISRC validator with literal codes, grouped by why each is accepted or refused. The
 * first class sends compact and hyphenated spellings through a helper that names the failing code;
 * the second keeps corner cases in a table, then captures the log to see what the flag changes.
 * Both lean on the validator's order of steps: the form first, then the special prefixes, then the
 * country table, the step the flag is handed to. The static objects at the end register both
 * classes with JUCE's test list.
 */
#include <brvn_data_structures/testing/brvn_TestSupport.h>
namespace brvn
{
namespace tests
{
class IsrcValidatorTest final : public juce::UnitTest
{
public:
    IsrcValidatorTest (const juce::String& testName, const juce::String& testCategory)
        : juce::UnitTest (testName, testCategory)
    {
    }

    void runTest() override
    {
        beginTest ("ISRC Validator");

        testIsrc ("", false, "Failed to reject empty string", true);

        // Eleven characters once the hyphens are gone, where the form needs twelve. The flag can
        // be true here because the form check returns before a country is looked up.
        for (auto* code : { "12RC1760783", "12-RC1-76-0783" })
            testIsrc (code, false, "Failed to reject ISRC with too few characters", true);

        for (auto* code : { "12RC176078329", "12-RC1-76-078329" })
            testIsrc (code, false, "Failed to reject ISRC with too many characters", true);

        for (auto* code : { "12RC17607839", "12-RC1-76-07839", "Z2RC17607839", "Z2-RC1-76-07839" })
            testIsrc (code, false, "Failed to reject ISRC with invalid country code format", true);

        // These pass the form, so the country look-up decides: ZG and JJ are neither special
        // prefixes nor codes of the table. With the flag false, the expected misses are not
        // logged.
        for (auto* code : { "ZG-RC1-76-07839", "ZGRC17607839", "JJ-RC1-76-07839", "JJRC17607839" })
            testIsrc (code, false, "Failed to reject invalid country code", false);

        // The pattern wants seven digits after the first five characters: USRC1D607839 splits into
        // US, RC1 and D607839, and the D breaks the match. The year is checked as digits only, not
        // as a value.
        for (auto* code : { "USRC1D607839", "US-RC1-D6-07839", "USRC14F07839", "US-RC1-4F-07839" })
            testIsrc (code, false, "Failed to reject ISRC with invalid reference year format", true);

        for (auto* code : { "USRC176078D9", "US-RC1-76-078D9", "USRC17607X89", "US-RC1-76-07X89" })
            testIsrc (code, false, "Failed to reject ISRC with invalid resource ID format", true);

        // Each code stands twice, compact and hyphenated. The QZ ones are accepted as a special
        // prefix and never reach the country table.
        const juce::StringArray validIsrcs {
            "USRC17607839", "US-RC1-76-07839", "USSM16500018", "US-SM1-65-00018", "USSM16400813", "US-SM1-64-00813",
            "USSM11304995", "US-SM1-13-04995", "DEU671401379", "DE-U67-14-01379", "QZAAA2000001", "QZ-AAA-20-00001",
            "QZAAA1900001", "QZ-AAA-19-00001", "QZAAA1900002", "QZ-AAA-19-00002", "QZAAA1900003", "QZ-AAA-19-00003",
        };

        for (const auto& code : validIsrcs)
            testIsrc (code, true, "Failed to accept valid ISRC", true);
    }

    void testIsrc (const juce::String& code, bool expected, const juce::String& message, bool logUnknownCountry)
    {
        expect (IsrcValidator::isValid (code, logUnknownCountry) == expected, message + " - " + code);
    }
};

class IsrcValidatorEdgeCaseTest final : public juce::UnitTest
{
public:
    IsrcValidatorEdgeCaseTest() : juce::UnitTest ("ISRC Validator edge cases", "brvn_rin") {}

    void runTest() override
    {
        beginTest ("separators, case, special prefixes and country codes");
        {
            struct Case
            {
                juce::String code;
                bool expected;
            };

            const Case cases[] = {
                { "U-S-R-C-1-7-6-0-7-8-3-9", true }, // a hyphen between every two characters
                { "--USRC17607839--", true },
                { "US.RC1.76.07839", false }, // dots are not separators here
                { "US RC1 76 07839", false },
                { " USRC17607839", false },
                { "USrc17607839", true }, // the registrant may be in small letters
                { "usRC17607839", false }, // the country code may not
                { "GBAYE6800011", true },
                { "UKAYE6800011", false }, // UK is not a code of the table
                { "ZZAAA0000000", true },
                { "zzAAA0000000", false }, // the special prefixes count in capitals only
                { "QMAAA0000000", true },
                { "CPAAA0000000", true },
                { "DGAAA0000000", true },
                { "qzAAA0000000", false },
                { "US-RC1-76-0783-9", true },
                { "USRC1760783X", false },
                { juce::String::fromUTF8 (u8"US\u00c5C17607839"), false },
            };

            for (const auto& c : cases)
                expect (IsrcValidator::isValid (c.code, false) == c.expected, c.code.quoted());
        }

        beginTest ("the flag changes only whether an unknown country is logged");
        {
            // Must exist before the first call, or the line counted below could be missed.
            testing::ScopedLogCapture log;

            expect (! IsrcValidator::isValid ("JJRC17607839", false));
            expect (log.getLines().isEmpty());

            expect (! IsrcValidator::isValid ("JJRC17607839", true));
            expect (IsrcValidator::isValid ("USRC17607839", true));
            expect (! IsrcValidator::isValid ("JJRC1760783", true)); // refused before the look-up

            // Four calls, one line: the first has the flag off, the second logs JJ, US is a known
            // country, and the last code has only eleven characters.
            expect (log.getLines() == juce::StringArray ("Country::getCountryForCode - No country found for code: JJ"),
                    log.getLines().joinIntoString ("|"));
        }
    }
};

static IsrcValidatorTest isrcValidatorTest ("ISRC Validator", "brvn_rin");
static IsrcValidatorEdgeCaseTest isrcValidatorEdgeCaseTest;
} // namespace tests
} // namespace brvn
