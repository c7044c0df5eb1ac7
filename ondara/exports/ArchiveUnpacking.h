#pragma once

#include <juce_core/juce_core.h>

/** Unpacks a downloaded zip archive without trusting its entries: links, absolute or climbing
    names, names that meet and sizes beyond the limits refuse the whole archive before anything
    is written, and a failure part-way removes everything written. */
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
};

/** "" when the entry's name may be written inside a folder, otherwise why not. */
juce::String checkEntryName (const juce::String& name);

/** Unpacks the archive into a new folder beside it, named after it (made unique). On a
    refusal or failure no folder is left; the archive itself is never touched. */
Result unpackBeside (const juce::File& archive, const Limits& limits = {});
} // namespace archiveUnpacking
