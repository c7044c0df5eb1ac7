#include "ApiWrapper.h"
#include "ApiLogger.h"
#include "CurlWrapper.h"
#include "UserSession.h"
#include "constants/OndaraConstants.h"

#include <brvn_data_structures/brvn_data_structures.h>
#include <brvn_mirola_core/brvn_mirola_core.h>
#include <brvn_mirola_gui/brvn_mirola_gui.h>

#include <atomic>
#include <mutex>
#include <stdexcept>

/** The abort switch of one wrapper, shared by its worker and the thread that stops it. */
struct ApiWrapper::TransferControl
{
    std::atomic<bool> aborted { false };
    std::mutex lock;
    juce::WebInputStream* activeStream = nullptr;

    /** Registers the stream unless transfers are refused; the order of the flag and the
        registration makes sure that an abort either finds the stream or is seen here. */
    bool begin (juce::WebInputStream& stream)
    {
        const std::lock_guard<std::mutex> guard (lock);

        if (aborted)
            return false;

        activeStream = &stream;
        return true;
    }

    void end()
    {
        const std::lock_guard<std::mutex> guard (lock);
        activeStream = nullptr;
    }

    void abort()
    {
        aborted = true;
        const std::lock_guard<std::mutex> guard (lock);

        // The framework's stream can be cancelled from another thread: its transfer loop
        // looks at the handle under its own lock at least once a second.
        if (activeStream != nullptr)
            activeStream->cancel();
    }
};

