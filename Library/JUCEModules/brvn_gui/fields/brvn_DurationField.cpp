/*
 * Keeps three combo boxes and one colon-separated text in step. A choice goes through
 * comboBoxChanged to updateValue, which joins the box texts; a changed value comes back through
 * valueChanged to fromString, which splits it again. That second path sets the boxes silently, so
 * the two cannot trigger each other endlessly.
 */
namespace brvn
{
DurationField::DurationField()
{
    value = juce::String();

    for (auto* box : { static_cast<juce::ComboBox*> (&hourBox),
                       static_cast<juce::ComboBox*> (&minuteBox),
                       static_cast<juce::ComboBox*> (&secondBox) })
    {
        addAndMakeVisible (box);
        box->addListener (this);
    }

    value.addListener (this);
}

DurationField::~DurationField()
{
    value.removeListener (this);
    hourBox.removeListener (this);
    minuteBox.removeListener (this);
    secondBox.removeListener (this);
}

void DurationField::updateValue()
{
    // The item texts carry a unit ("7 hrs"); taking the unit's characters away leaves the number.
    const auto hours = hourBox.getText().removeCharacters (" hrs");
    const auto minutes = minuteBox.getText().removeCharacters (" min");
    const auto seconds = secondBox.getText().removeCharacters (" sec");

    // Without this case three empty boxes would be stored as "::".
    if (hours.isEmpty() && minutes.isEmpty() && seconds.isEmpty())
        value = juce::String();
    else
        value = hours + ":" + minutes + ":" + seconds;
}

void DurationField::fromString (const juce::String& text)
{
    juce::StringArray parts;

    if (text.isNotEmpty())
        parts.addTokens (text, ":", "\"");

    auto show = [&parts] (juce::ComboBox& box, int index, const char* unit)
    {
        // An index past the last part gives an empty string, so "5:30" leaves the seconds empty; a
        // fourth part is never read.
        const auto part = parts[index];
        box.setText (part.isEmpty() ? juce::String() : part + " " + unit, juce::dontSendNotification);
    };

    show (hourBox, 0, "hrs");
    show (minuteBox, 1, "min");
    show (secondBox, 2, "sec");
}

void DurationField::resized() { layOutThreeBoxes (getLocalBounds(), hourBox, minuteBox, secondBox); }

void DurationField::comboBoxChanged (juce::ComboBox* box)
{
    // While the reset item is selected the box's text is "None", which updateValue would store as
    // a number.
    if (! isChoosingResetItem (box))
        updateValue();
}

void DurationField::valueChanged (juce::Value& changedValue) { fromString (changedValue.toString()); }
} // namespace brvn
