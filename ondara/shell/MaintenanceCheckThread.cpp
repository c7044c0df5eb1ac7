#include "MaintenanceCheckThread.h"
#include "web/ApiWrapper.h"

MaintenanceCheckThread::MaintenanceCheckThread (Listener* maintenanceListener)
    : HttpRequestThread (
        Options::background ("Maintenance Mode Check Thread").withSession (Session::none).withAnySuccessStatus()),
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

int MaintenanceCheckThread::perform()
{
    const auto reply = apiWrapper.askMaintenance();

    if (! threadShouldExit())
        isUndergoingMaintenance = ApiWrapper::isUndergoingMaintenance (reply);

    return reply.status;
}
