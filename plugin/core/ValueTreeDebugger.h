#pragma once

#include <juce_events/juce_events.h>
#include <juce_data_structures/juce_data_structures.h>

namespace brvn
{
/** Watches a tree and describes every change of it in one line, for a developer's console. */
class ValueTreeDebugger : public juce::ValueTree::Listener
{
public:
    ValueTreeDebugger (juce::ValueTree& treeToWatch, bool shouldWriteOutput);
    ~ValueTreeDebugger() override;

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int oldIndex) override;
    void valueTreeChildOrderChanged (juce::ValueTree&, int oldIndex, int newIndex) override;
    void valueTreeRedirected (juce::ValueTree&) override;

    /** Posts "ValueTreeDebugger: " and the line to the message thread when output is on. Debug
        builds append the whole watched tree as XML and print the text there; release builds
        print nothing and so skip composing the tree, which would otherwise be serialised on
        every keystroke. */
    void writeToLog (const juce::String& line);

    /** The last line passed to writeToLog. */
    const juce::String& getLastLine() const noexcept { return lastLine; }

private:
    juce::ValueTree& tree;
    const bool outputIsOn;
    juce::String lastLine;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueTreeDebugger)
};
} // namespace brvn
