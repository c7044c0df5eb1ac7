/*
 * Turns a list of RIN files into a sequence of requests, each depending on the answers before it.
 * perform() settles the documents, asks for a batch, calls publish() for the files in order and
 * ends with uploadAlbumPicture(). A step that returns false ends the run, and for a judged failure
 * statusCode and errorMessage then hold the reason. publish() also feeds later steps:
 * participantHashids carries people's ids on to the next files, and createdAlbums tells
 * uploadAlbumPicture() which releases exist.
 */
#include "UploadThread.h"
#include "shell/AlertMessages.h"
#include "web/ResponseParser.h"

#include <brvn_data_structures/brvn_data_structures.h>
#include <brvn_mirola_core/brvn_mirola_core.h>

namespace
{
// An unset flag takes the fallback; any other text, "0" included, goes through as it is.
juce::String flagOr (const juce::String& flag, const char* fallback)
{
    return flag.isEmpty() ? juce::String (fallback) : flag;
}

/** The run's integer reading of "batch_id": optional sign, then the leading digits. */
int leadingInteger (const juce::String& text)
{
    // Text without leading digits gives 0, which also stands for no batch. "-12abc" gives -12.
    const auto trimmed = text.trimStart();
    auto digits = trimmed.startsWithChar ('-') || trimmed.startsWithChar ('+') ? trimmed.substring (1) : trimmed;
    digits = digits.initialSectionContainingOnly ("0123456789");

    if (digits.isEmpty())
        return 0;

    // Ten digits always fit in 64 bits, so the parse cannot overflow before the clamp: 3000000000
    // becomes 2147483647. The sign is put back last, on a value whose negation fits in an int.
    const auto value = digits.substring (0, 10).getLargeIntValue();
    const auto clamped = (int) juce::jlimit ((juce::int64) 0, (juce::int64) std::numeric_limits<int>::max(), value);
    return trimmed.startsWithChar ('-') ? -clamped : clamped;
}
} // namespace

UploadThread::DecodedFiles UploadThread::decodeAll (const juce::Array<juce::File>& files)
{
    DecodedFiles decoded;

    for (const auto& file : files)
    {
        auto result = ReadRinFile::read (file);

        if (! result.decoded)
            decoded.unreadable.add (file.getFileName());

        // Added even when decoding failed, so that documents[i] keeps belonging to files[i];
        // callers must look at unreadable before using any of them.
        decoded.documents.push_back (result.rin);
    }

    return decoded;
}

UploadThread::UploadThread (juce::Component* centreAround)
    : HttpRequestThread (Options::window ("Uploading", centreAround).withSession (Session::signedInUser))
{
}

bool UploadThread::checkStatusHandleError (int status, const juce::var& reply)
{
    // Recorded for a success too, because perform() returns the status of the latest request
    // judged.
    statusCode = status;

    if (status == 200)
        return false;

    errorMessage = brvn::json::textOf (reply, "message");

    // A request that got no answer says why, when it was not a connection that failed.
    if (errorMessage.isEmpty())
        errorMessage = whyNoAnswer();

    return true;
}

bool UploadThread::checkReplyHandleError (int status, const juce::String& body)
{
    // A void result is how readReply() marks text that is no answer, so a 200 has to be tested for
    // it before the status alone is trusted to mean success.
    const auto reply = readReply (status, body);

    // readReply() made the run unreadable.
    if (status == 200 && reply.isVoid())
    {
        statusCode = status;
        errorMessage = whyNoAnswer();
        return true;
    }

    return checkStatusHandleError (status, reply);
}

juce::String UploadThread::whyNoAnswer()
{
    return alertText::requests::failureMessage (getTransferControl().getLastFailure(), {}, "reply");
}

void UploadThread::fail (const juce::String& text)
{
    // No status is set here: perform() has reset it to 0, so isServerError() stays false for these
    // failures.
    setReplyProblem (brvn::RequestOutcome::fileError);
    errorMessage = text;
}

// The search runs to the end on purpose: with two credits for one path the later one wins. An
// image without a credit gets a default-constructed one.
ImageAttribution UploadThread::attributionFor (const juce::File& image) const
{
    ImageAttribution found;

    for (const auto& attribution : imageAttributions)
        if (attribution.imageKey == image.getFullPathName())
            found = attribution;

    return found;
}

