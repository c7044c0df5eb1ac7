#pragma once

namespace brvn::rin1p1::roles
{
/** The standard's lists of role tokens a RIN 1.1 file names roles with. */
enum class StandardRoleList
{
    recording, ///< a Role of a sound recording's Contributor (which takes the musical work's too)
    musicalWork, ///< a Role of a musical work's Contributor
    instrument ///< an InstrumentType
};

/** True when the token is one of the list's that the catalogue has no row for ("UserDefined"
    aside): another program's file may name a role so, and it is written back as itself. The
    lists are those of the DDEX allowed-value sets of 2020-05-18. */
bool isUncataloguedStandardToken (const juce::String& token, StandardRoleList list);
} // namespace brvn::rin1p1::roles
