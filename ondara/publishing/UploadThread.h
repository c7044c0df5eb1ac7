#pragma once

#include <brvn_rin/brvn_rin.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "RinFileReading.h"
#include "UploadRecords.h"
#include "web/ApiWrapper.h"
#include "web/HttpRequestThread.h"

/** Publishes a batch of RIN files behind the "Uploading" progress window.

    One run opens a batch, then for every file posts the recording's credits as JSON, uploads
    the ".rin" file itself and at most one picture of that recording, and at the end at most
    one album picture. The wizard fills the inputs before launchThread() and reads the outcome,
    isServerError() and errorMessage in its onFinished, which every
    run posts once (the base's completion: a run broken off says nothing of use). Only status
    200 is a success.

    The user's files are only read: each is decoded into a private document, changed in
    memory and thrown away. A run starts only when every file decodes, so nothing is half
    published because one of them was unreadable; a failing request ends the run, and what was
    already sent stays. A 401 is an ordinary failure here. The owner shows the outcome only
    while isForSignedInUser(): once its user has signed out it is nobody's to see. */
class UploadThread : public HttpRequestThread
{
public:
    struct RecordingImageInfo
    {
        juce::File image;
        juce::String hash;
        juce::String rinFileName; // name with extension of the RIN file whose recording it is for
    };

    struct AlbumImageInfo
    {
        juce::Array<ImageWithHash> images;
        juce::String albumTitle;
    };

    struct CreatedAlbum
    {
        juce::String artistName, albumTitle, albumHashid;
    };

    /** The documents of the files, in order, and the names of those that did not decode. */
    struct DecodedFiles
    {
        std::vector<brvn::Rin> documents;
        juce::StringArray unreadable;
    };

    static DecodedFiles decodeAll (const juce::Array<juce::File>& files);

    explicit UploadThread (juce::Component* centreAround);

    /** Judges one reply: false for status 200; otherwise records the failure (the reply's
        "message", or for a request that got no answer why not, unless its connection failed)
        and returns true. */
    bool checkStatusHandleError (int status, const juce::var& reply);

    /** The same for a reply's text: a 200 that is no answer of the service's (a page, a text
        cut off) is a failure too, as one that got no answer. */
    bool checkReplyHandleError (int status, const juce::String& body);

    int batchId = 0;
    juce::Array<juce::File> rinFiles;
    /** The documents of rinFiles, in order, read before the run (documents of the run's own:
        it changes them); when there are none the run reads the files itself. */
    std::vector<brvn::Rin> documents;
    juce::Array<RecordingImageInfo> recordingImages;
    juce::Array<AlbumImageInfo> albumImages;
    juce::Array<CreatedAlbum> createdAlbums;
    juce::Array<AlbumDescription> albumDescriptions;
    juce::Array<ImageAttribution> imageAttributions;
    juce::StringPairArray participantHashids { true };
    juce::String verificationJson;
    juce::String isPublicFlag;
    juce::String isLockedFlag;
    juce::String emailsJson;
    juce::String userId;
    /** What the last run's failure says, for its message ("" for a success, and for a failure
        that says nothing). */
    juce::String errorMessage;

    /** Whether the last run failed on an answer of status 400 or 500, which the problem report
        is offered for. */
    bool isServerError() const noexcept
    {
        return outcome != brvn::RequestOutcome::succeeded && (statusCode == 400 || statusCode == 500);
    }

private:
    /** Runs the upload; the owner hears of its end through the completion. */
    int perform() override;

    bool publish (const juce::File& file, brvn::Rin document);
    bool uploadAlbumPicture();
    ImageAttribution attributionFor (const juce::File& image) const;
    /** A failure of the run itself, before or without a request (no files, files that do not
        read): its text, and the outcome fileError. */
    void fail (const juce::String& text);
    /** Why the latest request got no answer ("The service did not answer in time." and the
        like); "" after an answer, and for a connection that failed. */
    juce::String whyNoAnswer();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UploadThread)
};
