#pragma once

/** The PartyList of RIN 1.1 files: the two fixed parties (main artist "P-00001", record label
    "P-00002") and one Party per participant that is not a studio, with the private fields the
    standard has no element for in one JSON proprietary identifier. */
namespace brvn::rin1p1::partyListHelpers
{
std::unique_ptr<juce::XmlElement>
    createBasicPartyElement (const juce::String& reference, const juce::String& fullName, const juce::String& kind);

/** `participants` is the whole sorted list (studios included); it is used to find the
    publishers the participant's publisher references name. */
std::unique_ptr<juce::XmlElement> createPartyElement (const Participant& participant,
                                                      const juce::Array<Participant>& participants);

/** Numbers the non-studio participants (P-00003 ...) into their reference_id and builds the
    whole PartyList. */
std::unique_ptr<juce::XmlElement> createPartyList (const Recording& recording,
                                                   const juce::Array<Participant>& sortedParticipants);

/** The participants of the Party elements that are not fixed parties, in document order; sets
    the recording's artist_name and record_label from the fixed parties. */
std::vector<helpers::ParticipantNode> getParticipantsFromPartyList (safeXml::Element partyList, Recording& recording);

/** "P-" and the number padded to five digits. */
juce::String makePartyReference (int number);
} // namespace brvn::rin1p1::partyListHelpers
