#pragma once

namespace brvn
{
/** What one run of a request came to, in the terms its message uses: the completion of every
    request reads it, so a page's words for each kind of failure come from one place. */
enum class RequestOutcome
{
    succeeded, // a reply the request could use
    cancelled, // broken off because the thread was asked to stop
    noConnection, // no connection, or it broke before a reply
    timedOut, // connecting, a stall or the overall limit
    refusedAddress, // the address, or a redirect's, is not one that may be fetched
    tooLarge, // the reply passed its cap, or holds more than this version reads
    brokenOff, // the reply ended before the length it announced
    fileError, // a file could not be written or read
    notFound, // answered 404
    sessionExpired, // answered 401: the service no longer knows the session
    serviceError, // answered with a status of 500 or more
    refused, // answered with another status that is no success
    unreadable, // answered with something other than the reply asked for (a page, a text cut off)
    damaged // a file came whole by its length but is not the file asked for
};

/** The outcome of a transfer's failure (succeeded for none). */
inline RequestOutcome outcomeOf (WebTransfer::Failure failure) noexcept
{
    switch (failure)
    {
        case WebTransfer::Failure::none:
            return RequestOutcome::succeeded;
        case WebTransfer::Failure::refusedAddress:
            return RequestOutcome::refusedAddress;
        case WebTransfer::Failure::noConnection:
            return RequestOutcome::noConnection;
        case WebTransfer::Failure::timedOut:
            return RequestOutcome::timedOut;
        case WebTransfer::Failure::tooLarge:
            return RequestOutcome::tooLarge;
        case WebTransfer::Failure::aborted:
            return RequestOutcome::cancelled;
        case WebTransfer::Failure::brokenOff:
            return RequestOutcome::brokenOff;
        case WebTransfer::Failure::fileError:
            return RequestOutcome::fileError;
        case WebTransfer::Failure::unreadable:
            return RequestOutcome::unreadable;
    }

    return RequestOutcome::noConnection;
}

/** The outcome of an answer of a status that is no success (noConnection for none). */
inline RequestOutcome outcomeOfRefusal (int status) noexcept
{
    if (status == 0)
        return RequestOutcome::noConnection;

    if (status == 404)
        return RequestOutcome::notFound;

    if (status == 401)
        return RequestOutcome::sessionExpired;

    return status >= 500 ? RequestOutcome::serviceError : RequestOutcome::refused;
}

/** A web request on a worker thread of its own (a juce::Thread, or a ProgressWindowThread
    that shows it), the base of both programs' requests.

    - The owner, on the message thread, fills the request's input fields and sets onFinished
      before it starts the thread, and never writes them while it runs: a follow-up that
      comes up meanwhile is queued by the owner on the message thread, not written into the
      running request. The worker never reads onFinished.
    - The worker runs performRequest(), which makes its transfers under getTransferControl()
      and returns the HTTP status (0 without a reply); it is kept in statusCode.
    - The run's outcome is then set from what happened, in this order: the thread was asked
      to stop, the transfer failed (failure), performRequest() found the reply unusable
      (setReplyProblem()), the status (isSuccessStatus(), 404, 500 and up, others).
    - Every run then posts its completion, which runs on the message thread and reads the
      results there: every result and the outcome are written before it is posted. A
      completion still queued when the request object is destroyed is dropped, and so is one
      that isCompletionStillWanted() refuses when it comes to run; complete() runs it (a
      program's rule, such as the session expiry, may hand it elsewhere there). onFinished
      decides what of the run its owner takes (nothing of a cancelled run, say). A request
      reports only this way, never by a message of its own posted from performRequest(); one
      whose run goes on after it (a download of its own) calls completesLater() and posts
      with postCompletion() at its end.
    - Asking the thread to stop (stopRequest(), the destructor, or the progress window being
      dismissed) aborts its transfer at once, so the thread ends by itself well within
      stopWaitMs and is never killed (what the worker does after a transfer looks at
      threadShouldExit()). A run broken off so is marked wasCancelled.

    A request's inputs and results are members of its classes, which the worker reads and
    writes: owners make and keep every request as an OwnedRequest, whose destructor stops the
    worker before any of them goes, so no request class writes a destructor for it. */
template <typename ThreadClass>
class RequestThreadBase : public ThreadClass
{
    // The framework's own window kills its worker once its cancelling time-out has passed.
    static_assert (! std::is_base_of_v<juce::ThreadWithProgressWindow,
                                       ThreadClass> || std::is_base_of_v<ProgressWindowThread, ThreadClass>,
                   "A request with a window stands on brvn::ProgressWindowThread");

public:
    template <typename... ThreadArgs>
    explicit RequestThreadBase (int stopWaitMilliseconds, ThreadArgs&&... threadArgs)
        : ThreadClass (std::forward<ThreadArgs> (threadArgs)...), stopWaitMs (stopWaitMilliseconds)
    {
    }

