#pragma once

#include <juce_core/juce_core.h>
#include <brvn_web/brvn_web.h>

#include <memory>
#include <optional>
#include <vector>

/** The credit of an image being uploaded. */
struct ImageAttribution
{
    juce::String imageKey; // identifies the image on the upload page; not sent
    juce::String attribution; // the credit text
    juce::String attributionLink; // a link for that credit
};

namespace brvn
{
enum class ProjectTransferRole;
}

/** The desktop program's client of the cloud web service.

    Every operation is synchronous and meant for a worker thread: it blocks until the exchange
    is over and answers with the transfer's result (Reply): its failure (none when a whole
    reply arrived), the HTTP status (0 without a reply, or the status of a redirect that was
    not followed), the body ("" without a reply) and why it failed. Only status 200 means
    success to the program; that decision is the caller's. Each completed exchange is written
    to the request log (ApiLogger), with the token and passwords masked.

    Every request is one brvn::WebTransfer, under this wrapper's limits (setTimeouts(), or
    the default ones) and the address checks: a body past
    the cap, a redirect to another host, an address that is not https (or http on this
    computer) gives no reply, and the result says why (a refusal is also written to the
    application log as a warning). An ApiWrapper belongs to one thread.

    Identifiers inserted into a path are percent-encoded, and one that could change the path
    ("/", "?", "#", "..") is refused: nothing is sent, and the result is a refused address
    without a status. */
class ApiWrapper
{
public:
    /** What a request came to: the transfer's result. */
    using Reply = brvn::WebTransfer::Result;

    struct FormDataTuple
    {
        juce::String name, value;
    };

    struct FormDataFile
    {
        juce::String name;
        juce::File file;
    };

    /** Whether a request goes to the request log. */
    enum class Logging
    {
        logged,
        unlogged
    };

    /** Whether a request carries the signed-in user's identification lines. */
    enum class Identification
    {
        signedInUser,
        anonymous
    };

    /** How JSON is sent. */
    enum class Method
    {
        post,
        put
    };

    /** What a GET of a model asks besides the model and id, built as
        ModelQuery().forUser().withSearch (term).ofGrowingList(). */
    struct ModelQuery
    {
        /** The id is a user's: model + "/users/" + id instead of model + "/" + id. */
        ModelQuery forUser() const
        {
            auto query = *this;
            query.userScoped = true;
            return query;
        }

        /** + "/search/" + the encoded term (nothing for ""). */
        ModelQuery withSearch (const juce::String& term) const
        {
            auto query = *this;
            query.search = term;
            return query;
        }

        ModelQuery withLogging (Logging newLogging) const
        {
            auto query = *this;
            query.logging = newLogging;
            return query;
        }

        /** A list that grows with the account: it has the larger cap of such lists. */
        ModelQuery ofGrowingList() const
        {
            auto query = *this;
            query.growingList = true;
            return query;
        }

        bool userScoped = false;
        juce::String search;
        Logging logging = Logging::logged;
        bool growingList = false;
    };

    /** The limits of a transfer: connecting, a stall, the whole transfer, the caps. */
    using Timeouts = brvn::WebTransfer::Limits;

    /** With a control of its own, or the given one (a request thread's), which must outlive
        this. */
    explicit ApiWrapper (brvn::WebTransfer::Control* control = nullptr);
    ~ApiWrapper();

    ApiWrapper (const ApiWrapper&) = delete;
    ApiWrapper& operator= (const ApiWrapper&) = delete;

    /** POST (PUT) json to apiBaseUrl + path, with the batch header when batchId != 0. */
    Reply sendJson (const juce::String& path,
                    const juce::String& json,
                    Method method = Method::post,
                    int batchId = 0) const;

    /** GET apiBaseUrl + model + ("/users/" or "/") + id [+ "/search/" + encoded search]. */
    Reply getFromModel (const juce::String& model, const juce::String& id, const ModelQuery& query) const;
    Reply getFromModel (const juce::String& model, const juce::String& id) const;

    Reply sendReportGeneratorJson (const juce::String& json) const;

    /** The sent and received cloud projects (the poller asks without logging). */
    Reply getCloudProjectsJson (Logging logging = Logging::logged) const;

