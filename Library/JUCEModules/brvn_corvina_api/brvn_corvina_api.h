/*******************************************************************************
 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 brvn_corvina_api
  vendor:             brvn
  version:            1.0.0
  name:               Plug-in web API support
  description:        The plug-in's requests to the cloud service and its kept sign-in
  license:            Proprietary
  minimumCppStandard: 17
  dependencies:       juce_events, juce_gui_basics, brvn_mirola, brvn_mirola_core, brvn_web

 END_JUCE_MODULE_DECLARATION
*******************************************************************************/

#pragma once
#define BRVN_CORVINA_API_H_INCLUDED

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <brvn_mirola/brvn_mirola.h>
#include <brvn_mirola_core/brvn_mirola_core.h>
#include <brvn_web/brvn_web.h>

// Public headers, in dependency order.
#include "requests/brvn_ApiRequestThreadBase.h"
#include "session/brvn_CorvinaUser.h"
#include "session/brvn_SessionPersistenceFile.h"
