#pragma once

#include "web/CheckedDownload.h"
#include "web/HttpRequestThread.h"

/** One ordinary report request: the selected RIN files go to the service as JSON, and the
    document the service names in its reply is downloaded into the folder.

    The progress window closes once the download has started; the download runs on without a
    window, and its end posts the completion. A request that ends before any download
    completes as every request does, also on status 401 (the forced logout then follows).
    Every completion follows the signed-in rules: once the user who asked has signed out, what
    the request or its download came to is dropped. Destroying the thread stops the request or
    the download, and nothing of it is posted afterwards. */
class ReportGenerationThread : public HttpRequestThread
{
public:
    explicit ReportGenerationThread (juce::Component* wizard, const juce::String& title = "Generating report...");

    /** The request's JSON text: "report_requested", "ar_admin_id" (the id read as a decimal
        integer, 0 when there is none) and one RIN object per file. */
    static juce::String
        buildRequestJson (int reportTypeId, const juce::String& arAdminId, const juce::Array<juce::File>& files);

    /** "An unidentified error occurred. Contact support at …": a reply that names no reason. */
    static juce::String unidentifiedErrorText();

    /** Whether a downloaded body is a document of the kind its name says: a PDF from its
        header to its end marker (and no picture, archive or empty file under that name), a PNG or JPEG picture to its last chunk, a workbook or ZIP
        archive that reads whole when it is one (with archivesMayBeDamaged, that starts as
        one), and no web page under any name. A document refused so is deleted and the request
        fails. Runs on the download's worker and stops with it. */
    static bool isWholeDocument (const juce::File& body, const juce::String& name, bool archivesMayBeDamaged);

    // Set by the owner before launch, read only by the request.
    juce::Array<juce::File> files;
    int reportTypeId = 0;
    juce::String arAdminId;
    juce::File downloadFolder;

    // Read by the owner in onFinished.
    // outcome (of the base) says what the request and its download came to, statusCode the
    // request's status.
    juce::File targetFile; // the downloaded document, when the download succeeded
    juce::String errorMessage; // "" means the generic text

protected:
    /** The JSON text sent: by default buildRequestJson of the members above. */
    virtual juce::String requestJson() const;

    /** Shown for a refusal whose reply carries no "message"; "" means the generic text. */
    virtual juce::String textForRefusalWithoutMessage() const { return {}; }

    /** The name the document is stored under: the last segment of the link's address. */
    virtual juce::String fileNameForLink (const juce::String& link) const;

    /** Runs on the message thread after a successful download; onFinished follows when
        finish is called, at once by default (later, on the message thread, where the document
        needs work first). Nothing is finished once the thread has gone. */
    virtual void documentDownloaded (std::function<void()> finish) { finish(); }

    /** False: the window shows a busy bar instead of the request's steps. */
    bool showsSteps = true;
    /** True: a ZIP archive is kept also when it does not read whole (its unpacking says so). */
    bool keepsDamagedArchives = false;

private:
    int perform() override;
    void downloadFinished (const CheckedDownload::Result& result);

    CheckedDownload download;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReportGenerationThread)
};

/** Asks the service whether the label's A&R administrator has an account, behind a window. */
class ARAdminLookupThread : public HttpRequestThread
{
public:
    explicit ARAdminLookupThread (juce::Component* wizard);

    juce::String id; // the result: the administrator's id as text, "" when none came back
    juce::String name, email, label;

private:
    int perform() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ARAdminLookupThread)
};

/** Invites the administrator to sign up, in the background; its reply is not shown. */
class ARAdminInviteThread : public HttpRequestThread
{
public:
    explicit ARAdminInviteThread (juce::Component* wizard);

    juce::String id, name, email, label;

private:
    int perform() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ARAdminInviteThread)
};
