#pragma once

namespace brvn
{
/** Lays three boxes out side by side across `area`, 15-pixel gaps between them: each box gets
    a third of the width less the gaps, and nothing runs past the right edge. */
void layOutThreeBoxes (juce::Rectangle<int> area,
                       juce::Component& first,
                       juce::Component& second,
                       juce::Component& third);

/** True when a box's notification is about its reset item: the reset listener answers it at
    once by clearing the box and notifying again, so owners wait for that second report
    instead of storing the reset item's text in between. */
bool isChoosingResetItem (const juce::ComboBox* box);

/** The boxes of a date and of a duration. Each shows one component of the value, and the
    text of its item is that component's stored form. */
class YearBox : public ResettableComboBox
{
public:
    /** The current year (when the box is built) down to this one, newest first. */
    static constexpr int firstYear = 1878;

    YearBox();
    ~YearBox() override;
};

class MonthBox : public ResettableComboBox
{
public:
    MonthBox();
    ~MonthBox() override;
};

class DayBox : public ResettableComboBox
{
public:
    DayBox();
    ~DayBox() override;

    /** Replaces the day items by "01" to `numDays` (ids 1 to numDays), silently. */
    void setNumDays (int numDays);

    /** Sizes the list for a month (1 to 12; anything else offers 31 days, February always 29)
        and keeps the day shown when the new month has it. A day it lacks is cleared, and the
        listeners hear of that asynchronously. The year and the flag are not consulted. */
    void setDaysForMonth (int month, int year = 0, bool isLeapYearKnown = false);

    static int getNumDaysForMonth (int month);
};

class HourBox : public ResettableComboBox
{
public:
    /** "0 hrs" to "24 hrs", ids 1 to 25. */
    HourBox();
    ~HourBox() override;
};

class MinuteBox : public ResettableComboBox
{
public:
    /** "0 min" to "59 min", ids 1 to 60. */
    MinuteBox();
    ~MinuteBox() override;
};

class SecondBox : public ResettableComboBox
{
public:
    /** "0 sec" to "59 sec", ids 1 to 60. */
    SecondBox();
    ~SecondBox() override;
};
} // namespace brvn
