#include "brvn_mirola_gui.h"

#include <regex>
#include <thread>

// The module's sources; tests sit beside the code they test.
#include "logging/brvn_AppLogger.cpp"
#include "files/brvn_FileHelpers.cpp"

#include "logging/brvn_AppLogger_test.cpp"
#include "files/brvn_FileHelpers_test.cpp"
#include "testing/brvn_ModuleRegistration_test.cpp"
