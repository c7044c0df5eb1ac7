#ifdef BRVN_WEB_H_INCLUDED
/* A module's .cpp file is compiled on its own, with only the build's config flags before it:
    it must not be included in a file that has already included other headers (an automatic
    prefix header included). The build adds it when the target links the module.
 */
 #error "Incorrect use of a brvn module's .cpp file"
#endif

#include <curl/curl.h>

#include "brvn_web.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <unordered_map>

// The module's sources; tests sit beside the code they test.
#include "transfer/brvn_WebTransfer.cpp"
#include "threads/brvn_ThreadStopping.cpp"
#include "threads/brvn_RequestTexts.h"
#include "threads/brvn_RequestTexts.cpp"

// The module's tests talk to the stand-in service: they are compiled on their own into the
// plug-in's test runner (testing/brvn_web_tests.cpp).
