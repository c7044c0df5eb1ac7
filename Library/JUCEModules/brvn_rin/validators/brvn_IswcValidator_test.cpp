/*
 * Checks the ISWC validator with literal codes, first by kind of mistake and then in a table of
 * corner cases. Each code passes two gates in the validator: the form (a capital T and ten digits
 * once hyphens and dots are gone), then the check digit computed from the first nine digits. A
 * code meant to fail on its check digit must therefore be well-formed otherwise, or it would be
 * refused too early to test the sum. The static objects at the end register both classes with
 * JUCE.
 */
namespace brvn
{
namespace tests
{
class IswcValidatorTest final : public juce::UnitTest
{
public:
    IswcValidatorTest (const juce::String& testName, const juce::String& testCategory)
        : juce::UnitTest (testName, testCategory)
    {
    }

    void runTest() override
    {
        beginTest ("ISWC Validator");

        testIswc ("", false, "Failed to reject emtpy string");

        for (auto* code : { "7061692780", "D061692780" })
            testIswc (code, false, "Failed to reject ISWC with invalid prefix character");

        // T and nine digits make ten characters, one short of the eleven needed; the next code has
        // twelve.
        testIswc ("T061692780", false, "Failed to reject ISWC with too few characters");
        testIswc ("T06169278003", false, "Failed to reject ISWC with too many characters");

        // The form is right, so only the sum can refuse these. For T061692780 it is 1 + 12 + 3 +
        // 24 + 45 + 12 + 49 + 64 = 210, so the check digit is 0, and both 3 and 1 are wrong.
        for (auto* code : { "T0616927803", "T-061.692.780-1", "T1018403630", "T-919.013.062-0" })
            testIswc (code, false, "Failed to reject ISWC with invalid check character");

        for (auto* code : { "T0000000010",
                            "T-000.000.001-0",
                            "T0616927800",
                            "T-061.692.780-0",
                            "T0702826821",
                            "T-070.282.682-1",
                            "T9203443929",
                            "T-920.344.392-9",
                            "T1018403659",
                            "T-101.840.365-9",
                            "T1018403637",
                            "T-101.840.363-7",
                            "T9270704524",
                            "T-927.070.452-4",
                            "T9190130622",
                            "T-919.013.062-2" })
            testIswc (code, true, "Failed to accept valid ISWC");
    }

    void testIswc (const juce::String& code, bool expected, const juce::String& message)
    {
        expect (IswcValidator::isValid (code) == expected, message + " - " + code);
    }
};

class IswcValidatorEdgeCaseTest final : public juce::UnitTest
{
public:
    IswcValidatorEdgeCaseTest() : juce::UnitTest ("ISWC Validator edge cases", "brvn_rin") {}

    void runTest() override
    {
        beginTest ("separators, case and check digits");

        struct Case
        {
            juce::String code;
            bool expected;
        };

        // The check digits here can be worked by hand: nine zeros leave only the 1 for the T, so
        // the digit is 9; 123456789 gives 286, so 4; nine nines give 406, so 4 again.
        const Case cases[] = {
            { "T-0-0-0-0-0-0-0-0-1-0", true }, // a hyphen between every two characters
            { "T.000.000.001.0", true }, // dots in place of the hyphens
            { "T--000..000..001--0", true }, // separators in any number
            { "T 000 000 001 0", false }, // blanks are never removed
            { " T0000000010", false },
            { "T0000000010 ", false },
            { "t0000000010", false }, // the prefix is a capital T only
            { "T000000001O", false }, // a letter O in place of the check digit
            { "T0000000011", false }, // every wrong check digit is refused ...
            { "T0000000019", false },
            { "T1234567895", false },
            { "T1234567894", true }, // ... and only the right one accepted
            { "T0000000000", false },
            { "T0000000009", true },
            { "T9999999990", false },
            { "T9999999994", true },
            { "-.-", false },
            { juce::String::fromUTF8 (u8"T000000001\u0660"), false }, // an Arabic-Indic zero
        };

        for (const auto& c : cases)
            expect (IswcValidator::isValid (c.code) == c.expected, c.code.quoted());
    }
};

static IswcValidatorTest iswcValidatorTest ("ISWC Validator", "brvn_rin");
static IswcValidatorEdgeCaseTest iswcValidatorEdgeCaseTest;
} // namespace tests
} // namespace brvn
