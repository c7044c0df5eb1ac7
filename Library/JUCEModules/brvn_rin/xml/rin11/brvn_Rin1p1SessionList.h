#pragma once

/** Studios in RIN 1.1 files: no party, but one Session per studio role, carrying the studio's
    details and the participants who worked there. */
namespace brvn::rin1p1::sessionListHelpers
{
/** Writes the SessionList (one Session per studio role), unless there is no studio role. */
void writeSessionList (XmlTextWriter& xml, const helpers::DocumentToWrite& document);

/** The Studio role text for a session: the catalogue's text for a known SessionType, else the
    text our writer kept in the Comment's "session_type", else the file's own token ("" for a
    bare "UserDefined"). */
juce::String getSessionDetail (const juce::String& sessionType, const juce::var& comment);

/** The Studio role text for a session type no catalogue row matches: the token trimmed, or ""
    for the standard's "UserDefined". */
juce::String getUnlistedSessionDetail (const juce::String& sessionType);

/** Another program's sessions name who was there (SessionContributorReference, by party
    reference): each contributor's role of the text a Role or InstrumentType of theirs names gets
    the session's studio (its venue name), session type and the studio's order index as its
    studio reference, as the editor links a role to a studio's session. A contributor named with
    no role, or only with roles they do not hold, gets their first role at no studio. A role
    already at a studio stays there (each role is at one studio at most), and a session with no
    venue name names no studio. The studios read from the list are the participants from
    firstStudio on, numbered already. */
void placeSessionContributors (const std::vector<safeXml::Element>& sessions,
                               std::vector<helpers::ParticipantNode>& participants,
                               size_t firstStudio,
                               const helpers::ReferenceIndex& byReference,
                               const helpers::ContributorElements& elements = helpers::getRin1p1ContributorElements());

/** One studio per venue name (exact), in the order names first occur, with one Studio role per
    session (always in the Studio category, whatever the session type). A session's Comment holds
    the studio's details in a file of ours (ownFile); another program's comment is the studio's
    notes. */
std::vector<helpers::ParticipantNode> getStudiosFromSessions (const std::vector<safeXml::Element>& sessions,
                                                              bool ownFile = true);

/** The same for every Session of a SessionList. */
std::vector<helpers::ParticipantNode> getStudiosFromSessionList (safeXml::Element sessionList);
} // namespace brvn::rin1p1::sessionListHelpers
