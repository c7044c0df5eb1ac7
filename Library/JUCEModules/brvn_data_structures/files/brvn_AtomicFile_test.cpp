/*
 * Saves files through atomicFile::replace and its wrappers in a temporary folder, then checks the
 * content, the mode and the names left behind. The blocks of runTest run in order on one shared
 * song.rin, so each has to leave the folder as the next expects it: several compare the whole
 * folder listing, where one stray file is a failure. The cases on modes, links, full disks and
 * locked folders use POSIX calls and are built for Linux only. Some of them depend on the user:
 * mounting a small disk needs the right to mount, changing an owner needs root, and the locked
 * folder needs a user who is not root.
 */
#include <brvn_data_structures/testing/brvn_TestSupport.h>

#if JUCE_LINUX
 #include <sys/mount.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace brvn::tests
{
class AtomicFileTests final : public juce::UnitTest
{
public:
    AtomicFileTests() : juce::UnitTest ("Atomic file replacement", "brvn_data_structures") {}

#if JUCE_LINUX
    // The cast gives "%o" the unsigned int it reads from the variable arguments; 0640 comes out as
    // "640", without the leading zero.
    static juce::String octal (mode_t mode) { return juce::String::formatted ("%o", (unsigned) mode); }

    // Follows links, as stat does, so a link reports the mode of the file it names. The mask 07777
    // drops the file type and keeps the permission, set-id and sticky bits. A file that cannot be
    // examined gives 0, which matches none of the modes expected here.
    static mode_t modeOf (const juce::File& file)
    {
        struct stat info
        {
        };
        return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (info.st_mode & 07777) : (mode_t) 0;
    }
#endif

    void runTest() override
    {
        const brvn::testing::TemporaryFolder temporary;
        const auto& folder = temporary.getFolder();
        const auto target = folder.getChildFile ("song.rin");

        // Hidden files are listed too, because the search flags do not exclude them; a temporary
        // file with a leading dot would therefore show up. The names are sorted since a directory
        // gives them in no fixed order.
        const auto namesIn = [] (const juce::File& where)
        {
            juce::StringArray names;

            for (const auto& entry :
                 juce::RangedDirectoryIterator (where, false, "*", juce::File::findFilesAndDirectories))
                names.add (entry.getFile().getFileName());

            names.sort (false);
            return names.joinIntoString (",");
        };
        const auto namesInFolder = [&] { return namesIn (folder); };

        beginTest ("a new file, then a larger and a smaller content; nothing else is left in the folder");
        {
            // The sizes go from 5 bytes to 1,000,000 and down to 1. The short content comes last,
            // so a save that wrote over the old bytes without cutting the file would leave a tail
            // and fail the comparison.
            for (const auto& content :
                 { juce::String ("first"), juce::String::repeatedString ("0123456789", 100000), juce::String ("x") })
            {
                expect (atomicFile::replaceWithData (target, content.toRawUTF8(), content.getNumBytesAsUTF8()));
                expectEquals (target.loadFileAsString(), content);
                expectEquals (namesInFolder(), juce::String ("song.rin"));
            }

            // No data with a size of 0 is a valid save that empties the file, not an error.
            expect (atomicFile::replaceWithData (target, nullptr, 0));
            expectEquals (target.getSize(), (juce::int64) 0);
        }

        beginTest ("the next save removes what a save killed before its rename left, and nothing else");
        {
            // The name is a dot, the target's stem, "_saving", eight hexadecimal digits and the
            // target's extension. Each of the three user files differs in one part: no such digits
            // after "_saving", another stem, or no leading dot.
            const auto leftover = folder.getChildFile (".song_saving1a2b3c4d.rin");
            const auto userFiles = { folder.getChildFile (".song_savingNotes.rin"),
                                     folder.getChildFile (".other_saving1a2b3c4d.rin"),
                                     folder.getChildFile ("song_saving1a2b3c4d.rin") };
            expect (leftover.replaceWithText ("half-saved"));

            for (const auto& file : userFiles)
                expect (file.replaceWithText ("keep"));

            // The size counts the three characters without the terminating zero, which must not
            // reach the file.
            expect (atomicFile::replaceWithData (target, "new", 3));
            expectEquals (target.loadFileAsString(), juce::String ("new"));
            expect (! leftover.exists());

            for (const auto& file : userFiles)
            {
                expectEquals (file.loadFileAsString(), juce::String ("keep"), file.getFileName());
                // Deleted here so that the listing after the loop may name song.rin alone.
                expect (file.deleteFile());
            }

            expectEquals (namesInFolder(), juce::String ("song.rin"));
        }

#if JUCE_LINUX
        beginTest ("a save keeps the mode of the file it replaces, and refuses one its user made read-only");
        {
            struct Row
            {
                mode_t mode;
                bool replaced;
            };

            // The first three modes let the owner write and must survive the save. 0444 has no
            // write bit, so the save is refused even though the folder itself would allow a rename
            // over the file.
            for (const auto& row : { Row { 0600, true }, Row { 0640, true }, Row { 0644, true }, Row { 0444, false } })
            {
                const auto caseName = "mode " + octal (row.mode);
                expect (target.replaceWithText ("old"));
                // Set after the text is written, so that the mode under test is in place whatever
                // that write left.
                expect (::chmod (target.getFullPathName().toRawUTF8(), row.mode) == 0);

                const auto result = atomicFile::replace (target, "new", 3);
                expect (result.wasOk() == row.replaced, caseName + ": " + result.getErrorMessage());
                expectEquals (target.loadFileAsString(), juce::String (row.replaced ? "new" : "old"), caseName);
                expectEquals ((int) modeOf (target), (int) row.mode, caseName);
                expectEquals (namesInFolder(), juce::String ("song.rin"), caseName);

                if (! row.replaced)
                    expectEquals (result.getErrorMessage(),
                                  juce::String ("\"song.rin\" is read-only: it was not replaced."));

                // Gives the write bit back after the 0444 row, so later steps start from a file a
                // save accepts.
                expect (::chmod (target.getFullPathName().toRawUTF8(), 0644) == 0);
            }
        }

        beginTest ("a new file takes the umask, a private file is 0600 whatever it was");
        {
            for (const auto mask : { (mode_t) 022, (mode_t) 077, (mode_t) 002 })
            {
                // An existing file would pass its own mode on, so the target has to be gone for
                // the umask to decide. 0666 without the mask gives 0644 for 022, 0600 for 077 and
                // 0664 for 002.
                expect (target.deleteFile());
                // The umask belongs to the whole process, so it is put back straight after the
                // save, before anything else creates a file.
                const auto previous = ::umask (mask);
                expect (atomicFile::replaceWithData (target, "new", 3));
                ::umask (previous);
                expectEquals ((int) modeOf (target), (int) (0666 & ~mask), octal (mask));
            }

            // Works on the file the umask loop left. 0400 has no write bit, yet the save must
            // succeed: a private save does not refuse a read-only file as the default access does.
            for (const auto mode : { (mode_t) 0644, (mode_t) 0666, (mode_t) 0400 })
            {
                expect (::chmod (target.getFullPathName().toRawUTF8(), mode) == 0);
                expect (atomicFile::replaceWithData (target, "secret", 6, atomicFile::Access::privateToUser));
                expectEquals ((int) modeOf (target), 0600, octal (mode));
                expectEquals (target.loadFileAsString(), juce::String ("secret"));
            }

            expect (target.deleteFile());
            expect (atomicFile::replaceWithData (target, "secret", 6, atomicFile::Access::privateToUser));
            expectEquals ((int) modeOf (target), 0600);

            // Only root may give a file to another user. The replacement is a new file created by
            // root, so owner, group and mode all have to be carried over to it.
            if (::geteuid() == 0)
            {
                // Root saving a user's file leaves it theirs.
                expect (::chown (target.getFullPathName().toRawUTF8(), 65534, 65534) == 0);
                expect (::chmod (target.getFullPathName().toRawUTF8(), 0640) == 0);
                expect (atomicFile::replaceWithData (target, "new", 3));
                struct stat info
                {
                };
                expect (::stat (target.getFullPathName().toRawUTF8(), &info) == 0);
                expect (info.st_uid == 65534 && info.st_gid == 65534 && (info.st_mode & 07777) == 0640);
            }

            // The link cases below list the folder by exact names, in which song.rin does not
            // appear.
            expect (target.deleteFile());
        }

        beginTest (
            "a save through a link writes the file it names and keeps the link; a dangling link changes nothing");
        {
            const auto shared = folder.getChildFile ("shared");
            expect (shared.createDirectory());
            const auto linkedFile = shared.getChildFile ("real.rin");
            const auto link = folder.getChildFile ("link.rin");

            // The text is stored in the link as it stands; a relative one is resolved from the
            // folder that holds the link, not from the working directory.
            struct Row
            {
                juce::String name, linkText;
                bool replaced;
            };

            // The ".." row climbs out of the temporary folder and back in by its name. The chain
            // goes from link.rin to chain.rin to shared/real.rin, and the loop is link.rin naming
            // itself. The two missing targets differ in whether the folder they name exists.
            const std::vector<Row> rows {
                { "relative", "shared/real.rin", true },
                { "relative through ..", "../" + folder.getFileName() + "/shared/real.rin", true },
                { "absolute", linkedFile.getFullPathName(), true },
                { "a chain", "chain.rin", true },
                { "dangling", "shared/missing.rin", false },
                { "into a missing folder", "gone/real.rin", false },
                { "a loop", "link.rin", false },
            };

            expect (::symlink ("shared/real.rin", folder.getChildFile ("chain.rin").getFullPathName().toRawUTF8())
                    == 0);

            for (const auto& row : rows)
            {
                // Content and mode are set anew for each row, so a refused row can be told by
                // "old" and no row leans on the one before.
                expect (linkedFile.replaceWithText ("old"), row.name);
                expect (::chmod (linkedFile.getFullPathName().toRawUTF8(), 0640) == 0);
                expect (::symlink (row.linkText.toRawUTF8(), link.getFullPathName().toRawUTF8()) == 0, row.name);

                const auto result = atomicFile::replace (link, "new", 3);
                expect (result.wasOk() == row.replaced, row.name + ": " + result.getErrorMessage());
                // A rename over the link's own path would turn it into a plain file, with real.rin
                // left at its old content.
                expect (link.isSymbolicLink(), row.name);
                expectEquals (linkedFile.loadFileAsString(), juce::String (row.replaced ? "new" : "old"), row.name);
                expectEquals ((int) modeOf (linkedFile), 0640, row.name);
                // Both folders are listed, since a temporary file could be left beside the link or
                // beside the file it names. The refused rows must not create missing.rin or the
                // folder "gone" either.
                expectEquals (namesInFolder(), juce::String ("chain.rin,link.rin,shared"), row.name);
                expectEquals (namesIn (shared), juce::String ("real.rin"), row.name);

                if (! row.replaced)
                    expect (result.getErrorMessage().contains ("names no file"), result.getErrorMessage());

                // Removes the link and not its target; symlink fails on a name that exists, so the
                // next row needs it free.
                expect (::unlink (link.getFullPathName().toRawUTF8()) == 0);
            }

            expect (folder.getChildFile ("chain.rin").deleteFile());
            expect (shared.deleteRecursively());
        }

        beginTest ("a full disk and a folder that cannot be written leave the file as it was");
        {
            const auto mountPoint = folder.getChildFile ("small");
            expect (mountPoint.createDirectory());
            const auto onSmallDisk = mountPoint.getChildFile ("song.rin");

            // The disk is kept in memory and holds 64 KiB. Without the right to mount, the block
            // is skipped with a log line instead of failing.
            if (::mount ("tmpfs", mountPoint.getFullPathName().toRawUTF8(), "tmpfs", 0, "size=64k,mode=0755") != 0)
            {
                logMessage ("Full-disk check skipped: this user may not mount a small tmpfs");
            }
            else
            {
                // 20,000 times ten characters are 200,000 bytes, about three times what the
                // mounted disk holds.
                const auto large = juce::String::repeatedString ("0123456789", 20000);
                expect (onSmallDisk.replaceWithText ("old"));
                expect (::chmod (onSmallDisk.getFullPathName().toRawUTF8(), 0640) == 0);
                const auto link = folder.getChildFile ("to-small.rin");
                expect (::symlink ("small/song.rin", link.getFullPathName().toRawUTF8()) == 0);

                // The link lies outside the small disk. Its case fails for lack of space only if
                // the data is written beside the file it names, which a rename needs anyway, as it
                // cannot cross file systems.
                for (const auto& file : { onSmallDisk, link })
                {
                    const auto result = atomicFile::replace (file, large.toRawUTF8(), (size_t) large.length());
                    expect (result.failed());
                    expect (result.getErrorMessage().startsWith ("There is not enough space"),
                            result.getErrorMessage());
                    expectEquals (onSmallDisk.loadFileAsString(), juce::String ("old"));
                    expectEquals ((int) modeOf (onSmallDisk), 0640);
                    expectEquals (namesIn (mountPoint), juce::String ("song.rin"));
                }

                // A folder no one may write, even root: the file system is read-only.
                expect (
                    ::mount (
                        nullptr, mountPoint.getFullPathName().toRawUTF8(), nullptr, MS_REMOUNT | MS_RDONLY, "size=64k")
                    == 0);

                for (const auto& file : { onSmallDisk, link })
                {
                    const auto result = atomicFile::replace (file, "new", 3);
                    expect (result.failed());
                    expectEquals (result.getErrorMessage(),
                                  juce::String ("The folder of \"song.rin\" cannot be written."));
                    expectEquals (onSmallDisk.loadFileAsString(), juce::String ("old"));
                }

                // The disk has to be unmounted before the folder under it can be removed at the
                // end of the block.
                expect (::umount (mountPoint.getFullPathName().toRawUTF8()) == 0);
                expect (link.deleteFile());
            }

            // Root is not held back by permission bits, so mode 0555 would not stop its save.
            if (::geteuid() != 0)
            {
                const auto locked = folder.getChildFile ("locked");
                expect (locked.createDirectory());
                const auto file = locked.getChildFile ("song.rin");
                expect (file.replaceWithText ("old"));
                expect (::chmod (locked.getFullPathName().toRawUTF8(), 0555) == 0);
                expect (atomicFile::replace (file, "new", 3).failed());
                expectEquals (file.loadFileAsString(), juce::String ("old"));
                // Without write permission on the folder, the file inside could not be deleted.
                expect (::chmod (locked.getFullPathName().toRawUTF8(), 0755) == 0);
                expect (locked.deleteRecursively());
            }

            expect (mountPoint.deleteRecursively());
        }
#endif

        beginTest ("a folder or a missing folder as the target changes nothing");
        {
            expect (target.replaceWithText ("old"));
            const auto subfolder = folder.getChildFile ("folder.rin");
            expect (subfolder.createDirectory());

            expect (! atomicFile::replaceWithData (subfolder, "new", 3));
            expect (subfolder.isDirectory());
            // The missing parent folder must not be created on the way to the failure.
            expect (! atomicFile::replaceWithData (folder.getChildFile ("missing/song.rin"), "new", 3));
            expect (! folder.getChildFile ("missing").exists());
            // An empty File has no path and is refused like the others.
            expect (! atomicFile::replaceWithData (juce::File(), "new", 3));
            expectEquals (target.loadFileAsString(), juce::String ("old"));
            expectEquals (namesInFolder(), juce::String ("folder.rin,song.rin"));
        }
    }
};

// Constructing the object enters it in juce::UnitTest's list of tests, from which a runner takes
// it.
static AtomicFileTests atomicFileTests;
} // namespace brvn::tests
