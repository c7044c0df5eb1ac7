#pragma once

namespace brvn
{
/**
    One entry of a role vocabulary: the token a RIN file carries, the text users see and pick,
    the category that offers the role, and the RIN allowed-value set of the token (empty for the
    RIN 1.0 tables, which have no such sets).

    An entry whose four fields are empty means "no such role": it is what every look-up returns
    when nothing matches. Copies share their texts (juce::String is reference-counted).
*/
struct RinParticipantRole
{
    RinParticipantRole() = default;

    RinParticipantRole (juce::String rinFacing, juce::String userFacing, juce::String categoryName, juce::String type)
        : rinFacingValue (std::move (rinFacing)), userFacingValue (std::move (userFacing)),
          category (std::move (categoryName)), roleType (std::move (type))
    {
    }

    juce::String rinFacingValue;
    juce::String userFacingValue;
    juce::String category;
    juce::String roleType;
};

inline bool operator== (const RinParticipantRole& a, const RinParticipantRole& b)
{
    return a.rinFacingValue == b.rinFacingValue && a.userFacingValue == b.userFacingValue && a.category == b.category
           && a.roleType == b.roleType;
}

inline bool operator!= (const RinParticipantRole& a, const RinParticipantRole& b) { return ! (a == b); }

} // namespace brvn
