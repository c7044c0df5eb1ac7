/*
 * Redirects data files through a chain of scopes: the newest one supplies the folder, and each
 * remembers its predecessor.
 */
#include "RuntimeFileLocation.h"

namespace ondara::runtimeFiles
{
namespace
{
const ScopedDataFolder*& innermostFolder()
{
    static const ScopedDataFolder* folder = nullptr;
    return folder;
}
} // namespace

juce::File locate (const juce::String& runtimeFilePath)
{
    if (auto* scoped = innermostFolder())
        return scoped->folder.getChildFile (juce::File (runtimeFilePath).getFileName());

    return juce::File (runtimeFilePath);
}

ScopedDataFolder::ScopedDataFolder (const juce::File& f) : folder (f), previous (innermostFolder())
{
    innermostFolder() = this;
}

ScopedDataFolder::~ScopedDataFolder()
{
    // Scopes have to end in reverse order of creation, or the pointer restored here could name a
    // destroyed one.
    jassert (innermostFolder() == this);
    innermostFolder() = previous;
}
} // namespace ondara::runtimeFiles
