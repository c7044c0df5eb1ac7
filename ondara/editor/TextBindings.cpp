#include "TextBindings.h"

namespace
{
// The text as JUCE's editor holds it: a carriage return before a line feed is dropped.
juce::String shownForm (const juce::String& text) { return text.replace ("\r\n", "\n"); }

/** The property as the editor sees it. What the editor writes back of the text it was shown,
    in its own spelling (a CR LF as a line feed, a number as its digits), is no edit and leaves
    the property as it was: showing a text never changes it, and one the user did not edit is
    saved as the file gave it. */
class AsGivenSource final : public juce::Value::ValueSource, private juce::Value::Listener
{
public:
    explicit AsGivenSource (const juce::Value& propertyValue) : property (propertyValue)
    {
        property.addListener (this);
    }

    ~AsGivenSource() override { property.removeListener (this); }

    juce::var getValue() const override { return property.getValue(); }

    void setValue (const juce::var& newValue) override
    {
        if (newValue.toString() == shownForm (property.getValue().toString()))
            return;

        property = newValue;
    }

private:
    // The property's own notice comes asynchronously already.
    void valueChanged (juce::Value&) override { sendChangeMessage (true); }

    juce::Value property;
};
} // namespace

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

    bindings.push_back ({ &editor, juce::Value (new AsGivenSource (value)) });
    editor.getTextValue() = editor.getText();
    editor.getTextValue().referTo (bindings.back().value);
}
