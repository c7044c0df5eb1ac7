/*
 * Fills the combo boxes for dates and durations and lays out three of them in a row. Each
 * constructor sets a placeholder and adds numbered items, whose texts are what other code reads
 * and matches. The day box can be refilled for another month, keeping the shown day where that
 * month has it.
 */
namespace brvn
{
void layOutThreeBoxes (juce::Rectangle<int> area,
                       juce::Component& first,
                       juce::Component& second,
                       juce::Component& third)
{
    // The 30 is the two 15-pixel gaps; areas narrower than that give a width of 0.
    const auto boxWidth = juce::jmax (0, (area.getWidth() - 30) / 3);

    first.setBounds (area.removeFromLeft (boxWidth));
    area.removeFromLeft (15);
    second.setBounds (area.removeFromLeft (boxWidth));
    area.removeFromLeft (15);
    third.setBounds (area.removeFromLeft (boxWidth));
}

bool isChoosingResetItem (const juce::ComboBox* box)
{
    return box != nullptr && box->getSelectedId() == ResettableComboBox::resetItemId;
}

namespace
{
void addCountedItems (juce::ComboBox& box, int first, int last, const juce::String& unit)
{
    // Ids start at 1 because a combo box reserves 0 for no selection: "0 hrs" gets id 1, "24 hrs"
    // id 25.
    for (int n = first; n <= last; ++n)
        box.addItem (juce::String (n) + unit, n - first + 1);
}

void addTwoDigitItems (juce::ComboBox& box, int count)
{
    for (int n = 1; n <= count; ++n)
        box.addItem (juce::String (n).paddedLeft ('0', 2), n);
}
} // namespace

YearBox::YearBox() : ResettableComboBox ("None")
{
    setTextWhenNothingSelected ("YYYY");

    const auto currentYear = juce::Time::getCurrentTime().getYear();
    // Newest year first, so an id stands for a different year once the current year changes; the
    // text is the lasting key.
    for (int year = currentYear, id = 1; year >= firstYear; --year, ++id)
        addItem (juce::String (year), id);
}

YearBox::~YearBox() = default;

MonthBox::MonthBox() : ResettableComboBox ("None")
{
    setTextWhenNothingSelected ("MM");
    addTwoDigitItems (*this, 12);
}

MonthBox::~MonthBox() = default;

DayBox::DayBox() : ResettableComboBox ("None")
{
    setTextWhenNothingSelected ("DD");
    addTwoDigitItems (*this, 31);
}

DayBox::~DayBox() = default;

void DayBox::setNumDays (int numDays)
{
    clear (juce::dontSendNotification);
    addTwoDigitItems (*this, numDays);
}

int DayBox::getNumDaysForMonth (int month)
{
    switch (month)
    {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            return 29; // February offers the 29th in every year
        default:
            return 31; // also no month chosen, or none known
    }
}

void DayBox::setDaysForMonth (int month, int, bool)
{
    // Read before the refill, because clearing the items also clears the shown text.
    const auto shownDay = getText();

    setNumDays (getNumDaysForMonth (month));

    for (int i = 0; i < getNumItems(); ++i)
    {
        if (getItemId (i) != resetItemId && getItemText (i) == shownDay)
        {
            // The silent refill dropped the selection, so this selects the day again under its new
            // item and notifies, even though the day is the same.
            setText (shownDay, juce::sendNotificationAsync);
            return;
        }
    }

    // A day the month lacks (the 31st of April) would make an impossible date: it goes, and
    // the owner hears that the box is empty now.
    if (shownDay.isNotEmpty())
    {
        // The refill has already emptied the box, and emptying it again would count as no change
        // and notify nobody. Putting the old text back silently makes the next line a real change.
        setText (shownDay, juce::dontSendNotification);
        setText ({}, juce::sendNotificationAsync);
    }
}

HourBox::HourBox() : ResettableComboBox ("None")
{
    setTextWhenNothingSelected ("HH");
    // DurationField strips this unit and adds it back when showing a value, so both spellings must
    // agree for an item to be selected.
    addCountedItems (*this, 0, 24, " hrs");
}

HourBox::~HourBox() = default;

MinuteBox::MinuteBox() : ResettableComboBox ("None")
{
    setTextWhenNothingSelected ("MM");
    addCountedItems (*this, 0, 59, " min");
}

MinuteBox::~MinuteBox() = default;

SecondBox::SecondBox() : ResettableComboBox ("None")
{
    setTextWhenNothingSelected ("SS");
    addCountedItems (*this, 0, 59, " sec");
}

SecondBox::~SecondBox() = default;
} // namespace brvn
