/*
 * Writes small zip archives to disk, unpacks them and compares folder contents as text. writeZip
 * makes an archive from a list of entries, and listing flattens a folder into one string, so a
 * single comparison shows a stray, missing or altered file. The blocks share one download folder,
 * so unpacked folders are deleted before a later block needs the same name. Damaged archives are
 * made from an intact one by changing a single listed field.
 */
#include "ArchiveUnpacking.h"
#include "ZipTestSupport.h"

#include <brvn_data_structures/testing/brvn_TestSupport.h>

using namespace ondara::testing;

namespace
{
struct Entry
{
    juce::String name;
    // Not used when linkFile is set; empty for folders, which are entries whose name ends in a
    // slash.
    juce::String content;
    juce::File linkFile; // when set, the entry is this symbolic link
};

void writeZip (const juce::File& zipFile, const std::vector<Entry>& entries)
{
    juce::ZipFile::Builder builder;

    for (auto& entry : entries)
    {
        if (entry.linkFile != juce::File())
            builder.addFile (entry.linkFile, 0, entry.name);
        else
            builder.addEntry (
                new juce::MemoryInputStream (entry.content.toRawUTF8(), entry.content.getNumBytesAsUTF8(), true),
                9,
                entry.name,
                juce::Time::getCurrentTime());
    }

    // juce::FileOutputStream would append to an archive left by an earlier case, so the old one
    // goes first.
    zipFile.deleteFile();
    juce::FileOutputStream out (zipFile);
    builder.writeToStream (out, nullptr);
}

juce::String listing (const juce::File& folder)
{
    juce::StringArray names;

    // Hidden items are not filtered out, so a staging folder left behind would show up here.
    for (auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
        names.add (f.getRelativePathFrom (folder) + (f.isDirectory() ? "/" : "=" + f.loadFileAsString()));

    // The order of a folder search is not fixed; sorting makes two listings comparable.
    names.sort (false);
    return names.joinIntoString ("|");
}
} // namespace

class ArchiveUnpackingTest final : public juce::UnitTest
{
public:
    ArchiveUnpackingTest() : juce::UnitTest ("Archive unpacking", "exports") {}

