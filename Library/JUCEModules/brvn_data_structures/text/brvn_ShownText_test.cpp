/*
 * Checks that long texts are cut to what shows and that text built in pieces comes out whole. The
 * first block runs shownText on short cases, then with a limit from charactersThatFit; the second
 * feeds TextBuilder through its three operators and reads the result back.
 */
namespace brvn
{
class ShownTextTest final : public juce::UnitTest
{
public:
    ShownTextTest() : juce::UnitTest ("Texts built and shown in proportion", "brvn_data_structures") {}

    void runTest() override
    {
        beginTest ("what shows of a text is its start, followed by \"...\" where it goes on");
        {
            const auto arabic = juce::String::fromUTF8 ("\xd8\xb9\xd9\x86\xd9\x88\xd8\xa7\xd9\x86");
            struct Case
            {
                juce::String text;
                int maxCharacters;
                juce::String shown;
            };

            // Limits count characters, not bytes: the Arabic word is 5 characters in 10 bytes, so
            // a limit of 5 keeps it whole. A text exactly as long as its limit gets no dots.
            const Case cases[] = {
                { "", 4, "" },
                { "abcd", 4, "abcd" },
                { "abcde", 4, "abcd..." },
                { arabic + arabic, 5, arabic + "..." },
                { arabic, 5, arabic },
            };

            for (const auto& c : cases)
                expectEquals (shownText (c.text, c.maxCharacters), c.shown, c.text);

            // A value of a megabyte gives what a wide cell could show, and not more.
            const auto megabyte = juce::String::repeatedString (arabic + " ", 200000);
            const auto fit = charactersThatFit (1920.0f, 16.0f);
            // 1920 / (16 * 0.1) + 16 gives about 1216, inside both bounds.
            expect (fit >= 1920 / 4 && fit < 2000, juce::String (fit));
            const auto shown = shownText (megabyte, fit);
            expectEquals (shown.length(), fit + 3);
            expect (megabyte.startsWith (shown.dropLastCharacters (3)));
        }

        beginTest ("a text built one character at a time holds what was added, in order");
        {
            TextBuilder builder;
            expect (builder.isEmpty());
            // These take 1, 2 and 4 bytes in UTF-8, then come the literal and String overloads.
            builder << (juce::juce_wchar) 'a' << (juce::juce_wchar) 0xe9 << (juce::juce_wchar) 0x1f600 << "-"
                    << juce::String::fromUTF8 ("\xd8\xb9");
            expectEquals (builder.toString(), juce::String::fromUTF8 ("a\xc3\xa9\xf0\x9f\x98\x80-\xd8\xb9"));

            TextBuilder many;

            for (int i = 0; i < 1024 * 1024; ++i)
                many << (juce::juce_wchar) ('a' + i % 26);

            const auto text = many.toString();
            expectEquals (text.length(), 1024 * 1024);
            // 29 characters reach past the wrap at 26.
            expect (text.startsWith ("abcdefghijklmnopqrstuvwxyzabc"));
        }
    }
};

// Constructing a juce::UnitTest registers it, so the runner finds this instance.
static ShownTextTest shownTextTest;
} // namespace brvn
