#include "brvn_rin.h"

#include <regex>
#include <set>

// The module's sources; tests sit beside the code they test.
#include "roles/brvn_Rin1p1RolesData.cpp"
#include "roles/brvn_Rin1p1Roles.cpp"
#include "roles/brvn_Rin1p1RoleConverter.cpp"
#include "roles/brvn_Rin1p0Roles.cpp"
#include "roles/brvn_Rin1p0RolesData.cpp"
#include "countries/brvn_Countries.cpp"
#include "dates/brvn_IsoHelpers.cpp"
#include "validators/brvn_IswcValidator.cpp"
#include "validators/brvn_IsrcValidator.cpp"
#include "validators/brvn_GridValidator.cpp"

#include "roles/brvn_Rin1p1Roles_test.cpp"
#include "roles/brvn_Rin1p1RoleConverter_test.cpp"
#include "roles/brvn_Rin1p0Roles_test.cpp"
#include "countries/brvn_Countries_test.cpp"
#include "dates/brvn_IsoHelpers_test.cpp"
// The validators' self tests register in this order.
#include "validators/brvn_GridValidator_test.cpp"
#include "validators/brvn_IsrcValidator_test.cpp"
#include "validators/brvn_IswcValidator_test.cpp"
#include "constants/brvn_Urls_test.cpp"
#include "testing/brvn_ModuleRegistration_test.cpp"
