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
        todayLink->setFont (getLinkFont(), false, juce::Justification::centredLeft);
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

juce::String DateField::getShownDate() const
{
    const auto year = yearBox.getText();
    const auto month = monthBox.getText();
    const auto day = dayBox.getText();

    // A part after an empty one makes no date a RIN file can hold.
    if (year.isEmpty() || (month.isEmpty() && day.isNotEmpty()))
        return {};

    if (month.isEmpty())
        return year;

    return day.isEmpty() ? year + "-" + month : year + "-" + month + "-" + day;
}

void DateField::updateValue() { value = getShownDate(); }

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

    if (parts.size() > 3)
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

juce::Font DateField::getLinkFont()
{
    return fonts::montserratRegular().withHeight (14.0f).withStyle (juce::Font::underlined);
}

int DateField::getMinimumBoxWidth (juce::ComboBox& box)
{
    const auto font = box.getLookAndFeel().getComboBoxFont (box);
    auto widest = font.getStringWidthFloat (box.getText());

    // "None" only clears the box: it is never what the box shows.
    for (int i = 0; i < box.getNumItems(); ++i)
        if (box.getItemId (i) != ResettableComboBox::resetItemId)
            widest = juce::jmax (widest, font.getStringWidthFloat (box.getItemText (i)));

    // The shown text sits in a label of the box less its arrow (30) and 1 pixel on each side,
    // inside the label's border of 5 on each side.
    return (int) std::ceil (widest) + 30 + 2 + 10 + 1;
}

void DateField::resized()
{
    auto area = getLocalBounds();
    juce::Rectangle<int> linkLine;

    if (todayLink != nullptr)
        linkLine = area.removeFromBottom (juce::jmin (linkLineHeight, area.getHeight() / 2));

    label.setBounds (area.removeFromLeft (juce::jlimit (0, juce::jmax (0, area.getWidth()), labelWidth)));

    // Three equal boxes 15 apart while each of them shows its widest text whole; narrower, each
    // box keeps what its text needs (the year its four digits) and the gaps give way first.
    juce::ComboBox* const boxes[] = { &yearBox, &monthBox, &dayBox };
    int minimum[3], needed = 0;

    for (int i = 0; i < 3; ++i)
    {
        // A theme may size the box's font by the box's height: measure at the height it gets.
        boxes[i]->setSize (boxes[i]->getWidth(), area.getHeight());
        needed += (minimum[i] = getMinimumBoxWidth (*boxes[i]));
    }

    const auto gap = juce::jlimit (0, 15, (area.getWidth() - needed) / 2);
    const auto forBoxes = juce::jmax (0, area.getWidth() - 2 * gap);
    const auto equal = forBoxes / 3;
    const auto spare = forBoxes - needed;
    auto row = area;

    for (int i = 0; i < 3; ++i)
    {
        auto width = equal;

        if (equal < juce::jmax (minimum[0], minimum[1], minimum[2]))
            width = spare >= 0 ? minimum[i] + spare / 3 : minimum[i] * forBoxes / juce::jmax (1, needed);

        boxes[i]->setBounds (row.removeFromLeft (juce::jmin (width, row.getWidth())));
        row.removeFromLeft (juce::jmin (gap, row.getWidth()));
    }

    if (todayLink != nullptr)
    {
        // On its own line, under the boxes, as wide as its text.
        const auto textWidth = (int) std::ceil (getLinkFont().getStringWidthFloat (todayLink->getButtonText())) + 6;
        const auto x = juce::jmin (area.getX(), juce::jmax (0, getWidth() - textWidth));
        todayLink->setBounds (linkLine.withX (x).withWidth (juce::jmin (textWidth, getWidth() - x)));
    }
}

void DateField::comboBoxChanged (juce::ComboBox* box)
{
    if (isChoosingResetItem (box))
        return;

    if (box == &monthBox)
        dayBox.setDaysForMonth (monthBox.getSelectedId());

    updateValue();
}

void DateField::valueChanged (juce::Value& changedValue)
{
    // The field's own writes come back here a moment later, when the boxes already show them
    // (boxes picked in part among them, which the value holds as empty).
    if (const auto text = changedValue.toString(); text != getShownDate())
        fromString (text);
}
} // namespace brvn
