/*
 * Drives the audio format field from both ends: by choosing items as a user would, and by changing
 * the tree properties it is bound to. After each action the tests compare the lists offered, the
 * selected ids and the stored texts. The main distinction is that a chosen format empties the rate
 * and depth, while a format arriving from the tree leaves them alone. The last two tests check the
 * layout.
 */
namespace brvn
{
class AudioFormatFieldTest final : public juce::UnitTest
{
public:
    AudioFormatFieldTest() : juce::UnitTest ("Audio format field", "brvn_mirola_gui") {}

    /** A field bound to the source-format properties of a recording node. */
    struct BoundField
    {
        // The properties are filled first and the format is bound first, so the rate and depth
        // lists exist by the time the stored rate and depth are shown.
        BoundField (const char* format, const char* rate, const char* depth)
        {
            show (format, rate, depth);
            field.formatValue.referTo (tree.getPropertyAsValue ("format", nullptr));
            field.sampleRateValue.referTo (tree.getPropertyAsValue ("rate", nullptr));
            field.bitDepthValue.referTo (tree.getPropertyAsValue ("depth", nullptr));
            widgetTests::pump();
        }

        // All three properties are set before pump(), so the field handles the new format with the
        // new rate and depth already stored.
        void show (const char* format, const char* rate, const char* depth)
        {
            tree.setProperty ("format", format, nullptr);
            tree.setProperty ("rate", rate, nullptr);
            tree.setProperty ("depth", depth, nullptr);
            widgetTests::pump();
        }

        // Joins format, rate and depth with bars; an empty property leaves nothing between them,
        // as in "DSD||".
        juce::String stored() const
        {
            return tree["format"].toString() + "|" + tree["rate"].toString() + "|" + tree["depth"].toString();
        }

        juce::ValueTree tree { "RECORDING" };
        AudioFormatField field;
    };

    void runTest() override
    {
        using namespace widgetTests;

        beginTest ("a new field offers the three formats and nothing to depend on them yet");
        {
            AudioFormatField field;
            expectEquals (itemTexts (field.formatBox).joinIntoString ("|"), juce::String ("None|PCM(WAV)|DSD|Analog"));
            // "None" stands at index 0, so for the added items the index equals the id.
            expectEquals (field.formatBox.getItemId (3), 3);
            expectEquals (itemTexts (field.sampleRateBox).joinIntoString ("|"), juce::String ("None"));
            expectEquals (itemTexts (field.bitDepthBox).joinIntoString ("|"), juce::String ("None"));
        }

        beginTest ("the format chosen decides the rates and depths offered, and empties the old choices");
        {
            BoundField f ("", "", "");
            choose (f.field.formatBox, "PCM(WAV)");
            expectEquals (itemTexts (f.field.sampleRateBox).joinIntoString ("|"),
                          "None|" + audioFormat::pcmSampleRates.joinIntoString ("|"));
            expectEquals (itemTexts (f.field.bitDepthBox).joinIntoString ("|"),
                          "None|" + audioFormat::pcmBitDepths.joinIntoString ("|"));
            // The dependent lists are refilled with ids from 1 each time, so the same id means
            // another rate under another format.
            expectEquals (f.field.sampleRateBox.getItemId (1), 1);
            choose (f.field.sampleRateBox, "96k");
            choose (f.field.bitDepthBox, "24-bit");
            expectEquals (f.stored(), juce::String ("PCM(WAV)|96k|24-bit"));

            choose (f.field.formatBox, "DSD");
            expectEquals (itemTexts (f.field.sampleRateBox).joinIntoString ("|"), juce::String ("None|2.8|5.6|11.2"));
            expectEquals (itemTexts (f.field.bitDepthBox).joinIntoString ("|"), juce::String ("None|1-bit"));
            // The user made this choice, so "96k" and "24-bit" are emptied in the tree as well as
            // in the boxes.
            expectEquals (f.stored(), juce::String ("DSD||"));
            expectEquals (f.field.sampleRateBox.getText(), juce::String());

            choose (f.field.sampleRateBox, "5.6");
            choose (f.field.formatBox, "Analog");
            // Analog has no rates or depths of its own, so only "None" is left in each list.
            expectEquals (f.field.sampleRateBox.getNumItems(), 1);
            expectEquals (f.field.bitDepthBox.getNumItems(), 1);
            expectEquals (f.stored(), juce::String ("Analog||"));

            choose (f.field.formatBox, "PCM(WAV)");
            choose (f.field.bitDepthBox, "16-bit");
            // Choosing "None" stores an empty format and also clears the depth chosen just before.
            choose (f.field.formatBox, "None");
            expectEquals (f.stored(), juce::String ("||"));
            expectEquals (f.field.sampleRateBox.getNumItems(), 1);
        }

        beginTest ("showing documents selects their stored texts and changes none of them");
        {
            BoundField f ("DSD", "5.6", "1-bit");
            expectEquals (f.field.formatBox.getSelectedId(), 2);
            expectEquals (f.field.sampleRateBox.getText(), juce::String ("5.6"));
            // "5.6" is the second DSD rate, hence id 2.
            expectEquals (f.field.sampleRateBox.getSelectedId(), 2);
            expectEquals (f.field.bitDepthBox.getSelectedId(), 1);
            expectEquals (f.stored(), juce::String ("DSD|5.6|1-bit"));

            // Goes from DSD to PCM without a user's choice: the lists change, yet the new texts
            // survive. "96k" is the fourth PCM rate and "24-bit" the third depth.
            f.show ("PCM(WAV)", "96k", "24-bit");
            expectEquals (f.field.formatBox.getSelectedId(), 1);
            expectEquals (f.field.sampleRateBox.getSelectedId(), 4);
            expectEquals (f.field.bitDepthBox.getSelectedId(), 3);
            expectEquals (f.stored(), juce::String ("PCM(WAV)|96k|24-bit"));

            // "2.8" is a DSD rate and not in the PCM list. The box shows it as plain text with no
            // item selected (id 0), and the property keeps it.
            f.show ("PCM(WAV)", "2.8", "");
            expectEquals (f.field.sampleRateBox.getText(), juce::String ("2.8"));
            expectEquals (f.field.sampleRateBox.getSelectedId(), 0);
            expectEquals (f.stored(), juce::String ("PCM(WAV)|2.8|"));
        }

        beginTest ("the three boxes share the width");
        {
            AudioFormatField field;
            field.setSize (330, 28);
            // Width 330 holds three boxes of 100 with two gaps of 15, so the second starts at 115
            // and the third ends at 330.
            expectEquals (field.sampleRateBox.getX(), 115);
            expectEquals (field.bitDepthBox.getRight(), 330);
        }

        beginTest ("a labelled audio format field puts its boxes after the caption");
        {
            ComponentWithLabel<AudioFormatField> labelled ("Source Format", 120, LabelJustification::left, false);
            labelled.setSize (450, 28);
            // The caption takes 120 pixels and one more separates it from the field. That leaves
            // 329 of the 450, and 299 without the gaps, so each box is 99 wide after rounding
            // down.
            expectEquals (labelled.component.getX(), 121);
            expectEquals (labelled.component.formatBox.getWidth(), (329 - 30) / 3);

            ComponentWithLabel<DurationField> duration ("Duration", 120, LabelJustification::left, false);
            ComponentWithLabel<CountryBox> country ("Country", 120, LabelJustification::left, false);
            // 249 countries and "None".
            expectEquals (country.component.getNumItems(), 250);
        }
    }
};

// Its constructor enters it in JUCE's list of unit tests.
static AudioFormatFieldTest audioFormatFieldTest;
} // namespace brvn
