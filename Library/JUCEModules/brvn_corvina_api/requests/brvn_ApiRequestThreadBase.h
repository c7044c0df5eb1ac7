#pragma once

namespace brvn
{
/** Told that the server refused the stored session (status 401). */
class ForceLogoutListener
{
public:
    virtual ~ForceLogoutListener() = default;
    virtual void handleForceLogout() = 0;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (ForceLogoutListener)
};

/** What one request gave: the HTTP status (0 when no connection was made) and the reply
    parsed as JSON (void when it was empty or not JSON). A transfer broken off on request
    (the user cancelled) also has status 0, but is marked as cancelled: its owner reports no
    failure for it. */
struct ApiResponse
{
    int statusCode = 0;
    juce::var json;
    bool cancelled = false;
};

/** A web request on a worker thread of its own, shown by the thread class's window.

    The owner (on the message thread) fills the request's input fields, sets onComplete and
    calls launch(). The worker runs perform(), keeps its status and JSON and posts onComplete
    to the message thread, which reads them there. A completion that is still queued when the
    request object is destroyed is dropped, never run against the destroyed object.

    Cancelling (the window's button or Escape) asks the thread to stop; perform() breaks its
    transfer off when threadShouldExit() says so, so the thread ends within a second and is
    never killed. The completion is then posted as usual, with status 0 and wasCancelled set,
    so that the owner can tell a cancel from a lost connection.

    Each final request class must call stopRequest() in its destructor, so that the worker
    has ended before the fields it reads are destroyed. */
template <typename ThreadClass>
class ApiRequestThreadBase : public ThreadClass
{
public:
    template <typename... ThreadArgs>
    explicit ApiRequestThreadBase (ForceLogoutListener* listener, ThreadArgs&&... threadArgs)
        : ThreadClass (std::forward<ThreadArgs> (threadArgs)...), forceLogoutListener (listener)
    {
    }

    ~ApiRequestThreadBase() override
    {
        *alive = false;
        stopRequest();
    }

    /** Runs on the message thread when the request has ended; set before every launch. */
    std::function<void()> onComplete;
    int statusCode = 0;
    juce::var responseJson;
    /** The request was broken off because it was asked to stop (cancel), not answered. */
    bool wasCancelled = false;
    juce::WeakReference<ForceLogoutListener> forceLogoutListener;

    void run() override
    {
        const auto response = perform();
        statusCode = response.statusCode;
        responseJson = response.json;
        wasCancelled = response.cancelled || (statusCode == 0 && this->threadShouldExit());

        if (statusCode == 401 && forceLogoutListener != nullptr)
        {
            juce::MessageManager::callAsync (
                [listener = forceLogoutListener, stillAlive = alive]
                {
                    if (*stillAlive && listener != nullptr)
                        listener->handleForceLogout();
                });
            return;
        }

        if (onComplete != nullptr)
        {
            juce::MessageManager::callAsync (
                [this, stillAlive = alive]
                {
                    if (*stillAlive && onComplete != nullptr)
                        onComplete();
                });
        }
    }

    /** Starts the request at the highest priority and shows its window modally; the owner
        has filled the input fields and set onComplete. */
    void launch() { this->launchThread (juce::Thread::Priority::highest); }

    /** Runs on the worker: performs one request and returns what it gave. */
    virtual ApiResponse perform() = 0;

    virtual bool wasSuccessful() const { return statusCode >= 200 && statusCode <= 299; }

protected:
    /** Asks a running request to stop and waits for it; its transfer breaks off at once. */
    void stopRequest()
    {
        this->signalThreadShouldExit();
        this->stopThread (stopWaitMs);
    }

    /** True when the transfer should break off: the thread was asked to stop. */
    bool shouldAbortTransfer() const { return this->threadShouldExit(); }

private:
    static constexpr int stopWaitMs = 10000;

    // Read and written on the message thread only: by the destructor and the posted calls.
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
};

/** The base of the plug-in's four requests. */
class ApiRequestThreadWithProgressWindow : public ApiRequestThreadBase<juce::ThreadWithProgressWindow>
{
public:
    using ApiRequestThreadBase<juce::ThreadWithProgressWindow>::ApiRequestThreadBase;
};

namespace ApiClientHelpers
{
/** "key: value" and a line feed per pair, in the order the pairs were set. */
juce::String getHeaderString (const juce::StringPairArray& headers);

/** The diagnostic dump of a finished request. It writes nowhere: the identification
        headers and the bodies (the encoded password among them) never leave the process. */
void printDebugInfo (const char* operationName,
                     const juce::URL& url,
                     const juce::String& requestHeaders,
                     const juce::String& requestData,
                     const juce::String& responseText,
                     int statusCode);

/** Performs one request for a request thread: the status and the reply parsed as JSON.
        The transfer breaks off when shouldAbort answers true. Calls printDebugInfo after a
        reply has been read. */
ApiResponse performRequest (const char* operationName,
                            const juce::String& method,
                            const juce::URL& url,
                            const juce::StringPairArray& headers,
                            const juce::String& body,
                            std::function<bool()> shouldAbort);
} // namespace ApiClientHelpers
} // namespace brvn
