#pragma once

namespace brvn::atomicFile
{
/** Who may read a file once it is saved. */
enum class Access
{
    /** The mode (and the group, where the user may set it) the file had; a new file gets the
        usual mode under the user's umask. */
    asBefore,
    /** Only its user may read or write it (0600), whatever it was before: the program's own
        private files. */
    privateToUser
};

/** Replaces the file's content with the data, so that the file always holds either its old
    content or the complete new one, even when the program is killed, the disk fills up
    half-way or the power fails.

    On Linux the data goes into an unnamed file in the target's folder (O_TMPFILE), which is
    flushed to the disk, given a name only once it is complete and then renamed over the
    target; the folder is flushed after the rename. A program killed while writing leaves
    nothing behind. On a file system without unnamed files, or elsewhere, a hidden file beside
    the target is written, flushed and renamed over it.

    A symbolic link (relative or absolute, or a chain of them) is followed: the file it names is
    replaced in that file's own folder and the link stays. A link that names no file, a file
    its user made read-only, a folder, a folder that cannot be written and a write that could
    not be completed fail with a message for the user, and the target is left as it was.

    Writing the data and flushing it take as long as the disk needs: a large file is best saved
    off the message thread.
*/
juce::Result replace (const juce::File& target, const void* data, size_t numBytes, Access access = Access::asBefore);

/** replace(), for callers that only need to know whether it worked. */
bool replaceWithData (const juce::File& target, const void* data, size_t numBytes, Access access = Access::asBefore);

/** replace() with a text in UTF-8, as juce::File::replaceWithText writes it without line-end
    changes. */
bool replaceWithText (const juce::File& target, const juce::String& text, Access access = Access::asBefore);

/** Moves a complete file (a download written beside the target) over the target by the same
    rules as replace(): it is flushed to the disk first, takes the mode of the file it replaces,
    goes where a link names, and a read-only target or a dangling link is refused. Both must be
    on one file system; on failure the complete file is left where it was. */
juce::Result replaceWithFile (const juce::File& complete, const juce::File& target, Access access = Access::asBefore);

/** The file a save of this one writes: the file the chain of symbolic links ends on, or the file
    itself when it is no link. An empty File when a link names no existing file or the chain
    does not end. */
juce::File fileToWrite (const juce::File& target);
} // namespace brvn::atomicFile