    ~RequestThreadBase() override
    {
        handOff.cutOff();
        stopRequest();
    }

    /** Runs on the message thread after each run; set before start. */
    std::function<void()> onFinished;
    /** The status of the last run; read it in onFinished. */
    int statusCode = 0;
    /** The last run was broken off because the thread was asked to stop. */
    bool wasCancelled = false;
    /** Why the last run's latest transfer gave no usable reply (none when it had one), so
        that a message can say what went wrong; read it in onFinished. */
    WebTransfer::Failure failure = WebTransfer::Failure::none;
    /** What the last run came to; read it in onFinished. */
    RequestOutcome outcome = RequestOutcome::succeeded;
    /** What the service said of a refusal in its reply's "message", as readReply() found it
        ("" when it said nothing, or when no refusal was read); read it in onFinished. */
    juce::String serviceMessage;

    /** Whether the last run was refused by the service itself, in its own answer: a status
        of 400 to 499 whose reply readReply() found to be one JSON object. A page or an empty
        body under such a status is no answer of the service's (a proxy, a portal). */
    bool wasRefusedByService() const noexcept
    {
        return refusalAnswered && (outcome == RequestOutcome::refused || outcome == RequestOutcome::notFound)
               && statusCode >= 400 && statusCode <= 499;
    }

    void run() override
    {
        transfers.allow();
        transfers.clearLastFailure();
        wasCancelled = false;
        failure = WebTransfer::Failure::none;
        replyProblem = RequestOutcome::succeeded;
        completionDeferred = false;
        refusalAnswered = false;
        serviceMessage = {};
        runStarts();

        statusCode = this->threadShouldExit() ? 0 : performRequest();

        // A request that made its transfers without this control set the failure itself.
        if (failure == WebTransfer::Failure::none)
            failure = transfers.getLastFailure();
        wasCancelled = wasCancelled || (statusCode == 0 && (this->threadShouldExit() || transfers.isAborted()));
        outcome = outcomeOfRun();

        if (! completionDeferred)
            postCompletion();
    }

    /** Asks a running request to stop and waits until the worker has ended; its transfer
        breaks off at once. */
    void stopRequest() { stopThreadAndWait (*this, stopWaitMs); }

    /** Stops the request for good, for an owner whose listener goes before this object: every
        completion still queued, and every later one, is dropped. */
    void stopRequestForGood()
    {
        handOff.cutOff();
        stopRequest();
    }

    /** The control of this request's transfers: aborted when the thread is asked to stop. */
    WebTransfer::Control& getTransferControl() noexcept { return transfers; }

protected:
    /** Runs on the worker: performs the request and returns the HTTP status. It may set
        wasCancelled itself when its transfer says it was broken off, and failure when its
        transfers did not run under getTransferControl(). */
    virtual int performRequest() = 0;

    /** Runs on the worker, in performRequest(): the reply came but is of no use (unreadable,
        damaged, tooLarge when it holds more than this version reads). */
    void setReplyProblem (RequestOutcome problem) noexcept { replyProblem = problem; }

    /** What a reply's JSON must be for a request to read it. */
    enum class ReplyShape
    {
        object,
        array,
        /** One JSON object, or an empty body (a request whose success may say nothing). */
        objectOrEmpty
    };

    /** Runs on the worker, in performRequest(): the reply body as JSON, parsed under the
        bounds and stopped with the thread. When the status is a success and the body is not
        one JSON value of the shape the request reads (an empty body, a page, a text cut off,
        a bare value, an array for an object), or holds more than this version reads, the run
        is marked unreadable or too large and the value is void, so that nothing of it is
        taken for the service's answer. The body of another status is read as it comes (a
        refusal's "message"), and void when it is no JSON. */
    juce::var readReply (int status,
                         const juce::String& body,
                         ReplyShape shape = ReplyShape::object,
                         const json::Bounds& bounds = {})
    {
        auto problem = RequestOutcome::succeeded;
        auto value = readValue (status, body, shape, bounds, problem);

        if (! isSuccessStatus (status))
        {
            refusalAnswered = problem == RequestOutcome::succeeded && value.getDynamicObject() != nullptr;
            serviceMessage = json::textOf (value, "message");
            return value;
        }

        if (problem != RequestOutcome::succeeded)
            setReplyProblem (problem);

        return value;
    }

    /** Runs on the worker, in performRequest(): readReply() for the reply of a step the run
        can do without (a number it may send along): read by the same rules, but a reply of
        no use only gives void, and says nothing of the run's outcome or of a refusal. */
    juce::var readOptionalReply (int status, const juce::String& body, ReplyShape shape = ReplyShape::object)
    {
        auto problem = RequestOutcome::succeeded;
        const auto value = readValue (status, body, shape, {}, problem);
        return isSuccessStatus (status) && problem == RequestOutcome::succeeded ? value : juce::var();
    }

