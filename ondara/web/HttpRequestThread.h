#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ApiWrapper.h"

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

/** A request made for the user signed in when it starts. Once that user has signed out, or
    someone else has signed in, what it brings back is nobody's to see: its completion is
    dropped. */
template <typename ThreadClass>
class SignedInUserRequestThread : public brvn::RequestThreadBase<ThreadClass>
{
public:
    using brvn::RequestThreadBase<ThreadClass>::RequestThreadBase;

    /** The count of user changes when the last run started. */
    juce::uint32 getStartingUserChangeCount() const noexcept { return startingUserChangeCount.load(); }

    /** Whether the user signed in when the last run started is still the one signed in. */
    bool isForSignedInUser() const noexcept
    {
        return getStartingUserChangeCount() == brvn::SessionManager::getUserChangeCount();
    }

protected:
    void runStarts() override { startingUserChangeCount = brvn::SessionManager::getUserChangeCount(); }
    bool isCompletionStillWanted() override { return isForSignedInUser(); }

private:
    std::atomic<juce::uint32> startingUserChangeCount { 0 };
};

/** The desktop program's rules over the library's request-thread base, shared by its two
    request classes (with and without a window):

    - perform() runs on the worker, makes its requests through apiWrapper (whose transfers
      the thread's stop aborts at once), keeps what it needs of the reply in members of its
      own and returns the HTTP status, kept in statusCode.
    - Only status 200 is a success (outcome); the others are failures of their kind.
    - Status 401 schedules the forced logout, 2000 ms later from the owner unless the user
      has changed by then, and its completion reaches onFinished only when
      completesOnExpiredSession.
    - A completion that comes after the user who started the request signed out is dropped
      (SignedInUserRequestThread).
    - Otherwise onFinished (when set) runs on the message thread,
      where the owner reads the results; the owner sets it before each start and never while
      the thread runs. A completion still queued when the thread object is destroyed is
      dropped.
    - Owners keep every request as a brvn::OwnedRequest, whose destructor stops the thread
      before any member of a request class goes, so it is never killed. */
template <typename ThreadClass>
class DesktopRequestThread : public SignedInUserRequestThread<ThreadClass>
{
public:
    template <typename... ThreadArguments>
    DesktopRequestThread (juce::Component* owner, int stopTimeoutMs, ThreadArguments&&... threadArguments)
        : SignedInUserRequestThread<ThreadClass> (stopTimeoutMs, std::forward<ThreadArguments> (threadArguments)...),
          parentComponent (owner)
    {
    }

    /** The component that owns the request; the forced logout starts from it. */
    juce::Component::SafePointer<juce::Component> parentComponent;
    /** A 401 still posts the completion, before the forced logout signs the user out. */
    bool completesOnExpiredSession = false;
    ApiWrapper apiWrapper { &this->getTransferControl() };

    /** Runs on the worker: performs the request and returns the HTTP status. */
    virtual int perform() = 0;

private:
    int performRequest() override
    {
        const auto status = perform();

        if (status == 401)
            HttpRequestThreadHelpers::forceLogout (parentComponent, 2000, this->getStartingUserChangeCount());

        return status;
    }

    bool isSuccessStatus (int status) const override { return status == 200; }

    void complete() override
    {
        if (this->statusCode != 401 || completesOnExpiredSession)
            SignedInUserRequestThread<ThreadClass>::complete();
    }
};

/** A web request on a worker thread of its own, without a window. The owner keeps the object,
    sets the request's inputs and onFinished and calls startThread() for each request. */
class HttpRequestThread : public DesktopRequestThread<juce::Thread>
{
public:
    HttpRequestThread (const juce::String& threadName, juce::Component* owner);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HttpRequestThread)
};
