#include "MaintenanceCheckThread.h"
#include "web/ApiWrapper.h"

MaintenanceCheckThread::MaintenanceCheckThread (Listener* maintenanceListener)
    : juce::Thread ("Maintenance Mode Check Thread"), listener (maintenanceListener)
{
}

MaintenanceCheckThread::~MaintenanceCheckThread()
{
    signalThreadShouldExit();
    brvn::stopThreadAndWait (*this, ApiWrapper::stopWaitMs);
    masterReference.clear();
}

void MaintenanceCheckThread::run()
{
    api.allowTransfers();

    if (threadShouldExit())
        return;

    const auto active = api.isUndergoingMaintenance();

    if (threadShouldExit())
        return;

    isUndergoingMaintenance = active;

    // The listener may be gone by the time the message loop gets to it.
    juce::WeakReference<MaintenanceCheckThread> self (this);
    juce::MessageManager::callAsync (
        [self, active]
        {
            if (auto* thread = self.get(); thread != nullptr && thread->listener != nullptr)
                thread->listener->toggleMaintenanceMode (active);
        });
}
