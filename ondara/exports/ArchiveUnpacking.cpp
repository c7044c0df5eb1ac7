/*
 * Turns a zip archive into a folder beside it in stages: the entries are checked, their checksums
 * read from the central directory, the files written to a staging folder, and that folder moved to
 * its final name. Each stage reports through a string in which empty means go on, and the first
 * error keeps the later stages from running. Entry i of juce::ZipFile and element i of the listing
 * must be the same entry, since writeEntry pairs them by index alone.
 */
#include "ArchiveUnpacking.h"

#include <brvn_mirola_gui/brvn_mirola_gui.h>

#include <array>
#include <optional>
#include <set>

namespace archiveUnpacking
{
namespace
{
// The name checks and the target paths both use this form, so "sub\b.txt" is judged as the path it
// is written to. readDirectory compares the raw name instead.
juce::String normalisedName (const juce::ZipFile::ZipEntry& entry)
{
    return entry.filename.replaceCharacter ('\\', '/');
}

bool isFolderEntry (const juce::String& name) { return name.endsWithChar ('/'); }

/** Every entry checked before anything is written. */
juce::String checkEntries (juce::ZipFile& zip, const Limits& limits)
{
    if (zip.getNumEntries() > limits.maxEntries)
        return "it has " + juce::String (zip.getNumEntries()) + " entries, more than "
               + juce::String (limits.maxEntries);

    juce::int64 total = 0;
    // Holds names without their trailing slash, so a file "x" and a folder "x/" count as the same
    // path.
    std::set<juce::String> paths;

    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        const auto* entry = zip.getEntry (i);
        const auto name = normalisedName (*entry);

        if (entry->isSymbolicLink)
            return "the entry \"" + name + "\" is a symbolic link";

        if (const auto problem = checkEntryName (name); problem.isNotEmpty())
            return problem;

        // Adds up listed sizes, not real ones. The cap still bounds what reaches the disk, because
        // writeEntry never writes more than an entry's listed size.
        total += entry->uncompressedSize;

        if (entry->uncompressedSize < 0 || total > limits.maxTotalBytes)
            return "its contents are larger than " + juce::String (limits.maxTotalBytes) + " bytes";

        // The comparison is case-sensitive. Where the file system joins "A" and "a", writeEntry
        // finds the second target already there and fails.
        if (! paths.insert (name.trimCharactersAtEnd ("/")).second)
            return "the entry \"" + name + "\" is in it twice";
    }

