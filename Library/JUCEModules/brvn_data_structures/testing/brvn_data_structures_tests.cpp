// The tests of the brvn_data_structures module. The desktop build includes this file in the module's .cpp;
// the plug-in's test runner compiles it on its own, so the plug-in carries none of them.
#include "../brvn_data_structures.h"

#include "../settings/brvn_ServiceSettings_test.cpp"
#include "../text/brvn_LogSafeText_test.cpp"
#include "../text/brvn_SecretMasker_test.cpp"
#include "../text/brvn_BlankText_test.cpp"
#include "../helpers/brvn_ValueTreeHelpers_test.cpp"
#include "../helpers/brvn_XmlHelpers_test.cpp"
#include "../helpers/brvn_JsonHelpers_test.cpp"
#include "../objects/brvn_ValueTreeObjectArray_test.cpp"
#include "../objects/brvn_FileBasedValueTreeArray_test.cpp"
#include "../files/brvn_AtomicFile_test.cpp"
#include "../testing/brvn_ModuleRegistration_test.cpp"