    /** Runs on the worker, in performRequest(): readReply() for a reply whose object holds a
        long list under memberName, as {"codes": [...]}: its elements go to takeElement one at a
        time and are dropped afterwards, so that the list never stands in memory as values all
        at once. True when the reply was such an object and takeElement took every element
        (false from it refuses the list); otherwise, for a success status, the run is marked
        unreadable or too large, as readReply() does, and the owner drops what the elements
        already brought. */
    bool readReplyList (int status,
                        const juce::String& body,
                        const juce::String& memberName,
                        const std::function<bool (const juce::var& element)>& takeElement)
    {
        auto found = json::MemberList::absent;
        const auto parsed = json::forEachMemberElement (body, memberName, takeElement, found);

        if (parsed && found == json::MemberList::array)
            return true;

        if (isSuccessStatus (status))
            setReplyProblem (parsed.refusal == json::Refusal::tooLarge ? RequestOutcome::tooLarge
                                                                       : RequestOutcome::unreadable);

        return false;
    }

    /** Whether a reply of this status is the one asked for; any 2xx unless a program says
        otherwise. */
    virtual bool isSuccessStatus (int status) const { return status >= 200 && status <= 299; }

    /** Runs on the worker, in performRequest(), for a run that goes on after it (a download
        on a worker of its own): its completion is not posted when performRequest() returns,
        but by postCompletion() once that part has ended and written its results. */
    void completesLater() noexcept { completionDeferred = true; }

    /** Posts the completion of a run that completesLater() (callable from any thread, once
        every result is written), as the base posts every other one: dropped once this is
        destroyed, and when isCompletionStillWanted() refuses it. */
    void postCompletion()
    {
        handOff.post (
            [this]
            {
                if (isCompletionStillWanted())
                    complete();
            });
    }

    /** Runs on the worker as each run starts, before performRequest(). */
    virtual void runStarts() {}

    /** Runs on the message thread just before a posted completion would: false drops it (what
        the run brought is of no use any more, whoever asks). */
    virtual bool isCompletionStillWanted() { return true; }

    /** Runs on the message thread as the run's completion: onFinished, unless a program's
        rule hands the run to someone else (a refused session to its sign-out). */
    virtual void complete()
    {
        // The owner may let go of the request in its completion.
        if (const auto completion = onFinished)
            completion();
    }

private:
    /** The body as JSON under the bounds, stopped with the thread. For a success status, void
        when it is not one value of the shape (problem says why: unreadable, or too large); for
        another, the value as it comes, void when it is no JSON (problem: unreadable). */
    juce::var readValue (int status,
                         const juce::String& body,
                         ReplyShape shape,
                         const json::Bounds& bounds,
                         RequestOutcome& problem)
    {
        juce::var value;

        if (shape == ReplyShape::objectOrEmpty && body.isEmpty() && isSuccessStatus (status))
            return value;

        const auto parsed = json::parse (body, value, bounds);

        if (! isSuccessStatus (status))
        {
            // A refusal's body is read as it comes; one that is no JSON (or past the bounds) is
            // no answer of the service's.
            if (parsed.refusal != json::Refusal::none)
                problem = RequestOutcome::unreadable;

            return value;
        }

        const auto wanted = shape == ReplyShape::array ? value.isArray() : value.getDynamicObject() != nullptr;

        if (parsed.refusal == json::Refusal::tooLarge)
            problem = RequestOutcome::tooLarge;
        else if (parsed.refusal == json::Refusal::none && wanted)
            return value;
        else if (parsed.refusal != json::Refusal::stopped)
            problem = RequestOutcome::unreadable;

        return {};
    }

    RequestOutcome outcomeOfRun() const
    {
        if (wasCancelled || this->threadShouldExit())
            return RequestOutcome::cancelled;

        if (failure != WebTransfer::Failure::none)
            return outcomeOf (failure);

        if (replyProblem != RequestOutcome::succeeded)
            return replyProblem;

        return isSuccessStatus (statusCode) ? RequestOutcome::succeeded : outcomeOfRefusal (statusCode);
    }

    const int stopWaitMs;
    RequestOutcome replyProblem = RequestOutcome::succeeded;
    bool completionDeferred = false;
    bool refusalAnswered = false;
    WebTransfer::Control transfers;
    AbortTransfersOnExit abortOnExit { *this, transfers };
    MessageThreadHandOff handOff;
};

/** A request as its owner makes and keeps it (a member, or a std::unique_ptr of the request
    class): the request class with the one destructor that stops it, first of all, so that the
    worker has ended, and every completion still queued is dropped, before the inputs and
    results of any class of it go.

        brvn::OwnedRequest<GetEntriesThread> entriesThread { this };
        slot = std::make_unique<brvn::OwnedRequest<ReportGenerationThread>> (this); */
template <typename RequestClass>
class OwnedRequest final : public RequestClass
{
public:
    using RequestClass::RequestClass;

    ~OwnedRequest() override { this->stopRequestForGood(); }
};
} // namespace brvn
