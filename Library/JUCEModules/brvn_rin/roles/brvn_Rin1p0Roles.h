#pragma once

/**
    The RIN 1.0 role vocabulary: nineteen tables, one per role category, 883 roles in all. The
    RIN 1.0 reader resolves the role and session-type tokens of older files through
    helpers::getRoleForRinValue. Each table is built on its first use and read-only afterwards;
    every entry has an empty role type. Look-ups are exact and case-sensitive.
*/
namespace brvn::rin1p0::roles
{
const juce::Array<RinParticipantRole>& getBrassRoles();
const juce::Array<RinParticipantRole>& getContributorRoles();
const juce::Array<RinParticipantRole>& getDrumRoles();
const juce::Array<RinParticipantRole>& getEngineerRoles();
const juce::Array<RinParticipantRole>& getGuitarRoles();
const juce::Array<RinParticipantRole>& getKeyboardRoles();
const juce::Array<RinParticipantRole>& getMusicGroupRoles();
const juce::Array<RinParticipantRole>& getOrchestralStringsRoles();
const juce::Array<RinParticipantRole>& getOrganizationRoles();
const juce::Array<RinParticipantRole>& getOtherInstrumentRoles();
const juce::Array<RinParticipantRole>& getPercussionPitchedRoles();
const juce::Array<RinParticipantRole>& getPercussionRoles();
const juce::Array<RinParticipantRole>& getProductionRoles();
const juce::Array<RinParticipantRole>& getReedRoles();
const juce::Array<RinParticipantRole>& getStringedRoles();
const juce::Array<RinParticipantRole>& getStudioRoles();
const juce::Array<RinParticipantRole>& getSynthRoles();
const juce::Array<RinParticipantRole>& getVoiceRoles();
const juce::Array<RinParticipantRole>& getWindRoles();

/** All nineteen tables one after the other, in the order of the accessors above. */
const juce::Array<RinParticipantRole>& getAllRoles();

namespace helpers
{
/** The table whose category text equals the name exactly, or a shared empty array.
        Only the named table is built. */
const juce::Array<RinParticipantRole>& getRolesForCategory (const juce::String& category);

/** The first role with this RIN 1.0 token in the named table, or over all tables when the
        category is empty; four empty strings when nothing matches. "Choir", "Orchestra" and
        "PreProduction" stand in two tables each: over all tables the earlier table wins. */
RinParticipantRole getRoleForRinValue (const juce::String& rinValue, const juce::String& category);
} // namespace helpers

namespace detail
{
/** A RIN 1.0 token as it is shown, with a blank before every capital that follows a small
        letter ("FrenchHorn" -> "French Horn"). */
juce::String splitIntoWords (const juce::String& rinValue);
} // namespace detail

} // namespace brvn::rin1p0::roles
