namespace brvn
{
DateField::DateField (const juce::String& labelText, int captionWidth, bool offerToday)
    : label (labelText, false, false), labelWidth (captionWidth)
{
    value = juce::String();

    addAndMakeVisible (label);

    int focusOrder = 1;
    for (auto* box : { static_cast<juce::ComboBox*> (&yearBox),
                       static_cast<juce::ComboBox*> (&monthBox),
                       static_cast<juce::ComboBox*> (&dayBox) })
    {
        addAndMakeVisible (box);
        box->setExplicitFocusOrder (focusOrder++);
        box->addListener (this);
    }

    if (offerToday)
    {
        todayLink = std::make_unique<juce::HyperlinkButton> ("use today's date", juce::URL());
        todayLink->onClick = [this] { useTodaysDate(); };
        addAndMakeVisible (*todayLink);
    }

    value.addListener (this);
}

DateField::~DateField()
{
    value.removeListener (this);
    yearBox.removeListener (this);
    monthBox.removeListener (this);
    dayBox.removeListener (this);
}

void DateField::updateValue()
{
    const auto year = yearBox.getText();
    const auto month = monthBox.getText();
    const auto day = dayBox.getText();

    if (year.isEmpty() && month.isEmpty() && day.isEmpty())
        value = juce::String();
    else
        value = year + "-" + month + "-" + day;
}

void DateField::fromString (const juce::String& text)
{
    auto clearAll = [this]
    {
        for (auto* box : { static_cast<juce::ComboBox*> (&yearBox),
                           static_cast<juce::ComboBox*> (&monthBox),
                           static_cast<juce::ComboBox*> (&dayBox) })
            box->setText ({}, juce::dontSendNotification);
    };

    if (text.isEmpty())
    {
        clearAll();
        return;
    }

    juce::StringArray parts;
    parts.addTokens (text, "-", "\"");

    if (parts.size() != 3)
    {
        clearAll();
        return;
    }

    auto digitsOnly = [] (const juce::String& part) { return part.isNotEmpty() && part.containsOnly ("0123456789"); };
    auto twoDigits = [&digitsOnly] (const juce::String& part)
    { return digitsOnly (part) ? part.paddedLeft ('0', 2) : juce::String(); };

    yearBox.setText (digitsOnly (parts[0]) ? parts[0] : juce::String(), juce::dontSendNotification);
    monthBox.setText (twoDigits (parts[1]), juce::dontSendNotification);
    dayBox.setText (twoDigits (parts[2]), juce::dontSendNotification);
}

void DateField::useTodaysDate()
{
    const auto today = juce::Time::getCurrentTime();
    const auto month = today.getMonth() + 1;

    const auto text = juce::String (today.getYear()) + "-" + juce::String (month).paddedLeft ('0', 2) + "-"
                      + juce::String (today.getDayOfMonth()).paddedLeft ('0', 2);

    // Shown at once, so that the day list's own notification reads the new date.
    value = text;
    fromString (text);
    dayBox.setDaysForMonth (month);
}

void DateField::resized()
{
    auto area = getLocalBounds();

    if (todayLink != nullptr)
        todayLink->setBounds (area.removeFromBottom (juce::jmin (20, area.getHeight() / 2)));

    label.setBounds (area.removeFromLeft (juce::jlimit (0, juce::jmax (0, area.getWidth()), labelWidth)));
    layOutThreeBoxes (area, yearBox, monthBox, dayBox);
}

void DateField::comboBoxChanged (juce::ComboBox* box)
{
    if (isChoosingResetItem (box))
        return;

    if (box == &monthBox)
        dayBox.setDaysForMonth (monthBox.getSelectedId());

    updateValue();
}

void DateField::valueChanged (juce::Value& changedValue) { fromString (changedValue.toString()); }
} // namespace brvn
