#include "ReportRequestThreads.h"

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
    : HttpRequestThreadWithProgressWindow (title, true, false, wizard, 10000, {}, false)
{
}

ReportGenerationThread::~ReportGenerationThread() { stopRequest(); }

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

int ReportGenerationThread::perform()
{
    const auto step = [this] (double progress) { setProgress (showsSteps ? progress : -1.0); };
    step (0.0);
    const auto json = requestJson();
    step (0.3);

    int status = 0;
    const auto body = apiWrapper.sendReportGeneratorJson (json, &status);
    step (0.7);
    reportStatus = status;
    const auto reply = brvn::json::parse (body);

    if (status != 200)
    {
        errorMessage = ResponseParser::getPropertyText (reply, "message");

        if (errorMessage.isEmpty())
            errorMessage = textForRefusalWithoutMessage();

        invokeListenerCallback();
        return status;
    }

    const auto link = ResponseParser::getPropertyText (reply, "report_download_link");

    if (link.isEmpty())
    {
        errorMessage = unidentifiedErrorText();
        reportStatus = 500;
        invokeListenerCallback();
        return 500;
    }

    step (0.8);
    // The document keeps the name the address gives it (made safe and unique in the folder).
    download.start (link,
                    downloadFolder,
                    fileNameForLink (link),
                    {},
                    [this] (const CheckedDownload::Result& result) { downloadFinished (result); });
    return 200;
}

void ReportGenerationThread::downloadFinished (const CheckedDownload::Result& result)
{
    brvn::AppLogger::writeToLog (brvn::AppLogger::info, "Finished report download.", {});

    if (result.succeeded)
    {
        targetFile = result.file;
        reportStatus = 200;
        documentDownloaded ([this] { invokeListenerCallback(); });
        return;
    }

    brvn::AppLogger::writeToLog (brvn::AppLogger::warn, "The report could not be downloaded.", result.error);
    // A broken-off body or a refused address has no failing status of its own.
    reportStatus = result.status != 200 && result.status != 0 ? result.status : 500;
    invokeListenerCallback();
}

void ReportGenerationThread::invokeListenerCallback()
{
    // The download may end long after the request: a user who has signed out since is not
    // there to be told, and whoever signed in next must not be.
    getHandOff().post (
        [this]
        {
            if (onFinished != nullptr && isCompletionStillWanted())
                onFinished();
        });
}

//==============================================================================
ARAdminLookupThread::ARAdminLookupThread (juce::Component* wizard)
    : HttpRequestThreadWithProgressWindow ("Searching for A&R admin...", true, false, wizard, 10000, {}, true)
{
}

ARAdminLookupThread::~ARAdminLookupThread() { stopRequest(); }

int ARAdminLookupThread::perform()
{
    setProgress (-1.0);
    int status = 0;
    const auto body =
        apiWrapper.postMultipartFormData ("label-admin/lookup", true, adminParts (name, email, label), {}, {}, &status);
    id = ResponseParser::getPropertyText (readReply (status, body).getProperty ("admin", {}), "id");
    return status;
}

//==============================================================================
ARAdminInviteThread::ARAdminInviteThread (juce::Component* wizard)
    : HttpRequestThread ("A&R Admin Invite Thread", wizard)
{
}

ARAdminInviteThread::~ARAdminInviteThread() { stopRequest(); }

int ARAdminInviteThread::perform()
{
    int status = 0;
    apiWrapper.postMultipartFormData (
        "label-admin/send-invite", true, adminParts (name, email, label), {}, {}, &status);
    return status;
}