int UploadThread::perform()
{
    setProgress (-1.0);
    // The status of the run's latest request, which the run returns.
    statusCode = 0;
    errorMessage.clear();

    if (rinFiles.isEmpty())
    {
        fail ("No RIN files were selected.");
        return statusCode;
    }

    // Every file must read before anything is sent: a file that does not decode would be
    // published as an empty recording. The wizard hands over the documents it read (and
    // checked); otherwise the files are read here.
    auto decoded = documents.size() == (size_t) rinFiles.size() ? DecodedFiles { std::move (documents), {} }
                                                                : decodeAll (rinFiles);
    // The vector may have been moved from, so clear() puts it back into a known empty state. A
    // next run given no new documents then decodes its files itself.
    documents.clear();
    const auto& unreadable = decoded.unreadable;

    if (! unreadable.isEmpty())
    {
        fail ("These files could not be read as RIN files, so nothing was uploaded:\n"
              + unreadable.joinIntoString ("\n"));
        return statusCode;
    }

    // The batch groups the run's recordings on the service; an upload goes ahead without one.
    const auto batch = apiWrapper.getFromModel ("batch", {});
    // The reply is optional: without a usable "batch_id" the id becomes 0 and the run carries on.
    const auto batchReply = readOptionalReply (batch.status, batch.body);
    batchId = leadingInteger (ResponseParser::getPropertyText (batchReply, "batch_id"));

    if (threadShouldExit())
        return statusCode;

    // The index pairs a file with its document, which holds because both lists are in the same
    // order. A stop request is looked at after a successful publish() as well, so no further file
    // is begun.
    for (size_t i = 0; i < decoded.documents.size(); ++i)
        if (! publish (rinFiles.getReference ((int) i), decoded.documents[i]) || threadShouldExit())
            return statusCode;

    if (! uploadAlbumPicture())
        return statusCode;

    // Reached only when all steps succeeded. The earlier returns skip it, so a failed run leaves
    // these lists filled, among them the albums and people's ids gathered so far.
    rinFiles.clear();
    recordingImages.clear();
    albumImages.clear();
    createdAlbums.clear();
    albumDescriptions.clear();
    imageAttributions.clear();
    participantHashids.clear();
    return statusCode;
}

bool UploadThread::uploadAlbumPicture()
{
    // At most one album picture a run: the first whose release was published.
    for (const auto& entry : albumImages)
    {
        for (const auto& album : createdAlbums)
        {
            // Releases are matched by exact title. An entry without pictures is passed over, so a
            // later entry can still supply the picture.
            if (album.albumTitle != entry.albumTitle || entry.images.isEmpty())
                continue;

            const auto& image = entry.images.getReference (0);
            const auto reply = apiWrapper.uploadImage (
                image.file, "album", album.albumHashid, image.hash, attributionFor (image.file));
            // Returning here, whatever the result, is what keeps it to one picture. With covers 1
            // and 2 listed for "Sky", cover 1 is sent and cover 2 is not.
            return ! threadShouldExit() && ! checkReplyHandleError (reply.status, reply.body);
        }
    }

    // Having nothing to send counts as success.
    return true;
}

