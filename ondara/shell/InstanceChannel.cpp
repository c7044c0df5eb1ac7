/*
 * Lets an advisory file lock decide whether this process is the user's one instance, then either
 * listens on a Unix socket or sends its text to the process holding the lock. start() prepares
 * folder, lock, socket and listener in that order and only then starts the thread. From there
 * run() accepts and reads, and deliver() carries each text over to the message thread. Both
 * descriptors are set before the thread starts, and the destructor stops the thread before closing
 * them.
 */
#include "InstanceChannel.h"

#include <brvn_web/brvn_web.h>
#include "constants/OndaraConstants.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
bool makeAddress (const juce::File& socketFile, sockaddr_un& address)
{
    const auto path = socketFile.getFullPathName().toStdString();
    std::memset (&address, 0, sizeof (address));
    address.sun_family = AF_UNIX;

    // The >= keeps one byte for the closing zero: with Linux's 108-byte sun_path a path of 107
    // bytes fits and one of 108 is refused, because a path cut short would name another socket.
    if (path.size() >= sizeof (address.sun_path))
        return false;

    std::memcpy (address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

/** The folder must be ours and closed to everybody else, or a socket in it proves nothing. */
bool prepareFolder (const juce::File& folder)
{
    if (! folder.isDirectory() && ! folder.createDirectory())
        return false;

    const auto path = folder.getFullPathName().toStdString();
    ::chmod (path.c_str(), S_IRWXU);

    struct stat info
    {
    };
    // Reads back what is really there, so a chmod that failed shows up as leftover group or other
    // bits. lstat does not follow a symbolic link, so a link in the folder's place is refused.
    return ::lstat (path.c_str(), &info) == 0 && S_ISDIR (info.st_mode) && info.st_uid == ::getuid()
           && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The kernel supplies these credentials, not the sender. A query that fails counts as a foreign
// user.
bool peerIsThisUser (int handle)
{
    ucred credentials {};
    socklen_t length = sizeof (credentials);
    return ::getsockopt (handle, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 && credentials.uid == ::getuid();
}
} // namespace

InstanceChannel::InstanceChannel (const juce::File& channelFolder)
    : juce::Thread ("Instance Channel"), folder (channelFolder)
{
}

InstanceChannel::~InstanceChannel()
{
    brvn::stopThreadAndWait (*this, 2000);

    // Only an instance that listens removes the socket file; one that handed its text over still
    // has -1 here and leaves the running instance's socket alone.
    if (listenHandle >= 0)
    {
        ::close (listenHandle);
        ::unlink (getSocketFile().getFullPathName().toRawUTF8());
    }

    // Released last, so that the next instance never finds the lock free and our socket still there.
    if (lockHandle >= 0)
        ::close (lockHandle);
}

juce::File InstanceChannel::getDefaultFolder()
{
    const auto runtime = juce::SystemStats::getEnvironmentVariable ("XDG_RUNTIME_DIR", {});

    if (juce::File::isAbsolutePath (runtime) && juce::File (runtime).isDirectory())
        return juce::File (runtime).getChildFile ("MirolaOndara");

    return juce::File (ondara::appDataFolder).getChildFile ("instance");
}

juce::String InstanceChannel::makeCommandLineAbsolute (const juce::StringArray& arguments)
{
    juce::StringArray result;

    for (auto argument : arguments)
    {
        if (argument.isNotEmpty() && ! argument.startsWith ("-") && ! juce::File::isAbsolutePath (argument))
            argument = juce::File::getCurrentWorkingDirectory().getChildFile (argument).getFullPathName();

        // Checked after the path is completed, so a blank in the working folder counts too:
        // song.rin started in /my music becomes "/my music/song.rin" with its quotes.
        result.add (argument.containsChar (' ') ? argument.quoted() : argument);
    }

    return result.joinIntoString (" ");
}

InstanceChannel::Role InstanceChannel::start (const juce::String& textForRunningInstance)
{
    if (! prepareFolder (folder))
        return Role::unavailable;

    // Close-on-exec keeps a child program from inheriting the descriptor, and with it a lock that
    // would outlive this process.
    lockHandle = ::open (getLockFile().getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);

    if (lockHandle < 0)
        return Role::unavailable;

    // The kernel drops the lock when its holder ends, even in a crash, so a lock file left on disk
    // blocks nobody.
    if (::flock (lockHandle, LOCK_EX | LOCK_NB) != 0)
    {
        ::close (lockHandle);
        lockHandle = -1;
        return sendText (textForRunningInstance) ? Role::handedOver : Role::unavailable;
    }

    // Holding the lock is what allows the unlink below. Without that unlink, bind would fail on a
    // path that already exists.
    sockaddr_un address;
    const auto socketPath = getSocketFile().getFullPathName();

    if (! makeAddress (getSocketFile(), address))
        return Role::unavailable;

    ::unlink (socketPath.toRawUTF8()); // left behind by an instance that did not end cleanly
    listenHandle = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);

    // The mode is set before listen(), so nobody can connect while the socket file still has wider
    // rights.
    if (listenHandle < 0 || ::bind (listenHandle, reinterpret_cast<sockaddr*> (&address), sizeof (address)) != 0
        || ::chmod (socketPath.toRawUTF8(), S_IRUSR | S_IWUSR) != 0 || ::listen (listenHandle, 4) != 0)
    {
        if (listenHandle >= 0)
            ::close (listenHandle);

        listenHandle = -1;
        return Role::unavailable;
    }

    startThread();
    return Role::primary;
}

bool InstanceChannel::sendText (const juce::String& text) const
{
    sockaddr_un address;

    if (! makeAddress (getSocketFile(), address))
        return false;

    const std::string bytes = text.toStdString();

    // The running instance may still be setting its socket up: try for a few seconds.
    for (int attempt = 0; attempt < 50; ++attempt)
    {
        // Each attempt takes a new socket, since the state of one whose connect failed is not
        // defined.
        const auto handle = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);

        if (handle < 0)
            return false;

        if (::connect (handle, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0)
        {
            size_t sent = 0;

            while (sent < bytes.size())
            {
                // MSG_NOSIGNAL turns a receiver that closed early into an error return instead of
                // a SIGPIPE that ends the process. send() may take only part, so the loop goes on
                // from there.
                const auto written = ::send (handle, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);

                if (written <= 0)
                    break;

                sent += (size_t) written;
            }

            ::close (handle);
            return sent == bytes.size();
        }

        ::close (handle);
        juce::Thread::sleep (100);
    }

    return false;
}

void InstanceChannel::run()
{
    while (! threadShouldExit())
    {
        pollfd waiting { listenHandle, POLLIN, 0 };

        if (::poll (&waiting, 1, 200) <= 0)
            continue;

        const auto handle = ::accept4 (listenHandle, nullptr, nullptr, SOCK_CLOEXEC);

        if (handle < 0)
            continue;

        if (! peerIsThisUser (handle))
        {
            ::close (handle);
            continue;
        }

        // A sender gets two seconds for its text, waited for in short steps so that a stop
        // is seen at once and the thread never has to be killed.
        const auto deadline = juce::Time::getMillisecondCounter() + 2000;
        std::string bytes;
        char buffer[4096];
        bool tooLong = false;

        for (;;)
        {
            pollfd readable { handle, POLLIN, 0 };

            if (threadShouldExit() || juce::Time::getMillisecondCounter() >= deadline)
                break;

            if (::poll (&readable, 1, 100) <= 0)
                continue;

            const auto received = ::recv (handle, buffer, sizeof (buffer), MSG_DONTWAIT);

            if (received <= 0)
                break;

            bytes.append (buffer, (size_t) received);

            // A text of exactly 65536 bytes passes and one of 65537 is dropped whole. Checking
            // after each block keeps the buffer within one block of the limit.
            if (bytes.size() > (size_t) maximumTextBytes)
            {
                tooLong = true;
                break;
            }
        }

        ::close (handle);

        if (! tooLong && ! threadShouldExit())
            deliver (juce::String::fromUTF8 (bytes.data(), (int) bytes.size()));
    }
}

void InstanceChannel::deliver (const juce::String& text)
{
    // The call may run after the channel is gone, so it holds a weak reference and looks again on
    // the message thread.
    juce::WeakReference<InstanceChannel> self (this);
    juce::MessageManager::callAsync (
        [self, text]
        {
            if (auto* channel = self.get(); channel != nullptr && channel->onTextReceived)
                channel->onTextReceived (text);
        });
}