    void runTest() override
    {
        brvn::testing::TemporaryFolder temp;
        const auto root = temp.getChildFile ("downloads");
        root.createDirectory();

        beginTest ("an archive is unpacked beside itself, contents as they were; a taken name gets a counter");
        {
            const auto zip = root.getChildFile ("Cover Art.zip");
            // Covers a plain file, a folder entry and a backslash as separator; the last must come
            // out inside sub.
            writeZip (zip, { { "a.txt", "one", {} }, { "sub/", "", {} }, { "sub\\b.txt", "two", {} } });

            const auto first = archiveUnpacking::unpackBeside (zip);
            expect (first.succeeded, first.error);
            expectEquals (first.folder.getFileName(), juce::String ("Cover Art"));
            expectEquals (listing (first.folder), juce::String ("a.txt=one|sub/|sub/b.txt=two"));
            expect (zip.existsAsFile(), "the archive is the caller's to remove");

            // The first folder is still there, so the name has to become "Cover Art (1)".
            const auto second = archiveUnpacking::unpackBeside (zip);
            expect (second.succeeded);
            expectEquals (second.folder.getFileName(), juce::String ("Cover Art (1)"));
            second.folder.deleteRecursively();
            // Frees the name "Cover Art", which the block on damaged entries unpacks to again.
            first.folder.deleteRecursively();
        }

        beginTest ("malicious archives are refused whole: nothing written anywhere, the archive kept, a reason");
        {
            // Lies beside the place where the staging folder is made, so "../marker/x" would land
            // in it if it were followed.
            const auto outside = root.getChildFile ("marker");
            outside.createDirectory();
            outside.getChildFile ("keep.txt").replaceWithText ("kept");
            // The builder stores a link only when its target exists.
            const auto linkTarget = outside.getChildFile ("keep.txt");
            // Kept outside root, so the link itself is not part of the listings compared below.
            const auto link = temp.getChildFile ("link");
            juce::File::createSymbolicLink (link, linkTarget.getFullPathName(), true);

            struct Case
            {
                const char* what;
                std::vector<Entry> entries;
                archiveUnpacking::Limits limits;
                // A piece of the expected error: it shows that the intended check refused the
                // archive, not just some check.
                const char* reason;
            };
            std::vector<Entry> many;

            // Six entries against a cap of 5, one more than allowed.
            for (int i = 0; i < 6; ++i)
                many.push_back ({ "f" + juce::String (i), "x", {} });

            // The climbing name follows a good entry, which must not be written either. "x" and
            // "x/" meet once the slash is trimmed, and 200 bytes exceed the cap of 100 while the
            // entry count stays within 10.
            const Case cases[] = {
                { "a climbing name", { { "ok.txt", "1", {} }, { "../marker/x", "bad", {} } }, {}, "\"..\"" },
                { "an absolute name", { { "/x", "bad", {} } }, {}, "outside" },
                { "a home name", { { "~/x", "bad", {} } }, {}, "outside" },
                { "a link, then a file through it", { { "x", "", link }, { "x", "bad", {} } }, {}, "symbolic link" },
                { "a name twice", { { "x", "1", {} }, { "x/", "", {} } }, {}, "twice" },
                { "a control character", { { "a\tb", "1", {} } }, {}, "control" },
                { "more entries than the cap", many, { 5, 1000 }, "entries" },
                { "more bytes than the cap",
                  { { "big", juce::String::repeatedString ("z", 200), {} } },
                  { 10, 100 },
                  "larger" },
            };

            for (auto& c : cases)
            {
                const auto zip = root.getChildFile ("evil.zip");
                writeZip (zip, c.entries);
                // Taken after the archive is written, so equality later covers the archive as well
                // as everything around it.
                const auto before = listing (root);
                const auto result = archiveUnpacking::unpackBeside (zip, c.limits);

                expect (! result.succeeded, c.what);
                expect (result.error.contains (c.reason), juce::String (c.what) + ": " + result.error);
                expectEquals (listing (root), before, c.what);
                expect (! root.getChildFile ("evil").exists(), c.what);
                // Would read "bad" if the link had been unpacked and the second entry written
                // through it.
                expectEquals (linkTarget.loadFileAsString(), juce::String ("kept"), c.what);
            }

            expectEquals (outside.getChildFile ("keep.txt").loadFileAsString(), juce::String ("kept"));
        }

        beginTest ("the CRC-32 is the one zip archives use");
        {
            // 0xcbf43926 is the well-known check value of this CRC for the digits 1 to 9.
            expectEquals ((juce::int64) archiveUnpacking::crc32 ("123456789", 9), (juce::int64) 0xcbf43926u);
            // Four bytes, then five, with the first result passed on: the sum must not depend on
            // where the data is cut.
            expectEquals ((juce::int64) archiveUnpacking::crc32 ("56789", 5, archiveUnpacking::crc32 ("1234", 4)),
                          (juce::int64) 0xcbf43926u,
                          "in pieces");
            expectEquals ((juce::int64) archiveUnpacking::crc32 ("", 0), (juce::int64) 0);
        }

        beginTest ("an entry that does not match its listing damages the archive: it is named, nothing is left");
        {
            const auto zip = root.getChildFile ("Cover Art.zip");
            writeZip (zip, { { "a.txt", "one", {} }, { "sub/", "", {} }, { "sub/b.txt", "second file", {} } });
            juce::MemoryBlock block;
            zip.loadFileAsData (block);
            // An untouched copy, from which each case makes its own damaged archive.
            const std::string whole (static_cast<const char*> (block.getData()), block.getSize());
            const auto crc = listedField (whole, "sub/b.txt", ListedField::crc);
            // Confirms that the field found is the entry's checksum before the cases below change
            // it.
            expectEquals ((juce::int64) crc, (juce::int64) archiveUnpacking::crc32 ("second file", 11));

            // The content has 11 bytes. Flipping one bit of the checksum leaves the size right; a
            // listed 20 makes the stream end early, and a listed 5 makes it run on.
            const std::tuple<const char*, ListedField, juce::uint32, const char*> cases[] = {
                { "other bytes", ListedField::crc, crc ^ 1u, "checksum" },
                { "a shorter stream", ListedField::size, 20, "size" },
                { "a longer stream", ListedField::size, 5, "size" },
            };

            for (auto& [what, field, value, reason] : cases)
            {
                const auto damaged = withListedField (whole, "sub/b.txt", field, value);
                zip.replaceWithData (damaged.data(), damaged.size());
                const auto before = listing (root);
                const auto result = archiveUnpacking::unpackBeside (zip);

                expect (! result.succeeded, what);
                expectEquals (result.damagedEntry, juce::String ("sub/b.txt"), what);
                expect (result.error.contains ("\"sub/b.txt\"") && result.error.contains (reason),
                        juce::String (what) + ": " + result.error);
                // a.txt and sub/ come before the damaged entry and were already unpacked, so an
                // equal listing shows that they were removed again.
                expectEquals (listing (root), before, juce::String (what) + ": not even a hidden folder is left");
                expect (zip.existsAsFile(), what);
            }

            // The intact bytes must unpack, which ties the refusals above to the changed field.
            zip.replaceWithData (whole.data(), whole.size());
            const auto whole1 = archiveUnpacking::unpackBeside (zip);
            expect (whole1.succeeded && whole1.damagedEntry.isEmpty(), whole1.error);
            expectEquals (listing (whole1.folder), juce::String ("a.txt=one|sub/|sub/b.txt=second file"));
            whole1.folder.deleteRecursively();
            zip.deleteFile();
        }

        beginTest ("what is not a zip archive is refused");
        {
            const auto zip = root.getChildFile ("image.zip");
            // Nine bytes are too few for an end record, so no entries are found.
            zip.replaceWithText ("not a zip");
            const auto result = archiveUnpacking::unpackBeside (zip);
            expect (! result.succeeded && result.error.isNotEmpty());
            expect (! root.getChildFile ("image").exists());
        }
    }
};

// Its constructor adds the test to JUCE's list of tests, so no other call is needed to register
// it.
static ArchiveUnpackingTest archiveUnpackingTest;