namespace
{
const juce::String jsonContentType ("Content-Type: application/json");
const juce::String multipartContentType ("Content-Type: multipart/form-data");

std::atomic<int> connectTimeoutMs { ApiWrapper::Timeouts {}.connectMs };
std::atomic<int> stallTimeoutMs { ApiWrapper::Timeouts {}.stallMs };

/** A header value may not start a header of its own. */
juce::String headerValue (const juce::String& value) { return value.removeCharacters ("\r\n"); }

juce::String identificationLines (const juce::String& userId, const juce::String& token)
{
    return "Quillon-User-Id: " + headerValue (userId) + "\n" + "Quillon-User-Token: " + headerValue (token);
}

juce::String jsonHeaders (int batchId = 0)
{
    auto headers = jsonContentType + "\n" + getAuthHeaderString();

    if (batchId != 0)
        headers << "\n"
                << "Quillon-Batch-Id: " << batchId;

    return headers;
}

/** libcurl leaves out a header line whose value is empty ("Name: ") unless it is written
    "Name;". The identification headers go out even when nobody is signed in, so they are
    given in that form on the wire; the log shows the lines as they read. */
juce::String wireHeaderLine (const juce::String& line)
{
    const auto trimmed = line.trimEnd();
    return trimmed.endsWithChar (':') ? trimmed.dropLastCharacters (1) + ";" : line;
}

juce::String wireHeaders (const juce::String& headers)
{
    auto lines = juce::StringArray::fromLines (headers);

    for (auto& line : lines)
        line = wireHeaderLine (line);

    return lines.joinIntoString ("\n");
}

void warn (const juce::String& title) { brvn::AppLogger::writeToLog (brvn::AppLogger::warn, title, {}); }

struct StreamRequest
{
    juce::URL url;
    juce::String method;
    juce::String headers;
    bool sendsBody = false; // the URL's POST data or parameters travel in the body
    juce::String loggedBody; // what the request log shows as the body
    bool log = true;
    bool logResponseHeaders = true;
    int redirectsToFollow = 5; // 0: a redirect is the answer itself
};

/** Opens the request as a JUCE stream and reads the reply. Without a reply the result is ""
    and only the status pointer (if any) tells what the framework reported; a transfer broken
    off by abortTransfers() reports 0. */
juce::String
    performStream (const StreamRequest& request, int* status, bool& gotReply, ApiWrapper::TransferControl& control)
{
    gotReply = false;

    auto setStatus = [status] (int value)
    {
        if (status != nullptr)
            *status = value;
    };

    // The stream is made here rather than through URL::createInputStream, which opens it
    // before handing it over: an abort must be able to reach it while it connects.
    juce::WebInputStream stream (request.url, request.sendsBody);
    const auto headers = wireHeaders (request.headers);

    if (headers.isNotEmpty())
        stream.withExtraHeaders (headers);

    stream.withConnectionTimeout (ApiWrapper::getTimeouts().stallMs);
    stream.withNumRedirectsToFollow (request.redirectsToFollow);
    stream.withCustomRequestCommand (request.method);

    if (! control.begin (stream))
    {
        setStatus (0);
        return {};
    }

    struct EndOnExit
    {
        ApiWrapper::TransferControl& control;
        ~EndOnExit() { control.end(); }
    } endOnExit { control };

    const auto connected = stream.connect (nullptr);
    const auto receivedStatus = stream.getStatusCode();

    if (! connected || stream.isError() || control.aborted)
    {
        setStatus (control.aborted ? 0 : receivedStatus);
        return {};
    }

    const auto responseHeaders = stream.getResponseHeaders();
    auto body = stream.readEntireStreamAsString();

    // A transfer that broke off in the middle of the body is not a reply: half a body must
    // not pass for the whole one.
    if (stream.isError() || control.aborted)
    {
        setStatus (0);
        return {};
    }

    gotReply = true;
    setStatus (receivedStatus);

    if (request.log)
        ApiLogger::log (request.method,
                        request.url.toString (true),
                        request.headers,
                        request.loggedBody,
                        status != nullptr ? receivedStatus : 0,
                        request.logResponseHeaders ? brvn::StringPairArray::toString (responseHeaders, ", ")
                                                   : juce::String(),
                        body);

    return body;
}

juce::String performStream (const StreamRequest& request, int* status, ApiWrapper::TransferControl& control)
{
    bool gotReply = false;
    return performStream (request, status, gotReply, control);
}

/** libcurl asks this several times a second during a transfer; non-zero breaks it off. */
int abortWhenAsked (void* target, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<ApiWrapper::TransferControl*> (target)->aborted ? 1 : 0;
}

StreamRequest jsonRequest (const juce::String& address,
                           const juce::String& method,
                           const juce::String& json,
                           const juce::String& headers)
{
    StreamRequest request;
    request.url = juce::URL (address).withPOSTData (json);
    request.method = method;
    request.headers = headers;
    request.sendsBody = true;
    request.loggedBody = json;
    return request;
}

juce::String refuse (const juce::String& what, int* status)
{
    warn ("Request not sent: unsafe identifier in the address of " + what);

    if (status != nullptr)
        *status = 0;

    return {};
}
} // namespace

//==============================================================================
ApiWrapper::ApiWrapper() : control (std::make_unique<TransferControl>())
{
    try
    {
        curl = std::make_unique<CurlWrapper>();
    }
    catch (const std::runtime_error&)
    {
        curl.reset();
    }
}

ApiWrapper::~ApiWrapper() = default;

void ApiWrapper::abortTransfers() { control->abort(); }

void ApiWrapper::allowTransfers() { control->aborted = false; }

bool ApiWrapper::areTransfersAborted() const noexcept { return control->aborted; }

ApiWrapper::AbortWhenThreadExits::AbortWhenThreadExits (juce::Thread& threadToWatch, ApiWrapper& wrapperToAbort)
    : thread (threadToWatch), wrapper (wrapperToAbort)
{
    thread.addListener (this);
}

ApiWrapper::AbortWhenThreadExits::~AbortWhenThreadExits() { thread.removeListener (this); }

void ApiWrapper::AbortWhenThreadExits::exitSignalSent() { wrapper.abortTransfers(); }

ApiWrapper::Timeouts ApiWrapper::getTimeouts() { return { connectTimeoutMs.load(), stallTimeoutMs.load() }; }

void ApiWrapper::setTimeouts (Timeouts timeouts)
{
    connectTimeoutMs = timeouts.connectMs;
    stallTimeoutMs = timeouts.stallMs;
}

