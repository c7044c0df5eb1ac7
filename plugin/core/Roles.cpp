#include "Roles.h"

namespace roles
{
juce::StringArray getSessionTypes()
{
    juce::StringArray sessionTypes;

    for (const auto& role : brvn::rin1p1::roles::getRolesForCategory ("Studio"))
        sessionTypes.add (role.userFacingValue);

    return sessionTypes;
}
} // namespace roles
