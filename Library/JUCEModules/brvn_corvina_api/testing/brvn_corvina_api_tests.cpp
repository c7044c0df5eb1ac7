// The tests of the brvn_corvina_api module, a module of the plug-in only: its test runner
// compiles this file on its own, so the plug-in carries none of them.
#include "../brvn_corvina_api.h"

#include <sys/stat.h>

#include "../requests/brvn_ApiRequestThreadBase_test.cpp"
#include "../session/brvn_SessionPersistenceFile_test.cpp"
#include "../testing/brvn_ModuleRegistration_test.cpp"
