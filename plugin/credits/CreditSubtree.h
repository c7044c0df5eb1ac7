#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The credits of the song: root > CreditGroup > Credit, one per person or organisation credited.
    Every credit screen finds the credit it works on afresh for each read and write. */
namespace creditSubtree
{
/** The child of CreditGroup whose creditUUID is the group's currentCreditUUID (first match);
    an invalid node when none matches, so reads give defaults and writes are dropped. */
juce::ValueTree findCurrentCredit (const juce::ValueTree& root);

/** The credit with this creditUUID; an invalid node when there is none or the text is empty. */
juce::ValueTree findCredit (const juce::ValueTree& root, const juce::String& creditUuid);

/** The undo manager of a wizard step's write into the credit: the first one while the credit
    existed before the wizard opened ("isBeingModified"), so that the exit pop-up can undo the
    whole edit; none while the credit is being added. */
juce::UndoManager* undoManagerForCreditWrite (const juce::ValueTree& credit, juce::UndoManager& firstUndoManager);

/** A detached credit with a fresh creditUUID, its 18 properties at their defaults and its four
    children (EmailComponent, RolesComponent, UnionInfo, SongWriterComponent) with theirs. */
juce::ValueTree createNewCredit();

/** The new-credit action: makes a new credit the current one and then appends it to CreditGroup.
    The current credit is set through the undo manager given, so that undoing it brings back
    the credit that was current before; the credit is appended without undo manager. Returns
    the credit (invalid when the root has no CreditGroup). */
juce::ValueTree addNewCredit (juce::ValueTree& root, juce::UndoManager* currentCreditUndoManager = nullptr);

/** One of the credit's roles, in any studio and session type, is "songwriter", "composer" or
    "lyricist" (the whole text, any letter case). */
bool hasSongwriterRole (const juce::ValueTree& credit);

/** The wizard handed a finished credit back: "isReadyToLoad" became true on the current credit.
    Changes on other credits, or to false, are no hand-back. */
bool isHandBack (const juce::ValueTree& changedNode, const juce::Identifier& property, const juce::ValueTree& root);
} // namespace creditSubtree
