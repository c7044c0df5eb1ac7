#ifdef BRVN_CORVINA_API_H_INCLUDED
/* A module's .cpp file is compiled on its own, with only the build's config flags before it:
    it must not be included in a file that has already included other headers (an automatic
    prefix header included). The build adds it when the target links the module.
 */
 #error "Incorrect use of a brvn module's .cpp file"
#endif

#include "brvn_corvina_api.h"

#include <atomic>
#include <map>
#include <mutex>
#include <sys/stat.h>

// The module's sources; tests sit beside the code they test.
#include "requests/brvn_ApiClientHelpers.cpp"
#include "session/brvn_CorvinaUser.cpp"
#include "session/brvn_SessionPersistenceFile.cpp"

// The module's other tests are compiled on their own, into the plug-in's test runner only
// (testing/brvn_corvina_api_tests.cpp).
