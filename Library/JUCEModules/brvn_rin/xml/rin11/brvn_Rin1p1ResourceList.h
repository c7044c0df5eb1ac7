#pragma once

/** The ResourceList of RIN 1.1 files: the one SoundRecording with its metadata, a JSON Comment
    for the fields the standard has no element for, and one Contributor per non-studio
    participant. */
namespace brvn::rin1p1::resourceListHelpers
{
/** `participants` are all of the document's participants in writing order (studios included);
    their reference_id must already hold their party references. */
std::unique_ptr<juce::XmlElement> createResourceList (const Recording& recording,
                                                      const juce::Array<Participant>& participants);

/** Reads the first SoundRecording of the list into the recording and the participants
    (matched by reference_id through the index). */
void parseResourceListData (safeXml::Element resourceList,
                            Recording& recording,
                            std::vector<helpers::ParticipantNode>& participants,
                            const helpers::ReferenceIndex& byReference);

/** The contributor step of the reader. */
void parseParticipantRoles (safeXml::Element soundRecording,
                            std::vector<helpers::ParticipantNode>& participants,
                            const helpers::ReferenceIndex& byReference);
} // namespace brvn::rin1p1::resourceListHelpers
