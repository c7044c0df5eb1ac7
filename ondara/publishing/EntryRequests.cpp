#include "EntryRequests.h"

#include <brvn_mirola_core/brvn_mirola_core.h>
#include <brvn_mirola_gui/brvn_mirola_gui.h>

#include "web/ArchiveCheck.h"

#include <set>

namespace
{
/** The id percent-encoded for the path, or nothing for an empty id or one that would change
    the path: such a request is not sent. */
std::optional<juce::String> entryPathId (const juce::String& id)
{
    if (id.isEmpty())
        return std::nullopt;

    return ApiWrapper::encodePathIdentifier (id);
}
} // namespace

void entryCommands::invokeAsync (juce::ApplicationCommandTarget* target, juce::CommandID command)
{
    // The framework posts the command to the first target of the chain that takes it; its
    // perform() runs later on the message thread.
    if (target == nullptr)
        target = juce::JUCEApplication::getInstance();

    if (target != nullptr)
        target->invoke (juce::ApplicationCommandTarget::InvocationInfo (command), true);
}

//==============================================================================
GetEntriesThread::GetEntriesThread (juce::Component* page)
    : HttpRequestThread (Options::window ("Fetching Entries...", page).withCancelButton())
{
    completesOnExpiredSession = true;
}

juce::String entryStatusText (const juce::String& isPublic, const juce::String& isLocked)
{
    return juce::String (isPublic.getIntValue() == 1 ? "Public" : "Private") + " / "
           + (isLocked.getIntValue() == 1 ? "Locked" : "Unlocked");
}

namespace
{
using brvn::json::textOf;

/** The rows of one entry of the reply: its recording, and its release when it names one not
    listed yet. */
void addRows (EntryRows& rows, std::set<juce::String>& listedReleases, const juce::var& entry)
{
    const auto id = textOf (entry, "id");
    rows.idToHashid[id] = textOf (entry, "hashid");

    EntryRowData recording;
    recording.id = id;
    recording.cells.add ({ textOf (entry, "artist_name"), "artist_name" });
    recording.cells.add ({ textOf (entry, "title"), "title" });
    recording.cells.add ({ textOf (entry, "created_at"), {} });
    recording.cells.add ({ entryStatusText (textOf (entry, "is_public"), textOf (entry, "is_locked")), {} });
    rows.recordings.add (std::move (recording));

    // The release is the first element of "albums".
    const auto* albums = entry["albums"].getArray();

    if (albums == nullptr || albums->isEmpty())
        return;

    const auto& album = albums->getReference (0);
    const auto title = textOf (album, "album_title");
    const auto hashid = textOf (album, "hashid");

    if (title.isEmpty() || ! listedReleases.insert (hashid).second)
        return;

    EntryRowData release;
    release.id = textOf (album, "id");
    release.name = hashid;
    release.cells.add ({ title, "album_title" });
    release.cells.add ({ textOf (album, "artist_name"), "artist_name" });
    rows.releases.add (std::move (release));
}
} // namespace

int GetEntriesThread::perform()
{
    setProgress (-1.0);
    // The rows the page left here go now, on this thread.
    rows = {};

    const auto reply = apiWrapper.getFromModel (
        model, userId, ApiWrapper::ModelQuery().forUser().withSearch (searchTerm).ofGrowingList());
    const auto status = reply.status;
    const auto& body = reply.body;

    EntryRows made;
    std::set<juce::String> listedReleases;
    const auto whole = brvn::json::forEachArrayElement (
        body,
        [&] (const juce::var& entry)
        {
            // An element that is no entry makes the list one the service did not mean.
            if (entry.getDynamicObject() == nullptr)
                return false;

            addRows (made, listedReleases, entry);
            return true;
        },
        brvn::json::listBounds);

    // A list answered 200 that is not whole (cut off without a length, an HTML page) is not
    // taken for an empty one, nor one that holds more than this version reads. A 404 lists
    // nothing.
    if (status == 200 && ! whole)
    {
        setReplyProblem (whole.refusal == brvn::json::Refusal::tooLarge ? brvn::RequestOutcome::tooLarge
                                                                        : brvn::RequestOutcome::unreadable);
    }
    else if (status == 200 || status == 404)
    {
        if (whole)
            rows = std::move (made);

        rows.fresh = true;
    }

    userId = {};
    searchTerm = {};
    return status;
}

//==============================================================================
UpdateThread::UpdateThread (juce::Component* page) : HttpRequestThread (Options::window ("Loading...", page))
{
    completesOnExpiredSession = true;
}

