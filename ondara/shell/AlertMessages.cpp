#include "AlertMessages.h"

namespace alertText
{
namespace
{
AlertTextInfo withOkButton (const juce::String& title, const juce::String& message)
{
    return { title, message, "OK", "", "" };
}

/** Past tense of the entry verbs ("update", "delete"): a final lower-case "e" takes "d",
        anything else "ed". */
juce::String pastTense (juce::StringRef verb)
{
    const juce::String text (verb);
    return text + (text.getLastCharacter() == 'e' ? "d" : "ed");
}
} // namespace

namespace cloudProjects
{
namespace
{
juce::String withSupportAdvice (const juce::String& whatFailed)
{
    return whatFailed + " Make sure you have an active network connection, or contact "
           + brvn::ServiceSettings::supportEmail() + " if the issue persists.";
}
} // namespace

AlertTextInfo operationFailedAlert (const juce::String& whatFailed)
{
    return withOkButton ("Operation Failed", withSupportAdvice (whatFailed));
}

AlertTextInfo operationRefusedAlert (const juce::String& whatFailed, const juce::String& serviceMessage)
{
    const auto said = serviceMessage.trim();
    return withOkButton (
        "Operation Failed",
        whatFailed + " " + said
            + (juce::String (".!?").containsChar (said.getLastCharacter()) ? juce::String() : juce::String (".")));
}

AlertTextInfo downloadFailedAlert()
{
    return withOkButton ("Download Failed", withSupportAdvice ("The cloud project could not be downloaded."));
}

AlertTextInfo operationFailedAlert (const juce::String& whatFailed, brvn::WebTransfer::Failure failure)
{
    const auto why = requests::failureMessage (failure, {}, "reply");
    return why.isEmpty() ? operationFailedAlert (whatFailed)
                         : withOkButton ("Operation Failed", whatFailed + " " + why);
}

AlertTextInfo downloadFailedAlert (brvn::WebTransfer::Failure failure)
{
    const auto why = failure == brvn::WebTransfer::Failure::brokenOff ? requests::damagedDownloadMessage()
                                                                      : requests::failureMessage (failure, {}, "file");
    return why.isEmpty() ? downloadFailedAlert()
                         : withOkButton ("Download Failed", "The cloud project could not be downloaded. " + why);
}
AlertTextInfo transferFailedAlert (bool download,
                                   const juce::String& whatFailed,
                                   brvn::RequestOutcome outcome,
                                   brvn::WebTransfer::Failure failure,
                                   const juce::String& serviceMessage)
{
    using Outcome = brvn::RequestOutcome;
    const auto answered = outcome == Outcome::refused || outcome == Outcome::notFound
                          || outcome == Outcome::serviceError || outcome == Outcome::sessionExpired;

    if (answered && serviceMessage.trim().isNotEmpty())
    {
        auto box = operationRefusedAlert (whatFailed, serviceMessage);
        box.title = download ? "Download Failed" : "Operation Failed";
        return box;
    }

    if (outcome == Outcome::noConnection || failure != brvn::WebTransfer::Failure::none)
        return download ? downloadFailedAlert (failure) : operationFailedAlert (whatFailed, failure);

    return withOkButton (download ? "Download Failed" : "Operation Failed",
                         whatFailed + " "
                             + requests::outcomeMessage (requests::Request::cloudProjectTransfer, outcome));
}

AlertTextInfo listFailedAlert (brvn::RequestOutcome outcome)
{
    return withOkButton ("Could not retrieve cloud projects",
                         requests::outcomeMessage (requests::Request::cloudProjects, outcome));
}
} // namespace cloudProjects

namespace requests
{
juce::String
    failureMessage (brvn::WebTransfer::Failure failure, const juce::String& connectionMessage, const juce::String& what)
{
    return brvn::requestTexts::failureSentence (failure, connectionMessage, what, programName);
}

juce::String damagedDownloadMessage() { return brvn::requestTexts::damagedDownload(); }

juce::String outcomeMessage (Request request, brvn::RequestOutcome outcome)
{
    return brvn::requestTexts::outcomeSentence (request, outcome, programName);
}

juce::String reportFailureMessage (brvn::RequestOutcome outcome, const juce::String& serviceMessage)
{
    using Outcome = brvn::RequestOutcome;

    if (outcome == Outcome::succeeded)
        return {};

    if (serviceMessage.isNotEmpty())
        return serviceMessage;

    if (outcome == Outcome::refused || outcome == Outcome::serviceError || outcome == Outcome::notFound)
        return "The report could not be generated. Try again later, or contact " + brvn::ServiceSettings::supportEmail()
               + " if the issue persists.";

    return outcomeMessage (Request::report, outcome);
}
} // namespace requests

namespace general
{
AlertTextInfo fileDownloadSuccessAlert (const juce::String& location)
{
    return withOkButton ("Completed",
                         "The selected file(s) have been downloaded to the following location:\n\n    " + location);
}

AlertTextInfo fileDownloadErrorAlert()
{
    return withOkButton ("Download failed", "Make sure you have an active internet connection, and try again.");
}

AlertTextInfo fileDownloadErrorAlert (brvn::RequestOutcome outcome, bool archive)
{
    return withOkButton ("Download failed",
                         requests::outcomeMessage (
                             archive ? requests::Request::archiveDownload : requests::Request::fileDownload, outcome));
}
} // namespace general

namespace entries
{
AlertTextInfo fetchFailedAlert (brvn::RequestOutcome outcome)
{
    return withOkButton ("Could not retrieve published credits",
                         requests::outcomeMessage (requests::Request::publishedEntries, outcome));
}

AlertTextInfo entryOperationSuccessAlert (const juce::String& noun, juce::StringRef verb)
{
    return withOkButton ("Completed", "The " + noun + " was successfully " + pastTense (verb));
}

AlertTextInfo entryOperationErrorAlert (const juce::String& noun, juce::StringRef verb, brvn::RequestOutcome outcome)
{
    const auto whatFailed = "The " + noun + " could not be " + pastTense (verb) + ".";
    return withOkButton ("Could not update entry",
                         whatFailed + "\n" + requests::outcomeMessage (requests::Request::entryChange, outcome));
}

AlertTextInfo entryDeleteQuestion (const juce::String& noun, const juce::String& name)
{
    const auto what = name.trim().isEmpty() ? "this " + noun : "the " + noun + " \"" + name.trim() + "\"";
    return { "Delete " + noun.substring (0, 1).toUpperCase() + noun.substring (1),
             "Delete " + what + " from Mirola? This cannot be undone.",
             "Delete",
             "Cancel",
             {} };
}
} // namespace entries

namespace rinFiles
{
juce::String couldNotReadMessage (const Unreadable& file)
{
    if (file.reason.isEmpty())
        return file.fileName + " could not be read. It may be damaged or not a RIN file.";

    return file.fileName + " could not be read: " + file.reason + ".";
}

AlertTextInfo couldNotOpenAlert (const std::vector<Unreadable>& files)
{
    if (files.size() == 1)
        return withOkButton ("Could not open file", couldNotReadMessage (files.front()));

    juce::StringArray lines;

    for (const auto& file : files)
        lines.add (file.reason.isEmpty() ? file.fileName : file.fileName + ": " + file.reason);

    return withOkButton ("Could not open files",
                         "These files could not be read. They may be damaged or not RIN files.\n\n"
                             + lines.joinIntoString ("\n"));
}

AlertTextInfo partlyKeptAlert (const std::vector<PartlyKept>& files)
{
    juce::StringArray lines;

    for (const auto& file : files)
        lines.add (file.fileName + " holds " + file.notKept + ".");

    return withOkButton (files.size() == 1 ? "Not everything in this file will be saved"
                                           : "Not everything in these files will be saved",
                         lines.joinIntoString ("\n")
                             + "\n\nOnly the first recording of a file is opened, with its own work and project, "
                               "and saving writes only what is shown: the rest is removed from the file. "
                               "Use Save As to keep the original file as it is.");
}
} // namespace rinFiles

namespace settings
{
AlertTextInfo profileOperationErrorAlert (const juce::String& verb)
{
    return withOkButton ("Profiles could not be " + verb + "ed",
                         "Make sure the file is not open in another program, and try again.");
}

AlertTextInfo profileFileRefusedAlert()
{
    return withOkButton ("Profiles could not be imported",
                         "The file is not a profile file, or it is damaged. No profile was imported.");
}
} // namespace settings
} // namespace alertText
