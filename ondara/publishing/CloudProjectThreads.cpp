#include "CloudProjectThreads.h"

#include <brvn_mirola_gui/brvn_mirola_gui.h>

namespace
{
constexpr int stopTimeoutMs = 10000;
} // namespace

GetCloudProjectsThread::GetCloudProjectsThread (brvn::ProjectTransferRole transferRole, juce::Component* parent)
    : HttpRequestThreadWithProgressWindow ("Fetching Cloud Projects...", true, false, parent, stopTimeoutMs, {}, true),
      role (transferRole)
{
}

GetCloudProjectsThread::~GetCloudProjectsThread() { stopRequest(); }

int GetCloudProjectsThread::perform()
{
    setProgress (-1.0);
    int status = 0;
    const auto body = apiWrapper.getCloudProjectsJson (&status);
    const auto reply = readReply (status, body, ReplyShape::object, brvn::json::listBounds);
    projects.clear();

    // A list the service does not send is an empty one; one of another type is no list.
    const auto list = reply.getProperty (brvn::CloudProjectMetadata::listName (role), {});

    const auto isProject = [] (const juce::var& item) { return item.getDynamicObject() != nullptr; };

    if (! list.isVoid()
        && (! list.isArray() || ! std::all_of (list.getArray()->begin(), list.getArray()->end(), isProject)))
        setReplyProblem (brvn::RequestOutcome::unreadable);
    else
        projects = brvn::CloudProjectMetadata::fromListReply (reply, role);

    return status;
}

//==============================================================================
DownloadCloudProjectThread::DownloadCloudProjectThread (juce::Component* parent)
    : HttpRequestThreadWithProgressWindow ("Downloading Project...", true, false, parent, stopTimeoutMs, {}, true)
{
}

DownloadCloudProjectThread::~DownloadCloudProjectThread() { stopRequest(); }

juce::String DownloadCloudProjectThread::fileNameFor (const brvn::Rin& document)
{
    return document.recording.artist_name.get() + " - " + document.recording.title.get() + ".rin";
}

int DownloadCloudProjectThread::perform()
{
    setProgress (-1.0);
    int status = 0;
    const auto body = apiWrapper.getFullCloudProjectJson (project.path, &status);
    const auto value = brvn::json::parse (body);

    // The project is one JSON object; an array or an error page is not one.
    if (status != 200 || value.getDynamicObject() == nullptr)
        return 400;

    const auto folder = juce::File::isAbsolutePath (destinationFolder) ? juce::File (destinationFolder) : juce::File();

    if (! folder.isDirectory())
        return 200;

    const auto document = brvn::CloudProjectJSON::toRIN (value);
    const auto file = brvn::fileHelpers::getUniqueFile (folder.getFullPathName(), fileNameFor (document));
    fileWritten = brvn::RinXmlEncoder::writeToFile (document, file);

    if (fileWritten)
        savedFile = file.getFullPathName();

    return 200;
}

//==============================================================================
DeleteCloudProjectThread::DeleteCloudProjectThread (brvn::ProjectTransferRole transferRole, juce::Component* parent)
    : HttpRequestThreadWithProgressWindow ("Deleting Project...", true, false, parent, stopTimeoutMs, {}, true),
      role (transferRole)
{
}

DeleteCloudProjectThread::~DeleteCloudProjectThread() { stopRequest(); }

int DeleteCloudProjectThread::perform()
{
    setProgress (-1.0);
    int status = 0;
    apiWrapper.deleteCloudProject (project.id, role == brvn::ProjectTransferRole::received, &status);
    return status;
}
