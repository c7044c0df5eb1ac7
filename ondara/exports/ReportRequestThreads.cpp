#include "ReportRequestThreads.h"
#include "shell/AlertMessages.h"
#include "web/ArchiveCheck.h"

#include <brvn_mirola_gui/brvn_mirola_gui.h>

namespace
{
std::vector<ApiWrapper::FormDataTuple>
    adminParts (const juce::String& name, const juce::String& email, const juce::String& label)
{
    return { { "name", name }, { "email", email }, { "label", label } };
}
} // namespace

juce::String ReportGenerationThread::unidentifiedErrorText()
{
    return "An unidentified error occurred. Contact support at " + brvn::ServiceSettings::supportEmail()
           + " if this issue persists.";
}

ReportGenerationThread::ReportGenerationThread (juce::Component* wizard, const juce::String& title)
    : HttpRequestThread (Options::window (title, wizard))
{
    completesOnExpiredSession = true;
}

juce::String ReportGenerationThread::buildRequestJson (int typeId,
                                                       const juce::String& adminId,
                                                       const juce::Array<juce::File>& rinFiles)
{
    juce::Array<juce::var> rins;

    // Whether a file decoded is not looked at here: the selection was checked before.
    for (const auto& file : rinFiles)
        rins.add (brvn::RIN::toJSON (brvn::RinXmlDecoder::decodeFile (file).rin, false, false, {}));

    auto* object = new juce::DynamicObject();
    object->setProperty ("report_requested", typeId);
    object->setProperty ("ar_admin_id", adminId.getIntValue());
    object->setProperty ("rins", rins);
    return brvn::json::toString (juce::var (object), false);
}

juce::String ReportGenerationThread::requestJson() const { return buildRequestJson (reportTypeId, arAdminId, files); }

juce::String ReportGenerationThread::fileNameForLink (const juce::String& link) const
{
    return juce::URL (link).getFileName();
}

namespace
{
/** Up to count bytes of the file from the position (from its end when fromEnd). */
juce::MemoryBlock bytesOf (const juce::File& file, juce::int64 count, bool fromEnd)
{
    juce::MemoryBlock bytes;
    juce::FileInputStream in (file);

    if (! in.openedOk())
        return bytes;

    const auto size = in.getTotalLength();
    const auto wanted = juce::jmin (count, size);

    if (fromEnd)
        in.setPosition (size - wanted);

    in.readIntoMemoryBlock (bytes, (ssize_t) wanted);
    return bytes;
}

bool startsWith (const juce::MemoryBlock& bytes, const char* prefix, size_t length)
{
    return bytes.getSize() >= length && std::memcmp (bytes.getData(), prefix, length) == 0;
}

bool endsWith (const juce::MemoryBlock& bytes, const char* suffix, size_t length)
{
    return bytes.getSize() >= length
           && std::memcmp (static_cast<const char*> (bytes.getData()) + bytes.getSize() - length, suffix, length) == 0;
}

bool isWebPage (const juce::File& body)
{
    const auto head = bytesOf (body, 512, false).toString().trimStart().toLowerCase();
    return head.startsWith ("<!doctype html") || head.startsWith ("<html") || head.startsWith ("<head")
           || head.startsWith ("<body");
}

/** A picture's or an archive's first bytes. */
bool isOtherKindOfFile (const juce::MemoryBlock& head)
{
    return startsWith (head, "\x89PNG", 4) || startsWith (head, "\xff\xd8\xff", 3) || startsWith (head, "GIF8", 4)
           || startsWith (head, "PK\x03\x04", 4);
}

bool isWholePdf (const juce::File& body)
{
    const auto head = bytesOf (body, 8, false);

    if (head.isEmpty())
        return false;

    // A PDF runs to its end marker, in the last kilobyte followed by at most a line end or two.
    if (startsWith (head, "%PDF-", 5))
        return bytesOf (body, 1024, true).toString().trimEnd().endsWith ("%%EOF");

    // Under its name, what is plainly another kind of file is not the document.
    return ! isOtherKindOfFile (head) && ! isWebPage (body);
}

bool isWholePicture (const juce::File& body)
{
    const auto head = bytesOf (body, 8, false);
    const auto tail = bytesOf (body, 12, true);

    if (startsWith (head, "\x89PNG\r\n\x1a\n", 8))
        return endsWith (tail, "\0\0\0\0IEND\xae\x42\x60\x82", 12);

    return startsWith (head, "\xff\xd8\xff", 3) && endsWith (tail, "\xff\xd9", 2);
}

} // namespace