    return {};
}

/** What the archive's directory lists of one entry, beyond what juce::ZipFile keeps. */
struct ListedEntry
{
    juce::uint32 crc = 0;
};

/** Each entry's listing, in the order juce::ZipFile gives the entries, read from the
    archive's central directory; none when that directory cannot be read so that its entries
    are exactly the ones juce::ZipFile found (same names, same sizes). */
std::optional<std::vector<ListedEntry>> readDirectory (const juce::File& archive, juce::ZipFile& zip)
{
    juce::FileInputStream in (archive);

    if (! in.openedOk())
        return {};

    // The end record lies in the last 64 KiB and a comment; find it as the framework does,
    // from the end.
    const auto length = in.getTotalLength();
    // 22 bytes is the fixed part of the end record. A file shorter than this window is read from
    // its start.
    const auto tailStart = juce::jmax ((juce::int64) 0, length - (1048576 + 22));
    juce::MemoryBlock tail;
    in.setPosition (tailStart);
    in.readIntoMemoryBlock (tail, (ssize_t) (length - tailStart));
    const auto* bytes = static_cast<const char*> (tail.getData());
    // The last position where a whole end record fits, so the fields read below stay inside the
    // block. A tail of 10 bytes gives -12 and the search ends at once.
    auto end = (juce::int64) tail.getSize() - 22;

    while (end >= 0 && juce::ByteOrder::littleEndianInt (bytes + end) != 0x06054b50)
        --end;

    if (end < 0)
        return {};

    const auto numEntries = (int) juce::ByteOrder::littleEndianShort (bytes + end + 10);
    // Widened from an unsigned 32-bit value, so an offset past 2 GiB stays positive.
    auto offset = (juce::int64) juce::ByteOrder::littleEndianInt (bytes + end + 16);

    // Some writers point just past the first record's signature; the framework allows it.
    in.setPosition (offset);

    if (in.readInt() != 0x02014b50)
    {
        // The offset moves only if the signature is found four bytes earlier; otherwise the first
        // record fails its check in the loop.
        in.setPosition (offset - 4);

        if (in.readInt() == 0x02014b50)
            offset -= 4;
    }

    // The bounds on offset also keep the length of the next read positive.
    if (numEntries != zip.getNumEntries() || offset < 0 || offset >= length)
        return {};

    juce::MemoryBlock directory;
    in.setPosition (offset);

    if (in.readIntoMemoryBlock (directory, (ssize_t) (length - offset)) != (size_t) (length - offset))
        return {};

    const auto* records = static_cast<const char*> (directory.getData());
    std::vector<ListedEntry> listed;
    size_t pos = 0;

    for (int i = 0; i < numEntries; ++i)
    {
        // The 46 fixed bytes must be there before any field is read, and the name's length is
        // checked again before the name is.
        if (pos + 46 > directory.getSize() || juce::ByteOrder::littleEndianInt (records + pos) != 0x02014b50)
            return {};

        const auto* record = records + pos;
        const auto nameLength = (size_t) juce::ByteOrder::littleEndianShort (record + 28);

        if (pos + 46 + nameLength > directory.getSize())
            return {};

        const auto* entry = zip.getEntry (i);

        // Guards the pairing by index: with a different order, one file's bytes would be held
        // against another's checksum.
        if (juce::String::fromUTF8 (record + 46, (int) nameLength) != entry->filename
            || (juce::int64) juce::ByteOrder::littleEndianInt (record + 24) != entry->uncompressedSize)
            return {};

        listed.push_back ({ juce::ByteOrder::littleEndianInt (record + 16) });
        // Skips name, extra field and comment: "a.txt" with neither of the last two takes 51
        // bytes. A length that leads past the end is caught at the top of the next round.
        pos += 46 + nameLength + juce::ByteOrder::littleEndianShort (record + 30)
               + juce::ByteOrder::littleEndianShort (record + 32);
    }

    return listed;
}

/** Copies the entry into a new file and checks it against the listing: a stream that ends
    early, runs past the listed size or gives other bytes makes the entry damaged. */
juce::String writeEntry (juce::ZipFile& zip,
                         int index,
                         const ListedEntry& listed,
                         const juce::File& target,
                         juce::String& damagedEntry)
{
    const auto* entry = zip.getEntry (index);
    const auto name = normalisedName (*entry);

    // juce::FileOutputStream appends to an existing file, so the target must be new. A link whose
    // target is missing does not count as existing, hence the second test.
    if (target.exists() || target.isSymbolicLink())
        return "something is already at " + target.getFullPathName();

    // An archive may list "sub/b.txt" without any entry for "sub/".
    if (! target.getParentDirectory().createDirectory())
        return "the folder " + target.getParentDirectory().getFullPathName() + " could not be made";

    std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (index));

    if (in == nullptr)
        return "the entry \"" + entry->filename + "\" could not be read";

    juce::FileOutputStream out (target);

    if (! out.openedOk())
        return target.getFullPathName() + " could not be written";

    const auto listedSize = entry->uncompressedSize;
    juce::int64 size = 0;
    juce::uint32 crc = 0;
    juce::HeapBlock<char> buffer (65536);

    // One byte past the listed size is asked for, so that a longer stream shows.
    while (size <= listedSize)
    {
        const auto n = in->read (buffer.get(), (int) juce::jmin ((juce::int64) 65536, listedSize + 1 - size));

        if (n <= 0)
            break;

        // With 5 bytes listed, the first read asks for 6. If 6 come, size becomes 6 and the chunk
        // is neither written nor summed; the comparison after the loop then reports the size.
        if (size + n > listedSize)
        {
            size += n;
            break;
        }

        if (! out.write (buffer.get(), (size_t) n))
            return target.getFullPathName() + " could not be written";

        crc = crc32 (buffer.get(), (size_t) n, crc);
        size += n;
    }

    // Buffered bytes may fail only when they reach the disk, so the status is read after the
    // flush.
    out.flush();

    if (! out.getStatus().wasOk())
        return target.getFullPathName() + " could not be written";

    if (size != listedSize || crc != listed.crc)
    {
        // Set for this failure alone, which lets a caller tell a damaged archive from a folder or
        // file that could not be written.
        damagedEntry = name;
        return "the file \"" + name + "\" is damaged: "
               + (size != listedSize ? "its size is not the " + juce::String (listedSize) + " bytes listed"
                                     : juce::String ("its contents do not match their checksum"));
    }

    return {};
}
} // namespace

