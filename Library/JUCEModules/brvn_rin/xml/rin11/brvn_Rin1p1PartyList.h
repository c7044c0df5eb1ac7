#pragma once

/** The PartyList of RIN 1.1 files: the two fixed parties (main artist "P-00001", record label
    "P-00002") and one Party per participant that is not a studio, with the private fields the
    standard has no element for in one JSON proprietary identifier. */
namespace brvn::rin1p1::partyListHelpers
{
/** Writes the PartyList: the two fixed parties, then one Party per non-studio participant. */
void writePartyList (XmlTextWriter& xml, const Recording& recording, const helpers::DocumentToWrite& document);

/** The participants of the Party elements that are not fixed parties, in document order; sets
    the recording's artist_name and record_label from the fixed parties. */
std::vector<helpers::ParticipantNode> getParticipantsFromPartyList (safeXml::Element partyList, Recording& recording);

/** "P-" and the number padded to five digits. */
juce::String makePartyReference (int number);
} // namespace brvn::rin1p1::partyListHelpers
