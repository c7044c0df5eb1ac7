#pragma once

namespace brvn
{
/** One HTTP exchange with the cloud service, its file store or an address it gave, run to its
    end on the calling thread through libcurl. Both programs make every request through it.

    What holds for every transfer:
    - Only https addresses are fetched, and plain http only on this computer (for tests): the
      rule of the service settings, checked before anything is opened and again for every
      redirect. Anything else (file:, ftp:, an address with a user name) fails at once.
    - Each transfer runs under the Limits its request gives, or the default ones: connecting
      may take connectMs; a transfer that moves no byte for stallMs, or that has not ended
      within its overall limit (a reply that trickles in), is given up.
    - A reply body read into memory may be at most maxBodyBytes long (maxListBodyBytes for a
      list that grows with the account), a download at most maxDownloadBytes: the transfer stops as soon as either, or the length the reply
      announced, is passed; nothing of such a body is kept.
    - A redirect is followed only to the same scheme, host and port (at most five), unless
      the request allows other hosts, when it goes there without any of the request's
      header lines. Every other redirect fails with the reason.
    - Control::abort() breaks the transfer off from any thread at once (within a few
      milliseconds), so the thread that waits in it ends and is never killed.
    - Header lines are "Name: value"; one with an empty value is still sent (libcurl would
      leave it out), as "Name:". Line breaks inside a value cannot start a line of their own. */
class WebTransfer
{
public:
    /** Why a transfer gave no usable reply. */
    enum class Failure
    {
        none, // a whole reply arrived, whatever its status
        refusedAddress, // the address (or a redirect's) is not one that may be fetched
        noConnection, // no connection, or it broke before a reply
        timedOut, // connecting, a stall or the overall limit
        tooLarge, // the body passed its cap or the announced length
        aborted, // Control::abort() or the abort check
        brokenOff, // the reply ended before the length it announced
        fileError, // the download could not be written, or a file to send could not be read
        unreadable // what came back is no HTTP reply, or its body could not be decoded
    };

    struct Limits
    {
        int connectMs = 15000;
        int stallMs = 30000;
        int totalMs = 120000; // a request with an answer read into memory
        int fileTotalMs = 900000; // one that sends or fetches a file, or reads a growing list
        juce::int64 maxBodyBytes = (juce::int64) 8 * 1024 * 1024;
        /** The cap of a reply that lists what grows with the account (published entries,
            cloud projects, generated codes), sized from a label's account: 10,000 published
            recordings as a real upload stores them (about 14 KB each) are about 140 MB. */
        juce::int64 maxListBodyBytes = (juce::int64) 256 * 1024 * 1024;
        juce::int64 maxDownloadBytes = (juce::int64) 512 * 1024 * 1024;
    };

    struct FormPart
    {
        juce::String name;
        juce::String value; // a text part
        juce::File file; // a file part when not the default file: its content, under its name
    };

    struct Request
    {
        juce::String method = "GET";
        juce::String address; // the full address, query included
        juce::StringArray headers; // "Name: value" lines, in order
        juce::MemoryBlock body; // sent as it is
        /** Sends the body even when it is empty (Content-Length: 0); otherwise an empty body
            is no payload at all. */
        bool alwaysSendBody = false;
        /** Parts of a multipart/form-data body (the body above is then not used). */
        std::vector<FormPart> form;
        /** Sends the form even when it has no part (libcurl then sends only its end). */
        bool multipart = false;
        /** When set, the body is written to this file instead of memory, under the download
            cap; the file is deleted again when the transfer fails. */
        juce::File destination;
        /** Redirects to another host are followed (without any header line) instead of
            refused; only for requests that carry nothing private. */
        bool allowRedirectToOtherHosts = false;
        juce::String userAgent; // sent when not empty
        bool acceptCompressed = false; // offer every encoding libcurl can decode
        /** The limits of this transfer; without them, the default limits at its start. */
        std::optional<Limits> limits;
        /** The overall limit of this transfer instead of its limits' (0: theirs). */
        int totalMs = 0;
        /** The body is a list that grows with the account: capped at maxListBodyBytes, and
            given the overall limit of a file (a label's list runs to a hundred megabytes). */
        bool growingList = false;
    };

