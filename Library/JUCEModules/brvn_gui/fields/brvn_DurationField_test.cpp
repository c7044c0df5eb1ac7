/*
 * Drives a DurationField bound to a property of a value tree, the way an owner would use it. Most
 * cases store a text, let the field show it, choose items in the boxes and compare the property
 * with the expected text. Both directions are covered, along with the rule that showing a value
 * must not write it back. The layout is checked last, on a field with no tree.
 */
namespace brvn
{
class DurationFieldTest final : public juce::UnitTest
{
public:
    DurationFieldTest() : juce::UnitTest ("Duration field", "brvn_gui") {}

    struct BoundField
    {
        explicit BoundField (const juce::String& stored)
        {
            // An empty argument leaves the property absent, so the field is also tried against a
            // tree that has no duration yet.
            if (stored.isNotEmpty())
                tree.setProperty ("duration", stored, nullptr);
            field.value.referTo (tree.getPropertyAsValue ("duration", nullptr));
            // Value changes can be reported through the message loop, so what is pending has to be
            // handled before a test looks at the boxes.
            widgetTests::pump();
        }

        juce::String stored() const { return tree["duration"].toString(); }

        // Declared before the field, so the tree is still there when the field is destroyed.
        juce::ValueTree tree { "RECORDING" };
        DurationField field;
    };

    void runTest() override
    {
        using namespace widgetTests;

        beginTest ("a new field shows its placeholders and holds the empty text");
        {
            DurationField field;
            expectEquals (field.value.toString(), juce::String());
            for (auto* box : { (juce::ComboBox*) &field.hourBox,
                               (juce::ComboBox*) &field.minuteBox,
                               (juce::ComboBox*) &field.secondBox })
                expectEquals (box->getSelectedId(), 0);
        }

        beginTest ("choices write hours:minutes:seconds without units or added zeros");
        {
            BoundField f ("");
            // The two boxes not chosen yet contribute empty parts, which gives ":3:" and not "3".
            choose (f.field.minuteBox, "3 min");
            expectEquals (f.stored(), juce::String (":3:"));
            choose (f.field.hourBox, "1 hrs");
            expectEquals (f.stored(), juce::String ("1:3:"));
            choose (f.field.secondBox, "0 sec");
            expectEquals (f.stored(), juce::String ("1:3:0"));
        }

        beginTest ("a stored duration is shown part by part and not rewritten by the showing");
        {
            struct Case
            {
                const char* stored;
                const char* hours;
                const char* minutes;
                const char* seconds;
                int hourId;
                int minuteId;
                int secondId;
            };
            // Item ids are the number plus one, so "25 sec" has id 26 and "0 min" has id 1. Id 0
            // means that the text matches no item, as with "03 min" or the leading space in " 7
            // hrs", or that the box is empty.
            for (auto c : { Case { "0:03:25", "0 hrs", "03 min", "25 sec", 1, 0, 26 },
                            Case { "5:30", "5 hrs", "30 min", "", 6, 31, 0 },
                            Case { "24:0:0", "24 hrs", "0 min", "0 sec", 25, 1, 1 },
                            Case { ":3:5:9", "", "3 min", "5 sec", 0, 4, 6 },
                            Case { " 7:x:", " 7 hrs", "x min", "", 0, 0, 0 } })
            {
                BoundField f (c.stored);
                expectEquals (f.field.hourBox.getText(), juce::String (c.hours), c.stored);
                expectEquals (f.field.minuteBox.getText(), juce::String (c.minutes), c.stored);
                expectEquals (f.field.secondBox.getText(), juce::String (c.seconds), c.stored);
                expectEquals (f.field.hourBox.getSelectedId(), c.hourId, c.stored);
                expectEquals (f.field.minuteBox.getSelectedId(), c.minuteId, c.stored);
                expectEquals (f.field.secondBox.getSelectedId(), c.secondId, c.stored);
                // Even a text the boxes cannot show in full, such as ":3:5:9", must stay as it was
                // stored.
                expectEquals (f.stored(), juce::String (c.stored));
            }
        }

        beginTest ("changing one box rewrites the whole value from what the boxes show");
        {
            BoundField a ("0:03:25");
            // The minutes box shows "03 min", which is not an item, but its text is still read, so
            // the zero survives.
            choose (a.field.hourBox, "1 hrs");
            expectEquals (a.stored(), juce::String ("1:03:25"));

            BoundField b ("5:30");
            // The stored text had two parts; the rewrite joins three, and the empty seconds leave
            // a colon at the end.
            choose (b.field.hourBox, "6 hrs");
            expectEquals (b.stored(), juce::String ("6:30:"));
        }

        beginTest ("None empties its part, and the whole value once every part is empty");
        {
            BoundField f ("1:3:5");
            juce::StringArray written;
            // Records each write to the tree, so a wrong text stored for a moment is caught even
            // if a correct one replaces it.
            struct Recorder : juce::ValueTree::Listener
            {
                explicit Recorder (juce::StringArray& w) : writes (w) {}
                void valueTreePropertyChanged (juce::ValueTree& t, const juce::Identifier& p) override
                {
                    writes.add (t[p].toString());
                }
                juce::StringArray& writes;
            } recorder (written);
            f.tree.addListener (&recorder);

            choose (f.field.hourBox, "None");
            expectEquals (f.stored(), juce::String (":3:5"));
            expectEquals (written.joinIntoString ("|"), juce::String (":3:5"), "the reset item's text is never stored");
            choose (f.field.minuteBox, "None");
            choose (f.field.secondBox, "None");
            expectEquals (f.stored(), juce::String());
            // Emptying the field stores an empty text and does not remove the property.
            expect (f.tree.hasProperty ("duration"));
            // The recorder is destroyed before the tree, so it must be taken off the listener list
            // first.
            f.tree.removeListener (&recorder);
        }

        beginTest ("the boxes share the width, 15-pixel gaps between them");
        {
            DurationField field;
            // Taking the two gaps from 330 leaves 300, hence 100 for each box, and the second
            // starts at 100 + 15 = 115.
            field.setSize (330, 30);
            expect (field.hourBox.getBounds() == juce::Rectangle<int> (0, 0, 100, 30));
            expect (field.minuteBox.getBounds() == juce::Rectangle<int> (115, 0, 100, 30));
            expect (field.secondBox.getBounds() == juce::Rectangle<int> (230, 0, 100, 30));
            // Narrower than the gaps together: the boxes shrink to nothing instead of getting a
            // negative width, and stay inside the field.
            field.setSize (20, 30);
            expectEquals (field.hourBox.getWidth() + field.minuteBox.getWidth() + field.secondBox.getWidth(), 0);
            expect (field.secondBox.getRight() <= 20);
        }
    }
};

static DurationFieldTest durationFieldTest;
} // namespace brvn
