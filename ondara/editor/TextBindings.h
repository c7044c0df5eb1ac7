#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Text editors bound to value tree properties, each showing its property and writing every
    change of its text into it at once.

    JUCE's editor writes a change into its text value at once only while that value's source
    has a second holder; held by the editor alone, the value takes the text lazily, when read.
    The property's change notification arrives asynchronously and briefly holds the source
    itself, so the editor then takes the property's text back, an older one if keys were typed
    since the last write, and those keys are lost. The owner of the editors keeps one of these
    for as long as they are bound: it is the second holder of every bound value. */
class TextBindings
{
public:
    TextBindings() = default;

    /** The editor shows the property and writes each change of its text into it, through the
        undo manager when one is given. The editor's text goes into its previous value first,
        so that the binding itself never writes the property. Binding an editor again replaces
        its earlier binding. */
    void bind (juce::TextEditor& editor,
               juce::ValueTree tree,
               const juce::Identifier& property,
               juce::UndoManager* undoManager = nullptr);

    /** The same over a value made elsewhere, such as a property's value handed in. */
    void bind (juce::TextEditor& editor, const juce::Value& value);

private:
    struct Binding
    {
        juce::Component::SafePointer<juce::TextEditor> editor;
        juce::Value value;
    };

    std::vector<Binding> bindings;

    JUCE_DECLARE_NON_COPYABLE (TextBindings)
};
