/*
 * Checks GRid validation by feeding accepted and rejected codes to GridValidator and comparing the
 * verdicts. The first test goes through testGrid with one failure message per kind of defect. The
 * second covers separators, letter case and text outside ASCII, then tries each possible check
 * character on fixed bodies. Static instances at the end register both tests with JUCE's list,
 * from which a runner picks them up.
 */
namespace brvn
{
namespace tests
{
class GridValidatorTest final : public juce::UnitTest
{
public:
    GridValidatorTest (const juce::String& testName, const juce::String& testCategory)
        : juce::UnitTest (testName, testCategory)
    {
    }

    void runTest() override
    {
        beginTest ("GRid Validator");

        testGrid ("", false, "Failed to reject empty string");

        for (auto* code : { "B19X9X900000000010", "AI9X9X900000000010" })
            testGrid (code, false, "Failed to reject grid with invalid Identifier Scheme prefix");

        // 17 characters: a valid body without its check character. The next code is a valid GRid
        // plus a surplus 0, 19 in all.
        testGrid ("A19X9X90000000001", false, "Failed to reject GRid with too few characters");
        testGrid ("A19X9X9000000000100", false, "Failed to reject GRid with too many characters");

        for (auto* code : { "A19X9X900000000011", "A12425GABC1234002O", "A1-9X9X9-0000000002-Z" })
            testGrid (code, false, "Failed to reject GRid with invalid check character");

        // Raising the last body digit by one raises the running product by two, so the check value
        // drops by two: Y, W, U and so on down to M.
        for (auto* code : { "A12425GABC1234002M",
                            "A1-2425G-ABC1234002-M",
                            "A19X9X900000000010",
                            "A1-9X9X9-0000000001-0",
                            "A19X9X90000000002Y",
                            "A1-9X9X9-0000000002-Y",
                            "A19X9X90000000003W",
                            "A1-9X9X9-0000000003-W",
                            "A19X9X90000000004U",
                            "A1-9X9X9-0000000004-U",
                            "A19X9X90000000005S",
                            "A1-9X9X9-0000000005-S",
                            "A19X9X90000000006Q",
                            "A1-9X9X9-0000000006-Q",
                            "A19X9X90000000007O",
                            "A1-9X9X9-0000000007-O",
                            "A19X9X90000000008M",
                            "A1-9X9X9-0000000008-M" })
            testGrid (code, true, "Failed to accept valid GRid");
    }

    void testGrid (const juce::String& code, bool expected, const juce::String& message)
    {
        expect (GridValidator::isValid (code) == expected, message + " - " + code);
    }
};

class GridValidatorEdgeCaseTest final : public juce::UnitTest
{
public:
    GridValidatorEdgeCaseTest() : juce::UnitTest ("GRid Validator edge cases", "brvn_rin") {}

    void runTest() override
    {
        beginTest ("separators, case and check characters");
        {
            struct Case
            {
                juce::String code;
                bool expected;
            };

            const Case cases[] = {
                { "A-1-2-4-2-5-G-A-B-C-1-2-3-4-0-0-2-M", true },
                { "A1.2425G.ABC1234002.M", false }, // dots are not separators here
                { "A1 2425G ABC1234002 M", false },
                { " A12425GABC1234002M", false },
                { "a12425GABC1234002M", false }, // the scheme prefix is a capital A only
                { "A12425GabC1234002m", true }, // the rest enters the check as capitals
                { "A12425GABC1234002m", true },
                { "A12425GABC1234002N", false },
                { "A12425GABC12340020", false },
                { "A1242 5GABC1234002M", false },
                { juce::String::fromUTF8 (u8"A12425G\u00c4BC1234002M"), false },
            };

            for (const auto& c : cases)
                expect (GridValidator::isValid (c.code) == c.expected, c.code.quoted());
        }

        beginTest ("exactly one check character of the 36 completes a GRid");
        {
            const juce::String alphabet ("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

            for (auto* body : { "A12425GABC1234002", "A19X9X90000000001", "A1ZZZZZZZZZZZZZZZ" })
            {
                int accepted = 0;

                // The 17 body characters fix the product, and one value from 0 to 35 brings the
                // last sum to 1. For the first body the product is 15, so M (22) gives 37 % 36 =
                // 1.
                for (auto c : alphabet)
                    if (GridValidator::isValid (body + juce::String::charToString (c)))
                        ++accepted;

                expectEquals (accepted, 1, body);
            }

            // With no characters the loop never runs and the sum stays 0, not 1.
            expect (! GridValidator::hasValidCheckCharacter ({}));
            // Called directly, the check meets the hyphen that isValid would have stripped, and it
            // is not in the alphabet.
            expect (! GridValidator::hasValidCheckCharacter ("A12425G-ABC1234002M"));
        }
    }
};

static GridValidatorTest gridValidatorTest ("GRid Validator", "brvn_rin");
static GridValidatorEdgeCaseTest gridValidatorEdgeCaseTest;
} // namespace tests
} // namespace brvn
