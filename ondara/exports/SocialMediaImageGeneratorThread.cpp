/*
 * Builds the JSON request for a social-media image, names the downloaded result and, for a ".zip",
 * unpacks it on a second thread. Without an archive, documentDownloaded() finishes at once;
 * otherwise the unpacking result passes through archiveUnpacked() before the finish callback runs.
 * That order lets the callback find targetFile, keptArchive and damagedEntry already settled.
 */
#include "SocialMediaImageGeneratorThread.h"

#include <brvn_mirola_gui/brvn_mirola_gui.h>

namespace
{
/** The picture written by the format its file's extension names (ignoring case); "" when none
    does or the writing fails. */
juce::String encodedPicture (const juce::File& imageFile, const juce::Image& image)
{
    // Both formats live on the stack and the pointer below merely refers to one of them, so it
    // must not leave this function.
    juce::PNGImageFormat png;
    juce::JPEGImageFormat jpeg;
    // The cast gives the two branches a common type, as pointers to the PNG and JPEG classes do
    // not convert to each other.
    juce::ImageFileFormat* format = png.usesFileExtension (imageFile)    ? static_cast<juce::ImageFileFormat*> (&png)
                                    : jpeg.usesFileExtension (imageFile) ? &jpeg
                                                                         : nullptr;
    juce::MemoryOutputStream bytes;

    // The order counts: the null test has to come before format is dereferenced.
    if (format == nullptr || ! image.isValid() || ! format->writeImageToStream (image, bytes))
        return {};

    return juce::Base64::toBase64 (bytes.getData(), bytes.getDataSize());
}

juce::String mimeTypeFor (const juce::File& imageFile)
{
    // The extension comes with its dot, so "cover.jpeg" gives ".jpeg" and "image/jpeg", while
    // "cover.gif" gives "".
    const auto extension = imageFile.getFileExtension();

    if (extension == ".png")
        return "image/png";

    return extension == ".jpg" || extension == ".jpeg" ? "image/jpeg" : juce::String();
}
} // namespace

SocialMediaImageGeneratorThread::SocialMediaImageGeneratorThread (juce::Component* wizard)
    : ReportGenerationThread (wizard, "Generating image...")
{
    // Both flags are inherited, so they are set in the body; an initialiser list cannot name
    // members of a base class.
    showsSteps = false;
    keepsDamagedArchives = true;
}

juce::String SocialMediaImageGeneratorThread::buildRequestJson (int typeId,
                                                                const juce::File& picture,
                                                                const juce::Image& prepared,
                                                                const juce::File& recording)
{
    // The object is reference counted: the juce::var in the return statement takes it over and
    // frees it, so nothing here deletes it.
    auto* object = new juce::DynamicObject();
    object->setProperty ("report_requested", typeId);
    object->setProperty ("album_cover_image", encodedPicture (picture, prepared));
    object->setProperty ("album_cover_mime_type", mimeTypeFor (picture));

    const auto decoded = brvn::RinXmlDecoder::decodeFile (recording);
    object->setProperty ("rins",
                         decoded.decoded
                             ? juce::var (juce::Array<juce::var> { brvn::RIN::toJSON (decoded.rin, false, false, {}) })
                             : juce::var());
    return brvn::json::toString (juce::var (object), false);
}

juce::String SocialMediaImageGeneratorThread::fileNameForResultLink (const juce::String& link)
{
    // Query and fragment go first, because a slash inside them would be taken for the last
    // separator. "a/My+Cover%20Art.zip?k=x/y" becomes "a/My+Cover%20Art.zip" here and "My Cover
    // Art.zip" in the end.
    auto segment = link.upToFirstOccurrenceOf ("?", false, false).upToFirstOccurrenceOf ("#", false, false);
    // "+" has to be replaced before decoding, or a plus sign written as "%2B" would become a blank
    // too.
    segment = segment.fromLastOccurrenceOf ("/", false, false).replaceCharacter ('+', ' ');
    const auto decoded = juce::URL::removeEscapeChars (segment);
    // Decoding can bring new separators out of "%2F" and "%5C", so the last component is taken
    // once more: "x%5Cart.zip" gives "art.zip".
    return decoded.replaceCharacter ('\\', '/').fromLastOccurrenceOf ("/", false, false);
}

juce::String SocialMediaImageGeneratorThread::requestJson() const
{
    return buildRequestJson (reportTypeId, imageFile, image, rinFile);
}

void SocialMediaImageGeneratorThread::documentDownloaded (std::function<void()> finish)
{
    // Only an archive named so exactly is unpacked.
    if (targetFile.getFileExtension() != ".zip")
    {
        finish();
        return;
    }

    // The thread copies the file and the limits, so a later change of targetFile does not reach
    // it. finish is captured by value because the callback runs after this method has returned.
    unpackingThread =
        std::make_unique<ArchiveUnpackingThread> (targetFile,
                                                  unpackingLimits,
                                                  [this, finish] (const archiveUnpacking::Result& unpacked)
                                                  {
                                                      archiveUnpacked (unpacked);
                                                      finish();
                                                  });
    unpackingThread->startThread (juce::Thread::Priority::low);
}

void SocialMediaImageGeneratorThread::archiveUnpacked (const archiveUnpacking::Result& unpacked)
{
    if (unpacked.succeeded)
    {
        // The archive is deleted while targetFile still names it; after the assignment below, the
        // path stands for the unpacked folder.
        targetFile.deleteFile();
        targetFile = unpacked.folder;
        return;
    }

    // On failure targetFile is left alone and still names the archive.
    brvn::AppLogger::writeToLog (brvn::AppLogger::warn,
                                 "The downloaded archive was kept without unpacking it.",
                                 targetFile.getFullPathName() + ": " + unpacked.error);
    keptArchive = targetFile;
    damagedEntry = unpacked.damagedEntry;
}

//==============================================================================
SocialMediaImageGeneratorThread::ArchiveUnpackingThread::ArchiveUnpackingThread (const juce::File& file,
                                                                                 const archiveUnpacking::Limits& caps,
                                                                                 Done done)
    : juce::Thread ("Archive unpacking"), archive (file), limits (caps), onDone (std::move (done))
{
}

SocialMediaImageGeneratorThread::ArchiveUnpackingThread::~ArchiveUnpackingThread()
{
    handOff.cutOff();
    // -1 waits without a time limit. The wait belongs in this destructor, since run() uses members
    // that are destroyed right after it.
    stopThread (-1);
}

void SocialMediaImageGeneratorThread::ArchiveUnpackingThread::run()
{
    auto unpacked = archiveUnpacking::unpackBeside (archive, limits);

    // The result is moved into the callback, because the local variable is gone once run()
    // returns.
    handOff.post (
        [this, unpacked = std::move (unpacked)]
        {
            if (onDone != nullptr)
                onDone (unpacked);
        });
}
