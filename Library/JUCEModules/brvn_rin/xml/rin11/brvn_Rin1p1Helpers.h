#pragma once

namespace brvn::rin1p1::helpers
{
/** How one of a participant's roles goes into a RIN 1.1 file. */
struct FileRole
{
    enum class Kind
    {
        musicalWork, ///< songwriter or publisher role: a Role of the MusicalWork's Contributor
        role, ///< a Role of the SoundRecording's Contributor
        instrument, ///< an InstrumentType of the SoundRecording's Contributor
        notWritten ///< empty, or not in the catalogue: the schema has no element for it
    };

    juce::String category, detail, studioName, studioRole; ///< as stored in the role's node
    RinParticipantRole entry;
    Kind kind;
};

/** The participant's roles in the order a reader rebuilds them from the file: musical-work
    roles, then the recording's Role elements, then its InstrumentType elements, then the roles
    no element carries. The party's private "studios" list is written in this order too, so
    every studio reference comes back on its own role. Within each group the participant's own
    order is kept. */
juce::Array<FileRole> getRolesInFileOrder (const Participant& participant);

/** Stores a catalogue role into the participant's role at the index, or appends a new role when
    the participant has no role there. */
void setParticipantRoleAtIndex (Participant& participant, const RinParticipantRole& role, int index);

/** The catalogue row for a token read from an element: for InstrumentType elements the first
    instrument row, for Role elements the first other row, else the first row of any type
    (some tokens stand in the catalogue as an instrument and as a contributor role). */
RinParticipantRole findRoleForToken (const juce::String& token, bool isInstrumentElement);

/** The document's participants sorted by the leading integer of their order index; equal
    indexes keep their list order. */
juce::Array<Participant> getSortedParticipants (const Rin& rin);

/** Sorts in place the same way. */
void sortByOrderIndex (juce::Array<Participant>& participants);

/** The TerritoryCode for a country name: "Worldwide" for no name, the country's code, or ""
    when the table has no such name. */
juce::String getTerritoryCode (const juce::String& countryName);

/** The duration as xs:duration ("PT" h "H" m "M" s "S", each part two digits or more), from
    "h:m:s" (fraction of seconds dropped); "" when the text is not three numeric parts. */
juce::String durationToXml (const juce::String& duration);

/** "hh:mm:ss" from any xs:duration with days, hours, minutes and seconds (days count as 24
    hours, a fraction of seconds is dropped, parts are not carried over); "" for anything else,
    including negative durations and ones with years or months. */
juce::String durationFromXml (const juce::String& xmlDuration);
} // namespace brvn::rin1p1::helpers
