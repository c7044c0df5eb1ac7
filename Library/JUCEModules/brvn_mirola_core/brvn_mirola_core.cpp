#include "brvn_mirola_core.h"

#include <thread>

// The module's sources; tests sit beside the code they test.
#include "session/brvn_SessionManager.cpp"

#include "session/brvn_SessionManager_test.cpp"
#include "testing/brvn_ModuleRegistration_test.cpp"
