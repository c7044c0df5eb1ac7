/*******************************************************************************
 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 brvn_rin
  vendor:             brvn
  version:            1.0.0
  name:               RIN data model, role catalogues, reader and writer
  description:        The RIN 1.0 and 1.1 data model with its role and country catalogues, checks of codes and dates, and the reader and writer of RIN files
  license:            Proprietary
  minimumCppStandard: 17
  dependencies:       juce_core, juce_data_structures, brvn_data_structures

 END_JUCE_MODULE_DECLARATION
*******************************************************************************/

#pragma once
#define BRVN_RIN_H_INCLUDED

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>
#include <brvn_data_structures/brvn_data_structures.h>

// Public headers, in dependency order.
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "roles/brvn_RinParticipantRole.h"
#include "roles/brvn_Rin1p1Roles.h"
#include "roles/brvn_Rin1p1StandardRoles.h"
#include "roles/brvn_Rin1p0Roles.h"
#include "countries/brvn_Countries.h"
#include "dates/brvn_IsoHelpers.h"
#include "validators/brvn_IswcValidator.h"
#include "validators/brvn_IsrcValidator.h"
#include "validators/brvn_GridValidator.h"
#include "constants/brvn_RinConstants.h"
#include "constants/brvn_FilePaths.h"
#include "constants/brvn_Urls.h"
#include "model/brvn_Identifiers.h"
#include "model/brvn_UnionSession.h"
#include "model/brvn_Album.h"
#include "model/brvn_Recording.h"
#include "model/brvn_ParticipantStudioRef.h"
#include "model/brvn_ParticipantPublisherRef.h"
#include "model/brvn_ParticipantRole.h"
#include "model/brvn_Participant.h"
#include "model/brvn_OtherNames.h"
#include "roles/brvn_Rin1p1RoleConverter.h"
#include "model/brvn_Equipment.h"
#include "model/brvn_Rin.h"
#include "entities/brvn_RinFile.h"
#include "xml/brvn_RinXmlConstants.h"
#include "xml/brvn_RinXmlElements.h"
#include "xml/brvn_PlatformInfo.h"
#include "xml/brvn_XmlTextWriter.h"
#include "xml/brvn_RinXmlDecoderBase.h"
#include "xml/rin11/brvn_Rin1p1Helpers.h"
#include "xml/rin11/brvn_Rin1p1PartyList.h"
#include "xml/rin11/brvn_Rin1p1ResourceList.h"
#include "xml/rin11/brvn_Rin1p1SessionList.h"
#include "xml/rin11/brvn_Rin1p1XmlDecoder.h"
#include "xml/rin10/brvn_Rin1p0XmlDecoder.h"
#include "xml/brvn_RinXmlDecoder.h"
#include "xml/brvn_RinXmlEncoder.h"
