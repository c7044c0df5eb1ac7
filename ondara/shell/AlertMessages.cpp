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

AlertTextInfo downloadFailedAlert()
{
    return withOkButton ("Download Failed", withSupportAdvice ("The cloud project could not be downloaded."));
}
} // namespace cloudProjects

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
} // namespace general

namespace entries
{
AlertTextInfo entryOperationSuccessAlert (const juce::String& noun, juce::StringRef verb)
{
    return withOkButton ("Completed", "The " + noun + " was successfully " + pastTense (verb));
}

AlertTextInfo entryOperationErrorAlert (const juce::String& noun, juce::StringRef verb)
{
    return withOkButton ("Could not update entry",
                         "The " + noun + " could not be " + pastTense (verb) + ".\nPlease try again later.");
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
