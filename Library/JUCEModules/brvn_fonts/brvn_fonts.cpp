#ifdef BRVN_FONTS_H_INCLUDED
/* A module's .cpp file is compiled on its own, with only the build's config flags before it:
    it must not be included in a file that has already included other headers (an automatic
    prefix header included). The build adds it when the target links the module.
 */
 #error "Incorrect use of a brvn module's .cpp file"
#endif

#include "brvn_fonts.h"

// The module's sources; tests sit beside the code they test.
#include "fonts/brvn_Fonts.cpp"

#include "fonts/brvn_Fonts_test.cpp"
#include "testing/brvn_ModuleRegistration_test.cpp"
