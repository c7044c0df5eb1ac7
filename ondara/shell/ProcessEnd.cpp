#include "ProcessEnd.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#if JUCE_LINUX || JUCE_BSD
 #include <cerrno>
 #include <csignal>
 #include <fcntl.h>
 #include <poll.h>
 #include <unistd.h>
 #if JUCE_LINUX
  #include <sys/prctl.h>
 #endif
#endif

namespace processEnd
{
namespace
{
#if JUCE_LINUX || JUCE_BSD
// Written by the signal handler (one byte per signal), read on the message thread.
int signalPipe[2] = { -1, -1 };

void noteSignal (int)
{
    const auto savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write (signalPipe[1], &byte, 1);
    errno = savedErrno;
}
#endif
} // namespace

bool isWebViewChild (int argc, const char* const* argv)
{
    return argc >= 2 && argv[1] != nullptr && juce::String (argv[1]) == webViewChildFlag;
}

void endWithParent (int argc, const char* const* argv)
{
#if JUCE_LINUX
    // Sent when the thread that started this process ends: the framework starts it from the
    // message thread, which lives as long as the program.
    ::prctl (PR_SET_PDEATHSIG, SIGTERM);
#endif

#if JUCE_LINUX || JUCE_BSD
    // The parent may have gone before the line above: then the pipe it writes to has no
    // writer left, and this process has nobody to serve.
    if (argc >= 3)
    {
        pollfd fromParent { juce::String (argv[2]).getIntValue(), POLLIN, 0 };

        if (fromParent.fd > 0 && ::poll (&fromParent, 1, 0) == 1 && (fromParent.revents & (POLLHUP | POLLNVAL)) != 0)
            ::_exit (0);
    }
#else
    juce::ignoreUnused (argc, argv);
#endif
}

void catchQuitSignals()
{
#if JUCE_LINUX || JUCE_BSD
    if (signalPipe[0] >= 0 || ::pipe (signalPipe) != 0)
        return;

    for (auto fd : signalPipe)
    {
        ::fcntl (fd, F_SETFD, FD_CLOEXEC);
        ::fcntl (fd, F_SETFL, ::fcntl (fd, F_GETFL) | O_NONBLOCK);
    }

    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset (&action.sa_mask);
    // The first signal asks for a quit; a second one, while the quit is under way, ends the
    // program as it would without this.
    action.sa_flags = static_cast<int> (SA_RESTART | SA_RESETHAND);

    for (auto signalNumber : { SIGTERM, SIGINT, SIGHUP })
        ::sigaction (signalNumber, &action, nullptr);
#endif
}

void listenForQuitSignals (std::function<void()> quit)
{
#if JUCE_LINUX || JUCE_BSD
    if (signalPipe[0] < 0)
        return;

    juce::LinuxEventLoop::registerFdCallback (signalPipe[0],
                                              [quit] (int fd)
                                              {
                                                  char bytes[16];
                                                  auto any = false;

                                                  while (::read (fd, bytes, sizeof (bytes)) > 0)
                                                      any = true;

                                                  if (any && quit != nullptr)
                                                      quit();
                                              });
#else
    juce::ignoreUnused (quit);
#endif
}

void stopListeningForQuitSignals()
{
#if JUCE_LINUX || JUCE_BSD
    if (signalPipe[0] >= 0)
        juce::LinuxEventLoop::unregisterFdCallback (signalPipe[0]);
#endif
}

void endFileDialogProcesses()
{
#if JUCE_LINUX
    const auto self = (int) ::getpid();

    for (const auto& entry :
         juce::RangedDirectoryIterator (juce::File ("/proc"), false, "*", juce::File::findDirectories))
    {
        const auto name = entry.getFile().getFileName();

        if (! name.containsOnly ("0123456789"))
            continue;

        // "pid (comm) state ppid ...": the name may hold spaces and parentheses, the last ")"
        // ends it.
        // The system's files give no size: read until they end.
        juce::String stat;
        {
            const auto path = entry.getFile().getChildFile ("stat").getFullPathName();
            const int fd = ::open (path.toRawUTF8(), O_RDONLY | O_CLOEXEC);

            if (fd < 0)
                continue;

            char buffer[1024];
            const auto length = ::read (fd, buffer, sizeof (buffer) - 1);
            ::close (fd);
            stat = length > 0 ? juce::String::fromUTF8 (buffer, (int) length) : juce::String();
        }

        const auto open = stat.indexOfChar ('('), close = stat.lastIndexOfChar (')');

        if (open < 0 || close < open)
            continue;

        const auto command = stat.substring (open + 1, close);
        const auto fields = juce::StringArray::fromTokens (stat.substring (close + 1).trim(), " ", {});

        if (fields.size() > 2 && fields[1].getIntValue() == self && (command == "zenity" || command == "kdialog"))
            ::kill ((pid_t) name.getIntValue(), SIGTERM);
    }
#endif
}

void endAfter (int milliseconds, int status)
{
    std::thread (
        [milliseconds, status]
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (milliseconds));
            std::_Exit (status);
        })
        .detach();
}
} // namespace processEnd