// Splits at "/" only, so the caller must have turned backslashes into slashes first.
juce::String checkEntryName (const juce::String& name)
{
    const auto quoted = "the entry \"" + name + "\"";

    if (name.isEmpty())
        return "an entry has no name";

    // juce::File::getChildFile can take a name with such a start as an absolute path, which would
    // leave the staging folder behind.
    if (name.startsWithChar ('/') || name.startsWithChar ('~'))
        return quoted + " names a place outside the folder";

    for (auto c : name)
        if (c < 0x20 || c == 0x7f)
            return "an entry's name holds a control character";

    auto parts = juce::StringArray::fromTokens (name, "/", {});

    // "sub/" splits into "sub" and an empty part; only that last one is allowed, so "a//b" is
    // still refused.
    if (isFolderEntry (name))
        parts.remove (parts.size() - 1);

    for (auto& part : parts)
        if (part.isEmpty() || part == "." || part == "..")
            return quoted + " has an empty, \".\" or \"..\" part";

    return {};
}

// The inversion on entry undoes the one on return, so a finished checksum can be passed back in to
// continue it. Zero bytes return crc unchanged.
juce::uint32 crc32 (const void* data, size_t numBytes, juce::uint32 crc)
{
    static const auto table = []
    {
        std::array<juce::uint32, 256> values {};

        for (juce::uint32 i = 0; i < 256; ++i)
        {
            auto c = i;

            // For i = 0x80, seven shifts bring c to 1 and the eighth gives 0xedb88320.
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1u) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;

            values[i] = c;
        }

        return values;
    }();

    const auto* bytes = static_cast<const juce::uint8*> (data);
    crc = ~crc;

    for (size_t i = 0; i < numBytes; ++i)
        crc = table[(crc ^ bytes[i]) & 0xffu] ^ (crc >> 8);

    return ~crc;
}

Result unpackBeside (const juce::File& archive, const Limits& limits)
{
    Result result;
    juce::ZipFile zip (archive);

    // juce::ZipFile reports no entries both for an empty archive and for a file it cannot read as
    // one.
    if (zip.getNumEntries() == 0)
        result.error = "it holds nothing or is not a zip archive";
    else
        result.error = checkEntries (zip, limits);

    const auto listed = result.error.isEmpty() ? readDirectory (archive, zip) : std::nullopt;

    if (result.error.isEmpty() && ! listed.has_value())
        result.error = "its list of contents could not be read";

    if (result.error.isNotEmpty())
        return result;

    // Unpacked out of sight first: only a whole, checked folder appears under its name.
    const auto parent = archive.getParentDirectory();
    // In the same parent as the final folder, so the move at the end stays within one directory.
    const auto staging =
        parent.getNonexistentChildFile ("." + archive.getFileNameWithoutExtension() + ".unpacking", {}, false);

    // createDirectory also succeeds on a folder that is already there, so its result alone would
    // not show that this one is new.
    if (staging.exists() || staging.isSymbolicLink() || ! staging.createDirectory().wasOk() || staging.isSymbolicLink()
        || ! staging.isDirectory())
    {
        result.error = "the folder " + staging.getFullPathName() + " could not be made";
        return result;
    }

    for (int i = 0; i < zip.getNumEntries() && result.error.isEmpty(); ++i)
    {
        const auto name = normalisedName (*zip.getEntry (i));
        const auto target = staging.getChildFile (name);

        if (isFolderEntry (name))
        {
            // Succeeds as well when an earlier file entry has already made the folder.
            if (! target.createDirectory().wasOk() || target.isSymbolicLink())
                result.error = "the folder " + target.getFullPathName() + " could not be made";
        }
        else
        {
            result.error = writeEntry (zip, i, (*listed)[(size_t) i], target, result.damagedEntry);
        }
    }

    if (result.error.isEmpty())
    {
        const auto folder =
            brvn::fileHelpers::getUniqueFile (parent.getFullPathName(), archive.getFileNameWithoutExtension());

        // moveFileTo replaces what is at its destination, so a taken name has to be caught before
        // it.
        if (folder.exists() || folder.isSymbolicLink() || ! staging.moveFileTo (folder))
        {
            result.error = "the folder " + folder.getFullPathName() + " could not be made";
        }
        else
        {
            result.succeeded = true;
            result.folder = folder;
            return result;
        }
    }

    // Reached by each failure after the staging folder was made; false keeps the deletion from
    // following links.
    staging.deleteRecursively (false);
    return result;
}
} // namespace archiveUnpacking
