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
    stopThread (5000);

    // Destroying the task waits for its own thread, which may be inside finished().
    std::unique_ptr<juce::URL::DownloadTask> running;
    {
        const juce::ScopedLock sl (lock);
        running = std::move (download);
    }
    running.reset();
}

juce::File ProfileImageDownloadThread::getPartialFile (const juce::File& target)
{
    return target.getSiblingFile ("." + target.getFileName() + ".part");
}

void ProfileImageDownloadThread::run()
{
    const auto folder = targetFile.getParentDirectory();

    if (! folder.isDirectory())
        folder.createDirectory();

    std::unique_ptr<juce::URL::DownloadTask> earlier;
    {
        const juce::ScopedLock sl (lock);
        earlier = std::move (download);
    }
    earlier.reset();

    const auto partial = getPartialFile (targetFile);
    partial.deleteFile();

    {
        const juce::ScopedLock sl (lock);
        pendingTarget = commandTarget;
        pendingFile = targetFile;
    }

    auto task = imageUrl.downloadToFile (partial, juce::URL::DownloadTaskOptions().withListener (this));

    const juce::ScopedLock sl (lock);
    download = std::move (task);
}

void ProfileImageDownloadThread::finished (juce::URL::DownloadTask* task, bool success)
{
    juce::ApplicationCommandTarget* target = nullptr;
    juce::File file;
    {
        const juce::ScopedLock sl (lock);
        target = pendingTarget;
        file = pendingFile;
    }

    const auto partial = task->getTargetLocation();

    // The framework calls a transfer that ended with an error page a success too.
    if (! success || task->statusCode() != 200 || file == juce::File() || ! partial.moveFileTo (file))
    {
        partial.deleteFile();
        return;
    }

    ProfileImageManager::invokeSetProfileImage (target);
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
    const auto address = brvn::urls::s3BucketPath() + thumbnailPath;
    const auto name = juce::File::createLegalFileName (address.fromLastOccurrenceOf ("/", false, false));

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

    downloadThread.commandTarget = mainCommandTarget;
    downloadThread.imageUrl = juce::URL (brvn::urls::s3BucketPath() + user.thumbnailPath);
    downloadThread.targetFile = file;
    downloadThread.startThread();
}
