/*
 * Builds each web service operation as an Exchange, which keeps the wire form of a request beside
 * its logged form, and hands it to transfer(), where it becomes a brvn::WebTransfer::Request, is
 * performed and is logged. Identifiers and stored paths are checked while the address is put
 * together, so a refused one comes back as a Reply without reaching transfer(). Downloads take
 * their own route through fetchToFile(), with the same control and limits. Sharing one control
 * means that a single abort reaches whichever transfer is under way.
 */
#include "ApiWrapper.h"
#include "ApiLogger.h"
#include "UserSession.h"
#include "constants/OndaraConstants.h"

#include <brvn_data_structures/brvn_data_structures.h>
#include <brvn_data_structures/text/brvn_TextBuilder.h>
#include <brvn_mirola_core/brvn_mirola_core.h>
#include <brvn_mirola_gui/brvn_mirola_gui.h>

#include <curl/curl.h>

/** One request as the client builds it: what goes on the wire and what the log shows. */
struct ApiWrapper::Exchange
{
    enum class ResponseHeaders
    {
        pairs, // "{ name: value, ... }"
        raw, // the header lines as received
        none
    };

    juce::String method;
    juce::String address; // as sent
    juce::String loggedAddress; // as logged: with the parameters sent in the body
    juce::String headers; // header lines joined with "\n", as logged
    juce::String loggedHeaders; // when not empty, shown instead of headers
    juce::StringArray wireOnlyHeaders; // sent but not logged
    // Requests that are not multipart fill body and leave form empty; multipart ones do the
    // reverse. transfer() copies both together with the multipart flag.
    juce::MemoryBlock body;
    std::vector<brvn::WebTransfer::FormPart> form;
    juce::String loggedBody;
    bool log = true;
    ResponseHeaders loggedResponseHeaders = ResponseHeaders::pairs;
    bool multipart = false;
    bool growingList = false;
};

namespace
{
const juce::String jsonContentType ("Content-Type: application/json");
// Names no boundary. The header that arrives at the server does have one, so it is added during
// the transfer, while the log shows this shorter text.
const juce::String multipartContentType ("Content-Type: multipart/form-data");

/** A header value may not start a header of its own. */
juce::String headerValue (const juce::String& value) { return value.removeCharacters ("\r\n"); }

// The result is later split at line breaks, so both values lose theirs first: the id "42\r\nX: 1"
// stays one line ending in "42X: 1" and does not become a second header.
juce::String identificationLines (const juce::String& userId, const juce::String& token)
{
    return "Quillon-User-Id: " + headerValue (userId) + "\n" + "Quillon-User-Token: " + headerValue (token);
}

// A batchId of 0 means no batch and adds no line; a negative one is sent, so -3 gives
// "Quillon-Batch-Id: -3". The identification is read anew at each call, so build the headers per
// request and do not keep them across a sign-in.
juce::String jsonHeaders (int batchId = 0)
{
    auto headers = jsonContentType + "\n" + getAuthHeaderString();

    if (batchId != 0)
        headers << "\n"
                << "Quillon-Batch-Id: " << batchId;

    return headers;
}

void warn (const juce::String& title) { brvn::AppLogger::writeToLog (brvn::AppLogger::warn, title, {}); }

/** The framework's streams named themselves so; the service's logs may tell clients apart by it. */
juce::String userAgent()
{
    // Built on first use. C++ lets one thread run the initialiser while others wait, so wrappers
    // on several threads may call this at once.
    static const auto agent = juce::String ("curl/") + curl_version_info (CURLVERSION_NOW)->version;
    return agent;
}

// The argument true keeps the query parameters in the text; without it an address that has a query
// would be sent without it.
juce::String addressOf (const juce::URL& url) { return url.toString (true); }

// Wire and log show the same address and body here. The headers must come in joined with "\n", as
// transfer() splits them there.
ApiWrapper::Exchange jsonExchange (const juce::String& address,
                                   const juce::String& method,
                                   const juce::String& json,
                                   const juce::String& headers)
{
    ApiWrapper::Exchange exchange;
    exchange.method = method;
    exchange.address = exchange.loggedAddress = addressOf (juce::URL (address));
    exchange.headers = headers;
    // The length is in bytes and leaves out the terminating null: a "ü" is one character but two
    // bytes, so a character count would cut the body short.
    exchange.body.append (json.toRawUTF8(), json.getNumBytesAsUTF8());
    exchange.loggedBody = json;
    return exchange;
}

// Without headers the request carries no identification, which getAnonymously(), askMaintenance()
// and getFullCloudProjectJson() rely on. deleteFromModel() also starts from this and then replaces
// the method.
ApiWrapper::Exchange getExchange (const juce::String& address, const juce::String& headers = {})
{
    ApiWrapper::Exchange exchange;
    exchange.method = "GET";
    exchange.address = exchange.loggedAddress = addressOf (juce::URL (address));
    exchange.headers = headers;
    return exchange;
}

// Gives a refusal made here the same failure value as one made by the transfer, so callers need
// one check for both. The texts name the model or store, not the rejected identifier.
ApiWrapper::Reply refuse (const juce::String& what)
{
    warn ("Request not sent: unsafe identifier in the address of " + what);

    ApiWrapper::Reply refused;
    refused.failure = brvn::WebTransfer::Failure::refusedAddress;
    refused.error = "The address of " + what + " holds an identifier that could change it.";
    return refused;
}
} // namespace