juce::String ApiWrapper::percentEncode (const juce::String& text)
{
    juce::String encoded;

    for (auto* p = text.toRawUTF8(); *p != 0; ++p)
    {
        const auto byte = (unsigned char) *p;

        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '-'
            || byte == '.' || byte == '_' || byte == '~')
            encoded << (char) byte;
        else
            encoded << "%" << juce::String::toHexString ((int) byte).paddedLeft ('0', 2).toUpperCase();
    }

    return encoded;
}

std::optional<juce::String> ApiWrapper::encodePathIdentifier (const juce::String& identifier)
{
    if (identifier.containsAnyOf ("/?#") || identifier.contains ("..") || identifier == ".")
        return std::nullopt;

    return percentEncode (identifier);
}

juce::String getAuthHeaderString()
{
    const UserSession session;
    return identificationLines (session.getUserId(), session.getSessionToken());
}

//==============================================================================
juce::String ApiWrapper::sendJson (const juce::String& path,
                                   const juce::String& json,
                                   bool usePut,
                                   int* status,
                                   int batchId) const
{
    return performStream (
        jsonRequest (apiBaseUrl() + path, usePut ? "PUT" : "POST", json, jsonHeaders (batchId)), status, *control);
}

juce::String ApiWrapper::getFromModel (const juce::String& model,
                                       const juce::String& id,
                                       bool userScoped,
                                       const juce::String& search,
                                       int* status,
                                       bool log) const
{
    const auto encodedId = encodePathIdentifier (id);

    if (! encodedId)
        return refuse (model, status);

    auto address = apiBaseUrl() + model + (userScoped ? "/users/" : "/") + *encodedId;

    if (search.isNotEmpty())
        address << "/search/" << percentEncode (search);

    StreamRequest request;
    request.url = juce::URL (address);
    request.method = "GET";
    request.headers = jsonHeaders();
    request.log = log;

    bool gotReply = false;
    auto body = performStream (request, status, gotReply, *control);

    if (! gotReply)
        warn ("Input stream could not be opened for " + address);

    return body;
}

juce::String ApiWrapper::sendReportGeneratorJson (const juce::String& json, int* status) const
{
    return performStream (
        jsonRequest (apiBaseUrl() + "report-generator/request", "POST", json, jsonHeaders()), status, *control);
}

juce::String ApiWrapper::getCloudProjectsJson (int* status, bool log) const
{
    return getFromModel ("corvina/ondara", "list", false, {}, status, log);
}

juce::String ApiWrapper::deleteFromModel (const juce::String& model, const juce::String& id, int* status) const
{
    const auto encodedId = encodePathIdentifier (id);

    if (! encodedId)
        return refuse (model, status);

    StreamRequest request;
    request.url = juce::URL (apiBaseUrl() + model + "/" + *encodedId);
    request.method = "DELETE";
    request.headers = jsonHeaders();
    return performStream (request, status, *control);
}

juce::String ApiWrapper::getFullCloudProjectJson (const juce::String& storedPath, int* status) const
{
    // The stored path comes from the service's reply: it may name a file below the file
    // store, but not climb out of it or carry a query of its own.
    if (storedPath.startsWithChar ('/') || storedPath.containsAnyOf ("?#\\") || storedPath.contains (".."))
        return refuse ("the file store", status);

    StreamRequest request;
    request.url = juce::URL (brvn::urls::s3BucketPath() + storedPath);
    request.method = "GET";
    request.logResponseHeaders = false;
    return performStream (request, status, *control);
}

juce::String ApiWrapper::deleteCloudProject (int transferId, bool receivedProject, int* status) const
{
    StreamRequest request;
    request.url = juce::URL (apiBaseUrl() + "corvina/ondara/" + (receivedProject ? "delete-received" : "delete-sent"))
                      .withParameter ("transfer_id", juce::String (transferId));
    request.method = "PUT";
    request.headers = getAuthHeaderString();
    request.sendsBody = true;
    request.loggedBody = "transfer_id: " + juce::String (transferId);
    return performStream (request, status, *control);
}

