/*
 * Turns what became of a web request into the English text shown for it. Callers that know the
 * request go through outcomeSentence(), which picks by outcome first and by kind of request
 * second; callers with just a transfer failure go through failureSentence(), which maps it with
 * outcomeOf() and falls back on the same table. Both read the support address from
 * ServiceSettings, while connectionAdvice() and damagedDownload() supply wording that several
 * outcomes share. Nothing is kept between calls, so no order of calls is needed.
 */
namespace brvn::requestTexts
{
juce::String damagedDownload() { return "The downloaded file was damaged and was not kept. Try again."; }

juce::String connectionAdvice (Request request)
{
    // There is no default case, so a compiler that checks enum switches can point out a new
    // Request that has no advice yet. The kinds that break share the general sentence after the
    // switch.
    switch (request)
    {
        case Request::fileDownload:
        case Request::archiveDownload:
            return "Make sure you have an active internet connection, and try again.";
        case Request::entryChange:
            return "Please try again later.";
        case Request::codes:
            return "A problem occurred while retrieving your generated codes. Please try again later.";
        case Request::codeGeneration:
            return "Please try again later.";
        case Request::report:
            return "No internet connection detected. Check the connection, and try again.";
        case Request::signIn:
        case Request::cloudProjectTransfer:
        case Request::publishedEntries:
        case Request::cloudProjects:
        case Request::profileLookUp:
            break;
    }

    return "Make sure the Internet connection is active, and try again.";
}

juce::String outcomeSentence (Request request, RequestOutcome outcome, const juce::String& programName)
{
    using Outcome = RequestOutcome;
    const auto support = ServiceSettings::supportEmail();
    const auto isList =
        request == Request::publishedEntries || request == Request::codes || request == Request::cloudProjects;
    const auto isDownload = request == Request::fileDownload || request == Request::archiveDownload;
    // Starts with a comma and ends with the full stop, so the text it is added to must have no
    // closing punctuation: "Try again later" + orContact.
    const auto orContact = ", or contact " + support + " if the issue persists.";

    switch (outcome)
    {
        case Outcome::succeeded:
            return {};
        case Outcome::cancelled:
            return "The request was cancelled.";
        case Outcome::noConnection:
            // A refused address, not the connection, is the likely cause: say it first.
            if (const auto refused = ServiceSettings::describeRefusals (programName); refused.isNotEmpty())
                return refused + "\n" + connectionAdvice (request);

            return connectionAdvice (request);
        case Outcome::timedOut:
            return "The service did not answer in time. Try again in a few minutes.";
        case Outcome::refusedAddress:
            return "The service sent the request to another address, which " + programName
                   + " does not follow. Try again later" + orContact;
        case Outcome::tooLarge:
            // A list or a file has outgrown what the program reads, so retrying won't help and the
            // advice is a newer version. For codes the text starts "The list is larger than", for
            // archiveDownload "The file is larger than".
            if (isList || isDownload)
                return juce::String (isList ? "The list" : "The file") + " is larger than this version of "
                       + programName + " can read. Check for a newer version, or contact " + support + ".";

            return "The service's answer was larger than expected. Try again later" + orContact;
        // A download cut short gets the same words as one that came whole but wrong, since neither
        // file is kept.
        case Outcome::brokenOff:
            return isDownload ? damagedDownload()
                              : juce::String ("The answer of the service broke off before it was complete. Try again.");
        case Outcome::fileError:
            return "A file could not be read or written. Make sure there is space on the disk, and try again.";
        case Outcome::notFound:
            if (isDownload)
                return "The file is no longer on the service.";

            if (request == Request::entryChange)
                return "The entry is no longer on the service.";

            return "The service did not find what " + programName + " asked for. Check for a newer version, or contact "
                   + support + ".";
        case Outcome::sessionExpired:
            return "Your session has expired. Sign in again, and try again.";
        case Outcome::serviceError:
            return "The service had a problem; try again later.";
        // An entryChange borrows its connection advice here, so a refusal reads "Please try again
        // later." without the support address.
        case Outcome::refused:
            return request == Request::entryChange ? connectionAdvice (request)
                                                   : "The service refused the request. Try again later" + orContact;
        case Outcome::unreadable:
            if (isList)
                return "The service's answer was cut off or was not the list " + programName
                       + " asked for. Try again later.";

            if (isDownload)
                return "The service did not say where the file is. Try again later" + orContact;

            return "The service's answer could not be read. Try again later" + orContact;
        case Outcome::damaged:
            return damagedDownload();
    }

    // Every enumerator returns inside the switch; only a value outside the enum gets here.
    return connectionAdvice (request);
}

juce::String failureSentence (WebTransfer::Failure failure,
                              const juce::String& connectionMessage,
                              const juce::String& what,
                              const juce::String& programName)
{
    using Failure = WebTransfer::Failure;

    // Failure::none has to leave here too: outcomeOf() would make it succeeded, whose sentence is
    // empty.
    if (failure == Failure::none || failure == Failure::noConnection)
        return connectionMessage;

    // Must come before the shared table, which has no place for the caller's noun and would speak
    // only of "the service's answer". With "report" as what, the text starts "The report is larger
    // than".
    if (failure == Failure::tooLarge)
        return "The " + what + " is larger than this version of " + programName
               + " can read. Check for a newer version, or contact " + ServiceSettings::supportEmail() + ".";

    // Of no request in particular: the words every request shares.
    return outcomeSentence (Request::signIn, outcomeOf (failure), programName);
}
} // namespace brvn::requestTexts