//==============================================================================
ApiWrapper::ApiWrapper (brvn::WebTransfer::Control* externalControl)
    : ownControl (externalControl == nullptr ? std::make_unique<brvn::WebTransfer::Control>() : nullptr),
      control (externalControl != nullptr ? externalControl : ownControl.get())
{
}

ApiWrapper::~ApiWrapper() = default;

// Acts on the control that was passed in when there is one, so its owner and this wrapper see the
// same aborted state.
void ApiWrapper::abortTransfers() { control->abort(); }

void ApiWrapper::allowTransfers() { control->allow(); }

bool ApiWrapper::areTransfersAborted() const noexcept { return control->isAborted(); }

ApiWrapper::Timeouts ApiWrapper::getTimeouts() const
{
    // Returns a copy. To change one limit, read them all, edit the copy and pass it to
    // setTimeouts(); from then on the wrapper keeps the whole set as its own.
    return ownTimeouts.has_value() ? *ownTimeouts : brvn::WebTransfer::getDefaultLimits();
}

void ApiWrapper::setTimeouts (Timeouts timeouts) { ownTimeouts = timeouts; }

// Runs one exchange to its end. An HTTP error such as 422 still counts as a reply and goes on to
// the request log; a transfer without a reply leaves early and gets no record there.
ApiWrapper::Reply ApiWrapper::transfer (const Exchange& exchange) const
{
    brvn::WebTransfer::Request request;
    request.method = exchange.method;
    request.address = exchange.address;
    request.headers = juce::StringArray::fromLines (exchange.headers);
    // sendSplitSheetJson() ends its headers with a line break, which the split turns into an empty
    // last line; this keeps it from being handed over as a header.
    request.headers.removeEmptyStrings();
    request.headers.addArray (exchange.wireOnlyHeaders);
    request.body = exchange.body;
    request.form = exchange.form;
    request.multipart = exchange.multipart;
    request.growingList = exchange.growingList;
    // Stays empty until setTimeouts() is called, and the default limits then apply.
    request.limits = ownTimeouts;

    if (exchange.multipart)
        request.acceptCompressed = true; // as libcurl's multipart client always offered
    else
        request.userAgent = userAgent();

    // What the request logs when it ends belongs to the user it was made for.
    const auto userPart = brvn::AppLogger::getUserPart();
    // Blocks until the transfer ends. The active user may change in the meantime, so userPart has
    // to be read before this call.
    auto result = brvn::WebTransfer::perform (request, control);

    if (! result.hasReply())
    {
        using Failure = brvn::WebTransfer::Failure;

        // A failed transfer has no status, but for a redirect that was not followed: the
        // server did answer, though not with what was asked for (a multipart one has none).
        if (exchange.multipart || result.failure != Failure::refusedAddress)
            result.status = 0;

        // Only these four failures are warned about here; an abort or a timeout returns without a
        // warning. The address is cut at "?", so "images?attribution=x" appears as "images" and
        // query values stay out of this log.
        if (result.failure == Failure::refusedAddress || result.failure == Failure::tooLarge
            || result.failure == Failure::brokenOff || result.failure == Failure::fileError)
            brvn::AppLogger::writeToLog (brvn::AppLogger::warn,
                                         "Request not completed: " + exchange.method + " "
                                             + exchange.loggedAddress.upToFirstOccurrenceOf ("?", false, false) + ": "
                                             + result.error,
                                         {},
                                         userPart);

        return result;
    }

    if (exchange.log)
    {
        // Remains empty for ResponseHeaders::none.
        juce::String responseHeaders;

        if (exchange.loggedResponseHeaders == Exchange::ResponseHeaders::pairs)
            responseHeaders = brvn::StringPairArray::toString (result.responseHeaders, ", ");
        else if (exchange.loggedResponseHeaders == Exchange::ResponseHeaders::raw)
            responseHeaders = result.rawResponseHeaders;

        // The lambda lets the logger ask whether the transfers were aborted. It captures this, so
        // it is valid only while the wrapper lives.
        ApiLogger::log (
            exchange.method,
            exchange.loggedAddress,
            exchange.loggedHeaders.isNotEmpty() ? exchange.loggedHeaders : exchange.headers,
            exchange.loggedBody,
            result.status,
            responseHeaders,
            result.body,
            [this] { return control->isAborted(); },
            userPart);
    }

    return result;
}

