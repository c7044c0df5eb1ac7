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

CheckVersionThread::~CheckVersionThread() { stopThread (ApiWrapper::getTimeouts().stallMs + 2000); }

void CheckVersionThread::run()
{
    const auto options = juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inAddress)
                             .withConnectionTimeoutMs (ApiWrapper::getTimeouts().stallMs)
                             .withNumRedirectsToFollow (5);

    juce::String body;

    if (auto stream = versionUrl.createInputStream (options))
        body = stream->readEntireStreamAsString();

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