juce::String ApiWrapper::sendCloudProjectJson (const juce::String& json, int* status) const
{
    return performStream (
        jsonRequest (
            apiBaseUrl() + "corvina/ondara/send", "POST", json, jsonContentType + "\n" + getAuthHeaderString()),
        status,
        *control);
}

juce::String ApiWrapper::sendSplitSheetJson (const juce::String& json, int* status) const
{
    const auto user = brvn::SessionManager::getActiveUser();
    const auto headers = jsonContentType + "\n" + identificationLines (user.userId, user.token) + "\n";
    auto request = jsonRequest (
        brvn::ServiceSettings::splitSheetRoot() + "split-sheet-agreement-generator", "POST", json, headers);
    // The identification goes to this address only: a redirect is not followed but answered
    // as a failure.
    request.redirectsToFollow = 0;
    return performStream (request, status, *control);
}

bool ApiWrapper::fetchToFile (const juce::URL& address, const juce::File& destination, int& status) const
{
    status = 0;
    juce::WebInputStream stream (address, false);
    stream.withConnectionTimeout (getTimeouts().stallMs);
    stream.withNumRedirectsToFollow (5);

    if (! control->begin (stream))
        return false;

    struct EndOnExit
    {
        TransferControl& control;
        ~EndOnExit() { control.end(); }
    } endOnExit { *control };

    if (! stream.connect (nullptr) || stream.isError() || control->aborted)
        return false;

    status = stream.getStatusCode();
    const auto expectedLength = stream.getTotalLength();
    juce::int64 received = 0;
    bool written = true;
    {
        destination.deleteFile();
        juce::FileOutputStream out (destination);

        if (! out.openedOk())
            return false;

        juce::HeapBlock<char> buffer (65536);

        while (! stream.isExhausted() && ! control->aborted)
        {
            const auto n = stream.read (buffer.get(), 65536);

            if (n <= 0)
                break;

            received += n;
            written = written && out.write (buffer.get(), (size_t) n);
        }

        out.flush();
        written = written && out.getStatus().wasOk();
    }

    const auto complete =
        ! stream.isError() && ! control->aborted && written && (expectedLength < 0 || received == expectedLength);

    if (control->aborted)
        status = 0;

    ApiLogger::log ("GET",
                    address.toString (true),
                    {},
                    {},
                    status,
                    brvn::StringPairArray::toString (stream.getResponseHeaders(), ", "),
                    "(" + juce::String (received) + " bytes" + (complete ? "" : ", incomplete") + ")");

    return complete && status == 200;
}

juce::String ApiWrapper::getAnonymously (const juce::URL& address, int* status) const
{
    StreamRequest request;
    request.url = address;
    request.method = "GET";
    request.log = false;

    int received = 0;
    auto body = performStream (request, &received, *control);

    if (status != nullptr)
        *status = received;

    return body;
}

bool ApiWrapper::isUndergoingMaintenance() const
{
    StreamRequest request;
    request.url = juce::URL (brvn::urls::mirolaUrl() + "api/maintenance");
    request.method = "GET";

    int status = 0;
    bool gotReply = false;
    performStream (request, &status, gotReply, *control);
    return gotReply && status == 500;
}

