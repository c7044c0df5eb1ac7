#pragma once

#include "ResettableComboBox.h"

/** The year list: the current year (at construction) down to 1878, newest first. */
class YearBox : public ResettableComboBox
{
public:
    YearBox();

    static constexpr int firstYear = 1878;
};

/** The months "01" to "12". */
class MonthBox : public ResettableComboBox
{
public:
    MonthBox();
};

/** The days "01" to the number of days of the chosen month. */
class DayBox : public ResettableComboBox
{
public:
    DayBox();

    /** Replaces the days, without notifying, by "01" to n (two digits, ids 1 to n); n below 1
        leaves only the reset item. */
    void setNumDays (int n);
};

/** Edits one date text of the form year-month-day through three drop-down lists. The boxes read
    month, day, year from left to right; the focus order and the text go year, month, day. The
    date value holds a whole date ("1990-05-07") once all three boxes hold a part, and the empty
    text while any of them is empty: a date picked in part is no date, and an empty date stays
    empty. A date shown that is itself a year or a year and month ("1992", "2021-05", as another
    program's file may give) stays one as its boxes change: the value is then the year, with the
    month when one is chosen, until a day makes it whole. Showing a date text in the boxes writes
    nothing back into the value. */
class DateEditor : public juce::Component, public juce::ComboBox::Listener, public juce::Value::Listener
{
public:
    /** The flag is accepted for the screens' sake and changes nothing. */
    explicit DateEditor (bool unused = false);
    ~DateEditor() override;

    /** The date text: screens put the stored date in it on load and read it back on save. */
    juce::Value dateValue;

    /** Puts a stored date text into the date value and shows it in the boxes at once, so that
        boxes left from an earlier date never show beside it; nothing is written back. */
    void setDate (const juce::String& date);

    /** Shows a date text in the boxes without rewriting the date value: each part in its box,
        an empty or missing part as an empty box. */
    void fromString (const juce::String& date) const;

    /** The date the boxes make: year-month-day when all three hold a part; after a year or a
        year and month was shown, the year (and month) when the boxes after them are empty;
        else empty. */
    juce::String getShownDate() const;

    /** A year ("1992") or a year and month ("2021-05", "2021-5"): a date of the file format
        less precise than a day. */
    static bool isYearOrMonth (const juce::String& date);

    void resized() override;
    void comboBoxChanged (juce::ComboBox*) override;
    void valueChanged (juce::Value&) override;

    YearBox& getYearBox() noexcept { return *yearBox; }
    MonthBox& getMonthBox() noexcept { return *monthBox; }
    DayBox& getDayBox() noexcept { return *dayBox; }

    /** Days of a month (1-12; 0 for none) in a year (0 for none, which allows February 29). */
    static int getNumDaysInMonth (int month, int year);

private:
    std::unique_ptr<YearBox> yearBox;
    std::unique_ptr<MonthBox> monthBox;
    std::unique_ptr<DayBox> dayBox;

    // The date last shown was a year or a year and month: such a date stays one.
    bool keepsYearOrMonth = false;

    void show (const juce::String& date);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DateEditor)
};
