namespace brvn
{
class OtherNamesTests final : public juce::UnitTest
{
public:
    OtherNamesTests() : juce::UnitTest ("Other names of a participant", "brvn_rin") {}

    static juce::String shown (const juce::StringArray& names) { return "[" + names.joinIntoString ("|") + "]"; }

    void runTest() override
    {
        beginTest ("a text of other names gives the same names wherever it is split");
        {
            // other_aliases as a user, a file or a cloud profile gives it, and the names it holds.
            const std::pair<const char*, std::vector<const char*>> cases[] = {
                { "", {} },
                { "Ace", { "Ace" } },
                { "Ace, Bee", { "Ace", "Bee" } },
                { "  Ace ,\tBee\n", { "Ace", "Bee" } },
                { "Ace,,Bee", { "Ace", "", "Bee" } },
                { ",", { "", "" } },
                { "Ace, ", { "Ace", "" } },
                // Double quotes keep a comma; where the name needed them they are the list's.
                { "\"Jo, Jo\", Ace", { "Jo, Jo", "Ace" } },
                { "\"D'A B\", C", { "D'A B", "C" } },
                { "\"Niamh O'Brien\", Little Nee", { "Niamh O'Brien", "Little Nee" } },
                { "\"Ace\"", { "\"Ace\"" } },
                // An apostrophe inside a name is part of it and quotes nothing.
                { "D'A B, C", { "D'A B", "C" } },
                { "Niamh O'Brien, Little Nee", { "Niamh O'Brien", "Little Nee" } },
                { "Little Nee, Niamh O'Brien", { "Little Nee", "Niamh O'Brien" } },
                { "Rock 'n' Roll Kid, Ace", { "Rock 'n' Roll Kid", "Ace" } },
                // Where a name begins an apostrophe quotes, as this program's own files have it.
                { "Ace, 'Jo, Jo', Bee", { "Ace", "'Jo, Jo'", "Bee" } },
                { "'Jo, Jo'", { "'Jo, Jo'" } },
                // A double quote inside a quoted name, doubled or after a backslash, ends the
                // quote and opens another: the name keeps every character it was written with.
                { "\"Jo \"\"JJ\"\" Smith\", Ace", { "\"Jo \"\"JJ\"\" Smith\"", "Ace" } },
                { "\"Jo \\\"JJ\\\" Smith\", Ace", { "\"Jo \\\"JJ\\\" Smith\"", "Ace" } },
                // Other scripts: only the comma separates, not the Arabic or the ideographic one.
                { "山田太郎, ヤマダ", { "山田太郎", "ヤマダ" } },
                { "فيروز، نهاد حداد, Fairuz", { "فيروز، نهاد حداد", "Fairuz" } },
                { "Ελένη, 김민지, தமிழ்", { "Ελένη", "김민지", "தமிழ்" } },
                { "さくら、桜", { "さくら、桜" } },
            };

            for (const auto& [text, names] : cases)
            {
                const auto aliases = juce::String::fromUTF8 (text);
                juce::StringArray expected;

                for (const auto* otherName : names)
                    expected.add (juce::String::fromUTF8 (otherName));

                expectEquals (shown (otherNames::split (aliases)), shown (expected), aliases);
            }
        }

        beginTest ("a name of a megabyte splits in one pass");
        {
            const auto longName = juce::String::repeatedString ("Ace ", 256 * 1024).trimEnd();
            const auto names = otherNames::split (longName + ", Bee");
            expectEquals (names.size(), 2);
            expect (names[0] == longName && names[1] == "Bee");
        }

        beginTest ("names joined split back into the same names, quoted only where they must be");
        {
            const std::pair<juce::StringArray, const char*> cases[] = {
                { { "Ace", "Bee" }, "Ace, Bee" },
                { { "Ace", "'Jo, Jo'" }, "Ace, 'Jo, Jo'" }, // our own files' quoted form stays
                { { "Ray, the Night Owl" }, "\"Ray, the Night Owl\"" },
                { { "Niamh O'Brien", "Little Nee" }, "Niamh O'Brien, Little Nee" },
                { { "D'A B", "C" }, "D'A B, C" },
                { { "'Tis Me", "Ace" }, "\"'Tis Me\", Ace" },
                { { "Ace", "", "Bee" }, "Ace, , Bee" },
                { { "Ace" }, "Ace" },
                { {}, "" },
            };

            for (const auto& [names, aliases] : cases)
            {
                expectEquals (otherNames::join (names), juce::String (aliases));
                expectEquals (shown (otherNames::split (aliases)), shown (names), aliases);
            }

            // A cloud profile's list is joined without blanks.
            expectEquals (otherNames::join ({ "Ann", "Bo", "Cy" }, ","), juce::String ("Ann,Bo,Cy"));
            expectEquals (otherNames::join ({ "D'A B", "C, Jr" }, ","), juce::String ("D'A B,\"C, Jr\""));
        }
    }
};

static OtherNamesTests otherNamesTests;
} // namespace brvn
