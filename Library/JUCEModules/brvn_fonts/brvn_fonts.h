/*******************************************************************************
 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 brvn_fonts
  vendor:             brvn
  version:            1.0.0
  name:               Embedded typefaces
  description:        The typefaces both programs draw with, embedded with their licences
  license:            Proprietary
  minimumCppStandard: 17
  dependencies:       juce_graphics
  linuxLibs:          fontconfig fribidi harfbuzz icuuc

 END_JUCE_MODULE_DECLARATION
*******************************************************************************/

#pragma once
#define BRVN_FONTS_H_INCLUDED

#include <juce_graphics/juce_graphics.h>

// Public headers, in dependency order.
#include "fonts/brvn_Fonts.h"
