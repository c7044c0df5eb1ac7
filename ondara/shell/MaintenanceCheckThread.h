#pragma once

#include <juce_events/juce_events.h>

#include "web/ApiWrapper.h"

/** Asks the cloud service once whether it is in maintenance and tells its listener on the
    message thread. Started again for every check. */
class MaintenanceCheckThread : public juce::Thread
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void toggleMaintenanceMode (bool isUndergoingMaintenance) = 0;
    };

    explicit MaintenanceCheckThread (Listener* listener);
    /** Breaks a running check off and waits for the worker. */
    ~MaintenanceCheckThread() override;

    void run() override;

    /** The last answer; false until a check has said otherwise. */
    std::atomic<bool> isUndergoingMaintenance { false };

private:
    Listener* listener = nullptr;
    ApiWrapper api;
    ApiWrapper::AbortWhenThreadExits abortOnExit { *this, api };
    juce::WeakReference<MaintenanceCheckThread>::Master masterReference;
    friend class juce::WeakReference<MaintenanceCheckThread>;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MaintenanceCheckThread)
};
