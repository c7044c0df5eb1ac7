#if JUCE_LINUX
 #include <cerrno>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace brvn::atomicFile
{
namespace
{
bool replaceThroughTemporaryFile (const juce::File& target, const void* data, size_t numBytes)
{
    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);

    {
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk() || ! out.write (data, numBytes))
            return false;

        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    // A short write (full disk, quota) does not always report an error.
    if (temporary.getFile().getSize() != (juce::int64) numBytes)
        return false;

    return temporary.overwriteTargetFileWithTemporary();
}

#if JUCE_LINUX
enum class Outcome
{
    done,
    failed,
    unsupported
};

bool writeAll (int fd, const void* data, size_t numBytes)
{
    const auto* p = static_cast<const char*> (data);

    while (numBytes > 0)
    {
        const auto written = ::write (fd, p, numBytes);

        if (written < 0)
        {
            if (errno == EINTR)
                continue;

            return false;
        }

        p += written;
        numBytes -= (size_t) written;
    }

    return true;
}

juce::String hiddenNamePrefix (const juce::File& target)
{
    return "." + target.getFileNameWithoutExtension() + "_saving";
}

/** A save killed between naming its complete file and renaming it over the target leaves that
    hidden file behind; the next save of the same target removes it. Only names of exactly the
    form this file gives are touched. */
void removeLeftoversOfKilledSaves (const juce::File& target)
{
    const auto prefix = hiddenNamePrefix (target);
    const auto extension = target.getFileExtension();

    for (const auto& entry :
         juce::RangedDirectoryIterator (target.getParentDirectory(), false, "*", juce::File::findFiles))
    {
        const auto name = entry.getFile().getFileName();

        if (! name.startsWith (prefix) || ! name.endsWith (extension))
            continue;

        const auto middle = name.substring (prefix.length(), name.length() - extension.length());

        if (middle.isNotEmpty() && middle.length() <= 8 && middle.containsOnly ("0123456789abcdef"))
            entry.getFile().deleteFile();
    }
}

Outcome replaceThroughUnnamedFile (const juce::File& target, const void* data, size_t numBytes)
{
    const auto folder = target.getParentDirectory().getFullPathName();
    const int fd = ::open (folder.toRawUTF8(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);

    if (fd < 0)
        return (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) ? Outcome::unsupported : Outcome::failed;

    struct stat info
    {
    };

    if (! (writeAll (fd, data, numBytes) && ::fstat (fd, &info) == 0 && (size_t) info.st_size == numBytes))
    {
        ::close (fd);
        return Outcome::failed;
    }

    removeLeftoversOfKilledSaves (target);

    // The complete file gets a hidden name, then takes the target's name in one step. Only a
    // kill between these two calls can leave the hidden file behind (the next save removes it),
    // so everything they need is made ready first and the descriptor is closed after them.
    const auto hiddenPath = target
                                .getSiblingFile (hiddenNamePrefix (target)
                                                 + juce::String::toHexString (juce::Random::getSystemRandom().nextInt())
                                                 + target.getFileExtension())
                                .getFullPathName();
    const auto targetPath = target.getFullPathName();
    const auto procPath = "/proc/self/fd/" + juce::String (fd);
    const auto* hiddenName = hiddenPath.toRawUTF8();
    const auto* targetName = targetPath.toRawUTF8();
    const auto* procName = procPath.toRawUTF8();

    const bool linked = ::linkat (AT_FDCWD, procName, AT_FDCWD, hiddenName, AT_SYMLINK_FOLLOW) == 0
                        || ::linkat (fd, "", AT_FDCWD, hiddenName, AT_EMPTY_PATH) == 0;

    if (! linked)
    {
        ::close (fd);
        return Outcome::unsupported;
    }

    const bool renamed = ::rename (hiddenName, targetName) == 0;

    if (! renamed)
        ::unlink (hiddenName);

    ::close (fd);
    return renamed ? Outcome::done : Outcome::failed;
}
#endif
} // namespace

bool replaceWithData (const juce::File& target, const void* data, size_t numBytes)
{
    if (target == juce::File() || target.isDirectory())
        return false;

#if JUCE_LINUX
    switch (replaceThroughUnnamedFile (target, data, numBytes))
    {
        case Outcome::done:
            return true;
        case Outcome::failed:
            return false;
        case Outcome::unsupported:
            break;
    }
#endif

    return replaceThroughTemporaryFile (target, data, numBytes);
}
} // namespace brvn::atomicFile
