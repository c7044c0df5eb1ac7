/*
 * Checks that a name from outside becomes a free path inside the given folder, and that the number
 * at the end of a text is read together with its digit count. The sections run from top to bottom
 * and the path sections share one folder on disk, so what the first one creates is still there for
 * the later ones. The helpers create nothing themselves; the test makes the files and folders that
 * count as taken.
 */
#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace brvn
{
class FileHelpersTest final : public juce::UnitTest
{
public:
    FileHelpersTest() : juce::UnitTest ("File and string helpers", "brvn_mirola_gui") {}

    void runTest() override
    {
        const brvn::testing::TemporaryFolder temporary;
        const auto& root = temporary.getFolder();
        const auto folder = root.getChildFile ("j.doe");
        folder.createDirectory();
        const auto path = folder.getFullPathName();

        beginTest ("getUniqueFile counts up before the extension while anything exists at the path");
        {
            expectEquals (fileHelpers::getUniqueFile (path, "report.pdf", false).getFullPathName(),
                          folder.getChildFile ("report.pdf").getFullPathName());

            // The order matters: creating the file just returned is what pushes the next call on
            // to the next number.
            folder.getChildFile ("report.pdf").create();
            expectEquals (fileHelpers::getUniqueFile (path, "report.pdf", false).getFullPathName(),
                          folder.getChildFile ("report (1).pdf").getFullPathName());

            folder.getChildFile ("report (1).pdf").create();
            expectEquals (fileHelpers::getUniqueFile (path, "report.pdf", true).getFullPathName(),
                          folder.getChildFile ("report (2).pdf").getFullPathName());

            // The folder's own dot is not an extension; an existing folder counts as taken.
            folder.getChildFile ("notes").create();
            // The parent is named "j.doe", so a search for the last dot in the whole path would
            // split there instead of numbering the end of "notes".
            expectEquals (fileHelpers::getUniqueFile (path, "notes", false).getFullPathName(),
                          folder.getChildFile ("notes (1)").getFullPathName());
            folder.getChildFile ("Photos").createDirectory();
            expectEquals (fileHelpers::getUniqueFile (path, "Photos", false).getFullPathName(),
                          folder.getChildFile ("Photos (1)").getFullPathName());
        }

        beginTest ("getUniqueFile keeps names from outside inside the folder");
        {
            struct Case
            {
                const char* name;
                const char* stored;
            };
            // The "#" case fixes the order of cleaning: once "#" is removed the dots lead the name
            // and must still be stripped. "..." and "" may both give "Untitled" without a number
            // because no file is created between the cases.
            const Case cases[] = { { "../../etc/passwd", "etcpasswd" },
                                   { "/tmp/x.zip", "tmpx.zip" },
                                   { ".bashrc", "bashrc" },
                                   { "...", "Untitled" },
                                   { "", "Untitled" },
                                   { "..\\..\\win.ini", "win.ini" },
                                   { "a:b?<c>.pdf", "abc.pdf" },
                                   { "line\nbreak\t.pdf", "linebreak.pdf" },
                                   { "#..hidden", "hidden" },
                                   { "Song Title - Artist.rin", "Song Title - Artist.rin" } };

            for (const auto& c : cases)
            {
                const auto file = fileHelpers::getUniqueFile (path, juce::String::fromUTF8 (c.name), false);
                expectEquals (file.getFullPathName(), folder.getChildFile (c.stored).getFullPathName(), c.name);
                expect (file.isAChildOf (folder));
            }
        }

        beginTest ("getTrailingIntValue reads the digits at the end, negated after a minus");
        {
            struct Case
            {
                const char* text;
                int value;
                int digits;
            };
            // Leading zeros count as digits but add nothing to the value, so twelve digits can
            // still give 5, while eleven nines are clamped and reported as 11 digits. "7-" ends in
            // a non-digit, so the 7 is not reached.
            const Case cases[] = { { "JOB-0042", -42, 4 },
                                   { "ABC12", 12, 2 },
                                   { "12", 12, 2 },
                                   { "ABC", 0, 0 },
                                   { "A-7", -7, 1 },
                                   { "", 0, 0 },
                                   { "7-", 0, 0 },
                                   { "-", 0, 0 },
                                   { "N99999999999", std::numeric_limits<int>::max(), 11 },
                                   { "N000000000005", 5, 12 } };

            for (const auto& c : cases)
            {
                // Starting at -1 shows that the count is written even when there are no digits.
                int digits = -1;
                expectEquals (stringHelpers::getTrailingIntValue (c.text, digits), c.value, c.text);
                expectEquals (digits, c.digits, c.text);
            }
        }

        beginTest ("a name or a number of a megabyte is read in one pass");
        {
            // A downloaded project's title may be as long as the service's reply allows.
            const auto word = juce::String::fromUTF8 ("T\xc3\xaftle");
            // The repeated piece is 8 bytes in UTF-8 (6 for the word, the control character and a
            // blank), so 128 * 1024 of them make 1,048,576 bytes before the extension.
            const auto title = juce::String::repeatedString (word + "\x01 ", 128 * 1024) + ".rin";
            const auto safeName = fileHelpers::makeSafeFileName (title);
            // With the control character gone, a single blank is left between the words. The cut
            // to 128 characters has to spare the extension.
            expect (safeName.length() <= 128 && safeName.startsWith (word + " " + word) && safeName.endsWith (".rin"),
                    safeName);
            expect (fileHelpers::getUniqueFile (path, title, false).isAChildOf (folder));

            int digits = 0;
            // The zeros and the final 7 make 1,048,577 digits; an overflow check based on the
            // digit count instead of the value would clamp this.
            expectEquals (stringHelpers::getTrailingIntValue (
                              "N" + juce::String::repeatedString ("0", 1024 * 1024) + "7", digits),
                          7);
            expectEquals (digits, 1024 * 1024 + 1);
        }
    }
};

// The juce::UnitTest constructor enters the object in the list that a test runner goes through, so
// this instance is what gets the test run.
static FileHelpersTest fileHelpersTest;

} // namespace brvn
