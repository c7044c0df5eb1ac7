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

Outcome replaceThroughUnnamedFile (const juce::File& target, const void* data, size_t numBytes)
{
    const auto folder = target.getParentDirectory().getFullPathName();
    const int fd = ::open (folder.toRawUTF8(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);

    if (fd < 0)
        return (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) ? Outcome::unsupported : Outcome::failed;

    struct stat info
    {
    };
    bool ok = writeAll (fd, data, numBytes) && ::fstat (fd, &info) == 0 && (size_t) info.st_size == numBytes;

    // The complete file gets a hidden name, then takes the target's name in one step. Only a
    // kill between these two calls can leave the hidden file behind.
    const auto hidden = target.getSiblingFile ("." + target.getFileNameWithoutExtension() + "_saving"
                                               + juce::String::toHexString (juce::Random::getSystemRandom().nextInt())
                                               + target.getFileExtension());
    const auto hiddenPath = hidden.getFullPathName();

    if (ok)
    {
        const auto procPath = "/proc/self/fd/" + juce::String (fd);
        ok = ::linkat (AT_FDCWD, procPath.toRawUTF8(), AT_FDCWD, hiddenPath.toRawUTF8(), AT_SYMLINK_FOLLOW) == 0
             || ::linkat (fd, "", AT_FDCWD, hiddenPath.toRawUTF8(), AT_EMPTY_PATH) == 0;

        if (! ok)
        {
            ::close (fd);
            return Outcome::unsupported;
        }
    }

    ::close (fd);

    if (! ok)
        return Outcome::failed;

    if (::rename (hiddenPath.toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
    {
        ::unlink (hiddenPath.toRawUTF8());
        return Outcome::failed;
    }

    return Outcome::done;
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
