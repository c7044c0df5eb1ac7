#include "ProfileImageDownloadThread.h"
#include "MainCommandIds.h"
#include "constants/OndaraConstants.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <png.h>

namespace picture
{
// The framework's decoders, built here against the system's libpng and libjpeg, do not
// survive their libraries' errors (a cut-off PNG ends the process), so a downloaded picture
// is tried with the libraries' own guarded reading before it is kept.
bool decodesAsPng (const juce::MemoryBlock& bytes)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;

    if (png_image_begin_read_from_memory (&image, bytes.getData(), bytes.getSize()) == 0)
        return false;

    image.format = PNG_FORMAT_RGBA;

    if (image.width == 0 || image.height == 0 || image.width > 4096 || image.height > 4096)
    {
        png_image_free (&image);
        return false;
    }

    std::vector<png_byte> pixels (PNG_IMAGE_SIZE (image));
    const auto ok = png_image_finish_read (&image, nullptr, pixels.data(), 0, nullptr) != 0;
    png_image_free (&image);
    return ok;
}

struct JpegErrors
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void leaveJpeg (j_common_ptr info) { std::longjmp (reinterpret_cast<JpegErrors*> (info->err)->jump, 1); }

void ignoreJpegMessage (j_common_ptr) {}

bool decodesAsJpeg (const juce::MemoryBlock& bytes)
{
    jpeg_decompress_struct info {};
    JpegErrors errors {};
    info.err = jpeg_std_error (&errors.manager);
    errors.manager.error_exit = leaveJpeg;
    errors.manager.output_message = ignoreJpegMessage;
    std::vector<JSAMPLE> row;

    if (setjmp (errors.jump) != 0)
    {
        jpeg_destroy_decompress (&info);
        return false;
    }

    jpeg_create_decompress (&info);
    jpeg_mem_src (&info, static_cast<const unsigned char*> (bytes.getData()), (unsigned long) bytes.getSize());

    if (jpeg_read_header (&info, TRUE) != JPEG_HEADER_OK || info.image_width > 4096 || info.image_height > 4096)
    {
        jpeg_destroy_decompress (&info);
        return false;
    }

    jpeg_start_decompress (&info);
    row.resize ((size_t) info.output_width * (size_t) info.output_components);

    while (info.output_scanline < info.output_height)
    {
        JSAMPROW rows[] = { row.data() };
        jpeg_read_scanlines (&info, rows, 1);
    }

    jpeg_finish_decompress (&info);
    // A picture cut off is filled in by the library with a warning; it is not a whole picture.
    const auto whole = errors.manager.num_warnings == 0;
    jpeg_destroy_decompress (&info);
    return whole;
}

bool decodes (const juce::MemoryBlock& bytes)
{
    const auto* data = static_cast<const unsigned char*> (bytes.getData());
    const auto size = bytes.getSize();

    if (size >= 8 && png_sig_cmp (data, 0, 8) == 0)
        return decodesAsPng (bytes);

    if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff)
        return decodesAsJpeg (bytes);

    // The framework's own GIF reader has no outside library behind it.
    if (size >= 6 && (std::memcmp (data, "GIF87a", 6) == 0 || std::memcmp (data, "GIF89a", 6) == 0))
    {
        juce::MemoryInputStream stream (bytes, false);
        return juce::GIFImageFormat().decodeImage (stream).isValid();
    }

    return false;
}
} // namespace picture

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
    : brvn::RequestThreadBase<juce::Thread> (ApiWrapper::stopWaitMs, "ProfileImageDowloadThread")
{
    onFinished = [this] { ProfileImageManager::invokeSetProfileImage (commandTarget); };
}

ProfileImageDownloadThread::~ProfileImageDownloadThread() { stopRequest(); }

bool ProfileImageDownloadThread::isPicture (const juce::File& file)
{
    juce::MemoryBlock bytes;

    if (file.getSize() > maxPictureBytes || ! file.loadFileAsData (bytes))
        return false;

    return picture::decodes (bytes);
}

juce::File ProfileImageDownloadThread::getPartialFile (const juce::File& target)
{
    return target.getSiblingFile ("." + target.getFileName() + ".part");
}

int ProfileImageDownloadThread::performRequest()
{
    pictureStored = false;
    const auto folder = targetFile.getParentDirectory();

    if (! folder.isDirectory())
        folder.createDirectory();

    const auto partial = getPartialFile (targetFile);
    partial.deleteFile();

    int status = 0;
    const auto complete = api.fetchToFile (imageUrl, partial, status);

    // Only a whole picture answered with status 200 that decodes as an image is moved into
    // place: a broken transfer, an error page, JSON sent with status 200 or a stop leaves the
    // earlier picture (if any) alone, and without the file the next sign-in tries again.
    if (! complete || threadShouldExit() || ! isPicture (partial) || ! partial.moveFileTo (targetFile))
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
    downloadThread.stopRequest();
    downloadThread.commandTarget = mainCommandTarget;
    downloadThread.imageUrl = juce::URL (ApiWrapper::fileStoreAddress (user.thumbnailPath).value_or (juce::String()));
    downloadThread.targetFile = file;
    downloadThread.startThread();
}
