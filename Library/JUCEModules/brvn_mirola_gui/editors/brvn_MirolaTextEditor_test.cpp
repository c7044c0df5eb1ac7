/*
 * Checks the text fields by typing, moving the focus and clicking the arrows, then reading back
 * text, colours, bounds and bound values. The binding test works in both directions between a
 * field and a tree property. The required-field test is one sequence in which each step starts
 * from the outline the step before has left. The integer tests are driven by tables and build a
 * new editor for each case.
 */
namespace brvn
{
class MirolaTextEditorTest final : public juce::UnitTest
{
public:
    MirolaTextEditorTest() : juce::UnitTest ("Standard text editors", "brvn_mirola_gui") {}

    void runTest() override
    {
        using namespace widgetTests;

        beginTest ("the standard editor is single-line Montserrat at 16 unless asked otherwise");
        {
            MirolaTextEditor plain;
            expect (! plain.isMultiLine());
            expectEquals (plain.getFont().getHeight(), 16.0f);
            expectEquals (plain.getFont().getTypefaceName(), fonts::montserratRegular().getTypefaceName());

            MirolaTextEditor signIn (false, 18.0f), notes (true, 16.0f);
            expectEquals (signIn.getFont().getHeight(), 18.0f);
            expect (notes.isMultiLine() && notes.getReturnKeyStartsNewLine());
        }

        beginTest ("each keystroke reaches the bound property before the field loses focus");
        {
            juce::ValueTree tree ("RECORDING");
            MirolaTextEditor editor;
            editor.getTextValue().referTo (tree.getPropertyAsValue ("title", nullptr));
            type (editor, "H");
            expectEquals (tree["title"].toString(), juce::String ("H"));
            // Typing in two parts shows that the property receives the field's whole text, not
            // just the letters added.
            type (editor, "ey");
            expectEquals (tree["title"].toString(), juce::String ("Hey"));

            tree.setProperty ("title", "Loaded", nullptr);
            // A Value reports changes to its listeners asynchronously, so the field is compared
            // only after pump().
            pump();
            expectEquals (editor.getText(), juce::String ("Loaded"));
        }

        beginTest ("a required editor turns red when left empty and recovers at the first letter");
        {
            TestWindow window;
            MirolaRequiredEditor required;
            // Takes the focus away from the required field, which is what makes that field check
            // its text.
            MirolaTextEditor other;
            window.addAndMakeVisible (required);
            window.addAndMakeVisible (other);
            required.setBounds (0, 10, 200, 24);
            other.setBounds (0, 40, 200, 24);
            window.show();

            // Read before any focus change, while the outline is still the one the field's
            // listener saved when it was built.
            const auto normal = required.findColour (juce::TextEditor::outlineColourId);
            auto outline = [&] { return required.findColour (juce::TextEditor::outlineColourId); };
            expect (normal != juce::Colours::red);
            expect (outline() == normal, "never focused: normal even when empty");

            if (! window.focus (required) || ! window.focus (other))
            {
                logMessage ("The virtual screen gives no keyboard focus; focus changes are not tested");
                return;
            }

            expect (outline() == juce::Colours::red, "left empty");

            type (required, "A");
            expect (outline() == normal, "restored at once");

            press (required, juce::KeyPress::backspaceKey);
            expectEquals (required.getText(), juce::String());
            // The text-change callback can only restore the normal colour. With an empty text it
            // does nothing, so red has to wait for the focus loss.
            expect (outline() == normal, "emptied: unchanged until focus is lost");

            window.focus (required);
            window.focus (other);
            expect (outline() == juce::Colours::red);
            window.focus (required);
            // This is a text change too, but a blank one, so the red outline from the previous
            // focus loss stays.
            type (required, "  ");
            expect (outline() == juce::Colours::red, "blanks are no value");
            window.focus (other);
            expect (outline() == juce::Colours::red, "left blank");
            window.focus (required);
            type (required, "Name");
            window.focus (other);
            expect (outline() == normal);
        }

        beginTest ("integer editor: only digits can be typed");
        {
            IntegerEditor editor;
            type (editor, "1a-2.3 4");
            // The letter, signs and space are dropped one by one, and the digits around them are
            // kept.
            expectEquals (editor.getText(), juce::String ("1234"));
        }

        beginTest ("integer editor: the arrows step from the text's leading integer, never below 1");
        {
            struct Case
            {
                // The starting text, then the text expected after one click on the up arrow and
                // after one on the down arrow.
                const char* text;
                const char* up;
                const char* down;
            };
            // An empty text counts as 0, so up gives 1 and down is raised to 1. The last text
            // exceeds an int and is read as 2147483647: up stays there, down gives 2147483646.
            for (auto c : { Case { "", "1", "1" },
                            Case { "0", "1", "1" },
                            Case { "1", "2", "1" },
                            Case { "5", "6", "4" },
                            Case { "41", "42", "40" },
                            Case { "-5", "-4", "1" },
                            Case { "12ab", "13", "11" },
                            Case { "  +7", "8", "6" },
                            Case { "99999999999", "2147483647", "2147483646" } })
            {
                for (auto up : { true, false })
                {
                    // Built anew for each direction, so that both clicks start from the case's
                    // text and not from the other's result.
                    IntegerEditor editor;
                    int textChanges = 0;
                    editor.onTextChange = [&textChanges] { ++textChanges; };
                    juce::Value bound;
                    // From here the editor's value and "bound" share one source, so a step can be
                    // read from outside the editor.
                    editor.getTextValue().referTo (bound);
                    editor.setText (c.text, false);
                    pump();

                    (up ? editor.upButton : editor.downButton).triggerClick();
                    // triggerClick() posts the click instead of running it at once, so the step is
                    // checked after the messages have been handled.
                    pump();
                    const juce::String expected (up ? c.up : c.down);
                    expectEquals (editor.getText(), expected, juce::String (c.text) + (up ? " up" : " down"));
                    expectEquals (bound.toString(), expected, "the bound value follows");
                    expectEquals (textChanges, 0, "no text-change notification");
                }
            }
        }

        beginTest ("integer editor: the arrow column is at most 20 pixels, halved between the arrows");
        {
            struct Case
            {
                int width, height;
                juce::Rectangle<int> up, down;
            };
            // Height 30 leaves 28 after the inset, 14 for each arrow. Height 25 leaves 23, so each
            // arrow gets 11 and the row at y 12 stays free. Width 1 gives a column of 0, and the
            // inset stops at empty bounds instead of negative ones.
            for (auto c : { Case { 30, 30, { 16, 1, 13, 14 }, { 16, 15, 13, 14 } },
                            Case { 100, 25, { 81, 1, 18, 11 }, { 81, 13, 18, 11 } },
                            Case { 1, 1, { 2, 1, 0, 0 }, { 2, 1, 0, 0 } } })
            {
                IntegerEditor editor;
                editor.setSize (c.width, c.height);
                expect (editor.upButton.getBounds() == c.up, editor.upButton.getBounds().toString());
                expect (editor.downButton.getBounds() == c.down, editor.downButton.getBounds().toString());
            }
        }
    }
};

// Constructing the object adds it to JUCE's list of unit tests, so this static is what makes the
// test available to a runner.
static MirolaTextEditorTest mirolaTextEditorTest;
} // namespace brvn
