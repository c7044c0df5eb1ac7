#include "DateEditor.h"

namespace
{
juce::String twoDigits (int number) { return juce::String (number).paddedLeft ('0', 2); }
} // namespace

YearBox::YearBox() : ResettableComboBox ("None")
{
    setTextWhenNothingSelected ("YYYY");

    const auto currentYear = juce::Time::getCurrentTime().getYear();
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
        const auto year = yearBox->getText().getIntValue();
        const auto previousDay = dayBox->getText();
        const auto numDays = getNumDaysInMonth (month, year);

        dayBox->setNumDays (numDays);

        if (previousDay.isNotEmpty() && previousDay.getIntValue() <= numDays)
            dayBox->setText (previousDay, juce::sendNotificationAsync);
    }

    dateValue = yearBox->getText() + "-" + monthBox->getText() + "-" + dayBox->getText();
}

void DateEditor::valueChanged (juce::Value&) { fromString (dateValue.toString()); }

void DateEditor::fromString (const juce::String& date) const
{
    if (date.isEmpty())
    {
        for (auto* box : std::initializer_list<juce::ComboBox*> { yearBox.get(), monthBox.get(), dayBox.get() })
            box->setSelectedId (0, juce::sendNotificationAsync);
        return;
    }

    const auto parts = juce::StringArray::fromTokens (date, "-", "\"");

    if (const auto year = parts[0]; year.isNotEmpty())
        yearBox->setText (year, juce::dontSendNotification);

    if (const auto month = parts[1]; month.isNotEmpty())
        monthBox->setText (month.paddedLeft ('0', 2), juce::dontSendNotification);

    if (const auto day = parts[2]; day.isNotEmpty())
        dayBox->setText (day.paddedLeft ('0', 2), juce::dontSendNotification);
}