juce::String ApiWrapper::percentEncode (const juce::String& text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    brvn::TextBuilder encoded (text.getNumBytesAsUTF8());

    for (auto* p = text.toRawUTF8(); *p != 0; ++p)
    {
        // Plain char may be signed, and the bytes of "ü" (0xC3 0xBC) would then be negative and
        // index before the table. As unsigned, 0xC3 splits into hex[12] and hex[3] and gives
        // "%C3".
        const auto byte = (unsigned char) *p;

        // Spelled out as ranges because isalnum() depends on the locale and could let other bytes
        // through unencoded.
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '-'
            || byte == '.' || byte == '_' || byte == '~')
            encoded << (juce::juce_wchar) byte;
        else
            encoded << '%' << (juce::juce_wchar) hex[byte >> 4] << (juce::juce_wchar) hex[byte & 15];
    }

    return encoded.toString();
}

std::optional<juce::String> ApiWrapper::encodePathIdentifier (const juce::String& identifier)
{
    // Has to come before the encoding, which keeps dots as they are: ".." would reach the address
    // unchanged. "a..b" is refused as well, while "a.b" passes and "a b" becomes "a%20b".
    if (identifier.containsAnyOf ("/?#") || identifier.contains ("..") || identifier == ".")
        return std::nullopt;

    return percentEncode (identifier);
}

juce::String getAuthHeaderString()
{
    const UserSession session;
    return identificationLines (session.getUserId(), session.getSessionToken());
}

// A "?" is accepted here, so a caller that wants no query must refuse it itself, as
// getFullCloudProjectJson() does.
std::optional<juce::String> ApiWrapper::fileStoreAddress (const juce::String& storedPath)
{
    // The path comes from the service's reply: it may name a file below the file store, but
    // not climb out of it (an encoded dot included) or lead to another host.
    if (storedPath.isEmpty() || storedPath.containsAnyOf ("#\\%") || storedPath.contains ("..")
        || storedPath.containsChar ((juce::juce_wchar) 0x7f))
        return std::nullopt;

    // Covers line breaks, tabs and the other control characters below 0x20; 0x7f was dealt with
    // above.
    for (auto character : storedPath)
        if (character < 0x20)
            return std::nullopt;

    const auto root = brvn::urls::s3BucketPath();
    const auto address = root + storedPath;

    // The joined text is checked again because joining can change the host: if the root ended in
    // "files.test" without a slash, the path ".other/x" would name the host "files.test.other".
    if (brvn::WebTransfer::checkAddress (address).isNotEmpty() || ! brvn::WebTransfer::isSameOrigin (root, address))
        return std::nullopt;

    return address;
}

//==============================================================================
ApiWrapper::Reply
    ApiWrapper::sendJson (const juce::String& path, const juce::String& json, Method method, int batchId) const
{
    return transfer (
        jsonExchange (apiBaseUrl() + path, method == Method::put ? "PUT" : "POST", json, jsonHeaders (batchId)));
}

ApiWrapper::Reply
    ApiWrapper::getFromModel (const juce::String& model, const juce::String& id, const ModelQuery& query) const
{
    const auto encodedId = encodePathIdentifier (id);

    if (! encodedId)
        return refuse (model);

    // The model goes in as given, which lets "corvina/ondara" span two segments, so callers must
    // pass a ready path. Model "professionals" with id "7" gives "professionals/users/7" when
    // user-scoped, otherwise "professionals/7".
    auto address = apiBaseUrl() + model + (query.userScoped ? "/users/" : "/") + *encodedId;

    // Search text is encoded and not refused, since a slash in it is legitimate: "a b/c" becomes
    // "a%20b%2Fc" and stays one segment.
    if (query.search.isNotEmpty())
        address << "/search/" << percentEncode (query.search);

    auto exchange = getExchange (address, jsonHeaders());
    exchange.log = query.logging == Logging::logged;
    exchange.growingList = query.growingList;

    auto result = transfer (exchange);

    // Written for unlogged queries too, because Logging governs only the request log.
    if (! result.hasReply())
        warn ("Input stream could not be opened for " + address);

    return result;
}

