#pragma once

#include "HttpRequestThread.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

/** Fetches a file from an address that the service gave into a folder, so that nothing but a
    complete file ever appears there.

    - Only absolute https addresses are fetched (http only on this computer, for tests); a
      file:// or other address is refused before anything is opened.
    - No identification headers go with the request; the web client's limits apply and the
      download can be cancelled.
    - The body goes to "." + name + ".part" beside the target and is moved into place only on
      status 200 with the complete body, under a name nothing uses yet ("name (1).ext"), so
      nothing is overwritten. Otherwise nothing is left behind.
    - The result comes back on the message thread. */
class CheckedDownload
{
public:
    struct Result
    {
        /** What the download came to: succeeded, with the file made; otherwise the transfer's
            failure, the answer's refusal (notFound, serviceError, ...), damaged for a body that
            was not the kind of file asked for, fileError for a file that could not be stored
            or a folder that is not there, cancelled. */
        brvn::RequestOutcome outcome = brvn::RequestOutcome::cancelled;
        juce::File file; // the file made, when succeeded
        juce::String error; // why it failed, for the log

        bool succeeded() const noexcept { return outcome == brvn::RequestOutcome::succeeded; }
    };

    /** Runs on the worker once the whole body is in the partial file; returns the name to
        store it under ("" keeps the name given to start()), or nothing to refuse the body
        (not the kind of file that was asked for): it is then deleted and the download fails. */
    using NameForBody = std::function<std::optional<juce::String> (const juce::File& partialFile)>;

    /** A download that is destroyed stops first, and what it would have reported is dropped. */
    CheckedDownload();

    /** "" when the address may be fetched, otherwise why not. */
    static juce::String checkAddress (const juce::String& address);

    /** Starts the download; onFinished runs on the message thread when it has ended (a
        refused address included). False, and nothing happens, while one is running or its
        result has not been handed over yet. */
    bool start (const juce::String& address,
                const juce::File& folder,
                const juce::String& fileName,
                NameForBody nameForBody,
                std::function<void (const Result&)> onFinished);

    /** Breaks the download off; its result says so. */
    void cancel();

    bool isDownloading() const { return run.isThreadRunning() || handingOver; }

    /** The download on the calling thread, for request threads that fetch as part of a run
        (their ApiWrapper is aborted when they are stopped); the status of its answer goes to
        answeredStatus (0 without one). */
    static Result download (ApiWrapper& api,
                            const juce::String& address,
                            const juce::File& folder,
                            const juce::String& fileName,
                            const NameForBody& nameForBody,
                            int* answeredStatus = nullptr);

private:
    /** One download on a worker of its own: its inputs, and what it came to. */
    class Run : public HttpRequestThread
    {
    public:
        Run();

        juce::String address, fileName;
        juce::File folder;
        NameForBody nameForBody;
        /** What the last run came to, handed to whenDone in the completion. */
        Result result;

    private:
        int perform() override;
        /** Every run begins as a cancelled one: a run stopped before it began reports that. */
        void runStarts() override;
    };

    std::function<void (const Result&)> whenDone;
    /** From a start until its result has been handed over on the message thread. */
    std::atomic<bool> handingOver { false };
    /** Last, so that it stops before anything its completion reads goes. */
    brvn::OwnedRequest<Run> run;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CheckedDownload)
};
