#include "TextBindings.h"

void TextBindings::bind (juce::TextEditor& editor,
                         juce::ValueTree tree,
                         const juce::Identifier& property,
                         juce::UndoManager* undoManager)
{
    bind (editor, tree.getPropertyAsValue (property, undoManager));
}

void TextBindings::bind (juce::TextEditor& editor, const juce::Value& value)
{
    // Bindings of editors deleted since are dropped on the way.
    bindings.erase (std::remove_if (bindings.begin(),
                                    bindings.end(),
                                    [&editor] (const Binding& b)
                                    { return b.editor == nullptr || b.editor.getComponent() == &editor; }),
                    bindings.end());

    bindings.push_back ({ &editor, value });
    editor.getTextValue() = editor.getText();
    editor.getTextValue().referTo (bindings.back().value);
}
