#ifdef BRVN_FONTS_H_INCLUDED
/* A module's .cpp file is compiled on its own, with only the build's config flags before it:
    it must not be included in a file that has already included other headers (an automatic
    prefix header included). The build adds it when the target links the module.
 */
 #error "Incorrect use of a brvn module's .cpp file"
#endif

#include "brvn_fonts.h"

// Characters the embedded faces lack are drawn with faces of the system, chosen by fontconfig;
// right-to-left text is put in reading order by fribidi, and runs of text that need it are
// shaped by HarfBuzz (Arabic letters joined, vowel signs and marks placed, conjuncts formed);
// text is broken into lines where ICU's line breaking allows (with the dictionaries of the
// scripts that write words without spaces).
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fribidi/fribidi.h>
#include <harfbuzz/hb.h>
#include <unicode/ubrk.h>

#include <numeric>

// The module's sources; tests sit beside the code they test.
#include "fonts/brvn_Fonts.cpp"

// The module's other tests: in the desktop build here, in the plug-in's build compiled on
// their own into its test runner only, so that the plug-in carries none of them.
#if ! BRVN_CORVINA_BUILD
 #include "testing/brvn_fonts_tests.cpp"
#endif
