/*******************************************************************************
 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 brvn_mirola_core
  vendor:             brvn
  version:            1.0.0
  name:               Cloud JSON mappings, signed-in user and local profiles
  description:        The JSON the cloud service speaks for RIN files, projects and profiles, the signed-in user and its session, the credential store, and the local participant profiles
  license:            Proprietary
  minimumCppStandard: 17
  dependencies:       juce_events, brvn_rin
  linuxPackages:      libsecret-1

 END_JUCE_MODULE_DECLARATION
*******************************************************************************/

#pragma once
#define BRVN_MIROLA_CORE_H_INCLUDED

#include <juce_events/juce_events.h>
#include <brvn_rin/brvn_rin.h>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <set>

// Public headers, in dependency order.
#include "session/brvn_User.h"
#include "credentials/brvn_CredentialStore.h"
#include "session/brvn_SessionManager.h"
#include "json/brvn_RinJson.h"
#include "json/brvn_CloudProjectJson.h"
#include "json/brvn_CloudProjectMetadata.h"
#include "profiles/brvn_CloudProfile.h"
#include "profiles/brvn_LocalProfile.h"
#include "references/brvn_RoleReferenceItem.h"
#include "references/brvn_RoleReferenceItemManager.h"
