#ifdef BRVN_DATA_STRUCTURES_H_INCLUDED
/* A module's .cpp file is compiled on its own, with only the build's config flags before it:
    it must not be included in a file that has already included other headers (an automatic
    prefix header included). The build adds it when the target links the module.
 */
 #error "Incorrect use of a brvn module's .cpp file"
#endif

#include "brvn_data_structures.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include <nlohmann/json.hpp>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/encoding.h>
#include <libxml/tree.h>

// The module's sources; tests sit beside the code they test.
#include "helpers/brvn_JsonLists.h"
#include "text/brvn_TextBuilder.h"

#include "settings/brvn_ServiceSettings.cpp"
#include "text/brvn_LogSafeText.cpp"
#include "text/brvn_SecretMasker.cpp"
#include "text/brvn_BlankText.cpp"
#include "helpers/brvn_ValueTreeHelpers.cpp"
#include "helpers/brvn_XmlHelpers.cpp"
#include "helpers/brvn_JsonHelpers.cpp"
#include "helpers/brvn_JsonParser.cpp"
#include "xml/brvn_SafeXml.cpp"
#include "objects/brvn_ValueTreeBackedObject.cpp"
#include "objects/brvn_FileBasedValueTreeArray.cpp"
#include "files/brvn_AtomicFile.cpp"

// The module's other tests: in the desktop build here, in the plug-in's build compiled on
// their own into its test runner only, so that the plug-in carries none of them.
#if ! BRVN_CORVINA_BUILD
 #include "testing/brvn_data_structures_tests.cpp"
#endif