//==============================================================================
juce::String ApiWrapper::postMultipartFormData (const juce::String& path,
                                                bool withAuth,
                                                const std::vector<FormDataTuple>& fields,
                                                const std::vector<FormDataFile>& files,
                                                const juce::StringPairArray& queryParameters,
                                                int* status) const
{
    if (curl == nullptr)
        return {};

    // Whatever happens below, the handle goes back to its initial state, so the next
    // request carries only its own parts and headers.
    struct ResetOnExit
    {
        CurlWrapper& wrapper;
        ~ResetOnExit() { wrapper.reset(); }
    } resetOnExit { *curl };

    auto* handle = curl->handle;
    const auto address = juce::URL (apiBaseUrl() + path).withParameters (queryParameters).toString (true);

    if (curl_easy_setopt (handle, CURLOPT_URL, address.toRawUTF8()) != CURLE_OK)
        return {};

    juce::StringArray headerLines { multipartContentType };

    if (withAuth)
        headerLines.addArray (juce::StringArray::fromLines (getAuthHeaderString()));

    for (auto& line : headerLines)
    {
        auto* list = curl_slist_append (curl->headerList, wireHeaderLine (line).toRawUTF8());

        if (list == nullptr)
            return {};

        curl->headerList = list;
    }

    if (curl_easy_setopt (handle, CURLOPT_HTTPHEADER, curl->headerList) != CURLE_OK)
        return {};

    curl->form = curl_mime_init (handle);

    if (curl->form == nullptr)
        return {};

    juce::String loggedBody;

    for (auto& field : fields)
    {
        auto* part = curl_mime_addpart (curl->form);
        const auto value = field.value.toStdString();

        if (part == nullptr || curl_mime_name (part, field.name.toRawUTF8()) != CURLE_OK
            || curl_mime_data (part, value.data(), value.size()) != CURLE_OK)
            return {};

        // Masked as it is added: a value may hold the record separator itself.
        loggedBody << field.name << " : "
                   << (ApiLogger::getMasker().isSecretName (field.name) ? juce::String (ApiLogger::mask) : field.value)
                   << " ;\n";
    }

    for (auto& file : files)
    {
        auto* part = curl_mime_addpart (curl->form);

        if (part == nullptr || curl_mime_name (part, file.name.toRawUTF8()) != CURLE_OK
            || curl_mime_filedata (part, file.file.getFullPathName().toRawUTF8()) != CURLE_OK)
            return {};

        loggedBody << file.name << " : " << file.file.getFullPathName() << " ;\n";
    }

    if (curl_easy_setopt (handle, CURLOPT_MIMEPOST, curl->form) != CURLE_OK
        || curl_easy_setopt (handle, CURLOPT_NOPROGRESS, 0L) != CURLE_OK
        || curl_easy_setopt (handle, CURLOPT_XFERINFOFUNCTION, &abortWhenAsked) != CURLE_OK
        || curl_easy_setopt (handle, CURLOPT_XFERINFODATA, control.get()) != CURLE_OK)
        return {};

    const auto result = control->aborted ? CURLE_ABORTED_BY_CALLBACK : curl_easy_perform (handle);

    if (control->aborted)
    {
        if (status != nullptr)
            *status = 0;

        return {};
    }

    if (result != CURLE_OK)
        return {};

    long responseCode = 0;
    curl_easy_getinfo (handle, CURLINFO_RESPONSE_CODE, &responseCode);

    if (status != nullptr)
        *status = (int) responseCode;

    const auto responseHeaders =
        juce::String::fromUTF8 (curl->responseHeaders.data(), (int) curl->responseHeaders.size());
    const auto body = juce::String::fromUTF8 (curl->responseBody.data(), (int) curl->responseBody.size());

    ApiLogger::log ("POST",
                    address,
                    headerLines.joinIntoString ("\n\t"),
                    loggedBody,
                    status != nullptr ? (int) responseCode : 0,
                    responseHeaders,
                    body);

    return body;
}

juce::String ApiWrapper::uploadImage (const juce::File& image,
                                      const juce::String& fieldName,
                                      const juce::String& fieldValue,
                                      const juce::String& pathHash,
                                      const ImageAttribution& attribution,
                                      int* status) const
{
    std::vector<FormDataTuple> fields { { fieldName, fieldValue } };

    if (pathHash.isNotEmpty())
        fields.push_back ({ "path_hash", pathHash });

    juce::StringPairArray query;

    if (attribution.attribution.isNotEmpty())
    {
        query.set ("attribution", attribution.attribution);
        query.set ("attribution_link", attribution.attributionLink);
    }

    return postMultipartFormData ("images", true, fields, { { "image", image } }, query, status);
}
