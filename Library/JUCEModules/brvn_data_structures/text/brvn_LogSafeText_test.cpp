/*
 * Checks makeLogSafe in two parts: a table of inputs with their exact escaped output, then texts
 * around the length cap. The static instance at the end registers the test when it is constructed.
 */
namespace brvn
{
class LogSafeTextTest final : public juce::UnitTest
{
public:
    LogSafeTextTest() : juce::UnitTest ("Log-safe text", "brvn_data_structures") {}

    void runTest() override
    {
        beginTest ("printable text is unchanged, control characters and backslashes are escaped");
        {
            struct Case
            {
                juce::String input, expected;
            };

            // The accented letter in the last case must come through as it is: lying above ASCII
            // is no reason to escape.
            const Case cases[] = {
                { "", "" },
                { "GB", "GB" },
                { "a b.c-d", "a b.c-d" },
                { "XX\nCountry::fake entry", "XX\\nCountry::fake entry" },
                { "a\r\nb\tc", "a\\r\\nb\\tc" },
                { "\x1b[31mred", "\\x1b[31mred" },
                { "back\\slash", "back\\\\slash" },
                { juce::String::fromUTF8 (u8"x\u2028y"), "x\\u2028y" },
                { juce::String::fromUTF8 (u8"C\u00f4te"), juce::String::fromUTF8 (u8"C\u00f4te") },
            };

            for (const auto& c : cases)
                expectEquals (makeLogSafe (c.input), c.expected, c.input.quoted());
        }

        beginTest ("long text is capped and says how much was left out");
        {
            const auto longText = juce::String::repeatedString ("A", 100);
            expectEquals (makeLogSafe (longText, 10), juce::String ("AAAAAAAAAA... (90 more)"));
            // Exactly 64 characters, the default cap, so nothing is cut and no count is added.
            expectEquals (makeLogSafe (longText.substring (0, 64)), longText.substring (0, 64));
            expect (makeLogSafe (longText).startsWith (longText.substring (0, 64) + "..."));
            // A cap of 0 keeps none of the three characters, yet still reports them.
            expectEquals (makeLogSafe ("abc", 0), juce::String ("... (3 more)"));
        }
    }
};

static LogSafeTextTest logSafeTextTest;
} // namespace brvn
