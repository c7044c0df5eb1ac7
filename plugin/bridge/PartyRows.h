#pragma once

#include "RinBridge.h"

/** What the studio, publisher and credit mappings share: the table form of "this tree property
    is that participant property", and the numbering of appended participants. */
namespace rinBridge::detail
{
/** One property of an entry and the participant value it travels with: a text, or a flag that
    the participant holds as a boolean (read from the tree by its truth value, written back as a
    boolean). */
struct PartyRow
{
    const juce::Identifier* entryProperty;
    juce::CachedValue<juce::String> brvn::Participant::*text = nullptr;
    juce::CachedValue<bool> brvn::Participant::*flag = nullptr;
};

using PartyRows = std::vector<PartyRow>;

inline PartyRow textRow (const juce::Identifier& property, juce::CachedValue<juce::String> brvn::Participant::*member)
{
    return { &property, member, nullptr };
}

inline PartyRow flagRow (const juce::Identifier& property, juce::CachedValue<bool> brvn::Participant::*member)
{
    return { &property, nullptr, member };
}

/** Sets the participant's values from the node's properties (an absent one reads as "" or false). */
void copyToParticipant (const juce::ValueTree& node, brvn::Participant& participant, const PartyRows& rows);

/** Sets the node's properties, in the rows' order, from the participant's values. */
void copyToNode (const brvn::Participant& participant, juce::ValueTree& node, const PartyRows& rows);

/** Whether the participant's file did not list it for the recording (see
    brvn::ParticipantIds::not_in_recording). */
bool isNotInRecording (const brvn::Participant& participant);

/** Marks the participant as not listed for the recording when the node's property says so. */
void copyNotInRecording (const juce::ValueTree& node, const juce::Identifier& property, brvn::Participant& participant);

/** Sets the participant's "order_index" to its position-to-be counted from 1 and appends it as
    the last participant of the document. */
void appendNumbered (brvn::Participant& participant, brvn::Rin& rin);

/** The first participant already in the document that has a role with `roleProperty` equal to
    `roleValue` and whose name is `name`; an invalid node when there is none. */
juce::ValueTree findParticipant (const brvn::Rin& rin,
                                 const juce::Identifier& roleProperty,
                                 const juce::String& roleValue,
                                 const juce::String& name);

inline const juce::String studioCategory { "Studio" };
inline const juce::String organizationCategory { "Organization" };
inline const juce::String publishingCompanyDetail { "Publishing Company" };
} // namespace rinBridge::detail
