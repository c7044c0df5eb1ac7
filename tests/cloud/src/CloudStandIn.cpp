/*
 * Runs an httplib server on a background thread and sends each request through Impl::handle(),
 * which journals it, gets a Reply and turns that into an httplib response. The Reply comes from
 * the first matching scripted reply, else from the newest matching route, else it is a 404. Two
 * mutexes divide the state: lifecycle serialises start() and stop(), while lock guards the
 * journal, script, routes, state, files and attachments. Handlers run with neither held, so they
 * can call back into the service. The condition variable announces both new requests and a stop,
 * which is how stop() cuts short delayed and streamed replies before it joins the thread.
 */
#include "CloudStandIn.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <dirent.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <thread>

namespace brvn::standin
{
//==============================================================================
std::string RecordedRequest::header (const std::string& lowerCaseName) const
{
    const auto found = headers.find (lowerCaseName);
    return found != headers.end() ? found->second : std::string();
}

std::string RecordedRequest::param (const std::string& name) const
{
    const auto found = params.find (name);
    return found != params.end() ? found->second : std::string();
}

const RecordedPart* RecordedRequest::part (const std::string& name) const
{
    // Returns the first part with the name when it occurs more than once. The pointer aims into
    // this request's own vector, so it is valid only while the request exists and its parts are
    // unchanged.
    for (auto& p : parts)
        if (p.name == name)
            return &p;
    return nullptr;
}

Reply Reply::json (int status, const std::string& body)
{
    Reply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

Reply Reply::text (int status, const std::string& body, const std::string& contentType)
{
    Reply reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = contentType;
    return reply;
}

Reply Reply::dropped()
{
    Reply reply;
    reply.dropConnection = true;
    return reply;
}

Reply Reply::closedWithoutLength (int status, const std::string& body, const std::string& contentType)
{
    auto reply = text (status, body, contentType);
    reply.closeWithoutLength = true;
    return reply;
}

Reply Reply::truncated (int status, const std::string& body, size_t announcedLength, const std::string& contentType)
{
    auto reply = text (status, body, contentType);
    // Takes effect only when larger than the body; with an equal or smaller value handle() sends
    // an ordinary, complete reply.
    reply.announcedLength = announcedLength;
    return reply;
}

Reply Reply::streamed (int status,
                       size_t bytes,
                       size_t chunk,
                       int intervalMs,
                       bool announceLength,
                       const std::string& contentType)
{
    auto reply = text (status, {}, contentType);
    reply.streamBytes = bytes;
    // A chunk of 0 would make sendPiece() write nothing and the offset would never advance, so it
    // is raised to 1.
    reply.streamChunk = chunk > 0 ? chunk : 1;
    reply.streamIntervalMs = intervalMs;
    reply.streamChunked = ! announceLength;
    return reply;
}

Reply Reply::redirect (int status, const std::string& location)
{
    auto reply = text (status, {}, "text/html");
    reply.headers["Location"] = location;
    return reply;
}

Reply Reply::delayed (int delayMs, Reply reply)
{
    reply.delayMs = delayMs;
    return reply;
}

Reply Reply::routeAfter (int delayMs)
{
    Reply reply;
    // Looked at only by answer() on a scripted reply: it takes delayMs from it and lets the
    // matching route make the rest.
    reply.byRoute = true;
    reply.delayMs = delayMs;
    return reply;
}

//==============================================================================
namespace
{
std::string toLower (std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 give where char is signed.
    std::transform (text.begin(), text.end(), text.begin(), [] (unsigned char c) { return (char) std::tolower (c); });
    return text;
}

std::string toUpper (std::string text)
{
    std::transform (text.begin(), text.end(), text.begin(), [] (unsigned char c) { return (char) std::toupper (c); });
    return text;
}

std::vector<std::string> splitPath (const std::string& path)
{
    // Empty segments are dropped, so "/a//b/" and "a/b" both give {a, b}, and "/" gives none.
    // Patterns and request paths are both split here, so a leading, trailing or doubled slash
    // makes no difference to matching.
    std::vector<std::string> segments;
    size_t start = 0;
    while (start <= path.size())
    {
        const auto slash = path.find ('/', start);
        const auto end = slash == std::string::npos ? path.size() : slash;
        if (end > start)
            segments.push_back (path.substr (start, end - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return segments;
}

/** httplib adds the peer's and its own address as pseudo headers; they were never sent. */
bool isPseudoHeader (const std::string& lowerCaseName)
{
    return lowerCaseName == "remote_addr" || lowerCaseName == "remote_port" || lowerCaseName == "local_addr"
           || lowerCaseName == "local_port";
}

int portOf (const sockaddr_storage& address)
{
    // Ports are stored in network byte order and need ntohs before they compare with httplib's
    // numbers. Families without a port, such as Unix sockets, give -1, which equals no real port.
    if (address.ss_family == AF_INET)
        return ntohs (reinterpret_cast<const sockaddr_in&> (address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs (reinterpret_cast<const sockaddr_in6&> (address).sin6_port);
    return -1;
}

/** httplib hands a handler no socket, so to drop a connection we find the accepted socket by
    its two ports among the process's descriptors and shut it down: the client then sees the
    connection end without a single byte of answer. */
bool shutDownConnection (int localPort, int remotePort)
{
    // Linux lists the process's open descriptors here, one entry per number. Without /proc nothing
    // is found and the caller gets false.
    auto* dir = opendir ("/proc/self/fd");
    if (dir == nullptr)
        return false;

    bool found = false;
    while (auto* entry = readdir (dir))
    {
        if (! std::isdigit ((unsigned char) entry->d_name[0]))
            continue;

        const int fd = std::atoi (entry->d_name);
        sockaddr_storage local {}, peer {};
        socklen_t localLength = sizeof (local), peerLength = sizeof (peer);

        // Skips whatever is no connected socket: getsockname fails on plain files and on the
        // directory being read, getpeername on the listening socket.
        if (getsockname (fd, reinterpret_cast<sockaddr*> (&local), &localLength) != 0
            || getpeername (fd, reinterpret_cast<sockaddr*> (&peer), &peerLength) != 0)
            continue;

        // Both ports must match in this direction. A client in the same process holds the other
        // end with the two ports swapped, so its socket is passed over. The descriptor is shut
        // down but not closed, because httplib still owns it and closes it itself.
        if (portOf (local) == localPort && portOf (peer) == remotePort)
        {
            ::shutdown (fd, SHUT_RDWR);
            found = true;
        }
    }
    closedir (dir);
    return found;
}

// One registered pattern, split once by route() so that matching compares segment by segment.
struct Route
{
    std::string method; // upper case; empty = any
    std::vector<std::string> segments;
    bool anyRest = false;
    Handler handler;

    // Expects the request method in upper case and the path split by splitPath(). The captured map
    // is written only on success, so a failed attempt leaves nothing of it behind.
    bool matches (const std::string& requestMethod,
                  const std::vector<std::string>& path,
                  std::map<std::string, std::string>& captured) const
    {
        if (! method.empty() && method != requestMethod)
            return false;

        if (anyRest ? path.size() < segments.size() : path.size() != segments.size())
            return false;

        std::map<std::string, std::string> found;
        for (size_t i = 0; i < segments.size(); ++i)
        {
            // A lone ":" has no name to capture under and is compared as literal text.
            if (segments[i].size() > 1 && segments[i][0] == ':')
                found[segments[i].substr (1)] = path[i];
            else if (segments[i] != path[i])
                return false;
        }

        if (anyRest)
        {
            std::string rest;
            for (size_t i = segments.size(); i < path.size(); ++i)
                rest += (rest.empty() ? "" : "/") + path[i];
            found["*"] = rest;
        }

        captured = std::move (found);
        return true;
    }
};

// Empty method or path means any. Entries wait in a queue, and takeScriptedReply() removes each as
// it is used.
struct ScriptedReply
{
    Reply reply;
    std::string method, path;
};

std::string contentTypeForFile (const std::string& path)
{
    // Only the end of the path is put in lower case for the comparison, so "COVER.PNG" counts as
    // ".png". A path shorter than the suffix is ruled out first, which keeps the substr position
    // from wrapping below zero.
    auto endsWith = [&] (const char* suffix)
    {
        const std::string s (suffix);
        return path.size() >= s.size() && toLower (path.substr (path.size() - s.size())) == s;
    };

    if (endsWith (".json"))
        return "application/json";
    if (endsWith (".png"))
        return "image/png";
    if (endsWith (".jpg") || endsWith (".jpeg"))
        return "image/jpeg";
    if (endsWith (".pdf"))
        return "application/pdf";
    if (endsWith (".zip"))
        return "application/zip";
    if (endsWith (".txt"))
        return "text/plain";
    if (endsWith (".rin") || endsWith (".xml"))
        return "application/xml";
    return "application/octet-stream";
}

std::vector<std::pair<std::string, EndpointSet::Registrar>>& endpointSets()
{
    // A function-local static is built on first use, so an EndpointSet constructed during another
    // source file's static initialisation finds the list ready.
    static std::vector<std::pair<std::string, EndpointSet::Registrar>> sets;
    return sets;
}
} // namespace

//==============================================================================
struct CloudStandIn::Impl
{
    explicit Impl (CloudStandIn& ownerToUse) : owner (ownerToUse) {}

    // Passed to every handler, which knows only the public class and not this struct.
    CloudStandIn& owner;

    // Guards everything below except the server objects, which only start() and stop() touch.
    mutable std::mutex lock;
    // Shared by waiters with different conditions: waitForRequests() watches the journal, delays
    // and stream pauses watch stopping. It therefore needs notify_all, since notify_one could wake
    // a waiter whose condition has not changed.
    mutable std::condition_variable changed;
    std::vector<RecordedRequest> journal;
    std::deque<ScriptedReply> script;
    std::vector<Route> routes;
    std::map<std::string, std::string> state;
    std::map<std::string, std::string> files;
    std::map<std::string, std::shared_ptr<void>> attachments;
    bool stopping = false;

    // Held for the whole of start() and stop(), so they cannot overlap. A handler must not call
    // stop(): it would wait for the server to finish while the server waits for that handler.
    std::mutex lifecycle;
    std::unique_ptr<httplib::Server> server;
    std::thread listener;
    // True while no listener thread runs. The thread sets it as its last act, and stop() polls it.
    std::atomic<bool> listenerDone { true };
    // Atomic because port(), isRunning() and baseUrl() read it without taking lifecycle. -1 means
    // not running.
    std::atomic<int> boundPort { -1 };
    std::string boundHost;

    RecordedRequest record (const httplib::Request& request) const
    {
        RecordedRequest r;
        r.method = request.method;
        r.path = request.path;
        const auto question = request.target.find ('?');
        if (question != std::string::npos)
            r.query = request.target.substr (question + 1);

        // httplib has already decoded these. emplace does not overwrite, so of a repeated name one
        // value is kept, while the raw query still shows them all.
        for (auto& [name, value] : request.params)
            r.params.emplace (name, value);

        for (auto& [name, value] : request.headers)
        {
            const auto lowerName = toLower (name);
            if (isPseudoHeader (lowerName))
                continue;
            // A header sent more than once is folded into one value: two "Accept" lines with "a"
            // and "b" become one "accept" entry with both, separated by a comma.
            auto [existing, inserted] = r.headers.emplace (lowerName, value);
            if (! inserted)
                existing->second += ", " + value;
        }

        if (request.is_multipart_form_data())
        {
            // The parts come in the order of httplib's map, which need not be the order in which
            // the client sent them.
            for (auto& [name, file] : request.files)
                r.parts.push_back ({ file.name, file.filename, file.content_type, file.content });
        }
        else
        {
            r.body = request.body;
        }
        return r;
    }

    // The caller must hold lock. The oldest entry that fits is taken, not simply the oldest: with
    // one reply scripted for "/x" and then one for any path, a request for "/y" takes the second
    // and leaves the first waiting.
    std::optional<Reply> takeScriptedReply (const RecordedRequest& request)
    {
        for (auto it = script.begin(); it != script.end(); ++it)
        {
            if ((it->method.empty() || toUpper (it->method) == request.method)
                && (it->path.empty() || it->path == request.path))
            {
                // Moved out before erase, which destroys the entry and invalidates the iterator;
                // the function returns at once and does not use it again.
                auto reply = std::move (it->reply);
                script.erase (it);
                return reply;
            }
        }
        return std::nullopt;
    }

    // Takes the request by value because path captures are added to its params. The journal's copy
    // was made earlier and stays as received.
    Reply answer (RecordedRequest request)
    {
        const auto segments = splitPath (request.path);
        Handler handler;
        int routeDelayMs = 0;
        {
            std::lock_guard<std::mutex> sl (lock);
            if (auto scripted = takeScriptedReply (request))
            {
                if (! scripted->byRoute)
                    return std::move (*scripted);

                routeDelayMs = scripted->delayMs;
            }

            // Searched from the back, so the route added last wins over an earlier one for the
            // same path.
            for (auto it = routes.rbegin(); it != routes.rend(); ++it)
            {
                std::map<std::string, std::string> captured;
                if (it->matches (request.method, segments, captured))
                {
                    // Captures overwrite query fields of the same name: for "/version/:word", a
                    // request "/version/a?word=b" gives the handler "a".
                    for (auto& [name, value] : captured)
                        request.params[name] = value;
                    // Copied so that it can be called after lock is released. Handlers use
                    // getState(), putFile() and the like, which take the same non-recursive mutex
                    // and would deadlock if it were still held.
                    handler = it->handler;
                    break;
                }
            }
        }

        if (! handler)
            return Reply::json (404,
                                "{\"message\":\"No such endpoint on the stand-in service: " + request.method + " "
                                    + request.path + "\"}");

        try
        {
            auto reply = handler (request, owner);
            // The longer delay counts, not the sum: a handler's 300 ms and a scripted 200 ms give
            // 300 ms.
            reply.delayMs = std::max (reply.delayMs, routeDelayMs);
            return reply;
        }
        catch (const std::exception& e)
        {
            // A std::exception from a handler becomes a 500 that carries its text, so the test
            // sees the cause in the reply.
            return Reply::json (500, std::string ("{\"message\":\"The stand-in's handler failed: ") + e.what() + "\"}");
        }
    }

    /** Sends the next piece of a streamed body; false ends the stream (the service stops). */
    bool sendPiece (const Reply& reply, size_t offset, httplib::DataSink& sink)
    {
        // The pause comes before every piece but the first, so the body starts at once. A stop()
        // ends the pause early.
        if (reply.streamIntervalMs > 0 && offset > 0)
        {
            std::unique_lock<std::mutex> sl (lock);
            changed.wait_for (sl, std::chrono::milliseconds (reply.streamIntervalMs), [this] { return stopping; });
        }

        {
            std::lock_guard<std::mutex> sl (lock);
            // Checked before each piece, also when there is no interval, so a stop() ends even a
            // stream sent at full speed. The lock is released before the write, which may block on
            // a slow client.
            if (stopping)
                return false;
        }

        // Needs offset below streamBytes, or the unsigned subtraction would wrap. The last piece
        // is what remains: 100000 bytes in chunks of 65536 go out as 65536 and 34464. A failed
        // write returns false and so ends the stream.
        const std::string piece (std::min (reply.streamChunk, reply.streamBytes - offset), reply.streamFill);
        return sink.write (piece.data(), piece.size());
    }

    void stream (const Reply& reply, httplib::Response& response)
    {
        if (reply.streamChunked)
        {
            // The reply is captured by value because httplib calls the provider after handle() has
            // returned and its local reply is gone.
            response.set_chunked_content_provider (reply.contentType,
                                                   [this, reply] (size_t offset, httplib::DataSink& sink)
                                                   {
                                                       if (offset >= reply.streamBytes)
                                                       {
                                                           // Sends the closing chunk that tells the client the
                                                           // body is complete.
                                                           sink.done();
                                                           return true;
                                                       }
                                                       return sendPiece (reply, offset, sink);
                                                   });
            return;
        }

        // With a known length httplib itself stops asking once streamBytes have been sent, so no
        // end check is needed here.
        response.set_content_provider (reply.streamBytes,
                                       reply.contentType,
                                       [this, reply] (size_t offset, size_t, httplib::DataSink& sink)
                                       { return sendPiece (reply, offset, sink); });
    }

    void handle (const httplib::Request& request, httplib::Response& response)
    {
        // Journalled before anything is answered, so waitForRequests() can see a request whose
        // reply is still being held back, and a test can act in between.
        auto recorded = record (request);
        {
            std::lock_guard<std::mutex> sl (lock);
            journal.push_back (recorded);
        }
        changed.notify_all();

        // Runs before the delay: a scripted reply is used up and a handler's changes are made when
        // the request arrives; only the sending waits.
        auto reply = answer (std::move (recorded));

        if (reply.delayMs > 0)
        {
            // A stop() ends the wait, so a test never hangs on a long scripted delay.
            std::unique_lock<std::mutex> sl (lock);
            changed.wait_for (sl, std::chrono::milliseconds (reply.delayMs), [this] { return stopping; });
        }

        if (reply.dropConnection)
        {
            // Shut down before httplib writes anything, so the status and header set next do not
            // reach the client. "Connection: close" makes httplib give up the connection instead
            // of waiting for another request. If the socket is not found, the client gets the 500.
            shutDownConnection (request.local_port, request.remote_port);
            response.status = 500;
            response.set_header ("Connection", "close");
            return;
        }

        response.status = reply.status;
        for (auto& [name, value] : reply.headers)
            response.set_header (name, value);

        // The forms of body are tried in a fixed order and the first that applies wins: streamed,
        // without length, truncated, large, plain. A reply with streamBytes set ignores its body
        // text.
        if (reply.streamBytes > 0)
        {
            stream (reply, response);
            return;
        }

        if (reply.closeWithoutLength)
        {
            // A provider without a length makes httplib send no Content-Length. httplib would
            // keep the connection for the next request, so it is shut once the body is out,
            // which is the body's only end.
            response.set_header ("Connection", "close");
            response.set_content_provider (reply.contentType,
                                           [body = reply.body,
                                            localPort = request.local_port,
                                            remotePort = request.remote_port] (size_t offset, httplib::DataSink& sink)
                                           {
                                               // offset counts the bytes already sent. A body of 5
                                               // bytes is written on the call with offset 0; the
                                               // next call, with offset 5, shuts the connection. An
                                               // empty body goes straight to the shutdown.
                                               if (offset < body.size())
                                                   return sink.write (body.data() + offset, body.size() - offset);

                                               shutDownConnection (localPort, remotePort);
                                               return false;
                                           });
            return;
        }

        if (reply.announcedLength > reply.body.size())
        {
            // A provider that stops before the announced length makes httplib close the
            // connection there, as a server that dies in the middle of a reply would.
            response.set_content_provider (reply.announcedLength,
                                           reply.contentType,
                                           [body = reply.body] (size_t offset, size_t, httplib::DataSink& sink)
                                           {
                                               // With a body of 3 bytes announced as 10, the first
                                               // call writes 3 and returns true; the second comes
                                               // with offset 3, writes nothing and returns false,
                                               // which breaks the transfer off.
                                               if (offset < body.size())
                                                   sink.write (body.data() + offset, body.size() - offset);
                                               return offset < body.size();
                                           });
            return;
        }

        if (reply.body.size() > largeBody)
        {
            // A long list is sent from the reply itself rather than from a copy of it.
            auto body = std::make_shared<const std::string> (std::move (reply.body));
            // The provider is kept in a std::function, which must be copyable; the shared pointer
            // lets copies share one text and keeps it alive until the last is gone.
            response.set_content_provider (body->size(),
                                           reply.contentType,
                                           [body] (size_t offset, size_t length, httplib::DataSink& sink)
                                           {
                                               // length is all that is still to be sent, so it is
                                               // capped at 1 MiB per call: a body of 2.5 MiB goes
                                               // out in pieces of 1, 1 and 0.5 MiB.
                                               sink.write (body->data() + offset, std::min (length, largeBody));
                                               return true;
                                           });
            return;
        }

        response.set_content (reply.body, reply.contentType);
    }

    // Both the size above which a body is sent through a provider and the size of each piece. A
    // body of exactly this size still takes the plain way.
    static constexpr size_t largeBody = 1024 * 1024;
};

//==============================================================================
CloudStandIn::CloudStandIn() : impl (std::make_unique<Impl> (*this))
{
    // The file store: a GET of fileStoreRoot() + "/" + path answers what putFile() stored.
    route ("GET",
           "/files/*",
           [] (const RecordedRequest& request, CloudStandIn& service)
           {
               // The capture is the path below "/files/", which is the key putFile() stored. The
               // content type is chosen from the path's suffix alone, not from the bytes.
               if (auto bytes = service.getFile (request.param ("*")))
                   return Reply::text (200, *bytes, contentTypeForFile (request.path));
               return Reply::text (404, "<Error><Code>NoSuchKey</Code></Error>", "application/xml");
           });

    // Registered here rather than in start(), so routes a test adds win over the sets' ones
    // whether they are added before or after start().
    EndpointSet::registerAll (*this);
}

// The listener thread and the dispatcher refer to this object and its Impl, so the thread has to
// be joined before the members are destroyed.
CloudStandIn::~CloudStandIn() { stop(); }

int CloudStandIn::start (const std::string& host, int port)
{
    std::lock_guard<std::mutex> life (impl->lifecycle);
    // While running, the host and port arguments are ignored and the port in use is returned.
    if (impl->server != nullptr)
        return impl->boundPort;

    // A client that closes early must not kill the test process with SIGPIPE.
    std::signal (SIGPIPE, SIG_IGN);

    {
        std::lock_guard<std::mutex> sl (impl->lock);
        // Left over as true from an earlier stop(). If it stayed so, delays would end at once and
        // streamed bodies would stop before their first piece.
        impl->stopping = false;
    }

    auto server = std::make_unique<httplib::Server>();
    // Enough workers for tests that hold several delayed requests open at once.
    server->new_task_queue = [] { return new httplib::ThreadPool (32); };
    // httplib's default also sets SO_REUSEPORT, which lets a second service bind a port that
    // is in use and silently take half its connections. Only the quick rebinding is wanted.
    server->set_socket_options (
        [] (socket_t sock)
        {
            int yes = 1;
            setsockopt (sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof (yes));
        });
    // A connection kept open between requests occupies one of the 32 workers, so an idle one is
    // given up after 2 seconds.
    server->set_keep_alive_timeout (2);
    server->set_read_timeout (10);
    server->set_write_timeout (10);

    auto dispatch = [this] (const httplib::Request& request, httplib::Response& response)
    { impl->handle (request, response); };
    // Every request goes through one dispatcher, after httplib has read its body and parts.
    const std::string any = ".*";
    // httplib gives HEAD requests to the Get handlers too. They keep their own method, so a route
    // for "GET" does not match them.
    server->Get (any, dispatch);
    server->Post (any, dispatch);
    server->Put (any, dispatch);
    server->Patch (any, dispatch);
    server->Delete (any, dispatch);
    server->Options (any, dispatch);

    // Binding is done here and not on the listener thread, so the port is known and a failure can
    // be reported to the caller.
    int bound = -1;
    if (port == 0)
        bound = server->bind_to_any_port (host);
    else if (server->bind_to_port (host, port))
        bound = port;

    // impl->server has not been set yet, so after a failure the service still counts as stopped
    // and start() can be called again.
    if (bound <= 0)
        return -1;

    auto* raw = server.get();
    // Must come before the thread starts. Set afterwards, it could overwrite the true of a
    // listener that ended at once, and stop() would then wait for ever.
    impl->listenerDone = false;
    impl->listener = std::thread (
        [raw, &done = impl->listenerDone]
        {
            // Blocks until the server is stopped or fails to listen; either way the flag is set
            // next and stop() can go on.
            raw->listen_after_bind();
            done = true;
        });

    // stop() only reaches a server whose accept loop has begun.
    for (int i = 0; i < 500 && ! raw->is_running(); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (2));

    // The wait above lasts at most 500 times 2 ms, about a second. Moving the pointer leaves the
    // server at the same address, so the thread's raw pointer still holds.
    impl->server = std::move (server);
    impl->boundHost = host;
    // Written last: whoever sees a port through isRunning() also finds boundHost set.
    impl->boundPort = bound;
    return bound;
}

void CloudStandIn::stop()
{
    std::lock_guard<std::mutex> life (impl->lifecycle);
    if (impl->server == nullptr)
        return;

    {
        // Set under lock so that a handler between checking stopping and going to sleep cannot
        // miss the notification and sit out its full delay.
        std::lock_guard<std::mutex> sl (impl->lock);
        impl->stopping = true;
    }
    impl->changed.notify_all();

    // httplib's stop() does nothing before the accept loop has begun, and must be called
    // only once: wait for the loop, stop it, wait for it to end.
    bool stopRequested = false;
    while (! impl->listenerDone)
    {
        if (! stopRequested && impl->server->is_running())
        {
            impl->server->stop();
            stopRequested = true;
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    impl->listener.join();

    // Only after the join, because the listener thread uses the server through a raw pointer.
    // Leaving the pointer null is what lets start() run again.
    impl->server.reset();
    impl->boundPort = -1;
}

bool CloudStandIn::isRunning() const { return impl->boundPort > 0; }

int CloudStandIn::port() const { return impl->boundPort; }

std::string CloudStandIn::baseUrl() const
{
    // The default host serves calls before the first start(). The port is then -1, as it is after
    // stop(), so the address is usable only while the service runs.
    const auto host = impl->boundHost.empty() ? std::string ("127.0.0.1") : impl->boundHost;
    const auto hostPart = host.find (':') != std::string::npos ? "[" + host + "]" : host;
    return "http://" + hostPart + ":" + std::to_string (impl->boundPort.load());
}

std::string CloudStandIn::webRoot() const { return baseUrl(); }
std::string CloudStandIn::fileStoreRoot() const { return baseUrl() + "/files"; }
std::string CloudStandIn::splitSheetRoot() const { return baseUrl() + "/splitsheet"; }

std::vector<RecordedRequest> CloudStandIn::journal() const
{
    std::lock_guard<std::mutex> sl (impl->lock);
    // A copy, so the caller can read it while further requests arrive.
    return impl->journal;
}

void CloudStandIn::clearJournal()
{
    std::lock_guard<std::mutex> sl (impl->lock);
    impl->journal.clear();
}

bool CloudStandIn::waitForRequests (size_t n, int timeoutMs) const
{
    std::unique_lock<std::mutex> sl (impl->lock);
    // Counts requests since the last clearJournal(), and returns at once when there are already
    // enough. At the timeout the result is the condition's value at that moment. A counted request
    // has been received but perhaps not yet answered.
    return impl->changed.wait_for (
        sl, std::chrono::milliseconds (timeoutMs), [&] { return impl->journal.size() >= n; });
}

std::optional<RecordedRequest> CloudStandIn::lastRequest() const
{
    std::lock_guard<std::mutex> sl (impl->lock);
    if (impl->journal.empty())
        return std::nullopt;
    return impl->journal.back();
}

void CloudStandIn::scriptNext (Reply reply, const std::string& method, const std::string& path)
{
    std::lock_guard<std::mutex> sl (impl->lock);
    impl->script.push_back ({ std::move (reply), method, path });
}

void CloudStandIn::clearScript()
{
    std::lock_guard<std::mutex> sl (impl->lock);
    impl->script.clear();
}

void CloudStandIn::route (const std::string& method, const std::string& pathPattern, Handler handler)
{
    Route r;
    // Stored in upper case, with "*" turned into the empty text that Route::matches() takes as any
    // method.
    r.method = method == "*" ? std::string() : toUpper (method);
    r.segments = splitPath (pathPattern);
    // Only a final "*" means any rest; elsewhere in the pattern it is compared as literal text.
    if (! r.segments.empty() && r.segments.back() == "*")
    {
        r.segments.pop_back();
        r.anyRest = true;
    }
    r.handler = std::move (handler);

    std::lock_guard<std::mutex> sl (impl->lock);
    impl->routes.push_back (std::move (r));
}

std::string CloudStandIn::getState (const std::string& key, const std::string& fallback) const
{
    std::lock_guard<std::mutex> sl (impl->lock);
    const auto found = impl->state.find (key);
    // The fallback is for a missing key only; a stored empty text is returned as it is. Each call
    // locks for itself, so handlers that read, change and write back a value need a guard of their
    // own around the whole sequence.
    return found != impl->state.end() ? found->second : fallback;
}

void CloudStandIn::setState (const std::string& key, const std::string& value)
{
    std::lock_guard<std::mutex> sl (impl->lock);
    impl->state[key] = value;
}

std::shared_ptr<void> CloudStandIn::attachment (const std::string& key,
                                                const std::function<std::shared_ptr<void>()>& make)
{
    std::lock_guard<std::mutex> sl (impl->lock);
    auto& attached = impl->attachments[key];

    // make runs with lock held, which keeps two callers from making the object twice, but it must
    // not call this service's own methods, since they would wait for the same lock. If it returns
    // null, the next call with the key tries again.
    if (attached == nullptr)
        attached = make();

    return attached;
}

void CloudStandIn::putFile (const std::string& relativePath, const std::string& bytes)
{
    // One leading slash is dropped, so "/a.zip" and "a.zip" name the same file. getFile() has to
    // do the same, or files stored under one form would not be found under the other.
    const auto key = relativePath.size() > 0 && relativePath[0] == '/' ? relativePath.substr (1) : relativePath;
    std::lock_guard<std::mutex> sl (impl->lock);
    impl->files[key] = bytes;
}

std::optional<std::string> CloudStandIn::getFile (const std::string& relativePath) const
{
    const auto key = relativePath.size() > 0 && relativePath[0] == '/' ? relativePath.substr (1) : relativePath;
    std::lock_guard<std::mutex> sl (impl->lock);
    const auto found = impl->files.find (key);
    if (found == impl->files.end())
        return std::nullopt;
    return found->second;
}

//==============================================================================
EndpointSet::EndpointSet (const char* name, Registrar registrar) { endpointSets().emplace_back (name, registrar); }

void EndpointSet::registerAll (CloudStandIn& service)
{
    // A copy is sorted, so the shared list keeps its order however many services are constructed.
    // As later routes win, a set whose name sorts later overrides an earlier set's route for the
    // same path.
    auto sets = endpointSets();
    // The order of static initialisation between files is unspecified; sort so every run
    // registers the sets in the same order.
    std::sort (sets.begin(), sets.end(), [] (auto& a, auto& b) { return a.first < b.first; });
    for (auto& [name, registrar] : sets)
        registrar (service);
}

std::vector<std::string> EndpointSet::names()
{
    std::vector<std::string> result;
    for (auto& [name, registrar] : endpointSets())
        result.push_back (name);
    std::sort (result.begin(), result.end());
    return result;
}
} // namespace brvn::standin
