#pragma once

#include <juce_events/juce_events.h>

/** How the program and the process of its help page's web view end together.

    The framework's web view runs in a copy of this program, started with the framework's
    child flag and talking to it through two pipes. It ends when the program deletes the web
    view, which a normal quit does; a program ended by a signal deletes nothing, and the copy
    lived on without its parent (spinning on the closed pipe once it was read). So the program
    quits normally on SIGTERM, SIGINT and SIGHUP, and the copy ends itself when its parent is
    gone, however the parent ended. */
namespace processEnd
{
/** The flag the framework starts its web view's process with. */
constexpr const char* webViewChildFlag = "--juce-gtkwebkitfork-child";

/** True for the web view's process: its first argument is the framework's child flag. */
bool isWebViewChild (int argc, const char* const* argv);

/** In the web view's process, before anything else: it gets SIGTERM when its parent ends, and
    ends at once when the parent has ended already (the pipe from the parent, argv[2], has no
    writer left). */
void endWithParent (int argc, const char* const* argv);

/** In the program, before the message loop runs: SIGTERM, SIGINT and SIGHUP are noted (a
    second one of them ends the program at once, as by default) and turned into a quit on the
    message thread once listenForQuitSignals has been called. */
void catchQuitSignals();

/** On the message thread: runs quit there for a signal noted by catchQuitSignals, the ones
    that came before this call included. */
void listenForQuitSignals (std::function<void()> quit);

/** On the message thread: stops listening. */
void stopListeningForQuitSignals();

/** Ends the system's file dialogs this program started (zenity, kdialog). The framework waits
    for such a dialog's process to end before its own loop can, whatever the program was asked:
    a quit while one is open would otherwise wait on it. */
void endFileDialogProcesses();

/** Once a quit is decided (the documents saved or let go, the session stored): the process
    ends with that status if it is still there after the time, whatever kept it (a box's own
    loop, a thread that does not stop). */
void endAfter (int milliseconds, int status);
} // namespace processEnd
