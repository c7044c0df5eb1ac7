#pragma once

namespace brvn
{
/** The sample rates and bit depths offered for each audio file format. PCM sample rates are
    in kilohertz ("k"), DSD ones in megahertz (no suffix). */
namespace audioFormat
{
inline const juce::StringArray pcmSampleRates { "44.1k", "48k", "88.2k", "96k", "176.4k", "192k", "352.8k", "384k" };
inline const juce::StringArray pcmBitDepths { "8-bit", "16-bit", "24-bit", "32-bit" };
inline const juce::StringArray dsdSamplerates { "2.8", "5.6", "11.2" };
inline const juce::StringArray dsdBitdepths { "1-bit" };
} // namespace audioFormat

/** The technical format of an audio file in three dependent boxes: the file format, then a
    sample rate and a bit depth from the format's lists. It edits three text properties; a
    format chosen by the user empties the other two, a format shown from the document leaves
    them as stored.
*/
class AudioFormatField : public juce::Component, public juce::ComboBox::Listener, public juce::Value::Listener
{
public:
    AudioFormatField();
    ~AudioFormatField() override;

    void resized() override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void valueChanged (juce::Value& changedValue) override;

    /** Bound by the owner, the format first. */
    juce::Value formatValue, sampleRateValue, bitDepthValue;

    ResettableComboBox formatBox { "None" };
    ResettableComboBox sampleRateBox { "None" };
    ResettableComboBox bitDepthBox { "None" };

private:
    void offerChoicesFor (const juce::String& format);

    bool showingStoredFormat = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioFormatField)
};
} // namespace brvn
