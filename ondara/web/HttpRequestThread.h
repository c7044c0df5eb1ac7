#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ApiWrapper.h"
#include "ResponseParser.h"

#include <brvn_mirola_core/brvn_mirola_core.h>

#include <atomic>
#include <functional>

/** The forced logout that both request-thread bases run when the service refuses the
    session (status 401). */
class HttpRequestThreadHelpers
{
public:
    HttpRequestThreadHelpers() = delete;

    /** The main window's "Session Expired" command: the sign-out that keeps the open documents
        and asks nothing, so that the user signs in again and goes on with them. */
    static constexpr juce::CommandID sessionExpiredCommandId = 259;

    /** Callable from any thread. After delayMs (on the message thread) runs command 259
        through the command chain that starts at the first command target above the
        component (the component itself does not count), and tells the user when the sign-out
        went ahead. Nothing happens when the component has gone by then or has no command
        target above it, nor when the signed-in user has changed since userChangeCount
        (brvn::SessionManager::getUserChangeCount()): the refused session was not the one of
        whoever is signed in now. */
    static void forceLogout (juce::Component::SafePointer<juce::Component> component,
                             int delayMs,
                             juce::uint32 userChangeCount);

    /** "You have been logged out.", saying that nothing was closed, over the window of the
        component (message thread only). */
    static void showForceLogoutAlert (juce::Component* component);

    /** The first ancestor of the component that is a command target; null when none is. */
    static juce::ApplicationCommandTarget* findCommandTargetAbove (juce::Component* component);

    /** Offers the command along the chain from the target, as the command manager would, and
        returns whether a target performed it. */
    static bool performThroughChain (juce::ApplicationCommandTarget& first, juce::CommandID commandId);
};

/** Every request of the desktop program: a web request on a worker thread of its own, behind
    a modal progress window when its options ask for one, over the library's request base.

    - The owner keeps the request as a brvn::OwnedRequest, fills its inputs, sets onFinished
      and calls start() for each run; the window, when there is one, blocks the program until
      perform() has returned.
    - perform() runs on the worker, makes its requests through apiWrapper (whose transfers
      the thread's stop aborts at once), keeps what it needs of the reply in members of its
      own and returns the HTTP status, kept in statusCode.
    - Only status 200 is a success (outcome), unless the options take any 2xx; the others are
      failures of their kind.
    - What the session has to do with it is a property of the request (Options::session): a
      request for the signed-in user has its completion dropped once that user has signed out
      or someone else has signed in, and one that the session's expiry concerns schedules the
      forced logout on status 401, 2000 ms later from the owner unless the user has changed
      by then; its completion then reaches onFinished only when completesOnExpiredSession.
    - Otherwise onFinished (when set) runs on the message thread, where the owner reads the
      results. A completion still queued when the request is destroyed is dropped. */
class HttpRequestThread : public brvn::RequestThreadBase<brvn::ProgressWindowThread>
{
public:
    /** What the signed-in session has to do with a request. */
    enum class Session
    {
        /** Made with the signed-in user's session: a 401 signs the user out, and what it
            brings back once the user has changed is dropped. */
        expiresOnRefusal,
        /** Made for the signed-in user: what it brings back once the user has changed is
            dropped; a 401 is the request's own to report. */
        signedInUser,
        /** Nobody's in particular (the version check, a sign-in itself). */
        none
    };

    /** How a request runs, one object instead of positional arguments, built as
        Options::window ("Fetching Entries...", page).withCancelButton(). */
    struct Options
    {
        /** Behind a modal window of that title with a busy bar and no button, centred on the
            owner. */
        static Options window (const juce::String& title, juce::Component* owner)
        {
            Options options;
            options.name = title;
            options.owner = owner;
            options.showsWindow = true;
            return options;
        }

        /** Without a window, on a thread of that name. */
        static Options background (const juce::String& threadName, juce::Component* owner = nullptr)
        {
            Options options;
            options.name = threadName;
            options.owner = owner;
            return options;
        }

        /** The window has a button that cancels the request ("" means the framework's
            "Cancel"). */
        Options withCancelButton (const juce::String& text = {}) const
        {
            auto options = *this;
            options.hasCancelButton = true;
            options.cancelButtonText = text;
            return options;
        }

        Options withSession (Session newSession) const
        {
            auto options = *this;
            options.session = newSession;
            return options;
        }

        /** Any 2xx status is a success, not only 200. */
        Options withAnySuccessStatus() const
        {
            auto options = *this;
            options.anySuccessStatus = true;
            return options;
        }

        /** The thread's name; a window's title. */
        juce::String name;
        /** The component that owns the request: the window is centred on it, the forced
            logout starts from it. */
        juce::Component* owner = nullptr;
        bool showsWindow = false;
        bool hasCancelButton = false;
        juce::String cancelButtonText;
        Session session = Session::expiresOnRefusal;
        bool anySuccessStatus = false;
        /** How long a stop may take before it is written to the log; the stop, dismissing the
            window included, waits for the worker to end whatever it takes. */
        int stopWaitMs = ApiWrapper::stopWaitMs;
    };

    explicit HttpRequestThread (const Options& options);

    /** Starts a run, behind the window when the request has one. */
    void start (juce::Thread::Priority threadPriority = juce::Thread::Priority::normal)
    {
        launchThread (threadPriority);
    }

    /** The component that owns the request; the forced logout starts from it. */
    juce::Component::SafePointer<juce::Component> parentComponent;
    /** A 401 still posts the completion, before the forced logout signs the user out. */
    bool completesOnExpiredSession = false;
    ApiWrapper apiWrapper { &this->getTransferControl() };

    /** The count of user changes when the last run started. */
    juce::uint32 getStartingUserChangeCount() const noexcept { return startingUserChangeCount.load(); }

    /** Whether the user signed in when the last run started is still the one signed in. */
    bool isForSignedInUser() const noexcept
    {
        return getStartingUserChangeCount() == brvn::SessionManager::getUserChangeCount();
    }

    /** Runs on the worker: performs the request and returns the HTTP status. */
    virtual int perform() = 0;

protected:
    bool isCompletionStillWanted() override { return sessionKind == Session::none || isForSignedInUser(); }

private:
    int performRequest() override;
    bool isSuccessStatus (int status) const override;
    void complete() override;

    const Session sessionKind;
    const bool anySuccessStatus;
    std::atomic<juce::uint32> startingUserChangeCount { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HttpRequestThread)
};
