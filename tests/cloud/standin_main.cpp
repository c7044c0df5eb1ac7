// The stand-in cloud service as a program, for the run script and for trying a client by hand:
//   mirola_cloud_standin [--host 127.0.0.1] [--port N] [--port-file FILE] [--sessions FILE]
//                        [--hold PATH SECONDS]...
//   mirola_cloud_standin --print-account
// Port 0 (the default) picks a free port; the bound port is printed with the account to sign
// in with and, with --port-file, written to FILE once the service accepts connections. Each
// --hold makes the service silent for the first request to PATH (a full path,
// "/api/account/logout" say): it is answered only after SECONDS, with a 503. With --sessions the
// sign-in sessions are kept in FILE (read at the start, rewritten at every sign-in and sign-out),
// so that they outlive the service as a real service's do. Runs until SIGINT
// or SIGTERM. --print-account prints that account's e-mail address and password on one line
// and ends.
#include "CloudStandIn.h"
#include "StandInAccounts.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <string>
#include <utility>
#include <vector>

int main (int argc, char** argv)
{
    std::string host = "127.0.0.1", portFile, sessionFile;
    int port = 0;
    std::vector<std::pair<std::string, int>> holds;

    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--print-account")
        {
            const auto account = brvn::standin::accounts::demoAccount();
            std::cout << account.email << " " << account.password << std::endl;
            return 0;
        }
        else if (arg == "--port" && hasValue)
            port = std::atoi (argv[++i]);
        else if (arg == "--port-file" && hasValue)
            portFile = argv[++i];
        else if (arg == "--sessions" && hasValue)
            sessionFile = argv[++i];
        else if (arg == "--host" && hasValue)
            host = argv[++i];
        else if (arg == "--hold" && i + 2 < argc)
        {
            holds.emplace_back (argv[i + 1], std::atoi (argv[i + 2]));
            i += 2;
        }
        else
        {
            std::cerr << "usage: " << argv[0]
                      << " [--host 127.0.0.1] [--port N] [--port-file FILE] [--sessions FILE] [--hold PATH SECONDS]..."
                         " | --print-account\n";
            return 2;
        }
    }

    // Block the stop signals before the server's threads exist, so they all inherit the mask
    // and the signals reach sigwait below.
    sigset_t stopSignals;
    sigemptyset (&stopSignals);
    sigaddset (&stopSignals, SIGINT);
    sigaddset (&stopSignals, SIGTERM);
    pthread_sigmask (SIG_BLOCK, &stopSignals, nullptr);

    brvn::standin::CloudStandIn service;

    if (! sessionFile.empty())
        brvn::standin::accounts::keepSessionsIn (service, sessionFile);

    for (const auto& [path, seconds] : holds)
        service.scriptNext (
            brvn::standin::Reply::delayed (seconds * 1000, brvn::standin::Reply::json (503, "{\"message\":\"held\"}")),
            {},
            path);

    const int bound = service.start (host, port);
    if (bound <= 0)
    {
        std::cerr << "mirola_cloud_standin: cannot listen on " << host << ":" << port << "\n";
        return 1;
    }

    if (! portFile.empty())
    {
        // Written under a temporary name and renamed, so a reader never sees half a number.
        const auto temporary = portFile + ".tmp";
        std::ofstream (temporary) << bound << "\n";
        if (std::rename (temporary.c_str(), portFile.c_str()) != 0)
        {
            std::cerr << "mirola_cloud_standin: cannot write " << portFile << ": " << std::strerror (errno) << "\n";
            return 1;
        }
    }

    const auto account = brvn::standin::accounts::demoAccount();
    std::cout << "Stand-in cloud service on " << service.baseUrl() << " (sign in as " << account.email << ", password "
              << account.password << ")" << std::endl;

    int received = 0;
    sigwait (&stopSignals, &received);
    service.stop();
    std::cout << "Stand-in cloud service stopped" << std::endl;
    return 0;
}
