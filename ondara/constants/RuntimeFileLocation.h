#pragma once

#include "OndaraConstants.h"

namespace ondara::runtimeFiles
{
/** Where one of the program's data files (one of the paths above) is read and written: the
    path itself, or, while a ScopedDataFolder exists, the file of the same name in its folder.
    The paths above are fixed when the program starts, so the stores that tests and the
    background test run use go through this. */
juce::File locate (const juce::String& runtimeFilePath);

/** Points the program's data files at another folder while it exists; instances nest.
    Message thread only. */
class ScopedDataFolder
{
public:
    explicit ScopedDataFolder (const juce::File& folder);
    ~ScopedDataFolder();

    const juce::File folder;

private:
    const ScopedDataFolder* const previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedDataFolder)
};
} // namespace ondara::runtimeFiles
