#include "brvn_data_structures.h"

// The module's sources; tests sit beside the code they test.
#include "settings/brvn_ServiceSettings.cpp"

#include "settings/brvn_ServiceSettings_test.cpp"
#include "testing/brvn_ModuleRegistration_test.cpp"
