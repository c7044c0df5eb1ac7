#pragma once

#include <brvn_mirola_core/brvn_mirola_core.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "web/HttpRequestThread.h"

/** Fetches the signed-in user's thumbnail from the cloud file store into the profile image
    folder on its own thread; its completion tells the owner whether the picture was stored.
    Stopping the thread (its owner's destructor does) breaks the download off.

    The picture arrives in a temporary file beside the target and is moved into place only
    after a complete download with status 200 whose body decodes as an image, so a broken
    transfer, an error page or a JSON answer never becomes the picture that later sign-ins
    reuse. */
class ProfileImageDownloadThread : public HttpRequestThread
{
public:
    ProfileImageDownloadThread();

    /** Written by the profile image step before startThread(). */
    juce::URL imageUrl;
    juce::File targetFile;
    /** The result, read in the completion: the picture is in targetFile. */
    bool pictureStored = false;

    /** The temporary file a download of the target goes to first. */
    static juce::File getPartialFile (const juce::File& target);

    /** Whether the file holds a whole PNG, JPEG or GIF picture within a profile picture's
        bounds (pictureFiles::profilePicture). */
    static bool isPicture (const juce::File& file);

private:
    int perform() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProfileImageDownloadThread)
};

/** The login page's holder of the download thread, and the rule that turns a sign-in reply
    into a picture file. */
class ProfileImageManager
{
public:
    ProfileImageManager();

    /** After an accepted sign-in: sets the user's local picture file and either announces the
        picture already on disk (pictureReady, asynchronously) or starts its download (also
        over a file there that is no whole picture), whose completion announces it once it is
        stored. A thumbnail whose last path segment makes no usable file name gives no picture
        at all. Nothing is announced once this has gone. */
    void startProfileImageStep (brvn::User& user, std::function<void()> pictureReady);

    /** The file a user's thumbnail path is kept in: its last segment, made a legal file name,
        in the user's folder (the user id, made legal) of the profile image folder; none when
        either name is empty, "." or "..". */
    static juce::File getProfileImageFile (const juce::String& userId, const juce::String& thumbnailPath);

    /** The profile image folder: the program's own, unless a test has put it elsewhere. */
    static juce::File getProfileImageFolder();

    class ScopedFolder
    {
    public:
        explicit ScopedFolder (const juce::File& folder);
        ~ScopedFolder();

    private:
        juce::File previous;
        JUCE_DECLARE_NON_COPYABLE (ScopedFolder)
    };

    brvn::OwnedRequest<ProfileImageDownloadThread> downloadThread;

private:
    std::function<void()> announcePicture;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ProfileImageManager)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProfileImageManager)
};
