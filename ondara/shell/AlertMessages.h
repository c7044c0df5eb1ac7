#pragma once

// The recurring texts of the program's message boxes, grouped by the area that shows them.
// Each function returns a ready-made record; its second button reads "Cancel".

#include <brvn_mirola_gui/brvn_mirola_gui.h>
#include <brvn_web/brvn_web.h>
#include <brvn_web/threads/brvn_RequestTexts.h>

namespace alertText
{
using AlertTextInfo = brvn::AlertWindow::AlertTextInfo;

namespace general
{
AlertTextInfo fileDownloadSuccessAlert (const juce::String& location);
AlertTextInfo fileDownloadErrorAlert();

/** "Download failed", saying what became of the download of a recording's RIN file (or of a
    release's archive), in the words of requests::outcomeMessage(). */
AlertTextInfo fileDownloadErrorAlert (brvn::RequestOutcome outcome, bool archive);
} // namespace general

/** What a request that got no usable reply says happened, in the voice of the page's own
    messages. */
namespace requests
{
/** connectionMessage (the page's own advice) for a connection that failed (or a failure not
    known), otherwise a sentence naming what went wrong: a reply larger than this version
    reads ("The <what> is larger ..."), a request the service sent elsewhere, a service that
    did not answer in time, an answer that broke off, a file that could not be read or
    written, a request that was cancelled. */
juce::String failureMessage (brvn::WebTransfer::Failure failure,
                             const juce::String& connectionMessage,
                             const juce::String& what = "list");

/** The message of a download that came whole but was not the file asked for (a cut-off
    archive, an error page). */
juce::String damagedDownloadMessage();

/** The requests whose messages say in their own words what became of them. */
using Request = brvn::requestTexts::Request;

/** The program's name in the sentences of requests. */
inline const char* const programName = "Ondara";

/** What the message of a request says of the outcome of its run ("" when it succeeded): the
    request's own words where it has them, the words all requests share otherwise. A
    connection that failed keeps the request's connection advice, after the service addresses
    of the environment or the settings file that were refused and why. */
juce::String outcomeMessage (Request request, brvn::RequestOutcome outcome);

/** The failure box's message after a report request that did not succeed: what the service
    said ("message", when not empty), "The report could not be generated. Try again later, or
    contact ..." for a refusal that says nothing, otherwise outcomeMessage. */
juce::String reportFailureMessage (brvn::RequestOutcome outcome, const juce::String& serviceMessage);
} // namespace requests

namespace entries
{
/** "Could not retrieve published credits", saying why the list did not come. */
AlertTextInfo fetchFailedAlert (brvn::RequestOutcome outcome);

/** "The recording was successfully deleted" (no full stop). */
AlertTextInfo entryOperationSuccessAlert (const juce::String& noun, juce::StringRef verb);

/** "The release could not be updated.\nPlease try again later.", or in place of the advice
    what became of the request (the service no longer has the entry, it had a problem, it
    did not answer in time, ...), when it was not a connection that failed or a refusal. The
    title is "Could not update entry" whatever the verb. */
AlertTextInfo entryOperationErrorAlert (const juce::String& noun,
                                        juce::StringRef verb,
                                        brvn::RequestOutcome outcome = brvn::RequestOutcome::refused);

/** "Delete Recording" / "Delete Release": the question before the service deletes a published
    entry, naming it, with "Delete" and "Cancel". */
AlertTextInfo entryDeleteQuestion (const juce::String& noun, const juce::String& name);
} // namespace entries

namespace cloudProjects
{
/** "Operation Failed": what failed ("The project could not be sent."), then the advice to
    check the connection or write to the support address of the settings. */
AlertTextInfo operationFailedAlert (const juce::String& whatFailed);

/** The same, saying why when the request got no usable reply for a reason other than the
    connection (requests::failureMessage). */
AlertTextInfo operationFailedAlert (const juce::String& whatFailed, brvn::WebTransfer::Failure failure);

/** "Could not retrieve cloud projects", saying why the list did not come. */
AlertTextInfo listFailedAlert (brvn::RequestOutcome outcome);

/** "Operation Failed": what failed, then why in the service's own words (its refusal's
    "message"). */
AlertTextInfo operationRefusedAlert (const juce::String& whatFailed, const juce::String& serviceMessage);

/** "Download Failed", with the same advice. */
AlertTextInfo downloadFailedAlert();

/** The same, saying why (a damaged or cut-off download, a service too slow, ...). */
AlertTextInfo downloadFailedAlert (brvn::WebTransfer::Failure failure);

/** The box after a cloud project's send or download that did not succeed ("Operation
    Failed" or "Download Failed"): what failed, then what the service said when it answered
    with a message, the advice of the transfer's failure when no usable reply came, and the
    outcome's words otherwise (its trouble, an answer that could not be read, a file not
    written). */
AlertTextInfo transferFailedAlert (bool download,
                                   const juce::String& whatFailed,
                                   brvn::RequestOutcome outcome,
                                   brvn::WebTransfer::Failure failure,
                                   const juce::String& serviceMessage);
} // namespace cloudProjects

/** RIN files the user chose that could not be read. */
namespace rinFiles
{
/** One file that could not be read, and why (brvn::RinDecodeResult::refusal; may be empty). */
struct Unreadable
{
    juce::String fileName, reason;
};

/** "<name> could not be read: <why>." or, when the reason is not known, "<name> could not be
    read. It may be damaged or not a RIN file." */
juce::String couldNotReadMessage (const Unreadable& file);

/** "Could not open file" with that message for one file; for several, "Could not open files"
    listing each with why. */
AlertTextInfo couldNotOpenAlert (const std::vector<Unreadable>& files);

/** One file opened with less than it holds: its name and what a save will not write back
    (brvn::RinDecodeResult::notKept). */
struct PartlyKept
{
    juce::String fileName, notKept;
};

/** "Not everything in this file will be saved": each file's name with what a save of it will
    drop, and how to keep the file as it is. */
AlertTextInfo partlyKeptAlert (const std::vector<PartlyKept>& files);
} // namespace rinFiles

namespace settings
{
/** The verb ("export", "import") always takes "ed". */
AlertTextInfo profileOperationErrorAlert (const juce::String& verb);

/** A file chosen for import that is no profile file, or is damaged: nothing was imported. */
AlertTextInfo profileFileRefusedAlert();
} // namespace settings
} // namespace alertText
