#pragma once

namespace brvn::atomicFile
{
/** Replaces the file's content with the data, so that the file always holds either its old
    content or the complete new one, even when the program is killed or the disk fills up
    half-way.

    On Linux the data goes into an unnamed file in the target's folder (O_TMPFILE), which is
    given a name only once it is complete and then renamed over the target: a program killed
    while writing leaves nothing behind. Elsewhere, or on a file system without unnamed files,
    a hidden temporary file beside the target is written and renamed over it.

    False (and the target untouched) when the folder cannot be written, the data could not be
    written whole, or the target is a folder.
*/
bool replaceWithData (const juce::File& target, const void* data, size_t numBytes);
} // namespace brvn::atomicFile
