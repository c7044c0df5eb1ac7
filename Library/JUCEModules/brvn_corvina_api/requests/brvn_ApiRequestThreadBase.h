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

/** What one request gave: the HTTP status (0 when no connection was made) and the reply's
    body, which the request base reads. A transfer broken off on request (the user cancelled)
    also has status 0, but is marked as cancelled: its owner reports no failure for it. */
struct ApiResponse
{
    int statusCode = 0;
    juce::String body;
    bool cancelled = false;
    WebTransfer::Failure failure = WebTransfer::Failure::none; // why no usable reply came
};

/** Every request of the plug-in: a request on a worker thread of its own, shown by a modal
    window with a busy bar and a Cancel button, over the library's request base.

    The owner (on the message thread) fills the request's input fields, sets onComplete and
    calls launch(). The worker runs perform(), keeps its status and the reply as readReply()
    reads it (one JSON object, or an empty body, for a success) and posts onComplete
    to the message thread, which reads them there. A completion that is still queued when the
    request object is destroyed is dropped, never run against the destroyed object.

    Cancelling (the window's button or Escape) asks the thread to stop; the transfer breaks
    off at once, so the thread ends by itself and is never killed. The completion is then
    posted as usual, with status 0 and wasCancelled set, so that the owner can tell a cancel
    from a lost connection. What the session has to do with it is a property of the request:
    a 401 goes to the force-logout listener of its options instead, when one is given.
    Success is a 2xx status.

    Owners make and keep every request as a brvn::OwnedRequest, which stops the worker before
    the fields it reads are destroyed. */
class ApiRequestThreadWithProgressWindow : public RequestThreadBase<ProgressWindowThread>
{
public:
    /** How a request runs, one object instead of positional arguments:
        { "Logging in...", owner } is the window centred on the owner, with its Cancel button. */
    struct Options
    {
        /** The window's title, and the thread's name. */
        juce::String title;
        /** The component the window is centred on. */
        juce::Component* owner = nullptr;
        /** Told instead of the owner's completion when the service refuses the session. */
        ForceLogoutListener* forceLogoutListener = nullptr;
        bool hasCancelButton = true;
    };

    explicit ApiRequestThreadWithProgressWindow (const Options& options)
        : RequestThreadBase<ProgressWindowThread> (
            stopWaitMs,
            options.title,
            ProgressWindowThread::Window { options.title, true, options.hasCancelButton, {}, options.owner }),
          forceLogoutListener (options.forceLogoutListener)
    {
    }

    /** Runs on the message thread when the request has ended; set before every launch. */
    std::function<void()>& onComplete = this->onFinished;
    juce::var responseJson;
    juce::WeakReference<ForceLogoutListener> forceLogoutListener;
    /** The limits of this request's transfers, the default ones when empty; an input field. */
    std::optional<WebTransfer::Limits> transferLimits;

    /** Starts the request at the highest priority and shows its window modally; the owner
        has filled the input fields and set onComplete. */
    void launch() { this->launchThread (juce::Thread::Priority::highest); }

    /** Runs on the worker: performs one request and returns what it gave. */
    virtual ApiResponse perform() = 0;

    /** Whether the last run brought what it asked for (its outcome). */
    bool wasSuccessful() const noexcept { return this->outcome == RequestOutcome::succeeded; }

    /** Whether the last run was answered with a success status but brought nothing it can use
        (a reply it does not read, one past its bounds, one cut off): no answer of the
        service's, which says nothing of what it holds. */
    bool hasUnreadableReply() const
    {
        using Outcome = RequestOutcome;
        return this->outcome == Outcome::unreadable
               || (this->outcome != Outcome::succeeded && this->outcome != Outcome::cancelled
                   && this->isSuccessStatus (this->statusCode));
    }

protected:
    /** Runs on the worker after perform(), for a reply of a success status that is one JSON
        object or empty (void): false when it is not the answer the request reads, which makes
        the run's outcome unreadable. */
    virtual bool readsReply (int status, const juce::var& json) const
    {
        juce::ignoreUnused (status, json);
        return true;
    }

private:
    static constexpr int stopWaitMs = 10000;

    int performRequest() override
    {
        const auto response = perform();
        responseJson = juce::var();
        this->wasCancelled = response.cancelled;
        this->failure = response.failure;

        if (response.failure != WebTransfer::Failure::none)
            return response.statusCode;

        responseJson = this->readReply (response.statusCode, response.body, ReplyShape::objectOrEmpty);

        // A body that gave nothing has made the run unreadable (or too large) already.
        const auto read = ! responseJson.isVoid() || response.body.isEmpty();

        if (read && this->isSuccessStatus (response.statusCode) && ! readsReply (response.statusCode, responseJson))
            this->setReplyProblem (RequestOutcome::unreadable);

        return response.statusCode;
    }

    void complete() override
    {
        // A refused session goes to the sign-out instead of the owner's completion.
        if (this->statusCode == 401 && forceLogoutListener != nullptr)
            forceLogoutListener->handleForceLogout();
        else
            RequestThreadBase<ProgressWindowThread>::complete();
    }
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

/** Performs one request for a request thread: the status and the reply's body.
        The transfer runs under the limits given (the default ones when there are none) and
        under the request's control (getTransferControl()), which breaks it off at once when
        the request is stopped. Calls printDebugInfo after a reply has been
        read. */
ApiResponse performRequest (const char* operationName,
                            const juce::String& method,
                            const juce::URL& url,
                            const juce::StringPairArray& headers,
                            const juce::String& body,
                            WebTransfer::Control& control,
                            const std::optional<WebTransfer::Limits>& limits = std::nullopt);
} // namespace ApiClientHelpers
} // namespace brvn
