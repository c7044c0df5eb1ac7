#pragma once

// The stand-in for the maker's cloud service, its file store and the split-sheet function.
// Plain C++ over cpp-httplib, so tests of either deliverable talk to it over real HTTP on
// 127.0.0.1. It records every request it receives and can be told how to answer the next ones.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace brvn::standin
{
/** One multipart part of a request. */
struct RecordedPart
{
    std::string name, filename, contentType, content;
};

/** One request as the stand-in received it. Header names are kept in lower case. */
struct RecordedRequest
{
    std::string method; // "GET", "POST", ...
    std::string path; // without the query
    std::string query; // raw query text, without "?"
    std::map<std::string, std::string> params; // decoded query (and url-encoded form) fields
    std::map<std::string, std::string> headers; // lower-case names
    std::string body; // raw body (empty for multipart)
    std::vector<RecordedPart> parts; // multipart form parts

    std::string header (const std::string& lowerCaseName) const;
    std::string param (const std::string& name) const;
    const RecordedPart* part (const std::string& name) const;
};

/** An answer to give. */
struct Reply
{
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::map<std::string, std::string> headers;
    int delayMs = 0; // wait this long before answering
    bool dropConnection = false; // close the connection without any answer
    size_t announcedLength = 0; // when larger than the body: announce it, send the body, close
    bool closeWithoutLength = false; // send the body with no length at all, then close
    /** When not 0: the body is this many bytes of streamFill, produced as it is sent (a
        reply of any size costs the service no memory), streamChunk bytes at a time with
        streamIntervalMs between them; its length is announced unless streamChunked. The
        stream ends early when the client goes away or the service stops. */
    size_t streamBytes = 0;
    size_t streamChunk = 65536;
    int streamIntervalMs = 0;
    bool streamChunked = false;
    char streamFill = 'x';
    bool byRoute = false; // scripted: the route answers, after delayMs

    static Reply json (int status, const std::string& body);
    static Reply text (int status, const std::string& body, const std::string& contentType = "text/plain");
    /** Closes the connection without sending a byte back. */
    static Reply dropped();
    /** A body of `bytes` bytes sent as it is made: `chunk` bytes every intervalMs. */
    static Reply streamed (int status,
                           size_t bytes,
                           size_t chunk,
                           int intervalMs,
                           bool announceLength,
                           const std::string& contentType = "application/octet-stream");
    /** A redirect (301, 302, 303, 307 or 308) to the address, with an empty body. */
    static Reply redirect (int status, const std::string& location);
    /** The same reply, given after delayMs. */
    static Reply delayed (int delayMs, Reply reply);
    /** Scripted: the request's own route answers it as always, but only after delayMs (a slow
        service, or a reply held until the test has done something else). */
    static Reply routeAfter (int delayMs);
    /** Announces announcedLength bytes (Content-Length), sends only the body and closes the
        connection: a transfer broken off in the middle. */
    static Reply truncated (int status,
                            const std::string& body,
                            size_t announcedLength,
                            const std::string& contentType = "application/octet-stream");
    /** Sends the body with no Content-Length (and not chunked), then closes the connection:
        a reply whose end is only the connection's, so a client cannot tell a body cut off
        there (this one, when it is part of a longer one) from a whole one. */
    static Reply
        closedWithoutLength (int status, const std::string& body, const std::string& contentType = "application/json");
};

class CloudStandIn;

/** A route's handler: sees the request and the service (for its shared state). */
using Handler = std::function<Reply (const RecordedRequest&, CloudStandIn&)>;

class CloudStandIn
{
public:
    CloudStandIn();
    ~CloudStandIn();

    CloudStandIn (const CloudStandIn&) = delete;
    CloudStandIn& operator= (const CloudStandIn&) = delete;

    /** Every endpoint set is registered at construction, so routes a test adds (before or
        after start()) win over theirs. Requests nothing else answers get a JSON 404. */

    /** Starts listening; port 0 picks a free port. Returns the bound port, or -1 on failure
        (e.g. the port is taken). Calling it while running returns the port in use. The
        service can be stopped and started again; the journal, script, routes, state and files
        are kept across restarts. */
    int start (const std::string& host = "127.0.0.1", int port = 0);
    void stop();
    bool isRunning() const;
    int port() const;

    /** "http://127.0.0.1:<port>": the web root, file store and split-sheet function all live
        under it, at webRoot(), fileStoreRoot() and splitSheetRoot(). Give these three to
        brvn::ServiceSettings::ScopedOverride; the program appends its paths to them ("api/..."
        to the web root), so endpoint sets register full paths such as "/api/version/:word". */
    std::string baseUrl() const;
    std::string webRoot() const; // baseUrl(): the web site's root, "api/" follows it
    std::string fileStoreRoot() const; // baseUrl() + "/files"
    std::string splitSheetRoot() const; // baseUrl() + "/splitsheet"

    /** Every request received so far, oldest first. */
    std::vector<RecordedRequest> journal() const;
    void clearJournal();
    /** The newest request, if any. */
    std::optional<RecordedRequest> lastRequest() const;
    /** Waits up to timeoutMs until at least n requests have been received. */
    bool waitForRequests (size_t n, int timeoutMs) const;

    /** Answers the next request whose method and path match (empty = any) with this reply,
        instead of the route. Scripted replies are used once each, in the order given. */
    void scriptNext (Reply reply, const std::string& method = {}, const std::string& path = {});
    void clearScript();

    /** Adds a route. The path may hold ":name" segments (matched as one segment, found in
        request.params) and may end in "*" (any rest, found in request.params["*"]). The method
        is matched without regard to case; "" or "*" matches any. Later routes win over earlier
        ones. A handler runs on one of the server's threads: guard what it shares. */
    void route (const std::string& method, const std::string& pathPattern, Handler handler);

    /** Shared key-value state for endpoint sets (accounts, tokens, stored items...). */
    std::string getState (const std::string& key, const std::string& fallback = {}) const;
    void setState (const std::string& key, const std::string& value);

    /** An object an endpoint set keeps beside the text state (a store too large to be kept
        as one text): made by make on the first call with the key, then the same one; it
        lives as long as the service. The caller guards what it holds. */
    std::shared_ptr<void> attachment (const std::string& key, const std::function<std::shared_ptr<void>()>& make);

    /** Files served under fileStoreRoot(): path relative to it -> bytes. A GET of a path that
        was never put answers 404. */
    void putFile (const std::string& relativePath, const std::string& bytes);
    std::optional<std::string> getFile (const std::string& relativePath) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

/** Each endpoint set registers itself once with this, from its own source file:
        static brvn::standin::EndpointSet accounts ("accounts", &registerAccountEndpoints);   */
struct EndpointSet
{
    using Registrar = void (*) (CloudStandIn&);
    EndpointSet (const char* name, Registrar registrar);
    static void registerAll (CloudStandIn&);
    /** The names of the registered sets, sorted. */
    static std::vector<std::string> names();
};
} // namespace brvn::standin
