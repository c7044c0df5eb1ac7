/*
 * Keeps three combo boxes and three bound values in step in both directions. A box change goes
 * through comboBoxChanged() into its value, and a value change goes through valueChanged() into
 * its box. Both paths meet in the format box, whose callback refills the two dependent lists; the
 * showingStoredFormat flag tells that callback whether the user or the document caused the change.
 */
namespace brvn
{
AudioFormatField::AudioFormatField()
{
    formatBox.addItem (rin::AudioFileFormats::pcmWav, 1);
    formatBox.addItem (rin::AudioFileFormats::dsd, 2);
    formatBox.addItem (rin::AudioFileFormats::analog, 3);

    for (auto* box : { &formatBox, &sampleRateBox, &bitDepthBox })
    {
        addAndMakeVisible (box);
        box->addListener (this);
    }

    // Each value is set before its listener is added, so this first write calls nothing back.
    for (auto* v : { &formatValue, &sampleRateValue, &bitDepthValue })
    {
        *v = juce::String();
        v->addListener (this);
    }
}

AudioFormatField::~AudioFormatField()
{
    for (auto* v : { &formatValue, &sampleRateValue, &bitDepthValue })
        v->removeListener (this);

    for (auto* box : { &formatBox, &sampleRateBox, &bitDepthBox })
        box->removeListener (this);
}

void AudioFormatField::resized() { layOutThreeBoxes (getLocalBounds(), formatBox, sampleRateBox, bitDepthBox); }

void AudioFormatField::offerChoicesFor (const juce::String& format)
{
    // Cleared silently: a notification would reach comboBoxChanged() and overwrite the stored rate
    // and depth.
    sampleRateBox.clear (juce::dontSendNotification);
    bitDepthBox.clear (juce::dontSendNotification);

    const auto pcm = format == rin::AudioFileFormats::pcmWav;
    const auto dsd = format == rin::AudioFileFormats::dsd;

    if (pcm || dsd)
    {
        sampleRateBox.addItemList (pcm ? audioFormat::pcmSampleRates : audioFormat::dsdSamplerates, 1);
        bitDepthBox.addItemList (pcm ? audioFormat::pcmBitDepths : audioFormat::dsdBitdepths, 1);
    }
}

void AudioFormatField::comboBoxChanged (juce::ComboBox* box)
{
    if (isChoosingResetItem (box))
        return;

    if (box == &formatBox)
    {
        const auto format = formatBox.getText();
        offerChoicesFor (format);

        // A rate or depth chosen for another format means nothing for this one.
        if (! showingStoredFormat)
        {
            sampleRateValue = juce::String();
            bitDepthValue = juce::String();
        }

        formatValue = format;
    }
    else if (box == &sampleRateBox)
    {
        sampleRateValue = sampleRateBox.getText();
    }
    else if (box == &bitDepthBox)
    {
        bitDepthValue = bitDepthBox.getText();
    }
}

void AudioFormatField::valueChanged (juce::Value& changedValue)
{
    // The Value passed in may be a different object on the same source, so sources are compared
    // and not addresses.
    if (changedValue.refersToSameSourceAs (formatValue))
    {
        {
            // The notification below must be synchronous. A later one would find the flag already
            // false and empty the stored rate and depth.
            const juce::ScopedValueSetter<bool> showing (showingStoredFormat, true);
            formatBox.setText (formatValue.toString(), juce::sendNotificationSync);
        }

        // Set after the format, whose callback has just refilled the lists: with DSD, "5.6" then
        // selects item 2.
        sampleRateBox.setText (sampleRateValue.toString(), juce::sendNotificationSync);
        bitDepthBox.setText (bitDepthValue.toString(), juce::sendNotificationSync);
    }
    else if (changedValue.refersToSameSourceAs (sampleRateValue))
    {
        sampleRateBox.setText (sampleRateValue.toString(), juce::sendNotificationSync);
    }
    else if (changedValue.refersToSameSourceAs (bitDepthValue))
    {
        bitDepthBox.setText (bitDepthValue.toString(), juce::sendNotificationSync);
    }
}
} // namespace brvn
