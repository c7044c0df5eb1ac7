/*
 * Checks the percent field by acting as a user would: it types into the editor, moves the keyboard
 * focus and reads back text, colour, bound property and change count. Page supplies a shown window
 * with a second editor, so that leaving the field can be told apart from the whole window losing
 * the focus. The filter and layout groups need no window and build the field alone.
 */
namespace brvn
{
class PercentFieldTest final : public juce::UnitTest
{
public:
    PercentFieldTest() : juce::UnitTest ("Percent field", "brvn_mirola_gui") {}

    /** A shown window with the field and another one to leave to. */
    struct Page
    {
        Page()
        {
            window.addAndMakeVisible (field);
            window.addAndMakeVisible (other);
            field.setBounds (0, 10, 120, 24);
            other.setBounds (0, 40, 120, 24);
            window.show();
        }

        // The tests unpack these members by position, so the order window, field, other must stay.
        // Destruction runs in reverse, so both editors go before the window that shows them.
        widgetTests::TestWindow window;
        PercentField field { { 0.0, 100.0 } };
        MirolaTextEditor other;
    };

    void runTest() override
    {
        using namespace widgetTests;

        beginTest ("only six digits or points can be typed; an empty field shows Split");
        {
            PercentField field ({ 0.0, 100.0 });
            // The minus and the letter are dropped, which leaves 12.3456; the limit of six
            // characters then cuts the last digit.
            type (field.editor, "-1a2.3456");
            expectEquals (field.editor.getText(), juce::String ("12.345"));
            expectEquals (field.editor.getTextToShowWhenEmpty(), juce::String ("Split"));
        }

        beginTest ("leaving the field checks the share against 0 to 100 and completes whole numbers");
        {
            Page page;
            auto& [window, field, other] = page;

            if (! window.focus (field.editor))
            {
                logMessage ("The virtual screen gives no keyboard focus; the range check is not tested");
                return;
            }

            const auto normal = field.editor.findColour (juce::TextEditor::textColourId);
            expect (normal != juce::Colours::red);

            juce::ValueTree publisher ("PUBLISHER");
            field.editor.getTextValue().referTo (publisher.getPropertyAsValue ("split", nullptr));
            int changes = 0;
            field.onTextChange = [&changes] { ++changes; };

            struct Case
            {
                const char* typed;
                const char* after;
                bool red;
            };
            // A lone point counts as valid because its value reads as 0, and it is not completed
            // since it already holds a point. 101 is completed although it is red: completion does
            // not depend on the range.
            for (auto c : { Case { "50", "50.00", false },
                            Case { "12.5", "12.5", false },
                            Case { "100", "100.00", false }, // a sole writer holds the whole share
                            Case { "99.99", "99.99", false },
                            Case { "0", "0.00", false },
                            Case { "100.01", "100.01", true },
                            Case { "101", "101.00", true },
                            Case { "1.2.3", "1.2.3", true },
                            Case { ".", ".", false },
                            Case { "", "", false } })
            {
                window.focus (field.editor);
                field.editor.setText (c.typed, true);
                pump();
                // Reset after the first pump, so that the change made by setText above is not
                // counted and only the completion's remains.
                changes = 0;
                window.focus (other);
                pump();
                expectEquals (field.editor.getText(), juce::String (c.after), c.typed);
                expect (field.editor.findColour (juce::TextEditor::textColourId)
                            == (c.red ? juce::Colours::red : normal),
                        c.typed);
                expectEquals (
                    publisher["split"].toString(), juce::String (c.after), "the bound share follows the completion");
                expectEquals (changes, juce::String (c.typed) != c.after ? 1 : 0, "completion is a text change");
            }
        }

        beginTest ("another window taking the focus is not leaving: a half-typed share is completed only when left");
        {
            Page page;
            auto& [window, field, other] = page;
            widgetTests::TestWindow otherWindow;
            otherWindow.setTopLeftPosition (window.getRight() + 20, window.getY());
            otherWindow.show();
            expect (window.focus (field.editor));
            window.typeKeys ("5");

            // Had the field completed the text here, the next digit would follow "5.00" instead of
            // making "50".
            expect (otherWindow.moveFocusAway());
            expectEquals (field.editor.getText(), juce::String ("5"));
            expect (window.focus (field.editor));
            window.typeKeys ("0");
            expectEquals (field.editor.getText(), juce::String ("50"));

            expect (window.focus (other));
            expectEquals (field.editor.getText(), juce::String ("50.00"));
        }

        beginTest ("the sign takes 20 pixels at the right, the editor the rest less one");
        {
            PercentField field ({ 0.0, 100.0 });
            field.setSize (100, 24);
            expect (field.editor.getBounds() == juce::Rectangle<int> (0, 0, 79, 24));
            field.setSize (15, 24);
            // The sign takes all 15 pixels, and 15 - 15 - 1 = -1 is raised to 0.
            expectEquals (field.editor.getWidth(), 0);
        }
    }
};

// Constructing the object registers it with JUCE's list of unit tests, which is how a runner finds
// it.
static PercentFieldTest percentFieldTest;
} // namespace brvn
