#include "brvn_mirola.h"

// The module's sources; tests sit beside the code they test.
#include "testing/brvn_ModuleRegistration_test.cpp"
