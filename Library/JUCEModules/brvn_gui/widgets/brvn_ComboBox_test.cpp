/*
 * Checks that a combo box and the property it is bound to keep each other up to date by text, and
 * that the reset item ends as an empty choice. A choice made in the box reaches the tree at once
 * when it is notified synchronously, while a change of the value reaches its listeners later. That
 * is why the tests call pump() before they check anything that depends on such a report.
 */
namespace brvn
{
class ComboBoxTest final : public juce::UnitTest
{
public:
    ComboBoxTest() : juce::UnitTest ("Value-backed combo boxes", "brvn_gui") {}

    /** A "None" box over three countries, bound to the "country" property of its own tree. */
    struct BoundBox
    {
        // The items must be there before referTo(), which reports at once: the box looks for an
        // item with the stored text at that moment and would otherwise show it as free text with
        // id 0.
        explicit BoundBox (const juce::String& stored)
        {
            tree.setProperty (property, stored, nullptr);
            box.addItem ("France", 1);
            box.addItem ("Spain", 2);
            box.addItem ("Japan", 3);
            box.valueBacker.value.referTo (tree.getPropertyAsValue (property, nullptr));
            widgetTests::pump();
        }

        // Reads the tree itself, not the bound value, so it shows what was really stored.
        juce::String stored() const { return tree[property].toString(); }

        const juce::Identifier property { "country" };
        juce::ValueTree tree { "PARTICIPANT" };
        ResettableComboBox box { "None" };
    };

    void runTest() override
    {
        using namespace widgetTests;

        beginTest ("a stored text selects its item, or is shown as it is and left alone");
        {
            struct Case
            {
                const char* stored;
                int selectedId;
            };
            // Id 0 means no item is selected. "Atlantis" matches no item, so the box shows it with
            // id 0, and the box's own report writes the same text back.
            for (auto c : { Case { "France", 1 }, Case { "Japan", 3 }, Case { "Atlantis", 0 }, Case { "", 0 } })
            {
                BoundBox b (c.stored);
                expectEquals (b.box.getSelectedId(), c.selectedId, c.stored);
                expectEquals (b.box.getText(), juce::String (c.stored));
                expectEquals (b.stored(), juce::String (c.stored), "showing does not rewrite");
            }
        }

        beginTest ("choosing an item stores its text, never its id, and runs the callbacks afterwards");
        {
            BoundBox b ("");
            juce::StringArray heard;
            b.box.onComboBoxChanged = [&] { heard.add ("box:" + b.stored()); };
            b.box.onValueChanged = [&] { heard.add ("value:" + b.box.getText()); };

            b.box.setSelectedId (2, juce::sendNotificationSync);
            // Already stored before pump(): the synchronous notification runs comboBoxChanged(),
            // which writes the value straight away.
            expectEquals (b.stored(), juce::String ("Spain"));
            pump();
            // Exactly two entries: the box's callback, then the value's delayed report. The box's
            // own selected-id value reports through valueChanged() too, and is filtered out there.
            expectEquals (heard.joinIntoString (","), juce::String ("box:Spain,value:Spain"));
            expectEquals (b.box.getSelectedId(), 2);

            // A change made to the tree elsewhere reaches the box.
            b.tree.setProperty (b.property, "Japan", nullptr);
            pump();
            expectEquals (b.box.getSelectedId(), 3);
            expectEquals (b.stored(), juce::String ("Japan"));
        }

        beginTest ("the reset item leaves nothing selected and stores the empty text");
        {
            BoundBox b ("France");
            // The order in which the backer and the reset listener hear of this does not matter.
            // The backer reads the box's text when it is called, and the reset listener's change
            // to id 0 notifies it again, so its last write is the empty text.
            b.box.setSelectedId (ResettableComboBox::resetItemId, juce::sendNotificationSync);
            pump();
            expectEquals (b.box.getSelectedId(), 0);
            expectEquals (b.box.getText(), juce::String());
            expectEquals (b.stored(), juce::String());
        }

        beginTest ("a stored text equal to the reset text is cleared once the notification arrives");
        {
            juce::ValueTree tree ("PARTICIPANT");
            tree.setProperty ("country", "None", nullptr);
            ResettableComboBox box ("None");
            box.addItem ("France", 1);
            // The text "None" selects the reset item by its name. The notification that follows
            // makes the reset listener clear the box, and the backer then stores the empty text.
            box.valueBacker.value.referTo (tree.getPropertyAsValue ("country", nullptr));
            pump();
            expectEquals (box.getSelectedId(), 0);
            expectEquals (tree["country"].toString(), juce::String());
        }

        beginTest ("clear keeps the reset item first; an empty reset text has no reset item");
        {
            ResettableComboBox box ("None");
            box.addItem ("A", 1);
            box.addItem ("B", 2);
            // clear() is not virtual; called through a juce::ComboBox reference it would leave the
            // box without its reset item.
            box.clear (juce::dontSendNotification);
            expectEquals (box.getNumItems(), 1);
            expectEquals (box.getItemId (0), ResettableComboBox::resetItemId);
            expectEquals (box.getItemText (0), juce::String ("None"));
            // Id 1 is free again because clear() removed "A".
            box.addItem ("C", 1);
            expectEquals (box.getItemText (1), juce::String ("C"));

            ResettableComboBox noReset ("");
            expectEquals (noReset.getNumItems(), 0);
            noReset.addItem ("A", 1);
            noReset.clear (juce::dontSendNotification);
            expectEquals (noReset.getNumItems(), 0);
        }

        beginTest ("a plain box shows its texts for nothing selected and for no choices");
        {
            ComboBox box ("Choose a role");
            expectEquals (box.getTextWhenNothingSelected(), juce::String ("Choose a role"));
            expectEquals (box.getTextWhenNoChoicesAvailable(), TRANS ("(no choices)"));
            // The reset text only names an item; it is not passed on as the text for an empty
            // choice.
            expectEquals (ResettableComboBox ("None").getTextWhenNothingSelected(), juce::String());
        }

        beginTest ("a backer outliving its box does not touch it");
        {
            auto box = std::make_unique<juce::ComboBox>();
            ComboBoxValueBacker backer (*box);
            // Deleting the box sets the backer's SafePointer to null, so neither the pending value
            // report nor the backer's destructor reaches for it.
            box.reset();
            backer.value = "France";
            pump();
            expect (backer.comboBox == nullptr);
        }
    }
};

// Constructing the object adds it to juce::UnitTest's list, where a runner finds it.
static ComboBoxTest comboBoxTest;
} // namespace brvn
