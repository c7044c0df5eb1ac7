/*******************************************************************************
 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 brvn_web
  vendor:             brvn
  version:            1.0.0
  name:               Web transfers and request threads
  description:        The one libcurl transfer of both programs with its limits and address checks, the request-thread base, the message-thread hand-off, progress windows that never kill their worker and stopping threads without a kill
  license:            Proprietary
  minimumCppStandard: 17
  dependencies:       juce_events, juce_gui_basics, brvn_data_structures
  linuxPackages:      libcurl

 END_JUCE_MODULE_DECLARATION
*******************************************************************************/

#pragma once
#define BRVN_WEB_H_INCLUDED

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <brvn_data_structures/brvn_data_structures.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

// Public headers, in dependency order.
#include "transfer/brvn_WebTransfer.h"
#include <brvn_data_structures/helpers/brvn_JsonLists.h>

#include "threads/brvn_MessageThreadHandOff.h"
#include "threads/brvn_ThreadStopping.h"
#include "threads/brvn_ProgressWindowThread.h"
#include "threads/brvn_RequestThreadBase.h"