// Writes the run's settings into the document, posts it as JSON, then uses the ids in the reply to
// attach the file and a picture. Returns false when the run must end, by failure or by a stop
// request.
bool UploadThread::publish (const juce::File& file, brvn::Rin document)
{
    auto& recording = document.recording;
    auto& album = recording.albumRef.album;
    const auto isPublic = flagOr (isPublicFlag, "1");
    const auto isLocked = flagOr (isLockedFlag, "0");

    recording.tree.setProperty (brvn::RecordingIds::verification, verificationJson, nullptr);
    recording.tree.setProperty (brvn::RecordingIds::emails, emailsJson, nullptr);

    // The recording and its album carry the same flags, and searchable and viewable follow the
    // public flag: with both flags unset the three are "1" and is_locked is "0".
    for (auto* tree : { &recording.tree, &album.tree })
    {
        tree->setProperty (brvn::AlbumIds::is_public, isPublic, nullptr);
        tree->setProperty (brvn::AlbumIds::is_searchable, isPublic, nullptr);
        tree->setProperty (brvn::AlbumIds::is_viewable, isPublic, nullptr);
        tree->setProperty (brvn::AlbumIds::is_locked, isLocked, nullptr);
    }

    // People already named in an earlier reply go out with the id they got there. The map ignores
    // case, so "bo lee" finds the id stored for "Bo Lee".
    for (auto participant : document.participantList.getObjects())
        if (participantHashids.containsKey (participant.name.get()))
            participant.hashid = participantHashids[participant.name.get()];

    // Artist and title must both match exactly, and the last match wins: "" followed by "Notes on
    // the sky" leaves the latter.
    for (const auto& description : albumDescriptions)
        if (description.artistName == album.artist_name.get() && description.albumTitle == album.album_title.get())
            album.notes = description.description;

    // Must follow the changes above, since they reach the service through this text alone; the
    // file posted later is the one on disk.
    const auto json = brvn::json::toString (brvn::RIN::toJSON (document, true, true, userId));

    const auto answer = apiWrapper.sendJson ("surge/recordings", json, ApiWrapper::Method::post, batchId);
    const auto status = answer.status;
    const auto& body = answer.body;

    if (threadShouldExit())
        return false;

    if (body.isEmpty())
    {
        // No reply, or an empty one: the transfer's failure, the status's, or for a 200 one
        // that cannot be read.
        statusCode = status;
        errorMessage = whyNoAnswer();

        if (status == 200)
            setReplyProblem (brvn::RequestOutcome::unreadable);

        return false;
    }

    const auto reply = readReply (status, body);

    // Taken before the status is judged: a refused recording still names its people.
    if (auto* professionals = reply.getProperty ("professionals", {}).getArray())
    {
        for (const auto& professional : *professionals)
        {
            const auto participant = brvn::RIN::participantFromJSON (professional);
            participantHashids.set (participant.name.get(), participant.hashid.get());
        }
    }

    // A 200 that is no answer of the service's created no recording.
    // readReply() made the run unreadable.
    if (status == 200 && reply.isVoid())
    {
        statusCode = status;
        errorMessage = whyNoAnswer();
        return false;
    }

    if (checkStatusHandleError (status, reply))
        return false;

    // The two ids have different uses below: "id" ties the RIN file to the recording, "hashid" the
    // picture.
    const auto recordingHashid = ResponseParser::getPropertyText (reply, "hashid");
    const auto recordingId = ResponseParser::getPropertyText (reply, "id");

    juce::StringPairArray query;
    query.set ("recording", recordingId);
    const auto rinReply = apiWrapper.postMultipartFormData (
        "rin", ApiWrapper::Identification::signedInUser, {}, { { "rin", file } }, query);

    if (threadShouldExit() || checkReplyHandleError (rinReply.status, rinReply.body))
        return false;

    // Just the first album of the reply is noted. Without one, title and hashid come from a void
    // value. The entry is added once the RIN file was accepted, so a picture that fails afterwards
    // leaves the album listed.
    const auto albums = reply.getProperty ("albums", {});
    const auto firstAlbum = albums.isArray() && albums.size() > 0 ? albums[0] : juce::var();
    createdAlbums.add ({ ResponseParser::getPropertyText (reply, "artist_name"),
                         ResponseParser::getPropertyText (firstAlbum, "album_title"),
                         ResponseParser::getPropertyText (firstAlbum, "hashid") });

    // A picture chosen for the release is not also the recording's.
    for (int i = recordingImages.size(); --i >= 0;)
    {
        // Going backwards, a removal shifts only entries already visited.
        const auto path = recordingImages.getReference (i).image.getFullPathName();

        for (const auto& entry : albumImages)
        {
            if (std::any_of (entry.images.begin(),
                             entry.images.end(),
                             [&path] (const ImageWithHash& image) { return image.file.getFullPathName() == path; }))
            {
                recordingImages.remove (i);
                // Entry i is gone, so comparing it with further releases would remove another
                // picture in its place.
                break;
            }
        }
    }

    for (const auto& image : recordingImages)
    {
        if (image.rinFileName != file.getFileName())
            continue;

        const auto imageReply = apiWrapper.uploadImage (
            image.image, "recording", recordingHashid, image.hash, attributionFor (image.image));
        // The first picture naming this file decides the result, and any others for the file are
        // not sent.
        return ! threadShouldExit() && ! checkReplyHandleError (imageReply.status, imageReply.body);
    }

    return true;
}
