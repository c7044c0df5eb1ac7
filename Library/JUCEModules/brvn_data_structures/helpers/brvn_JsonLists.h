#pragma once

#include <brvn_data_structures/brvn_data_structures.h>

namespace brvn::json
{
/** What the text's object held under the member a list is read from. */
enum class MemberList
{
    absent, // no such member (or the text was refused before it)
    array, // an array: its elements went to use
    other // a value of another type
};

/** forEachArrayElement for a list that is one member of the text's object, as
    {"codes": [...]}: the elements of that member's array go to use one at a time and are
    dropped afterwards, so that the list never stands in memory as values all at once; the
    object's other members are read within the bounds and dropped. Fails as
    forEachArrayElement does, and when the text is not an object. found says what the member
    was (absent, an array, another value); a member of that name met again after the list is
    read as any other. */
ParseResult forEachMemberElement (const juce::String& text,
                                  const juce::String& memberName,
                                  const std::function<bool (const juce::var& element)>& use,
                                  MemberList& found,
                                  const Bounds& bounds = listBounds,
                                  const StopCheck& shouldStop = {},
                                  int maxValuesInElement = maxValuesInListEntry);
} // namespace brvn::json
