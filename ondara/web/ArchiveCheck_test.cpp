/*
 * Runs the archive check against archives built in memory, some intact and some damaged on
 * purpose. The same two texts are packed once stored and once deflated, and copies are altered at
 * computed offsets. Each case is written to one file in a temporary folder and checked from there;
 * a refusal must also give its reason. A last test stops the check on an intact archive.
 */
#include "ArchiveCheck.h"

#include <brvn_data_structures/testing/brvn_TestSupport.h>

namespace ondara::testing
{
class ArchiveCheckTest final : public juce::UnitTest
{
public:
    ArchiveCheckTest() : juce::UnitTest ("Archive check", "ondara") {}

    static juce::MemoryBlock archiveOf (const juce::StringArray& texts, int compression)
    {
        juce::ZipFile::Builder builder;

        // Entries are named 1-Song.rin, 2-Song.rin and so on. The stream keeps its own copy (true)
        // because the memory block is a temporary, and the builder owns the stream.
        for (int i = 0; i < texts.size(); ++i)
            builder.addEntry (new juce::MemoryInputStream (
                                  juce::MemoryBlock (texts[i].toRawUTF8(), texts[i].getNumBytesAsUTF8()), true),
                              compression,
                              juce::String (i + 1) + "-Song.rin",
                              juce::Time (2026, 11, 18, 5, 0));

        juce::MemoryOutputStream out;
        builder.writeToStream (out, nullptr);
        return out.getMemoryBlock();
    }

    /** The archive with the byte at the offset changed. */
    static juce::MemoryBlock withByteChanged (juce::MemoryBlock archive, size_t offset)
    {
        // Flipping one bit always yields a different byte, and the by-value parameter leaves the
        // caller's archive intact.
        static_cast<char*> (archive.getData())[offset] ^= 0x20;
        return archive;
    }

    void runTest() override
    {
        beginTest ("an archive is whole only when every entry inflates to its recorded size and CRC-32");

        juce::String rin ("<?xml version=\"1.0\"?>\n<RecordingInformationNotification>");
        // The fixed seed gives the same text, and so the same offsets, on every run.
        juce::Random random (3);

        for (int i = 0; i < 400; ++i)
            rin << "<Party><PartyId>" << random.nextInt() << "</PartyId></Party>\n";

        const auto stored = archiveOf ({ rin, rin + "<!-- 2 -->" }, 0);
        const auto deflated = archiveOf ({ rin, rin + "<!-- 2 -->" }, 9);
        // Stored text appears verbatim, so it can be searched for; the explicit length keeps zero
        // bytes in the headers from ending the string early.
        const auto firstData =
            std::string (static_cast<const char*> (stored.getData()), stored.getSize()).find ("<Party>");
        expect (firstData != std::string::npos, "the stored entry's text is in the archive");
        // The first entry's compressed bytes follow its 30-byte local header and name.
        const auto deflatedData = (size_t) (30 + juce::String ("1-Song.rin").length() + 40);
        auto cutEntry = stored;
        cutEntry.removeSection (firstData + 100, 50);

        const brvn::testing::TemporaryFolder folder ("archives");

        // The stored change turns the "r" of "<PartyId>" into "R", which keeps the size, so only
        // the CRC-32 can reveal it. The HTML text is exactly 22 bytes: it passes the minimum
        // length and fails for want of an end record.
        const struct
        {
            const char* what;
            juce::MemoryBlock bytes;
            bool whole;
        } cases[] = {
            { "stored entries", stored, true },
            { "deflated entries", deflated, true },
            { "a stored entry with a byte changed", withByteChanged (stored, firstData + 10), false },
            { "a deflated entry with a byte changed", withByteChanged (deflated, deflatedData), false },
            { "an entry shorter than its directory says", cutEntry, false },
            { "no entries", archiveOf ({}, 0), false },
            { "the archive cut off", juce::MemoryBlock (stored.getData(), stored.getSize() / 2), false },
            { "no archive", juce::MemoryBlock ("<html>Not found</html>", 22), false },
        };

        for (const auto& c : cases)
        {
            const auto file = folder.getFolder().getChildFile ("release.zip");
            file.replaceWithData (c.bytes.getData(), c.bytes.getSize());
            const auto result = archiveCheck::checkZipArchive (file);
            expect (result.whole == c.whole, juce::String (c.what) + ": " + result.problem);
            expect (result.whole || result.problem.isNotEmpty(), c.what);
        }

        beginTest ("a check asked to stop ends at once, not whole");
        {
            // The intact archive is written again, so only the stop request can make the result
            // not whole.
            const auto file = folder.getFolder().getChildFile ("release.zip");
            file.replaceWithData (stored.getData(), stored.getSize());
            expect (! archiveCheck::checkZipArchive (file, [] { return true; }).whole);
        }
    }
};

// Constructing this object adds the test to JUCE's list of unit tests.
static ArchiveCheckTest archiveCheckTest;
} // namespace ondara::testing
