namespace brvn
{
namespace
{
std::atomic<int> connectLimitMs { WebTransfer::Limits {}.connectMs };
std::atomic<int> stallLimitMs { WebTransfer::Limits {}.stallMs };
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

struct Exchange
{
    std::function<bool()> shouldAbort;
    std::string received;
    std::string head;
    bool aborted = false;

    // A stall is measured here rather than by libcurl's low-speed check, whose speed is an
    // average over several seconds: the bytes of the request itself would keep a silent
    // server's exchange "moving" for a while.
    juce::uint32 stallLimitMs = 0;
    juce::uint32 lastMovementMs = juce::Time::getMillisecondCounter();
    curl_off_t lastDownloaded = 0, lastUploaded = 0;
};

/** More than any reply of the service holds; a longer body breaks the transfer off. */
constexpr size_t maxReplyBytes = (size_t) 8 * 1024 * 1024;

size_t receive (char* data, size_t size, size_t count, void* target)
{
    auto& received = static_cast<Exchange*> (target)->received;

    if (received.size() + size * count > maxReplyBytes)
        return 0; // a short count breaks the transfer off with CURLE_WRITE_ERROR

    received.append (data, size * count);
    return size * count;
}

int progress (void* target, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded)
{
    auto* exchange = static_cast<Exchange*> (target);
    const auto now = juce::Time::getMillisecondCounter();

    if (exchange->shouldAbort != nullptr && exchange->shouldAbort())
    {
        exchange->aborted = true;
        return 1; // non-zero breaks the transfer off with CURLE_ABORTED_BY_CALLBACK
    }

    if (downloaded != exchange->lastDownloaded || uploaded != exchange->lastUploaded)
    {
        exchange->lastDownloaded = downloaded;
        exchange->lastUploaded = uploaded;
        exchange->lastMovementMs = now;
    }

    return now - exchange->lastMovementMs > exchange->stallLimitMs ? 1 : 0;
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
    const auto name = line.upToFirstOccurrenceOf (":", false, false).trim();
    const auto value = line.fromFirstOccurrenceOf (":", false, false).trim();
    return value.isEmpty() ? name + ";" : name + ": " + value;
}
} // namespace

WebTransfer::Limits WebTransfer::getLimits() { return { connectLimitMs.load(), stallLimitMs.load() }; }

void WebTransfer::setLimits (Limits limits)
{
    connectLimitMs = limits.connectMs;
    stallLimitMs = limits.stallMs;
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

WebTransfer::Reply WebTransfer::perform (const Request& request, std::function<bool()> shouldAbort)
{
    initialiseCurlOnce();
    Reply reply;
    auto* curl = curl_easy_init();

    if (curl == nullptr)
        return reply;

    const auto limits = getLimits();
    Exchange exchange;
    exchange.shouldAbort = std::move (shouldAbort);
    exchange.stallLimitMs = (juce::uint32) juce::jmax (1, limits.stallMs);

    const auto address = request.url.toString (false);
    curl_slist* headerList = nullptr;

    for (const auto& line : juce::StringArray::fromLines (request.headers))
        if (line.containsChar (':'))
            headerList = curl_slist_append (headerList, curlHeaderLine (line).toRawUTF8());

    // Leave out what libcurl would add on its own: its form content type (a request that
    // names none sends none) and the 100-continue handshake of large bodies.
    if (! request.headers.containsIgnoreCase ("Content-Type:"))
        headerList = curl_slist_append (headerList, "Content-Type:");

    headerList = curl_slist_append (headerList, "Expect:");

    curl_easy_setopt (curl, CURLOPT_URL, address.toRawUTF8());
    curl_easy_setopt (curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt (curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt (curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt (curl, CURLOPT_CUSTOMREQUEST, request.method.toRawUTF8());
    // Every request carries a payload, an empty one included, so the length is always sent.
    curl_easy_setopt (curl, CURLOPT_POSTFIELDSIZE_LARGE, (curl_off_t) request.body.getSize());
    curl_easy_setopt (curl, CURLOPT_POSTFIELDS, request.body.getSize() > 0 ? (const char*) request.body.getData() : "");
    curl_easy_setopt (curl, CURLOPT_HTTPHEADER, headerList);
    curl_easy_setopt (curl, CURLOPT_WRITEFUNCTION, &receive);
    curl_easy_setopt (curl, CURLOPT_WRITEDATA, &exchange);
    curl_easy_setopt (curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt (curl, CURLOPT_XFERINFOFUNCTION, &progress);
    curl_easy_setopt (curl, CURLOPT_XFERINFODATA, &exchange);
    curl_easy_setopt (curl, CURLOPT_CONNECTTIMEOUT_MS, (long) limits.connectMs);

    const bool record = recordingHeads.load();

    if (record)
    {
        curl_easy_setopt (curl, CURLOPT_DEBUGFUNCTION, &debug);
        curl_easy_setopt (curl, CURLOPT_DEBUGDATA, &exchange);
        curl_easy_setopt (curl, CURLOPT_VERBOSE, 1L);
    }

    const auto result = curl_easy_perform (curl);

    if (result == CURLE_OK)
    {
        long status = 0;
        curl_easy_getinfo (curl, CURLINFO_RESPONSE_CODE, &status);
        reply.status = (int) status;
        reply.text = juce::String::fromUTF8 (exchange.received.data(), (int) exchange.received.size());
    }

    reply.aborted = exchange.aborted;

    if (record)
    {
        const juce::ScopedLock sl (lastHeadLock());
        lastHead() = juce::String::fromUTF8 (exchange.head.data(), (int) exchange.head.size());
    }

    curl_slist_free_all (headerList);
    curl_easy_cleanup (curl);
    return reply;
}
} // namespace brvn
