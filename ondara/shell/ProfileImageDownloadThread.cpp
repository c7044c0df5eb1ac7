#include "ProfileImageDownloadThread.h"
#include "MainCommandIds.h"
#include "constants/OndaraConstants.h"

namespace
{
juce::File& folderOverride()
{
    static juce::File folder;
    return folder;
}
} // namespace

//==============================================================================
ProfileImageDownloadThread::ProfileImageDownloadThread() : juce::Thread ("ProfileImageDowloadThread") {}

ProfileImageDownloadThread::~ProfileImageDownloadThread()
{
    signalThreadShouldExit();
    brvn::stopThreadAndWait (*this, ApiWrapper::stopWaitMs);
}

juce::File ProfileImageDownloadThread::getPartialFile (const juce::File& target)
{
    return target.getSiblingFile ("." + target.getFileName() + ".part");
}

void ProfileImageDownloadThread::run()
{
    api.allowTransfers();

    if (threadShouldExit())
        return;

    const auto folder = targetFile.getParentDirectory();

    if (! folder.isDirectory())
        folder.createDirectory();

    const auto partial = getPartialFile (targetFile);
    partial.deleteFile();

    int status = 0;
    const auto complete = api.fetchToFile (imageUrl, partial, status);

    // Only a whole picture answered with status 200 is moved into place; a broken transfer,
    // an error page or a stop leaves the earlier picture (if any) alone.
    if (! complete || threadShouldExit() || ! partial.moveFileTo (targetFile))
    {
        partial.deleteFile();
        return;
    }

    ProfileImageManager::invokeSetProfileImage (commandTarget);
}

//==============================================================================
juce::File ProfileImageManager::getProfileImageFolder()
{
    if (folderOverride() != juce::File())
        return folderOverride();

    return juce::File (ondara::runtimeFiles::profileImageDir);
}

ProfileImageManager::ScopedFolder::ScopedFolder (const juce::File& folder) : previous (folderOverride())
{
    folderOverride() = folder;
}

ProfileImageManager::ScopedFolder::~ScopedFolder() { folderOverride() = previous; }

juce::File ProfileImageManager::getProfileImageFile (const juce::String& thumbnailPath)
{
    // The path comes from the service's reply: only a file below the file store is fetched.
    const auto address = ApiWrapper::fileStoreAddress (thumbnailPath);

    if (! address)
        return {};

    const auto name = juce::File::createLegalFileName (address->fromLastOccurrenceOf ("/", false, false));

    if (name.isEmpty() || name == "." || name == "..")
        return {};

    return getProfileImageFolder().getChildFile (name);
}

void ProfileImageManager::invokeSetProfileImage (juce::ApplicationCommandTarget* target)
{
    if (target != nullptr)
        target->invoke (juce::ApplicationCommandTarget::InvocationInfo (MainCommandIds::setProfileImage), true);
}

void ProfileImageManager::startProfileImageStep (brvn::User& user, juce::ApplicationCommandTarget* mainCommandTarget)
{
    const auto file = getProfileImageFile (user.thumbnailPath);

    if (file == juce::File())
    {
        user.localProfileImageFile = {};
        return;
    }

    user.localProfileImageFile = file.getFullPathName();

    if (file.existsAsFile())
    {
        invokeSetProfileImage (mainCommandTarget);
        return;
    }

    // A newer sign-in's picture wins over one still downloading.
    brvn::stopThreadAndWait (downloadThread, ApiWrapper::stopWaitMs);
    downloadThread.commandTarget = mainCommandTarget;
    downloadThread.imageUrl = juce::URL (ApiWrapper::fileStoreAddress (user.thumbnailPath).value_or (juce::String()));
    downloadThread.targetFile = file;
    downloadThread.startThread();
}
