#ifdef BRVN_MIROLA_CORE_H_INCLUDED
/* A module's .cpp file is compiled on its own, with only the build's config flags before it:
    it must not be included in a file that has already included other headers (an automatic
    prefix header included). The build adds it when the target links the module.
 */
 #error "Incorrect use of a brvn module's .cpp file"
#endif

// libsecret (the Secret Service client) first: its GLib headers must not see JUCE's macros.
#include <libsecret/secret.h>

#include "brvn_mirola_core.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <thread>

// The module's sources; tests sit beside the code they test.
#include "session/brvn_SessionManager.cpp"
#include "credentials/brvn_CredentialStore.cpp"
#include "json/brvn_RinJson.cpp"
#include "json/brvn_CloudProjectJsonCommon.h"
#include "json/brvn_CloudProjectJson.cpp"
#include "json/brvn_CloudProjectParticipantJson.cpp"
#include "json/brvn_CloudProjectMetadata.cpp"
#include "profiles/brvn_CloudProfile.cpp"
#include "profiles/brvn_LocalProfile.cpp"
#include "references/brvn_RoleReferenceItem.cpp"
#include "references/brvn_RoleReferenceItemManager.cpp"

// The module's other tests: in the desktop build here, in the plug-in's build compiled on
// their own into its test runner only, so that the plug-in carries none of them.
#if ! BRVN_CORVINA_BUILD
 #include "testing/brvn_mirola_core_tests.cpp"
#endif
