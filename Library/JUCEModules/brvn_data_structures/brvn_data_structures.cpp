#include "brvn_data_structures.h"

// The module's sources; tests sit beside the code they test.
#include "settings/brvn_ServiceSettings.cpp"
#include "text/brvn_LogSafeText.cpp"

#include "settings/brvn_ServiceSettings_test.cpp"
#include "text/brvn_LogSafeText_test.cpp"
#include "testing/brvn_ModuleRegistration_test.cpp"