ApiWrapper::Reply ApiWrapper::getFromModel (const juce::String& model, const juce::String& id) const
{
    return getFromModel (model, id, ModelQuery());
}

ApiWrapper::Reply ApiWrapper::sendReportGeneratorJson (const juce::String& json) const
{
    return transfer (jsonExchange (apiBaseUrl() + "report-generator/request", "POST", json, jsonHeaders()));
}

ApiWrapper::Reply ApiWrapper::getCloudProjectsJson (Logging logging) const
{
    // The fixed id "list" completes the address as "corvina/ondara/list".
    return getFromModel ("corvina/ondara", "list", ModelQuery().withLogging (logging).ofGrowingList());
}

ApiWrapper::Reply ApiWrapper::deleteFromModel (const juce::String& model, const juce::String& id) const
{
    const auto encodedId = encodePathIdentifier (id);

    if (! encodedId)
        return refuse (model);

    auto exchange = getExchange (apiBaseUrl() + model + "/" + *encodedId, jsonHeaders());
    exchange.method = "DELETE";
    return transfer (exchange);
}

// A leading "/" is turned away along with "?", before fileStoreAddress() applies its own checks;
// either way the caller gets the same refused Reply.
ApiWrapper::Reply ApiWrapper::getFullCloudProjectJson (const juce::String& storedPath) const
{
    // A project's stored path carries no query of its own either.
    const auto address =
        storedPath.containsChar ('?') || storedPath.startsWithChar ('/') ? std::nullopt : fileStoreAddress (storedPath);

    if (! address)
        return refuse ("the file store");

    // Passing no headers keeps the user's token from going to the file store.
    auto exchange = getExchange (*address);
    exchange.loggedResponseHeaders = Exchange::ResponseHeaders::none;
    return transfer (exchange);
}

ApiWrapper::Reply ApiWrapper::deleteCloudProject (int transferId, brvn::ProjectTransferRole role) const
{
    const auto received = role == brvn::ProjectTransferRole::received;
    const auto url = juce::URL (apiBaseUrl() + "corvina/ondara/" + (received ? "delete-received" : "delete-sent"));
    const auto body = "transfer_id=" + juce::String (transferId);

    Exchange exchange;
    exchange.method = "PUT";
    exchange.address = addressOf (url);
    // withParameter() returns a changed copy, so url and the address sent stay without a query.
    // For transfer 7 the log shows "?transfer_id=7" while the wire has "transfer_id=7" in the
    // body.
    exchange.loggedAddress = addressOf (url.withParameter ("transfer_id", juce::String (transferId)));
    exchange.headers = getAuthHeaderString();
    // The parameter travels form-encoded in the body, as the framework's streams sent it.
    exchange.wireOnlyHeaders.add ("Content-Type: application/x-www-form-urlencoded");
    exchange.body.append (body.toRawUTF8(), body.getNumBytesAsUTF8());
    exchange.loggedBody = "transfer_id: " + juce::String (transferId);
    return transfer (exchange);
}

ApiWrapper::Reply ApiWrapper::sendCloudProjectJson (const juce::String& json) const
{
    return transfer (jsonExchange (
        apiBaseUrl() + "corvina/ondara/send", "POST", json, jsonContentType + "\n" + getAuthHeaderString()));
}

// Takes the identity from SessionManager and not from the UserSession that getAuthHeaderString()
// reads. The two can differ, so one must not be swapped for the other.
ApiWrapper::Reply ApiWrapper::sendSplitSheetJson (const juce::String& json) const
{
    const auto user = brvn::SessionManager::getActiveUser();
    const auto headers = jsonContentType + "\n" + identificationLines (user.userId, user.token) + "\n";
    return transfer (jsonExchange (
        brvn::ServiceSettings::splitSheetRoot() + "split-sheet-agreement-generator", "POST", json, headers));
}

