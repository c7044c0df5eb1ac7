/*******************************************************************************
 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 brvn_data_structures
  vendor:             brvn
  version:            1.0.0
  name:               Foundations shared by both programs
  description:        The cloud service addresses, log-safe text, secret masking and blank text, value-tree, XML and JSON helpers, records and arrays backed by value trees, and files replaced in one step
  license:            Proprietary
  minimumCppStandard: 17
  dependencies:       juce_core, juce_data_structures
  linuxPackages:      libxml-2.0
  OSXLibs:            xml2

 END_JUCE_MODULE_DECLARATION
*******************************************************************************/

#pragma once
#define BRVN_DATA_STRUCTURES_H_INCLUDED

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <deque>
#include <string_view>
#include <unordered_map>

//==============================================================================
/** Config: BRVN_CORVINA_BUILD
    Set to 1 for the plug-in's build of the library and 0 (the default) for the desktop
    program's, once, for every module alike, by the build that compiles them. Code that
    behaves differently in the two programs tests this flag.
*/
#ifndef BRVN_CORVINA_BUILD
 #define BRVN_CORVINA_BUILD 0
#endif

// Public headers, in dependency order.
#include "settings/brvn_ServiceSettings.h"
#include "text/brvn_LogSafeText.h"
#include "text/brvn_SecretMasker.h"
#include "text/brvn_BlankText.h"
#include "helpers/brvn_ValueTreeHelpers.h"
#include "helpers/brvn_XmlHelpers.h"
#include "helpers/brvn_JsonHelpers.h"
#include "xml/brvn_SafeXml.h"
#include "objects/brvn_RecordView.h"
#include "objects/brvn_ValueTreeObjectArray.h"
#include "objects/brvn_ValueTreeBackedObject.h"
#include "objects/brvn_FileBasedValueTreeArray.h"
#include "files/brvn_AtomicFile.h"
