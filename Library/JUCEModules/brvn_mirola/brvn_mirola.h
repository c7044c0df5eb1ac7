/*******************************************************************************
 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 brvn_mirola
  vendor:             brvn
  version:            1.0.0
  name:               Plug-in constants
  description:        Constants the plug-in shares with the desktop program
  license:            Proprietary
  minimumCppStandard: 17
  dependencies:       juce_events, brvn_rin

 END_JUCE_MODULE_DECLARATION
*******************************************************************************/

#pragma once
#define BRVN_MIROLA_H_INCLUDED

#include <juce_events/juce_events.h>
#include <brvn_rin/brvn_rin.h>

// Public headers, in dependency order.
#include "constants/brvn_CorvinaConstants.h"
