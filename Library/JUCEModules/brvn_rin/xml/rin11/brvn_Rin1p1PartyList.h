#pragma once

/** The PartyList of RIN 1.1 files: the two fixed parties (main artist "P-00001", record label
    "P-00002") and one Party per participant that is not a studio, with the private fields the
    standard has no element for in one JSON proprietary identifier. */
namespace brvn::rin1p1::partyListHelpers
{
/** Writes the PartyList: the two fixed parties, then one Party per non-studio participant. */
void writePartyList (XmlTextWriter& xml, const Recording& recording, const helpers::DocumentToWrite& document);

/** For each participant read from the party list, where each of its roles in file order stood
    in its own list when it was written (the private "role_order"); empty when the file does
    not say. */
using EnteredRoleOrder = std::vector<std::vector<int>>;

/** The participants of the Party elements, in document order, and fills roleOrder, when given,
    with one entry per participant returned. In a file of this program (ownFile) the fixed
    parties are no participants: they give the recording's artist_name and record_label. In
    another program's file "P-00001" and "P-00002" are parties like any other. */
std::vector<helpers::ParticipantNode> getParticipantsFromPartyList (safeXml::Element partyList,
                                                                    Recording& recording,
                                                                    bool ownFile,
                                                                    EnteredRoleOrder* roleOrder = nullptr);

/** Puts the roles of the first roleOrder.size() participants back in the order they were
    written from, once every role of the file is read; a list that is not a rearrangement of
    all of a participant's roles leaves them in file order. */
void restoreEnteredRoleOrder (std::vector<helpers::ParticipantNode>& participants, const EnteredRoleOrder& roleOrder);

/** The territory the writer gives an affiliation of a party in that country: its code, else
    "Worldwide". */
juce::String writtenTerritory (const juce::String& countryName);

/** An affiliation's territory as the file gives it: its TerritoryCode elements separated by
    spaces, each ExcludedTerritoryCode after a "-" ("LB", "FR BE", "-US -CA"); "" for none. */
juce::String territoryOf (safeXml::Element affiliation);

/** A society a party is a member of, as its affiliation gives it: by its name, or by the
    reference of its party (byReference), whose name it takes once every party is read. */
struct Society
{
    juce::String name;
    bool byReference = false;
    juce::String territory; ///< territoryOf the affiliation
};

/** The participant's societies, once every party is read: their names joined as the editor
    holds them (a reference to no party, or a blank name, names none), and each territory other
    than the one the writer would give (the party's country). nameOfParty: the name of the party
    of a reference, "" for none. */
void setSocieties (helpers::ParticipantNode& participant,
                   const std::vector<Society>& societies,
                   const std::function<juce::String (const juce::String&)>& nameOfParty);

/** "P-" and the number padded to five digits. */
juce::String makePartyReference (int number);
} // namespace brvn::rin1p1::partyListHelpers
