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
        half-filled role: "Return to
        Editing" (also Return, Escape or closing the box) ends the check with false and
        removes nothing, "Remove" removes that participant and goes on. A role whose category
        and detail are both empty (the row every participant form starts with) is no role. */
    static bool participantDataIsComplete (brvn::Rin& document, juce::Component* dialogParent);

    /** Whether the participant may be saved as it is. */
    static bool isComplete (const brvn::Participant& participant);
};