bool ReportGenerationThread::isWholeDocument (const juce::File& body,
                                              const juce::String& name,
                                              bool archivesMayBeDamaged)
{
    const auto extension =
        name.containsChar ('.') ? name.fromLastOccurrenceOf (".", true, false).toLowerCase() : juce::String();

    if (extension == ".pdf")
        return isWholePdf (body);

    if (extension == ".png" || extension == ".jpg" || extension == ".jpeg")
        return isWholePicture (body);

    // A workbook or an archive that is one reads whole (or, as it may be kept damaged, starts as one).
    if ((extension == ".xlsx" || extension == ".zip") && startsWith (bytesOf (body, 4, false), "PK\x03\x04", 4))
        return archivesMayBeDamaged
               || archiveCheck::checkZipArchive (body, [] { return juce::Thread::currentThreadShouldExit(); }).whole;

    return ! isWebPage (body);
}

int ReportGenerationThread::perform()
{
    const auto step = [this] (double done) { setProgress (showsSteps ? done : -1.0); };
    step (0.0);
    const auto json = requestJson();
    step (0.3);

    const auto answer = apiWrapper.sendReportGeneratorJson (json);
    const auto status = answer.status;
    step (0.7);
    const auto reply = readReply (status, answer.body);

    if (status != 200)
    {
        errorMessage = ResponseParser::getPropertyText (reply, "message");

        if (errorMessage.isEmpty())
            errorMessage = textForRefusalWithoutMessage();

        return status;
    }

    const auto link = ResponseParser::getPropertyText (reply, "report_download_link");

    if (link.isEmpty())
    {
        errorMessage = unidentifiedErrorText();
        setReplyProblem (brvn::RequestOutcome::unreadable);
        return status;
    }

    step (0.8);
    // The document keeps the name the address gives it (made safe and unique in the folder).
    const auto name = fileNameForLink (link);
    download.start (
        link,
        downloadFolder,
        name,
        [name, damagedArchives = keepsDamagedArchives] (const juce::File& document) -> std::optional<juce::String>
        {
            if (isWholeDocument (document, name, damagedArchives))
                return juce::String();

            return std::nullopt;
        },
        [this] (const CheckedDownload::Result& result) { downloadFinished (result); });
    completesLater();
    return 200;
}

void ReportGenerationThread::downloadFinished (const CheckedDownload::Result& result)
{
    // A download can end before the run that started it has written its status and outcome (a
    // refused address ends at once). That run has nothing left to do but that: it is waited
    // for, so that the download's outcome replaces the run's and the completion reads both.
    waitForThreadToExit (-1);
    brvn::AppLogger::writeToLog (brvn::AppLogger::info, "Finished report download.", {});

    if (result.succeeded())
    {
        targetFile = result.file;
        documentDownloaded ([this] { postCompletion(); });
        return;
    }

    brvn::AppLogger::writeToLog (brvn::AppLogger::warn, "The report could not be downloaded.", result.error);
    outcome = result.outcome;

    // A body that came whole but is no document of its kind says so.
    if (result.outcome == brvn::RequestOutcome::damaged)
        errorMessage = alertText::requests::damagedDownloadMessage();

    postCompletion();
}

//==============================================================================
ARAdminLookupThread::ARAdminLookupThread (juce::Component* wizard)
    : HttpRequestThread (Options::window ("Searching for A&R admin...", wizard))
{
}

int ARAdminLookupThread::perform()
{
    setProgress (-1.0);
    const auto reply = apiWrapper.postMultipartFormData (
        "label-admin/lookup", ApiWrapper::Identification::signedInUser, adminParts (name, email, label));
    id = ResponseParser::getPropertyText (readReply (reply.status, reply.body).getProperty ("admin", {}), "id");
    return reply.status;
}

//==============================================================================
ARAdminInviteThread::ARAdminInviteThread (juce::Component* wizard)
    : HttpRequestThread (Options::background ("A&R Admin Invite Thread", wizard))
{
}

int ARAdminInviteThread::perform()
{
    return apiWrapper
        .postMultipartFormData (
            "label-admin/send-invite", ApiWrapper::Identification::signedInUser, adminParts (name, email, label))
        .status;
}
