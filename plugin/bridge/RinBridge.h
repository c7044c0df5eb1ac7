#pragma once

#include <brvn_rin/brvn_rin.h>

#include "../core/PluginStateTree.h"

/** The conversion between the plug-in's state tree and a RIN document, both ways.

    Export: the recording and album first, then one participant per named studio entry, per
    named publisher entry and per credit, in that order. Every participant's "order_index" is
    its position in the list counted from 1 (participants so far + 1), the numbering the desktop
    program and the RIN writer expect; the credits' studio and publisher references carry the
    "order_index" of the participant they name.

    Import: every participant is sorted by its first decisive role (category "Studio": a studio;
    detail "Publishing Company": a music publisher; neither: a credit). Studios and publishers
    become entries first, then one blank studio entry, then the credits, which find their studios
    by name.

    Everything here is built without undo manager and never touches the given state tree except
    where a function says it replaces its content.
*/
namespace rinBridge
{
//==============================================================================
// The frame

/** A new document (no undo manager) built from the state tree's root; reads only. A group that
    is missing reads as empty. */
brvn::Rin convertValueTreeToRin (const juce::ValueTree& root);

/** The new root that an import of the document gives: the current root's `currentComponent`
    and `isLoggedIn`, `hasBeenSent` false, `updatedSinceLastSend` true,
    `loadFromRINRefreshToggle` 0, and the five groups converted from the document. */
juce::ValueTree convertRinToValueTree (const brvn::Rin& rin, const juce::ValueTree& currentRoot);

/** Replaces the content of root with the import of the document (no undo manager), then
    negates `loadFromRINRefreshToggle` so that open screens fetch their groups again. */
void convertRinToValueTreeAndReplace (juce::ValueTree& root, const brvn::Rin& rin);

enum class ParticipantKind
{
    credit,
    studio,
    publisher
};

/** Decided by the participant's first role whose category is "Studio" or whose detail is
    "Publishing Company" (the category test first); a participant with neither is a credit. */
ParticipantKind getParticipantKind (const brvn::Participant& participant);

//==============================================================================
// The steps (the frame runs them in this order)

/** Fills the document's recording, album reference and album; adds no participant. */
void convertRecordingToRin (const juce::ValueTree& creditGroup,
                            const juce::ValueTree& editSongInfoGroup,
                            const juce::ValueTree& lyricsGroup,
                            brvn::Rin& rin);

/** One studio participant per studio entry with a name: its session types are those under which
    credits filed roles at the studio, then the sessions the entry keeps as unused. */
void convertStudiosToRin (const juce::ValueTree& studioGroup, const juce::ValueTree& creditGroup, brvn::Rin& rin);

/** One publishing-company participant per publisher entry with a name. */
void convertPublishersToRin (const juce::ValueTree& publisherGroup, brvn::Rin& rin);

/** One participant per credit; its roles and publisher references name the studio and
    publishing-company participants already in the document. */
void convertCreditsToRin (const juce::ValueTree& creditGroup, const juce::ValueTree& studioGroup, brvn::Rin& rin);

/** The project's union sessions, after the studios are in the document: each row's studio as
    the number ("order_index") of the studio participant of that name (-1 for none), its times
    of day on the day of recording (the export's day when none is given; unset for "Other" or
    any other text). The recording "has union sessions" when there are rows or a credit is a
    union member. */
void convertUnionSessionsToRin (const juce::ValueTree& editSongInfoGroup,
                                const juce::ValueTree& creditGroup,
                                brvn::Rin& rin);

/** Appends one row per union session of the document to the session list: the name of the
    studio participant it names and its times as "h:mm AM" in local time ("Other" when unset). */
void convertUnionSessionsToValueTree (const brvn::Rin& rin, juce::ValueTree& sessionList);

/** Gives each publishing-company participant without a rights society the PRO typed for that
    publisher in the credits' songwriter entries (the first one given, in credit order). */
void assignPublisherSocieties (const juce::ValueTree& creditGroup, brvn::Rin& rin);

/** The new `CreditGroup`, `EditSongInfoGroup` (with the union sessions in `SessionComponent`,
    and the album) and `LyricsGroup`. */
struct RecordingGroups
{
    juce::ValueTree creditGroup, editSongInfoGroup, lyricsGroup;
};

RecordingGroups convertRecordingToValueTree (const brvn::Rin& rin);

/** Appends a studio entry for the participant to newRoot's `StudioGroup`; when no role of the
    document refers to the studio (by a non-empty "order_index"), its roles are kept as the
    entry's unused sessions. */
void convertStudioToValueTree (const brvn::Participant& studio, juce::ValueTree& newRoot, const brvn::Rin& rin);

/** Just the studio entry of a participant, with an empty `RIN_Unused_Sessions`. */
juce::ValueTree createStudioEntry (const brvn::Participant& studio);

void convertPublisherToValueTree (const brvn::Participant& publisher, juce::ValueTree& newRoot);

/** Appends a `Credit` for the participant to newRoot's `CreditGroup`, filing its roles under the
    studio entries of newRoot's `StudioGroup` found by name. */
void convertCreditToValueTree (const brvn::Participant& participant, juce::ValueTree& newRoot);

//==============================================================================
// Values

/** The truth value of a tree value: a boolean as it is, a non-zero number, or a text whose
    integer value is non-zero or that reads "true" or "yes" (blanks and case ignored). After a
    restore from the host every property is text, so readers never compare types. */
bool isTrue (const juce::var& value);

/** "" for an absent or empty value (an unanswered question stays unanswered), else "Yes" or
    "No" by its truth value. */
juce::String flagToText (const juce::var& value);

/** A session type as a role group's node type: spaces written as "-", "NONE" for none. */
juce::String sessionTypeToGroupType (const juce::String& sessionType);

/** A role group's node type back as a session type: the catalogue session type whose
    spaces-to-dashes form it is ("Pre-Production" stays as it is), else its dashes as spaces. */
juce::String groupTypeToSessionType (const juce::String& groupType);

/** A new random UUID as 32 lower-case hexadecimal digits. */
juce::String createUuidText();
} // namespace rinBridge
