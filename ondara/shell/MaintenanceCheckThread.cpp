#include "MaintenanceCheckThread.h"
#include "web/ApiWrapper.h"

MaintenanceCheckThread::MaintenanceCheckThread (Listener* maintenanceListener)
    : brvn::RequestThreadBase<juce::Thread> (ApiWrapper::stopWaitMs, "Maintenance Mode Check Thread"),
      listener (maintenanceListener)
{
    // Posted through the request base, so a check that ends after its owner has gone says nothing.
    onFinished = [this]
    {
        if (listener != nullptr)
            listener->toggleMaintenanceMode (isUndergoingMaintenance);
    };
}

MaintenanceCheckThread::~MaintenanceCheckThread() { stopRequest(); }

int MaintenanceCheckThread::performRequest()
{
    const auto active = api.isUndergoingMaintenance();

    if (! threadShouldExit())
        isUndergoingMaintenance = active;

    return active ? 500 : 0;
}
