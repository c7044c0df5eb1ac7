#ifdef BRVN_RIN_H_INCLUDED
/* A module's .cpp file is compiled on its own, with only the build's config flags before it:
    it must not be included in a file that has already included other headers (an automatic
    prefix header included). The build adds it when the target links the module.
 */
 #error "Incorrect use of a brvn module's .cpp file"
#endif

#include "brvn_rin.h"

#include <brvn_data_structures/text/brvn_TextBuilder.h>

#include <regex>
#include <map>
#include <set>

// The module's sources; tests sit beside the code they test.
#include "roles/brvn_Rin1p1RolesData.cpp"
#include "roles/brvn_Rin1p1Roles.cpp"
#include "roles/brvn_Rin1p1StandardRoles.cpp"
#include "roles/brvn_Rin1p1RoleConverter.cpp"
#include "roles/brvn_Rin1p0Roles.cpp"
#include "roles/brvn_Rin1p0RolesData.cpp"
#include "countries/brvn_Countries.cpp"
#include "dates/brvn_IsoHelpers.cpp"
#include "validators/brvn_CodeForm.cpp"
#include "validators/brvn_IswcValidator.cpp"
#include "validators/brvn_IsrcValidator.cpp"
#include "validators/brvn_GridValidator.cpp"
#include "model/brvn_UnionSession.cpp"
#include "model/brvn_Album.cpp"
#include "model/brvn_Recording.cpp"
#include "model/brvn_ParticipantStudioRef.cpp"
#include "model/brvn_ParticipantPublisherRef.cpp"
#include "model/brvn_ParticipantRole.cpp"
#include "model/brvn_Participant.cpp"
#include "model/brvn_OtherNames.cpp"
#include "model/brvn_Equipment.cpp"
#include "model/brvn_Rin.cpp"
#include "entities/brvn_RinFile.cpp"
#include "xml/brvn_RinXmlElements.cpp"
#include "xml/brvn_PlatformInfo.cpp"
#include "xml/brvn_XmlTextWriter.cpp"
#include "xml/rin11/brvn_Rin1p1Helpers.cpp"
#include "xml/rin11/brvn_Rin1p1PartyList.cpp"
#include "xml/rin11/brvn_Rin1p1ResourceList.cpp"
#include "xml/rin11/brvn_Rin1p1SessionList.cpp"
#include "xml/rin11/brvn_Rin1p1XmlDecoder.cpp"
#include "xml/rin10/brvn_Rin1p0XmlDecoder.cpp"
#include "xml/brvn_RinXmlDecoder.cpp"
#include "xml/brvn_RinXmlEncoder.cpp"

// The code validators' self-tests register in this order; the plug-in carries them too.
#include "validators/brvn_GridValidator_test.cpp"
#include "validators/brvn_IsrcValidator_test.cpp"
#include "validators/brvn_IswcValidator_test.cpp"

// The module's other tests: in the desktop build here, in the plug-in's build compiled on
// their own into its test runner only, so that the plug-in carries none of them.
#if ! BRVN_CORVINA_BUILD
 #include "testing/brvn_rin_tests.cpp"
#endif
