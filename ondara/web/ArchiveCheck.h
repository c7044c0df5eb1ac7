#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** Whether a ZIP archive that came from outside is whole, entry by entry: a directory that
    reads intact says nothing of the entries behind it, and the framework's reader hands out a
    damaged entry's bytes without a word. */
namespace archiveCheck
{
struct Result
{
    bool whole = false;
    /** Why it is not, for the log. */
    juce::String problem;
};

/** Reads every entry of the archive to its end: each must inflate to the size and the CRC-32
    that the central directory records for it. An archive that has no entries, whose directory
    cannot be read, or one of whose entries fails, is not whole; nor is one checked while
    shouldStop (asked between reads) answers true. */
Result checkZipArchive (const juce::File& archive, const std::function<bool()>& shouldStop = {});
} // namespace archiveCheck
