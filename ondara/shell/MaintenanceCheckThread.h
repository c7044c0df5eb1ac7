#pragma once

#include <juce_events/juce_events.h>

#include "web/HttpRequestThread.h"

/** Asks the cloud service once whether it is in maintenance and tells its listener on the
    message thread. Started again for every check. */
class MaintenanceCheckThread : public HttpRequestThread
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void toggleMaintenanceMode (bool isUndergoingMaintenance) = 0;
    };

    explicit MaintenanceCheckThread (Listener* listener);

    /** The last answer; false until a check has said otherwise. */
    std::atomic<bool> isUndergoingMaintenance { false };

private:
    int perform() override;

    Listener* listener = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MaintenanceCheckThread)
};
