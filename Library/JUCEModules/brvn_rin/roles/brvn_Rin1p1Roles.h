#pragma once

/**
    The RIN 1.1 role catalogue: 938 roles in 19 categories, built once on first use (from any
    thread) and read-only afterwards.

    Every comparison here is exact: whole text, case-sensitive, nothing trimmed or normalised.
    Where several rows could match, the first in catalogue order wins. A miss gives the empty
    role (four empty strings) or an empty list, never an error.
*/
namespace brvn::rin1p1::roles
{
/** The whole catalogue, category by category ("Percussion" before "Percussion (Pitched)"),
    each category in byte order of its user-facing values. The row order within a category is
    relied upon (writer group, publisher row, session-type numbers). */
const juce::Array<RinParticipantRole>& getAllRoles();

/** The 19 category names in the order the pickers and look-ups use
    ("Percussion (Pitched)" before "Percussion", unlike the catalogue's own row order). */
const juce::StringArray& getRoleCategoryNames();

/** The rows whose category equals the name exactly, in catalogue order; any other name
    (empty, other case, trailing blank) gives one shared empty array. */
const juce::Array<RinParticipantRole>& getRolesForCategory (const juce::String& category);

/** The first row with this user-facing value, searched in the named category, or in the whole
    catalogue when the category is empty. An unknown category never widens the search. */
RinParticipantRole getRoleWithUserFacingValue (const juce::String& userFacingValue, const juce::String& category);

/** The first row with this RIN token, searched in the named category, or in the whole catalogue
    when the category is empty. "Choir", "Orchestra", "Unknown" and "PreProduction" stand in two
    rows each: over the whole catalogue the earlier one wins. */
RinParticipantRole getRoleWithRinFacingValue (const juce::String& rinFacingValue, const juce::String& category);

/** The category names of "Engineer + Studio", "Instrumentalist", "Organization", "Performer" or
    "Professional"; any other text gives an empty list. */
juce::StringArray getCategoriesForMetaCategory (const juce::String& metaCategory);

/** Copies of the rows of "Writer" (8 rows), "Publisher" (1) or "Writer + Publisher" (9);
    any other text gives an empty list. */
juce::Array<RinParticipantRole> getRolesForGroup (const juce::String& group);

} // namespace brvn::rin1p1::roles