    /** Multipart POST to apiBaseUrl + path [+ "?" + query]: the text fields, then the files. A
        failed transfer has no status, whatever it received. */
    Reply postMultipartFormData (const juce::String& path,
                                 Identification identification,
                                 const std::vector<FormDataTuple>& fields,
                                 const std::vector<FormDataFile>& files = {},
                                 const juce::StringPairArray& queryParameters = {}) const;

    /** Uploads an image for a recording or album ("recording"/"album" = its id). */
    Reply uploadImage (const juce::File& image,
                       const juce::String& fieldName,
                       const juce::String& fieldValue,
                       const juce::String& pathHash,
                       const ImageAttribution& attribution) const;

    /** DELETE apiBaseUrl + model + "/" + id. */
    Reply deleteFromModel (const juce::String& model, const juce::String& id) const;

    /** GET fileStoreRoot + the project's stored path, without any headers. */
    Reply getFullCloudProjectJson (const juce::String& storedPath) const;

    /** PUT "corvina/ondara/delete-received" (or "delete-sent", by the project's role) with
        transfer_id in the body. */
    Reply deleteCloudProject (int transferId, brvn::ProjectTransferRole role) const;

    Reply sendCloudProjectJson (const juce::String& json) const;

    /** POST to the split-sheet function, identified by the signed-in user of SessionManager. */
    Reply sendSplitSheetJson (const juce::String& json) const;

    /** GET of an outside address into the file (replaced), without identification headers,
        under the limits of every transfer and the download cap: the file is kept only for
        status 200 with the whole body (as long as its Content-Length says, no transport
        error), reply.succeeded (200, 200). The address and every redirect must be https (http
        only on this computer); a redirect may lead to another host, as signed file-store
        links do. The status is the reply's, 0 without one or when broken off; otherwise the
        file is gone. Logged as "GET address" with the body's size; broken off by
        abortTransfers(). */
    Reply fetchToFile (const juce::URL& address, const juce::File& destination) const;

    /** A plain GET of the address, without identification and not logged. */
    Reply getAnonymously (const juce::URL& address) const;

    /** Asks the service's maintenance address; isUndergoingMaintenance() reads the answer. */
    Reply askMaintenance() const;

    /** True exactly when the service answered its maintenance address with status 500. */
    static bool isUndergoingMaintenance (const Reply& reply) noexcept { return reply.succeeded (500, 500); }

    /** The address of a file below the file store, from a path that a reply gave; nothing
        when the path could climb out of the store or lead to another host. */
    static std::optional<juce::String> fileStoreAddress (const juce::String& storedPath);

    //==============================================================================
    /** Breaks off the transfer under way, from any thread, and refuses every later one until
        allowTransfers(). A request broken off (or refused) ends at once without a reply,
        so a thread that is asked to stop never has to be killed inside libcurl. */
    void abortTransfers();

    /** Lets requests run again after abortTransfers(); a thread calls it when a run starts. */
    void allowTransfers();

    bool areTransfersAborted() const noexcept;

    //==============================================================================
    /** UTF-8 bytes; A-Z a-z 0-9 - . _ ~ kept, every other byte as "%XX" (upper-case hex). */
    static juce::String percentEncode (const juce::String& text);

    /** The identifier percent-encoded for one path segment, or nothing when it contains "/",
        "?", "#" or "..", or is ".". An empty identifier stays empty. */
    static std::optional<juce::String> encodePathIdentifier (const juce::String& identifier);

    /** How long the owner of a request thread expects to wait for it to end after asking it
        to stop (it is waited for however long it takes, never killed). */
    static constexpr int stopWaitMs = 10000;

    /** The limits of this wrapper's transfers from now on, instead of the default ones; set
        them before its thread starts. */
    void setTimeouts (Timeouts);
    /** Its own limits, or the default ones (brvn::WebTransfer::getDefaultLimits()) when it
        has none. */
    Timeouts getTimeouts() const;

    /** One request as built: what goes on the wire and what the log shows. */
    struct Exchange;

private:
    Reply transfer (const Exchange&) const;

    std::unique_ptr<brvn::WebTransfer::Control> ownControl;
    brvn::WebTransfer::Control* control = nullptr;
    std::optional<Timeouts> ownTimeouts;
};

/** "Quillon-User-Id: " + id + "\n" + "Quillon-User-Token: " + token, from a fresh session. */
juce::String getAuthHeaderString();