void UpdateThread::setValues (const juce::String& key, const juce::String& value)
{
    auto* object = new juce::DynamicObject();
    object->setProperty (juce::Identifier (key), value);
    requestBody = brvn::json::toString (juce::var (object), false);
}

int UpdateThread::perform()
{
    setProgress (-1.0);

    int status = 0;

    if (const auto id = entryPathId (entryId))
        status = apiWrapper.sendJson (model + "/" + *id, requestBody, ApiWrapper::Method::put).status;

    return status;
}

//==============================================================================
DeleteEntriesThread::DeleteEntriesThread (juce::Component* page)
    : HttpRequestThread (Options::window ("Fetching Entries...", page))
{
    completesOnExpiredSession = true;
}

int DeleteEntriesThread::perform()
{
    setProgress (-1.0);

    ApiWrapper::Reply reply;

    // The web client takes the token from the credential store, where the sign-in keeps it.
    if (entryPathId (entryId))
        reply = apiWrapper.deleteFromModel (model, entryId);

    const auto status = reply.status;
    responseText = brvn::json::textOf (readReply (status, reply.body), "response");
    entryId = {};

    // The service answers 200 with its own "response" code; another one is a refusal.
    if (status == 200 && responseText.getIntValue() != 200)
        setReplyProblem (brvn::RequestOutcome::refused);

    return status;
}

//==============================================================================
EntryDownloadThread::EntryDownloadThread (Listener* listenerToUse)
    : HttpRequestThread (
        Options::background ("RIN Download Thread").withSession (Session::signedInUser).withAnySuccessStatus()),
      listener (listenerToUse)
{
    onFinished = [this]
    {
        if (listener != nullptr)
            listener->downloadCompleted();
    };
}

void EntryDownloadThread::stopDownload() { stopRequestForGood(); }

int EntryDownloadThread::perform()
{
    destinationFile = juce::File();
    failureReason = {};

    int status = 0;
    juce::String address;

    if (entryPathId (entryId))
    {
        const auto reply = apiWrapper.getFromModel (lookupModel(), entryId);
        status = reply.status;

        if (status == 200)
            address = addressInReply (readReply (status, reply.body, lookupReplyShape()));
    }

    if (address.isEmpty())
    {
        failureReason = "The service named no file to download (status " + juce::String (status) + ").";

        if (status == 200)
            setReplyProblem (brvn::RequestOutcome::unreadable);
    }
    else
    {
        const auto result =
            CheckedDownload::download (apiWrapper,
                                       address,
                                       juce::File (destinationFolder),
                                       initialFileName(),
                                       [this] (const juce::File& partial) { return nameForBody (partial); });
        destinationFile = result.file;
        failureReason = result.error;

        // The file's own answer says what became of it: the look-up's 200 is not the download's.
        if (! result.succeeded())
            setReplyProblem (result.outcome);
    }

    if (destinationFile == juce::File())
        brvn::AppLogger::writeToLog (brvn::AppLogger::warn, "Download of " + lookupModel() + " failed", failureReason);

    return status;
}

//==============================================================================
juce::String DownloadThread::addressInReply (const juce::var& reply) const
{
    if (const auto* files = reply.getArray(); files != nullptr && ! files->isEmpty())
        return ResponseParser::getPropertyText (files->getReference (0), "file_path");

    return {};
}

std::optional<juce::String> DownloadThread::nameForBody (const juce::File& partialFile) const
{
    const auto decoded = brvn::RinXmlDecoder::decodeFile (partialFile);

    if (! decoded.decoded)
        return std::nullopt;

    const auto& recording = decoded.rin.recording;
    return recording.albumRef.track_number.get() + "-" + recording.title.get() + ".rin";
}

//==============================================================================
juce::String DownloadAllThread::initialFileName() const
{
    return (releaseName.trim().isNotEmpty() ? releaseName : brvn::fileHelpers::fallbackFileName) + ".zip";
}

juce::String DownloadAllThread::addressInReply (const juce::var& reply) const
{
    return ResponseParser::getPropertyText (reply, "archive_link");
}

std::optional<juce::String> DownloadAllThread::nameForBody (const juce::File& partialFile) const
{
    // The archive is kept as it came, once every entry of it has read back whole.
    const auto check = archiveCheck::checkZipArchive (partialFile, [this] { return threadShouldExit(); });

    if (! check.whole)
    {
        brvn::AppLogger::writeToLog (brvn::AppLogger::warn, "Downloaded archive refused", check.problem);
        return std::nullopt;
    }

    return juce::String();
}
