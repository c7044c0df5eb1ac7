/*
 * Exercises the store that keeps the last job number and the last RPNo in small XML files: how a
 * number is counted up, the exact text written, what reading accepts, which folder is used and
 * what a failed write leaves behind. Each block that writes files makes its own temporary folder,
 * so the blocks do not depend on each other's files or order.
 */
#include "LastNumberStore.h"

#include <brvn_data_structures/testing/brvn_TestSupport.h>

class LastNumberStoreTest final : public juce::UnitTest
{
public:
    LastNumberStoreTest() : juce::UnitTest ("Last job and contract numbers", "union_forms") {}

    void runTest() override
    {
        beginTest ("\"Add +1\" counts the trailing digits up in decimal, widening on a carry");
        {
            // Thirty digits exceed a 64-bit integer, which holds at most 19, so the long cases
            // pass only if the addition is not done in such a type.
            const juce::String thirtyNines = juce::String::repeatedString ("9", 30);

            // Only the digits at the very end count: "7 B" ends in a letter, so its 7 stays and a
            // 1 is appended. Leading zeros keep the width ("0099" to "0100"), while "999" has to
            // grow. The input is also the failure message, which shows which pair broke.
            for (const auto& [before, after] : std::initializer_list<std::pair<juce::String, juce::String>> {
                     { "SR-0099", "SR-0100" },
                     { "A7", "A8" },
                     { "1999", "2000" },
                     { "ABC", "ABC1" },
                     { "009", "010" },
                     { "JOB-0042", "JOB-0043" },
                     { "999", "1000" },
                     { "", "1" },
                     { "X-9", "X-10" },
                     { "123456789012345678901234567890", "123456789012345678901234567891" },
                     { "R" + thirtyNines, "R1" + juce::String::repeatedString ("0", 30) },
                     { "7 B", "7 B1" } })
                expectEquals (lastNumberStore::addOne (before), after, before);
        }

        beginTest (
            "the file holds the declaration, a blank line and the root with the number, CR LF; it reads back as typed");
        {
            brvn::testing::TemporaryFolder folder;
            const auto file = folder.getChildFile ("Ondara/jobno.brv");

            // The second value needs XML escaping and the third is not ASCII. All go to one file,
            // so each later write must also replace the earlier content completely.
            for (const auto& number :
                 juce::StringArray { "SR-0099", "A & B \"quoted\" <angle>", juce::String::fromUTF8 (u8"N\u00ba 7") })
            {
                expect (lastNumberStore::write (file, "LastJobNumber", number));
                expectEquals (lastNumberStore::read (file), number);
            }

            // Comparing the whole text pins the line endings and the escaped ampersand, which a
            // write followed by a read would not reveal.
            expect (lastNumberStore::write (file, "LastJobNumber", "A&B"));
            expectEquals (
                file.loadFileAsString(),
                juce::String (
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<LastJobNumber contract_number=\"A&amp;B\"/>\r\n"));
        }

        beginTest ("any root name with the attribute gives the number; anything else gives none");
        {
            brvn::testing::TemporaryFolder folder;
            expectEquals (lastNumberStore::read (folder.write ("other.brv", "<Whatever contract_number=\"SR-0099\"/>")),
                          juce::String ("SR-0099"));
            // The root is the usual one but the attribute is not, so the attribute name decides.
            expectEquals (lastNumberStore::read (folder.write ("none.brv", "<LastJobNumber number=\"1\"/>")),
                          juce::String());
            // The tag is never closed, so this is not well-formed XML.
            expectEquals (lastNumberStore::read (folder.write ("broken.brv", "<LastJobNumber contract_number=\"1\"")),
                          juce::String());
            expectEquals (lastNumberStore::read (folder.write ("text.brv", "SR-0099")), juce::String());
            expectEquals (lastNumberStore::read (folder.getChildFile ("missing.brv")), juce::String());
            // The path exists here but names a folder, a different case from the missing file
            // above.
            folder.getChildFile ("folder.brv").createDirectory();
            expectEquals (lastNumberStore::read (folder.getChildFile ("folder.brv")), juce::String());
            expectEquals (lastNumberStore::read (juce::File()), juce::String());
        }

        beginTest ("the job number lives in the data folder, or in the test location while one is set");
        {
            expectEquals (lastNumberStore::jobNumberFile().getFullPathName(),
                          juce::File (ondara::runtimeFiles::lastSagJobNumFilepath).getFullPathName());

            // Both folders are declared outside the scopes, so the files can still be checked
            // after the overrides have ended.
            brvn::testing::TemporaryFolder outer, inner;
            {
                ondara::runtimeFiles::ScopedDataFolder first (outer.getFolder());
                {
                    ondara::runtimeFiles::ScopedDataFolder second (inner.getFolder());
                    expect (lastNumberStore::writeLastJobNumber ("J-1"));
                    expect (inner.getChildFile ("jobno.brv").existsAsFile());
                }

                // Ending the inner scope must bring back the outer location, not the default one.
                // "J-1" went to the inner folder, so the outer one still has no number.
                expect (lastNumberStore::jobNumberFile() == outer.getChildFile ("jobno.brv"));
                expectEquals (lastNumberStore::readLastJobNumber(), juce::String());
            }

            expectEquals (lastNumberStore::read (inner.getChildFile ("jobno.brv")), juce::String ("J-1"));
        }

        beginTest ("the RPNo is written under \"LastRPNO\" in the test location and read back");
        {
            brvn::testing::TemporaryFolder folder;
            ondara::runtimeFiles::ScopedDataFolder location (folder.getFolder());
            expect (lastNumberStore::contractNumberFile() == folder.getChildFile ("rpno.brv"));
            expectEquals (lastNumberStore::readLastRpno(), juce::String());
            expect (lastNumberStore::writeLastRpno ("RP-0099"));
            expectEquals (lastNumberStore::readLastRpno(), juce::String ("RP-0099"));
            expect (folder.getChildFile ("rpno.brv")
                        .loadFileAsString()
                        .contains ("<LastRPNO contract_number=\"RP-0099\"/>"));
        }

        beginTest ("a folder that cannot be written keeps the old file and reports it");
        {
            brvn::testing::TemporaryFolder folder;
            const auto file = folder.getChildFile ("jobno.brv");
            expect (lastNumberStore::write (file, "LastJobNumber", "OLD"));
            // The second argument keeps the flag from spreading to the contents, so the file is
            // marked separately.
            folder.getFolder().setReadOnly (true, false);
            file.setReadOnly (true);

            // A read-only flag on a folder does not stop every user or platform from creating
            // files in it. A real write finds out, and where it succeeds the failure cannot be
            // provoked.
            if (folder.getChildFile ("probe").replaceWithText ("x"))
            {
                logMessage ("skipped: the folder stays writable for this user");
            }
            else
            {
                expect (! lastNumberStore::write (file, "LastJobNumber", "NEW"));
                expectEquals (lastNumberStore::read (file), juce::String ("OLD"));
            }
        }
    }
};

// Constructing a juce::UnitTest adds it to JUCE's global list of tests, which is how a runner
// finds this one.
static LastNumberStoreTest lastNumberStoreTest;
