#include "MaintenanceCheckThread.h"
#include "web/ApiWrapper.h"

MaintenanceCheckThread::MaintenanceCheckThread (Listener* maintenanceListener)
    : brvn::RequestThreadBase<juce::Thread> (ApiWrapper::stopWaitMs, "Maintenance Mode Check Thread"),
      listener (maintenanceListener)
{
    // Posted through the request base, so a check that ends after its owner has gone says
    // nothing, and neither does one broken off.
    onFinished = [this]
    {
        if (listener != nullptr && outcome != brvn::RequestOutcome::cancelled)
            listener->toggleMaintenanceMode (isUndergoingMaintenance);
    };
}

int MaintenanceCheckThread::performRequest()
{
    int status = 0;
    const auto active = api.isUndergoingMaintenance (&status);

    if (! threadShouldExit())
        isUndergoingMaintenance = active;

    return status;
}
