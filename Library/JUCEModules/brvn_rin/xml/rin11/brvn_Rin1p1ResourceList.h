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

/** Reads the first SoundRecording among `firstChild` and its siblings into the recording and
    the participants (matched by reference_id). */
void parseResourceListData (const juce::XmlElement* firstChild,
                            Recording& recording,
                            juce::Array<Participant>& participants);

/** The contributor step of the reader. */
void parseParticipantRoles (const juce::XmlElement& soundRecording, juce::Array<Participant>& participants);
} // namespace brvn::rin1p1::resourceListHelpers
