#include "brvn_fonts.h"

// The module's sources; tests sit beside the code they test.
#include "fonts/brvn_Fonts.cpp"

#include "fonts/brvn_Fonts_test.cpp"
#include "testing/brvn_ModuleRegistration_test.cpp"
