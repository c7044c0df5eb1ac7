// The tests of the brvn_mirola_core module. The desktop build includes this file in the module's .cpp;
// the plug-in's test runner compiles it on its own, so the plug-in carries none of them.
#include "../brvn_mirola_core.h"

#include "../session/brvn_SessionManager_test.cpp"
#include "../json/brvn_JsonTestHelpers.h"
#include "../json/brvn_RinJson_test.cpp"
#include "../json/brvn_CloudProjectJson_test.cpp"
#include "../json/brvn_CloudProjectJsonPlugin_test.cpp"
#include "../json/brvn_CloudProjectMetadata_test.cpp"
#include "../profiles/brvn_CloudProfile_test.cpp"
#include "../references/brvn_RoleReferenceItemManager_test.cpp"
#include "../testing/brvn_ModuleRegistration_test.cpp"
