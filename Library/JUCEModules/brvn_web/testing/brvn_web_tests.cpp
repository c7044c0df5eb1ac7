// The tests of the brvn_web module: the plug-in's test runner compiles this file on its own,
// beside the stand-in service they talk to.
#include "../brvn_web.h"

#include "../transfer/brvn_WebTransfer_standin_test.cpp"
#include "../threads/brvn_RequestThreadBase_test.cpp"
#include "../testing/brvn_ModuleRegistration_test.cpp"
