#pragma once

#include "ArchiveUnpacking.h"
#include "ReportRequestThreads.h"

#include <juce_graphics/juce_graphics.h>

/** The social-media image request: one recording and its prepared cover picture go to the
    report service, and the image it lays out is downloaded into the page's folder. A ".zip"
    result is unpacked into a folder beside it (see archiveUnpacking) and then deleted; one
    that cannot be unpacked safely is kept as it came. */
class SocialMediaImageGeneratorThread : public ReportGenerationThread
{
public:
    explicit SocialMediaImageGeneratorThread (juce::Component* wizard);

    /** The request's JSON text: "report_requested", the picture as Base64 ("" when it could not
        be encoded), its mime type by the file's extension (exact: ".png", ".jpg", ".jpeg",
        else "") and the recording ("rins": null when the file does not decode). The picture
        is written as PNG or JPEG by the extension, ignoring case, in memory. */
    static juce::String buildRequestJson (int reportTypeId,
                                          const juce::File& imageFile,
                                          const juce::Image& image,
                                          const juce::File& rinFile);

    /** The file name a result link gives: its last segment without the query, "+" as a blank
        and %-escapes decoded, reduced to its last path component. */
    static juce::String fileNameForResultLink (const juce::String& link);

    // Set by the owner before launch.
    juce::File rinFile, imageFile;
    juce::Image image;
    archiveUnpacking::Limits unpackingLimits;

    // Read by the owner in onFinished: the archive that was kept because it could not be
    // unpacked safely ("" when there was none), and the entry found damaged in it, if any.
    juce::File keptArchive;
    juce::String damagedEntry;

protected:
    juce::String requestJson() const override;
    juce::String fileNameForLink (const juce::String& link) const override { return fileNameForResultLink (link); }
    void documentDownloaded (std::function<void()> finish) override;

private:
    /** Unpacks the downloaded archive on a thread of its own, so that a large one does not
        hold up the program; the result comes back on the message thread. Destroying it waits
        for the unpacking (bounded by the limits), so nothing is written after it has gone. */
    class ArchiveUnpackingThread : public juce::Thread
    {
    public:
        using Done = std::function<void (const archiveUnpacking::Result&)>;

        ArchiveUnpackingThread (const juce::File& archive, const archiveUnpacking::Limits& limits, Done onDone);
        ~ArchiveUnpackingThread() override;

        void run() override;

    private:
        const juce::File archive;
        const archiveUnpacking::Limits limits;
        Done onDone;
        brvn::MessageThreadHandOff handOff;
    };

    void archiveUnpacked (const archiveUnpacking::Result& unpacked);

    std::unique_ptr<ArchiveUnpackingThread> unpackingThread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SocialMediaImageGeneratorThread)
};
