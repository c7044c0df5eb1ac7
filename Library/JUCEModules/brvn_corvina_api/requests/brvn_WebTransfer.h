#pragma once

namespace brvn
{
/** One HTTP exchange of the plug-in with the cloud service, run to its end on the calling
    thread through libcurl.

    - Connecting may take connectMs, and a transfer that moves no byte for stallMs is given
      up, so a silent server ends the request instead of holding the progress window.
    - shouldAbort is asked several times a second; when it answers true the transfer is
      broken off at once (the cancel button of a progress window), so the worker thread
      ends by itself and never has to be killed inside the host.
    - Redirects are not followed: a 3xx reply is returned as it is, so the identification
      headers never travel to a host that a redirect names.
    - Header lines are "Name: value"; one with an empty value is still sent (libcurl would
      leave it out), as "Name:". */
class WebTransfer
{
public:
    struct Request
    {
        juce::String method; // "POST", "PUT", ...
        juce::URL url;
        juce::String headers; // "Name: value" lines, each ended by a line feed
        juce::MemoryBlock body; // sent as it is; empty = no payload (Content-Length: 0)
    };

    struct Reply
    {
        int status = 0; // 0: no connection, or the transfer broke off
        juce::String text; // the reply body as UTF-8 text
        bool aborted = false; // broken off because shouldAbort said so
    };

    struct Limits
    {
        int connectMs = 15000;
        int stallMs = 30000;
    };

    static Reply perform (const Request& request, std::function<bool()> shouldAbort);

    static Limits getLimits();
    /** For every transfer started afterwards, in any thread (tests shorten them). */
    static void setLimits (Limits);

    /** While on, the request head (request line and header lines, exactly as sent) of the
        latest transfer is kept for getLastRequestHead(). Off by default: the head holds the
        session token. */
    static void setRecordingRequestHeads (bool shouldRecord);
    static juce::String getLastRequestHead();

private:
    WebTransfer() = delete;
};
} // namespace brvn
