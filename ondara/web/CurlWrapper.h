#pragma once

#include <curl/curl.h>

#include <string>

/** One libcurl easy handle with the multipart form and header list of the request being
    built, and the bytes of the reply received so far. Used by one thread at a time. */
class CurlWrapper
{
public:
    /** Throws std::runtime_error ("Curl initialization failed.") when no handle can be made. */
    CurlWrapper();
    ~CurlWrapper();

    CurlWrapper (const CurlWrapper&) = delete;
    CurlWrapper& operator= (const CurlWrapper&) = delete;

    /** Frees the form and the header list, empties the reply and returns the handle to its
        configured initial state, so that nothing of one request leaks into the next. */
    void reset();

    /** Appends size * count bytes to the std::string at target. */
    static size_t receivedDataCallback (char* data, size_t size, size_t count, void* target);

    CURL* handle = nullptr;
    curl_mime* form = nullptr;
    curl_slist* headerList = nullptr;
    std::string responseBody;
    std::string responseHeaders;

private:
    void configure();
};
