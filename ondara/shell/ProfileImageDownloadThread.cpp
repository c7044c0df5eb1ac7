#include "ProfileImageDownloadThread.h"
#include "PictureFiles.h"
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
ProfileImageDownloadThread::ProfileImageDownloadThread()
    : HttpRequestThread (
        Options::background ("ProfileImageDowloadThread").withSession (Session::none).withAnySuccessStatus())
{
}

bool ProfileImageDownloadThread::isPicture (const juce::File& file)
{
    return pictureFiles::isWholePicture (file, pictureFiles::profilePicture);
}

juce::File ProfileImageDownloadThread::getPartialFile (const juce::File& target)
{
    return target.getSiblingFile ("." + target.getFileName() + ".part");
}

int ProfileImageDownloadThread::perform()
{
    pictureStored = false;
    const auto folder = targetFile.getParentDirectory();

    if (! folder.isDirectory())
        folder.createDirectory();

    const auto partial = getPartialFile (targetFile);
    partial.deleteFile();

    const auto fetched = apiWrapper.fetchToFile (imageUrl, partial);
    const auto status = fetched.status;

    // Only a whole picture answered with status 200 that decodes as an image is moved into
    // place: a broken transfer, an error page, JSON sent with status 200 or a stop leaves the
    // earlier picture (if any) alone, and without the file the next sign-in tries again.
    if (! fetched.succeeded (200, 200) || threadShouldExit() || ! isPicture (partial)
        || brvn::atomicFile::replaceWithFile (partial, targetFile).failed())
    {
        partial.deleteFile();
        return status;
    }

    pictureStored = true;
    return status;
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

juce::File ProfileImageManager::getProfileImageFile (const juce::String& userId, const juce::String& thumbnailPath)
{
    // The path comes from the service's reply: only a file below the file store is fetched.
    const auto address = ApiWrapper::fileStoreAddress (thumbnailPath);

    if (! address)
        return {};

    auto isUsable = [] (const juce::String& name) { return name.isNotEmpty() && name != "." && name != ".."; };

    // Each account's pictures in a folder of its own: the service may give two users' pictures
    // the same last segment ("thumb.png"), and one user's must never be shown for another.
    const auto folder = juce::File::createLegalFileName (userId);
    const auto name = juce::File::createLegalFileName (address->fromLastOccurrenceOf ("/", false, false));

    if (! isUsable (folder) || ! isUsable (name))
        return {};

    return getProfileImageFolder().getChildFile (folder).getChildFile (name);
}

ProfileImageManager::ProfileImageManager()
{
    downloadThread.onFinished = [this]
    {
        if (downloadThread.pictureStored && announcePicture != nullptr)
            announcePicture();
    };
}

void ProfileImageManager::startProfileImageStep (brvn::User& user, std::function<void()> pictureReady)
{
    const auto file = getProfileImageFile (user.userId, user.thumbnailPath);

    if (file == juce::File())
    {
        user.localProfileImageFile = {};
        return;
    }

    user.localProfileImageFile = file.getFullPathName();

    // A file that is no whole picture (an earlier version kept whatever a download gave) is
    // fetched again; it is replaced only by a picture.
    if (file.existsAsFile() && ProfileImageDownloadThread::isPicture (file))
    {
        juce::MessageManager::callAsync (
            [manager = juce::WeakReference<ProfileImageManager> (this), pictureReady]
            {
                if (manager != nullptr && pictureReady != nullptr)
                    pictureReady();
            });
        return;
    }

    // A newer sign-in's picture wins over one still downloading.
    downloadThread.stopRequest();
    announcePicture = std::move (pictureReady);
    downloadThread.imageUrl = juce::URL (ApiWrapper::fileStoreAddress (user.thumbnailPath).value_or (juce::String()));
    downloadThread.targetFile = file;
    downloadThread.startThread();
}
