namespace brvn
{
namespace
{
std::mutex& limitsLock()
{
    static std::mutex lock;
    return lock;
}

WebTransfer::Limits& defaultLimits()
{
    static WebTransfer::Limits limits;
    return limits;
}

std::atomic<bool> recordingHeads { false };

juce::CriticalSection& lastHeadLock()
{
    static juce::CriticalSection lock;
    return lock;
}

juce::String& lastHead()
{
    static juce::String head;
    return head;
}

void initialiseCurlOnce()
{
    // libcurl's global set-up must run before handles are made on several threads.
    static const auto result = curl_global_init (CURL_GLOBAL_DEFAULT);
    juce::ignoreUnused (result);
}

juce::String megabytes (juce::int64 bytes)
{
    return juce::String ((double) bytes / (1024.0 * 1024.0), bytes % (1024 * 1024) == 0 ? 0 : 1) + " MiB";
}

/** The address as it may appear in a message: without its query, which may hold a signature. */
juce::String shownAddress (const juce::String& address)
{
    return address.upToFirstOccurrenceOf ("?", false, false).substring (0, 200);
}

/** A body received into memory, so that a reply of a hundred megabytes costs its size once and
    not twice: one of an announced length is written straight into the result's text; another
    is kept in blocks (it never grows by copying itself) that become the text block by block,
    each freed once copied, the last first, so that the memory they leave can go back. */
class ReceivedBody
{
public:
    /** Before the first byte: the body will be exactly this long. */
    void expectLength (size_t length)
    {
        if (total > 0 || length == 0)
            return;

        // The text's own block is filled in place: appending would look for its end each time.
        direct = juce::String();
        direct.preallocateBytes (length);
        directCapacity = length;
    }

    void append (const char* data, size_t bytes)
    {
        if (directCapacity > 0 && total + bytes <= directCapacity && blocks.empty())
        {
            std::memcpy (const_cast<char*> (direct.toRawUTF8()) + total, data, bytes);
            total += bytes;
            return;
        }

        if (directCapacity > 0 && blocks.empty())
        {
            // More than announced after all: what came so far becomes the first block.
            blocks.emplace_back (direct.toRawUTF8(), total);
            direct = juce::String();
            directCapacity = 0;
        }

        while (bytes > 0)
        {
            if (blocks.empty() || blocks.back().size() == blockBytes)
            {
                blocks.emplace_back();
                blocks.back().reserve (blockBytes);
            }

            auto& block = blocks.back();
            const auto taken = std::min (bytes, blockBytes - block.size());
            block.append (data, taken);
            data += taken;
            bytes -= taken;
            total += taken;
        }
    }

