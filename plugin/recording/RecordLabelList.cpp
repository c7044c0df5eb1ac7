/*
 * Turns the embedded text into a list of names, parsed on first use, and passes that same list to
 * the shared label lookup.
 */
#include "RecordLabelList.h"

#include <CorvinaLabelData.h>
#include <brvn_mirola_core/brvn_mirola_core.h>

namespace recordLabelList
{
juce::MemoryBlock builtInData()
{
    return { CorvinaLabelData::RecordLabels_txt, (size_t) CorvinaLabelData::RecordLabels_txtSize };
}

juce::StringArray readLines (const void* data, size_t size)
{
    juce::StringArray lines;
    juce::MemoryInputStream stream (data, size, false);

    // Stops by position, not at an empty line: "A\n\nB\n" gives three entries.
    while (stream.getPosition() < stream.getTotalLength())
        lines.add (stream.readNextLine());

    return lines;
}

const juce::StringArray& builtIn()
{
    static const juce::StringArray names =
        readLines (CorvinaLabelData::RecordLabels_txt, (size_t) CorvinaLabelData::RecordLabels_txtSize);
    return names;
}

void registerBuiltInList()
{
    // The static's initialiser runs on the first call only.
    static const bool registered = []
    {
        brvn::recordLabels::useList (builtIn());
        return true;
    }();
    juce::ignoreUnused (registered);
}
} // namespace recordLabelList
