#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ApiWrapper.h"

#include <atomic>
#include <functional>
#include <memory>

/** The forced logout that both request-thread bases run when the service refuses the
    session (status 401). */
class HttpRequestThreadHelpers
{
public:
    HttpRequestThreadHelpers() = delete;

    /** The main window's "Logout" command. */
    static constexpr juce::CommandID logoutCommandId = 258;

    /** Callable from any thread. After delayMs (on the message thread) runs command 258
        through the command chain that starts at the first command target above the
        component (the component itself does not count), and tells the user when the sign-out
        went ahead. Nothing happens when the component has gone by then or has no command
        target above it; a user who cancels the editor's save prompt stays signed in and is
        asked again on the next refused request. */
    static void forceLogout (juce::Component::SafePointer<juce::Component> component, int delayMs);

    /** "You have been logged out." over the window of the component (message thread only). */
    static void showForceLogoutAlert (juce::Component* component);

    /** The first ancestor of the component that is a command target; null when none is. */
    static juce::ApplicationCommandTarget* findCommandTargetAbove (juce::Component* component);

    /** Offers the command along the chain from the target, as the command manager would, and
        returns whether a target performed it. */
    static bool performThroughChain (juce::ApplicationCommandTarget& first, juce::CommandID commandId);
};

/** What the desktop program's two request-thread bases share: a request that runs perform()
    on a worker thread, the session-expiry rule and the hand-over of the result.

    - perform() runs on the worker, makes its requests through apiWrapper, keeps what it needs
      of the reply in members of its own and returns the HTTP status, kept in statusCode.
    - Status 401 posts no completion: the forced logout runs 2000 ms later, from the owner.
    - Otherwise onFinished (when set, and when notifyWhenFinished) is posted to the message
      thread, where the owner reads the results. A completion still queued when the thread
      object is destroyed is dropped.
    - Asking the thread to exit breaks its transfer off, and the destructor stops the thread
      before the members of this class go, so it is never killed. A subclass with members of
      its own that perform() writes calls stopRequest() first thing in its destructor. */
template <typename ThreadClass>
class RequestThreadBase : public ThreadClass
{
public:
    template <typename... ThreadArguments>
    RequestThreadBase (juce::Component* owner, int stopTimeoutMs, ThreadArguments&&... threadArguments)
        : ThreadClass (std::forward<ThreadArguments> (threadArguments)...), parentComponent (owner),
          stopWaitMs (stopTimeoutMs)
    {
    }

    ~RequestThreadBase() override
    {
        *alive = false;
        stopRequest();
    }

    /** Runs on the message thread after a run (not after a 401); set before each start. */
    std::function<void()> onFinished;
    /** The component that owns the request; the forced logout starts from it. */
    juce::Component::SafePointer<juce::Component> parentComponent;
    bool notifyWhenFinished = true;
    /** The value perform() returned in the last run; read it in onFinished. */
    int statusCode = 0;
    ApiWrapper apiWrapper;

    /** Runs on the worker: performs the request and returns the HTTP status. */
    virtual int perform() = 0;

    void run() override
    {
        apiWrapper.allowTransfers();

        if (this->threadShouldExit())
            return;

        statusCode = perform();

        if (statusCode == 401)
        {
            HttpRequestThreadHelpers::forceLogout (parentComponent, 2000);
            return;
        }

        if (notifyWhenFinished && onFinished != nullptr)
        {
            juce::MessageManager::callAsync (
                [this, stillAlive = alive]
                {
                    if (*stillAlive && onFinished != nullptr)
                        onFinished();
                });
        }
    }

    /** Asks a running request to stop, breaks its transfer off and waits for the worker. */
    void stopRequest()
    {
        this->signalThreadShouldExit();
        this->stopThread (stopWaitMs);
    }

private:
    const int stopWaitMs;
    const std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>> (true);
    ApiWrapper::AbortWhenThreadExits abortOnExit { *this, apiWrapper };
};

/** A web request on a worker thread of its own, without a window. The owner keeps the object,
    sets the request's inputs and onFinished and calls startThread() for each request. */
class HttpRequestThread : public RequestThreadBase<juce::Thread>
{
public:
    HttpRequestThread (const juce::String& threadName, juce::Component* owner);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HttpRequestThread)
};