// Does not use transfer() because the body goes to a file, redirects may change host, and a reply
// that broke off after its status is still logged.
ApiWrapper::Reply ApiWrapper::fetchToFile (const juce::URL& address, const juce::File& destination) const
{
    brvn::WebTransfer::Request request;
    request.address = addressOf (address);
    request.destination = destination;
    request.userAgent = userAgent();
    // Nothing private goes with a download, so a signed link on another host may be followed.
    request.allowRedirectToOtherHosts = true;
    request.limits = ownTimeouts;

    const auto userPart = brvn::AppLogger::getUserPart();
    auto result = brvn::WebTransfer::perform (request, control);

    if (result.failure == brvn::WebTransfer::Failure::refusedAddress)
    {
        warn ("Download not made: " + result.error);
        result.status = 0;
        return result;
    }

    // Clears a status that had arrived before the abort, so that the next check returns without a
    // log record.
    if (result.failure == brvn::WebTransfer::Failure::aborted)
        result.status = 0;

    // Nothing was answered, so there is nothing to log. A failure that still has a status goes on
    // and is logged as incomplete.
    if (result.status == 0 && ! result.hasReply())
        return result;

    // The size stands in for the body, which is in the file: 1200 bytes of a reply that broke off
    // are logged as "(1200 bytes, incomplete)".
    ApiLogger::log ("GET",
                    request.address,
                    {},
                    {},
                    result.status,
                    brvn::StringPairArray::toString (result.responseHeaders, ", "),
                    "(" + juce::String (result.bodyBytes) + " bytes" + (result.hasReply() ? "" : ", incomplete") + ")",
                    {},
                    userPart);

    // Must cover whole replies too: a complete 404 is a reply, but its content must not be left
    // behind as if it were the file asked for.
    if (! result.succeeded (200, 200))
        destination.deleteFile();

    return result;
}

ApiWrapper::Reply ApiWrapper::getAnonymously (const juce::URL& address) const
{
    auto exchange = getExchange (addressOf (address));
    // Silences only the request log; transfer() can still warn about a refusal or a body past the
    // cap.
    exchange.log = false;
    return transfer (exchange);
}

ApiWrapper::Reply ApiWrapper::askMaintenance() const
{
    return transfer (getExchange (brvn::urls::mirolaUrl() + "api/maintenance"));
}

//==============================================================================
ApiWrapper::Reply ApiWrapper::postMultipartFormData (const juce::String& path,
                                                     Identification identification,
                                                     const std::vector<FormDataTuple>& fields,
                                                     const std::vector<FormDataFile>& files,
                                                     const juce::StringPairArray& queryParameters) const
{
    Exchange exchange;
    exchange.multipart = true;
    exchange.method = "POST";
    // withParameters() escapes the values, so a recording of "r 1" is sent and logged as
    // "?recording=r%201".
    exchange.address = exchange.loggedAddress =
        juce::URL (apiBaseUrl() + path).withParameters (queryParameters).toString (true);
    exchange.loggedResponseHeaders = Exchange::ResponseHeaders::raw;

    juce::StringArray headerLines { multipartContentType };

    // The identification comes as one string and is split, so that each line gets its own
    // separator in both joins below.
    if (identification == Identification::signedInUser)
        headerLines.addArray (juce::StringArray::fromLines (getAuthHeaderString()));

    exchange.headers = headerLines.joinIntoString ("\n");
    // The log indents each header line with a tab. The wire form above must stay without tabs, as
    // a line starting with white space is not a header of its own.
    exchange.loggedHeaders = headerLines.joinIntoString ("\n\t");

    for (auto& field : fields)
    {
        // The empty third member marks a text part; a file part below leaves the value empty.
        exchange.form.push_back ({ field.name, field.value, {} });

        // Masked as it is added: a value may hold the record separator itself.
        exchange.loggedBody << field.name << " : "
                            << (ApiLogger::getMasker().isSecretName (field.name) ? juce::String (ApiLogger::mask)
                                                                                 : field.value)
                            << " ;\n";
    }

    for (auto& file : files)
    {
        // Only the path is held here. The file is opened during the transfer, so it must still
        // exist then; a missing one ends in Failure::fileError with status 0.
        exchange.form.push_back ({ file.name, {}, file.file });
        exchange.loggedBody << file.name << " : " << file.file.getFullPathName() << " ;\n";
    }

    return transfer (exchange);
}

ApiWrapper::Reply ApiWrapper::uploadImage (const juce::File& image,
                                           const juce::String& fieldName,
                                           const juce::String& fieldValue,
                                           const juce::String& pathHash,
                                           const ImageAttribution& attribution) const
{
    std::vector<FormDataTuple> fields { { fieldName, fieldValue } };

    if (pathHash.isNotEmpty())
        fields.push_back ({ "path_hash", pathHash });

    juce::StringPairArray query;

    // The link depends on the credit text: a link alone is dropped, while a credit without a link
    // sends an empty attribution_link.
    if (attribution.attribution.isNotEmpty())
    {
        query.set ("attribution", attribution.attribution);
        query.set ("attribution_link", attribution.attributionLink);
    }

    return postMultipartFormData ("images", Identification::signedInUser, fields, { { "image", image } }, query);
}
