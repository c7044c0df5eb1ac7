// The tests of the brvn_mirola module. The desktop build includes this file in the module's .cpp;
// the plug-in's test runner compiles it on its own, so the plug-in carries none of them.
#include "../brvn_mirola.h"

#include "../testing/brvn_ModuleRegistration_test.cpp"
