/*
 * Joins three drop-down lists into one date text held in a juce::Value. A choice in a box goes
 * through comboBoxChanged, which refits the day list and writes getShownDate into the value; a
 * text put into the value goes the other way, through show and fromString, which set the boxes
 * without notifying. That silence, and the comparison in valueChanged, keep the two directions
 * from feeding each other. The flag set in show decides whether a year, or a year and month, may
 * stand as a date.
 */
#include "DateEditor.h"

namespace
{
juce::String twoDigits (int number) { return juce::String (number).paddedLeft ('0', 2); }
} // namespace

YearBox::YearBox() : ResettableComboBox ("None")
{
    setTextWhenNothingSelected ("YYYY");

    const auto currentYear = juce::Time::getCurrentTime().getYear();
    // Ids count from the newest year, so an id is a position and not a year; 1878 gets the current
    // year minus 1877.
    for (int year = currentYear, itemId = 1; year >= firstYear; --year, ++itemId)
        addItem (juce::String (year), itemId);
}

MonthBox::MonthBox() : ResettableComboBox ("None")
{
    setTextWhenNothingSelected ("MM");

    for (int month = 1; month <= 12; ++month)
        addItem (twoDigits (month), month);
}

DayBox::DayBox() : ResettableComboBox ("None")
{
    setTextWhenNothingSelected ("DD");
    setNumDays (31);
}

void DayBox::setNumDays (int n)
{
    // Clearing removes the selection and the reset item too, so the item is added again and a
    // caller that wants to keep the day must restore it.
    clear (juce::dontSendNotification);
    addResetItem();

    for (int day = 1; day <= n; ++day)
        addItem (twoDigits (day), day);
}

//==============================================================================
DateEditor::DateEditor (bool)
    : dateValue (juce::String()), yearBox (std::make_unique<YearBox>()), monthBox (std::make_unique<MonthBox>()),
      dayBox (std::make_unique<DayBox>())
{
    int focusOrder = 0;
    for (auto* box : std::initializer_list<juce::ComboBox*> { yearBox.get(), monthBox.get(), dayBox.get() })
    {
        box->setExplicitFocusOrder (++focusOrder);
        addAndMakeVisible (box);
        box->addListener (this);
    }

    dateValue.addListener (this);
}

DateEditor::~DateEditor()
{
    yearBox->removeListener (this);
    monthBox->removeListener (this);
    dayBox->removeListener (this);
    dateValue.removeListener (this);
}

int DateEditor::getNumDaysInMonth (int month, int year)
{
    switch (month)
    {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;

        case 2:
        {
            // 1900 divides by 100 but not by 400 and has 28 days; 2000 has 29.
            const auto isLeapYear = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
            return year == 0 || isLeapYear ? 29 : 28;
        }

        default:
            return 31;
    }
}

void DateEditor::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    // Two gaps of 15 are taken off first: a width of 330 gives boxes of 100 at 0, 115 and 230.
    // Below 30 the result is not positive, and the clamp makes the boxes empty.
    const auto boxWidth = (width - 30) / 3;

    int x = 0;
    for (auto* box : std::initializer_list<juce::ComboBox*> { monthBox.get(), dayBox.get(), yearBox.get() })
    {
        if (x > 0)
            x += juce::jmin (15, width - x);

        const auto w = juce::jmax (0, juce::jmin (boxWidth, width - x));
        box->setBounds (x, 0, w, height);
        x += w;
    }
}

void DateEditor::comboBoxChanged (juce::ComboBox* box)
{
    // The reset listener clears such a box at once and announces the change again.
    if (box == nullptr || box->getSelectedId() == ResettableComboBox::resetItemId)
        return;

    if (box == monthBox.get() || box == yearBox.get())
    {
        const auto month = monthBox->getSelectedId();
        // Read from the text, because the id is only a list position and a year outside the list
        // has none.
        const auto year = yearBox->getText().getIntValue();
        // Must be read before setNumDays clears the day.
        const auto previousDay = dayBox->getText();
        const auto numDays = getNumDaysInMonth (month, year);

        dayBox->setNumDays (numDays);

        // Going from January to April, 31 exceeds 30 and the day stays empty; a 30 would be
        // selected again.
        if (previousDay.isNotEmpty() && previousDay.getIntValue() <= numDays)
            dayBox->setText (previousDay, juce::sendNotificationAsync);
    }

    dateValue = getShownDate();
}

juce::String DateEditor::getShownDate() const
{
    const auto year = yearBox->getText(), month = monthBox->getText(), day = dayBox->getText();

    if (year.isNotEmpty() && month.isNotEmpty() && day.isNotEmpty())
        return year + "-" + month + "-" + day;

    // After "2021-05" was shown, resetting the month leaves "2021", while resetting the year falls
    // through to the empty text.
    if (keepsYearOrMonth && year.isNotEmpty() && day.isEmpty())
        return month.isEmpty() ? year : year + "-" + month;

    return {};
}

bool DateEditor::isYearOrMonth (const juce::String& date)
{
    juce::StringArray parts;
    parts.addTokens (date, "-", {});

    const auto isNumber = [] (const juce::String& part, int maxLength)
    { return part.isNotEmpty() && part.length() <= maxLength && part.containsOnly ("0123456789"); };

    // The count of parts matters: "2024--" splits into three and is refused, as is an empty text,
    // which has none.
    return (parts.size() == 1 || parts.size() == 2) && parts[0].length() == 4 && isNumber (parts[0], 4)
           && (parts.size() == 1 || isNumber (parts[1], 2));
}

void DateEditor::valueChanged (juce::Value&)
{
    // The editor's own writes come back here a moment later, when the boxes already show them
    // (a date picked in part among them, which the value holds as empty).
    if (const auto date = dateValue.toString(); date != getShownDate())
        show (date);
}

void DateEditor::setDate (const juce::String& date)
{
    dateValue = date;
    // The value tells its listeners later, so the boxes are set here without waiting for that.
    show (date);
}

void DateEditor::show (const juce::String& date)
{
    // Decided anew for each date shown, so the kind of an earlier date does not carry over.
    keepsYearOrMonth = isYearOrMonth (date.trim());
    fromString (date);
}

void DateEditor::fromString (const juce::String& date) const
{
    // Nothing here announces a change: what is shown is what the value already holds.
    const auto parts = juce::StringArray::fromTokens (date, "-", "\"");
    const auto show = [] (juce::ComboBox& box, const juce::String& text)
    {
        if (text.isEmpty())
            box.setSelectedId (0, juce::dontSendNotification);
        else
            box.setText (text, juce::dontSendNotification);
    };

    // An index past the end gives an empty string, so "1985" simply has no month and no day.
    const auto year = parts[0].trim(), month = parts[1].trim(), day = parts[2].trim();
    show (*yearBox, year);
    // Padding turns "5" into "05", which matches a list item; a longer text such as "March" stays
    // as plain text with id 0.
    show (*monthBox, month.isEmpty() ? month : month.paddedLeft ('0', 2));

    // The day list of the month shown, as a choice of that month would leave it.
    dayBox->setNumDays (getNumDaysInMonth (monthBox->getSelectedId(), year.getIntValue()));
    // The day comes last, as setNumDays has just cleared it.
    show (*dayBox, day.isEmpty() ? day : day.paddedLeft ('0', 2));
}
