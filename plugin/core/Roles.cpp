/*
 * Flattens the role catalogue from brvn_rin into lists of display strings, picking the roles by
 * literal category names.
 */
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

const juce::StringArray& getParticipantRoles()
{
    // The lambda runs on the first call, under C++'s thread-safe static initialisation; later
    // calls return a reference to the same array.
    static const juce::StringArray names = []
    {
        juce::StringArray all;

        for (const auto& category : brvn::rin1p1::roles::getCategoriesForMetaCategory ("Professional"))
            for (const auto& role : brvn::rin1p1::roles::getRolesForCategory (category))
                all.add (role.userFacingValue);

        return all;
    }();
    return names;
}
} // namespace roles
