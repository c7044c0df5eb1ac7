/*
 * Drives real editors and a ValueTree through a running message loop and compares the two after
 * each step. What must happen within a call is read straight after it; what arrives by message is
 * read after pumpFor. Each block builds its own tree, editor and bindings, so nothing carries over
 * from one to the next.
 */
#include "TextBindings.h"
#include "TypingTestSupport.h"

#include <brvn_mirola_gui/brvn_mirola_gui.h>

namespace
{
const juce::Identifier title ("title"), version ("version");

/** Counts the property changes of a node. */
struct PropertyChanges : public juce::ValueTree::Listener
{
    // Listeners belong to the ValueTree object they were added to, not to the shared node, so the
    // member copy is registered and lives as long as this counter.
    explicit PropertyChanges (juce::ValueTree t) : tree (t) { tree.addListener (this); }
    ~PropertyChanges() override { tree.removeListener (this); }
    // Called within setProperty, and only when the value differs, so a count of 0 means that no
    // write changed the node.
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++count; }

    juce::ValueTree tree;
    int count = 0;
};
} // namespace

class TextBindingsTest final : public juce::UnitTest
{
public:
    TextBindingsTest() : juce::UnitTest ("Text bindings", "ondara") {}

    void runTest() override
    {
        using brvn::testing::pumpFor;

        beginTest ("each key reaches the property at once, and the property's notifications between keys undo none");
        {
            struct Case
            {
                const char* name;
                std::function<std::unique_ptr<juce::TextEditor>()> make;
                // Picks the overload of bind; that path has no undo manager, so the undo checks
                // are skipped for it.
                bool throughValue;
            };

            const Case cases[] = {
                { "JUCE's editor", [] { return std::make_unique<juce::TextEditor>(); }, false },
                { "the program's field", [] { return std::make_unique<brvn::MirolaTextEditor>(); }, false },
                { "the program's field, over a value handed in",
                  [] { return std::make_unique<brvn::MirolaTextEditor>(); },
                  true },
            };

            for (const auto& c : cases)
            {
                juce::ValueTree tree ("RECORDING");
                juce::UndoManager undoManager;
                auto editor = c.make();
                // Has to live through the typing: it is the second holder that makes the editor
                // write at once.
                TextBindings bindings;

                if (c.throughValue)
                    bindings.bind (*editor, tree.getPropertyAsValue (title, nullptr));
                else
                    bindings.bind (*editor, tree, title, &undoManager);

                // Collected rather than expected key by key, so one message lists each mismatch as
                // typed: property / editor.
                juce::StringArray wrong;
                const juce::String text ("Two Remastered");

                // The check after each key runs before another message is handled, so a write that
                // came only by message would fail it. False means the 14 keys were not all typed
                // in time.
                expect (typingTests::typeBetweenMessages (
                            text,
                            [&] (juce::juce_wchar key)
                            { editor->insertTextAtCaret (juce::String::charToString (key)); },
                            [&] (const juce::String& typed)
                            {
                                if (tree[title].toString() != typed || editor->getText() != typed)
                                    wrong.add (typed + ": " + tree[title].toString() + " / " + editor->getText());
                            }),
                        c.name);

                expect (wrong.isEmpty(), juce::String (c.name) + ": " + wrong.joinIntoString (", "));
                expectEquals (tree[title].toString(), text, c.name);
                expectEquals (editor->getText(), text, c.name);

                if (! c.throughValue)
                {
                    // Only a shorter text is asked for, so the check does not depend on how many
                    // keys share one transaction.
                    undoManager.undo();
                    pumpFor (30);
                    expect (tree[title].toString().length() < text.length(),
                            "the typing goes through the undo manager");
                    expectEquals (editor->getText(), tree[title].toString(), c.name);
                }
            }
        }

        beginTest ("binding shows the property and writes nothing; later changes show; binding again moves the editor");
        {
            juce::ValueTree tree ("RECORDING");
            tree.setProperty (title, "Stored", nullptr);
            brvn::MirolaTextEditor editor;
            // Text from before the binding, which must give way to the property and not be written
            // into it.
            editor.setText ("left over", true);
            // Starts after the property was set, so only changes made from here on are counted.
            PropertyChanges changes (tree);
            TextBindings bindings;

            bindings.bind (editor, tree, title);
            pumpFor (30);
            expectEquals (editor.getText(), juce::String ("Stored"));
            expectEquals (tree[title].toString(), juce::String ("Stored"));
            expectEquals (changes.count, 0);

            tree.setProperty (title, "From elsewhere", nullptr);
            pumpFor (30);
            expectEquals (editor.getText(), juce::String ("From elsewhere"));

            // version was never set, so the editor must turn empty, while title keeps its text.
            bindings.bind (editor, tree, version);
            pumpFor (30);
            expectEquals (editor.getText(), juce::String());
            editor.insertTextAtCaret ("Live");
            // Read without pumping: the new binding must write at once too.
            expectEquals (tree[version].toString(), juce::String ("Live"));
            pumpFor (30);
            expectEquals (tree[title].toString(), juce::String ("From elsewhere"));
            expectEquals (editor.getText(), juce::String ("Live"));
        }

        beginTest ("a text shown and left as it was is written back as given: CR LF, CR, tabs, NBSP, trailing spaces");
        {
            const juce::String texts[] = {
                "first\r\nsecond\r\n", "first\rsecond",   "a\tb\t", juce::String::fromUTF8 ("Ana\xc2\xa0Lopez"),
                "trailing  ",          "mixed\r\n\nand\r"
            };

            for (const auto multiLine : { true, false })
            {
                for (const auto& text : texts)
                {
                    // Line breaks are spelled out so that a failure message stays on one line.
                    const auto label = (multiLine ? "multi-line " : "single-line ")
                                       + text.replace ("\r", "\\r").replace ("\n", "\\n").quoted();
                    juce::ValueTree tree ("RECORDING");
                    tree.setProperty (title, text, nullptr);
                    juce::UndoManager undoManager;
                    brvn::MirolaTextEditor editor;
                    editor.setMultiLine (multiLine);
                    PropertyChanges changes (tree);
                    TextBindings bindings;

                    bindings.bind (editor, tree, title, &undoManager);
                    pumpFor (30);

                    // What losing the focus does: the editor hands its text to its value.
                    editor.getTextValue();
                    pumpFor (30);
                    // The first text is shown as "first\nsecond\n"; handed back like that, it
                    // equals the shown form of the property, which therefore keeps its CR LFs.
                    expectEquals (tree[title].toString(), text, label);
                    expectEquals (changes.count, 0, label);
                    expect (! undoManager.canUndo(), label);

                    // An edit is written, and one taken back leaves the text as the editor has it.
                    editor.moveCaretToEnd();
                    editor.insertTextAtCaret ("x");
                    // Only the end is compared, because an edit stores the editor's whole text
                    // with the editor's own line ends.
                    expect (tree[title].toString().endsWith ("x"), label);
                }
            }
        }
    }
};

// Constructing it enters the test in JUCE's list, from which a runner takes it.
static TextBindingsTest textBindingsTest;
