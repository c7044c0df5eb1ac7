#pragma once

/**
    Role names that older files carry: legacy user-facing values that were renamed in the
    RIN 1.1 catalogue, and values that were dropped. The RIN file reader converts a participant's
    role details with these after reading a file. Comparisons are exact (case, blanks).
*/
namespace brvn::rin1p1::roleConverter
{
/** Legacy user-facing value -> current user-facing value, built once on first use. */
const std::unordered_map<juce::String, juce::String>& getUserRoleMap();

/** True when the value is a legacy name with a current replacement. */
bool hasBeenDeprecated (const juce::String& value);

/** The current name of a legacy value, or an empty string when the value is not legacy. */
juce::String getUpdatedUserFacingValue (const juce::String& value);

/** True when the value names a role that was dropped from the vocabulary. */
bool hasBeenRemoved (const juce::String& value);

/** True when any role of any of the participants has a removed detail. Only the details are
    read; the participants' nodes are left exactly as they are. */
bool hasRemovedRoles (const ValueTreeObjectArray<Participant>& participants);

} // namespace brvn::rin1p1::roleConverter
