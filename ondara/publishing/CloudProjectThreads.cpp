#include "CloudProjectThreads.h"

#include <brvn_data_structures/helpers/brvn_JsonLists.h>
#include <brvn_mirola_gui/brvn_mirola_gui.h>

GetCloudProjectsThread::GetCloudProjectsThread (brvn::ProjectTransferRole transferRole, juce::Component* parent)
    : HttpRequestThread (Options::window ("Fetching Cloud Projects...", parent).withCancelButton()), role (transferRole)
{
}

int GetCloudProjectsThread::perform()
{
    setProgress (-1.0);
    const auto reply = apiWrapper.getCloudProjectsJson();
    const auto status = reply.status;
    const auto& body = reply.body;
    projects.clear();

    // The list is read one project at a time, so that a long one never stands in memory as
    // values all at once: only its rows are kept.
    juce::Array<brvn::CloudProjectMetadata> read;
    bool onlyProjects = true;
    auto found = brvn::json::MemberList::absent;
    const auto parsed = brvn::json::forEachMemberElement (
        body,
        brvn::CloudProjectMetadata::listName (role),
        [&] (const juce::var& item)
        {
            onlyProjects = item.getDynamicObject() != nullptr;

            if (onlyProjects)
                read.add (brvn::CloudProjectMetadata::fromListItem (item));

            return onlyProjects;
        },
        found);

    // A list the service does not send is an empty one; one of another type, or one holding
    // what is no project, is no list. The body of a refusal is only read for what it lists.
    if (status != 200)
    {
        if (parsed && found == brvn::json::MemberList::array)
            projects = std::move (read);
    }
    else if (! onlyProjects || parsed.refusal == brvn::json::Refusal::notJson
             || (parsed && found == brvn::json::MemberList::other))
    {
        setReplyProblem (brvn::RequestOutcome::unreadable);
    }
    else if (parsed.refusal == brvn::json::Refusal::tooLarge)
    {
        setReplyProblem (brvn::RequestOutcome::tooLarge);
    }
    else if (parsed)
    {
        projects = std::move (read);
    }

    return status;
}

//==============================================================================
DownloadCloudProjectThread::DownloadCloudProjectThread (juce::Component* parent)
    : HttpRequestThread (Options::window ("Downloading Project...", parent))
{
}

juce::String DownloadCloudProjectThread::fileNameFor (const brvn::Rin& document)
{
    return document.recording.artist_name.get() + " - " + document.recording.title.get() + ".rin";
}

int DownloadCloudProjectThread::perform()
{
    setProgress (-1.0);
    const auto reply = apiWrapper.getFullCloudProjectJson (project.path);
    const auto status = reply.status;
    // The project is one JSON object; an array or an error page is not one.
    const auto value = readReply (status, reply.body);

    if (status != 200 || value.isVoid())
        return status;

    const auto folder = juce::File::isAbsolutePath (destinationFolder) ? juce::File (destinationFolder) : juce::File();
    const auto document = brvn::CloudProjectJSON::toRIN (value);
    const auto file = folder.isDirectory()
                          ? brvn::fileHelpers::getUniqueFile (folder.getFullPathName(), fileNameFor (document))
                          : juce::File();

    if (file != juce::File() && brvn::RinXmlEncoder::writeToFile (document, file))
        savedFile = file.getFullPathName();
    else
        setReplyProblem (brvn::RequestOutcome::fileError);

    return status;
}

//==============================================================================
DeleteCloudProjectThread::DeleteCloudProjectThread (brvn::ProjectTransferRole transferRole, juce::Component* parent)
    : HttpRequestThread (Options::window ("Deleting Project...", parent)), role (transferRole)
{
}

int DeleteCloudProjectThread::perform()
{
    setProgress (-1.0);
    return apiWrapper.deleteCloudProject (project.id, role).status;
}
