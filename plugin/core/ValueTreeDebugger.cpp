/*
 * Turns ValueTree callbacks into one-line descriptions. Each callback builds its line and hands it
 * to writeToLog, which stores it and, with output on in a debug build, prints it with the tree's
 * XML.
 */
#include "ValueTreeDebugger.h"

namespace brvn
{
namespace
{
juce::String typeOf (const juce::ValueTree& node)
{
    return node.isValid() ? node.getType().toString() : juce::String();
}
} // namespace

ValueTreeDebugger::ValueTreeDebugger (juce::ValueTree& treeToWatch, bool shouldWriteOutput)
    : tree (treeToWatch), outputIsOn (shouldWriteOutput)
{
    // JUCE keeps listeners per ValueTree object, not per shared node. The caller's own object is
    // therefore held by reference, and it must outlive this debugger so the destructor can
    // unregister from it.
    tree.addListener (this);
    writeToLog ("Listening to ValueTree");
}

ValueTreeDebugger::~ValueTreeDebugger() { tree.removeListener (this); }

void ValueTreeDebugger::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property)
{
    writeToLog (typeOf (node) + " tree property changed (" + property.toString() + "):");
}

void ValueTreeDebugger::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    writeToLog (typeOf (parent) + " tree child added (" + typeOf (child) + "):");
}

void ValueTreeDebugger::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int oldIndex)
{
    writeToLog (typeOf (parent) + " tree child removed (" + typeOf (child) + " index: " + juce::String (oldIndex)
                + "):");
}

void ValueTreeDebugger::valueTreeChildOrderChanged (juce::ValueTree& node, int oldIndex, int newIndex)
{
    writeToLog (typeOf (node) + " tree child order changed (" + typeOf (node) + " old index: " + juce::String (oldIndex)
                + " new index: " + juce::String (newIndex) + "):");
}

void ValueTreeDebugger::valueTreeRedirected (juce::ValueTree& node)
{
    writeToLog (typeOf (node) + " tree redirected:");
}

void ValueTreeDebugger::writeToLog (const juce::String& line)
{
    // Stored before the output check, so getLastLine works with output off and in release builds
    // too.
    lastLine = line;

    if (! outputIsOn)
        return;

#if JUCE_DEBUG
    auto text = "ValueTreeDebugger: " + line + "\n" + tree.toXmlString() + "\n\n";
    // The text is captured by value because the lambda runs later, when this object may be gone.
    juce::MessageManager::callAsync ([text] { DBG (text); });
#endif
}
} // namespace brvn
