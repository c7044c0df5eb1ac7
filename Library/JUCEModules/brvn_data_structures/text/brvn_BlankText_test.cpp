/*
 * Runs isBlank over a table of texts paired with the expected answer. The static instance at the
 * end adds itself to the juce::UnitTest list when constructed, which is how a runner finds the
 * test.
 */
namespace brvn
{
class BlankTextTest final : public juce::UnitTest
{
public:
    BlankTextTest() : juce::UnitTest ("Blank text", "brvn_data_structures") {}

    void runTest() override
    {
        beginTest ("white space, control and zero-width characters alone are blank; anything visible is not");
        {
            struct Case
            {
                juce::String text;
                bool blank;
            };

            const Case cases[] = {
                { "", true },
                { " ", true },
                { " \t\r\n ", true },
                { "\x01\x1f\x7f", true },
                { juce::String::fromUTF8 (u8"\u00a0\u2003\u200b\u3000\ufeff\u0085"), true },
                { "a", false },
                { "  Ann  ", false },
                { "\t.", false },
                { juce::String::fromUTF8 (u8"\u200b\u00e9"), false },
                { "0", false },
            };

            // The label goes through makeLogSafe because several texts hold control characters,
            // which would garble the failure message.
            for (const auto& c : cases)
                expectEquals ((int) isBlank (c.text), (int) c.blank, makeLogSafe (c.text).quoted());
        }
    }
};

static BlankTextTest blankTextTest;
} // namespace brvn
