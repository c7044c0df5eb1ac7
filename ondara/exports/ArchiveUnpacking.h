#pragma once

#include <juce_core/juce_core.h>

/** Unpacks a downloaded zip archive without trusting its entries: links, absolute or climbing
    names, names that meet and sizes beyond the limits refuse the whole archive before anything
    is written. Each file must come out at the size and with the CRC-32 the archive's directory
    lists, or the archive counts as damaged. Everything is unpacked into a hidden folder first
    and shown under its name only when every entry has passed, so a failure part-way leaves
    nothing where the user looks. */
namespace archiveUnpacking
{
struct Limits
{
    int maxEntries = 1000;
    juce::int64 maxTotalBytes = (juce::int64) 256 * 1024 * 1024;
};

struct Result
{
    bool succeeded = false;
    juce::File folder; // the folder made, when succeeded
    juce::String error; // why not, for the log
    juce::String damagedEntry; // the entry whose contents did not match the archive's directory
};

/** "" when the entry's name may be written inside a folder, otherwise why not. */
juce::String checkEntryName (const juce::String& name);

/** The CRC-32 (ISO-HDLC, as zip archives use) of the bytes, continuing from `crc`. */
juce::uint32 crc32 (const void* data, size_t numBytes, juce::uint32 crc = 0);

/** Unpacks the archive into a new folder beside it, named after it (made unique). On a
    refusal or failure no folder is left; the archive itself is never touched. */
Result unpackBeside (const juce::File& archive, const Limits& limits = {});
} // namespace archiveUnpacking
