#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The studios of the song: root > StudioGroup > StudioDataComponent, shared by every credit.
    A record is known by its studioId; the credits' studio entries (StudioRolesComponent) hold
    that id. The studio roles step reuses the record whose name and country match what was
    entered (ignoring case) and otherwise appends a new one; nothing renames or removes a record. */
namespace studioRecords
{
/** The first record whose studioId is this text; an invalid node when none (an empty id finds
    only a record with an empty or missing id). */
juce::ValueTree findById (const juce::ValueTree& studioGroup, const juce::String& studioId);

/** The first record whose studioName and countryOfStudio equal these, ignoring case; invalid
    when none. An empty name matches a record without a name. */
juce::ValueTree
    findMatching (const juce::ValueTree& studioGroup, const juce::String& name, const juce::String& country);

/** The non-empty names of the records, each once (the first spelling met, compared ignoring
    case), sorted ignoring case. */
juce::StringArray knownNames (const juce::ValueTree& studioGroup);

/** The first non-empty country among the records of this name (ignoring case); empty when none. */
juce::String countryOfName (const juce::ValueTree& studioGroup, const juce::String& name);

/** A detached record with this name, id and country, the rest of its 24 party properties empty,
    and its empty RIN_Unused_Sessions. */
juce::ValueTree create (const juce::String& name, const juce::String& studioId, const juce::String& country);
} // namespace studioRecords
