/*
 * Runs each of the three date functions over a table of inputs and expected texts, with the quoted
 * input as the failure message. Many inputs appear in more than one table because the functions
 * answer them differently: "1990-05-" is no date for dateOrEmpty but "1990-05" for rinDate. A
 * change to one function should therefore be checked against its own table only.
 */
namespace brvn
{
class IsoHelpersTest final : public juce::UnitTest
{
public:
    IsoHelpersTest() : juce::UnitTest ("ISO 8601 dates", "brvn_rin") {}

    void runTest() override
    {
        beginTest ("year-month-day texts are padded, any other shape gives an empty text");

        struct Case
        {
            const char* input;
            const char* expected;
        };

        // The row with a time also splits into three parts. Its last part, "02T10:00:00", is
        // already longer than two characters, so padding leaves it whole.
        const Case cases[] = {
            { "2020-1-2", "2020-01-02" },
            { "2020-01-02", "2020-01-02" },
            { "2020-12-31", "2020-12-31" },
            { "2020", "" },
            { "2020-05", "" },
            { "2020-01-02-03", "" },
            { "02-01-2020", "" },
            { "2020/01/02", "" },
            { "2020--", "2020-00-00" },
            { "2020-001-2", "2020-001-02" },
            { "abcd-x-y", "abcd-0x-0y" },
            { "2020-01-02T10:00:00", "2020-01-02T10:00:00" },
            { " 2020-01-02", "" },
            { "-01-02", "" },
            { "", "" },
        };

        // Each input runs with both values of the flag against one expected text, which proves
        // that the flag has no influence.
        for (const auto& c : cases)
            for (auto flag : { false, true })
                expectEquals (isoHelpers::getISO8601FormatDate (c.input, flag),
                              juce::String (c.expected),
                              juce::String (c.input).quoted());

        beginTest ("a date left with an empty part is no date; anything else is kept as it is");
        {
            // Kept texts come back unpadded: "1990-5-7" stays as it is, and "1980-March-4" passes
            // because only empty parts count.
            const Case dates[] = {
                { "", "" },
                { "  ", "" },
                { "-", "" },
                { "--", "" },
                { " - - ", "" },
                { "2024--", "" },
                { "-05-", "" },
                { "--07", "" },
                { "1990-05-", "" },
                { "-05-07", "" },
                { "1990--07", "" },
                { "1990-", "" },
                { "1990-05-07-", "" },
                { "1990-05-07", "1990-05-07" },
                { "1990-5-7", "1990-5-7" },
                { "1990-05", "1990-05" },
                { "1985", "1985" },
                { "1980-March-4", "1980-March-4" },
                { "2021-01-15T10:00:00Z", "2021-01-15T10:00:00Z" },
            };

            for (const auto& c : dates)
                expectEquals (
                    isoHelpers::dateOrEmpty (c.input), juce::String (c.expected), juce::String (c.input).quoted());
        }

        beginTest ("a stored date in a RIN file's form: empty parts at the end left out, any other gap no date");
        {
            // Only digits and lengths decide here. "1990-13-32" passes although no such day
            // exists, while the text with a time fails because its last part, "15T10:00:00Z", is
            // longer than two characters.
            const Case dates[] = {
                { "1990-05-07", "1990-05-07" },
                { "1990-5-7", "1990-05-07" },
                { "1990-05", "1990-05" },
                { "1990-5", "1990-05" },
                { "1990", "1990" },
                { "1990-05-", "1990-05" },
                { "1990--", "1990" },
                { "1990-", "1990" },
                { "", "" },
                { "--", "" },
                { "-05-", "" },
                { "--07", "" },
                { "-05-07", "" },
                { "1990--07", "" },
                { "90-05-07", "" },
                { "1990-005-07", "" },
                { "1990-05-07-01", "" },
                { "1990-May-07", "" },
                { " 1990-05-07", "" },
                { "2021-01-15T10:00:00Z", "" },
                { "1990-13-32", "1990-13-32" },
            };

            for (const auto& c : dates)
                expectEquals (
                    isoHelpers::rinDate (c.input), juce::String (c.expected), juce::String (c.input).quoted());
        }

        beginTest ("the first part is counted in characters, not bytes");
        // Four accented letters take eight bytes in UTF-8 but count as four characters, so they
        // pass the length check of the year. The call below leaves out the flag and so covers the
        // default argument too.
        const auto accented = juce::String::fromUTF8 (u8"\u00e9\u00e9\u00e9\u00e9-1-2");
        expectEquals (isoHelpers::getISO8601FormatDate (accented),
                      juce::String::fromUTF8 (u8"\u00e9\u00e9\u00e9\u00e9-01-02"));
    }
};

// Constructing the object at load enters it in JUCE's list of unit tests.
static IsoHelpersTest isoHelpersTest;
} // namespace brvn
