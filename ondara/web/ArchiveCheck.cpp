/*
 * Decides whether a ZIP archive is whole by parsing its central directory directly and holding the
 * framework's output against it. The directory is read first into a list of names, sizes and
 * CRC-32 values; juce::ZipFile then opens the same file, and its entries are matched to that list
 * by index and name. Each entry's bytes are counted and run through zlib's crc32, and the first
 * mismatch ends the check with a reason.
 */
#include "ArchiveCheck.h"

#include <vector>
#include <zlib.h>

namespace archiveCheck
{
namespace
{
juce::uint32 readLittleEndian32 (const juce::uint8* p) { return juce::ByteOrder::littleEndianInt (p); }
juce::uint16 readLittleEndian16 (const juce::uint8* p) { return juce::ByteOrder::littleEndianShort (p); }

struct RecordedEntry
{
    juce::String name;
    juce::uint32 crc = 0;
    // The uncompressed size, which the bytes read from the entry are counted against.
    juce::uint32 size = 0;
};

/** The entries as the central directory records them, in its order (the framework's order
    too); false when the directory cannot be read. */
bool readCentralDirectory (juce::InputStream& in, std::vector<RecordedEntry>& entries)
{
    const auto length = in.getTotalLength();
    constexpr int endRecordSize = 22;

    if (length < endRecordSize)
        return false;

    // The end record sits within the last 64 KiB (its comment) and 22 bytes.
    const auto tailSize = (int) juce::jmin (length, (juce::int64) 65535 + endRecordSize);
    juce::HeapBlock<juce::uint8> tail ((size_t) tailSize);

    if (! in.setPosition (length - tailSize) || in.read (tail, tailSize) != tailSize)
        return false;

    int end = -1;

    // Searching backwards finds the last signature in the file. The starting point leaves room for
    // all 22 bytes, so the fields at offsets 10 to 19 stay inside the buffer.
    for (int i = tailSize - endRecordSize; i >= 0 && end < 0; --i)
        if (readLittleEndian32 (tail + i) == 0x06054b50)
            end = i;

    if (end < 0)
        return false;

    const auto count = (int) readLittleEndian16 (tail + end + 10);
    const auto directorySize = (juce::int64) readLittleEndian32 (tail + end + 12);
    const auto directoryStart = (juce::int64) readLittleEndian32 (tail + end + 16);

    // Both values are 32-bit and already widened, so the sum cannot wrap. The test also keeps the
    // block read below from being larger than the file.
    if (directoryStart + directorySize > length)
        return false;

    juce::MemoryBlock directory;

    if (! in.setPosition (directoryStart)
        || in.readIntoMemoryBlock (directory, (ssize_t) directorySize) != (size_t) directorySize)
        return false;

    const auto* data = static_cast<const juce::uint8*> (directory.getData());
    size_t position = 0;

    for (int i = 0; i < count; ++i)
    {
        constexpr size_t headerSize = 46;

        // The fixed 46 bytes must fit before the lengths in them are read. An empty directory
        // fails here if the count is above zero; with a count of zero it leaves the list empty.
        if (position + headerSize > directory.getSize() || readLittleEndian32 (data + position) != 0x02014b50)
            return false;

        const auto* header = data + position;
        const auto nameLength = (size_t) readLittleEndian16 (header + 28);
        // Name, extra field and comment follow the header: a 10-byte name alone gives 46 + 10 =
        // 56, where the next record starts.
        const auto recordSize =
            headerSize + nameLength + readLittleEndian16 (header + 30) + readLittleEndian16 (header + 32);

        if (position + recordSize > directory.getSize())
            return false;

        RecordedEntry entry;
        entry.crc = readLittleEndian32 (header + 16);
        entry.size = readLittleEndian32 (header + 24);
        entry.name = juce::String::fromUTF8 ((const char*) header + headerSize, (int) nameLength);
        entries.push_back (entry);
        position += recordSize;
    }

    return true;
}
} // namespace

Result checkZipArchive (const juce::File& archive, const std::function<bool()>& shouldStop)
{
    // An empty function, the default, never stops the check.
    const auto stopped = [&shouldStop] { return shouldStop != nullptr && shouldStop(); };
    std::vector<RecordedEntry> recorded;

    {
        juce::FileInputStream in (archive);

        if (! in.openedOk() || ! readCentralDirectory (in, recorded))
            return { false, "The archive's directory cannot be read." };
    }

    juce::ZipFile zip (archive);

    // Equal counts let one index serve both lists below.
    if (recorded.empty() || zip.getNumEntries() != (int) recorded.size())
        return { false,
                 recorded.empty() ? "The archive holds no entries." : "The archive's directory cannot be read." };

    std::vector<juce::uint8> buffer (65536);

    for (int i = 0; i < (int) recorded.size(); ++i)
    {
        const auto& expected = recorded[(size_t) i];
        const auto* entry = zip.getEntry (i);

        // A size past 4 GiB (ZIP64) is not what an archive of RIN files holds.
        if (entry == nullptr || entry->filename != expected.name || expected.size == 0xffffffffu)
            return { false, "The entry \"" + expected.name + "\" is not readable." };

        std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (i));

        if (in == nullptr)
            return { false, "The entry \"" + expected.name + "\" cannot be opened." };

        uLong crc = crc32 (0L, nullptr, 0);
        juce::uint64 total = 0;

        // Read to the end, but never further than one byte past the recorded size.
        while (total <= expected.size)
        {
            if (stopped())
                return { false, "The check was stopped." };

            // The extra byte exposes an overlong entry: for size 100 the first read asks for 101,
            // and once 100 have arrived the next asks for 1, which must yield nothing.
            const auto wanted =
                (int) juce::jmin ((juce::uint64) buffer.size(), (juce::uint64) expected.size + 1 - total);
            const auto got = in->read (buffer.data(), wanted);

            // End of data and a failed read both leave the loop; the comparison below judges what
            // arrived.
            if (got <= 0)
                break;

            crc = crc32 (crc, buffer.data(), (uInt) got);
            total += (juce::uint64) got;
        }

        // uLong can be wider than 32 bits, hence the cast.
        if (total != expected.size || (juce::uint32) crc != expected.crc)
            return { false,
                     "The entry \"" + expected.name + "\" is damaged: " + juce::String ((juce::int64) total)
                         + " bytes of " + juce::String ((juce::int64) expected.size) + ", CRC-32 "
                         + juce::String::toHexString ((juce::int64) (juce::uint32) crc) + " for "
                         + juce::String::toHexString ((juce::int64) expected.crc) + "." };
    }

    return { true, {} };
}
} // namespace archiveCheck
