#ifdef BRVN_DATA_STRUCTURES_H_INCLUDED
/* A module's .cpp file is compiled on its own, with only the build's config flags before it:
    it must not be included in a file that has already included other headers (an automatic
    prefix header included). The build adds it when the target links the module.
 */
 #error "Incorrect use of a brvn module's .cpp file"
#endif

#include "brvn_data_structures.h"

#include <expat.h>

// The module's sources; tests sit beside the code they test.
#include "settings/brvn_ServiceSettings.cpp"
#include "text/brvn_LogSafeText.cpp"
#include "text/brvn_SecretMasker.cpp"
#include "helpers/brvn_ValueTreeHelpers.cpp"
#include "helpers/brvn_XmlHelpers.cpp"
#include "helpers/brvn_JsonHelpers.cpp"
#include "xml/brvn_SafeXml.cpp"
#include "objects/brvn_ValueTreeBackedObject.cpp"
#include "objects/brvn_FileBasedValueTreeArray.cpp"
#include "files/brvn_AtomicFile.cpp"

#include "settings/brvn_ServiceSettings_test.cpp"
#include "text/brvn_LogSafeText_test.cpp"
#include "text/brvn_SecretMasker_test.cpp"
#include "helpers/brvn_ValueTreeHelpers_test.cpp"
#include "helpers/brvn_XmlHelpers_test.cpp"
#include "helpers/brvn_JsonHelpers_test.cpp"
#include "objects/brvn_ValueTreeObjectArray_test.cpp"
#include "objects/brvn_FileBasedValueTreeArray_test.cpp"
#include "files/brvn_AtomicFile_test.cpp"
#include "testing/brvn_ModuleRegistration_test.cpp"
