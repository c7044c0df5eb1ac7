#pragma once

#include <brvn_rin/brvn_rin.h>

#include "web/CheckedDownload.h"
#include "web/HttpRequestThread.h"

/** The requests of the published-entries page: fetching the user's entries, changing one flag
    of an entry and deleting one. Each is a member of the page, launched again for every
    request behind its progress window. The page reads the results in its completion (the
    base's, so statusCode, outcome and every result are written before it runs). A 401 still
    completes, and then brings the forced logout. The rows of the lists start an update with
    the page's commands. */
namespace entryCommands
{
enum : juce::CommandID
{
    updateRecording = 514,
    updateRelease = 518
};

/** Offers the command to the target and along its chain (to the application object without a
    target), to run on the message thread. Callable from any thread. */
void invokeAsync (juce::ApplicationCommandTarget* target, juce::CommandID command);
} // namespace entryCommands

/** What a row of a list shows: the entry's id (the row's component id), a name (a release's
    "hashid", the row's component name) and the text cells, each with the component id that
    names what it shows (may be empty). */
struct EntryRowData
{
    /** The text of the cell with that component id; empty when there is none. */
    juce::String getCellText (const juce::String& componentId) const
    {
        for (const auto& [text, cellId] : cells)
            if (cellId == componentId)
                return text;

        return {};
    }

    juce::String id, name;
    juce::Array<std::pair<juce::String, juce::String>> cells;
};

/** The rows of the published-entries page, as the fetch builds them from the reply. */
struct EntryRows
{
    /** One per recording, in reply order: "artist_name", "title", "created_at" (as sent), status. */
    juce::Array<EntryRowData> recordings;
    /** One per release that a recording names by a non-empty "album_title", at its first
        recording (releases are the same when their "hashid" is): "album_title", "artist_name". */
    juce::Array<EntryRowData> releases;
    /** Each recording's "hashid" by its "id" (a later recording of the same id wins). */
    std::map<juce::String, juce::String> idToHashid;
    /** Built by the latest fetch and not yet taken by the page. */
    bool fresh = false;
};

/** "Public" or "Private", " / ", "Locked" or "Unlocked": a flag is set when its text's leading
    integer is 1 ("1", "1.0"; not "true"). */
juce::String entryStatusText (const juce::String& isPublic, const juce::String& isLocked);

/** GET "recordings/users/<id>" [+ "/search/<term>"]: the user's published recordings and their
    releases, as the rows of the page. A label's list runs to a hundred megabytes: it is read
    under the cap of lists that grow with the account, parsed one entry at a time and turned
    into rows here, on the worker, so the page only takes them. */
class GetEntriesThread : public HttpRequestThread
{
public:
    explicit GetEntriesThread (juce::Component* page);

    int perform() override;

    /** The rows of the latest fetch: fresh for a whole list answered 200 and for a 404 (no
        entries). A list answered 200 that is cut off or is no list (a page) is an unreadable
        outcome with no fresh rows, so the page keeps what it shows. The page takes them in
        the completion and leaves its earlier rows here, to be freed by the next fetch. */
    EntryRows rows;
    juce::String userId;
    juce::String searchTerm;
    juce::String model { "recordings" };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GetEntriesThread)
};

/** PUT "<model>/<id>" with one flag: {"is_locked" | "is_public" | "is_searchable": "0" | "1"}. */
class UpdateThread : public HttpRequestThread
{
public:
    explicit UpdateThread (juce::Component* page);

    /** The body: the one member, its value kept a string, in the multi-line JSON layout. */
    void setValues (const juce::String& key, const juce::String& value);

    int perform() override;

    juce::String requestBody;
    juce::String entryId;
    juce::String model;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateThread)
};

/** DELETE "<model>/<id>"; the reply's "response" says whether the service deleted it. */
class DeleteEntriesThread : public HttpRequestThread
{
public:
    explicit DeleteEntriesThread (juce::Component* page);

    int perform() override;

    juce::String responseText;
    juce::String entryId;
    juce::String model;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeleteEntriesThread)
};

//==============================================================================
/** What the two download threads share: ask the service where the file is, fetch it from there
    with the checked download (https only, or http on this computer; no identification; never a
    local file), keep it only when it is the kind of file asked for, under a name not yet
    taken in the chosen folder, and report every ending, a download that could not start
    included, on the message thread, unless the user who asked for it has signed out by then. */
class EntryDownloadThread : public HttpRequestThread
{
public:
    /** Hears of every ending of a download, on the message thread. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void downloadCompleted() = 0;
    };

    /** Stops a running download and drops its report: owners whose listener goes first call
        it in their destructors (the brvn::OwnedRequest the download is kept in stops it before
        the subclass whose operations run() calls goes). */
    void stopDownload();

    /** The folder chosen by the user. */
    juce::String destinationFolder;
    /** The file made, when the download succeeded (the outcome: the whole file arrived, was
        what was asked for and is stored in the folder). */
    juce::File destinationFile;
    juce::String entryId;
    /** Why it failed, for the log; what failed, for the message, is the outcome (damaged:
        the file came but was damaged, or was not the kind asked for; notFound: the service
        no longer has it; unreadable: the service named no file). */
    juce::String failureReason;
    Listener* listener = nullptr;

protected:
    explicit EntryDownloadThread (Listener* listenerToUse);

    /** "rin/recording" or "rin/album". */
    virtual juce::String lookupModel() const = 0;
    /** The name the file is fetched under, before the body has been seen. */
    virtual juce::String initialFileName() const { return "download.rin"; }
    /** The file's address in the service's reply; "" when it names none. */
    virtual juce::String addressInReply (const juce::var& reply) const = 0;
    /** What the look-up's reply is: a list of files, or one object. */
    virtual ReplyShape lookupReplyShape() const { return ReplyShape::object; }
    /** The name the file is kept under, or nothing when the body is not the file asked for. */
    virtual std::optional<juce::String> nameForBody (const juce::File& partialFile) const = 0;

private:
    int perform() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EntryDownloadThread)
};

/** One recording's RIN file, kept as "<track number>-<title>.rin". */
class DownloadThread : public EntryDownloadThread
{
public:
    explicit DownloadThread (Listener* listenerToUse) : EntryDownloadThread (listenerToUse) {}

private:
    juce::String lookupModel() const override { return "rin/recording"; }
    juce::String addressInReply (const juce::var& reply) const override;
    ReplyShape lookupReplyShape() const override { return ReplyShape::array; }
    std::optional<juce::String> nameForBody (const juce::File& partialFile) const override;
};

/** The RIN files of a release, as the one ZIP archive the service builds, kept as it came
    (not unpacked) as "<release name>.zip", once each of its entries has read back whole (its
    size and CRC-32). */
class DownloadAllThread : public EntryDownloadThread
{
public:
    explicit DownloadAllThread (Listener* listenerToUse) : EntryDownloadThread (listenerToUse) {}

    /** The archive's name without ".zip": the album's title. */
    juce::String releaseName;

private:
    juce::String lookupModel() const override { return "rin/album"; }
    juce::String initialFileName() const override;
    juce::String addressInReply (const juce::var& reply) const override;
    std::optional<juce::String> nameForBody (const juce::File& partialFile) const override;
};
