#include "CheckVersionThread.h"
#include "ApiWrapper.h"
#include "ResponseParser.h"
#include "constants/OndaraConstants.h"

#include <juce_events/juce_events.h>

namespace brvn
{
CheckVersionThread::CheckVersionThread (const juce::String& programWord, const juce::String& version)
    : juce::Thread ("CheckVersionThread"),
      versionUrl (brvn::urls::mirolaUrl() + "api/version/" + programWord + "/" + "macos" + "/" + version)
{
}

CheckVersionThread::~CheckVersionThread()
{
    signalThreadShouldExit();
    brvn::stopThreadAndWait (*this, ApiWrapper::stopWaitMs);
}

void CheckVersionThread::run()
{
    api.allowTransfers();

    if (threadShouldExit())
        return;

    const auto body = api.getAnonymously (versionUrl);

    if (threadShouldExit() || ! readReply (body))
        return;

    if (onUpdateAvailable)
        juce::MessageManager::callAsync (onUpdateAvailable);
}

bool CheckVersionThread::readReply (const juce::String& body)
{
    const auto reply = brvn::json::parse (body);
    auto response = ResponseParser::getPropertyText (reply, "response");

    if ((response.isEmpty() ? juce::String ("0") : response).getIntValue() != 426)
        return false;

    const auto type = ResponseParser::getPropertyText (reply, "update_type");
    updateType = type == "major"   ? majorUpdate
                 : type == "minor" ? minorUpdate
                 : type == "patch" ? patchUpdate
                                   : noUpdateType;
    responseText = ResponseParser::getPropertyText (reply, "response_text");
    link = ResponseParser::getPropertyText (reply, "link");
    return true;
}
} // namespace brvn
