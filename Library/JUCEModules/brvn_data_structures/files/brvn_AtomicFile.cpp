#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #define BRVN_POSIX_FILES 1
 #include <cerrno>
 #include <climits>
 #include <cstdlib>
 #include <cstring>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#else
 #define BRVN_POSIX_FILES 0
#endif

namespace brvn::atomicFile
{
namespace
{
juce::String quoted (const juce::File& file) { return "\"" + file.getFileName() + "\""; }

#if ! BRVN_POSIX_FILES
struct Inherited
{
    bool existed = false;
};

juce::Result replaceThroughTemporaryFile (const juce::File& target, const void* data, size_t numBytes)
{
    const auto failed = juce::Result::fail (quoted (target) + " could not be written.");

    if (target.existsAsFile() && ! target.hasWriteAccess())
        return juce::Result::fail (quoted (target) + " is read-only.");

    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);

    {
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk() || ! out.write (data, numBytes))
            return failed;

        out.flush();

        if (out.getStatus().failed())
            return failed;
    }

    // A short write (full disk, quota) does not always report an error.
    if (temporary.getFile().getSize() != (juce::int64) numBytes)
        return failed;

    return temporary.overwriteTargetFileWithTemporary() ? juce::Result::ok() : failed;
}
#else
//==============================================================================
/** Closes a descriptor when it goes. */
struct Descriptor
{
    explicit Descriptor (int d) : fd (d) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close (fd);
    }
    Descriptor (const Descriptor&) = delete;
    Descriptor& operator= (const Descriptor&) = delete;

    int fd;
};

juce::String describeError (const juce::File& target, int error)
{
    switch (error)
    {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "There is not enough space on the disk: " + quoted (target) + " was not written.";
        case EACCES:
        case EPERM:
        case EROFS:
            return "The folder of " + quoted (target) + " cannot be written.";
        case ENOENT:
        case ENOTDIR:
            return "The folder of " + quoted (target) + " does not exist.";
        default:
            return quoted (target) + " could not be written (" + juce::String (std::strerror (error)) + ").";
    }
}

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

        if (written == 0)
        {
            errno = ENOSPC;
            return false;
        }

        p += written;
        numBytes -= (size_t) written;
    }

    return true;
}

bool flushToDisk (int fd)
{
    while (::fsync (fd) != 0)
        if (errno != EINTR)
            return false;

    return true;
}

/** After the rename the folder holds the new name only in memory until it is flushed as well. A
    file system that cannot flush a folder (some network ones) has nothing more to give: the
    save stands. */
void flushFolder (const juce::File& folder)
{
    const Descriptor directory (::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));

    if (directory.fd >= 0)
        flushToDisk (directory.fd);
}

/** What the new file is given of the old one before it takes its name. */
struct Inherited
{
    bool existed = false;
    struct stat info
    {
    };
};

/** Gives the new, still unnamed or hidden file who may read it. A file the user saved before
    keeps its mode; its owner and group where this user may set them (root, or a group the user
    is in). A group that cannot be kept takes its read and write rights with it: the file is
    never opened to more people than before. */
bool applyAccess (int fd, const Inherited& old, Access access)
{
    if (access == Access::privateToUser)
        return ::fchmod (fd, S_IRUSR | S_IWUSR) == 0;

    if (! old.existed)
        return true; // created under the umask

    auto mode = old.info.st_mode & 07777;
    struct stat now
    {
    };

    if (::fstat (fd, &now) != 0)
        return false;

    if (now.st_uid != old.info.st_uid || now.st_gid != old.info.st_gid)
    {
        if (::fchown (fd, old.info.st_uid, old.info.st_gid) != 0)
            if (::fchown (fd, (uid_t) -1, old.info.st_gid) != 0)
                mode &= ~(mode_t) (S_IRWXG | S_ISGID);
    }

    return ::fchmod (fd, mode) == 0;
}

juce::String hiddenNamePrefix (const juce::File& target)
{
    return "." + target.getFileNameWithoutExtension() + "_saving";
}

