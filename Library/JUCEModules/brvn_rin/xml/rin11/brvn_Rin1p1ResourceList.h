#pragma once

/** The ResourceList of RIN 1.1 files: the one SoundRecording with its metadata, a JSON Comment
    for the fields the standard has no element for, and one Contributor per non-studio
    participant (one a file did not list there only once it has a recording role). */
namespace brvn::rin1p1::resourceListHelpers
{
/** Writes the ResourceList with its one SoundRecording. */
void writeResourceList (XmlTextWriter& xml, const Recording& recording, const helpers::DocumentToWrite& document);

/** Reads the first SoundRecording of the list into the recording and the participants
    (matched by reference_id through the index). Its Comment holds this program's own fields
    in a file of ours (ownFile); another program's comment is the recording's notes. Gives, by
    the participants' places, those a Contributor of the recording names. */
std::vector<bool> parseResourceListData (safeXml::Element resourceList,
                                         Recording& recording,
                                         std::vector<helpers::ParticipantNode>& participants,
                                         const helpers::ReferenceIndex& byReference,
                                         bool ownFile = true);

/** A Duration's text into the recording: the model holds hours, minutes and seconds; a spelling
    the writer would not give again (PT195S, P0DT3M, a fraction of a second), or a duration the
    model cannot hold (P1Y2M, -PT3M), is kept beside them. */
void readDuration (const juce::String& text, Recording& recording);

/** Once the project is read: a SubGenre of the recording other than the project's genre (which
    is what this program writes there) is the recording's own, kept with the genre it went with. */
void keepOwnSubGenre (safeXml::Element soundRecording, Recording& recording);

/** The recording's source and final mix formats from a FileList: the File whose Comment is
    "OriginalSourceFormat" and the one whose Comment is "FinalMixFormat", as this program writes
    them; other files say nothing the recording holds. */
void readFileList (safeXml::Element fileList, Recording& recording);

/** The contributor step of the reader; gives, by the participants' places, those a Contributor
    names. */
std::vector<bool>
    parseParticipantRoles (safeXml::Element soundRecording,
                           std::vector<helpers::ParticipantNode>& participants,
                           const helpers::ReferenceIndex& byReference,
                           const helpers::ContributorElements& elements = helpers::getRin1p1ContributorElements());
} // namespace brvn::rin1p1::resourceListHelpers