    struct Result
    {
        Failure failure = Failure::none;
        int status = 0; // the last reply's HTTP status, 0 when none arrived
        juce::String body; // the body as UTF-8 text (not for downloads)
        juce::int64 bodyBytes = 0; // bytes of the body received
        juce::String rawResponseHeaders; // the last reply's status and header lines as received
        juce::StringPairArray responseHeaders { false }; // the same, by name (case ignored)
        juce::String address; // where the last request went (after redirects)
        juce::String error; // why it failed, a sentence for the log and messages; "" on success

        bool hasReply() const noexcept { return failure == Failure::none; }
        /** A whole reply with a status from lowest to highest. */
        bool succeeded (int lowest = 200, int highest = 299) const noexcept
        {
            return hasReply() && status >= lowest && status <= highest;
        }
    };

    /** Breaks transfers off from another thread. One Control may serve many transfers one
        after the other (a request thread's), never two at once. */
    class Control
    {
    public:
        Control() = default;
        ~Control();

        /** At once: the transfer under way ends with Failure::aborted, and so does every
            later one until allow(). Callable from any thread. */
        void abort();
        void allow();
        bool isAborted() const noexcept { return aborted.load(); }

        /** Why the latest transfer under this control gave no usable reply (none after one
            that did, and before the first). */
        Failure getLastFailure() const noexcept { return lastFailure.load(); }
        void clearLastFailure() noexcept { lastFailure = Failure::none; }

    private:
        friend class WebTransfer;
        void attach (void* multiHandle);
        void detach();

        std::atomic<bool> aborted { false };
        std::atomic<Failure> lastFailure { Failure::none };
        std::mutex lock;
        void* multi = nullptr;

        JUCE_DECLARE_NON_COPYABLE (Control)
    };

    /** Runs the request. The transfer also breaks off when shouldAbort (asked many times a
        second) answers true. */
    static Result perform (const Request& request, Control* control = nullptr, std::function<bool()> shouldAbort = {});

    /** "" when the address may be fetched, otherwise why not: the service settings' rule for
        its addresses, with a query allowed (signed file-store links carry one) and no
        fragment. */
    static juce::String checkAddress (const juce::String& address);

    /** Whether the two addresses have the same scheme, host and port. */
    static bool isSameOrigin (const juce::String& a, const juce::String& b);

    /** The failure of a reply that came whole but whose JSON the parser refused as past its
        bounds (tooLarge: more than this version reads) or stopped (aborted); otherwise, a text
        taken or one that is no JSON, transferFailure. */
    static Failure failureOf (const json::ParseResult& parsed, Failure transferFailure = Failure::none);

    /** "The service did not answer in time." and the like: the reason a failure gives. */
    static juce::String describe (Failure failure);

    /** The limits of a transfer whose request brings none of its own. */
    static Limits getDefaultLimits();

    /** Replaces the default limits while it lives, for every transfer started meanwhile
        without limits of its own, in any thread; the previous ones come back when it goes
        (tests that cannot reach a window's requests shorten them so). */
    class ScopedDefaultLimits
    {
    public:
        explicit ScopedDefaultLimits (Limits);
        ~ScopedDefaultLimits();

    private:
        const Limits previous;
        JUCE_DECLARE_NON_COPYABLE (ScopedDefaultLimits)
    };

    /** While on, the request head (request line and header lines, exactly as sent) of the
        latest transfer is kept for getLastRequestHead(). Off by default: the head holds the
        session token. */
    static void setRecordingRequestHeads (bool shouldRecord);
    static juce::String getLastRequestHead();

private:
    static Result performHops (const Request&, Control*, std::function<bool()> shouldAbort);

    WebTransfer() = delete;
};
} // namespace brvn
