/*******************************************************************************
 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 brvn_fonts
  vendor:             brvn
  version:            1.0.0
  name:               Embedded typefaces
  description:        Embedded typefaces
  license:            Proprietary
  minimumCppStandard: 17
  dependencies:       juce_graphics

 END_JUCE_MODULE_DECLARATION
*******************************************************************************/

#pragma once
#define BRVN_FONTS_H_INCLUDED

#include <juce_graphics/juce_graphics.h>

/** True in the plug-in's build of the shared library, false in the desktop program's. */
#ifndef BRVN_CORVINA_BUILD
 #define BRVN_CORVINA_BUILD 0
#endif

// Public headers, in dependency order.
#include "fonts/brvn_Fonts.h"
