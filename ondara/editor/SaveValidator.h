#pragma once

#include <brvn_mirola_gui/brvn_mirola_gui.h>

/** The checks run before the working document is written or an album is made from it. Both
    talk to the user themselves; false ends the operation that asked. Run the recording check
    first and the participant check only when it passed. */
struct SaveValidator
{
    SaveValidator() = delete;

    /** True when the main artist and the song name are filled (a text of blanks or control
        characters is not); otherwise shows a message and returns false. */
    static bool recordingDataIsComplete (const brvn::Recording& recording, juce::Component* dialogParent);

    /** Asks about each participant that lacks a name (a blank one is none) or has a
        half-filled role, naming it and what it lacks: "Return to Editing" (also Return, Escape
        or closing the box) ends the check with false and removes nothing, "Remove" removes that
        participant and goes on. A role whose category and detail are both empty (the row every
        participant form starts with) is no role; an "Organization" or "Studio" role without its
        text is an organisation with no role of its own or a studio whose session has no type,
        as files give them, and is complete. */
    static bool participantDataIsComplete (brvn::Rin& document, juce::Component* dialogParent);

    /** Whether the participant may be saved as it is. */
    static bool isComplete (const brvn::Participant& participant);

    /** What keeps the participant from being saved, one sentence each, naming it (by its place
        in the list, counted from 1, when it has no name); empty when it is complete. */
    static juce::StringArray getMissingInfo (const brvn::Participant& participant, int placeInList);
};
