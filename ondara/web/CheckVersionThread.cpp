/*
 * Asks the service whether a program version is outdated. The worker fetches the version address
 * and reads the JSON reply into the fields, and the completion then calls the listener if an
 * update was asked for. The fields are written on the worker, so read them once the run has ended.
 */
#include "CheckVersionThread.h"
#include "ApiWrapper.h"
#include "ResponseParser.h"
#include "constants/OndaraConstants.h"

#include <juce_events/juce_events.h>

namespace brvn
{
CheckVersionThread::CheckVersionThread (const juce::String& programWord, const juce::String& version)
    : HttpRequestThread (Options::background ("CheckVersionThread").withSession (Session::none).withAnySuccessStatus()),
      versionUrl (brvn::urls::mirolaUrl() + "api/version/" + programWord + "/" + "macos" + "/" + version)
{
    // The owner set the listener before the start and leaves it alone while this runs.
    onFinished = [this]
    {
        if (updateAvailable && onUpdateAvailable)
            onUpdateAvailable();
    };
}

int CheckVersionThread::perform()
{
    updateAvailable = false;
    const auto reply = apiWrapper.getAnonymously (versionUrl);
    // A stop during the fetch short-circuits this: the reply is not taken and the listener stays
    // silent.
    updateAvailable = ! threadShouldExit() && takeReply (reply.status, reply.body);
    return reply.status;
}

bool CheckVersionThread::takeReply (int status, const juce::String& body)
{
    const auto reply = readReply (status, body);
    auto response = ResponseParser::getPropertyText (reply, "response");

    // A reply without "response" counts as 0, so it never asks for an update.
    if ((response.isEmpty() ? juce::String ("0") : response).getIntValue() != 426)
        return false;

    const auto type = ResponseParser::getPropertyText (reply, "update_type");
    // The comparison is case-sensitive: "Major" gives noUpdateType, yet the update is still
    // reported.
    updateType = type == "major"   ? majorUpdate
                 : type == "minor" ? minorUpdate
                 : type == "patch" ? patchUpdate
                                   : noUpdateType;
    responseText = ResponseParser::getPropertyText (reply, "response_text");
    link = ResponseParser::getPropertyText (reply, "link");
    return true;
}
} // namespace brvn