juce::File hiddenSibling (const juce::File& target)
{
    return target.getSiblingFile (hiddenNamePrefix (target)
                                  + juce::String::toHexString (juce::Random::getSystemRandom().nextInt())
                                  + target.getFileExtension());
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

/** Writes the data whole into the open file, gives it its access and flushes it to the disk. */
juce::Result
    fill (int fd, const juce::File& target, const void* data, size_t numBytes, const Inherited& old, Access access)
{
    struct stat info
    {
    };

    if (! writeAll (fd, data, numBytes))
        return juce::Result::fail (describeError (target, errno));

    // A short write (full disk, quota) does not always report an error.
    if (::fstat (fd, &info) != 0 || (size_t) info.st_size != numBytes)
        return juce::Result::fail (describeError (target, ENOSPC));

    if (! applyAccess (fd, old, access))
        return juce::Result::fail (describeError (target, errno));

    // The data reaches the disk before the new name does: after a power cut the target holds
    // the old file or the whole new one, never an empty or a short one.
    if (! flushToDisk (fd))
        return juce::Result::fail (describeError (target, errno));

    return juce::Result::ok();
}

enum class Outcome
{
    done,
    failed,
    unsupported
};

 #ifdef O_TMPFILE
Outcome replaceThroughUnnamedFile (const juce::File& target,
                                   const void* data,
                                   size_t numBytes,
                                   const Inherited& old,
                                   Access access,
                                   juce::Result& result)
{
    const auto folder = target.getParentDirectory();
    const Descriptor file (::open (folder.getFullPathName().toRawUTF8(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));

    if (file.fd < 0)
    {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return Outcome::unsupported;

        result = juce::Result::fail (describeError (target, errno));
        return Outcome::failed;
    }

    result = fill (file.fd, target, data, numBytes, old, access);

    if (result.failed())
        return Outcome::failed;

    removeLeftoversOfKilledSaves (target);

    // The complete file gets a hidden name, then takes the target's name in one step. Only a
    // kill between these two calls can leave the hidden file behind (the next save removes it),
    // so everything they need is made ready first and the descriptor is closed after them.
    const auto hiddenPath = hiddenSibling (target).getFullPathName();
    const auto targetPath = target.getFullPathName();
    const auto procPath = "/proc/self/fd/" + juce::String (file.fd);
    const auto* hiddenName = hiddenPath.toRawUTF8();
    const auto* targetName = targetPath.toRawUTF8();
    const auto* procName = procPath.toRawUTF8();

    const bool linked = ::linkat (AT_FDCWD, procName, AT_FDCWD, hiddenName, AT_SYMLINK_FOLLOW) == 0
                        || ::linkat (file.fd, "", AT_FDCWD, hiddenName, AT_EMPTY_PATH) == 0;

    if (! linked)
        return Outcome::unsupported;

    if (::rename (hiddenName, targetName) != 0)
    {
        result = juce::Result::fail (describeError (target, errno));
        ::unlink (hiddenName);
        return Outcome::failed;
    }

    flushFolder (folder);
    return Outcome::done;
}
 #endif

juce::Result replaceThroughHiddenFile (const juce::File& target,
                                       const void* data,
                                       size_t numBytes,
                                       const Inherited& old,
                                       Access access)
{
    removeLeftoversOfKilledSaves (target);

    const auto hidden = hiddenSibling (target);
    const auto hiddenPath = hidden.getFullPathName();
    juce::Result result = juce::Result::ok();

    {
        // A new file is created under the umask, as if it had been written directly; one that
        // replaces another is created for its user alone and given its access once complete.
        const bool asNew = ! old.existed && access == Access::asBefore;
        const Descriptor file (
            ::open (hiddenPath.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, asNew ? 0666 : S_IRUSR | S_IWUSR));

        if (file.fd < 0)
            return juce::Result::fail (describeError (target, errno));

        result = fill (file.fd, target, data, numBytes, old, access);
    }

    if (result.wasOk() && ::rename (hiddenPath.toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        result = juce::Result::fail (describeError (target, errno));

    if (result.failed())
    {
        ::unlink (hiddenPath.toRawUTF8());
        return result;
    }

    flushFolder (target.getParentDirectory());
    return result;
}

/** A folder's real path, without links or "..", as the system finds it. */
juce::String realFolderPath (const std::string& folder)
{
    char resolved[PATH_MAX];
    return ::realpath (folder.c_str(), resolved) != nullptr ? juce::String::fromUTF8 (resolved) : juce::String();
}
#endif
} // namespace

juce::File fileToWrite (const juce::File& target)
{
#if BRVN_POSIX_FILES
    auto path = target.getFullPathName().toStdString();

    // As many links as the system itself follows in a chain (SYMLOOP_MAX on Linux).
    for (int hop = 0; hop <= 40; ++hop)
    {
        struct stat info
        {
        };

        if (::lstat (path.c_str(), &info) != 0)
            return hop == 0 ? target : juce::File();

        if (! S_ISLNK (info.st_mode))
            return hop == 0 ? target : juce::File (path);

        std::string linked ((size_t) juce::jmax ((off_t) PATH_MAX, info.st_size + 1), '\0');
        const auto length = ::readlink (path.c_str(), linked.data(), linked.size());

        if (length <= 0 || (size_t) length >= linked.size())
            return {};

        linked.resize ((size_t) length);

        if (linked.front() != '/')
            linked = path.substr (0, path.rfind ('/') + 1) + linked;

        // The link names its file through folders that may be links themselves or "..": the
        // folder is taken as the system resolves it, the name as written.
        while (linked.size() > 1 && linked.back() == '/')
            linked.pop_back();

        const auto slash = linked.rfind ('/');
        const auto name = linked.substr (slash + 1);
        const auto folder = realFolderPath (slash == 0 ? std::string ("/") : linked.substr (0, slash));

        if (folder.isEmpty())
            return {};

        if (name == "." || name == "..")
        {
            const auto whole = realFolderPath (linked);
            return whole.isEmpty() ? juce::File() : juce::File (whole);
        }

        path = (folder == "/" ? juce::String() : folder).toStdString() + "/" + name;
    }

    return {};
#else
    return target;
#endif
}

namespace
{
/** The file a save of the target writes, and what it was; a failure when it may not be replaced. */
juce::Result findFileToWrite (const juce::File& target, juce::File& file, Inherited& old, Access access)
{
    if (target == juce::File())
        return juce::Result::fail ("No file was given to save.");

    file = fileToWrite (target);

    if (file == juce::File())
        return juce::Result::fail ("The link " + quoted (target) + " names no file that exists: nothing was saved.");

    if (file.isDirectory())
        return juce::Result::fail (quoted (target) + " is a folder.");

#if BRVN_POSIX_FILES
    old.existed = ::stat (file.getFullPathName().toRawUTF8(), &old.info) == 0;

    // The rename would replace it whenever the folder may be written; a file its user made
    // read-only stays as it is, for root as well.
    if (old.existed
        && ((old.info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0
            || (::access (file.getFullPathName().toRawUTF8(), W_OK) != 0 && errno == EACCES))
        && access == Access::asBefore)
        return juce::Result::fail (quoted (file) + " is read-only: it was not replaced.");
#else
    juce::ignoreUnused (old, access);
#endif

    return juce::Result::ok();
}

/** Writes through the file a save of the target writes, once it may be replaced. */
template <typename Write>
juce::Result replaceWhereAllowed (const juce::File& target, Access access, Write&& write)
{
    juce::File file;
    Inherited old;
    const auto allowed = findFileToWrite (target, file, old, access);
    return allowed.failed() ? allowed : write (file, old);
}
} // namespace

juce::Result replace (const juce::File& target, const void* data, size_t numBytes, Access access)
{
    return replaceWhereAllowed (target,
                                access,
                                [&] (const juce::File& file, const Inherited& old)
                                {
#if BRVN_POSIX_FILES
 #ifdef O_TMPFILE
                                    auto result = juce::Result::ok();

                                    switch (replaceThroughUnnamedFile (file, data, numBytes, old, access, result))
                                    {
                                        case Outcome::done:
                                            return juce::Result::ok();
                                        case Outcome::failed:
                                            return result;
                                        case Outcome::unsupported:
                                            break;
                                    }
 #endif

                                    return replaceThroughHiddenFile (file, data, numBytes, old, access);
#else
                                    juce::ignoreUnused (old);
                                    return replaceThroughTemporaryFile (file, data, numBytes);
#endif
                                });
}

juce::Result replaceWithFile (const juce::File& complete, const juce::File& target, Access access)
{
    return replaceWhereAllowed (
        target,
        access,
        [&] (const juce::File& file, const Inherited& old)
        {
#if BRVN_POSIX_FILES
            {
                const Descriptor source (::open (complete.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC));

                if (source.fd < 0 || ! applyAccess (source.fd, old, access) || ! flushToDisk (source.fd))
                    return juce::Result::fail (describeError (file, errno));
            }

            if (::rename (complete.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()) != 0)
                return juce::Result::fail (describeError (file, errno));

            flushFolder (file.getParentDirectory());
            return juce::Result::ok();
#else
            juce::ignoreUnused (old);
            return complete.moveFileTo (file) ? juce::Result::ok()
                                              : juce::Result::fail (quoted (file) + " could not be written.");
#endif
        });
}

bool replaceWithData (const juce::File& target, const void* data, size_t numBytes, Access access)
{
    return replace (target, data, numBytes, access).wasOk();
}

bool replaceWithText (const juce::File& target, const juce::String& text, Access access)
{
    const auto* utf8 = text.toRawUTF8();
    return replace (target, utf8, std::strlen (utf8), access).wasOk();
}
} // namespace brvn::atomicFile