    /** The body as UTF-8 text, as juce::String::fromUTF8 makes it (up to a NUL byte); empties
        this. */
    juce::String takeText()
    {
        juce::String text;

        if (directCapacity > 0)
        {
            const_cast<char*> (direct.toRawUTF8())[total] = 0;
            std::swap (text, direct);
        }
        else if (total > 0)
        {
            // The text's own block is filled in place: appending would look for its end each time.
            text.preallocateBytes (total);
            auto* start = const_cast<char*> (text.toRawUTF8());
            start[total] = 0;
            auto end = total;

            for (auto block = blocks.rbegin(); block != blocks.rend(); ++block)
            {
                end -= block->size();
                std::memcpy (start + end, block->data(), block->size());
                std::string().swap (*block);
            }
        }

        blocks.clear();
        direct = juce::String();
        directCapacity = 0;
        total = 0;
        return text;
    }

private:
    static constexpr size_t blockBytes = 1024 * 1024;
    std::vector<std::string> blocks;
    juce::String direct;
    size_t directCapacity = 0;
    size_t total = 0;
};

/** What one exchange (one hop of a redirect chain) received. */
struct Exchange
{
    juce::int64 cap = 0;
    juce::FileOutputStream* file = nullptr;
    ReceivedBody received;
    juce::int64 bodyBytes = 0;
    juce::int64 announced = -1; // the reply's Content-Length, -1 without one
    bool encoded = false; // a Content-Encoding: the announced length is not the body's
    std::string rawHeaders;
    std::string head;
    WebTransfer::Failure writeFailure = WebTransfer::Failure::none;
};

juce::int64 headerNumber (const std::string& line, const char* lowerCaseName)
{
    const auto text = juce::String::fromUTF8 (line.data(), (int) line.size());

    if (! text.startsWithIgnoreCase (lowerCaseName))
        return -2;

    const auto value = text.fromFirstOccurrenceOf (":", false, false).trim();
    return value.containsOnly ("0123456789") && value.isNotEmpty() ? value.getLargeIntValue() : -1;
}

size_t receiveHeader (char* data, size_t size, size_t count, void* target)
{
    auto& exchange = *static_cast<Exchange*> (target);
    const auto bytes = size * count;
    const std::string line (data, bytes);

    // Every reply (an interim 100 Continue included) starts with its status line.
    if (line.rfind ("HTTP/", 0) == 0)
    {
        exchange.rawHeaders.clear();
        exchange.announced = -1;
        exchange.encoded = false;
    }

    exchange.rawHeaders += line;

    if (const auto length = headerNumber (line, "content-length:"); length >= 0)
    {
        exchange.announced = length;

        if (length > exchange.cap)
        {
            exchange.writeFailure = WebTransfer::Failure::tooLarge;
            return 0; // a short count breaks the transfer off before any byte of the body
        }
    }
    else if (juce::String (line).startsWithIgnoreCase ("content-encoding:"))
    {
        exchange.encoded = true;
    }

    return bytes;
}

size_t receiveBody (char* data, size_t size, size_t count, void* target)
{
    auto& exchange = *static_cast<Exchange*> (target);
    const auto bytes = (juce::int64) (size * count);

    if (exchange.bodyBytes + bytes > exchange.cap
        || (! exchange.encoded && exchange.announced >= 0 && exchange.bodyBytes + bytes > exchange.announced))
    {
        exchange.writeFailure = WebTransfer::Failure::tooLarge;
        return 0;
    }

    if (exchange.file != nullptr)
    {
        if (! exchange.file->write (data, (size_t) bytes))
        {
            exchange.writeFailure = WebTransfer::Failure::fileError;
            return 0;
        }
    }
    else
    {
        // A body of the length announced (not one decoded from another) goes straight to its text.
        if (exchange.bodyBytes == 0 && ! exchange.encoded && exchange.announced > 0)
            exchange.received.expectLength ((size_t) exchange.announced);

        exchange.received.append (data, (size_t) bytes);
    }

    exchange.bodyBytes += bytes;
    return (size_t) bytes;
}

int debug (CURL*, curl_infotype type, char* data, size_t size, void* target)
{
    if (type == CURLINFO_HEADER_OUT)
        static_cast<Exchange*> (target)->head.append (data, size);

    return 0;
}

/** "Name: value" as libcurl must be given it: an empty value as "Name;", which it sends as
        "Name:". Line breaks inside a value cannot start a header of their own. */
juce::String curlHeaderLine (const juce::String& line)
{
    const auto name = line.upToFirstOccurrenceOf (":", false, false).trim().removeCharacters ("\r\n");
    const auto value = line.fromFirstOccurrenceOf (":", false, false).trim().removeCharacters ("\r\n");
    return value.isEmpty() ? name + ";" : name + ": " + value;
}

/** The distinct names a Result keeps by name; its raw lines keep all. */
constexpr size_t maxResponseHeaderNames = 64;

juce::StringPairArray parseHeaders (const std::string& raw)
{
    // Each name is looked up once in a table, so that thousands of distinct names (a server
    // may send some hundred kilobytes of them) cost what reading them costs; a repeated name's
    // values are joined with ",". Only the first names are kept.
    std::unordered_map<std::string, size_t> positions; // lower-case name: its place in kept
    std::vector<std::pair<std::string, std::string>> kept;

    auto trimmed = [] (std::string_view text)
    {
        while (! text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix (1);

        while (! text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
            text.remove_suffix (1);

        return text;
    };

    for (size_t begin = 0; begin < raw.size();)
    {
        auto end = raw.find_first_of ("\r\n", begin);

        if (end == std::string::npos)
            end = raw.size();

        const std::string_view line (raw.data() + begin, end - begin);
        begin = end + 1;
        const auto colon = line.find (':');

        if (line.rfind ("HTTP/", 0) == 0 || colon == std::string_view::npos)
            continue;

        const auto name = trimmed (line.substr (0, colon));
        const auto value = trimmed (line.substr (colon + 1));
        std::string lower (name);

        for (auto& c : lower)
            c = (char) std::tolower ((unsigned char) c);

        if (const auto found = positions.find (lower); found != positions.end())
        {
            auto& joined = kept[found->second].second;

            if (joined.empty())
                joined = value;
            else
                joined.append (",").append (value);
        }
        else if (kept.size() < maxResponseHeaderNames)
        {
            positions.emplace (std::move (lower), kept.size());
            kept.emplace_back (name, value);
        }
    }

    juce::StringPairArray pairs (false);

    for (const auto& [name, value] : kept)
        pairs.set (juce::String::fromUTF8 (name.data(), (int) name.size()),
                   juce::String::fromUTF8 (value.data(), (int) value.size()));

    return pairs;
}

struct Hop
{
    CURLcode code = CURLE_OK;
    WebTransfer::Failure failure = WebTransfer::Failure::none;
    juce::String error;
    int status = 0;
    juce::String redirect;
};

struct Curl
{
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    curl_slist* headers = nullptr;
    curl_mime* form = nullptr;

    ~Curl()
    {
        if (multi != nullptr && easy != nullptr)
            curl_multi_remove_handle (multi, easy);

        curl_mime_free (form);
        curl_slist_free_all (headers);

        if (easy != nullptr)
            curl_easy_cleanup (easy);

        if (multi != nullptr)
            curl_multi_cleanup (multi);
    }
};
/** What the next hop of a redirect chain sends, and where. */
struct HopRequest
{
    juce::String method;
    juce::String address;
    bool sendForm = false;
    bool sendBody = false;
    bool sendHeaders = true;
};

/** Sets the easy handle up for one hop: address, header lines, body or form, and the
    callbacks that receive into the exchange. Returns "" or the path of a file part that
    cannot be read. */
juce::String prepareHop (Curl& curl,
                         Exchange& exchange,
                         const WebTransfer::Request& request,
                         const HopRequest& hop,
                         const WebTransfer::Limits& limits,
                         bool record)
{
    auto* easy = curl.easy;

    if (hop.sendHeaders)
        for (const auto& line : request.headers)
            if (line.containsChar (':'))
                curl.headers = curl_slist_append (curl.headers, curlHeaderLine (line).toRawUTF8());

    // Leave out what libcurl would add on its own: its form content type for a plain body
    // (a request that names none sends none) and the 100-continue handshake of large bodies.
    const auto namesContentType =
        hop.sendHeaders && request.headers.joinIntoString ("\n").containsIgnoreCase ("Content-Type:");

    if (! namesContentType && ! hop.sendForm)
        curl.headers = curl_slist_append (curl.headers, "Content-Type:");

    curl.headers = curl_slist_append (curl.headers, "Expect:");

    curl_easy_setopt (easy, CURLOPT_URL, hop.address.toRawUTF8());
    curl_easy_setopt (easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt (easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt (easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt (easy, CURLOPT_CONNECTTIMEOUT_MS, (long) juce::jmax (1, limits.connectMs));
    curl_easy_setopt (easy, CURLOPT_HTTPHEADER, curl.headers);
    curl_easy_setopt (easy, CURLOPT_WRITEFUNCTION, &receiveBody);
    curl_easy_setopt (easy, CURLOPT_WRITEDATA, &exchange);
    curl_easy_setopt (easy, CURLOPT_HEADERFUNCTION, &receiveHeader);
    curl_easy_setopt (easy, CURLOPT_HEADERDATA, &exchange);

    if (request.userAgent.isNotEmpty())
        curl_easy_setopt (easy, CURLOPT_USERAGENT, request.userAgent.toRawUTF8());

    if (request.acceptCompressed)
        curl_easy_setopt (easy, CURLOPT_ACCEPT_ENCODING, "");

    if (hop.sendForm)
    {
        curl.form = curl_mime_init (easy);

        for (const auto& part : request.form)
        {
            auto* mimePart = curl_mime_addpart (curl.form);
            curl_mime_name (mimePart, part.name.toRawUTF8());

            if (part.file != juce::File())
            {
                if (! part.file.existsAsFile())
                    return part.file.getFullPathName();

                curl_mime_filedata (mimePart, part.file.getFullPathName().toRawUTF8());
            }
            else
            {
                const auto value = part.value.toStdString();
                curl_mime_data (mimePart, value.data(), value.size());
            }
        }

        curl_easy_setopt (easy, CURLOPT_MIMEPOST, curl.form);
    }
    else if (hop.sendBody)
    {
        curl_easy_setopt (easy, CURLOPT_POSTFIELDSIZE_LARGE, (curl_off_t) request.body.getSize());
        curl_easy_setopt (
            easy, CURLOPT_POSTFIELDS, request.body.getSize() > 0 ? (const char*) request.body.getData() : "");
    }

    if (hop.method != "GET" || hop.sendBody || hop.sendForm)
        curl_easy_setopt (easy, CURLOPT_CUSTOMREQUEST, hop.method.toRawUTF8());

    if (record)
    {
        curl_easy_setopt (easy, CURLOPT_DEBUGFUNCTION, &debug);
        curl_easy_setopt (easy, CURLOPT_DEBUGDATA, &exchange);
        curl_easy_setopt (easy, CURLOPT_VERBOSE, 1L);
    }

    return {};
}

/** Runs one hop's exchange until it ends, is aborted, stalls for stallMs or passes the
    overall limit (counted from started). The status is the reply's, 0 without one.

    The exchange runs in this loop rather than curl_easy_perform, so that an abort, a stall
    and the overall limit are noticed within a few milliseconds: libcurl's own progress
    callback comes only about once a second while nothing moves, and its low-speed check
    averages over several seconds. */
Hop runHop (Curl& curl, const std::function<bool()>& isAborted, juce::uint32 started, int totalMs, int stallMs)
{
    using Failure = WebTransfer::Failure;
    auto* easy = curl.easy;
    Hop outcome;
    auto lastMovement = juce::Time::getMillisecondCounter();
    curl_off_t lastDown = 0, lastUp = 0;

    for (;;)
    {
        if (isAborted())
        {
            outcome.failure = Failure::aborted;
            break;
        }

        int running = 0;
        curl_multi_perform (curl.multi, &running);

        if (running == 0)
        {
            int queued = 0;

            while (auto* message = curl_multi_info_read (curl.multi, &queued))
                if (message->msg == CURLMSG_DONE)
                    outcome.code = message->data.result;

            break;
        }

        const auto now = juce::Time::getMillisecondCounter();
        curl_off_t down = 0, up = 0;
        curl_easy_getinfo (easy, CURLINFO_SIZE_DOWNLOAD_T, &down);
        curl_easy_getinfo (easy, CURLINFO_SIZE_UPLOAD_T, &up);

        if (down != lastDown || up != lastUp)
        {
            lastDown = down;
            lastUp = up;
            lastMovement = now;
        }

        if (now - started > (juce::uint32) totalMs)
        {
            outcome.failure = Failure::timedOut;
            outcome.error =
                "The transfer did not end within " + juce::String (totalMs / 1000.0, 1) + " s and was given up.";
            break;
        }

        if (now - lastMovement > (juce::uint32) juce::jmax (1, stallMs))
        {
            outcome.failure = Failure::timedOut;
            outcome.error = "The server sent nothing for " + juce::String (stallMs / 1000.0, 1)
                            + " s and the transfer was given up.";
            break;
        }

        curl_multi_poll (curl.multi, nullptr, 0, 50, nullptr);
    }

    long status = 0;
    curl_easy_getinfo (easy, CURLINFO_RESPONSE_CODE, &status);
    outcome.status = (int) status;
    return outcome;
}

/** Turns libcurl's ending of a hop and what was received into the hop's failure: a body past
    its cap (or the length it announced), one shorter than announced, a file not written. */
void judgeHop (Hop& outcome, const Exchange& exchange, juce::FileOutputStream* file, juce::int64 cap)
{
    using Failure = WebTransfer::Failure;

    if (outcome.failure == Failure::none && outcome.code != CURLE_OK)
    {
        // Over the codes this version of libcurl names, the few with a failure of their own.
        switch (static_cast<int> (outcome.code))
        {
            case CURLE_WRITE_ERROR:
                // Without a failure of its own making, libcurl could not decode the body (a
                // compressed reply of several members, or a damaged one).
                outcome.failure = exchange.writeFailure != Failure::none ? exchange.writeFailure : Failure::unreadable;
                break;
            case CURLE_BAD_CONTENT_ENCODING:
                outcome.failure = Failure::unreadable;
                break;
            case CURLE_OPERATION_TIMEDOUT:
                outcome.failure = Failure::timedOut;
                break;
            case CURLE_PARTIAL_FILE:
                outcome.failure = Failure::brokenOff;
                break;
            case CURLE_READ_ERROR:
                outcome.failure = Failure::fileError;
                break;
            case CURLE_UNSUPPORTED_PROTOCOL:
                // Every address and redirect is checked before it is fetched, so this is an
                // answer without a status line (HTTP/0.9, another protocol).
                outcome.failure = Failure::unreadable;
                break;
            case CURLE_URL_MALFORMAT:
                outcome.failure = Failure::refusedAddress;
                break;
            default:
                outcome.failure = Failure::noConnection;
                outcome.error = WebTransfer::describe (Failure::noConnection).dropLastCharacters (1) + " ("
                                + curl_easy_strerror (outcome.code) + ").";
                break;
        }

        if (outcome.failure == Failure::tooLarge)
            outcome.error =
                "The reply was larger than " + megabytes (cap) + " (or than it announced) and was not kept.";
    }

    if (outcome.failure == Failure::none && ! exchange.encoded && exchange.announced >= 0
        && exchange.bodyBytes != exchange.announced)
        outcome.failure = Failure::brokenOff;

    if (outcome.failure == Failure::none && file != nullptr)
    {
        file->flush();

        if (! file->getStatus().wasOk())
            outcome.failure = Failure::fileError;
    }
}

/** Takes the hop to the redirect's target, as the request allows: "" when it is to be
    followed, otherwise why not. */
juce::String followRedirect (HopRequest& hop,
                             const juce::String& target,
                             int status,
                             int hopsSoFar,
                             const WebTransfer::Request& request)
{
    const auto host = target.fromFirstOccurrenceOf ("://", false, false).upToFirstOccurrenceOf ("/", false, false);

    if (const auto why = WebTransfer::checkAddress (target); why.isNotEmpty())
        return "The reply pointed to " + shownAddress (target) + ", which was not followed: " + why + ".";

    if (! WebTransfer::isSameOrigin (hop.address, target))
    {
        if (! request.allowRedirectToOtherHosts)
            return "The reply pointed to another host (" + host.substring (0, 100)
                   + "), which was not followed: the request's identification goes to its own host only.";

        hop.sendHeaders = false;
    }

    if (hopsSoFar >= 5)
        return "The reply was redirected more than five times.";

    // As browsers do: a 303, and a 301 or 302 after a POST, continue as a GET.
    if (status == 303 || ((status == 301 || status == 302) && hop.method == "POST"))
    {
        hop.method = "GET";
        hop.sendBody = false;
        hop.sendForm = false;
    }

    hop.address = target;
    return {};
}
} // namespace

//==============================================================================
WebTransfer::Control::~Control() { jassert (multi == nullptr); }

void WebTransfer::Control::abort()
{
    aborted = true;
    const std::lock_guard<std::mutex> guard (lock);

    // The transfer's loop waits in curl_multi_poll, which this wakes at once.
    if (multi != nullptr)
        curl_multi_wakeup (static_cast<CURLM*> (multi));
}

void WebTransfer::Control::allow() { aborted = false; }

void WebTransfer::Control::attach (void* multiHandle)
{
    const std::lock_guard<std::mutex> guard (lock);
    multi = multiHandle;
}

void WebTransfer::Control::detach()
{
    const std::lock_guard<std::mutex> guard (lock);
    multi = nullptr;
}

//==============================================================================
WebTransfer::Limits WebTransfer::getDefaultLimits()
{
    const std::lock_guard<std::mutex> guard (limitsLock());
    return defaultLimits();
}

WebTransfer::ScopedDefaultLimits::ScopedDefaultLimits (Limits limits) : previous (getDefaultLimits())
{
    const std::lock_guard<std::mutex> guard (limitsLock());
    defaultLimits() = limits;
}

WebTransfer::ScopedDefaultLimits::~ScopedDefaultLimits()
{
    const std::lock_guard<std::mutex> guard (limitsLock());
    defaultLimits() = previous;
}

void WebTransfer::setRecordingRequestHeads (bool shouldRecord)
{
    recordingHeads = shouldRecord;

    if (! shouldRecord)
    {
        const juce::ScopedLock sl (lastHeadLock());
        lastHead() = {};
    }
}

juce::String WebTransfer::getLastRequestHead()
{
    const juce::ScopedLock sl (lastHeadLock());
    return lastHead();
}

juce::String WebTransfer::checkAddress (const juce::String& address)
{
    // The settings' rule for service addresses: https, or http on this computer; no user name,
    // nothing but a host. A query is allowed here.
    const auto base = address.upToFirstOccurrenceOf ("?", false, false);

    if (base.containsChar ('#') || address.containsChar ('#'))
        return "the address carries a fragment";

    return ServiceSettings::checkAddress (base);
}

bool WebTransfer::isSameOrigin (const juce::String& a, const juce::String& b)
{
    auto origin = [] (const juce::String& address)
    {
        const auto scheme = address.upToFirstOccurrenceOf ("://", false, false).toLowerCase();
        auto authority = address.fromFirstOccurrenceOf ("://", false, false)
                             .upToFirstOccurrenceOf ("/", false, false)
                             .upToFirstOccurrenceOf ("?", false, false)
                             .toLowerCase();

        // The default port written out or left away names the same place.
        const auto defaultPort = scheme == "https" ? ":443" : ":80";

        if (authority.endsWith (defaultPort))
            authority = authority.dropLastCharacters ((int) strlen (defaultPort));

        return scheme + "://" + authority;
    };

    return origin (a) == origin (b);
}

WebTransfer::Failure WebTransfer::failureOf (const json::ParseResult& parsed, Failure transferFailure)
{
    switch (parsed.refusal)
    {
        case json::Refusal::tooLarge:
            return Failure::tooLarge;
        case json::Refusal::stopped:
            return Failure::aborted;
        case json::Refusal::none:
        case json::Refusal::notJson:
            break;
    }

    return transferFailure;
}

juce::String WebTransfer::describe (Failure failure)
{
    switch (failure)
    {
        case Failure::none:
            return {};
        case Failure::refusedAddress:
            return "The address is not one that may be fetched.";
        case Failure::noConnection:
            return "No connection to the server could be made.";
        case Failure::timedOut:
            return "The server did not answer in time.";
        case Failure::tooLarge:
            return "The reply was larger than allowed.";
        case Failure::aborted:
            return "The transfer was cancelled.";
        case Failure::brokenOff:
            return "The reply broke off before it was complete.";
        case Failure::fileError:
            return "A file could not be read or written.";
        case Failure::unreadable:
            return "The reply could not be read.";
    }

    return {};
}

WebTransfer::Result WebTransfer::perform (const Request& request, Control* control, std::function<bool()> shouldAbort)
{
    auto result = performHops (request, control, std::move (shouldAbort));

    if (control != nullptr)
        control->lastFailure = result.failure;

    return result;
}

WebTransfer::Result
    WebTransfer::performHops (const Request& request, Control* control, std::function<bool()> shouldAbort)
{
    initialiseCurlOnce();

    const auto limits = request.limits.has_value() ? *request.limits : getDefaultLimits();
    const auto download = request.destination != juce::File();
    const auto sendsFile = std::any_of (
        request.form.begin(), request.form.end(), [] (const auto& part) { return part.file != juce::File(); });
    const auto totalMs = request.totalMs > 0
                             ? request.totalMs
                             : (download || sendsFile || request.growingList ? limits.fileTotalMs : limits.totalMs);
    const auto cap =
        download ? limits.maxDownloadBytes : (request.growingList ? limits.maxListBodyBytes : limits.maxBodyBytes);
    const auto started = juce::Time::getMillisecondCounter();

    auto isAborted = [&] { return (control != nullptr && control->isAborted()) || (shouldAbort && shouldAbort()); };

    Result result;
    HopRequest hop;
    hop.method = request.method.toUpperCase();
    hop.sendForm = request.multipart || ! request.form.empty();
    hop.sendBody = ! hop.sendForm && (request.body.getSize() > 0 || request.alwaysSendBody);
    hop.address = request.address;

    auto fail = [&] (Failure failure, const juce::String& why)
    {
        result.failure = failure;
        result.error = why.isNotEmpty() ? why : describe (failure);
        result.body = {};

        if (download)
            request.destination.deleteFile();

        return result;
    };

    for (int hops = 0;; ++hops)
    {
        result = {};
        result.address = hop.address;

        if (const auto why = checkAddress (hop.address); why.isNotEmpty())
            return fail (Failure::refusedAddress,
                         "The address " + shownAddress (hop.address) + " was not fetched: " + why + ".");

        if (isAborted())
            return fail (Failure::aborted, {});

        Curl curl;

        if (curl.easy == nullptr || curl.multi == nullptr)
            return fail (Failure::noConnection, "The web client could not be set up.");

        Exchange exchange;
        exchange.cap = cap;
        std::unique_ptr<juce::FileOutputStream> file;

        if (download)
        {
            request.destination.deleteFile();
            file = std::make_unique<juce::FileOutputStream> (request.destination);

            if (! file->openedOk())
                return fail (Failure::fileError,
                             "The file " + request.destination.getFullPathName() + " could not be written.");

            exchange.file = file.get();
        }

        const bool record = recordingHeads.load();

        if (const auto unreadable = prepareHop (curl, exchange, request, hop, limits, record); unreadable.isNotEmpty())
            return fail (Failure::fileError, "The file " + unreadable + " could not be read.");

        curl_multi_add_handle (curl.multi, curl.easy);

        if (control != nullptr)
            control->attach (curl.multi);

        auto outcome = runHop (curl, isAborted, started, totalMs, limits.stallMs);

        if (control != nullptr)
            control->detach();

        judgeHop (outcome, exchange, file.get(), cap);
        file.reset();

        if (record)
        {
            const juce::ScopedLock sl (lastHeadLock());
            lastHead() = juce::String::fromUTF8 (exchange.head.data(), (int) exchange.head.size());
        }

        result.status = outcome.status;
        result.bodyBytes = exchange.bodyBytes;
        result.rawResponseHeaders =
            juce::String::fromUTF8 (exchange.rawHeaders.data(), (int) exchange.rawHeaders.size());
        result.responseHeaders = parseHeaders (exchange.rawHeaders);

        if (outcome.failure != Failure::none)
            return fail (outcome.failure, outcome.error);

        char* redirect = nullptr;

        if (outcome.status >= 300 && outcome.status < 400
            && curl_easy_getinfo (curl.easy, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK && redirect != nullptr)
        {
            if (const auto refusal =
                    followRedirect (hop, juce::String::fromUTF8 (redirect), outcome.status, hops, request);
                refusal.isNotEmpty())
                return fail (Failure::refusedAddress, refusal);

            continue;
        }

        if (! download)
            result.body = exchange.received.takeText();

        return result;
    }
}
} // namespace brvn
