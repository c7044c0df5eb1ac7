// Placeholder until the stand-in service is implemented.
#include "CloudStandIn.h"
