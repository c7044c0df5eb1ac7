#pragma once

#include <juce_core/juce_core.h>

/** The record labels the plug-in carries: an embedded UTF-8 text, one name a line, each ended
    by a line feed, in the order the label search shows them. */
namespace recordLabelList
{
/** The embedded list's bytes. */
juce::MemoryBlock builtInData();

/** Every line of such a text, in file order; empty lines are kept, nothing is trimmed. */
juce::StringArray readLines (const void* data, size_t size);

/** The embedded list's names, read once. */
const juce::StringArray& builtIn();

/** Hands the embedded list to the shared list of registered labels that a send consults, once. */
void registerBuiltInList();
} // namespace recordLabelList
