#pragma once

#include <juce_core/juce_core.h>

#include "HttpRequestThread.h"

#include <functional>

namespace brvn
{
/** Asks the cloud service once whether this version of the program is still current.

    When the service answers that an update is required ("response" 426), the thread keeps
    the service's text, download link and update type and posts onUpdateAvailable to the
    message thread (dropped when the thread object has gone by then). Any other answer, no
    answer or an unreadable one ends it silently. The request carries no identification and
    is not written to the request log. */
class CheckVersionThread : public HttpRequestThread
{
public:
    enum UpdateType : int
    {
        noUpdateType = 0,
        majorUpdate = 1,
        minorUpdate = 2,
        patchUpdate = 3
    };

    /** Asks about webRoot + "api/version/" + programWord + "/macos/" + version. */
    CheckVersionThread (const juce::String& programWord, const juce::String& version);

    /** Takes the fields of a reply of that status (read by readReply()); true when it asks for
        an update. */
    bool takeReply (int status, const juce::String& body);

    std::function<void()> onUpdateAvailable;
    juce::URL versionUrl;
    int updateType = noUpdateType;
    juce::String link;
    juce::String responseText;

private:
    int perform() override;

    bool updateAvailable = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CheckVersionThread)
};
} // namespace brvn
