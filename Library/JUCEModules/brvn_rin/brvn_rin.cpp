#include "brvn_rin.h"

// The module's sources; tests sit beside the code they test.
#include "roles/brvn_Rin1p1RolesData.cpp"
#include "roles/brvn_Rin1p1Roles.cpp"
#include "roles/brvn_Rin1p1RoleConverter.cpp"
#include "roles/brvn_Rin1p0Roles.cpp"
#include "roles/brvn_Rin1p0RolesData.cpp"

#include "roles/brvn_Rin1p1Roles_test.cpp"
#include "roles/brvn_Rin1p1RoleConverter_test.cpp"
#include "testing/brvn_ModuleRegistration_test.cpp"
