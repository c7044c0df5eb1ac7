#include "CurlWrapper.h"
#include "ApiWrapper.h"

#include <stdexcept>

namespace
{
void initialiseCurlOnce()
{
    // libcurl's global set-up must run before handles are made on several threads.
    static const auto result = curl_global_init (CURL_GLOBAL_DEFAULT);
    juce::ignoreUnused (result);
}
} // namespace

CurlWrapper::CurlWrapper()
{
    initialiseCurlOnce();
    handle = curl_easy_init();

    if (handle == nullptr)
        throw std::runtime_error ("Curl initialization failed.");

    configure();
}

CurlWrapper::~CurlWrapper()
{
    curl_mime_free (form);
    curl_slist_free_all (headerList);
    curl_easy_cleanup (handle);
}

void CurlWrapper::configure()
{
    const auto timeouts = ApiWrapper::getTimeouts();

    curl_easy_setopt (handle, CURLOPT_WRITEFUNCTION, &CurlWrapper::receivedDataCallback);
    curl_easy_setopt (handle, CURLOPT_WRITEDATA, &responseBody);
    curl_easy_setopt (handle, CURLOPT_HEADERFUNCTION, &CurlWrapper::receivedDataCallback);
    curl_easy_setopt (handle, CURLOPT_HEADERDATA, &responseHeaders);
    curl_easy_setopt (handle, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt (handle, CURLOPT_NOSIGNAL, 1L);

    // A server that accepts the connection and then stays silent must not hold the program
    // behind its progress window for ever: give up when connecting takes too long, or when
    // no byte moves for the stall limit (a large upload that keeps moving is not cut off).
    curl_easy_setopt (handle, CURLOPT_CONNECTTIMEOUT_MS, (long) timeouts.connectMs);
    curl_easy_setopt (handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt (handle, CURLOPT_LOW_SPEED_TIME, (long) juce::jmax (1, (timeouts.stallMs + 999) / 1000));
}

void CurlWrapper::reset()
{
    curl_mime_free (form);
    form = nullptr;
    curl_slist_free_all (headerList);
    headerList = nullptr;
    responseBody.clear();
    responseHeaders.clear();

    curl_easy_reset (handle);
    configure();
}

size_t CurlWrapper::receivedDataCallback (char* data, size_t size, size_t count, void* target)
{
    const auto bytes = size * count;
    static_cast<std::string*> (target)->append (data, bytes);
    return bytes;
}
