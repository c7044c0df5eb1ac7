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

/** The desktop program's client of the cloud web service.

    Every operation is synchronous and meant for a worker thread: it blocks until the exchange
    is over, returns the response body ("" when no reply arrived) and reports the HTTP status
    through a status pointer that the caller initialises. Only status 200 means success to
    the program; that decision is the caller's. Each completed exchange is written to the
    request log (ApiLogger), with the token and passwords masked.

    Every request is one brvn::WebTransfer, under this wrapper's limits (setTimeouts(), or
    the default ones) and the address checks: a body past
    the cap, a redirect to another host, an address that is not https (or http on this
    computer) gives no reply, and getLastFailure() says why (a refusal is also written to the
    application log as a warning). An ApiWrapper belongs to one thread.

    Identifiers inserted into a path are percent-encoded, and one that could change the path
    ("/", "?", "#", "..") is refused: nothing is sent, the body is "" and the status 0. */
class ApiWrapper
{
public:
    struct FormDataTuple
    {
        juce::String name, value;
    };

    struct FormDataFile
    {
        juce::String name;
        juce::File file;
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
    juce::String sendJson (const juce::String& path,
                           const juce::String& json,
                           bool usePut,
                           int* status = nullptr,
                           int batchId = 0) const;

    /** GET apiBaseUrl + model + ("/users/" or "/") + id [+ "/search/" + encoded search]; a
        list that grows with the account (growingList) has the larger cap of such lists. */
    juce::String getFromModel (const juce::String& model,
                               const juce::String& id,
                               bool userScoped,
                               const juce::String& search = {},
                               int* status = nullptr,
                               bool log = true,
                               bool growingList = false) const;

    juce::String sendReportGeneratorJson (const juce::String& json, int* status = nullptr) const;

    /** The sent and received cloud projects (the poller asks without logging). */
    juce::String getCloudProjectsJson (int* status = nullptr, bool log = true) const;

    /** Multipart POST to apiBaseUrl + path [+ "?" + query]: the text fields, then the files.
        When the transfer fails the result is "" and the status is left as it was (0 when it
        was broken off by abortTransfers()). */
    juce::String postMultipartFormData (const juce::String& path,
                                        bool withAuth,
                                        const std::vector<FormDataTuple>& fields,
                                        const std::vector<FormDataFile>& files,
                                        const juce::StringPairArray& queryParameters,
                                        int* status) const;

    /** Uploads an image for a recording or album ("recording"/"album" = its id). */
    juce::String uploadImage (const juce::File& image,
                              const juce::String& fieldName,
                              const juce::String& fieldValue,
                              const juce::String& pathHash,
                              const ImageAttribution& attribution,
                              int* status) const;

    /** DELETE apiBaseUrl + model + "/" + id. */
    juce::String deleteFromModel (const juce::String& model, const juce::String& id, int* status = nullptr) const;

    /** GET fileStoreRoot + the project's stored path, without any headers. */
    juce::String getFullCloudProjectJson (const juce::String& storedPath, int* status = nullptr) const;

    /** PUT "corvina/ondara/delete-received" (or "delete-sent") with transfer_id in the body. */
    juce::String deleteCloudProject (int transferId, bool receivedProject, int* status = nullptr) const;

    juce::String sendCloudProjectJson (const juce::String& json, int* status = nullptr) const;

    /** POST to the split-sheet function, identified by the signed-in user of SessionManager. */
    juce::String sendSplitSheetJson (const juce::String& json, int* status = nullptr) const;

    /** GET of an outside address into the file (replaced), without identification headers,
        under the limits of every transfer and the download cap: true only for status 200
        with the whole body (as long as its Content-Length says, no transport error). The
        address and every redirect must be https (http only on this computer); a redirect may
        lead to another host, as signed file-store links do. The status is the reply's, 0
        without one; on false the file is gone. Logged as "GET address" with the body's size;
        broken off by abortTransfers(). */
    bool fetchToFile (const juce::URL& address, const juce::File& destination, int& status) const;

    /** A plain GET of the address, without identification and not logged: "" unless a whole
        reply arrived, whose status goes to the pointer (0 without one). */
    juce::String getAnonymously (const juce::URL& address, int* status = nullptr) const;

    /** True exactly when the service answers its maintenance address with status 500; the
        status goes to the pointer (0 without a reply). */
    bool isUndergoingMaintenance (int* status = nullptr) const;

    /** Why the last request gave no reply ("" after one that did). */
    juce::String getLastFailure() const;

    /** The kind of that failure (none after a reply), for a message that says what happened. */
    brvn::WebTransfer::Failure getLastFailureKind() const noexcept { return control->getLastFailure(); }

    /** The address of a file below the file store, from a path that a reply gave; nothing
        when the path could climb out of the store or lead to another host. */
    static std::optional<juce::String> fileStoreAddress (const juce::String& storedPath);

    //==============================================================================
    /** Breaks off the transfer under way, from any thread, and refuses every later one until
        allowTransfers(). A request broken off (or refused) returns "" with status 0 at once,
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
    brvn::WebTransfer::Result transfer (const Exchange&, int* status) const;

    std::unique_ptr<brvn::WebTransfer::Control> ownControl;
    brvn::WebTransfer::Control* control = nullptr;
    mutable juce::String lastFailure;
    std::optional<Timeouts> ownTimeouts;
};

/** "Quillon-User-Id: " + id + "\n" + "Quillon-User-Token: " + token, from a fresh session. */
juce::String getAuthHeaderString();
